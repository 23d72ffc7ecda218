/*
 * Connects the family editor to the list, menu and widgets around it. The selection is narrowed to
 * a family in selectedFamily(), and the map, timeline, warnings, change log and chart answers are
 * all derived from it, so they agree on the family they describe. Menu commands work on the edit
 * controller instead: adding and deleting are passed to EditFamilyController, and the duplicate
 * search starts from the root object of its content provider. With nothing selected, the answers
 * are null, empty or an invalid QVariant.
 */
#include "editor/panes/EditFamilyPane.h"

#include "core/edit/EditFamilyController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QMenu>

namespace {

// The parameter type makes the variant hold a BaseObject pointer even when a Family or Person is
// passed in, so readers have to ask for that type. Null gives an invalid QVariant.
QVariant objectValue(BaseObject *object)
{
    return object ? QVariant::fromValue(object) : QVariant();
}

} // namespace

QString EditFamilyPane::displayNameWithDescription(const FunctionPaneDescription &description)
{
    // Works from the description alone, without a pane instance; the object it names is looked up
    // again through liveObject() on each call.
    return EditFamilyController::localizedTitleForRootObject(liveObject(description.attribute(RootObjectKey)));
}

QImage EditFamilyPane::displayIconWithDescription(const FunctionPaneDescription &description)
{
    return ImageCatalog::imageNamed(
        EditFamilyController::titlePlatformIconForRootObject(liveObject(description.attribute(RootObjectKey))),
        QSize(16, 16));
}

std::unique_ptr<BaseEditController> EditFamilyPane::createEditController(ManagedObjectContext *context,
                                                                         CoreDataPackageController *package) const
{
    return std::make_unique<EditFamilyController>(context, package);
}

Family *EditFamilyPane::selectedFamily() const
{
    BaseObject *object = selectedObject();
    // The entity is checked before the static_cast, which does no check of its own. Callers get
    // null both for no selection and for an object of another entity.
    return object && object->isKindOfEntity(QStringLiteral("Family")) ? static_cast<Family *>(object) : nullptr;
}

// Deletes the family the list passes in, which need not be the one open in the editor;
// removeFamily() is the command for the current one.
void EditFamilyPane::sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object)
{
    auto *controller = qobject_cast<EditFamilyController *>(editController());
    if (controller && object && object->isKindOfEntity(QStringLiteral("Family")))
        controller->deleteFamily(static_cast<Family *>(object));
}

BaseObject *EditFamilyPane::objectToSelectInitiallyIfNoneFoundInFunctionPaneDescription() const
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    // A start person who is deleted or no longer has a context is passed over. The same fallback
    // serves a start person without a representative family: any family in the context is then
    // selected.
    if (Person *start = context->startPerson(); start && !start->isDeleted() && start->managedObjectContext())
        if (Family *family = start->representativeFamily())
            return family;
    return context->anyFamilyInContext();
}

// The caller receives a menu without a parent and has to delete it. Item states are fixed while it
// is built: on a read-only database that shows a family, adding and deleting are both disabled,
// while the duplicate search depends on canSearchForDuplicates() and the root object.
QMenu *EditFamilyPane::menuForFurtherActionsBottomBarButton()
{
    auto *menu = new QMenu;
    const bool writable = !isReadOnlyForEditing();
    BaseEditController *controller = editController();
    // A content provider can be present without a root object, so both are tested before the item
    // counts as having something to work on.
    const bool hasRoot = controller && controller->currentContentProvider()
                         && liveObject(objectValue(controller->currentContentProvider()->rootObject()));
    // The menu may outlive the pane; its actions then find a null pointer and do nothing.
    QPointer<EditFamilyPane> self(this);
    const QString table = QStringLiteral("Edit");
    menu->addAction(L10n::app(QStringLiteral("_EditFamilyPane_AddNewFamilyMenuItem"), table), [self] {
            if (self)
                self->addFamily();
        })->setEnabled(writable);
    menu->addAction(L10n::app(QStringLiteral("_EditFamilyPane_DeleteFamilyMenuItem"), table), [self] {
            if (self)
                self->removeFamily();
        })->setEnabled(writable && hasRoot);
    menu->addSeparator();
    menu->addAction(L10n::app(QStringLiteral("_EditFamilyPane_FindDuplicateFamiliesMenuItem"), table), [self] {
            if (self)
                self->findDuplicateFamilies();
        })->setEnabled(canSearchForDuplicates() && hasRoot);
    return menu;
}

void EditFamilyPane::findDuplicateFamilies()
{
    BaseEditController *controller = editController();
    // The root is read again when the command runs, because the editor may have moved to another
    // family since the menu was built.
    BaseObject *root = controller && controller->currentContentProvider()
                           ? liveObject(objectValue(controller->currentContentProvider()->rootObject()))
                           : nullptr;
    openDuplicatesSheet(QStringLiteral("Family"), root);
}

void EditFamilyPane::addFamily()
{
    // The cast gives null for a missing controller as well as for one of another class, so the
    // command is then ignored.
    if (auto *controller = qobject_cast<EditFamilyController *>(editController()))
        controller->addNewFamily();
}

void EditFamilyPane::removeFamily()
{
    if (auto *controller = qobject_cast<EditFamilyController *>(editController()))
        controller->deleteCurrentFamily();
}

QString EditFamilyPane::largeListWidgetButtonTitle() const
{
    return L10n::app(QStringLiteral("_EditFamilyPane_LargeListButtonTitle"), QStringLiteral("Edit"));
}

bool EditFamilyPane::largeListWidgetButtonEnabled() const
{
    ManagedObjectContext *context = managedObjectContext();
    return context && context->anyFamilyInContextPresent();
}

Person *EditFamilyPane::objectForPersonContextWidget() const
{
    Family *family = selectedFamily();
    return family ? family->representativePerson() : nullptr;
}

ObjectList EditFamilyPane::objectsForPlausbilityWarnings() const
{
    Family *family = selectedFamily();
    if (!family)
        return {};
    // The family comes first, followed by its persons: if allPersonsInFamily() returns four, the
    // result has five entries.
    ObjectList objects{family};
    for (BaseObject *person : family->allPersonsInFamily())
        objects.push_back(person);
    return objects;
}

BaseObject *EditFamilyPane::objectForMapWidget() const
{
    return selectedFamily();
}

BaseObject *EditFamilyPane::objectForWorldHistoryWidget() const
{
    return selectedFamily();
}

ObjectList EditFamilyPane::personsForMiniTimelineWidget() const
{
    Family *family = selectedFamily();
    // Unlike the plausibility warnings, the timeline gets the persons without the family itself.
    return family ? family->allPersonsInFamily() : ObjectList{};
}

QVariant EditFamilyPane::objectForChangeLog() const
{
    return objectValue(selectedFamily());
}

QVariant EditFamilyPane::familyToUseForChartAndReportBottomBarButtons() const
{
    return objectValue(selectedFamily());
}

QVariant EditFamilyPane::personToUseForChartAndReportBottomBarButtons() const
{
    Family *family = selectedFamily();
    // Null passes through both steps: no family, or a family without a representative person, ends
    // as an invalid QVariant.
    return objectValue(family ? family->representativePerson() : nullptr);
}

ALR_REGISTER_FUNCTION_PANE(EditFamilyPane)
