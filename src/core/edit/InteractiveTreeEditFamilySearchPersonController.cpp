/*
 * Shows a FamilySearch person without a local counterpart as a placeholder, since the editor has
 * no content controllers of its own. The ID set by setFamilySearchPersonID() is stored and
 * followed through m_link, whose handler supplies the name, dates and status. When the link
 * reports a change, the placeholder is built again from the handler's current state. Without a
 * handler the texts say that FamilySearch is not available and the button is left out. The link
 * has to be torn down before the controller goes, because its callback uses the controller.
 */
#include "InteractiveTreeEditFamilySearchPersonController.h"

#include "core/dates/DateParser.h"
#include "core/edit/EditFamilySearchStatusLink.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QPointer>

namespace {
QString treeText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreInteractiveTreeView"));
}
} // namespace

InteractiveTreeEditFamilySearchPersonController::InteractiveTreeEditFamilySearchPersonController(
    ManagedObjectContext *context, CoreDataPackageController *packageController, QObject *parent)
    : BaseEditController(context, packageController, parent)
{
    // Without a package controller the link is created with a null document manager, so m_link
    // itself exists from here on and setFamilySearchPersonID() can use it unchecked.
    m_link = std::make_unique<EditFamilySearchStatusLink>(
        packageController ? packageController->familySearchDocumentManager() : nullptr, [this] {
            // The sign-in changed or the service answered.
            if (!currentContentProvider() || !currentContentProvider()->rootObject()) {
                // The person is followed again before the placeholder is drawn, so the texts are
                // taken from the handler that fits the present sign-in. With a root object on
                // display the callback leaves the editor as it is.
                m_link->follow(nullptr, m_familySearchPersonID);
                displayPlaceholderForMissingRoot();
            }
        });
}

InteractiveTreeEditFamilySearchPersonController::~InteractiveTreeEditFamilySearchPersonController()
{
    // Needed when teardown() was not called before destruction. teardown() keeps m_link, so after
    // it the link is torn down a second time here and has to bear that.
    if (m_link)
        m_link->teardown();
}

void InteractiveTreeEditFamilySearchPersonController::teardown()
{
    // The link goes first because its callback asks the base class for the current content
    // provider.
    if (m_link)
        m_link->teardown();
    BaseEditController::teardown();
}

FamilySearchPersonStatusHandler *InteractiveTreeEditFamilySearchPersonController::familySearchPersonStatusHandler() const
{
    return m_link ? m_link->handler() : nullptr;
}

void InteractiveTreeEditFamilySearchPersonController::setFamilySearchPersonID(const QString &familySearchPersonID)
{
    // Stored before the placeholder is drawn, because its title and message read the ID from this
    // field.
    m_familySearchPersonID = familySearchPersonID;
    m_link->follow(nullptr, familySearchPersonID);
    displayPlaceholderForMissingRoot();
}

void InteractiveTreeEditFamilySearchPersonController::showFamilySearchStatus()
{
    // Checked at the time of the press, since the sign-in may have changed after the button was
    // displayed.
    if (m_familySearchPersonID.isEmpty() || !m_link->isSignedIn())
        return;
    FamilySearchPersonStatusHandler *handler = familySearchPersonStatusHandler();
    const bool shown = handler && sendRequest([&](EditControllerDelegate *d) {
        return d->editControllerWantsUserInterfaceToDisplayFamilySearchPerson(this, handler);
    });
    // Reached without a handler, or when the first request was not accepted. The hosts are then
    // asked with a null handler and the bare ID.
    if (!shown)
        sendRequest([&](EditControllerDelegate *d) {
            return d->editControllerWantsUserInterfaceToDisplayFamilySearchPerson(this, nullptr, m_familySearchPersonID);
        });
}

void InteractiveTreeEditFamilySearchPersonController::displayPlaceholderForMissingRoot()
{
    // The button may be pressed again after the sheet closed.
    const QString button = placeholderButtonText();
    // The action is handed to the hosts, which may run it later. The guarded pointer turns a press
    // after the controller's destruction into nothing.
    QPointer<InteractiveTreeEditFamilySearchPersonController> self(this);
    std::function<void()> action;
    if (!button.isEmpty())
        action = [self] {
            if (self)
                self->showFamilySearchStatus();
        };
    const QString title = placeholderTitle();
    const QString message = placeholderMessage();
    delegates().forEach([&](EditControllerDelegate *d) {
        d->editControllerWantsToDisplayPlaceholder(this, title, message, button, action, false, placeholderIconName());
    });
}

QString InteractiveTreeEditFamilySearchPersonController::placeholderTitle() const
{
    FamilySearchPersonStatusHandler *handler = familySearchPersonStatusHandler();
    if (!handler)
        return treeText("_InteractiveTreeEdit_FamilySearchNotAvailable");
    // Until the person has been read, or if the name is empty, the ID stands in as title.
    const QString name = handler->familySearchPersonWasRead() ? handler->personNameToDisplay() : QString();
    return name.isEmpty() ? m_familySearchPersonID : name;
}

QString InteractiveTreeEditFamilySearchPersonController::placeholderMessage() const
{
    FamilySearchPersonStatusHandler *handler = familySearchPersonStatusHandler();
    if (!handler)
        return treeText("_InteractiveTreeEdit_FamilySearchNotAvailableMessage");
    QStringList lines;
    // Being busy comes before data already read, so a repeated reading shows the reading text in
    // place of the life dates.
    if (handler->isBusy()) {
        lines << treeText("_InteractiveTreeEdit_FamilySearchReading");
    } else if (handler->familySearchPersonWasRead()) {
        const auto person = handler->familySearchPerson();
        const QString birth = DateParser::displayStringForDateString(person.birthDate);
        const QString death = DateParser::displayStringForDateString(person.deathDate);
        if (!birth.isEmpty())
            lines << treeText("_InteractiveTreeEdit_FamilySearchBorn").arg(birth);
        if (!death.isEmpty())
            lines << treeText("_InteractiveTreeEdit_FamilySearchDied").arg(death);
    } else {
        lines << handler->personFamilySearchStatusToDisplay();
    }
    lines << treeText("_InteractiveTreeEdit_FamilySearchID").arg(m_familySearchPersonID);
    // Drops lines that came out empty, such as an empty status text, so no blank line appears. A
    // person with a birth date but no death date gets two lines, birth and ID.
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

QString InteractiveTreeEditFamilySearchPersonController::placeholderButtonText() const
{
    // An empty text makes displayPlaceholderForMissingRoot() pass on an empty action, so text and
    // action are present or absent together.
    return familySearchPersonStatusHandler() ? treeText("_InteractiveTreeEdit_ShowFamilySearchStatusButton") : QString();
}
