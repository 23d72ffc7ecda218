/*
 * Samples a level source on a timer and paints the result as a row of segments. Each tick turns
 * the source's power into a level, and setting the level schedules a repaint. The painting code
 * then derives colour, brightness and rectangle from the segment index alone, so nothing is stored
 * per segment.
 */
#include "media/RecordLevelMeter.h"

#include "platform/CommonColorsHelper.h"
#include "platform/GraphicsAdditions.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace {

const QColor kRed(255, 59, 48);
const QColor kYellow(255, 204, 0);
const QColor kGreen(52, 199, 89);

} // namespace

RecordLevelMeter::RecordLevelMeter(QWidget *parent)
    : QWidget(parent)
{
}

RecordLevelMeter::~RecordLevelMeter()
{
    if (m_timer)
        m_timer->stop();
}

void RecordLevelMeter::setConnectionToMonitor(RecordLevelSource *connection)
{
    m_connection = connection;
    updateTimerForSource(connection);
}

void RecordLevelMeter::setAudioRecorderToMonitor(RecordLevelSource *recorder)
{
    m_recorder = recorder;
    updateTimerForSource(recorder);
}

// A non-null m_timer means the meter is ticking, so replacing one source by another keeps the
// running timer instead of starting a second one.
void RecordLevelMeter::updateTimerForSource(RecordLevelSource *source)
{
    if (source && !m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(TimerIntervalMilliseconds);
        connect(m_timer, &QTimer::timeout, this, &RecordLevelMeter::timerFired);
        m_timer->start();
    } else if (!source && m_timer) {
        m_timer->stop();
        // Deferred deletion keeps this valid even when called from a slot of the same timer.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
}

void RecordLevelMeter::setCurrentLevel(float level)
{
    m_currentLevel = level;
    update();
}

void RecordLevelMeter::setMaxLevel(int level)
{
    m_maxLevel = level;
    update();
}

void RecordLevelMeter::setSegments(int segments)
{
    m_segments = segments;
    update();
}

void RecordLevelMeter::timerFired()
{
    // A set connection wins even if it reports nothing; the recorder is not asked in its place.
    // With no reading the last level stays on show.
    std::optional<float> power;
    if (m_connection)
        power = m_connection->averagePowerLevel();
    else if (m_recorder)
        power = m_recorder->averagePowerLevel();
    // For example, -45 dB becomes level 25, which lights 12 of 24 segments at the default maximum
    // of 50.
    if (power)
        setCurrentLevel(*power + 70.0f);
}

// With 24 segments, 0 to 7 are red, 8 to 15 yellow and 16 to 23 green: 8/24 is 0.333, just past
// the first limit.
QColor RecordLevelMeter::colorOfSegment(int index) const
{
    const double f = m_segments > 0 ? static_cast<double>(index) / m_segments : 0;
    if (f < 0.33)
        return kRed;
    if (f < 0.66)
        return kYellow;
    return kGreen;
}

qreal RecordLevelMeter::highlightOfSegment(int index) const
{
    // A maximum of 0 would divide by zero, so the row is then wholly lit or wholly dark.
    if (m_maxLevel == 0)
        return m_currentLevel > 0 ? 1 : 0;
    // Level 30 of 50 over 24 segments gives 14.4: segments 0 to 13 are full, segment 14 is lit by
    // 0.4 and the rest clamp to 0.
    const qreal highlight = static_cast<qreal>(m_currentLevel) / m_maxLevel * m_segments - index;
    return std::clamp<qreal>(highlight, 0, 1);
}

QRectF RecordLevelMeter::rectOfSegment(int index) const
{
    if (m_segments < 1)
        return {};
    // Whole-pixel division keeps the segments equally wide; a width of 250 with 24 segments gives
    // a pitch of 10.
    const int pitch = width() / m_segments;
    return QRectF(5 + index * pitch, 0, pitch - 4, height());
}

void RecordLevelMeter::drawSegmentInRect(QPainter &painter, const QRectF &rect, const QColor &color,
                                         qreal highlight)
{
    // The fraction for black falls from 0.9 when unlit to 0.2 when fully lit; a highlight of 0.4
    // gives 0.62.
    const QColor base = CommonColorsHelper::blendedColor(color, (1 - highlight) * 0.7 + 0.2, Qt::black);
    const QSizeF size(rect.width() - 2, rect.height() - 2);
    auto rounded = [&](const QPointF &origin) {
        QPainterPath path;
        path.addRoundedRect(QRectF(origin, size), 3, 3);
        return path;
    };
    // The three shapes share one size, 2 px smaller than the rectangle, so their offsets stay
    // inside it. The gradient goes last and leaves only the edges of the other two visible.
    painter.fillPath(rounded(rect.topLeft() + QPointF(1.5, 2)), QColor(255, 255, 255, 51));
    painter.fillPath(rounded(rect.topLeft()), QColor(0, 0, 0, 26));
    GraphicsAdditions::fillPathWithGradient(painter, rounded(rect.topLeft() + QPointF(1, 1)),
                                            CommonColorsHelper::blendedColor(base, 0.1, Qt::white), base);
}

void RecordLevelMeter::paintEvent(QPaintEvent *)
{
    if (m_segments < 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_segments; ++i)
        drawSegmentInRect(painter, rectOfSegment(i), colorOfSegment(i), highlightOfSegment(i));
}
