/*
 * Draws and runs a slider with two knobs for a range of years, and arrows that move the whole
 * range by its own length. The control keeps three sets of values: the years last given to it, the
 * knob targets that dragging changes, and the shown positions that glide towards the targets on a
 * timer. A press picks a knob or an arrow, moves drag the knob, and the release reports the result
 * to the delegate, which also decides whether changes are allowed. New years come in through
 * updateWithYears().
 */
#include "treeviews/MapsDiagramPaneTimeframeControl.h"

#include "core/maps/MapsControllerDataSources.h"
#include "platform/CommonColorsHelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

MapsDiagramPaneTimeframeControl::MapsDiagramPaneTimeframeControl(QWidget *parent) : QWidget(parent)
{
    setFixedSize(300, 40);
    m_animationTimer.setInterval(AnimationIntervalMilliseconds);
    connect(&m_animationTimer, &QTimer::timeout, this, &MapsDiagramPaneTimeframeControl::animationTimerFired);
}

MapsDiagramPaneTimeframeControl::~MapsDiagramPaneTimeframeControl()
{
    m_animationTimer.stop();
}

void MapsDiagramPaneTimeframeControl::updateWithDataSource(const BaseMapsControllerDataSource *dataSource)
{
    if (!dataSource)
        updateWithYears(0, 0, 0, 0);
    else
        updateWithYears(dataSource->minYear(), dataSource->maxYear(), dataSource->fromYear(), dataSource->toYear());
}

void MapsDiagramPaneTimeframeControl::updateWithYears(int minYear, int maxYear, int fromYear, int toYear)
{
    m_minYear = minYear;
    m_maxYear = maxYear;
    m_fromYear = fromYear;
    m_toYear = toYear;
    // The targets always lie within the years, also when the years shrink under a knob.
    m_fromKnob = std::clamp(fromYear, minYear, std::max(minYear, maxYear));
    m_toKnob = std::clamp(toYear, minYear, std::max(minYear, maxYear));
    // A shown position of 0 or less counts as not placed yet, so the first years put the knobs
    // straight on their targets and later ones let them glide.
    if (m_displayFrom <= 0)
        m_displayFrom = float(m_fromKnob);
    if (m_displayTo <= 0)
        m_displayTo = float(m_toKnob);
    limitDisplayPositions();
    update();
    startAnimation();
}

// The pixel's share of the track is scaled to the years, with the fraction cut off: the middle of
// 1800-2000 gives 1900. Unclamped, a press beside the track can give a year outside the range,
// 1799.5 becoming 1799, which mousePressEvent() uses to ignore it.
int MapsDiagramPaneTimeframeControl::yearForXPosition(int x, bool clampYearToRange) const
{
    const int track = width() - 2 * LeftRightSpacing;
    if (m_maxYear == m_minYear || track <= 0)
        return m_minYear;
    float year = float(m_maxYear - m_minYear) * (float(x - LeftRightSpacing) / float(track)) + float(m_minYear);
    if (clampYearToRange)
        year = std::clamp(year, float(m_minYear), float(m_maxYear));
    // Converting a float that does not fit into an int is undefined in C++, so infinite or huge
    // values become the first year.
    if (!std::isfinite(year) || std::abs(year) > 1e7f)
        return m_minYear;
    return int(year);
}

float MapsDiagramPaneTimeframeControl::xPositionForYear(float year) const
{
    const int track = width() - 2 * LeftRightSpacing;
    if (m_maxYear == m_minYear || track <= 0)
        return float(LeftRightSpacing);
    return float(LeftRightSpacing) + (year - float(m_minYear)) / (float(m_maxYear - m_minYear) / float(track));
}

// Without a delegate nothing can change, which lets mouseReleaseEvent() call the delegate
// unchecked afterwards. The casts are there because the delegate takes a non-const control.
bool MapsDiagramPaneTimeframeControl::canChange() const
{
    return m_delegate && const_cast<MapsDiagramPaneTimeframeControlDelegate *>(m_delegate)
                             ->canTimeframeControlChangeTimeframe(const_cast<MapsDiagramPaneTimeframeControl *>(this));
}

// The range has to be shorter than half of all years and fit once more before itself. With
// 1800-2000, a range of 1900-1920 can go back to 1880, but 1810-1830 cannot, as 1790 lies before
// 1800.
bool MapsDiagramPaneTimeframeControl::jumpBackControlEnabled() const
{
    const int window = m_toYear - m_fromYear, half = (m_maxYear - m_minYear) / 2;
    return window < half && m_fromYear - window >= m_minYear && canChange();
}

bool MapsDiagramPaneTimeframeControl::jumpNextControlEnabled() const
{
    const int window = m_toYear - m_fromYear, half = (m_maxYear - m_minYear) / 2;
    return window < half && m_toYear + window <= m_maxYear && canChange();
}

QRect MapsDiagramPaneTimeframeControl::knobRect(float displayYear) const
{
    return QRect(int(xPositionForYear(displayYear)) - 10, trackMidY() - 10, 20, 20);
}

// Year labels are 30 wide and centred on their knobs, so when the knobs come close the to year's
// label is left out and the from year's stays.
bool MapsDiagramPaneTimeframeControl::showsToYearLabel() const
{
    return !rectForFromControl().intersects(rectForToControl().adjusted(-15, 0, 15, 0));
}

void MapsDiagramPaneTimeframeControl::limitDisplayPositions()
{
    m_displayFrom = std::max(m_displayFrom, float(m_minYear));
    m_displayTo = std::min(m_displayTo, float(m_maxYear));
}

void MapsDiagramPaneTimeframeControl::startAnimation()
{
    // A running timer reads the targets at every tick, so new targets need no restart.
    if (m_animationTimer.isActive() || (m_displayFrom == float(m_fromKnob) && m_displayTo == float(m_toKnob)))
        return;
    m_animationTimer.start();
}

// Puts the knobs on their targets at once, so that the hit tests in a press or release work with
// final positions, not with ones in motion.
void MapsDiagramPaneTimeframeControl::stopAnimation()
{
    if (!m_animationTimer.isActive())
        return;
    m_animationTimer.stop();
    m_displayFrom = float(m_fromKnob);
    m_displayTo = float(m_toKnob);
    limitDisplayPositions();
    update();
}

// Each tick covers a fifth of the way left: from 1900 towards 1920 the knob stands at 1904, then
// at 1907.2. Below 0.1 it snaps to the target, because the exact comparison that stops the timer
// might otherwise not be met.
void MapsDiagramPaneTimeframeControl::animationTimerFired()
{
    if (m_displayFrom == float(m_fromKnob) && m_displayTo == float(m_toKnob))
        m_animationTimer.stop();
    auto glide = [](float display, int target) {
        if (std::abs(display - float(target)) < 0.1f)
            return float(target);
        return display - (display - float(target)) / 5;
    };
    m_displayFrom = glide(m_displayFrom, m_fromKnob);
    m_displayTo = glide(m_displayTo, m_toKnob);
    limitDisplayPositions();
    update();
}

void MapsDiagramPaneTimeframeControl::resizeEvent(QResizeEvent *event)
{
    stopAnimation();
    QWidget::resizeEvent(event);
}

void MapsDiagramPaneTimeframeControl::mousePressEvent(QMouseEvent *event)
{
    m_didHitFrom = m_didHitTo = m_didHitJumpBack = m_didHitJumpNext = false;
    if (m_minYear == m_maxYear || !canChange())
        return;
    stopAnimation();
    const QPoint point = event->position().toPoint();
    if (jumpBackControlEnabled() && rectForJumpBackControl().contains(point)) {
        m_didHitJumpBack = true;
        update();
        return;
    }
    if (jumpNextControlEnabled() && rectForJumpNextControl().contains(point)) {
        m_didHitJumpNext = true;
        update();
        return;
    }
    const bool overlap = rectForFromControl().intersects(rectForToControl());
    if (rectForFromControl().contains(point))
        m_didHitFrom = true;
    else if (rectForToControl().contains(point))
        m_didHitTo = true;
    // Where the knobs overlap the from knob is found first. If it already stands at the first year
    // it has hardly any room on either side, so the to knob is taken; the mirrored case applies at
    // the last year.
    if (overlap && m_didHitFrom && m_fromYear == m_minYear) {
        m_didHitFrom = false;
        m_didHitTo = true;
    } else if (overlap && m_didHitTo && m_toYear == m_maxYear) {
        m_didHitTo = false;
        m_didHitFrom = true;
    }
    if (m_didHitFrom || m_didHitTo)
        return;
    const int year = yearForXPosition(point.x(), false);
    if (year < m_minYear || year > m_maxYear)
        return;
    if (year < m_fromKnob) {
        m_didHitFrom = true;
    } else if (year > m_toKnob) {
        m_didHitTo = true;
    } else {
        // The nearer knob jumps to the pressed year: with knobs at 1900 and 1920, 1905 takes the
        // from knob and 1915 the to knob. At 1910, equally far from both, neither moves.
        const int toFrom = year - m_fromKnob, toTo = m_toKnob - year;
        if (toFrom < toTo)
            m_didHitFrom = true;
        else if (toTo < toFrom)
            m_didHitTo = true;
    }
    if (m_didHitFrom) {
        // The knobs stay at least one year apart. The delegate is not told until the release.
        m_fromKnob = std::min(year, m_toKnob - 1);
        m_displayFrom = float(m_fromKnob);
    } else if (m_didHitTo) {
        m_toKnob = std::max(year, m_fromKnob + 1);
        m_displayTo = float(m_toKnob);
    }
    update();
}

void MapsDiagramPaneTimeframeControl::mouseMoveEvent(QMouseEvent *event)
{
    const int year = yearForXPosition(event->position().toPoint().x());
    if (m_didHitFrom) {
        m_fromKnob = std::min(year, m_toKnob - 1);
        m_displayFrom = float(m_fromKnob);
        update();
    } else if (m_didHitTo) {
        m_toKnob = std::max(year, m_fromKnob + 1);
        m_displayTo = float(m_toKnob);
        update();
    }
}

void MapsDiagramPaneTimeframeControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (!canChange())
        return;
    stopAnimation();
    const QPoint point = event->position().toPoint();
    const int year = yearForXPosition(point.x());
    if (m_didHitFrom) {
        m_fromKnob = std::min(year, m_toKnob - 1);
        m_displayFrom = float(m_fromKnob);
        m_delegate->timeframeControlDidChangeFromYearTo(this, m_fromKnob);
    } else if (m_didHitTo) {
        m_toKnob = std::max(year, m_fromKnob + 1);
        m_displayTo = float(m_toKnob);
        m_delegate->timeframeControlDidChangeToYearTo(this, m_toKnob);
    } else if (m_didHitJumpBack || m_didHitJumpNext) {
        const bool back = m_didHitJumpBack;
        const bool enabled = back ? jumpBackControlEnabled() : jumpNextControlEnabled();
        const QRect rect = back ? rectForJumpBackControl() : rectForJumpNextControl();
        // Releasing outside the arrow, or when the jump no longer fits, cancels it.
        if (enabled && rect.contains(point)) {
            const int shift = (m_toYear - m_fromYear) * (back ? -1 : 1);
            // Worked out before the delegate is called, because its handling may come back through
            // updateWithYears() and change the years and knobs. From 1900-1920 a forward jump
            // gives 1920-1940.
            const int newTo = m_toKnob + shift, newFrom = m_fromKnob + shift;
            // The to year first, then the from year, in both directions.
            m_delegate->timeframeControlDidChangeToYearTo(this, newTo);
            m_delegate->timeframeControlDidChangeFromYearTo(this, newFrom);
            // Set here too, so that the knobs glide to the new range even if the delegate sends no
            // new years.
            m_toKnob = std::clamp(newTo, m_minYear, m_maxYear);
            m_fromKnob = std::clamp(newFrom, m_minYear, m_maxYear);
            startAnimation();
        }
    }
    m_didHitFrom = m_didHitTo = m_didHitJumpBack = m_didHitJumpNext = false;
    update();
}

void MapsDiagramPaneTimeframeControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = CommonColorsHelper::generalAppTintColor();
    QPainterPath track;
    track.addRoundedRect(QRectF(LeftRightSpacing, trackMidY() - 5, width() - 2 * LeftRightSpacing, 10), 5, 5);
    painter.fillPath(track, CommonColorsHelper::colorWithAlpha(tint, 0.25));
    auto arrow = [&](const QRect &rect, bool pointingLeft, bool pressed) {
        const QRectF r = QRectF(rect).adjusted(2, 2, -2, -2);
        QPolygonF triangle;
        if (pointingLeft)
            triangle << QPointF(r.left(), r.center().y()) << r.topRight() << r.bottomRight();
        else
            triangle << QPointF(r.right(), r.center().y()) << r.topLeft() << r.bottomLeft();
        painter.setPen(Qt::NoPen);
        painter.setBrush(CommonColorsHelper::colorWithAlpha(tint, pressed ? 1.0 : 0.8));
        painter.drawPolygon(triangle);
    };
    if (jumpBackControlEnabled())
        arrow(rectForJumpBackControl(), true, m_didHitJumpBack);
    if (jumpNextControlEnabled())
        arrow(rectForJumpNextControl(), false, m_didHitJumpNext);
    // No years at all, as after updateWithDataSource() with null, or a single year leaves nothing
    // to choose, so the knobs are left out.
    if (m_maxYear < 1 || m_maxYear == m_minYear)
        return;
    drawKnob(painter, rectForFromControl(), m_didHitFrom, m_displayFrom, true);
    drawKnob(painter, rectForToControl(), m_didHitTo, m_displayTo, showsToYearLabel());
}

void MapsDiagramPaneTimeframeControl::drawKnob(QPainter &painter, const QRect &rect, bool dragging, float year, bool showYear)
{
    const QRectF circle = QRectF(rect).adjusted(2, 2, -2, -2);
    painter.save();
    for (int i = 3; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 22));
        painter.drawEllipse(circle.translated(0, 1).adjusted(-i, -i, i, i));
    }
    painter.setBrush(dragging ? QColor(255, 255, 255, 128) : QColor(Qt::white));
    painter.setPen(dragging ? QPen(Qt::white, 1.5) : QPen(QColor(0, 0, 0, 40), 0.5));
    painter.drawEllipse(circle);
    painter.restore();
    if (!showYear)
        return;
    const int x = int(xPositionForYear(year));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(CommonColorsHelper::colorWithAlpha(CommonColorsHelper::labelColor(), 0.75));
    // The fraction is cut off, so a knob gliding through 1907.2 is labelled 1907.
    painter.drawText(QRect(x - 15, height() - 20, 30, 16), Qt::AlignCenter, QString::number(int(year)));
}
