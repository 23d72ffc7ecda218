/*
 * Opens panes in windows of their own and owns the controllers it makes for them: new ones join
 * one list, and the destructor deletes whatever that list still holds.
 */
#include "panes/PathPaneDocument.h"

#include "panes/PathPaneDeferedWindowController.h"

#include <QWidget>

PathPaneDocument::PathPaneDocument(QObject *parent)
    : QObject(parent)
{
}

PathPaneDocument::~PathPaneDocument()
{
    // Emptied before deleting, so a controller that reaches the document's list from its
    // destructor cannot disturb the loop over the copy.
    const auto controllers = m_deferredWindowControllers;
    m_deferredWindowControllers.clear();
    qDeleteAll(controllers);
}

PathPaneDeferedWindowController *
PathPaneDocument::newPathPaneDeferedWindowForFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description, const QColor &tintColor)
{
    if (!description)
        return nullptr;
    // Without a window for sheets, the empty rectangle stands in as source frame.
    const QWidget *source = windowForSheet();
    const QRect frame = PathPaneDeferedWindowController::deferredWindowFrameForSourceFrame(
        source ? source->geometry() : QRect());
    auto *controller = new PathPaneDeferedWindowController(description, this, tintColor, frame);
    m_deferredWindowControllers.append(controller);
    controller->showWindow();
    return controller;
}

QList<PathPaneDeferedWindowController *> PathPaneDocument::deferredWindowControllers() const
{
    return m_deferredWindowControllers;
}
