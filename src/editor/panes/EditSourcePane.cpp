/*
 * Shows and edits sources in a listed-object pane, passing add, remove and delete requests to the
 * pane's EditSourceController. The bottom bar is filled from the pane's state: a read-only pane
 * gets none of the source buttons, and the FamilySearch button also needs a valid access token.
 * Once the pane has been added to its container it listens for login changes and has the container
 * reload the pane, so the token is checked again. That connection must end before the base class
 * is torn down.
 */
#include "editor/panes/EditSourcePane.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/edit/EditSourceController.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "editor/panes/EditPaneBarButtons.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PathPaneContainerController.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"

#include <QMenu>

namespace {

// A null object becomes an invalid QVariant, not a valid one that holds a null pointer, so
// isValid() tells the two cases apart.
QVariant objectValue(BaseObject *object)
{
    return object ? QVariant::fromValue(object) : QVariant();
}

// Null when the context, its package controller or the manager is absent; callers test this one
// result instead of each link.
FamilySearchDocumentManager *familySearchManager(ManagedObjectContext *context)
{
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    return package ? package->familySearchDocumentManager() : nullptr;
}

} // namespace

EditSourcePane::~EditSourcePane()
{
    // The flag in teardown makes this a no-op when the pane was already torn down explicitly.
    EditSourcePane::teardown();
}

// Null without an edit controller, with one of another class, or while nothing is edited.
BaseObject *EditSourcePane::currentSource() const
{
    auto *controller = qobject_cast<EditSourceController *>(editController());
    return controller ? controller->editedObject() : nullptr;
}

void EditSourcePane::sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object)
{
    // Deletes the object the list passes in, which need not be the one being edited; removeObject
    // handles the edited one.
    if (auto *controller = qobject_cast<EditSourceController *>(editController()))
        controller->deleteSource(object);
}

void EditSourcePane::populateBottomButtonBar(ButtonBar *bar)
{
    // Unlike the other panes, the pane's own buttons come before the base's.
    if (!isReadOnlyForEditing()) {
        addAddAndRemoveButtons(bar, "_EditSourcePane_AddButton", "_EditSourcePane_RemoveButton");
        bar->addSpacerWithWidth(32, ButtonBar::Center);
        if (ButtonBarButton *button = familySearchButton())
            bar->addView(button, true, ButtonBar::Left);
    }
    EditListedObjectPane::populateBottomButtonBar(bar);
}

void EditSourcePane::teardownBottomBar()
{
    // The button is kept in a member between calls, so it has to be released here along with the
    // bar.
    EditPaneBarButtons::releaseKeptButton(m_familySearchButton);
    EditListedObjectPane::teardownBottomBar();
}

// Checks the token on each call, so null can come back even though a button from an earlier call
// is still kept. Otherwise the button is made once and reused until teardownBottomBar releases it.
ButtonBarButton *EditSourcePane::familySearchButton()
{
    FamilySearchDocumentManager *manager = familySearchManager(managedObjectContext());
    if (!manager || !manager->hasValidAccessToken())
        return nullptr;
    if (!m_familySearchButton) {
        // The click handler holds a QPointer, so a click that arrives after the pane is gone does
        // nothing.
        QPointer<EditSourcePane> self(this);
        m_familySearchButton =
            EditPaneBarButtons::makeButton("FamilySearchButton", "_ManageFamilySearchSourcesButton", [self] {
                if (self)
                    self->familySearchButtonClicked();
            });
    }
    return m_familySearchButton;
}

void EditSourcePane::familySearchButtonClicked()
{
    // The content view supplies the window the sheet opens on, so without one there is nothing to
    // attach it to.
    if (!familySearchManager(managedObjectContext()) || !contentView())
        return;
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    SheetRegistryHelper::openSheet(FamilySearchSheetClassName, request, contentView()->window());
}

void EditSourcePane::initFamilySearchIntegration()
{
    FamilySearchDocumentManager *manager = familySearchManager(managedObjectContext());
    // A live connection ends the call here; a second one would run the login handler twice per
    // change.
    if (!manager || m_familySearchConnection)
        return;
    m_familySearchConnection = connect(manager, &FamilySearchDocumentManager::didChangeLoginInformation, this,
                                       &EditSourcePane::familySearchDocumentManagerDidChangeLoginInformation);
}

void EditSourcePane::teardownFamilySearchIntegration()
{
    if (m_familySearchConnection)
        disconnect(m_familySearchConnection);
    // Clearing the handle lets initFamilySearchIntegration connect again later.
    m_familySearchConnection = {};
}

void EditSourcePane::familySearchDocumentManagerDidChangeLoginInformation()
{
    PathPaneContainerController *container = pathPaneContainerController();
    // No reload is started while the container is still animating panes.
    if (container && !container->areAnyPaneAnimationsInProgress())
        container->reloadCurrentPane();
}

void EditSourcePane::pathPaneContainerControllerDidFinishAddingPane()
{
    EditListedObjectPane::pathPaneContainerControllerDidFinishAddingPane();
    initFamilySearchIntegration();
}

// Builds a new menu per call, without a parent and without storing it, so the caller has to take
// charge of it.
QMenu *EditSourcePane::menuForFurtherActionsBottomBarButton()
{
    auto *menu = new QMenu;
    QPointer<EditSourcePane> self(this);
    QAction *duplicates =
        menu->addAction(L10n::app(QStringLiteral("_EditSourcePane_FindDuplicateSourcesMenuItem"), QStringLiteral("Edit")),
                        [self] {
                            if (self)
                                self->findDuplicateSources();
                        });
    // Evaluated once, when the menu is built; a source selected later shows only in the next menu.
    duplicates->setEnabled(canSearchForDuplicates() && currentSource());
    return menu;
}

void EditSourcePane::findDuplicateSources()
{
    openDuplicatesSheet(QStringLiteral("Source"), currentSource());
}

QVariant EditSourcePane::objectForChangeLog() const
{
    return objectValue(currentSource());
}

void EditSourcePane::addObject()
{
    if (auto *controller = qobject_cast<EditSourceController *>(editController()))
        controller->addNewSource();
}

void EditSourcePane::removeObject()
{
    if (auto *controller = qobject_cast<EditSourceController *>(editController()))
        controller->deleteCurrentSource();
}

void EditSourcePane::teardown()
{
    if (m_sourcePaneTornDown)
        return;
    m_sourcePaneTornDown = true;
    // Disconnecting comes first so that a login change cannot call into a pane whose base is
    // already torn down.
    teardownFamilySearchIntegration();
    EditListedObjectPane::teardown();
}

ALR_REGISTER_FUNCTION_PANE(EditSourcePane)
