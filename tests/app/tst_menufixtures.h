/*
 * Lets menu commands run without a document window: the fake target answers their queries from
 * plain fields and records their requests in lists and counters that a test reads afterwards. The
 * package behind it is real, opened in the constructor and given up in the destructor. Its
 * presenter notes sheet alerts and modal alerts apart, then passes both on to the scripted base
 * class, so a test can tell which form a command chose.
 */
#pragma once

// Shared by the menu tests: a document the menu commands work on, over a real, open package.

#include "AppTestSupport.h"
#include "app/DocumentMenuTarget.h"
#include "core/model/ManagedObjectContext.h"
#include "core/panes/FunctionPaneClass.h"
#include "core/panes/FunctionPaneClassRegistry.h"
#include "core/store/CoreDataPackageController.h"

#include <QDir>
#include <QUrl>
#include <QWidget>

#include <memory>

// Records alerts shown as sheets apart from application-modal ones.
class MenuTestPresenter : public ScriptedPresenter
{
public:
    // The three sheet lists grow together: index i in each describes the same alert.
    QStringList sheetAlertMessages;
    QStringList sheetAlertInformativeTexts;
    QStringList sheetAlertIcons;
    QStringList modalAlertIcons;
    int runModalAlert(const AlertRequest &request) override
    {
        modalAlertIcons << request.iconName;
        return ScriptedPresenter::runModalAlert(request);
    }
    void beginAlertSheet(QWidget *window, const AlertRequest &request,
                         std::function<void(int)> completion) override
    {
        sheetAlertMessages << request.messageText;
        sheetAlertInformativeTexts << request.informativeText;
        sheetAlertIcons << request.iconName;
        // The completion is moved on, so it must not be used here after this call; the base class
        // decides when it runs.
        ScriptedPresenter::beginAlertSheet(window, request, std::move(completion));
    }
};

class FakeDocumentMenuTarget : public DocumentMenuTarget
{
public:
    // path empty: an untitled, temporary package.
    explicit FakeDocumentMenuTarget(const QString &path = QString())
    {
        controller = CoreDataPackageController::getOrCreatePackageControllerForURL(
            path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
        controller->open();
        fileUrl = path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
    }
    ~FakeDocumentMenuTarget() override
    {
        // The member still holds a reference during this call, so the controller stays alive until
        // the members are destroyed.
        CoreDataPackageController::removePackageController(controller.get());
    }

    ApplicationPresenter *presenter() const override { return &scripted; }
    QWidget *windowForSheet() const override { return window.get(); }
    ManagedObjectContext *managedObjectContext() const override
    {
        return controller->managedObjectContext();
    }
    DocumentPackage *package() const override { return nullptr; }
    bool isReadOnly() const override { return readOnly; }
    // The path and the temporary flag come from the open package, but read-only comes from the
    // test's own flag, so setting readOnly is enough.
    BackupRestoreManagerPackageState backupPackageState() const override
    {
        BackupRestoreManagerPackageState state;
        state.packagePath = controller->packagePath();
        state.isTemporary = controller->isTemporary();
        state.isReadOnly = readOnly;
        return state;
    }
    QUrl fileURL() const override { return fileUrl; }
    // Succeeds for any identifier, even one that no pane has; only the request is recorded.
    bool selectFunctionWithIdentifier(const QString &identifier) override
    {
        selectedFunctions << identifier;
        return true;
    }
    void appendFunctionPaneWithFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description) override
    {
        appended << description;
    }
    void replaceFunctionPaneWithFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description) override
    {
        replacedLast << description;
    }
    void replaceAllFunctionPanesWithFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description) override
    {
        replacedAll << description;
    }
    void saveDocument() override { ++saveCount; }
    // Reports imported data without touching the context, so the steps after a successful import
    // can be tested with no GEDCOM file.
    GedcomImportResult importGedcomFile(const GedcomImportRequest &request) override
    {
        importRequests << request;
        GedcomImportResult result;
        result.anyDataImported = true;
        return result;
    }
    void removeAllUndoActionsFromUndoManager() override { ++removeUndoCount; }
    void markDocumentEdited() override { ++editedCount; }
    Error exportALRFileAtURL(const QUrl &source, const QUrl &target) override
    {
        exports << qMakePair(source, target);
        return {};
    }

    // Declared first and so destroyed last, after the window and the presenter.
    std::shared_ptr<CoreDataPackageController> controller;
    // Mutable because presenter() is const but returns a non-const pointer, through which alerts
    // are recorded.
    mutable MenuTestPresenter scripted;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QUrl fileUrl;
    bool readOnly = false;
    QStringList selectedFunctions;
    // Which of the three lists grew tells whether a command added a pane, replaced one or replaced
    // all.
    QList<FunctionPaneDescriptionPtr> appended;
    QList<FunctionPaneDescriptionPtr> replacedLast;
    QList<FunctionPaneDescriptionPtr> replacedAll;
    QList<GedcomImportRequest> importRequests;
    QList<QPair<QUrl, QUrl>> exports;
    int saveCount = 0;
    int removeUndoCount = 0;
    int editedCount = 0;
};

// A pane class that only has a name (so that commands opening it count as available).
class NamedPaneClass : public FunctionPaneClass
{
public:
    explicit NamedPaneClass(const QString &name)
        : m_name(name)
    {
    }
    QString className() const override { return m_name; }
    // Returns null, so this class serves for lookups by name and not for showing a pane.
    QObject *createPane(const std::shared_ptr<FunctionPaneDescription> &) const override
    {
        return nullptr;
    }

private:
    QString m_name;
};
