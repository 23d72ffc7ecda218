#pragma once

#include "panes/PathPaneContainerController.h"
#include "panes/ViewForPrintingProtocol.h"
#include "platform/widgets/WindowTint.h"

#include <QColor>
#include <QMainWindow>
#include <QSize>
#include <QPointer>

#include <functional>

class QUndoStack;

// A window that shows a pane path: the document's main window derives from it, and deferred
// pane windows are plain ones. It owns the path-pane container and is its delegate, routes
// presses on splitters to the pane's column view, closes floating widgets on clicks, drops input
// while panes animate, and offers back, forward, close pane, undo and redo with their validation.
// Its print questions are its visible pane's.
class QMimeData;

class PathPaneContainerWindow : public QMainWindow,
                                public PathPaneContainerControllerDelegate,
                                public WindowTintColorProtocol,
                                public ViewForPrintingProtocol
{
    Q_OBJECT
public:
    static constexpr QSize MinimumWindowSize{480, 360};
    static inline const QString ControlDidBecomeFirstResponderNotification =
        QStringLiteral("pathPaneContainerWindowControlDidBecomeFirstResponder");
    // Any part of the program asks the document's main window to open an object's edit pane
    // by posting this with the object under ObjectKey (and, optionally, the class name of the
    // editor content to scroll into view).
    static inline const QString ShowEditForObjectNotificationName =
        QStringLiteral("ShowEditForObjectNotificationName");
    static inline const QString ObjectKey = QStringLiteral("object");
    static inline const QString ContentControllerClassNameToMakeVisibleKey =
        QStringLiteral("contentControllerClassNameToMakeVisible");

    explicit PathPaneContainerWindow(QWidget *parent = nullptr);
    ~PathPaneContainerWindow() override;

    // Makes the container controller, gives it the document and places it.
    virtual void initializeContent(PathPaneDocument *document);
    virtual QWidget *containerViewForPathPaneContainerController();
    PathPaneContainerController *pathPaneContainerController() const { return m_controller; }
    BaseFunctionPaneController *visiblePane() const;
    // The document's main window answers true.
    virtual bool isMainWindow() const { return false; }

    bool hasObjectForPrinting() const override;
    QObject *objectForPrinting() const override;
    bool handlesPrintingWithoutDocument() const override;
    bool printNowWithoutDocument() override;
    int horizontalPagination() const override;
    int verticalPagination() const override;

    void goBackInHistory();
    void goForwardInHistory();
    bool canGoBackInHistory() const;
    bool canGoForwardInHistory() const;
    void closeCurrentPane();
    // Undo and redo reach the document's one undo stack (or the visible pane's own) from every
    // focus; a focused text field's typing that is not yet handed on is undone first.
    void undo();
    void redo();
    // What Undo (undo true) or Redo would take back now, as its menu item names it ("Add
    // Father", "Typing"); empty when the step has no name or there is none.
    QString undoActionName(bool undo) const;
    void toggleEditMode(QObject *sender);
    // The scanner stand-in: pasted data the visible pane takes as a document of its object.
    bool validRequestorForPasteboard(const QMimeData *data) const;
    bool readSelectionFromPasteboard(const QMimeData *data);
    // Whether the named command ("closeCurrentPane", "goBackInHistory", "goForwardInHistory",
    // "selectFunctionOrCategoryFromMenuItem", "undo", "redo", "toggleEditMode") is enabled now.
    virtual bool validateAction(const QString &action) const;
    // A window-modal dialog is attached to the window.
    bool hasAttachedSheet() const;

    QColor customWindowTintColor() const override { return m_customWindowTintColor; }
    void setCustomWindowTintColor(const QColor &color);
    int tintChangeCount() const { return m_tintChangeCount; }

    void pathPaneContainerControllerDidRebuildPanes(PathPaneContainerController *) override {}
    // Asked before the window closes; answering false keeps it open (deferred windows ask the
    // pane).
    void setShouldCloseHandler(std::function<bool()> handler)
    {
        m_shouldClose = std::move(handler);
    }

    virtual void teardown();

Q_SIGNALS:
    // What undo and redo would do has changed (the menus validate again).
    void undoStateChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The undo stack of the focused control: the nearest "alrUndoStack" property (a QUndoStack*)
    // of the focus widget or its parents.
    QUndoStack *firstResponderUndoStack() const;
    QUndoStack *windowUndoStack() const;
    // The stack Undo (or Redo) uses now: the focused control's when it can, else the window's.
    QUndoStack *effectiveUndoStack(bool undo) const;

private:
    bool handleInputEvent(QWidget *receiver, QEvent *event);
    void forgetTypingOfFocusedField();

    QPointer<PathPaneContainerController> m_controller;
    QPointer<QWidget> m_viewToRedirectMouseEvents;
    std::function<bool()> m_shouldClose;
    // The event last judged, to recognise it while it travels up to the receiver's parents.
    struct SeenEvent
    {
        const QEvent *event = nullptr;
        int type = 0;
        quint64 timestamp = 0;
        QPointF globalPosition;
    };
    SeenEvent m_lastHandledEvent;
    QColor m_customWindowTintColor;
    int m_tintChangeCount = 0;
    bool m_tornDown = false;
};
