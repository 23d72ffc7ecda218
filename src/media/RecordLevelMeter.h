#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>

class QTimer;

// Where a level meter reads the input level: the average power of the audio coming in, in
// decibels (0 at full scale), or nothing while there is no audio channel.
class RecordLevelSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::optional<float> averagePowerLevel() = 0;
};

// The input level of a recording as a row of coloured segments: the low third red, the middle
// yellow and the top third green. The level shown is the source's power plus 70 dB; a level of
// maxLevel (50, i.e. -20 dB) or more lights every segment. The meter samples its source every
// 30 ms while it has one; handing in none stops the timer. Main thread only.
class RecordLevelMeter : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TimerIntervalMilliseconds = 30;

    explicit RecordLevelMeter(QWidget *parent = nullptr);
    ~RecordLevelMeter() override;

    // The audio of a camera recording and of a sound recording; the first wins when both are
    // set. Not owned; a source that goes away is dropped.
    void setConnectionToMonitor(RecordLevelSource *connection);
    void setAudioRecorderToMonitor(RecordLevelSource *recorder);
    RecordLevelSource *connection() const { return m_connection; }
    RecordLevelSource *recorder() const { return m_recorder; }

    float currentLevel() const { return m_currentLevel; }
    void setCurrentLevel(float level);
    int maxLevel() const { return m_maxLevel; }
    void setMaxLevel(int level);
    int segments() const { return m_segments; }
    void setSegments(int segments);
    QTimer *timer() const { return m_timer; }

    // One sample of the source.
    void timerFired();

    // How segment i is drawn: its colour, how far it is lit (0..1) and its rectangle.
    QColor colorOfSegment(int index) const;
    qreal highlightOfSegment(int index) const;
    QRectF rectOfSegment(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateTimerForSource(RecordLevelSource *source);
    static void drawSegmentInRect(QPainter &painter, const QRectF &rect, const QColor &color,
                                  qreal highlight);

    float m_currentLevel = 0;
    int m_maxLevel = 50;
    int m_segments = 24;
    QPointer<RecordLevelSource> m_connection;
    QPointer<RecordLevelSource> m_recorder;
    QTimer *m_timer = nullptr;
};
