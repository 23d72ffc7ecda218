/*
 * An icon button that runs a compare table action and, if that action has further actions, opens
 * them in an attached popover. The mouse handlers track one left press from start to release and
 * run the action when it ends inside. The popover reports back through the two floating widget
 * callbacks, whose set of open widgets, together with the owner's hide flag, decides in
 * updateVisibility() whether the button shows.
 */
#include "familysearch/FamilySearchCompareTableUserActionButton.h"

#include "familysearch/FamilySearchCompareTableUserActionsView.h"
#include "panes/ExternalViewWidget.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QMouseEvent>
#include <QPainter>

FamilySearchCompareTableUserActionButton::FamilySearchCompareTableUserActionButton(
    const FamilySearchCompareTableUserActionPtr &userAction, QWidget *parent)
    : QWidget(parent), m_userAction(userAction)
{
    setAttribute(Qt::WA_Hover, false);
    setToolTip(userAction ? userAction->title() : QString());
    setAccessibleName(toolTip());
    // A button without an action stays enabled, but it paints nothing and a click on it does
    // nothing.
    setEnabled(!userAction || userAction->isEnabled());
    resize(requiredSize());
}

FamilySearchCompareTableUserActionButton::~FamilySearchCompareTableUserActionButton()
{
    teardown();
}

void FamilySearchCompareTableUserActionButton::teardown()
{
    m_userAction.reset();
    m_attachedFloatingWidgets.clear();
}

void FamilySearchCompareTableUserActionButton::setUserAction(const FamilySearchCompareTableUserActionPtr &userAction)
{
    m_userAction = userAction;
    const QString tip = userAction ? userAction->title() : QString();
    // Compared first because setToolTip() sends a change event even for an equal text.
    if (toolTip() != tip) {
        setToolTip(tip);
        setAccessibleName(tip);
    }
    const bool enabled = !userAction || userAction->isEnabled();
    if (isEnabled() != enabled)
        setEnabled(enabled);
    update();
}

void FamilySearchCompareTableUserActionButton::setHiddenIfNoFloatingWidgetsAttached(bool hidden)
{
    m_hiddenIfNoFloatingWidgetsAttached = hidden;
    updateVisibility();
}

void FamilySearchCompareTableUserActionButton::floatingWidgetDidShowAttached(BaseFloatingWidget *widget)
{
    // A set, so a widget reported twice counts once and a single close removes it. The pointers
    // serve as keys here and are not followed.
    m_attachedFloatingWidgets.insert(widget);
    updateVisibility();
}

void FamilySearchCompareTableUserActionButton::floatingWidgetDidCloseAttached(BaseFloatingWidget *widget)
{
    m_attachedFloatingWidgets.remove(widget);
    updateVisibility();
}

void FamilySearchCompareTableUserActionButton::updateVisibility()
{
    // Both conditions are needed: the owner may ask to hide the button while its list is open, and
    // the hiding then happens when the last attached widget closes.
    const bool hide = m_hiddenIfNoFloatingWidgetsAttached && m_attachedFloatingWidgets.isEmpty();
    // isHidden() reads the button's own state; isVisible() would also be false when merely a
    // parent is hidden.
    if (isHidden() != hide)
        setVisible(!hide);
}

void FamilySearchCompareTableUserActionButton::paintEvent(QPaintEvent *)
{
    if (!m_userAction || m_userAction->platformIcon().isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QImage icon = m_userAction->platformIcon();
    // Icons are shapes: drawn in the label colour of the appearance.
    if (TQDrawing_ImagesHelper::isTemplateImage(icon) || icon.hasAlphaChannel())
        icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon, CommonColorsHelper::labelColor());
    // The inset of 6 leaves a 20 by 20 area in a 32 by 32 button.
    const QRectF target = TQDrawing_GeometryHelper::fittedRectInBounds(QRectF(rect()).adjusted(6, 6, -6, -6), icon.size());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!isEnabled())
        painter.setOpacity(0.3);
    painter.drawImage(target, icon);
}

void FamilySearchCompareTableUserActionButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_mouseIsDown = true;
    m_mouseIsDownInside = true;
    update();
}

void FamilySearchCompareTableUserActionButton::mouseMoveEvent(QMouseEvent *event)
{
    // Moves count only after a left press here. Dragging out and back in keeps the press alive, so
    // the click can still succeed.
    if (!m_mouseIsDown)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_mouseIsDownInside) {
        m_mouseIsDownInside = inside;
        update();
    }
}

void FamilySearchCompareTableUserActionButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool run = m_mouseIsDown && m_mouseIsDownInside && rect().contains(event->position().toPoint());
    // The press state is cleared before the action runs, as the button may be gone afterwards.
    m_mouseIsDown = false;
    m_mouseIsDownInside = false;
    update();
    if (!run || !m_userAction || !m_userAction->isEnabled())
        return;
    // The action may rebuild the table (and this button with it): keep what is needed.
    const FamilySearchCompareTableUserActionPtr action = m_userAction;
    // The guarded pointer turns null if the action deletes this button. It must be tested before
    // any member is used or the popover is anchored here.
    QPointer<FamilySearchCompareTableUserActionButton> self(this);
    if (action->didClick())
        action->didClick()();
    if (!self || action->subUserActions().isEmpty())
        return;
    // The list is created without a parent, so its deletion has to be arranged below, for the
    // popover that opens as well as for the one that does not.
    auto *list = new FamilySearchCompareTableUserActionsView(action->subUserActions());
    list->resize(FamilySearchCompareTableUserActionsView::ListWidth,
                 list->requiredHeightForWidth(FamilySearchCompareTableUserActionsView::ListWidth));
    auto widget = std::make_shared<ExternalViewWidget>(list, nullptr, 0);
    // The list lives as long as its popover.
    connect(widget.get(), &QObject::destroyed, list, &QObject::deleteLater);
    widget->showAttachedToView(this, QSize(), BaseFloatingWidget::Edge::Bottom);
    if (!widget->isOpen())
        list->deleteLater();
}
