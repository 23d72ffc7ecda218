#pragma once

#include "panes/PathPaneDocument.h"

#include <QPointer>

class CoreDataPackageController;
class ManagedObjectContext;

// What a main window needs of its document when it is made from a context and a package
// controller alone (the program's document class passes itself instead): the display name, the
// package's path, its read-only state (announced when the package controller reports a change)
// and the context's undo stack.
class MainWindowDocument : public PathPaneDocument
{
    Q_OBJECT
public:
    MainWindowDocument(ManagedObjectContext *context, CoreDataPackageController *packageController,
                       const QString &displayName, QObject *parent = nullptr);
    ~MainWindowDocument() override;

    ManagedObjectContext *managedObjectContext() const;
    CoreDataPackageController *coreDataPackageController() const { return m_packageController; }
    void setWindowForSheet(QWidget *window);

    QString displayName() const override { return m_displayName; }
    QString filePath() const override;
    bool isDocumentEdited() const override;
    bool isInReadOnlyMode() const override;
    QWidget *windowForSheet() const override;
    QWidget *mainDocumentWindow() const override { return m_window; }
    QUndoStack *undoStack() const override;

    // Read-only state for a document without a package controller (tests).
    void setReadOnlyWithoutPackage(bool readOnly);

private:
    QPointer<ManagedObjectContext> m_context;
    CoreDataPackageController *m_packageController = nullptr;
    QString m_displayName;
    QPointer<QWidget> m_window;
    bool m_readOnlyWithoutPackage = false;
};
