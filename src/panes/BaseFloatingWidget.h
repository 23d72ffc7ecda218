#pragma once

#include "PreferenceStore.h"
#include "platform/Observable.h"
#include "platform/widgets/PopoverWindow.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class BaseFloatingWidget;

// What a floating widget tells its delegate. Every operation is optional.
class BaseFloatingWidgetDelegate
{
public:
    virtual ~BaseFloatingWidgetDelegate() = default;
    virtual void widgetWillOpen(BaseFloatingWidget *) {}
    virtual void widgetWillClose(BaseFloatingWidget *) {}
    virtual void widgetDidClose(BaseFloatingWidget *) {}
};

// Implemented by views that a widget is attached to (bar buttons glow while their widget is
// open). Every operation is optional.
class BaseFloatingWidgetAnchorView
{
public:
    virtual ~BaseFloatingWidgetAnchorView() = default;
    virtual void floatingWidgetDidShowAttached(BaseFloatingWidget *) {}
    virtual void floatingWidgetDidCloseAttached(BaseFloatingWidget *) {}
};

// A small transient popover that points at a control or a spot of a view and shows a content
// view surrounded by a fixed spacing. The content is built in code by the subclass
// (setContentView in its constructor, or loadNibNamed for the nib it names), or handed over by
// the caller (ExternalViewWidget).
//
// A registry of the open widgets of every window and of the widget attached to every anchor
// view makes the controls that open widgets toggle them: a control's action first calls
// closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(itself) and opens
// its widget only when that answers false.
//
// A widget is shown once; after closing it is torn down and a new one is made for the next
// opening. A widget managed by a std::shared_ptr keeps itself alive while open, so a caller
// may drop it right after showing it. Settings: keys the class does not define are stored in
// the user defaults under nameForSavingPreferences() + "_" + key. Main thread only.
class BaseFloatingWidget : public QObject,
                           public PreferenceStore,
                           public std::enable_shared_from_this<BaseFloatingWidget>
{
    Q_OBJECT
public:
    using Edge = PopoverWindow::Edge;
    using Behaviour = PopoverWindow::Behaviour;
    using CommitAction = std::function<void(BaseFloatingWidget *widget)>;
    using CommitCallback = std::function<void()>;
    // Which operation of the delegate a life-cycle step calls; null sends nothing.
    using DelegateAction = void (BaseFloatingWidgetDelegate::*)(BaseFloatingWidget *);

    static inline const QString BaseFloatingWidgetDidOpenNotificationName =
        QStringLiteral("BaseFloatingWidgetDidOpenNotificationName");
    static inline const QString BaseFloatingWidgetWillCloseNotificationName =
        QStringLiteral("BaseFloatingWidgetWillCloseNotificationName");
    static inline const QString BaseFloatingWidgetDidCloseNotificationName =
        QStringLiteral("BaseFloatingWidgetDidCloseNotificationName");

    static constexpr int DefaultContentViewSpacing = 8;
    static constexpr int VeryRecentlyMilliseconds = 250;
    static constexpr int AnchorRecordLifetimeMilliseconds = 30000;

    explicit BaseFloatingWidget(QObject *parent = nullptr);
    ~BaseFloatingWidget() override;

    // --- The registry -------------------------------------------------------------------------
    // The toggle guard: false for null. Otherwise closes every open widget of the view's window
    // and answers true when a widget is still attached to the view or one attached to it closed
    // less than 0.25 seconds ago.
    static bool closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
        QWidget *view);
    // Cancels every open widget of the window; answers whether there was any.
    static bool closeCurrentWidgetsInWindow(QWidget *window);
    // The same for every window; answers false.
    static bool closeAllCurrentWidgetsInWindow();
    static QList<BaseFloatingWidget *> currentWidgetsInWindow(QWidget *window);
    static BaseFloatingWidget *currentTopmostWidgetInWindow(QWidget *window);
    static bool isAnyWidgetVisibleInWindow(QWidget *window);
    // Whether a widget of the window closed less than 0.25 seconds ago (open ones don't count).
    static bool isOrWasAnyWidgetVisibleInWindowVeryRecently(QWidget *window);

    // --- Showing, moving, sizing, closing -----------------------------------------------------
    // Resizes first when both sides of size are greater than 0, tells the view (when it is a
    // BaseFloatingWidgetAnchorView), then shows at the view's bounds inset by 8 on every side.
    void showAttachedToView(QWidget *view, const QSize &size = QSize(),
                            Edge preferredEdge = Edge::Bottom);
    // Nothing when already open or when the view's window is not shown.
    void showWithRect(const QRect &rect, QWidget *view, Edge preferredEdge);
    void showAtPoint(const QPoint &point, QWidget *view);
    void showAtCursorPositionInView(QWidget *view);
    void moveToPoint(const QPoint &point);
    // The size of the content, without the spacing.
    void resizeToSize(const QSize &size, bool animated = false);
    QSize currentSize() const;

    void close();
    void cancel(QObject *sender = nullptr);
    // The commit action (when both target and action are set), then the callback, then close.
    void commit(QObject *sender = nullptr);

    bool isOpen() const { return m_isOpen; }
    QWidget *attachedToView() const { return m_attachedToView; }
    QWidget *attachedToWindow() const { return m_attachedToWindow; }
    QWidget *contentView() const { return m_contentView; }
    QWidget *containerView() const { return m_containerView; }
    PopoverWindow *popover() const { return m_popover; }

    void setPopOverClosingBehaviour(Behaviour behaviour);
    Behaviour popOverClosingBehaviour() const;

    // --- Configuration ------------------------------------------------------------------------
    void setCommitTarget(QObject *target) { m_commitTarget = target; }
    QObject *commitTarget() const { return m_commitTarget; }
    void setCommitAction(CommitAction action) { m_commitAction = std::move(action); }
    void setCommitCallback(CommitCallback callback) { m_commitCallback = std::move(callback); }
    void setUserData(const QVariant &userData) { m_userData = userData; }
    QVariant userData() const { return m_userData; }
    // Not owned unless retainsDelegate is set: then the widget owns the delegate (and deletes
    // it when replaced or torn down). A delegate that is a QObject is never called after its
    // destruction.
    void setDelegate(BaseFloatingWidgetDelegate *delegate);
    BaseFloatingWidgetDelegate *delegate() const;
    void setRetainsDelegate(bool retains);
    bool retainsDelegate() const { return m_delegateRetained; }
    void setWidgetWillOpenAction(DelegateAction action) { m_widgetWillOpenAction = action; }
    void setWidgetWillCloseAction(DelegateAction action) { m_widgetWillCloseAction = action; }
    void setWidgetDidCloseAction(DelegateAction action) { m_widgetDidCloseAction = action; }
    int contentViewSpacing() const { return m_contentViewSpacing; }

    // --- Settings of the class ----------------------------------------------------------------
    virtual QString nameForSavingPreferences() const;
    QString globalKeyForKey(const QString &key) const;
    QVariant valueForUndefinedKey(const QString &key);
    void setValueForUndefinedKey(const QVariant &value, const QString &key);
    QVariant valueForKey(const QString &key) override { return valueForUndefinedKey(key); }
    void setValueForKey(const QVariant &value, const QString &key) override
    {
        setValueForUndefinedKey(value, key);
    }
    // Observers of the settings' keys (told around every write).
    Observable &observable() { return m_observable; }

    virtual QString title() const;
    virtual QString nibName() const { return QString(); }

    virtual void teardown();

protected:
    // Builds the views of the named nib (assigning the content view with setContentView) and
    // answers whether it could; the base takes the builder of that name from the NibCache.
    virtual bool loadNibNamed(const QString &name);
    virtual void customizeWindowContentViewAfterCreation(QWidget *contentView);
    virtual void nibDidLoad() {}
    virtual void widgetWillOpen() {}
    virtual void widgetDidOpen() {}
    virtual void widgetWillClose() {}
    virtual void widgetDidClose() {}

    // owned: the widget deletes the view at teardown; otherwise the caller keeps it and the
    // widget gives it back (hidden, to its former parent) when torn down.
    void setContentView(QWidget *view, bool owned = true);
    void setContentViewSpacing(int spacing) { m_contentViewSpacing = spacing; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createNibAndWindow();
    void popoverWillShow();
    void popoverDidShow();
    void popoverWillClose();
    void popoverDidClose();
    void sendDelegateAction(DelegateAction action);
    void releaseRetainLater();
    void giveBackContentView();

    QPointer<PopoverWindow> m_popover;
    QPointer<QWidget> m_containerView;
    bool m_isOpen = false;
    bool m_tornDown = false;
    QPointer<QObject> m_commitTarget;
    CommitAction m_commitAction;
    CommitCallback m_commitCallback;
    BaseFloatingWidgetDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
    bool m_delegateIsObject = false;
    bool m_delegateRetained = false;
    DelegateAction m_widgetWillOpenAction = &BaseFloatingWidgetDelegate::widgetWillOpen;
    DelegateAction m_widgetWillCloseAction = &BaseFloatingWidgetDelegate::widgetWillClose;
    DelegateAction m_widgetDidCloseAction = &BaseFloatingWidgetDelegate::widgetDidClose;
    QVariant m_userData;
    int m_contentViewSpacing = DefaultContentViewSpacing;
    QPointer<QWidget> m_attachedToView;
    QPointer<QWidget> m_attachedToWindow;
    QPointer<QWidget> m_contentView;
    bool m_ownsContentView = true;
    QPointer<QWidget> m_contentViewFormerParent;
    QSize m_pendingContentSize;
    QVariantMap m_localPreferencesCache;
    mutable QString m_cachedNameForSavingPreferences;
    Observable m_observable;
    std::shared_ptr<BaseFloatingWidget> m_selfRetain;
    QMetaObject::Connection m_anchorDestroyedConnection;
};
