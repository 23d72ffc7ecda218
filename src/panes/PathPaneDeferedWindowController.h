#pragma once

#include "core/panes/FunctionPaneDescription.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>

class PathPaneContainerController;
class PathPaneContainerWindow;
class PathPaneDocument;

// Shows one pane, moved out of a document window, in a window of its own with its own path.
class PathPaneDeferedWindowController : public QObject
{
    Q_OBJECT
public:
    PathPaneDeferedWindowController(const FunctionPaneDescriptionPtr &description,
                                    PathPaneDocument *document, const QColor &tintColor,
                                    const QRect &frame);
    ~PathPaneDeferedWindowController() override;

    // The frame of a window opened from a window with the given frame: 32 points to the right
    // and 32 points lower on the screen, same size (the origin and a zero size without one).
    static QRect deferredWindowFrameForSourceFrame(const QRect &sourceFrame);

    PathPaneContainerWindow *window() const;
    PathPaneContainerController *pathPaneContainerController() const;
    PathPaneDocument *document() const;
    void setDocument(PathPaneDocument *document);
    QString windowTitleForDocumentDisplayName(const QString &displayName) const;
    void synchronizeWindowTitleWithDocumentName();
    void showWindow();
    // Asks the pane first; closes once it agrees. Answers whether the window may close now.
    bool windowShouldClose();
    void close();

private:
    QPointer<PathPaneContainerWindow> m_window;
    QPointer<PathPaneDocument> m_document;
    bool m_hasAskedPathPaneContainerControllerIfItIsOKToClose = false;
};
