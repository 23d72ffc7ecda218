/*
 * Answers the document menu's queries and carries out its commands by passing them to the
 * document, its controller, its package or its main window. Each call looks these up afresh from
 * m_document, a QPointer that turns null when the document is destroyed. Without the object they
 * need, queries give null or an empty value, plain commands do nothing, and the import and export
 * return an error. package() and pathController() are the shared lookups on which most of the
 * other methods rest.
 */
#include "MyDocumentMenuTarget.h"

#include "app/CoreDocumentPackage.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/PathPaneContainerWindow.h"
#include "platform/L10n.h"

#include <QUndoStack>

MyDocumentMenuTarget::MyDocumentMenuTarget(MyDocument *document, GedcomImportService *gedcomImport)
    : m_document(document)
    , m_gedcomImport(gedcomImport)
{
}

ApplicationPresenter *MyDocumentMenuTarget::presenter() const
{
    if (!m_document || !m_document->documentController())
        return nullptr;
    return m_document->documentController()->presenter();
}

QWidget *MyDocumentMenuTarget::windowForSheet() const
{
    return m_document ? m_document->windowForSheet() : nullptr;
}

DocumentPackage *MyDocumentMenuTarget::package() const
{
    return m_document ? m_document->coreDataPackageController() : nullptr;
}

ManagedObjectContext *MyDocumentMenuTarget::managedObjectContext() const
{
    // dynamic_cast gives null both for a null package and for a package of another kind, so one
    // test of core covers a missing document too.
    auto *core = dynamic_cast<CoreDocumentPackage *>(package());
    return core && core->controller() ? core->controller()->managedObjectContext() : nullptr;
}

bool MyDocumentMenuTarget::isReadOnly() const
{
    // Without a package nothing may be written.
    DocumentPackage *documentPackage = package();
    return !documentPackage || documentPackage->isInReadOnlyMode();
}

BackupRestoreManagerPackageState MyDocumentMenuTarget::backupPackageState() const
{
    BackupRestoreManagerPackageState state;
    // Without a package the state keeps its default values. toLocalFile() gives an empty path when
    // the package URL is not a file URL.
    if (DocumentPackage *documentPackage = package()) {
        state.packagePath = documentPackage->url().toLocalFile();
        state.isTemporary = documentPackage->isTemporaryURL();
        state.isReadOnly = documentPackage->isInReadOnlyMode();
    }
    return state;
}

QUrl MyDocumentMenuTarget::fileURL() const
{
    if (!m_document || m_document->isUntitledAndNeverSaved())
        return QUrl();
    return m_document->fileURL();
}

PathPaneContainerController *MyDocumentMenuTarget::pathController() const
{
    // A missing document or window and a main window that is not a pane window all end as null
    // here, which turns the three pane commands below into no-ops.
    QWidget *window = m_document ? static_cast<QWidget *>(m_document->mainWindow()) : nullptr;
    auto *paneWindow = qobject_cast<PathPaneContainerWindow *>(window);
    return paneWindow ? paneWindow->pathPaneContainerController() : nullptr;
}

bool MyDocumentMenuTarget::selectFunctionWithIdentifier(const QString &identifier)
{
    // An installed handler replaces the main window entirely, even when there is no document, and
    // its answer is returned unchanged.
    if (m_selectFunction)
        return m_selectFunction(identifier);
    MainWindow *window = m_document ? m_document->mainWindow() : nullptr;
    if (!window)
        return false;
    window->selectFunctionWithIdentifier(identifier);
    // True means that a main window received the request, not that it knows the identifier.
    return true;
}

void MyDocumentMenuTarget::appendFunctionPaneWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description)
{
    if (PathPaneContainerController *controller = pathController())
        controller->appendFunctionPaneWithFunctionPaneDescription(description);
}

void MyDocumentMenuTarget::replaceFunctionPaneWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description)
{
    if (PathPaneContainerController *controller = pathController())
        controller->replaceFunctionPaneWithFunctionPaneDescription(description);
}

void MyDocumentMenuTarget::replaceAllFunctionPanesWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description)
{
    if (PathPaneContainerController *controller = pathController())
        controller->replaceAllFunctionPanesWithFunctionPaneDescription(description);
}

void MyDocumentMenuTarget::saveDocument()
{
    if (m_document)
        m_document->saveDocument();
}

GedcomImportResult MyDocumentMenuTarget::importGedcomFile(const GedcomImportRequest &request)
{
    GedcomImportResult result;
    DocumentPackage *documentPackage = package();
    // Checked before the request is copied, so a missing engine or package is reported in the
    // result and the importer is never called.
    if (!m_gedcomImport || !documentPackage) {
        result.error = Error(MyDocumentController::GedcomImportErrorDomain,
                             MyDocumentController::NothingImportedCode,
                             L10n::app("_MyDocument_AddGedcomFileFailed"));
        return result;
    }
    // The request is const, so the flag is changed in a copy; whatever the caller put in
    // saveWhileImporting is overridden.
    GedcomImportRequest adding = request;
    // The document saves when the user asks; the import only changes the open database.
    adding.saveWhileImporting = false;
    return m_gedcomImport->importFile(*documentPackage, adding);
}

void MyDocumentMenuTarget::removeAllUndoActionsFromUndoManager()
{
    if (DocumentPackage *documentPackage = package())
        if (QUndoStack *stack = documentPackage->undoStack())
            stack->clear();
}

void MyDocumentMenuTarget::markDocumentEdited()
{
    if (m_document)
        m_document->updateChangeCount(MyDocument::ChangeDone);
}

Error MyDocumentMenuTarget::exportALRFileAtURL(const QUrl &source, const QUrl &target)
{
    // Only a missing document or controller is reported here; otherwise the caller gets the
    // controller's own Error.
    if (!m_document || !m_document->documentController())
        return Error(MyDocumentController::ArborloreErrorDomain,
                     MyDocumentController::CannotOpenCode);
    return m_document->documentController()->exportALRFileAtURL(source, target);
}
