/*
 * Fills the placeholder view in one of two forms, depending on whether the context holds any
 * person, and remembers which form it chose. Once the pane is added it listens for changes of the
 * context and rebuilds when the form for an empty tree no longer fits. The import action goes to a
 * handler shared by all instances, or shows an alert while none is set.
 */
#include "app/EditPlaceholderPane.h"

#include "app/PlaceholderPaneContentView.h"
#include "core/model/ManagedObjectContext.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/UnavailableFeatureAlert.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

namespace {

EditPlaceholderPane::ImportHandler &importHandler()
{
    // A function-local static is made at the first call, so the handler can be set before any pane
    // exists.
    static EditPlaceholderPane::ImportHandler handler;
    return handler;
}

} // namespace

void EditPlaceholderPane::setAddressBookImportHandler(ImportHandler handler)
{
    importHandler() = std::move(handler);
}

EditPlaceholderPane::EditPlaceholderPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionsPlaceholderPaneController(description)
{
}

EditPlaceholderPane::~EditPlaceholderPane()
{
    // Virtual calls in a destructor do not reach derived classes; the qualified name makes plain
    // which teardown runs.
    EditPlaceholderPane::teardown();
}

QString EditPlaceholderPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core("_FunctionTitle_EditFunctionsPlaceholder", "CoreFunctionPaneNames");
}

void EditPlaceholderPane::pathPaneContainerControllerDidFinishAddingPane()
{
    // Without a cloud handler here, the tree's first person is noticed in the context's changes.
    if (!m_observing && managedObjectContext()) {
        // Keeps a second call of this method from adding a second observer.
        m_observing = true;
        NotificationCenter::defaultCenter().addObserver(
            this, ManagedObjectContext::ObjectsDidChangeNotification, managedObjectContext(),
            [this](const Notification &) { cloudKitCoordinatorDatabaseHandlerDidChangeState(); });
    }
    BaseFunctionsPlaceholderPaneController::pathPaneContainerControllerDidFinishAddingPane();
}

void EditPlaceholderPane::configurePlaceholderPaneContentView(PlaceholderPaneContentView *view)
{
    view->setPaneCategory(categoryAtIndex(0));
    // A missing context counts as a tree without persons.
    const ManagedObjectContext *context = managedObjectContext();
    if (context && context->anyPersonInContextPresent()) {
        view->setPaneCategoryFunctionsIdentifierToFocus({}, false);
        view->setSubtitle(QString());
        view->setActionTextBelowCategories(QString());
        view->setActionBelowCategories(nullptr);
        m_didNotContainAnyPersons = false;
    } else {
        view->setSubtitle(L10n::core("_EditPlaceholderPane_NewTreeWelcomeMessage", "CoreFunctionPaneNames"));
        view->setPaneCategoryFunctionsIdentifierToFocus({QStringLiteral("InteractiveTree")});
        view->setActionTextBelowCategories(
            L10n::core("_EditPlaceholderPane_ImportFromAddressBookAction", "CoreFunctionPaneNames"));
        QPointer<EditPlaceholderPane> self(this);
        // The handler is looked up at the click, not when the view is filled, so one set later is
        // still used. The pane or its container may be gone by then, and the click does nothing.
        view->setActionBelowCategories([self](QWidget *sender) {
            if (!self || !self->pathPaneContainerController())
                return;
            if (importHandler())
                importHandler()(self->pathPaneContainerController()->document(), sender);
            else
                UnavailableFeatureAlert::show(sender,
                                              L10n::app("_UnavailableFeature_AddressBookImport"));
        });
        m_didNotContainAnyPersons = true;
    }
    m_cloudKitInitialDownload = false;
}

void EditPlaceholderPane::cloudKitCoordinatorDatabaseHandlerDidChangeState()
{
    const bool downloading = false;
    if (downloading != m_cloudKitInitialDownload) {
        reconfigureAndRebuild();
        return;
    }
    // Only the step from an empty tree to one with persons rebuilds here; once the flag is false,
    // further edits are ignored.
    const ManagedObjectContext *context = managedObjectContext();
    if (m_didNotContainAnyPersons && context && context->anyPersonInContextPresent())
        reconfigureAndRebuild();
}

void EditPlaceholderPane::familySearchDocumentManagerDidChangeLoginInformation()
{
    reconfigureAndRebuild();
}

void EditPlaceholderPane::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Comes before the base's teardown so that a change of the context cannot call into a pane
    // that is half torn down.
    NotificationCenter::defaultCenter().removeObserver(this);
    BaseFunctionsPlaceholderPaneController::teardown();
}

ALR_REGISTER_FUNCTION_PANE(EditPlaceholderPane)
