#pragma once

#include "app/GedcomImportService.h"
#include "core/database/BackupRestoreManager.h"
#include "core/panes/FunctionPaneDescription.h"
#include "platform/Error.h"

#include <QString>
#include <QUrl>

class ApplicationPresenter;
class DocumentPackage;
class ManagedObjectContext;
class QWidget;

// What the document menu commands need of one open database: its window, its context and
// package state, the main window's sidebar and path, the GEDCOM engine and the document's
// change count. MyDocumentMenuTarget answers it for a MyDocument; tests use their own.
class DocumentMenuTarget
{
public:
    virtual ~DocumentMenuTarget() = default;

    virtual ApplicationPresenter *presenter() const = 0;
    virtual QWidget *windowForSheet() const = 0;
    virtual ManagedObjectContext *managedObjectContext() const = 0;
    virtual DocumentPackage *package() const = 0;
    virtual bool isReadOnly() const = 0;
    virtual BackupRestoreManagerPackageState backupPackageState() const = 0;
    // Empty for a database that was never saved under a name.
    virtual QUrl fileURL() const = 0;

    // The main window: select a sidebar function; push a pane onto the path; replace the last
    // pane or the whole path. False when the window cannot do it (no such function).
    virtual bool selectFunctionWithIdentifier(const QString &identifier) = 0;
    virtual void appendFunctionPaneWithFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description) = 0;
    virtual void replaceFunctionPaneWithFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description) = 0;
    virtual void replaceAllFunctionPanesWithFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description) = 0;

    virtual void saveDocument() = 0;
    // Imports a GEDCOM file into this (open) database.
    virtual GedcomImportResult importGedcomFile(const GedcomImportRequest &request) = 0;
    virtual void removeAllUndoActionsFromUndoManager() = 0;
    // The document's change count goes up (an edit that cannot be undone step by step).
    virtual void markDocumentEdited() = 0;
    // Copies the saved package with its media to target.
    virtual Error exportALRFileAtURL(const QUrl &source, const QUrl &target) = 0;
};
