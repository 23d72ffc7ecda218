/*
 * Shows a content view in a popover attached to a view, and keeps a registry, shared by all
 * widgets, of what is open in each window and when something last closed there. showWithRect()
 * builds the views and shows the popover; after that the popover's signals drive the state.
 * Will-show registers the widget, will-close takes it out and notes the time, and did-close tears
 * it down. A widget can therefore be shown only once, since showWithRect() refuses after
 * teardown(). While open, a widget held by a shared pointer also holds itself, and lets go only
 * after the closing steps.
 */
#include "BaseFloatingWidget.h"

#include "platform/ReleaseLater.h"

#include "NibCache.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Milliseconds on a clock that never jumps; -1 stands for "never".
qint64 now()
{
    // The clock starts with the first call, so 0 is a genuine time and cannot serve as the mark
    // for "never".
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

bool isVeryRecent(qint64 time)
{
    // Without the first test, -1 would look like a close just before the clock started, and a
    // window without any closed widget could count as recent early on.
    return time >= 0 && now() - time < BaseFloatingWidget::VeryRecentlyMilliseconds;
}

// The widgets are listed in the order they were shown, so the last one is the topmost.
struct WindowRecord
{
    QList<QPointer<BaseFloatingWidget>> openWidgets;
    qint64 lastWidgetCloseTime = -1;
    bool watched = false;
};

struct AnchorRecord
{
    QPointer<BaseFloatingWidget> currentlyAttachedWidget;
    qint64 lastWidgetCloseTime = -1;
    bool watched = false;
};

// Keyed by identity; neither windows nor views are kept alive by the records.
QHash<const QWidget *, WindowRecord> &windowRecords()
{
    static QHash<const QWidget *, WindowRecord> records;
    return records;
}

QHash<const QWidget *, AnchorRecord> &anchorRecords()
{
    static QHash<const QWidget *, AnchorRecord> records;
    return records;
}

// The record of a window or view, made when missing. A record goes with its window or view:
// another one made later at the same address must not inherit its close times.
template<typename Record>
Record &recordFor(QHash<const QWidget *, Record> &records, QWidget *widget)
{
    // Indexing makes a default record when there is none. The reference holds only until the hash
    // changes, so use it at once and do not keep it across a call that may show or close a widget.
    Record &record = records[widget];
    if (!record.watched) {
        record.watched = true;
        // The pointer serves only as a key here, as the widget is already being destroyed. A
        // record that was erased and made again gets a second connection; removing a key that is
        // not there does nothing.
        QObject::connect(widget, &QObject::destroyed, [&records, widget] {
            records.remove(widget);
        });
    }
    return record;
}

QSize effectiveSize(const QWidget *view)
{
    if (!view)
        return QSize(0, 0);
    // Qt sets WA_Resized once a widget has been given a size. Before that size() is only a
    // default, and the size hint says what the view needs.
    return view->testAttribute(Qt::WA_Resized) ? view->size() : view->sizeHint();
}

} // namespace

BaseFloatingWidget::BaseFloatingWidget(QObject *parent)
    : QObject(parent)
    , m_popover(new PopoverWindow(PopoverWindow::Behaviour::Transient))
{
    // These signals are the only path by which the registry, the delegate and the notifications
    // learn of showing and closing. teardown() disconnects them.
    connect(m_popover, &PopoverWindow::willShow, this, &BaseFloatingWidget::popoverWillShow);
    connect(m_popover, &PopoverWindow::didShow, this, &BaseFloatingWidget::popoverDidShow);
    connect(m_popover, &PopoverWindow::willClose, this, &BaseFloatingWidget::popoverWillClose);
    connect(m_popover, &PopoverWindow::didClose, this, &BaseFloatingWidget::popoverDidClose);
}

BaseFloatingWidget::~BaseFloatingWidget()
{
    teardown();
    // A popover still waiting for its deferred deletion goes now.
    delete m_popover;
}

// --- The registry -------------------------------------------------------------------------------

bool BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
    QWidget *view)
{
    if (!view)
        return false;
    // Closing comes before the look at the record, so a widget of this view closed by this very
    // call counts as very recent. A button that calls this while its widget is open gets true and
    // can take it as a sign not to open the widget again.
    closeCurrentWidgetsInWindow(view->window());
    const auto it = anchorRecords().constFind(view);
    if (it == anchorRecords().constEnd())
        return false;
    return it->currentlyAttachedWidget || isVeryRecent(it->lastWidgetCloseTime);
}

bool BaseFloatingWidget::closeCurrentWidgetsInWindow(QWidget *window)
{
    if (!window)
        return false;
    auto it = windowRecords().find(window);
    if (it == windowRecords().end())
        return false;
    // A copy, because each cancel() leads to popoverWillClose(), which takes entries out of the
    // original list. The guarded pointers turn null if closing one widget destroys another.
    const QList<QPointer<BaseFloatingWidget>> widgets = it->openWidgets;
    for (const QPointer<BaseFloatingWidget> &widget : widgets) {
        if (widget)
            widget->cancel(nullptr);
    }
    // Closing may have changed the registry: look the record up again.
    const auto again = windowRecords().find(window);
    if (again != windowRecords().end())
        again->openWidgets.clear();
    // Tells whether the record listed anything before the closing, as judged by the copy.
    return !widgets.isEmpty();
}

bool BaseFloatingWidget::closeAllCurrentWidgetsInWindow()
{
    // The keys are copied because closing can change the hash. A window destroyed in the meantime
    // has lost its record, so its stale pointer is only looked up, never followed.
    const QList<const QWidget *> windows = windowRecords().keys();
    for (const QWidget *window : windows)
        closeCurrentWidgetsInWindow(const_cast<QWidget *>(window));
    return false;
}

QList<BaseFloatingWidget *> BaseFloatingWidget::currentWidgetsInWindow(QWidget *window)
{
    QList<BaseFloatingWidget *> result;
    if (!window)
        return result;
    const auto it = windowRecords().constFind(window);
    if (it == windowRecords().constEnd())
        return result;
    // A widget destroyed without leaving the list shows up as a null entry, which is skipped.
    for (const QPointer<BaseFloatingWidget> &widget : it->openWidgets) {
        if (widget)
            result.append(widget);
    }
    return result;
}

BaseFloatingWidget *BaseFloatingWidget::currentTopmostWidgetInWindow(QWidget *window)
{
    const QList<BaseFloatingWidget *> widgets = currentWidgetsInWindow(window);
    return widgets.isEmpty() ? nullptr : widgets.last();
}

bool BaseFloatingWidget::isAnyWidgetVisibleInWindow(QWidget *window)
{
    return currentTopmostWidgetInWindow(window) != nullptr;
}

bool BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(QWidget *window)
{
    if (!window)
        return false;
    const auto it = windowRecords().constFind(window);
    return it != windowRecords().constEnd() && isVeryRecent(it->lastWidgetCloseTime);
}

// --- Showing ------------------------------------------------------------------------------------

void BaseFloatingWidget::showAttachedToView(QWidget *view, const QSize &size, Edge preferredEdge)
{
    if (!view)
        return;
    // A size that is not positive in both directions leaves the natural size of the content in
    // force.
    if (size.width() > 0 && size.height() > 0)
        resizeToSize(size, false);
    if (auto *anchor = dynamic_cast<BaseFloatingWidgetAnchorView *>(view))
        anchor->floatingWidgetDidShowAttached(this);
    // The target rectangle is 8 pixels inside the view on each side: a view of 100 by 40 gives one
    // of 84 by 24, so the popover points slightly into the view.
    showWithRect(view->rect().adjusted(8, 8, -8, -8), view, preferredEdge);
}

void BaseFloatingWidget::showWithRect(const QRect &rect, QWidget *view, Edge preferredEdge)
{
    // Every unmet condition ends the call silently, without will-open steps. A caller that needs
    // to know whether the widget was shown has to ask afterwards.
    if (m_tornDown || m_isOpen || !view || !m_popover || !view->window()->isVisible())
        return;
    // An input field that is being edited gets its focus-out event, and with it the chance to
    // finish, before the widget opens.
    if (QWidget *focus = view->window()->focusWidget())
        focus->clearFocus();
    // Set before the popover is shown, because popoverWillShow() reads it to register the widget.
    // widgetWillOpen() runs before the views are built, so on a nib-based widget it cannot count
    // on them.
    m_attachedToView = view;
    widgetWillOpen();
    createNibAndWindow();
    m_popover->showRelativeToRect(rect, view, preferredEdge);
    widgetDidOpen();
}

void BaseFloatingWidget::showAtPoint(const QPoint &point, QWidget *view)
{
    // The popover needs a rectangle, so the point becomes the middle of a 32 by 32 square: (100,
    // 50) gives one starting at (84, 34). moveToPoint() uses the same square.
    showWithRect(QRect(point - QPoint(16, 16), QSize(32, 32)), view, Edge::Bottom);
}

void BaseFloatingWidget::showAtCursorPositionInView(QWidget *view)
{
    if (view)
        showAtPoint(view->mapFromGlobal(QCursor::pos()), view);
}

void BaseFloatingWidget::moveToPoint(const QPoint &point)
{
    if (m_popover && m_popover->isShown())
        m_popover->setPositioningRect(QRect(point - QPoint(16, 16), QSize(32, 32)));
}

void BaseFloatingWidget::resizeToSize(const QSize &size, bool)
{
    // The popover has no resize animation: the new size applies at once either way.
    const int spacing = m_contentViewSpacing;
    // The size given is that of the content view; the popover gets the spacing on both sides as
    // well. With a spacing of 10, 200 by 100 becomes 220 by 120. currentSize() does the reverse.
    const QSize total(size.width() + 2 * spacing, size.height() + 2 * spacing);
    if (!m_popover)
        return;
    // Before the container exists, the size is remembered for createNibAndWindow(), which would
    // otherwise apply the natural size over it.
    if (!m_containerView)
        m_pendingContentSize = total;
    m_popover->setContentSize(total);
    if (m_contentView)
        m_contentView->setGeometry(QRect(QPoint(spacing, spacing), size));
}

QSize BaseFloatingWidget::currentSize() const
{
    if (!m_popover)
        return QSize();
    const QSize total = m_popover->contentSize();
    return QSize(total.width() - 2 * m_contentViewSpacing,
                 total.height() - 2 * m_contentViewSpacing);
}

void BaseFloatingWidget::setPopOverClosingBehaviour(Behaviour behaviour)
{
    if (m_popover)
        m_popover->setBehaviour(behaviour);
}

BaseFloatingWidget::Behaviour BaseFloatingWidget::popOverClosingBehaviour() const
{
    return m_popover ? m_popover->behaviour() : Behaviour::Transient;
}

void BaseFloatingWidget::setContentView(QWidget *view, bool owned)
{
    if (m_contentView == view)
        return;
    // Once the container exists, the old view is its child and goes with it. Only an owned view
    // that was never placed there has to be deleted here.
    if (m_contentView && m_ownsContentView && !m_containerView)
        m_contentView->deleteLater();
    m_contentView = view;
    m_ownsContentView = owned;
    // Read now, before createNibAndWindow() moves the view into the container, so that
    // giveBackContentView() can return a view that is not owned to its place.
    m_contentViewFormerParent = view ? view->parentWidget() : nullptr;
}

bool BaseFloatingWidget::loadNibNamed(const QString &name)
{
    const NibCache::Builder *nib = NibCache::nibNamed(name);
    if (!nib)
        return false;
    const NibContents contents = (*nib)(this);
    delete contents.topBar; // a widget has no bar
    if (!contents.contentView)
        return false;
    setContentView(contents.contentView);
    return true;
}

void BaseFloatingWidget::customizeWindowContentViewAfterCreation(QWidget *) {}

// Builds the content and the container, each only if it is missing. A content view set beforehand
// skips the nib, and with it the customizing step and nibDidLoad(). If no nib is found, a warning
// is logged and an empty container is shown.
void BaseFloatingWidget::createNibAndWindow()
{
    bool nibLoaded = false;
    if (!m_contentView) {
        const QString name = nibName();
        if (!name.isEmpty() && loadNibNamed(name) && m_contentView) {
            nibLoaded = true;
            customizeWindowContentViewAfterCreation(m_contentView);
        } else {
            qWarning().noquote() << QStringLiteral("Widget NIB %1 not found").arg(name);
        }
    }
    if (!m_containerView && m_popover) {
        const int spacing = m_contentViewSpacing;
        const QSize content = effectiveSize(m_contentView);
        auto *container = new QWidget;
        container->resize(content.width() + 2 * spacing, content.height() + 2 * spacing);
        container->setAutoFillBackground(false);
        if (m_contentView) {
            m_contentView->setParent(container);
            m_contentView->setGeometry(QRect(QPoint(spacing, spacing), content));
            // setParent() hides a widget, so it has to be shown explicitly.
            m_contentView->show();
        }
        container->installEventFilter(this);
        m_containerView = container;
        // A size asked for through resizeToSize() before the first showing wins over the natural
        // size.
        const QSize size = m_pendingContentSize.isValid() ? m_pendingContentSize
                                                           : container->size();
        m_popover->setContentSize(size);
        m_popover->setContentWidget(container);
    }
    // Last, so that the views are in the container and have their size when nibDidLoad() runs.
    if (nibLoaded)
        nibDidLoad();
}

bool BaseFloatingWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The content view fills the container less the spacing, however the popover sizes it.
    if (watched == m_containerView && event->type() == QEvent::Resize && m_contentView) {
        const int s = m_contentViewSpacing;
        m_contentView->setGeometry(m_containerView->rect().adjusted(s, s, -s, -s));
    }
    return QObject::eventFilter(watched, event);
}

// --- Closing ------------------------------------------------------------------------------------

void BaseFloatingWidget::close()
{
    if (!m_isOpen)
        return;
    // Closing the popover runs popoverWillClose() and popoverDidClose(), and the latter tears the
    // widget down. The member written afterwards is one reason why the widget's hold on itself is
    // not dropped on the spot.
    if (m_popover && m_popover->isShown())
        m_popover->close();
    m_isOpen = false;
}

void BaseFloatingWidget::cancel(QObject *)
{
    close();
}

void BaseFloatingWidget::commit(QObject *)
{
    // The target only decides whether the action runs; the action receives the widget. The
    // callback does not depend on it. close() comes last because teardown() clears both.
    if (m_commitTarget && m_commitAction)
        m_commitAction(this);
    if (m_commitCallback) {
        // A copy: the callback may release the widget's configuration.
        const CommitCallback callback = m_commitCallback;
        callback();
    }
    close();
}

// --- Popover life cycle -------------------------------------------------------------------------

void BaseFloatingWidget::popoverWillShow()
{
    QWidget *view = m_attachedToView;
    if (view) {
        // Remembered from the time of showing, so that closing updates the record the widget was
        // entered in even if the view has moved to another window since.
        m_attachedToWindow = view->window();
        recordFor(windowRecords(), m_attachedToWindow.data()).openWidgets.append(this);
        recordFor(anchorRecords(), view).currentlyAttachedWidget = this;
        // A view that goes away takes its widget along.
        m_anchorDestroyedConnection =
            connect(view, &QObject::destroyed, this, &BaseFloatingWidget::close);
    }
    m_isOpen = true;
    // While it is open the widget keeps itself alive, so the caller may drop its pointer. lock()
    // gives null for a widget not held by a shared pointer, and then its owner has to keep it.
    if (!m_selfRetain)
        m_selfRetain = weak_from_this().lock();
    sendDelegateAction(m_widgetWillOpenAction);
}

void BaseFloatingWidget::popoverDidShow()
{
    NotificationCenter::defaultCenter().postNotification(
        BaseFloatingWidgetDidOpenNotificationName, this);
}

// The registry is updated first, so widgetWillClose() and the delegate no longer find this widget
// in it. The anchor view is told while it is still known; observers of the notification come after
// that and find no attached view.
void BaseFloatingWidget::popoverWillClose()
{
    const qint64 time = now();
    if (m_attachedToWindow) {
        WindowRecord &record = recordFor(windowRecords(), m_attachedToWindow.data());
        record.openWidgets.removeAll(QPointer<BaseFloatingWidget>(this));
        record.lastWidgetCloseTime = time;
    }
    if (m_attachedToView) {
        AnchorRecord &record = recordFor(anchorRecords(), m_attachedToView.data());
        // Another widget may have been attached to the same view since; its entry must stay.
        if (record.currentlyAttachedWidget == this)
            record.currentlyAttachedWidget.clear();
        record.lastWidgetCloseTime = time;
    }
    // Drops records of views whose last widget closed too long ago to matter, which keeps the hash
    // from growing with views that live on. Records with an open widget or without a close time
    // stay.
    for (auto it = anchorRecords().begin(); it != anchorRecords().end();) {
        if (!it->currentlyAttachedWidget && it->lastWidgetCloseTime >= 0
            && time - it->lastWidgetCloseTime > AnchorRecordLifetimeMilliseconds)
            it = anchorRecords().erase(it);
        else
            ++it;
    }
    widgetWillClose();
    sendDelegateAction(m_widgetWillCloseAction);
    // If the view's own destruction caused the closing, the guarded pointer is already null and
    // the cast gives null.
    if (auto *anchor = dynamic_cast<BaseFloatingWidgetAnchorView *>(m_attachedToView.data()))
        anchor->floatingWidgetDidCloseAttached(this);
    disconnect(m_anchorDestroyedConnection);
    m_attachedToView.clear();
    m_attachedToWindow.clear();
    NotificationCenter::defaultCenter().postNotification(
        BaseFloatingWidgetWillCloseNotificationName, this);
}

void BaseFloatingWidget::popoverDidClose()
{
    m_isOpen = false;
    sendDelegateAction(m_widgetDidCloseAction);
    widgetDidClose();
    NotificationCenter::defaultCenter().postNotification(
        BaseFloatingWidgetDidCloseNotificationName, this);
    // After the delegate, widgetDidClose() and the observers, which can still use the content and
    // the settings that teardown() lets go of.
    teardown();
    releaseRetainLater();
}

void BaseFloatingWidget::releaseRetainLater()
{
    if (!m_selfRetain)
        return;
    ReleaseLater::release(std::move(m_selfRetain));
    m_selfRetain.reset();
}

// --- Delegate -----------------------------------------------------------------------------------

void BaseFloatingWidget::setDelegate(BaseFloatingWidgetDelegate *newDelegate)
{
    if (newDelegate == m_delegate)
        return;
    // An owned delegate is deleted when it is replaced. Setting the same one again has returned
    // above, so it cannot be deleted and then kept.
    if (m_delegateRetained && delegate())
        delete m_delegate;
    m_delegate = newDelegate;
    // The delegate type need not be a QObject. If the object behind it is one, the guard notices
    // its destruction and delegate() returns null from then on; any other delegate has to outlive
    // its use here.
    QObject *object = dynamic_cast<QObject *>(newDelegate);
    m_delegateIsObject = object != nullptr;
    m_delegateGuard = object;
}

BaseFloatingWidgetDelegate *BaseFloatingWidget::delegate() const
{
    if (m_delegateIsObject && !m_delegateGuard)
        return nullptr;
    return m_delegate;
}

void BaseFloatingWidget::setRetainsDelegate(bool retains)
{
    // True makes the widget the owner: it deletes the delegate on replacement and in teardown().
    // The flag also applies to delegates set later.
    m_delegateRetained = retains;
}

void BaseFloatingWidget::sendDelegateAction(DelegateAction action)
{
    BaseFloatingWidgetDelegate *target = delegate();
    if (target && action)
        (target->*action)(this);
}

// --- Settings -----------------------------------------------------------------------------------

QString BaseFloatingWidget::nameForSavingPreferences() const
{
    // The name of the most derived class that has Q_OBJECT; a subclass without the macro shares
    // the settings of its base class. Renaming a class cuts it off from the settings stored under
    // the old name.
    return QString::fromLatin1(metaObject()->className());
}

QString BaseFloatingWidget::globalKeyForKey(const QString &key) const
{
    if (m_cachedNameForSavingPreferences.isEmpty())
        m_cachedNameForSavingPreferences = nameForSavingPreferences();
    // For a class named ColorWidget, the key "width" becomes "ColorWidget_width".
    return m_cachedNameForSavingPreferences + QLatin1Char('_') + key;
}

QVariant BaseFloatingWidget::valueForUndefinedKey(const QString &key)
{
    if (key.isEmpty())
        return QVariant();
    const auto cached = m_localPreferencesCache.constFind(key);
    if (cached != m_localPreferencesCache.constEnd())
        return *cached;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QString globalKey = globalKeyForKey(key);
    // A missing setting is not cached, so one stored later is found. A value once cached hides
    // changes made to the defaults by other means.
    if (defaults.objectIsMissing(globalKey))
        return QVariant();
    const QVariant value = defaults.objectForKey(globalKey);
    m_localPreferencesCache.insert(key, value);
    return value;
}

void BaseFloatingWidget::setValueForUndefinedKey(const QVariant &value, const QString &key)
{
    if (key.isEmpty())
        return;
    // Observers are told before and after the change, so the store and the cache must both be
    // written between the two calls. An invalid value leaves the cache, and the next read asks the
    // defaults again.
    m_observable.willChangeValueForKey(key);
    UserDefaults::standardUserDefaults().setObject(globalKeyForKey(key), value);
    if (value.isValid())
        m_localPreferencesCache.insert(key, value);
    else
        m_localPreferencesCache.remove(key);
    m_observable.didChangeValueForKey(key);
}

QString BaseFloatingWidget::title() const
{
    return L10n::app("_BaseFloatingWidget_DefaultTitleForWidget");
}

// --- Teardown -----------------------------------------------------------------------------------

void BaseFloatingWidget::giveBackContentView()
{
    if (!m_contentView || m_ownsContentView)
        return;
    m_contentView->hide();
    m_contentView->setParent(m_contentViewFormerParent);
}

void BaseFloatingWidget::teardown()
{
    if (m_tornDown)
        return;
    // On an open widget close() leads back here through popoverDidClose(), which has reset
    // m_isOpen by then, and that inner call does the work. If the popover was not shown, no such
    // call comes and the teardown goes on below.
    if (m_isOpen) {
        close(); // runs the closing steps, which tear the widget down
        if (m_tornDown)
            return;
    }
    // Set before anything is released, so a call that comes back here during the steps below
    // returns at once.
    m_tornDown = true;
    m_commitCallback = nullptr;
    m_commitAction = nullptr;
    disconnect(m_anchorDestroyedConnection);
    m_attachedToView.clear();
    m_attachedToWindow.clear();
    // Must precede the deletion of the popover, which takes everything in the container along,
    // including a view that belongs to someone else.
    giveBackContentView();
    if (m_contentView && m_ownsContentView && !m_containerView)
        m_contentView->deleteLater();
    m_contentView.clear();
    if (m_popover) {
        // Disconnected before hiding, so that no closing signal reaches a widget that is half torn
        // down.
        m_popover->disconnect(this);
        m_popover->hide();
        // Later: teardown runs inside the popover's own close signal. The popover takes the
        // container and an owned content view along.
        m_popover->deleteLater();
    }
    m_containerView.clear();
    m_userData.clear();
    if (m_delegateRetained && delegate())
        delete m_delegate;
    m_delegate = nullptr;
    m_delegateGuard.clear();
    m_localPreferencesCache.clear();
    m_cachedNameForSavingPreferences.clear();
    // The popover no longer reports to this widget, so its did-close step, which lets go of the
    // widget, will not come: a widget torn down while it was closing (from its own will-close
    // step) would otherwise keep itself alive for good.
    m_isOpen = false;
    releaseRetainLater();
}
