#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class ControlsSpinner;
#include <QLabel>
class QTimer;

class RecordStatusViewDelegate
{
public:
    virtual ~RecordStatusViewDelegate() = default;
    // Sent once, when the countdown has run out.
    virtual void timeElapsed() = 0;
};

// The countdown before a recording or a snapshot, then the recording light and the elapsed
// time. The countdown runs from 2.99 seconds down to 0 following the clock, not the number of
// ticks: each second shows its digit (3, 2, 1) sliding 20 points to the left while it fades.
// When it crosses 0 the delegate gets timeElapsed; from then on the light blinks about every
// 0.32 seconds and the time field, when there is one, shows the minutes and seconds recorded
// ("00:12"). While a recording is being saved a spinner can take the place of all that.
//
// The view ticks every 30 ms on a QTimer of the main thread; the clock it reads is injectable
// so that the countdown can be driven without waiting. Main thread only.
class RecordStatusView : public QWidget
{
    Q_OBJECT
public:
    // Milliseconds of a steady clock.
    using Clock = std::function<qint64()>;
    static constexpr int TimerIntervalMilliseconds = 30;
    static constexpr float CountdownSeconds = 2.99f;

    explicit RecordStatusView(QWidget *parent = nullptr);
    ~RecordStatusView() override;

    // Not owned.
    void setDelegate(RecordStatusViewDelegate *delegate) { m_delegate = delegate; }
    RecordStatusViewDelegate *delegate() const { return m_delegate; }
    void setTextFieldToShowRecordingTime(QLabel *textField);
    QLabel *textFieldToShowRecordingTime() const { return m_textFieldToShowRecordingTime; }
    // The clock ticks read; a steady clock unless replaced.
    void setClock(Clock clock);

    // Removes a spinner, restarts the timer and the countdown and empties the time field.
    void startTimerAndCallDelegateWhenReady();
    // One tick: updates the time field, follows the clock, redraws and tells the delegate at
    // the crossing.
    void timerFired();
    void stopTimer();
    void hideIntermediateProgressIndicator();
    // Stops the timer and shows a centred spinner at once, before blocking work that follows.
    void stopAndDisplayIntermediateProgressIndicator();

    QTimer *timer() const { return m_timer; }
    bool isTimerRunning() const { return m_timer != nullptr; }
    // Seconds left of the countdown; negative values are the time recorded so far.
    float timeLeft() const { return m_timeLeft; }
    ControlsSpinner *intermediateProgressIndicator() const;

    // What the view draws now. The digit of the countdown (0 when none is drawn), its offset
    // from the centre along x and its opacity.
    int countdownDigit() const;
    qreal countdownOffset() const;
    qreal countdownOpacity() const;
    // "RecordingLightOn" or "RecordingLightOff" while recording, empty otherwise; and the
    // light's opacity (it fades in during the first second).
    QString recordingLightImageName() const;
    qreal recordingLightOpacity() const;
    // "%02d:%02d" of the recorded seconds.
    static QString recordingTimeText(float timeLeft);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawsNothing() const;
    qint64 now() const;

    RecordStatusViewDelegate *m_delegate = nullptr;
    QPointer<QLabel> m_textFieldToShowRecordingTime;
    QTimer *m_timer = nullptr;
    float m_timeLeft = 0;
    bool m_hasLastFireDate = false;
    qint64 m_lastFireDate = 0;
    QPointer<ControlsSpinner> m_intermediateProgressIndicator;
    Clock m_clock;
};
