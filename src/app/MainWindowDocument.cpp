/*
 * Answers a main window's questions about its document by forwarding them to a context and a
 * package controller, neither of which it owns. Changes of the read-only state reach listeners
 * through one signal, whether they come from the package controller or from the stand-alone flag.
 */
#include "app/MainWindowDocument.h"

#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/NotificationCenter.h"

#include <QWidget>

MainWindowDocument::MainWindowDocument(ManagedObjectContext *context,
                                       CoreDataPackageController *packageController,
                                       const QString &displayName, QObject *parent)
    : PathPaneDocument(parent)
    , m_context(context)
    , m_packageController(packageController)
    , m_displayName(displayName)
{
    if (m_packageController)
        NotificationCenter::defaultCenter().addObserver(
            this, CoreDataPackageControllerDidChangeReadOnlyState, m_packageController,
            [this](const Notification &) { Q_EMIT readOnlyStateChanged(); });
}

MainWindowDocument::~MainWindowDocument()
{
    // The observer's callback captures this object, so it must be gone before the object is.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void MainWindowDocument::setWindowForSheet(QWidget *window)
{
    m_window = window;
}

QString MainWindowDocument::filePath() const
{
    return m_packageController ? m_packageController->packagePath() : QString();
}

bool MainWindowDocument::isDocumentEdited() const
{
    // The context is held weakly: once it is destroyed the document counts as unedited and has no
    // undo stack.
    return m_context && m_context->hasChanges();
}

bool MainWindowDocument::isInReadOnlyMode() const
{
    // A package controller takes precedence, so the flag from setReadOnlyWithoutPackage has no
    // effect here while one is set.
    if (m_packageController)
        return m_packageController->isInReadOnlyMode();
    return m_readOnlyWithoutPackage;
}

void MainWindowDocument::setReadOnlyWithoutPackage(bool readOnly)
{
    if (m_readOnlyWithoutPackage == readOnly)
        return;
    m_readOnlyWithoutPackage = readOnly;
    Q_EMIT readOnlyStateChanged();
}

QWidget *MainWindowDocument::windowForSheet() const
{
    return m_window;
}

QUndoStack *MainWindowDocument::undoStack() const
{
    return m_context ? m_context->undoStack() : nullptr;
}

ManagedObjectContext *MainWindowDocument::managedObjectContext() const
{
    return m_context;
}
