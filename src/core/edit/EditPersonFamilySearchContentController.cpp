// The person editor's FamilySearch card (declared with the person's other cards in
// EditPersonContentControllers.h), built with the network library.

#include "core/edit/BaseEditController.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/edit/EditControllerDelegate.h"
#include "core/edit/EditFamilySearchStatusLink.h"
#include "core/edit/EditFormBuilder.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/edit/EditPersonContentControllers.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/forms/FreeformControlsButtonControlDescription.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"

#include <QPointer>

#include <algorithm>

namespace {

// Gives null for a null object and for another entity alike, so one pointer test covers both cases
// and the cast is made only after the entity check.
Person *asPerson(BaseObject *object)
{
    return object && object->isKindOfEntity(QStringLiteral("Person"))
               ? static_cast<Person *>(object)
               : nullptr;
}

} // namespace

EditPersonFamilySearchContentController::EditPersonFamilySearchContentController(BaseEditController *c)
    : BaseEditFreeformControlsViewContentController(c)
{
    CoreDataPackageController *package = c ? c->coreDataPackageController() : nullptr;
    // The link is created even with a null document manager, as happens without a controller or
    // package; the form code below uses m_link without testing it. The callback holds a bare this,
    // so it must not run once the card is gone.
    m_link = std::make_unique<EditFamilySearchStatusLink>(package ? package->familySearchDocumentManager() : nullptr,
                                                          [this] { refreshFromOutsideTheTree(); });
}

EditPersonFamilySearchContentController::~EditPersonFamilySearchContentController()
{
    // m_link is kept by teardown(), so a card torn down first and destroyed later calls the link's
    // teardown twice; that call has to tolerate repetition.
    if (m_link)
        m_link->teardown();
}

FamilySearchPersonStatusHandler *EditPersonFamilySearchContentController::familySearchPersonStatusHandler() const
{
    return m_link ? m_link->handler() : nullptr;
}

void EditPersonFamilySearchContentController::teardown()
{
    // The link goes before the base class: a status callback arriving after the base teardown
    // would refresh a card already taken down.
    if (m_link)
        m_link->teardown();
    BaseEditFreeformControlsViewContentController::teardown();
}

void EditPersonFamilySearchContentController::refreshFromOutsideTheTree()
{
    BaseEditController *controller = editController();
    EditControllerContentProvider *provider = controller ? controller->currentContentProvider() : nullptr;
    if (!provider)
        return;
    // A card that the current provider does not list does nothing here, otherwise it would report
    // an update for content it is no part of.
    const auto &shown = provider->contentControllers();
    if (std::none_of(shown.begin(), shown.end(), [this](const BaseEditContentControllerPtr &c) { return c.get() == this; }))
        return;
    // Both numbers are noted before the refresh to learn whether it changed anything. With 7 and 3
    // before and after, nobody is told; with 8 and 3 after, the delegates hear of the update.
    const quint64 update = updateMagicNumber();
    const quint64 layout = layoutMagicNumber();
    refresh();
    if (update == updateMagicNumber() && layout == layoutMagicNumber())
        return;
    controller->delegates().forEach([controller, provider](EditControllerDelegate *d) {
        d->editControllerDidUpdateContentProvider(controller, provider);
    });
}

void EditPersonFamilySearchContentController::showFamilySearchStatus()
{
    BaseEditController *controller = editController();
    Person *person = asPerson(rootObject());
    if (!controller || !person)
        return;
    FamilySearchPersonStatusHandler *handler = familySearchPersonStatusHandler();
    // The handler is offered first. When there is none, or the request returns false, the second
    // request passes the person and the stored ID instead, and that ID may be empty.
    const bool shown = handler && controller->sendRequest([&](EditControllerDelegate *d) {
        return d->editControllerWantsUserInterfaceToDisplayFamilySearchPerson(controller, handler);
    });
    if (!shown)
        controller->sendRequest([&](EditControllerDelegate *d) {
            return d->editControllerWantsUserInterfaceToDisplayFamilySearchPerson(controller, person,
                                                                                 person->familySearchID());
        });
}

void EditPersonFamilySearchContentController::buildFreeformControlsDescription(
    FreeformControlsDescription *description)
{
    Person *person = asPerson(rootObject());
    // The link is pointed at the person before its sign-in state and handler are read, so that the
    // form is not built from the state of the person shown before. Null is passed on too.
    m_link->follow(person);
    setHidden(!person || !m_link->isSignedIn());
    if (hidden())
        return;
    setTitle(coreEditText(QStringLiteral("_EditCard_FamilySearch")));
    setPlatformIcon(QStringLiteral("FamilySearchMaskIcon"));
    FamilySearchPersonStatusHandler *handler = m_link->handler();
    setShowProgressIndicator(handler && handler->isBusy());
    // Editing mode is off whatever mode the card is in, since the rows only display values.
    EditFormBuilder form(editController(), description, false);
    form.beginSection(QStringLiteral("FamilySearch"));
    // A kept form keeps its controls: their values are read when shown.
    QPointer<EditFamilySearchStatusLink> link(m_link.get());
    form.addLabel(QStringLiteral("familySearchID"), QString(), coreEditText(QStringLiteral("_EditPerson_FamilySearchID")))
        ->setValueGetter([person] {
            const QString id = person->familySearchID();
            return QVariant(id.isEmpty() ? coreEditText(QStringLiteral("_EditPerson_FamilySearchNotLinked")) : id);
        });
    // The guarded pointer lets a form that outlives the link show an empty text instead of
    // reaching into a destroyed object. A busy handler yields the reading text, even if it already
    // has a status.
    auto statusText = [link] {
        FamilySearchPersonStatusHandler *current = link ? link->handler() : nullptr;
        if (!current)
            return QString();
        if (current->isBusy())
            return coreEditText(QStringLiteral("_EditPerson_FamilySearchReading"));
        return current->personFamilySearchStatusToDisplay();
    };
    // Whether the row exists is decided now, its text later: a status that first appears after
    // this needs a rebuild, and one that turns empty leaves the row without a value.
    if (!statusText().isEmpty())
        form.addLabel(QStringLiteral("familySearchStatus"), QString(),
                      coreEditText(QStringLiteral("_EditPerson_FamilySearchStatus")))
            ->setValueGetter([statusText] { return QVariant(statusText()); });
    auto button = std::make_shared<FreeformControlsButtonControlDescription>(QStringLiteral("showFamilySearchStatus"));
    button->setTitle(coreEditText(QStringLiteral("_EditPerson_ShowFamilySearchStatusButton")));
    button->setAction([this](FreeformControlsButtonControlDescription *) { showFamilySearchStatus(); });
    form.addControl(button);
}
