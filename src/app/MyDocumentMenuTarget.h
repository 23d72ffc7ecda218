#pragma once

#include "app/DocumentMenuTarget.h"

#include <QPointer>

#include <functional>

class GedcomImportService;
class MyDocument;

// The document menu commands' view of a MyDocument: its window, package and context, the
// document controller's GEDCOM engine and package export, and the main window's path (when the
// main window is a pane window). Selecting a sidebar function goes to the document's main window
// (or to a handler given with setSelectFunctionHandler).
class MyDocumentMenuTarget : public DocumentMenuTarget
{
public:
    using SelectFunctionHandler = std::function<bool(const QString &identifier)>;

    // gedcomImport: the engine the document controller uses (not owned; may be null: adding a
    // GEDCOM file then reports an error).
    MyDocumentMenuTarget(MyDocument *document, GedcomImportService *gedcomImport);

    MyDocument *document() const { return m_document; }
    void setSelectFunctionHandler(SelectFunctionHandler handler)
    {
        m_selectFunction = std::move(handler);
    }

    ApplicationPresenter *presenter() const override;
    QWidget *windowForSheet() const override;
    ManagedObjectContext *managedObjectContext() const override;
    DocumentPackage *package() const override;
    bool isReadOnly() const override;
    BackupRestoreManagerPackageState backupPackageState() const override;
    QUrl fileURL() const override;
    bool selectFunctionWithIdentifier(const QString &identifier) override;
    void appendFunctionPaneWithFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description) override;
    void replaceFunctionPaneWithFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description) override;
    void replaceAllFunctionPanesWithFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description) override;
    void saveDocument() override;
    GedcomImportResult importGedcomFile(const GedcomImportRequest &request) override;
    void removeAllUndoActionsFromUndoManager() override;
    void markDocumentEdited() override;
    Error exportALRFileAtURL(const QUrl &source, const QUrl &target) override;

private:
    class PathPaneContainerController *pathController() const;

    QPointer<MyDocument> m_document;
    GedcomImportService *m_gedcomImport = nullptr;
    SelectFunctionHandler m_selectFunction;
};
