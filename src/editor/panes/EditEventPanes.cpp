/*
 * Lets the user edit a single event or fact and then get back to the person or family it belongs
 * to. The object shown is read from the edit controller's current content provider, and deleting
 * it is handed to that same controller. When a provider then arrives without a root object, the
 * pane takes itself off the container's path shortly afterwards. The event panes also put a jump
 * button in the bottom bar, which either drops the last path entry or presents the owner's own
 * pane, and which teardown() releases.
 */
#include "editor/panes/EditEventPanes.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/edit/EditEventControllers.h"
#include "core/edit/EditFamilyTreeInformationController.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/PersonEvent.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "editor/panes/EditPaneBarButtons.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"

#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {

// Null becomes an invalid QVariant; fromValue() alone would give a valid one that holds a null
// pointer.
QVariant objectValue(BaseObject *object)
{
    return object ? QVariant::fromValue(object) : QVariant();
}

// The description before the last one of the pane's path, or null.
FunctionPaneDescriptionPtr precedingDescription(const BaseFunctionPaneController *pane)
{
    PathPaneContainerController *container = pane->pathPaneContainerController();
    auto path = container ? container->functionPaneDescriptionContainer() : nullptr;
    // With three descriptions the shown pane is at index 2 and the result at index 1. With one or
    // none, count() - 2 would be negative, so the method stops here.
    if (!path || path->count() < 2)
        return nullptr;
    return path->functionPaneDescriptions().at(path->count() - 2);
}

} // namespace

// --- Event and fact panes ------------------------------------------------------------------

BaseObject *EditOwnedObjectPane::rootObject() const
{
    BaseEditController *controller = editController();
    EditControllerContentProvider *provider = controller ? controller->currentContentProvider() : nullptr;
    return provider ? liveObject(objectValue(provider->rootObject())) : nullptr;
}

// The menu is created without a parent, so whoever receives it has to delete it. The enabled state
// is worked out once, while the menu is built, and does not follow later changes.
QMenu *EditOwnedObjectPane::menuForFurtherActionsBottomBarButton()
{
    auto *menu = new QMenu;
    QPointer<EditOwnedObjectPane> self(this);
    QAction *remove = menu->addAction(L10n::app(deleteMenuItemKey(), QStringLiteral("Edit")), [self] {
        if (self)
            self->deleteObject();
    });
    remove->setEnabled(!isReadOnlyForEditing() && rootObject());
    return menu;
}

void EditOwnedObjectPane::editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                                  EditControllerContentProvider *provider)
{
    BaseEditFunctionPaneController::editControllerDidAssignNewContentProvider(controller, provider);
    if (provider && provider->rootObject())
        return;
    // The object is gone (deleted here or elsewhere): leave the pane once the deletion is over.
    QPointer<EditOwnedObjectPane> self(this);
    // Closing waits for the next pass of the event loop, so the controller can finish the work
    // that led to this call. By then another object may have been assigned, which is why
    // rootObject() is asked again. Passing this as the context drops the call if the pane is
    // destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (self && !self->rootObject() && self->pathPaneContainerController())
            self->pathPaneContainerController()->removeLastFunctionPane();
    });
}

EditPersonEventPane::~EditPersonEventPane()
{
    // The destructor covers a pane that nobody tore down; after an earlier teardown() the flag
    // turns this call into a no-op.
    EditPersonEventPane::teardown();
}

void EditPersonEventPane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseEditFunctionPaneController::populateBottomButtonBar(bar);
    QPointer<EditPersonEventPane> self(this);
    m_jumpToPersonButton =
        EditPaneBarButtons::makeButton("PersonButton", "_EditPersonEventPane_JumpToPersonButton", [self] {
            if (self)
                self->backToPerson();
        });
    bar->addView(m_jumpToPersonButton, true, ButtonBar::Center);
}

// The family event pane inherits this as the target of its delete item, so its controller has to
// pass this cast too. A null or different controller means nothing is deleted.
void EditPersonEventPane::deleteEvent()
{
    if (auto *controller = qobject_cast<EditPersonEventController *>(editController()))
        controller->deleteEvent();
}

void EditPersonEventPane::returnToOwner(const QString &ownerPaneName, BaseObject *owner)
{
    PathPaneContainerController *container = pathPaneContainerController();
    if (!owner || !container)
        return;
    FunctionPaneDescriptionPtr preceding = precedingDescription(this);
    // The name alone is not enough: if the preceding EditPersonPane shows another person, going
    // back would land on the wrong one. Objects are compared by pointer, and a missing attribute
    // gives null, which cannot match because owner was checked above.
    if (preceding && preceding->functionPaneName() == ownerPaneName &&
        preceding->attribute(RootObjectKey).value<BaseObject *>() == owner) {
        container->functionPaneDescriptionContainer()->removeLastFunctionPaneDescription(true);
        return;
    }
    if (FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(owner))
        container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

void EditPersonEventPane::backToPerson()
{
    BaseObject *event = rootObject();
    returnToOwner(QStringLiteral("EditPersonPane"), event ? event->toOne(QStringLiteral("person")) : nullptr);
}

void EditPersonEventPane::teardown()
{
    if (m_eventPaneTornDown)
        return;
    // Set before the work starts, so a nested call during the release returns at once.
    m_eventPaneTornDown = true;
    EditPaneBarButtons::releaseKeptButton(m_jumpToPersonButton);
    EditOwnedObjectPane::teardown();
}

// Reads the event from the pane's description, not through rootObject(), so the answer does not
// depend on the edit controller having a content provider. For example, opened from the person
// pane of a member of the family it returns true; opened from the family's pane, or as the first
// pane on the path, it returns false.
bool EditFamilyEventPane::jumpButtonLeadsToPerson() const
{
    auto *event = liveObject(descriptionAttribute(RootObjectKey));
    auto *family = event ? static_cast<Family *>(event->toOne(QStringLiteral("family"))) : nullptr;
    FunctionPaneDescriptionPtr preceding = precedingDescription(this);
    if (!family || !preceding || preceding->functionPaneName() != QLatin1String("EditPersonPane"))
        return false;
    BaseObject *person = preceding->attribute(RootObjectKey).value<BaseObject *>();
    const ObjectList members = family->allPersonsInFamily();
    return person && std::find(members.begin(), members.end(), person) != members.end();
}

void EditFamilyEventPane::populateBottomButtonBar(ButtonBar *bar)
{
    // Calls the base class directly and skips EditPersonEventPane, whose version would add a
    // second jump button. Both branches store into the inherited member, so the inherited
    // teardown() releases whichever button was made.
    BaseEditFunctionPaneController::populateBottomButtonBar(bar);
    // backToPerson() is not virtual, so the type of this pointer decides that the button runs the
    // family version and not the one in EditPersonEventPane.
    QPointer<EditFamilyEventPane> self(this);
    if (jumpButtonLeadsToPerson())
        m_jumpToPersonButton =
            EditPaneBarButtons::makeButton("PersonButton", "_EditFamilyEventPane_JumpToPersonButton", [self] {
                if (self)
                    self->backToPerson();
            });
    else
        m_jumpToPersonButton =
            EditPaneBarButtons::makeButton("FamilyButton", "_EditFamilyEventPane_JumpToFamilyButton", [self] {
                if (self)
                    self->backToFamily();
            });
    bar->addView(m_jumpToPersonButton, true, ButtonBar::Center);
}

// Needs no owner lookup: the button that calls this is made only when the preceding pane already
// shows a member of the family.
void EditFamilyEventPane::backToPerson()
{
    PathPaneContainerController *container = pathPaneContainerController();
    auto path = container ? container->functionPaneDescriptionContainer() : nullptr;
    if (path && path->canGoBackInHistory())
        path->removeLastFunctionPaneDescription(true);
}

void EditFamilyEventPane::backToFamily()
{
    BaseObject *event = rootObject();
    returnToOwner(QStringLiteral("EditFamilyPane"), event ? event->toOne(QStringLiteral("family")) : nullptr);
}

void EditPersonFactPane::deleteFact()
{
    if (auto *controller = qobject_cast<EditPersonFactController *>(editController()))
        controller->deleteFact();
}

// --- Tree information and DNA --------------------------------------------------------------

BaseObject *EditFamilyTreeInformationPane::objectToInitiallyUseForEditController() const
{
    // The record is looked up in the context and not taken from the pane's description.
    return FamilyTreeInformation::fetchFamilyTreeInformationSingletonFromManagedObjectContext(managedObjectContext());
}

// Only concrete panes are listed; EditOwnedObjectPane has pure virtual functions and cannot be
// instantiated.
ALR_REGISTER_FUNCTION_PANE(EditPersonEventPane)
ALR_REGISTER_FUNCTION_PANE(EditFamilyEventPane)
ALR_REGISTER_FUNCTION_PANE(EditPersonFactPane)
ALR_REGISTER_FUNCTION_PANE(EditFamilyTreeInformationPane)
ALR_REGISTER_FUNCTION_PANE(EditDNATestResultPane)
