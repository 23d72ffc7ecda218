/*
 * Provides what form controls share: the link to a description, change tracking, a hover
 * highlight, mouse handling and menus. A control is constructed, then given its description by
 * initWithFrame, and from then on compares the description's update and layout numbers with the
 * last ones it handled to tell whether it must refresh or lay out. Mouse and window events are
 * turned into calls to overridable hooks. Menus are built from core items, and a chosen action
 * leads back to its item through a property. Teardown cuts the link to the description and may run
 * more than once.
 */
#include "FreeformControlsBaseControl.h"

#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsMenuItemWithSubMenu.h"
#include "core/forms/FreeformControlsMenuLabelItem.h"
#include "freeform/FreeformControlsSectionView.h"
#include "freeform/FreeformControlsView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/widgets/ViewAnimator.h"
#include "platform/widgets/WindowTint.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

// The property holds the bare address of a core item and does not keep it alive; the holder below
// does that for as long as the menu exists.
const char *const coreItemProperty = "_alr_freeformCoreItem";

// Keeps the core items of a built menu alive as long as the menu.
class MenuItemsHolder : public QObject
{
public:
    MenuItemsHolder(const FreeformControlsMenuItems &items, QObject *parent)
        : QObject(parent)
        , items(items)
    {
    }
    FreeformControlsMenuItems items;
};

} // namespace

FreeformControlsBaseControl::FreeformControlsBaseControl()
{
    // A new QWidget would otherwise start with Qt's default size instead of an empty frame.
    setGeometry(QRect());
    setAttribute(Qt::WA_Hover, false);
}

FreeformControlsBaseControl::~FreeformControlsBaseControl()
{
    // Inside a destructor the call reaches this class's teardown and not an override, so a
    // subclass that overrides teardown has to call it from its own destructor as well.
    teardown();
}

void FreeformControlsBaseControl::initWithFrame(
    const QRect &frame, FreeformControlsSectionView *sectionView,
    FreeformControlsBaseControlDescriptionPtr controlDescription)
{
    m_targetFrame = frame;
    m_sectionView = sectionView;
    m_controlDescription = std::move(controlDescription);
    if (m_controlDescription)
        m_controlDescription->addDelegate(this);
    // This is a virtual call, so the section and description must be set by now for overrides to
    // read them. With a zero frame only the views are built, and both showing the content and
    // layout are left for later.
    buildContentViews();
    if (!ViewAnimator::isZeroFrame(frame)) {
        // The frame of a vanished control with the same identifier: show everything there
        // first, then move.
        setGeometry(frame);
        controlDescriptionHasBeenChanged();
        layoutContentViewsAnimated(false);
        m_hasBeenLayoutedBefore = true;
    }
}

FreeformControlsView *FreeformControlsBaseControl::freeformControlsView() const
{
    return m_sectionView ? m_sectionView->freeformControlsView() : nullptr;
}

void FreeformControlsBaseControl::controlDescriptionHasBeenChanged()
{
    // Remembering the number marks this state of the description as shown. An override has to call
    // this version, or needsControlDescriptionHasBeenChangedCall keeps returning true.
    if (m_controlDescription)
        m_lastUpdateMagicNumber = m_controlDescription->updateMagicNumber();
    updateBackground();
}

QRect FreeformControlsBaseControl::contentRect() const
{
    // Takes the size from the target frame and not from the current geometry, so content is placed
    // for the size the control is to have. A target at (20, 40) of 200 by 30 gives (0, 0) with 200
    // by 30.
    return QRect(QPoint(0, 0), m_targetFrame.size());
}

void FreeformControlsBaseControl::layoutContentViewsAnimated(bool)
{
    if (m_controlDescription)
        m_lastLayoutMagicNumber = m_controlDescription->layoutMagicNumber();
    updateBackgroundFrame();
}

int FreeformControlsBaseControl::requiredHeightForWidth(int)
{
    return 0;
}

void FreeformControlsBaseControl::shouldBecomeKeyView()
{
    // With the tab reason a QLineEdit selects its whole text, as if the user had tabbed into it.
    if (QWidget *key = firstKeyView())
        key->setFocus(Qt::TabFocusReason);
}

bool FreeformControlsBaseControl::needsCallsToMouseEnteredAndExited() const
{
    return m_controlDescription && m_controlDescription->shouldHighlightOnMouseOver();
}

bool FreeformControlsBaseControl::shouldParticipateInLayout() const
{
    return m_controlDescription && !m_controlDescription->hidden();
}

int FreeformControlsBaseControl::sizeMode() const
{
    return m_controlDescription ? m_controlDescription->sizeModeToUseForControl() : 0;
}

double FreeformControlsBaseControl::sizeModeScaling() const
{
    return m_controlDescription ? m_controlDescription->sizeModeScalingToUseForControl() : 1.0;
}

bool FreeformControlsBaseControl::needsControlDescriptionHasBeenChangedCall() const
{
    return m_controlDescription &&
           m_lastUpdateMagicNumber != m_controlDescription->updateMagicNumber();
}

bool FreeformControlsBaseControl::needsToLayout() const
{
    // Say update 4 and layout 7 were handled and the description moves to 5 and 8. The answer is
    // false until controlDescriptionHasBeenChanged has recorded 5, then true until
    // layoutContentViewsAnimated has recorded 8.
    if (!m_controlDescription ||
        m_lastLayoutMagicNumber == m_controlDescription->layoutMagicNumber())
        return false;
    // A change not shown yet is laid out once the control has been rebuilt.
    return m_lastUpdateMagicNumber == m_controlDescription->updateMagicNumber();
}

QObject *
FreeformControlsBaseControl::platformViewToAttachUserInterfaceForFreeformControlsControlDescription(
    FreeformControlsBaseControlDescription *)
{
    return this;
}

void FreeformControlsBaseControl::mouseInsideFreeControlsViewStateChanged()
{
    if (!m_controlDescription || !m_controlDescription->onlyShownIfMouseInsideView())
        return;
    FreeformControlsView *form = freeformControlsView();
    const qreal target = form && form->mouseIsInside() ? 1.0 : 0.0;
    // The first call sets the opacity directly, so a new control does not fade on its first
    // appearance; later changes are animated if animations are on.
    if (ViewAnimator::animationsEnabled() && m_hasUpdatedMouseInsideStateAtLeastOnce) {
        ViewAnimator animator(true, FreeformControlsView::defaultAnimationDuration());
        animator.setAlpha(this, target);
    } else {
        ViewAnimator::setAlphaDirectly(this, target);
    }
    m_hasUpdatedMouseInsideStateAtLeastOnce = true;
}

void FreeformControlsBaseControl::updateBackground()
{
    const bool show = m_controlDescription && m_controlDescription->shouldHighlightOnMouseOver() &&
                      m_mouseIsInside;
    // This also runs on each description change, and without the early return every such change
    // would restart the fade.
    if (show == m_hoverShown)
        return;
    m_hoverShown = show;
    if (m_hoverAnimation)
        m_hoverAnimation->stop();
    // Only the appearance fades, over 250 ms; the highlight disappears at once.
    if (show && ViewAnimator::animationsEnabled()) {
        auto *fade = new QVariantAnimation(this);
        fade->setDuration(250);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setEasingCurve(QEasingCurve::InOutQuad);
        connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_hoverOpacity = v.toReal();
            update();
        });
        m_hoverAnimation = fade;
        m_hoverOpacity = 0.0;
        // The fade frees itself when it runs out or is stopped, so m_hoverAnimation must not own
        // it.
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        m_hoverOpacity = show ? 1.0 : 0.0;
    }
    update();
}

void FreeformControlsBaseControl::updateBackgroundFrame()
{
    if (m_hoverShown)
        update();
}

void FreeformControlsBaseControl::paintEvent(QPaintEvent *)
{
    if (!m_hoverShown || m_hoverOpacity <= 0.0)
        return;
    // The highlight fills the control: a widget cannot paint past its bounds, so the layout's
    // spacing gives it room instead.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = tintColorIfAvailableOrDefaultColor(this);
    // The tint reaches a tenth of full opacity at most; halfway through the fade it is 0.05.
    tint.setAlphaF(0.1 * m_hoverOpacity);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 7, 7);
    p.fillPath(path, tint);
}

void FreeformControlsBaseControl::setMouseInside(bool inside)
{
    const bool changed = m_mouseIsInside != inside;
    m_mouseIsInside = inside;
    // The background is brought up to date before the hook runs, and the hook is called only for a
    // real change.
    updateBackground();
    if (changed)
        mouseInsideStateDidChange();
}

void FreeformControlsBaseControl::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (needsCallsToMouseEnteredAndExited())
        setMouseInside(true);
}

void FreeformControlsBaseControl::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // The second condition matters when the description stops asking for a highlight while the
    // mouse is inside: the state is still cleared instead of staying set.
    if (needsCallsToMouseEnteredAndExited() || m_mouseIsInside)
        setMouseInside(false);
}

void FreeformControlsBaseControl::mousePressEvent(QMouseEvent *event)
{
    m_mouseIsDown = true;
    m_mouseIsDownInside = true;
    const QPoint point = event->position().toPoint();
    mouseDownAtPoint(point);
    if (isResponderAndCanBecomeKeyAtPoint(point))
        event->accept();
    else
        event->ignore(); // the form handles clicks on parts without key views
}

void FreeformControlsBaseControl::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_mouseIsDown) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    // Updated on every drag step, so a subclass can tell whether the pointer is still over the
    // control while the button is held.
    m_mouseIsDownInside = rect().contains(point);
    mouseDraggedToPoint(point);
}

void FreeformControlsBaseControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // Both flags are cleared before the hook, so an override already sees the control as released
    // and learns from the argument where the pointer was.
    m_mouseIsDown = false;
    m_mouseIsDownInside = false;
    mouseUpWithCursorInside(rect().contains(point), point);
    if (isResponderAndCanBecomeKeyAtPoint(point))
        event->accept();
    else
        event->ignore();
}

void FreeformControlsBaseControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_controlDescription && !m_tornDown)
        controlDescriptionHasBeenChanged(); // the appearance changed
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange)
        windowStateDidChange();
}

bool FreeformControlsBaseControl::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // One switch of the active window can arrive both here and in changeEvent, so
    // windowStateDidChange has to tolerate repeated calls.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        windowStateDidChange();
    return handled;
}

void FreeformControlsBaseControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateBackgroundFrame();
}

QMenu *FreeformControlsBaseControl::buildMenuFromFreeformControlMenuItems(
    const FreeformControlsMenuItems &items)
{
    return buildMenuFromFreeformControlMenuItems(items, true);
}

QMenu *FreeformControlsBaseControl::buildMenuFromFreeformControlMenuItems(
    const FreeformControlsMenuItems &items, bool scaleImageOfFirstMenuItem)
{
    // The control itself becomes the target, so choices arrive in its itemSelected, and icons
    // follow its size mode.
    return buildMenuFromFreeformControlMenuItems(items, scaleImageOfFirstMenuItem, this,
                                                 sizeModeScaling());
}

QMenu *FreeformControlsBaseControl::buildMenuFromFreeformControlMenuItems(
    const FreeformControlsMenuItems &items, bool scaleImageOfFirstMenuItem,
    FreeformControlsMenuItemSelectedTarget *target, double sizeModeScaling)
{
    // Callers must expect null for an empty list. Otherwise they get a menu without a parent and
    // are responsible for deleting it.
    if (items.empty())
        return nullptr;
    auto *menu = new QMenu;
    new MenuItemsHolder(items, menu);
    const qreal side = 14.0 * sizeModeScaling;
    bool first = true;
    for (const FreeformControlsBaseMenuItemPtr &item : items) {
        if (!item)
            continue;
        // The first non-null entry counts as first whatever its kind, so a leading separator uses
        // up the exception for the first image.
        const bool isFirst = first;
        first = false;
        switch (item->kind()) {
        case FreeformControlsBaseMenuItem::Separator:
            menu->addSeparator();
            break;
        case FreeformControlsBaseMenuItem::Label: {
            QAction *action =
                menu->addAction(static_cast<FreeformControlsMenuLabelItem *>(item.get())->title());
            // Disabled, so that the label shows as text and cannot be chosen.
            action->setEnabled(false);
            break;
        }
        case FreeformControlsBaseMenuItem::Item:
        case FreeformControlsBaseMenuItem::ItemWithSubMenu: {
            auto *core = static_cast<FreeformControlsMenuItem *>(item.get());
            QAction *action = menu->addAction(core->title());
            action->setProperty(coreItemProperty, QVariant::fromValue(quintptr(core)));
            QImage icon = core->platformIcon();
            if (!icon.isNull()) {
                if (!isFirst || scaleImageOfFirstMenuItem) {
                    const QSizeF fitted = TQDrawing_GeometryHelper::proportionallyScaleSize(
                        QSizeF(icon.size()), QSizeF(side, side));
                    // At scaling 1.0 the box is 14 by 14, so a 56 by 28 image becomes 14 by 7. The
                    // lower bound of 1 is for very flat images: 100 by 2 fits as 14 by 0.28, whose
                    // height would round to 0.
                    icon = icon.scaled(fitted.toSize().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
                }
                action->setIcon(QIcon(QPixmap::fromImage(icon)));
            }
            action->setCheckable(core->checked());
            action->setChecked(core->checked());
            // The menu is the connection's context, so the connection ends with it. The target is
            // captured as a bare pointer and must outlive the menu. Items without an action stay
            // in the menu but do nothing when chosen.
            if (core->hasTargetAndAction() && target)
                QObject::connect(action, &QAction::triggered, menu,
                                 [target, action] { target->itemSelected(action); });
            if (item->kind() == FreeformControlsBaseMenuItem::ItemWithSubMenu) {
                auto *withSub = static_cast<FreeformControlsMenuItemWithSubMenu *>(core);
                // An empty sub menu comes back as null and leaves a plain entry.
                if (QMenu *sub = buildMenuFromFreeformControlMenuItems(
                        withSub->subMenuItems(), true, target, sizeModeScaling)) {
                    // QAction does not take ownership of a menu, so the sub menu is given to its
                    // parent menu to be deleted with it. The flags are passed along because
                    // setParent with only a parent clears them, and the sub menu would stop being
                    // a popup.
                    sub->setParent(menu, sub->windowFlags());
                    sub->setTitle(core->title());
                    action->setMenu(sub);
                }
            }
            break;
        }
        }
    }
    return menu;
}

namespace {

class PerformChosenItem final : public FreeformControlsMenuItemSelectedTarget
{
public:
    void itemSelected(QAction *action) override
    {
        FreeformControlsBaseMenuItem *item = FreeformControlsBaseControl::coreItemForAction(action);
        // Entries that open a sub menu are skipped. No check for an action is needed here, as the
        // menu builder connects only items that have one.
        if (item && item->kind() == FreeformControlsBaseMenuItem::Item)
            static_cast<FreeformControlsMenuItem *>(item)->perform();
    }
};

} // namespace

FreeformControlsMenuItemSelectedTarget *FreeformControlsBaseControl::chosenItemPerformer()
{
    // The one shared object has no state and lives until the program ends, so it can serve menus
    // that outlive the control that built them.
    static PerformChosenItem performer;
    return &performer;
}

FreeformControlsBaseMenuItem *FreeformControlsBaseControl::coreItemForAction(const QAction *action)
{
    if (!action)
        return nullptr;
    // An action without the property, such as a label, yields 0 and so null. The address was
    // stored from a FreeformControlsMenuItem and is read back as its base class, so the base must
    // stay at the start of the object.
    return reinterpret_cast<FreeformControlsBaseMenuItem *>(
        action->property(coreItemProperty).value<quintptr>());
}

void FreeformControlsBaseControl::itemSelected(QAction *action)
{
    auto *item = coreItemForAction(action);
    if (!item || (item->kind() != FreeformControlsBaseMenuItem::Item &&
                  item->kind() != FreeformControlsBaseMenuItem::ItemWithSubMenu))
        return;
    auto *core = static_cast<FreeformControlsMenuItem *>(item);
    if (!core->hasTargetAndAction())
        return;
    // The hook runs after the item's action, so an override sees its results. The shared performer
    // above has no such step.
    core->perform();
    itemWithTargetAndActionHasBeenCalled(core);
}

void FreeformControlsBaseControl::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_sectionView = nullptr;
    // The description must forget this control before the reference is dropped, since it may live
    // on and would then call a dead delegate. Afterwards the getters use their fallbacks, such as
    // size mode 0 and scaling 1.0.
    if (m_controlDescription)
        m_controlDescription->removeDelegate(this);
    m_controlDescription.reset();
    if (m_hoverAnimation)
        m_hoverAnimation->stop();
    m_hoverShown = false;
}
