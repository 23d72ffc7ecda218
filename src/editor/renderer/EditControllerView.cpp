/*
 * Shows one content view for the edit controller's current content provider and carries out the
 * controller's requests that need the user. A new provider leads to swapContentProvider, which
 * builds the arriving view, fades or moves the old one out behind overlays and deletes it when the
 * animation ends. A placeholder or a spinner can stand in when there is nothing to edit. Requests
 * for a choice end in a picker, a sheet, a question or a file panel, and the answer comes back
 * later through the completion handler, after the request itself has returned. The view is a
 * delegate of the controller, so teardown must cut every such tie before the members go.
 */
#include "editor/renderer/EditControllerView.h"

#include "controls/ControlsSpinner.h"
#include "controls/PlaceholderView.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "editor/renderer/BaseEditContentControllerView.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "editor/renderer/EditSnapshotAnimationOverlay.h"
#include "freeform/FreeformControlsBaseControl.h"
#include "freeform/FreeformControlsView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "core/model/Place.h"
#include "core/store/CoreDataPackageController.h"
#include "editor/renderer/EditControllerQuestionQueue.h"
#include "panes/SheetRegistry.h"
#include "panes/UnavailableFeatureAlert.h"
#include "panes/WindowAdditions.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/SheetPresenter.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEasingCurve>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QParallelAnimationGroup>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Qt animations take whole milliseconds; a fraction is cut off, so 0.15 seconds becomes 150.
constexpr int durationMs(double seconds)
{
    return int(seconds * 1000.0);
}

QPointF centreOf(const QRectF &rect)
{
    return rect.center();
}

} // namespace

// The geometry is set before the first swap because the arriving content view is made with rect()
// as its frame. The view registers as delegate first and then calls swapContentProvider itself,
// which picks up a provider the controller already has. There is no old view at this point, so the
// first content appears without animation.
EditControllerView::EditControllerView(const QRect &frame, BaseEditController *editController,
                                       int style, QWidget *parent)
    : QWidget(parent)
    , m_editController(editController)
    , m_style(style)
{
    setGeometry(frame);
    if (m_editController)
        m_editController->addDelegate(this);
    swapContentProvider();
    // The observer is filed under this view, and its lambda holds the bare pointer, so teardown
    // has to remove it while the view still exists.
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { appearanceDidChange(); });
    // The flag pairs this registration with its removal in teardown, so that each happens at most
    // once.
    if (!m_userDefaultsObserversAdded) {
        m_userDefaultsObserversAdded = true;
        UserDefaults::standardUserDefaults().addObserver(
            this, BaseEditController::ShouldTopOverlapDefaultsKey,
            [this](const QString &, const QVariant &) {
                // A changed setting lays the present content out again with animation. Nothing is
                // lost when no content is shown, since the next arriving view is laid out in
                // swapContentProvider anyway.
                if (m_currentContentProviderView)
                    m_currentContentProviderView->layoutContentAnimated(true);
            });
    }
}

EditControllerView::~EditControllerView()
{
    teardown();
}

// Taken from the freeform controls, so that the swap of whole views and the controls within them
// keep the same pace and are switched on or off together.
double EditControllerView::defaultAnimationDuration()
{
    return FreeformControlsView::defaultAnimationDuration();
}

bool EditControllerView::animationsEnabled()
{
    return FreeformControlsView::animationsEnabled();
}

// Releases everything in an order that lets no callback reach a half-dismantled view: observers
// and open widgets first, then running animations, then the controller, and the content views
// last. It may be called before the destructor; the second call returns at once.
void EditControllerView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is released, so that a swap, a placeholder request or an appearance
    // change arriving during the steps below returns without building new views.
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_userDefaultsObserversAdded) {
        UserDefaults::standardUserDefaults().removeObserver(this);
        m_userDefaultsObserversAdded = false;
    }
    m_delegate = nullptr;
    if (m_picker) {
        // The commit callback is emptied before close(), so that closing the picker here cannot
        // hand a choice to a handler.
        m_picker->setCommitCallback({});
        m_picker->close();
        m_picker.reset();
    }
    if (m_relativesWidget) {
        // The widget is one of two unrelated kinds, each with its own delegate setter, so both
        // casts are tried and at most one applies. The widget holds this view as its delegate, and
        // the tie must be cut before the view goes.
        if (auto *ancestors = dynamic_cast<OldestAncestorsWidget *>(m_relativesWidget.get()))
            ancestors->setOldestAncestorsWidgetDelegate(nullptr);
        if (auto *descendants = dynamic_cast<YoungestDescendantsWidget *>(m_relativesWidget.get()))
            descendants->setYoungestDescendantsWidgetDelegate(nullptr);
        m_relativesWidget->close();
        m_relativesWidget.reset();
    }
    // A group stopped before its end does not emit finished(), so the handlers that delete
    // overlays and leaving views do not run. The steps below do that work instead. Groups that
    // have already ended deleted themselves, which is why the list holds QPointers.
    for (const QPointer<QParallelAnimationGroup> &group : std::as_const(m_swapGroups))
        if (group)
            group->stop();
    m_swapGroups.clear();
    qDeleteAll(findChildren<EditSnapshotAnimationOverlay *>(Qt::FindDirectChildrenOnly));
    // The controller lets go of the view before the content is deleted, so that its delegate calls
    // no longer arrive here.
    if (m_editController)
        m_editController->removeDelegate(this);
    m_editController = nullptr;
    if (m_currentContentProviderView) {
        m_currentContentProviderView->teardown();
        delete m_currentContentProviderView;
        m_currentContentProviderView = nullptr;
    }
    // The list is copied and emptied first, so the loop does not depend on a member that a view's
    // teardown might lead back to.
    const QList<EditControllerViewContentProviderView *> leaving = m_orderingOut;
    m_orderingOut.clear();
    for (EditControllerViewContentProviderView *view : leaving) {
        view->teardown();
        delete view;
    }
    if (m_placeholderView) {
        m_placeholderView->teardown();
        delete m_placeholderView;
        m_placeholderView = nullptr;
    }
    delete m_progressIndicator;
    m_progressIndicator = nullptr;
    m_resignView = nullptr;
}

// Gives 0 when no content is shown, the same as for content scrolled to its top.
qint64 EditControllerView::currentYScrollPosition() const
{
    return m_currentContentProviderView ? m_currentContentProviderView->currentYScrollPosition()
                                        : 0;
}

// Equal insets return early, which spares a full layout each time the surroundings report their
// bars again without a change.
void EditControllerView::setContentInsets(const QMargins &insets)
{
    if (insets == m_contentInsets)
        return;
    m_contentInsets = insets;
    if (m_currentContentProviderView) {
        m_currentContentProviderView->updateContentInsets();
        // The content starts below the bars: a taller bar (the relations strip) moves it down.
        m_currentContentProviderView->layoutContentAnimated(false);
    }
}

void EditControllerView::setShouldDisplayProgressPlaceholderIfEmpty(bool on)
{
    if (on == m_showProgressIfEmpty)
        return;
    m_showProgressIfEmpty = on;
    updateProgressIndicator();
}

// An empty view needs no height and gives 0; otherwise the content view works it out for the given
// width, which need not be the present one.
int EditControllerView::requiredHeightForAllContentForWidth(int width)
{
    return m_currentContentProviderView
               ? m_currentContentProviderView->requiredHeightForAllContentForWidth(width)
               : 0;
}

void EditControllerView::makeFirstKeyViewInFirstControllerKey()
{
    if (m_currentContentProviderView)
        m_currentContentProviderView->makeFirstKeyViewInFirstControllerKey();
}

// Takes the keyboard focus away from whatever is being edited in this window. The resign view is
// tried first, but setFocus() can be refused, for example by a disabled or hidden widget, so the
// result is checked. If it did not take, the widget that had the focus is cleared instead. A focus
// in another window is left alone.
void EditControllerView::resignFirstResponderInWindow()
{
    QWidget *focus = QApplication::focusWidget();
    if (m_resignView && m_resignView->window() == window()) {
        m_resignView->setFocus(Qt::OtherFocusReason);
        if (QApplication::focusWidget() == m_resignView)
            return;
    }
    if (focus && focus->window() == window())
        focus->clearFocus();
}

// Editing is ended by moving the focus away, so that a control losing it can commit its text. This
// happens when the focus is inside this view, or inside a freeform control elsewhere in the same
// window. Focus in, say, a search field of the toolbar stays where it is.
void EditControllerView::commitEditingInControls()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != window())
        return;
    bool inControl = isAncestorOf(focus);
    // The walk starts at the focus widget itself, since the control may hold the focus directly or
    // through a child such as a text field.
    for (QWidget *w = focus; w && !inControl; w = w->parentWidget())
        inControl = qobject_cast<FreeformControlsBaseControl *>(w) != nullptr;
    if (inControl)
        resignFirstResponderInWindow();
}

// Goes by Qt's active window: true while the top-level window that holds this view has the
// activation.
bool EditControllerView::isInMainWindow() const
{
    return window() && window()->isActiveWindow();
}

// Ends the life of a content view that has left the screen. Null is accepted, because an
// unanimated swap passes the old view without asking whether there was one. The view is deleted at
// once, so the caller must not use the pointer afterwards.
void EditControllerView::removeOrderingOutView(EditControllerViewContentProviderView *view)
{
    if (!view)
        return;
    // Taken off the list first, so that neither teardown nor the animation's end handler, which
    // both go by this list, deletes the view a second time.
    m_orderingOut.removeAll(view);
    QWidget *focus = QApplication::focusWidget();
    // This must come before setParent(nullptr): resignFirstResponderInWindow compares windows, and
    // a detached view would count as a window of its own, so its focus would be passed over.
    if (focus && view->isAncestorOf(focus))
        resignFirstResponderInWindow();
    view->setParent(nullptr);
    view->teardown();
    delete view;
}

// Replaces the content view by one for the controller's current provider. The old view is kept in
// m_orderingOut until its animation ends, while the new one becomes current at once, so calls made
// during the animation already reach the new content. Without animations the old view is deleted
// before the new one is shown. When there is no provider, the old view leaves and nothing arrives.
void EditControllerView::swapContentProvider()
{
    if (m_tornDown)
        return;
    const bool animate = animationsEnabled();
    EditControllerViewContentProviderView *old = m_currentContentProviderView;
    EditControllerContentProvider *provider =
        m_editController ? m_editController->currentContentProvider() : nullptr;
    // A provider without root object is "nothing to edit": the placeholder shows instead.
    if (provider && !provider->rootObject())
        provider = nullptr;
    const QVariantMap aux = provider ? provider->auxiliaryInformationForRootObject() : QVariantMap();
    const bool replaceAnimation = aux.contains(EditController_ReplaceAnimationEnumNumber);
    // A provider can name the rectangle, in screen coordinates, that its content should seem to
    // grow from. Only its corner needs mapping into this view; the size stays the same.
    const QVariant globalRect = aux.value(EditController_PlatformViewToAnimateFromGlobalRectValue);
    const QRect bounds = rect();
    // The larger side is a divisor in the scales below, so it is kept at 1 or more for a view that
    // has no size yet.
    const int largest = std::max(1, std::max(bounds.width(), bounds.height()));
    QRectF fromRect;
    if (globalRect.isValid()) {
        const QRectF global = globalRect.toRectF();
        fromRect = QRectF(mapFromGlobal(global.topLeft().toPoint()), global.size());
    }

    // Cleared while the arriving view is built, so that anything its constructor calls back here
    // finds no current view instead of the leaving one.
    m_currentContentProviderView = nullptr;
    EditControllerViewContentProviderView *arriving = nullptr;
    if (provider)
        arriving = new EditControllerViewContentProviderView(bounds, this, provider);

    // The two records describe the last swap. They are reset first, so a direction that is not
    // animated this time does not keep the values of an earlier swap.
    m_lastOrderOut = SwapAnimation();
    m_lastOrderIn = SwapAnimation();
    // The group deletes itself when it stops, and so is held by QPointer here and in m_swapGroups.
    QPointer<QParallelAnimationGroup> group = animate ? new QParallelAnimationGroup(this) : nullptr;
    QPointer<EditSnapshotAnimationOverlay> outOverlay;
    QPointer<EditSnapshotAnimationOverlay> inOverlay;
    const QEasingCurve curve(QEasingCurve::InOutQuad);
    const int duration = durationMs(defaultAnimationDuration());

    if (!animate) {
        removeOrderingOutView(old);
    } else if (old) {
        m_orderingOut.append(old);
        old->willBeginOrderOutAnimation();
        SwapAnimation &info = m_lastOrderOut;
        info.animated = true;
        QRectF target;
        if (!fromRect.isNull()) {
            target = fromRect;
            info.scale = 0.5;
            info.hasTransform = true;
        }
        // The replace animation overrides a source rectangle. For a view of 800 by 600 the old
        // content shrinks to 1 - 50/800 = 0.9375. Its target lies 30 above the bounds, and the
        // translation, taken from target to bounds, is therefore (0, 30).
        if (replaceAnimation) {
            info.scale = 1.0 - 50.0 / largest;
            target = QRectF(bounds).translated(0, -0.05 * bounds.height());
            info.hasTransform = true;
        }
        // The overlay plays the animation in place of the real view, which is hidden once the
        // overlay has been made from it. The view itself lives on until the group has finished.
        outOverlay = new EditSnapshotAnimationOverlay(this, old);
        QWidget *focus = QApplication::focusWidget();
        // The focus is moved before hide(), since Qt would otherwise pass it to the next widget in
        // the tab order when the focused one disappears.
        if (focus && old->isAncestorOf(focus))
            resignFirstResponderInWindow();
        old->hide();
        if (info.hasTransform) {
            info.translation = centreOf(bounds) - centreOf(target);
            outOverlay->addTransformAnimation(group, {{0.0, 1.0}, {1.0, info.scale}}, QPointF(),
                                              info.translation, duration, curve);
        }
        // A plain fade takes 0.6 of the normal duration; with a transform the fade lasts as long
        // as the movement, so the content does not vanish midway.
        info.opacityDuration = info.hasTransform ? defaultAnimationDuration()
                                                 : 0.6 * defaultAnimationDuration();
        outOverlay->addOpacityAnimation(group, 1.0, 0.0, durationMs(info.opacityDuration), curve);
        EditControllerViewContentProviderView *leaving = old;
        connect(group, &QAbstractAnimation::finished, this, [this, leaving, outOverlay] {
            delete outOverlay.data();
            // The pointer is only compared here, not followed, because the view may have been
            // removed before the animation ended. The list tells whether it still exists.
            if (m_orderingOut.contains(leaving))
                removeOrderingOutView(leaving);
        });
    }

    if (arriving) {
        m_currentContentProviderView = arriving;
        arriving->show();
        arriving->rebuildContentControllerViews();
        arriving->setCurrentYScrollPosition(m_initialYScrollPosition);
        // The initial position serves one arrival. After that it goes back to -1, so the next
        // provider does not open at the scroll position meant for this one.
        m_initialYScrollPosition = -1;
        arriving->layoutContentAnimated(false);
    }
    // Called after the current view is set, so that a spinner shown for the empty view goes as
    // soon as content is there.
    updateProgressIndicator();

    // The arrival is animated only when it takes the place of something, either old content or a
    // placeholder. Content coming into an empty view is simply shown.
    if (animate && arriving && (old || m_placeholderView)) {
        arriving->willBeginOrderInAnimation();
        SwapAnimation &info = m_lastOrderIn;
        info.animated = true;
        double opacity = defaultAnimationDuration();
        QRectF target;
        if (!fromRect.isNull()) {
            target = fromRect;
            info.scale = 0.1;
            info.hasTransform = true;
        }
        // Needs old content as well, as the effect is made of two matching halves. With the same
        // 800 by 600 view the new content starts at 1 + 100/800 = 1.125 and at a translation of
        // (0, -36), and ends at 1.0 and no translation.
        if (replaceAnimation && old) {
            opacity = defaultAnimationDuration();
            info.scale = 1.0 + 100.0 / largest;
            target = QRectF(bounds).translated(0, -0.06 * bounds.height());
            info.hasTransform = true;
        } else {
            // In the other cases the content is fully opaque after 150 ms, even when it goes on
            // growing from a source rectangle for the whole duration.
            opacity = 0.15;
        }
        info.opacityDuration = opacity;
        inOverlay = new EditSnapshotAnimationOverlay(this, arriving);
        arriving->hide();
        if (info.hasTransform) {
            info.translation = centreOf(target) - centreOf(bounds);
            inOverlay->addTransformAnimation(group, {{0.0, info.scale}, {1.0, 1.0}},
                                             info.translation, QPointF(), duration, curve);
        }
        if (opacity > 0)
            inOverlay->addOpacityAnimation(group, 0.0, 1.0, durationMs(opacity), curve);
        QPointer<EditControllerViewContentProviderView> shown = arriving;
        connect(group, &QAbstractAnimation::finished, this, [this, shown, inOverlay] {
            delete inOverlay.data();
            // A further swap may have started meanwhile. The view is shown again only if it still
            // exists and is still the current one; a superseded view stays hidden until it is
            // removed.
            if (shown && shown == m_currentContentProviderView)
                shown->show();
        });
    }

    // The end of the swap: the arriving view hears that it is in place.
    auto completion = [this] {
        if (!m_tornDown && m_currentContentProviderView)
            m_currentContentProviderView->didEndOrderInAnimation();
    };
    // The completion is connected last. Slots run in the order of connection, so the overlays are
    // gone and the real view is shown before didEndOrderInAnimation is called.
    if (group && group->animationCount() > 0) {
        connect(group, &QAbstractAnimation::finished, this, completion);
        // Groups that have ended left null pointers behind; they are cleared out here, so the list
        // does not grow with each swap.
        m_swapGroups.removeAll(nullptr);
        m_swapGroups.append(group);
        group->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        // With nothing to animate, as for the first content of an empty view, the group is dropped
        // and the completion runs at once. The arriving view thus hears of its end in both cases.
        delete group.data();
        completion();
    }
}

// Creates or removes the spinner so that it matches the present state, and changes nothing when it
// already does. It must be called after each change to what it depends on: the content view, the
// placeholder and the setting.
void EditControllerView::updateProgressIndicator()
{
    const bool wanted =
        !m_currentContentProviderView && !m_placeholderView && m_showProgressIfEmpty && !m_tornDown;
    if (wanted && !m_progressIndicator) {
        m_progressIndicator = new ControlsSpinner(this);
        m_progressIndicator->setGeometry(QRect());
        m_progressIndicator->show();
        m_progressIndicator->startAnimation();
        // The new spinner starts with an empty geometry; the layout gives it its size and centres
        // it.
        layoutSubviews();
    } else if (!wanted && m_progressIndicator) {
        m_progressIndicator->stopAnimation();
        delete m_progressIndicator;
        m_progressIndicator = nullptr;
    }
}

// Fits the children to the view. It is also called outside resizing, when a placeholder or spinner
// has just been made and has no place yet.
void EditControllerView::layoutSubviews()
{
    if (m_currentContentProviderView && m_currentContentProviderView->geometry() != rect())
        m_currentContentProviderView->setGeometry(rect());
    if (m_placeholderView)
        m_placeholderView->setFrameAndLayoutInRect(rect());
    if (m_progressIndicator) {
        const QSize size = m_progressIndicator->sizeHint();
        // Centred in floating point and rounded once at the end. In a view 401 wide, a spinner of
        // 32 gives 200.5 - 16 = 184.5, which becomes 185.
        const QPointF origin(width() / 2.0 - size.width() / 2.0,
                             height() / 2.0 - size.height() / 2.0);
        m_progressIndicator->setGeometry(
            QRect(QPoint(qRound(origin.x()), qRound(origin.y())), size));
    }
}

void EditControllerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

// A move of the view inside its parent changes which part of the content can be seen without any
// resize, so the content is told separately. This is done only for views marked as movable.
void EditControllerView::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_mightBeMoved && m_currentContentProviderView)
        m_currentContentProviderView->visibleRectMightHaveBeenChanged();
}

// The activation counts as a change of appearance too, since content may be drawn differently in
// an active and an inactive window.
void EditControllerView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange)
        appearanceDidChange();
}

// The content controller views are told first, so they can renew their colours; after that every
// child is marked for repainting. update() only schedules the painting, so all of it happens later
// with the new values.
void EditControllerView::appearanceDidChange()
{
    if (m_tornDown)
        return;
    const QList<BaseEditContentControllerView *> views =
        findChildren<BaseEditContentControllerView *>();
    for (BaseEditContentControllerView *view : views)
        view->effectiveAppearanceDidChange();
    for (QWidget *child : findChildren<QWidget *>())
        child->update();
    update();
}

void EditControllerView::editControllerWantsToCommitAnyOutstandingEditsFromControls(
    BaseEditController *)
{
    commitEditingInControls();
}

// The passed provider is not used: swapContentProvider asks the controller for its current one.
// The controller must therefore have made the new provider current before it sends this message.
void EditControllerView::editControllerDidAssignNewContentProvider(BaseEditController *,
                                                                   EditControllerContentProvider *)
{
    swapContentProvider();
}

// Shows the placeholder or, when one is already there, changes its texts, button and icon in
// place. Only a newly made placeholder gets the arrival animation, so a series of messages does
// not flicker.
void EditControllerView::editControllerWantsToDisplayPlaceholder(
    BaseEditController *, const QString &title, const QString &message, const QString &buttonText,
    const std::function<void()> &buttonAction, bool disableButtonWhenPressed,
    const QString &platformIconName)
{
    if (m_tornDown)
        return;
    const bool created = !m_placeholderView;
    if (created) {
        m_placeholderView = new PlaceholderView(this);
        m_placeholderView->show();
    }
    m_placeholderView->setTitle(title);
    m_placeholderView->setMessage(message);
    m_placeholderView->setButtonTitle(buttonText);
    // The action is wrapped because the placeholder passes its button along. An empty action must
    // stay empty: a wrapper around it would count as an action and throw std::bad_function_call
    // when the button is pressed.
    if (buttonAction)
        m_placeholderView->setButtonAction([buttonAction](QWidget *) { buttonAction(); });
    else
        m_placeholderView->setButtonAction({});
    m_placeholderView->setDisablesButtonOnceActionHasFired(disableButtonWhenPressed);
    m_placeholderView->setIcon(platformIconName.isEmpty()
                                   ? QImage()
                                   : ImageCatalog::imageNamed(platformIconName, QSize(64, 64)));
    // The placeholder gets its final frame before the arrival animation is added, so that it does
    // not animate at the size of a new widget.
    layoutSubviews();
    if (created && animationsEnabled())
        m_placeholderView->addOrderInAnimation();
    updateProgressIndicator();
}

// Does nothing to the placeholder when none is shown. The spinner is looked at afterwards either
// way, as it may be wanted again when the view is now empty.
void EditControllerView::editControllerWantsToRemovePlaceholderIfDisplayed(BaseEditController *)
{
    if (m_placeholderView) {
        m_placeholderView->teardown();
        delete m_placeholderView;
        m_placeholderView = nullptr;
    }
    updateProgressIndicator();
}

// --- Requests that need the user -----------------------------------------------------------

QWidget *EditControllerView::viewToAttachTo(QObject *platformView)
{
    auto *view = qobject_cast<QWidget *>(platformView);
    return view && view->isVisible() ? view : this;
}

// Holds one picker at a time: an open one is closed before its pointer is replaced. The member
// keeps the new picker alive while the user chooses, which the callbacks depend on, as they hold
// only a bare pointer to it.
void EditControllerView::showPicker(std::shared_ptr<BaseObjectSelectionWidget> picker, QObject *platformView)
{
    if (m_picker)
        m_picker->close();
    m_picker = std::move(picker);
    QWidget *view = viewToAttachTo(platformView);
    m_picker->showAtPoint(view->rect().center(), view);
}

void EditControllerView::showRelativesWidget(std::shared_ptr<BaseFloatingWidget> widget,
                                             QObject *platformView)
{
    if (m_relativesWidget)
        m_relativesWidget->close();
    m_relativesWidget = std::move(widget);
    QWidget *view = viewToAttachTo(platformView);
    m_relativesWidget->showAtPoint(view->rect().center(), view);
}

// The three window helpers differ in where a sheet lands: on the outermost parent window, on the
// window holding this view, or on the window of the control that asked.
QWidget *EditControllerView::rootWindow() const
{
    return WindowAdditions::findRootParentWindow(window());
}

QWidget *EditControllerView::ownWindow() const
{
    return window();
}

QWidget *EditControllerView::platformWindow(QObject *platformView) const
{
    auto *view = qobject_cast<QWidget *>(platformView);
    return view ? view->window() : ownWindow();
}

// Asks the registry for the sheet and, when it cannot be opened, tells the user so. The alert's
// text is found by the sheet's name, so "AddMediaSheet" needs the string
// "_EditControllerView_Feature_AddMediaSheet". The result says whether a sheet opened; the callers
// below leave it unused, because the user has been told already.
bool EditControllerView::openSheetNamed(const QString &className, SheetRequest request,
                                        QWidget *window)
{
    if (SheetRegistryHelper::openSheet(className, request, window))
        return true;
    UnavailableFeatureAlert::show(window ? window : this,
                                  L10n::app(QStringLiteral("_EditControllerView_Feature_") + className));
    return false;
}

namespace {
// Turns a list of one entity type into the general list that the pickers take. The order is kept,
// and only pointers are copied; the objects stay with their owner.
template <typename T> ObjectList objectList(const QList<T *> &objects)
{
    ObjectList list;
    list.reserve(size_t(objects.size()));
    for (T *object : objects)
        list.push_back(object);
    return list;
}
} // namespace

// Returns false when there is no database context to choose from. True means that the picker is
// open, not that a person was chosen; the handler is called later, and only with an existing
// person.
bool EditControllerView::editControllerWantsUserInterfaceToSelectPerson(BaseEditController *controller,
                                                                        const QList<Person *> &excludedPersons,
                                                                        QObject *platformViewToAttachTo,
                                                                        const PersonHandler &completionHandler)
{
    if (!controller || !controller->managedObjectContext())
        return false;
    auto picker = std::make_shared<PersonSelectionWidget>(controller->managedObjectContext());
    picker->setFilteredPersons(objectList(excludedPersons));
    // The callback belongs to the picker itself. A shared pointer captured in it would keep the
    // picker alive through its own callback, so a bare one is used.
    PersonSelectionWidget *raw = picker.get();
    picker->setCommitCallback([raw, completionHandler] {
        if (Person *person = raw->selectedPerson(); person && completionHandler)
            completionHandler(person);
    });
    showPicker(picker, platformViewToAttachTo);
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToSelectPersons(BaseEditController *controller,
                                                                         const QList<Person *> &excludedPersons,
                                                                         QObject *platformViewToAttachTo,
                                                                         const PersonsHandler &completionHandler)
{
    if (!controller || !controller->managedObjectContext())
        return false;
    auto picker = std::make_shared<PersonSelectionWidget>(controller->managedObjectContext());
    picker->setFilteredPersons(objectList(excludedPersons));
    picker->setAllowsMultiselect(true);
    PersonSelectionWidget *raw = picker.get();
    picker->setCommitCallback([raw, completionHandler] {
        QList<Person *> persons;
        // The selection comes as general objects, so the entity is checked before each cast and
        // other objects are left out. If none remain, the handler is not called, so it can count
        // on at least one person.
        for (BaseObject *object : raw->selectedPersons())
            if (object && object->isKindOfEntity(QStringLiteral("Person")))
                persons.append(static_cast<Person *>(object));
        if (!persons.isEmpty() && completionHandler)
            completionHandler(persons);
    });
    showPicker(picker, platformViewToAttachTo);
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToSelectFamily(BaseEditController *controller,
                                                                        const QList<Family *> &excludedFamilies,
                                                                        QObject *platformViewToAttachTo,
                                                                        const FamilyHandler &completionHandler)
{
    if (!controller || !controller->managedObjectContext())
        return false;
    auto picker = std::make_shared<FamilySelectionWidget>(controller->managedObjectContext());
    picker->setFilteredFamilies(objectList(excludedFamilies));
    FamilySelectionWidget *raw = picker.get();
    picker->setCommitCallback([raw, completionHandler] {
        BaseObject *family = raw->selectedFamily();
        if (family && family->isKindOfEntity(QStringLiteral("Family")) && completionHandler)
            completionHandler(static_cast<Family *>(family));
    });
    showPicker(picker, platformViewToAttachTo);
    return true;
}

// The question goes to the root window, so editors inside the same window wait in one queue
// instead of covering each other with alerts. The result means that the question was accepted; the
// answer comes through the handler.
bool EditControllerView::editControllerWantsToAskQuestion(BaseEditController *, const Question &question,
                                                          const AnswerHandler &completionHandler)
{
    // The handler keeps what it needs; the view may go before the answer comes.
    EditControllerQuestionQueue::askQuestion(question, rootWindow(), [completionHandler](int answer) {
        if (completionHandler)
            completionHandler(answer);
    });
    return true;
}

// --- Further pickers -----------------------------------------------------------------------

bool EditControllerView::editControllerWantsUserInterfaceToSelectBaseObjects(
    BaseEditController *controller, QObject *platformViewToAttachTo, const QString &entityName,
    const QStringList &excludedEntityNames, const ObjectsHandler &completionHandler)
{
    if (!controller || !controller->managedObjectContext())
        return false;
    auto picker = std::make_shared<ObjectSelectionWidget>(controller->managedObjectContext());
    // With an empty name the picker keeps its own default, and only the exclusions narrow what it
    // offers.
    if (!entityName.isEmpty())
        picker->setEntityNameToFetch(entityName);
    picker->setEntityNamesToExclude(excludedEntityNames);
    ObjectSelectionWidget *raw = picker.get();
    picker->setCommitCallback([raw, completionHandler] {
        const ObjectList objects = raw->selectedObjects();
        if (!objects.empty() && completionHandler)
            completionHandler(objects);
    });
    showPicker(picker, platformViewToAttachTo);
    return true;
}

namespace {
// The first object of a picker's choice, handed on only when there is one.
template <typename Picker, typename Selected>
void commitFirst(Picker *picker, Selected selected, const EditControllerDelegate::ObjectHandler &handler)
{
    picker->setCommitCallback([picker, selected, handler] {
        const ObjectList objects = (picker->*selected)();
        if (!objects.empty() && objects.front() && handler)
            handler(objects.front());
    });
}
} // namespace

bool EditControllerView::editControllerWantsUserInterfaceToSelectToDo(BaseEditController *controller,
                                                                      QObject *platformViewToAttachTo,
                                                                      const ObjectList &excludedToDos,
                                                                      const ObjectHandler &completionHandler)
{
    if (!controller || !controller->managedObjectContext())
        return false;
    auto picker = std::make_shared<ToDoSelectionWidget>(controller->managedObjectContext(), excludedToDos);
    commitFirst(picker.get(), &ToDoSelectionWidget::selectedToDos, completionHandler);
    showPicker(picker, platformViewToAttachTo);
    return true;
}

// The handler gets a single source: should the picker report several, the first is used and the
// rest are ignored.
bool EditControllerView::editControllerWantsUserInterfaceToSelectSource(BaseEditController *controller,
                                                                        QObject *platformViewToAttachTo,
                                                                        const ObjectHandler &completionHandler)
{
    if (!controller || !controller->managedObjectContext())
        return false;
    auto picker = std::make_shared<SourceSelectionWidget>(controller->managedObjectContext());
    commitFirst(picker.get(), &SourceSelectionWidget::selectedSources, completionHandler);
    showPicker(picker, platformViewToAttachTo);
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToSelectMedias(BaseEditController *controller,
                                                                        const QString &entityNameToFetch,
                                                                        QObject *platformViewToAttachTo,
                                                                        const ObjectsHandler &completionHandler)
{
    if (!controller || !controller->managedObjectContext())
        return false;
    auto picker = std::make_shared<MediaSelectionWidget>(controller->managedObjectContext());
    if (!entityNameToFetch.isEmpty())
        picker->setEntityNameToFetch(entityNameToFetch);
    MediaSelectionWidget *raw = picker.get();
    // Unlike the single choices, the whole selection is handed on in the picker's order, and an
    // empty one is not reported.
    picker->setCommitCallback([raw, completionHandler] {
        const ObjectList media = raw->selectedMedia();
        if (!media.empty() && completionHandler)
            completionHandler(media);
    });
    showPicker(picker, platformViewToAttachTo);
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToSelectPlace(BaseEditController *controller,
                                                                       QObject *platformViewToAttachTo,
                                                                       const ObjectHandler &completionHandler)
{
    if (!controller || !controller->managedObjectContext())
        return false;
    auto picker = std::make_shared<PlaceSelectionWidget>(controller->managedObjectContext());
    commitFirst(picker.get(), &PlaceSelectionWidget::selectedPlaces, completionHandler);
    showPicker(picker, platformViewToAttachTo);
    return true;
}

// --- The ends of a person's lines ----------------------------------------------------------

bool EditControllerView::editControllerWantsUserInterfaceToShowOldestAncestors(
    BaseEditController *, Person *person, QObject *platformViewToAttachTo)
{
    if (!person)
        return false;
    auto widget = std::make_shared<OldestAncestorsWidget>(person);
    widget->setOldestAncestorsWidgetDelegate(this);
    showRelativesWidget(widget, platformViewToAttachTo);
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToShowYoungestDescendants(
    BaseEditController *, Person *person, QObject *platformViewToAttachTo)
{
    if (!person)
        return false;
    auto widget = std::make_shared<YoungestDescendantsWidget>(person);
    widget->setYoungestDescendantsWidgetDelegate(this);
    showRelativesWidget(widget, platformViewToAttachTo);
    return true;
}

// Passes the choice to the controller, which then assigns a new provider, and that comes back here
// as a swap. After teardown the controller is null and a late selection has no effect.
void EditControllerView::oldestAncestorsWidgetDidSelectPerson(OldestAncestorsWidget *, Person *person)
{
    if (m_editController && person)
        m_editController->requestEditForObject(person, false);
}

void EditControllerView::youngestDescendantsWidgetDidSelectPerson(YoungestDescendantsWidget *,
                                                                  Person *person)
{
    if (m_editController && person)
        m_editController->requestEditForObject(person, false);
}

// --- Sheets --------------------------------------------------------------------------------

namespace {
// Puts together what every sheet gets. A null controller gives a request without a context instead
// of a crash. The package controller is added only if there is one, so a sheet must expect the
// argument to be absent.
SheetRequest requestFor(BaseEditController *controller, const QString &entityName = {},
                        const ObjectList &objects = {})
{
    SheetRequest request;
    request.managedObjectContext = controller ? controller->managedObjectContext() : nullptr;
    request.entityName = entityName;
    request.objects = objects;
    if (controller && controller->coreDataPackageController())
        request.arguments.insert(
            QStringLiteral("packageController"),
            QVariant::fromValue(static_cast<QObject *>(controller->coreDataPackageController())));
    return request;
}
} // namespace

// Returns true even when the sheet could not be opened, because openSheetNamed has then shown the
// alert and nothing is left for the controller to do. The other sheet requests follow the same
// rule.
bool EditControllerView::editControllerWantsUserInterfaceToManageLabels(BaseEditController *controller)
{
    openSheetNamed(QStringLiteral("EditLabelsSheet"), requestFor(controller), rootWindow());
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToManageConclusionTypes(
    BaseEditController *controller, const QString &conclusionClassName)
{
    // The request's entity name carries the name of the conclusion class here.
    openSheetNamed(QStringLiteral("EditConclusionTypesSheet"),
                   requestFor(controller, conclusionClassName), rootWindow());
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToAddMedia(BaseEditController *controller,
                                                                    BaseObject *toObject)
{
    openSheetNamed(QStringLiteral("AddMediaSheet"),
                   requestFor(controller, {}, toObject ? ObjectList{toObject} : ObjectList()),
                   rootWindow());
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToEditSourceRepositories(BaseEditController *)
{
    // The request is built from the controller this view shows, not from the one that sent the
    // message. After teardown that is null, and the request then has no context.
    openSheetNamed(QStringLiteral("EditSourceRepositoriesSheet"), requestFor(m_editController),
                   rootWindow());
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToEditSourceTemplates(BaseEditController *)
{
    openSheetNamed(QStringLiteral("EditSourceTemplatesSheet"), requestFor(m_editController),
                   rootWindow());
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToEditSourceTemplateKeys(BaseEditController *)
{
    openSheetNamed(QStringLiteral("EditSourceTemplateKeysSheet"), requestFor(m_editController),
                   rootWindow());
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToEditPlaceTemplates(BaseEditController *)
{
    openSheetNamed(QStringLiteral("EditPlaceTemplatesSheet"), requestFor(m_editController),
                   rootWindow());
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToEditPlaceTemplateKeys(BaseEditController *)
{
    openSheetNamed(QStringLiteral("EditPlaceTemplateKeysSheet"), requestFor(m_editController),
                   rootWindow());
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToManagePersonsInPersonGroup(
    BaseEditController *controller, BaseObject *personGroup)
{
    // Opened on the window of this view rather than on the root window. A null group gives an
    // empty object list, not a list holding a null pointer.
    openSheetNamed(QStringLiteral("ManagePersonGroupPersonsSheet"),
                   requestFor(controller, {}, personGroup ? ObjectList{personGroup} : ObjectList()),
                   ownWindow());
    return true;
}

namespace {
// One presenter serves all editor views of the process. As a static inside a function it is
// created on first use, so it can be set from any start-up code regardless of the order in which
// globals are initialised.
EditControllerView::BookmarksSheetPresenter &bookmarksSheetPresenter()
{
    static EditControllerView::BookmarksSheetPresenter presenter;
    return presenter;
}
} // namespace

void EditControllerView::setBookmarksSheetPresenter(BookmarksSheetPresenter presenter)
{
    bookmarksSheetPresenter() = std::move(presenter);
}

// Until a presenter has been set, the request is refused with false and no alert appears, unlike
// the sheets opened by name.
bool EditControllerView::editControllerWantsUserInterfaceToManageBookmarksForEntityName(
    BaseEditController *, const QString &entityName)
{
    if (!m_editController || !m_editController->managedObjectContext())
        return false;
    const BookmarksSheetPresenter &present = bookmarksSheetPresenter();
    if (!present)
        return false;
    present(m_editController->managedObjectContext(), entityName, ownWindow());
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToEditEventPlace(BaseEditController *controller,
                                                                          BaseObject *event,
                                                                          QObject *)
{
    SheetRequest request = requestFor(controller, {}, event ? ObjectList{event} : ObjectList());
    openSheetNamed(QStringLiteral("EditEventPlaceSheet"), request, ownWindow());
    return true;
}

// The lookup sheet serves four requests, told apart by the "mode" argument. This one sends no
// mode; the others send "coordinate", "placeDetailCoordinate" or "addPlaceDetails".
bool EditControllerView::editControllerWantsUserInterfaceToLookupNewPlace(BaseEditController *controller,
                                                                          QObject *)
{
    openSheetNamed(QStringLiteral("PlaceLookupSheet"), requestFor(controller), ownWindow());
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToLookupCoordinate(BaseEditController *controller,
                                                                            BaseObject *place,
                                                                            QObject *platformViewToAttachTo)
{
    SheetRequest request = requestFor(controller, {}, place ? ObjectList{place} : ObjectList());
    request.arguments.insert(QStringLiteral("mode"), QStringLiteral("coordinate"));
    // Opens on the window of the control that asked, which may differ from the window of this
    // view; without such a control this view's window is used.
    openSheetNamed(QStringLiteral("PlaceLookupSheet"), request, platformWindow(platformViewToAttachTo));
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToLookupPlaceDetailCoordinate(
    BaseEditController *controller, BaseObject *placeDetail, QObject *)
{
    SheetRequest request =
        requestFor(controller, {}, placeDetail ? ObjectList{placeDetail} : ObjectList());
    request.arguments.insert(QStringLiteral("mode"), QStringLiteral("placeDetailCoordinate"));
    openSheetNamed(QStringLiteral("PlaceLookupSheet"), request, ownWindow());
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToLookupAndAddPlaceDetails(
    BaseEditController *controller, BaseObject *place, const ObjectHandler &completionHandler)
{
    SheetRequest request = requestFor(controller, {}, place ? ObjectList{place} : ObjectList());
    request.arguments.insert(QStringLiteral("mode"), QStringLiteral("addPlaceDetails"));
    const QString name = QStringLiteral("PlaceLookupSheet");
    // Goes to the registry directly because a completion is needed, which openSheetNamed does not
    // take. For the same reason the alert for a sheet that did not open is repeated below.
    const bool opened = SheetRegistryHelper::openSheet(
        name, request, ownWindow(), [completionHandler](BaseSheet *sheet, qint64) {
            // The lookup leaves the detail it made or changed in the sheet's user info.
            BaseObject *detail = sheet ? sheet->userInfo().value<BaseObject *>() : nullptr;
            // The handler is called with null when the sheet left no detail, so it has to allow
            // for that.
            if (completionHandler)
                completionHandler(detail);
        });
    if (!opened)
        UnavailableFeatureAlert::show(ownWindow(),
                                      L10n::app(QStringLiteral("_EditControllerView_Feature_") + name));
    return true;
}

// Shows the sheet for a person given by ID. The local person is optional: without one the object
// list is empty and the ID alone identifies whom to show. The overload below opens the same sheet
// with a status handler in place of the ID.
bool EditControllerView::editControllerWantsUserInterfaceToDisplayFamilySearchPerson(
    BaseEditController *, Person *localPerson, const QString &familySearchPersonID)
{
    SheetRequest request =
        requestFor(m_editController, {}, localPerson ? ObjectList{localPerson} : ObjectList());
    request.arguments.insert(QStringLiteral("familySearchPersonID"), familySearchPersonID);
    QWidget *root = rootWindow();
    request.arguments.insert(QStringLiteral("size"),
                             WindowAdditions::sizeForSheetWithXSpacing(root, 50, 200, QSize(1000, 750)));
    openSheetNamed(QStringLiteral("FamilySearchSectionedViewSheet"), request, root);
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToDisplayFamilySearchPerson(
    BaseEditController *, FamilySearchPersonStatusHandler *statusHandler)
{
    if (!statusHandler)
        return false;
    SheetRequest request = requestFor(m_editController, {}, ObjectList());
    // Stored as a QObject pointer, so the argument can travel in a QVariant without the class
    // being registered as a type of its own.
    request.arguments.insert(QStringLiteral("familySearchPersonStatusHandler"),
                             QVariant::fromValue(static_cast<QObject *>(statusHandler)));
    QWidget *root = rootWindow();
    request.arguments.insert(QStringLiteral("size"),
                             WindowAdditions::sizeForSheetWithXSpacing(root, 50, 200, QSize(1000, 750)));
    openSheetNamed(QStringLiteral("FamilySearchSectionedViewSheet"), request, root);
    return true;
}

bool EditControllerView::editControllerWantsToDisplaySlideshowWithMedias(BaseEditController *controller,
                                                                         const ObjectList &medias)
{
    openSheetNamed(QStringLiteral("SlideshowConfigurationSheet"), requestFor(controller, {}, medias),
                   ownWindow());
    return true;
}

bool EditControllerView::editControllerWantsToEditImageInMediaPicture(BaseEditController *controller,
                                                                      BaseObject *mediaPicture)
{
    openSheetNamed(QStringLiteral("ImageEditingSheet"),
                   requestFor(controller, {}, mediaPicture ? ObjectList{mediaPicture} : ObjectList()),
                   rootWindow());
    return true;
}

bool EditControllerView::editControllerWantsToDisplayURLOnWikipedia(BaseEditController *controller,
                                                                    const QUrl &url,
                                                                    QObject *platformViewToAttachTo,
                                                                    BaseObject *mediaContainerToAddTo)
{
    // Addresses from the data are loaded only when they are web addresses.
    const QString scheme = url.scheme().toLower();
    // A "file" or "mailto" address ends here with nothing opened. The result is still true, so the
    // controller regards the request as dealt with.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return true;
    const QString name = QStringLiteral("WebBrowserWidget");
    SheetRequest request = requestFor(
        controller, {}, mediaContainerToAddTo ? ObjectList{mediaContainerToAddTo} : ObjectList());
    request.arguments.insert(QStringLiteral("url"), url);
    std::unique_ptr<BaseFloatingWidget> made = WidgetRegistry::instance().create(name, request);
    // The registry returns null for a widget it cannot make, and the user gets the same kind of
    // alert as for a missing sheet.
    if (!made) {
        UnavailableFeatureAlert::show(this, L10n::app(QStringLiteral("_EditControllerView_Feature_") + name));
        return true;
    }
    std::shared_ptr<BaseFloatingWidget> widget(std::move(made));
    widget->resizeToSize(QSize(900, 700), false);
    QWidget *view = viewToAttachTo(platformViewToAttachTo);
    widget->showAtPoint(view->rect().center(), view);
    return true;
}

bool EditControllerView::editControllerWantsToPresentPlaceWebLinksControllerResultImage(
    BaseEditController *controller, const QImage &image, QObject *platformViewToAttachTo)
{
    const QString name = QStringLiteral("PlaceWebLinksResultImageWidget");
    SheetRequest request = requestFor(controller);
    request.arguments.insert(QStringLiteral("image"), image);
    // The image is added to the edited place only; another root adds it nowhere.
    EditControllerContentProvider *provider =
        m_editController ? m_editController->currentContentProvider() : nullptr;
    // The object is taken from the provider now being edited, as the message itself names no
    // place. If the root is, for example, a person, the object list stays empty and the image can
    // only be looked at.
    BaseObject *root = provider ? provider->rootObject() : nullptr;
    if (root && root->isKindOfEntity(QStringLiteral("Place")))
        request.objects = {root};
    std::unique_ptr<BaseFloatingWidget> made = WidgetRegistry::instance().create(name, request);
    if (!made) {
        UnavailableFeatureAlert::show(this, L10n::app(QStringLiteral("_EditControllerView_Feature_") + name));
        return true;
    }
    std::shared_ptr<BaseFloatingWidget> widget(std::move(made));
    widget->showAttachedToView(viewToAttachTo(platformViewToAttachTo), QSize(),
                               BaseFloatingWidget::Edge::Bottom);
    return true;
}

// --- A place detail by hand ----------------------------------------------------------------

bool EditControllerView::editControllerWantsUserInterfaceToManuallyEnterNewPlaceDetail(
    BaseEditController *controller, BaseObject *place, QObject *platformViewToAttachTo,
    const ObjectHandler &completionHandler)
{
    if (!controller || !place || !place->isKindOfEntity(QStringLiteral("Place"))) {
        if (completionHandler)
            completionHandler(nullptr);
        return true;
    }
    auto *dialog = new EditControllerView_ManualPlaceDetailDialog(static_cast<Place *>(place));
    // The dialog can outlast the controller, so the controller is held weakly and checked when the
    // answer comes; without it no change is made.
    QPointer<BaseEditController> guard(controller);
    auto *placeObject = static_cast<Place *>(place);
    const bool opened = SheetPresenter::openAsSheetModalForWindow(
        dialog, platformWindow(platformViewToAttachTo),
        [dialog, guard, placeObject, completionHandler](int result) {
            // The name is read before the dialog is given up. deleteLater() is used because this
            // runs as part of the dialog's own ending, where deleting it directly would pull it
            // away from under its caller.
            const QString name = dialog->nameField()->text().trimmed();
            dialog->deleteLater();
            BaseObject *detail = nullptr;
            // An empty name makes no detail.
            if (result == SheetPresenter::Confirm && !name.isEmpty() && guard
                && !placeObject->isDeleted()) {
                // The addition is wrapped so that the user can undo it as one step. The lambda
                // fills the local variable by reference, and the variable is read right after, so
                // the change has to run before this call returns.
                guard->performUndoableChange(
                    L10n::core(QStringLiteral("_BaseEditController_ManuallyAddPlaceDetailAction"),
                               QStringLiteral("CoreEdit")),
                    [&] { detail = placeObject->addNewPlaceDetail(name); });
            }
            if (completionHandler)
                completionHandler(detail);
        });
    if (!opened) {
        // A dialog that was not shown has no ending to wait for, so it is deleted directly and the
        // handler is answered here.
        delete dialog;
        if (completionHandler)
            completionHandler(nullptr);
    }
    return true;
}

// Builds the dialog in code: the icon on the left, and on the right the title in bold, the
// explanation with the place's name, the name field and the buttons. A null place is tolerated and
// leaves the name in the explanation empty.
EditControllerView_ManualPlaceDetailDialog::EditControllerView_ManualPlaceDetailDialog(Place *place,
                                                                                     QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(L10n::core(QStringLiteral("_BaseEditController_ManuallyAddPlaceDetailTitle"),
                              QStringLiteral("CoreEdit")));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);
    auto *icon = new QLabel(this);
    // Drawn in the text colour of the palette and for the screen's pixel ratio, so the icon fits a
    // dark or light appearance and stays sharp. Both are read once, when the dialog is made.
    const QImage image = TQDrawing_ImagesHelper::imageForDisplayNamed(
        QStringLiteral("EditPlaceMaskIcon"), QSize(48, 48), palette().color(QPalette::WindowText),
        devicePixelRatioF());
    icon->setPixmap(QPixmap::fromImage(image));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon);
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    auto *message = new QLabel(windowTitle(), this);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    column->addWidget(message);
    auto *informative = new QLabel(
        L10n::core(QStringLiteral("_BaseEditController_ManuallyAddPlaceDetailInformative"),
                   QStringLiteral("CoreEdit"))
            .arg(place ? place->normalLocationString() : QString()),
        this);
    informative->setWordWrap(true);
    column->addWidget(informative);
    m_nameField = new QLineEdit(this);
    m_nameField->setFixedSize(400, 24);
    column->addWidget(m_nameField);
    auto *buttons = new QDialogButtonBox(this);
    m_addButton = buttons->addButton(L10n::core(QStringLiteral("_Common_AddButton"), QStringLiteral("CoreCommon")),
                                     QDialogButtonBox::AcceptRole);
    // As the default button it also answers to Return in the name field.
    m_addButton->setDefault(true);
    buttons->addButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")),
                       QDialogButtonBox::RejectRole);
    // The buttons end the dialog with the presenter's own codes, because the completion compares
    // its result with SheetPresenter::Confirm and not with QDialog::Accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(SheetPresenter::Confirm); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(SheetPresenter::Cancel); });
    column->addWidget(buttons);
    layout->addLayout(column);
}

// --- Open and save panels ------------------------------------------------------------------

QStringList EditControllerView::nameFiltersForFilenameExtensions(const QStringList &extensions)
{
    QMimeDatabase database;
    QStringList filters;
    for (const QString &given : extensions) {
        QString extension = given.trimmed();
        while (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        if (extension.isEmpty())
            continue;
        const QList<QMimeType> types = database.mimeTypesForFileName(QStringLiteral("x.") + extension);
        // An extension that the database does not know, or knows only as general binary data, is
        // left out. The list can thus be empty although extensions were given, and the callers
        // then set no filter, which leaves all files selectable.
        if (types.isEmpty() || types.first().isDefault())
            continue;
        const QString comment = types.first().comment();
        const QString filter = QStringLiteral("%1 (*.%2)").arg(comment.isEmpty() ? extension : comment,
                                                               extension.toLower());
        if (!filters.contains(filter))
            filters.append(filter);
    }
    return filters;
}

// Returns as soon as the panel is open; the choice arrives later. The handler is called only for
// an accepted panel with at least one file, so cancelling is silent.
bool EditControllerView::editControllerWantsToSelectFilesOfType(BaseEditController *,
                                                                const QStringList &filenameExtensions,
                                                                const QString &message,
                                                                bool allowsMultipleFiles,
                                                                const URLsHandler &completionHandler)
{
    QWidget *root = rootWindow();
    auto *panel = new QFileDialog(root);
    panel->setObjectName(QStringLiteral("EditControllerViewOpenPanel"));
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(allowsMultipleFiles ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    panel->setOption(QFileDialog::DontUseNativeDialog, true);
    panel->setLabelText(QFileDialog::LookIn, message.isEmpty() ? panel->labelText(QFileDialog::LookIn) : message);
    if (!message.isEmpty())
        panel->setWindowTitle(message);
    const QStringList filters = nameFiltersForFilenameExtensions(filenameExtensions);
    if (!filters.isEmpty())
        panel->setNameFilters(filters);
    panel->setWindowModality(Qt::WindowModal);
    // The panel is the context of the connection and the lambda holds no reference to this view,
    // so a choice still arrives if the view has gone. The panel belongs to the root window and
    // goes with it at the latest.
    QObject::connect(panel, &QFileDialog::finished, panel, [panel, completionHandler](int result) {
        // Copied before the panel is scheduled for deletion, so the handler works on its own list.
        const QList<QUrl> urls = panel->selectedUrls();
        panel->deleteLater();
        if (result == QDialog::Accepted && !urls.isEmpty() && completionHandler)
            completionHandler(urls);
    });
    panel->open();
    return true;
}

// Like the open panel, but for one file that need not exist yet. The handler receives the first
// address, and a cancelled panel calls nothing.
bool EditControllerView::editControllerWantsToSaveFileOfType(BaseEditController *,
                                                             const QString &filenameExtension,
                                                             const QString &message,
                                                             const QString &proposedFileName,
                                                             const URLHandler &completionHandler)
{
    QWidget *root = rootWindow();
    auto *panel = new QFileDialog(root);
    panel->setObjectName(QStringLiteral("EditControllerViewSavePanel"));
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setOption(QFileDialog::DontUseNativeDialog, true);
    if (!message.isEmpty())
        panel->setWindowTitle(message);
    if (!filenameExtension.isEmpty()) {
        const QStringList filters = nameFiltersForFilenameExtensions({filenameExtension});
        if (!filters.isEmpty()) {
            panel->setNameFilters(filters);
            // The suffix is added to a name typed without one, so with "pdf" the name "tree"
            // becomes "tree.pdf". For an extension without a known type neither filter nor suffix
            // is set, and the name is used as typed.
            panel->setDefaultSuffix(filenameExtension);
        }
    }
    // An empty proposal is skipped, which leaves the name field as the panel sets it up.
    if (!proposedFileName.isEmpty())
        panel->selectFile(proposedFileName);
    panel->setWindowModality(Qt::WindowModal);
    QObject::connect(panel, &QFileDialog::finished, panel, [panel, completionHandler](int result) {
        const QList<QUrl> urls = panel->selectedUrls();
        panel->deleteLater();
        if (result == QDialog::Accepted && !urls.isEmpty() && completionHandler)
            completionHandler(urls.first());
    });
    panel->open();
    return true;
}
