#pragma once

#include "core/panes/FunctionPaneDescription.h"

#include <QColor>
#include <QObject>

class QUndoStack;
class QWidget;
class PathPaneDeferedWindowController;

// What the pane framework needs of a document (the program's document answers it): its names,
// edited and read-only states (announced when they change), the window sheets attach to, its
// undo stack, and opening a pane in a window of its own.
class PathPaneDocument : public QObject
{
    Q_OBJECT
public:
    explicit PathPaneDocument(QObject *parent = nullptr);
    ~PathPaneDocument() override;

    virtual QString displayName() const = 0;
    // The document file's path (may be empty for a new document).
    virtual QString filePath() const = 0;
    virtual bool isDocumentEdited() const = 0;
    virtual bool isInReadOnlyMode() const = 0;
    virtual QWidget *windowForSheet() const = 0;
    virtual QUndoStack *undoStack() const { return nullptr; }
    // The document's main window, whose tables panes in the document's other windows use.
    virtual QWidget *mainDocumentWindow() const { return nullptr; }

    // Opens the description in a window of its own, 32 points right of and below the window for
    // sheets, tinted like it. The document keeps the window controller.
    virtual PathPaneDeferedWindowController *newPathPaneDeferedWindowForFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description, const QColor &tintColor);
    QList<PathPaneDeferedWindowController *> deferredWindowControllers() const;

Q_SIGNALS:
    void documentEditedChanged();
    void fileURLChanged();
    // The package controller's read-only state changed.
    void readOnlyStateChanged();

private:
    QList<PathPaneDeferedWindowController *> m_deferredWindowControllers;
    friend class PathPaneDeferedWindowController;
};
