/*
 * Events from the globe's list controller are laid out along a horizontal year axis. reload()
 * takes the selection's events, separates the undated ones, sorts the rest by day and sets the
 * axis range; painting and hit testing then work from that state through xForEvent. Controller
 * callbacks for content and selection both lead to reload(), which also drops old item pointers.
 * The view does not own the items, and a click is handed to the globe view.
 */
#include "corewidgets/VirtualGlobeTimelineView.h"

#include "core/maps/MapsControllerDataSources.h"
#include "core/maps/VirtualGlobeConfiguration.h"
#include "corewidgets/VirtualGlobeView.h"
#include "platform/CommonColorsHelper.h"

#include <QDate>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

VirtualGlobeTimelineView::VirtualGlobeTimelineView(const QRect &frame, VirtualGlobeView *globeView, QWidget *parent)
    : QWidget(parent)
    , m_globeView(globeView)
{
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
    reload();
}

VirtualGlobeTimelineView::~VirtualGlobeTimelineView()
{
    teardown();
}

void VirtualGlobeTimelineView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything else, so a later reload() finds no controller and leaves the list empty.
    m_tornDown = true;
    // The globe view is held by a QPointer, which turns null if that view is destroyed first; then
    // there is nothing to unregister from.
    if (m_globeView && m_globeView->virtualGlobeListController())
        m_globeView->virtualGlobeListController()->removeDelegate(this);
    m_dated.clear();
}

void VirtualGlobeTimelineView::reload()
{
    m_dated.clear();
    m_undated = 0;
    // Equal years mean no range, and xForYear answers that with the middle of the axis.
    m_firstYear = m_lastYear = 0;
    VirtualGlobeListController *controller = m_globeView && !m_tornDown ? m_globeView->virtualGlobeListController() : nullptr;
    if (controller) {
        for (VirtualGlobeEventItem *item : controller->eventItemsOfSelection()) {
            if (item->year() > 0)
                m_dated << item;
            else
                ++m_undated;
        }
        // eventItemAt does a binary search on this list, so it must stay in date order.
        std::sort(m_dated.begin(), m_dated.end(), [](const VirtualGlobeEventItem *a, const VirtualGlobeEventItem *b) {
            return a->sortDay() < b->sortDay();
        });
        if (!m_dated.isEmpty()) {
            m_firstYear = m_dated.first()->year();
            m_lastYear = m_dated.last()->year();
            // At least a decade, so that one event sits in the middle.
            if (m_lastYear - m_firstYear < 10) {
                // Events in 1850 and 1853 give the middle 1851 and an axis from 1846 to 1856; a
                // single event in 1900 gives 1895 to 1905.
                const int middle = (m_firstYear + m_lastYear) / 2;
                m_firstYear = middle - 5;
                m_lastYear = middle + 5;
            }
        }
    }
    update();
}

// Room for a four-digit year plus 10 pixels and the margin is kept on both sides for the labels.
// If the year is 28 wide, each side takes 50, so a view 400 wide has its axis from 50 to 350. A
// narrow view gets an axis of width zero, not a negative one.
QRectF VirtualGlobeTimelineView::axisRect() const
{
    const QFontMetricsF metrics(font());
    const double textWidth = metrics.horizontalAdvance(QStringLiteral("0000")) + 10;
    return QRectF(Margin + textWidth, 0, std::max(0.0, width() - 2 * (Margin + textWidth)), height());
}

double VirtualGlobeTimelineView::xForYear(double year) const
{
    const QRectF axis = axisRect();
    if (m_lastYear <= m_firstYear)
        return axis.center().x();
    // On an axis from 50 to 350 for 1850 to 1900, the year 1875 lands at 200.
    return axis.left() + (year - m_firstYear) / double(m_lastYear - m_firstYear) * axis.width();
}

double VirtualGlobeTimelineView::xForEvent(const VirtualGlobeEventItem *item) const
{
    // Within its year by the day of the year.
    const QDate date = QDate::fromJulianDay(item->sortDay());
    // 1 January sits exactly on the year's position and 2 July about half a year further. If the
    // day is not a valid date, the event goes to the middle of its year.
    const double fraction = date.isValid() ? (date.dayOfYear() - 1) / double(date.daysInYear()) : 0.5;
    return xForYear(item->year() + fraction);
}

// Only the horizontal distance counts, so a click at any height can hit. With dots at 95, 103 and
// 110 and a click at 100, the search starts at 95, moves on to 103 and stops at 110. On a tie the
// earlier event wins, and a dot exactly 8 away is not hit.
VirtualGlobeEventItem *VirtualGlobeTimelineView::eventItemAt(const QPointF &point) const
{
    VirtualGlobeEventItem *found = nullptr;
    double best = 8;
    // The dots are in x order: look near the point only.
    const auto begin = std::lower_bound(m_dated.begin(), m_dated.end(), point.x() - best,
                                        [this](const VirtualGlobeEventItem *item, double x) { return xForEvent(item) < x; });
    for (auto it = begin; it != m_dated.end(); ++it) {
        const double d = std::abs(xForEvent(*it) - point.x());
        // The limit shrinks with each better match, so the loop ends as soon as no later dot can
        // be nearer.
        if (xForEvent(*it) > point.x() + best)
            break;
        if (d < best) {
            best = d;
            found = *it;
        }
    }
    return found;
}

void VirtualGlobeTimelineView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    const QColor text = dark ? QColor(0xdd, 0xdd, 0xdd) : QColor(0x44, 0x44, 0x44);
    const QRectF axis = axisRect();
    // The half pixel centres the one-pixel axis line on a pixel row; with antialiasing it would
    // otherwise smear over two rows.
    const double y = std::round(height() / 2.0) + 0.5;
    QFont small = font();
    small.setPixelSize(10);
    painter.setFont(small);
    if (m_dated.isEmpty()) {
        painter.setPen(text);
        const QString message = m_undated > 0
                                    ? coreVirtualGlobeText(QStringLiteral("_VirtualGlobe_Timeline_UndatedFormat")).arg(m_undated)
                                    : coreVirtualGlobeText(QStringLiteral("_VirtualGlobe_Timeline_NoEvents"));
        painter.drawText(rect(), Qt::AlignCenter, painter.fontMetrics().elidedText(message, Qt::ElideRight, width()));
        return;
    }
    painter.setPen(QPen(dark ? QColor(255, 255, 255, 90) : QColor(0, 0, 0, 70), 1));
    painter.drawLine(QPointF(axis.left(), y), QPointF(axis.right(), y));
    painter.setPen(text);
    painter.drawText(QRectF(0, 0, axis.left() - 8, height()), Qt::AlignRight | Qt::AlignVCenter, QString::number(m_firstYear));
    painter.drawText(QRectF(axis.right() + 8, 0, width() - axis.right() - 8, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(m_lastYear));
    VirtualGlobeListController *controller = m_globeView ? m_globeView->virtualGlobeListController() : nullptr;
    const VirtualGlobeEventItem *selected = controller ? controller->selectedEventItem() : nullptr;
    if (m_dated.size() > MaximumDots) {
        // How many events fall on each column, as bars.
        const int columns = std::max(1, int(axis.width() / 2));
        std::vector<int> counts(size_t(columns), 0);
        // An event late in the last year lies beyond the axis end, since its fraction of a year is
        // added to that year. The clamp counts it in the last column.
        for (const VirtualGlobeEventItem *item : std::as_const(m_dated))
            ++counts[size_t(std::clamp(int((xForEvent(item) - axis.left()) / 2), 0, columns - 1))];
        const int most = *std::max_element(counts.begin(), counts.end());
        painter.setPen(Qt::NoPen);
        painter.setBrush(dark ? QColor(0x7f, 0xb2, 0xff) : QColor(0x2b, 0x6c, 0xc4));
        const double maxHeight = height() / 2.0 - 4;
        for (int c = 0; c < columns; ++c) {
            if (!counts[size_t(c)])
                continue;
            // The square root keeps sparse columns visible beside full ones. In a view 60 high the
            // limit is 26, so a column with 25 events against a maximum of 100 reaches 13 above
            // and below the axis instead of 6.5.
            const double h = std::max(1.0, std::sqrt(counts[size_t(c)] / double(most)) * maxHeight);
            painter.drawRect(QRectF(axis.left() + 2 * c, y - h, 1.6, 2 * h));
        }
    } else {
        for (const VirtualGlobeEventItem *item : std::as_const(m_dated)) {
            if (item == selected)
                continue;
            painter.setPen(QPen(dark ? QColor(0, 0, 0, 140) : QColor(255, 255, 255, 200), 1));
            painter.setBrush(MapsEventData::colourForKind(item->kind()));
            painter.drawEllipse(QPointF(xForEvent(item), y), 4, 4);
        }
    }
    // The selected event is drawn last so that no other dot or bar covers it. An undated one has
    // no place on the axis.
    if (selected && selected->year() > 0) {
        painter.setPen(QPen(dark ? QColor(Qt::white) : QColor(0x10, 0x10, 0x10), 2));
        painter.setBrush(MapsEventData::colourForKind(selected->kind()));
        painter.drawEllipse(QPointF(xForEvent(selected), y), 6, 6);
    }
}

void VirtualGlobeTimelineView::mousePressEvent(QMouseEvent *event)
{
    // A hit goes to showEventItem, which focuses the event and turns the globe but leaves the
    // controller's selection as it is.
    VirtualGlobeEventItem *item = eventItemAt(event->position());
    if (item && m_globeView)
        m_globeView->showEventItem(item);
}
