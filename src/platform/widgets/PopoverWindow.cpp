/*
 * Shows a content widget in a frameless window with an arrow that points at a rectangle in another
 * widget. showRelativeToRect() stores the anchor and calls reposition(), which measures the
 * content, lets placementFor() choose edge, position and arrow tip, and then lays out the content
 * and moves the window. The chosen edge and tip are kept in members, from which outlinePath()
 * draws the shape. While shown, an event filter on the anchor and its parents repeats the
 * placement when they move or resize. The show, close and hide events drive the signals, with
 * m_shown and m_willCloseSent keeping them to one round per showing.
 */
#include "PopoverWindow.h"

#include "platform/CommonColorsHelper.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace {
using Edge = PopoverWindow::Edge;

Edge oppositeEdge(Edge edge)
{
    switch (edge) {
    case Edge::Top:
        return Edge::Bottom;
    case Edge::Bottom:
        return Edge::Top;
    case Edge::Left:
        return Edge::Right;
    case Edge::Right:
        return Edge::Left;
    }
    // Reached only by a value outside the enumeration.
    return Edge::Bottom;
}

bool isVertical(Edge edge)
{
    return edge == Edge::Top || edge == Edge::Bottom;
}

// The window's rectangle on an edge of the anchor, before keeping it on the screen.
QRect rectOnEdge(const QRect &anchor, const QSize &size, Edge edge)
{
    // QRect's bottom() and right() name the last pixel inside, hence the + 1 to sit flush against
    // the anchor. For an anchor at 100,100 sized 40 x 20, bottom() is 119 and a window below
    // starts at y 120; if it is 200 wide, its left is 119 - 100 = 19.
    const QPoint c = anchor.center();
    switch (edge) {
    case Edge::Bottom:
        return QRect(QPoint(c.x() - size.width() / 2, anchor.bottom() + 1), size);
    case Edge::Top:
        return QRect(QPoint(c.x() - size.width() / 2, anchor.top() - size.height()), size);
    case Edge::Left:
        return QRect(QPoint(anchor.left() - size.width(), c.y() - size.height() / 2), size);
    case Edge::Right:
        return QRect(QPoint(anchor.right() + 1, c.y() - size.height() / 2), size);
    }
    return QRect();
}

// Tests just the direction leading away from the anchor; an overflow along the edge is cured by
// sliding, not by flipping.
bool fitsAcross(const QRect &r, Edge edge, const QRect &screen)
{
    return isVertical(edge) ? (r.top() >= screen.top() && r.bottom() <= screen.bottom())
                            : (r.left() >= screen.left() && r.right() <= screen.right());
}
} // namespace

PopoverWindow::PopoverWindow(Behaviour behaviour, QWidget *parent)
    : QWidget(parent), m_behaviour(behaviour)
{
    // Lets what lies behind show through around the arrow and the rounded corners.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    applyWindowFlags();
    layoutForEdge(m_edge);
}

PopoverWindow::~PopoverWindow() = default;

void PopoverWindow::applyWindowFlags()
{
    // A Qt popup closes by itself on a click outside it, a tool window does not.
    const Qt::WindowFlags type = m_behaviour == Behaviour::Transient ? Qt::Popup : Qt::Tool;
    setWindowFlags(type | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
}

void PopoverWindow::setBehaviour(Behaviour behaviour)
{
    if (behaviour == m_behaviour)
        return;
    m_behaviour = behaviour;
    // Changing window flags hides a widget, so an open popover keeps its window type;
    // showRelativeToRect() applies the flags for the next showing.
    if (!m_shown)
        applyWindowFlags();
}

void PopoverWindow::setContentWidget(QWidget *content)
{
    if (m_content == content)
        return;
    if (m_content)
        m_content->hide();
    m_content = content;
    if (m_content) {
        m_content->setParent(this);
        // Without a valid size so far the first content supplies it; a content set later keeps
        // that size. A widget without a size hint reports -1 x -1, which becomes 1 x 1.
        if (!m_contentSize.isValid())
            m_contentSize = m_content->sizeHint().expandedTo(QSize(1, 1));
        // Giving a widget a new parent hides it, so it has to be shown again.
        m_content->show();
    }
    layoutForEdge(m_edge);
}

void PopoverWindow::setContentSize(const QSize &size)
{
    // Negative parts become 0, which makes the size valid, so a later content widget no longer
    // supplies its own.
    m_contentSize = size.expandedTo(QSize(0, 0));
    layoutForEdge(m_edge);
    if (m_shown)
        reposition();
}

QSize PopoverWindow::contentSize() const
{
    return m_contentSize.isValid() ? m_contentSize : QSize(0, 0);
}

QSize PopoverWindow::shownContentSize() const
{
    QSize size = contentSize();
    if (!m_content)
        return size;
    // The content never gets less than it needs: at the given width, wrapped texts take the
    // height they need, and nothing is narrower than its minimum.
    const QSize minimum = m_content->minimumSizeHint().expandedTo(m_content->minimumSize());
    // The width is settled first because the height of wrapped text depends on it. Asked for 200 x
    // 50 with a minimum width of 240 and text that needs 80 at that width, the result is 240 x 80.
    size.setWidth(qMax(size.width(), minimum.width()));
    int needed = minimum.height();
    // A layout answers for its widget; the widget's own height for width counts only when it has
    // no layout.
    if (QLayout *layout = m_content->layout())
        needed = qMax(needed, layout->hasHeightForWidth() ? layout->totalHeightForWidth(size.width())
                                                          : layout->totalSizeHint().height());
    else if (m_content->hasHeightForWidth())
        needed = qMax(needed, m_content->heightForWidth(size.width()));
    size.setHeight(qMax(size.height(), needed));
    return size;
}

QSize PopoverWindow::windowSizeForContentSize(const QSize &contentSize, Edge edge)
{
    const QSize c = contentSize.expandedTo(QSize(0, 0));
    const int frame = 2 * BorderWidth;
    // Even empty content leaves room for two rounded corners on each axis.
    int w = std::max(c.width() + frame, 2 * CornerRadius);
    int h = std::max(c.height() + frame, 2 * CornerRadius);
    // The arrow's length is added in the direction it points; across it, the side must hold the
    // arrow's width between two corners.
    if (isVertical(edge)) {
        w = std::max(w, ArrowWidth + 2 * CornerRadius);
        h += ArrowLength;
    } else {
        h = std::max(h, ArrowWidth + 2 * CornerRadius);
        w += ArrowLength;
    }
    return QSize(w, h);
}

PopoverWindow::Placement PopoverWindow::placementFor(const QRect &anchor, const QSize &windowSize,
                                                     Edge preferredEdge, const QRect &screenArea)
{
    Edge edge = preferredEdge;
    QRect r = rectOnEdge(anchor, windowSize, edge);
    // The opposite edge is taken only when the window fits there. If neither side fits, the
    // preferred one stays. An invalid screen area skips both flipping and sliding.
    if (screenArea.isValid() && !fitsAcross(r, edge, screenArea)) {
        const QRect flipped = rectOnEdge(anchor, windowSize, oppositeEdge(edge));
        if (fitsAcross(flipped, oppositeEdge(edge), screenArea)) {
            edge = oppositeEdge(edge);
            r = flipped;
        }
    }
    // Along the edge the popover slides to stay on the screen; the arrow keeps pointing at
    // the anchor's centre as far as the rounded corners allow.
    if (screenArea.isValid()) {
        if (isVertical(edge)) {
            // The right side is corrected before the left, so a window wider than the screen lines
            // up with the left. On a screen of columns 0 to 999, a window 200 wide at x 900 ends
            // at 1099 and is moved to x 800.
            if (r.right() > screenArea.right())
                r.moveRight(screenArea.right());
            if (r.left() < screenArea.left())
                r.moveLeft(screenArea.left());
        } else {
            if (r.bottom() > screenArea.bottom())
                r.moveBottom(screenArea.bottom());
            if (r.top() < screenArea.top())
                r.moveTop(screenArea.top());
        }
    }
    // The tip stays this far from each end, so the arrow's base does not run into a rounded
    // corner.
    const int margin = CornerRadius + ArrowWidth / 2;
    // The anchor's centre in window coordinates: a centre at x 980 with the window slid to 800
    // gives 180, so the arrow sits off the middle.
    const QPoint c = anchor.center() - r.topLeft();
    QPoint tip;
    switch (edge) {
    case Edge::Bottom:
        // The inner maximum keeps the upper bound from dropping below the lower one in a small
        // window, which std::clamp does not allow.
        tip = QPoint(std::clamp(c.x(), margin, std::max(margin, r.width() - margin)), 0);
        break;
    case Edge::Top:
        tip = QPoint(std::clamp(c.x(), margin, std::max(margin, r.width() - margin)),
                     r.height());
        break;
    case Edge::Right:
        tip = QPoint(0, std::clamp(c.y(), margin, std::max(margin, r.height() - margin)));
        break;
    case Edge::Left:
        tip = QPoint(r.width(), std::clamp(c.y(), margin, std::max(margin, r.height() - margin)));
        break;
    }
    return Placement{r, edge, tip};
}

void PopoverWindow::layoutForEdge(Edge edge)
{
    const QSize windowSize = windowSizeForContentSize(shownContentSize(), edge);
    QMargins margins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    // The arrow lies on the side facing the anchor: a popover below its anchor has it on top, so
    // the content starts lower by its length.
    switch (edge) {
    case Edge::Bottom:
        margins.setTop(margins.top() + ArrowLength);
        break;
    case Edge::Top:
        margins.setBottom(margins.bottom() + ArrowLength);
        break;
    case Edge::Right:
        margins.setLeft(margins.left() + ArrowLength);
        break;
    case Edge::Left:
        margins.setRight(margins.right() + ArrowLength);
        break;
    }
    setFixedSize(windowSize);
    if (m_content)
        m_content->setGeometry(QRect(QPoint(0, 0), windowSize).marginsRemoved(margins));
}

void PopoverWindow::reposition()
{
    if (!m_anchorView)
        return;
    const QRect anchor(m_anchorView->mapToGlobal(m_anchorRect.topLeft()), m_anchorRect.size());
    // The screen under the anchor's centre decides, which matters when a window spans two screens.
    // If the centre is on no screen, the view's own screen is used.
    QScreen *screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = m_anchorView->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // Opposite edges give the same window size, so a flip does not change the measure.
    const Placement p = placementFor(
        anchor, windowSizeForContentSize(shownContentSize(), m_preferredEdge), m_preferredEdge, area);
    // Edge and tip must be stored before the layout and the repaint, as both are drawn from them.
    // The explicit update() covers a tip that moved while the window kept its size.
    m_edge = p.edge;
    m_arrowTip = p.arrowTip;
    layoutForEdge(m_edge);
    move(p.geometry.topLeft());
    update();
}

bool PopoverWindow::showRelativeToRect(const QRect &rect, QWidget *view, Edge preferredEdge)
{
    if (m_shown || !view)
        return false;
    m_anchorView = view;
    // An empty rectangle becomes a single pixel at its corner, so there is still a point to aim
    // at.
    m_anchorRect = rect.isValid() ? rect : QRect(rect.topLeft(), QSize(1, 1));
    m_preferredEdge = preferredEdge;
    applyWindowFlags();
    // Placed before it is shown, so it does not appear elsewhere first and then jump.
    reposition();
    followAnchor(true);
    Q_EMIT willShow();
    show();
    raise();
    if (m_behaviour == Behaviour::SemiTransient)
        activateWindow();
    return true;
}

void PopoverWindow::setPositioningRect(const QRect &rect)
{
    m_anchorRect = rect;
    if (m_shown)
        reposition();
}

QPainterPath PopoverWindow::outlinePath() const
{
    // Half a pixel inward, so a line one pixel wide falls on whole pixels inside the window.
    const QRectF full = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QRectF body = full;
    switch (m_edge) {
    case Edge::Bottom:
        body.setTop(body.top() + ArrowLength);
        break;
    case Edge::Top:
        body.setBottom(body.bottom() - ArrowLength);
        break;
    case Edge::Right:
        body.setLeft(body.left() + ArrowLength);
        break;
    case Edge::Left:
        body.setRight(body.right() - ArrowLength);
        break;
    }
    QPainterPath path;
    path.addRoundedRect(body, CornerRadius, CornerRadius);
    // placementFor() may put the tip on the window's far border. In a window 100 high a tip at y
    // 100 is pulled back to 99.5 so that it is not cut off.
    const QPointF tip(std::clamp<qreal>(m_arrowTip.x(), full.left(), full.right()),
                      std::clamp<qreal>(m_arrowTip.y(), full.top(), full.bottom()));
    const qreal half = ArrowWidth / 2.0;
    QPolygonF arrow;
    switch (m_edge) {
    case Edge::Bottom:
        // The arrow's base reaches one pixel into the body, so the two shapes overlap and join
        // without a seam.
        arrow << QPointF(tip.x() - half, body.top() + 1) << tip
              << QPointF(tip.x() + half, body.top() + 1);
        break;
    case Edge::Top:
        arrow << QPointF(tip.x() - half, body.bottom() - 1) << tip
              << QPointF(tip.x() + half, body.bottom() - 1);
        break;
    case Edge::Right:
        arrow << QPointF(body.left() + 1, tip.y() - half) << tip
              << QPointF(body.left() + 1, tip.y() + half);
        break;
    case Edge::Left:
        arrow << QPointF(body.right() - 1, tip.y() - half) << tip
              << QPointF(body.right() - 1, tip.y() + half);
        break;
    }
    QPainterPath arrowPath;
    arrowPath.addPolygon(arrow);
    arrowPath.closeSubpath();
    // Uniting the shapes removes the line between arrow and body, which the border stroke would
    // otherwise draw.
    return path.united(arrowPath);
}

void PopoverWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outlinePath();
    painter.fillPath(path, palette().color(QPalette::Window));
    QPen pen(CommonColorsHelper::colorWithAlpha(palette().color(QPalette::WindowText), 0.2));
    pen.setWidthF(BorderWidth);
    painter.strokePath(path, pen);
}

void PopoverWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PopoverWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A further show event during the same showing must not announce it again. The close flag is
    // reset here so that the next closing is reported.
    if (!m_shown) {
        m_shown = true;
        m_willCloseSent = false;
        Q_EMIT didShow();
    }
}

void PopoverWindow::closeEvent(QCloseEvent *event)
{
    // Sent here while the window is still visible; the hide event that follows then sends didClose
    // alone.
    if (m_shown && !m_willCloseSent) {
        m_willCloseSent = true;
        Q_EMIT willClose();
    }
    event->accept();
}

void PopoverWindow::followAnchor(bool follow)
{
    // Old filters go first, so a repeated call does not watch a widget twice. The guarded pointers
    // skip widgets deleted in the meantime.
    for (const QPointer<QWidget> &watched : std::as_const(m_watchedAnchorChain))
        if (watched)
            watched->removeEventFilter(this);
    m_watchedAnchorChain.clear();
    if (!follow)
        return;
    // The anchor moves when a list re-sorts under it, and with its parents when they scroll.
    for (QWidget *widget = m_anchorView; widget && !widget->isWindow();
         widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_watchedAnchorChain << widget;
    }
}

bool PopoverWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filters are installed before the window is shown, so moves up to then are ignored.
    // Events are passed on unchanged.
    if (m_shown && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        reposition();
    return QWidget::eventFilter(watched, event);
}

void PopoverWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    followAnchor(false);
    if (!m_shown)
        return;
    // A popover hidden without close() gets no close event, so willClose is sent here to keep the
    // pair complete.
    if (!m_willCloseSent) {
        m_willCloseSent = true;
        Q_EMIT willClose();
    }
    // Cleared before didClose, so a slot may open the popover again; showRelativeToRect() refuses
    // while the flag is set.
    m_shown = false;
    Q_EMIT didClose();
}
