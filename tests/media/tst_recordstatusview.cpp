// The countdown and recording light before and during a recording, and the input level meter:
// what they draw and when the countdown tells its owner, over a clock the test moves.

#include "media/RecordLevelMeter.h"
#include "media/RecordStatusView.h"

#include "controls/ControlsSpinner.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// Drives a recording view and a level meter through their public calls, then checks state, label
// text and pixels. Over the fake clock a test sets up the view, starts it, moves the clock and
// calls timerFired() by hand, one call per tick. The first tick only takes the time, so the clock
// has to move after it. The view reads the clock and reports the end of the countdown to the
// delegate, which counts the calls. The meter gets its readings from a scripted source. Some tests
// run the event loop instead, so that the real timer ticks.
struct Delegate : RecordStatusViewDelegate
{
    int calls = 0;
    float timeLeftAtCall = 0;
    RecordStatusView *view = nullptr;
    void timeElapsed() override
    {
        ++calls;
        if (view)
            timeLeftAtCall = view->timeLeft();
    }
};

struct FakeClock
{
    qint64 now = 1000000;
    RecordStatusView::Clock clock()
    {
        // The lambda keeps a pointer to this object and reads now at each call, so changing now
        // moves the view's time. The object must stay in place while the view uses it; the tests
        // declare it before the view, so it is destroyed later.
        return [this] { return now; };
    }
};

class ScriptedSource : public RecordLevelSource
{
public:
    QList<std::optional<float>> powers;
    int reads = 0;
    std::optional<float> averagePowerLevel() override
    {
        ++reads;
        if (powers.isEmpty())
            return std::nullopt;
        // Gives the readings in order and then repeats the last one, so extra timer ticks do not
        // change the result. With {-30, -10} the reads give -30, -10, -10.
        return powers.size() > 1 ? powers.takeFirst() : powers.first();
    }
};

// The brightest red seen in the widget: the light is on when it is bright.
int maxRed(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red has to exceed green by more than 60, which leaves out white and grey: 255, 255,
            // 255 does not count, but 255, 59, 48 does, since 255 > 119. Without such a pixel the
            // result is 0.
            if (c.red() > c.green() + 60)
                best = std::max(best, c.red());
        }
    return best;
}

} // namespace

class TestRecordStatusView : public QObject
{
    Q_OBJECT

private slots:
    void countdownShowsThreeTwoOneAndEndsOnceAtTheCrossing()
    {
        FakeClock clock;
        RecordStatusView view;
        view.resize(120, 60);
        QLabel timeField;
        Delegate delegate;
        delegate.view = &view;
        view.setDelegate(&delegate);
        view.setTextFieldToShowRecordingTime(&timeField);
        view.setClock(clock.clock());
        // Leftover text, so that the empty field after the start proves that starting clears it.
        timeField.setText(QStringLiteral("stale"));

        view.startTimerAndCallDelegateWhenReady();
        QVERIFY(view.isTimerRunning());
        QCOMPARE(view.timer()->interval(), 30);
        QCOMPARE(timeField.text(), QString());

        QList<int> digits;
        qint64 crossedAt = -1;
        QStringList fieldAfterCrossing;
        const qint64 start = clock.now;
        for (int tick = 0; tick < 200; ++tick) {
            view.timerFired();
            // A digit of 0 means none is shown. Appending only on a change folds the ticks of one
            // digit into one entry, and a digit that came back later would appear as an extra
            // entry.
            if (const int digit = view.countdownDigit(); digit && (digits.isEmpty() || digits.last() != digit))
                digits << digit;
            if (delegate.calls == 1 && crossedAt < 0) {
                crossedAt = clock.now - start;
                QCOMPARE(timeField.text(), QString()); // still empty at the crossing tick
            } else if (crossedAt >= 0 && fieldAfterCrossing.size() < 2) {
                fieldAfterCrossing << timeField.text();
            }
            // 200 ticks of 30 ms cover 6 s, about twice the countdown, so a second call to the
            // delegate would be counted. The crossing comes at 3000 ms, the first multiple of 30
            // past 2990.
            clock.now += 30;
        }
        QCOMPARE(digits, QList<int>({3, 2, 1}));
        QCOMPARE(delegate.calls, 1);
        // The first tick only takes the time: the crossing comes 2.99 s after it, at a tick.
        QVERIFY2(crossedAt >= 2990 && crossedAt < 3020, qPrintable(QString::number(crossedAt)));
        QVERIFY(delegate.timeLeftAtCall <= 0);
        QCOMPARE(fieldAfterCrossing.first(), QStringLiteral("00:00"));
    }

    void countdownFollowsTheClockNotTheTicks()
    {
        // Ticks that arrive late (a busy event loop) still end the countdown on time.
        FakeClock clock;
        RecordStatusView view;
        Delegate delegate;
        view.setDelegate(&delegate);
        view.setClock(clock.clock());
        view.startTimerAndCallDelegateWhenReady();
        view.timerFired();
        // 2.99 - 1.5 leaves 1.49 s, shown as 2: the digit is the time left, rounded up.
        clock.now += 1500;
        view.timerFired();
        QCOMPARE(view.countdownDigit(), 2);
        QCOMPARE(delegate.calls, 0);
        clock.now += 1500;
        view.timerFired();
        QCOMPARE(delegate.calls, 1);
        clock.now += 1500;
        view.timerFired();
        QCOMPARE(delegate.calls, 1);
    }

    void timeFieldShowsMinutesAndSeconds_data()
    {
        QTest::addColumn<int>("recordedMs");
        QTest::addColumn<QString>("shown");
        QTest::newRow("start") << 0 << QStringLiteral("00:00");
        // Seconds are cut off, not rounded, so 990 ms still reads 00:00.
        QTest::newRow("just under a second") << 990 << QStringLiteral("00:00");
        QTest::newRow("twelve seconds") << 12500 << QStringLiteral("00:12");
        QTest::newRow("over a minute") << 75200 << QStringLiteral("01:15");
        QTest::newRow("ten minutes") << 600000 << QStringLiteral("10:00");
    }
    void timeFieldShowsMinutesAndSeconds()
    {
        QFETCH(int, recordedMs);
        QFETCH(QString, shown);
        FakeClock clock;
        RecordStatusView view;
        QLabel timeField;
        view.setTextFieldToShowRecordingTime(&timeField);
        view.setClock(clock.clock());
        view.startTimerAndCallDelegateWhenReady();
        view.timerFired();
        // Jumps over the whole countdown in one step. The 2990 ms use up the time left and the
        // rest is recorded time: with 75200 the recording is 75.2 s old and the field reads 01:15.
        clock.now += 2990 + recordedMs;
        view.timerFired();
        // The field shows the time at the start of a tick.
        view.timerFired();
        QCOMPARE(timeField.text(), shown);
    }

    void lightBlinksAboutEveryThirdOfASecond_data()
    {
        QTest::addColumn<bool>("withTimeField");
        QTest::newRow("with a time field") << true;
        QTest::newRow("without a time field") << false;
    }
    void lightBlinksAboutEveryThirdOfASecond()
    {
        QFETCH(bool, withTimeField);
        FakeClock clock;
        RecordStatusView view;
        view.resize(80, 40);
        QLabel timeField;
        if (withTimeField)
            view.setTextFieldToShowRecordingTime(&timeField);
        Delegate delegate;
        view.setDelegate(&delegate);
        view.setClock(clock.clock());
        view.startTimerAndCallDelegateWhenReady();
        QStringList seen;
        QList<qint64> changes;
        QString last;
        for (int tick = 0; tick < 500; ++tick) {
            view.timerFired();
            const QString light = view.recordingLightImageName();
            if (!light.isEmpty() && light != last) {
                changes << clock.now;
                seen << light;
            }
            if (!light.isEmpty())
                last = light;
            // Steps of 10 ms, finer than the view's own 30 ms, time a change of the light to
            // within 10 ms. The last tick comes at 4990 ms, 2 s into the recording.
            clock.now += 10;
        }
        QCOMPARE(delegate.calls, 1);
        QVERIFY(seen.size() >= 4);
        QCOMPARE(seen.first(), QStringLiteral("RecordingLightOn"));
        for (int i = 1; i < seen.size(); ++i) {
            QVERIFY(seen[i] != seen[i - 1]);
            if (i >= 2) {
                const qint64 gap = changes[i] - changes[i - 1];
                QVERIFY2(gap >= 310 && gap <= 340, qPrintable(QString::number(gap)));
            }
        }
        // The last tick shows the time at its start: 4980 - 2990 gives 1.99 s, so 00:01 and not
        // 00:02. A label that was not attached stays empty.
        QCOMPARE(timeField.text(), withTimeField ? QStringLiteral("00:01") : QString());
    }

    void drawsTheDigitSlidingAndTheLight()
    {
        FakeClock clock;
        RecordStatusView view;
        view.resize(160, 60);
        view.setClock(clock.clock());
        // Picture of the idle view, compared again after stopTimer() to prove that no digit or
        // light is left behind.
        const QImage stopped = view.grab().toImage();

        view.startTimerAndCallDelegateWhenReady();
        view.timerFired();
        // Just after the start the "3" stands 10 points right of centre at full opacity.
        QCOMPARE(view.countdownDigit(), 3);
        QVERIFY(qAbs(view.countdownOffset() - 10) < 0.5);
        QVERIFY(view.countdownOpacity() > 0.95);
        const QImage three = view.grab().toImage();
        QVERIFY(three != stopped);
        TestSupport::grabToPng(&view, QStringLiteral("recordstatusview-countdown"));
        // The digit moves left by 20 points a second while it fades: after 0.9 s it is near 10 -
        // 18 = -8, with an opacity near 0.1.
        clock.now += 900;
        view.timerFired();
        QVERIFY(qAbs(view.countdownOffset() - (-8)) < 0.6);
        QVERIFY(view.countdownOpacity() < 0.15);

        // 900 + 2090 makes up the 2990 ms of the countdown. The next 1500 ms end in a lit phase,
        // and 330 ms more, about one blink, lead into an unlit one.
        clock.now += 2090;
        view.timerFired();
        clock.now += 1500;
        view.timerFired();
        QCOMPARE(view.recordingLightImageName(), QStringLiteral("RecordingLightOn"));
        QCOMPARE(view.recordingLightOpacity(), 1.0);
        const int onRed = maxRed(view);
        TestSupport::grabToPng(&view, QStringLiteral("recordstatusview-light-on"));
        clock.now += 330;
        view.timerFired();
        QCOMPARE(view.recordingLightImageName(), QStringLiteral("RecordingLightOff"));
        const int offRed = maxRed(view);
        QVERIFY2(onRed > 220 && offRed < onRed - 40,
                 qPrintable(QStringLiteral("%1 %2").arg(onRed).arg(offRed)));

        view.stopTimer();
        QVERIFY(!view.isTimerRunning());
        QCOMPARE(view.recordingLightImageName(), QString());
        QCOMPARE(view.grab().toImage(), stopped);
    }

    void spinnerReplacesTheLightWhileSaving()
    {
        FakeClock clock;
        RecordStatusView view;
        view.resize(200, 80);
        QLabel timeField;
        view.setTextFieldToShowRecordingTime(&timeField);
        view.setClock(clock.clock());
        view.startTimerAndCallDelegateWhenReady();
        view.timerFired();
        clock.now += 5000;
        view.timerFired();
        view.timerFired();
        QCOMPARE(timeField.text(), QStringLiteral("00:02"));

        view.stopAndDisplayIntermediateProgressIndicator();
        QVERIFY(!view.isTimerRunning());
        ControlsSpinner *spinner = view.intermediateProgressIndicator();
        QVERIFY(spinner);
        QVERIFY(spinner->isAnimating());
        // The 32 by 32 spinner is centred in 200 by 80: (200 - 32) / 2 = 84 and (80 - 32) / 2 =
        // 24.
        QCOMPARE(spinner->geometry(), QRect(84, 24, 32, 32));
        QCOMPARE(timeField.text(), QString());
        QCOMPARE(view.recordingLightImageName(), QString());

        // Starting again removes the spinner and restores the full countdown, so no hide call is
        // needed before it.
        view.startTimerAndCallDelegateWhenReady();
        QVERIFY(!view.intermediateProgressIndicator());
        QVERIFY(view.isTimerRunning());
        QCOMPARE(view.timeLeft(), RecordStatusView::CountdownSeconds);
        view.stopAndDisplayIntermediateProgressIndicator();
        view.hideIntermediateProgressIndicator();
        QVERIFY(!view.intermediateProgressIndicator());
    }

    void theTimerDrivesTheCountdown()
    {
        // Over the real timer: a clock that runs fast ends the countdown within a few ticks.
        qint64 now = 0;
        RecordStatusView view;
        Delegate delegate;
        view.setDelegate(&delegate);
        // Each reading moves the clock by 400 ms, so eight steps are enough to pass 2.99 s: 8 *
        // 400 = 3200.
        view.setClock([&now] { return now += 400; });
        view.startTimerAndCallDelegateWhenReady();
        QTRY_COMPARE_WITH_TIMEOUT(delegate.calls, 1, 5000);
        QTest::qWait(100);
        QCOMPARE(delegate.calls, 1);
        QVERIFY(view.timeLeft() < -0.3f);
    }

    // --- level meter ---------------------------------------------------------------------

    void meterColoursByThirds()
    {
        RecordLevelMeter meter;
        QCOMPARE(meter.segments(), 24);
        QCOMPARE(meter.maxLevel(), 50);
        for (int i = 0; i < 24; ++i) {
            const QColor expected = i <= 7 ? QColor(255, 59, 48) : i <= 15 ? QColor(255, 204, 0)
                                                                           : QColor(52, 199, 89);
            QCOMPARE(meter.colorOfSegment(i), expected);
        }
    }

    void meterLightsSegmentsByLevel_data()
    {
        QTest::addColumn<float>("power");
        QTest::addColumn<int>("fullyLit");
        QTest::addColumn<int>("partlyLit");
        QTest::newRow("silence -70 dB") << -70.0f << 0 << 0;
        QTest::newRow("below the floor") << -90.0f << 0 << 0;
        // The level is the power plus 70, and a level of 50 lights the whole meter: -45 gives 25 /
        // 50 * 24 = 12 segments.
        QTest::newRow("-45 dB, half") << -45.0f << 12 << 0;
        QTest::newRow("-40 dB") << -40.0f << 14 << 1; // 30/50*24 = 14.4
        QTest::newRow("-20 dB, all") << -20.0f << 24 << 0;
        QTest::newRow("full scale") << 0.0f << 24 << 0;
    }
    void meterLightsSegmentsByLevel()
    {
        QFETCH(float, power);
        QFETCH(int, fullyLit);
        QFETCH(int, partlyLit);
        RecordLevelMeter meter;
        meter.resize(24 * 12 + 10, 16);
        ScriptedSource source;
        source.powers = {power};
        meter.setAudioRecorderToMonitor(&source);
        QVERIFY(meter.timer());
        QCOMPARE(meter.timer()->interval(), 30);
        QTRY_VERIFY(source.reads > 0);
        // The level itself is not clamped: -90 gives -20 and 0 gives 70. The limits of 0 and 24
        // apply only to the segments that are lit.
        QCOMPARE(meter.currentLevel(), power + 70);
        int full = 0, part = 0;
        for (int i = 0; i < 24; ++i) {
            const qreal h = meter.highlightOfSegment(i);
            full += h == 1.0;
            part += h > 0 && h < 1;
        }
        QCOMPARE(full, fullyLit);
        QCOMPARE(part, partlyLit);

        // What is seen: a lit segment keeps most of its colour, an unlit one is nearly black.
        const QImage image = meter.grab().toImage();
        // The two ends and the pair at the middle: at -45 dB segment 11 is the last lit one and 12
        // the first dark one. A partly lit segment is not judged by its brightness.
        for (int i : {0, 11, 12, 23}) {
            const QPointF centre = meter.rectOfSegment(i).center();
            const QColor c = image.pixelColor(centre.toPoint());
            const int strongest = std::max({c.red(), c.green(), c.blue()});
            if (i < fullyLit)
                QVERIFY2(strongest > 130, qPrintable(QStringLiteral("segment %1: %2").arg(i).arg(strongest)));
            else if (i >= fullyLit + partlyLit)
                QVERIFY2(strongest < 60, qPrintable(QStringLiteral("segment %1: %2").arg(i).arg(strongest)));
        }
        if (power == -40.0f)
            TestSupport::grabToPng(&meter, QStringLiteral("recordlevelmeter-40db"));
        meter.setAudioRecorderToMonitor(nullptr);
    }

    void segmentsAreLaidOutByPitch()
    {
        RecordLevelMeter meter;
        // A width of 247 gives a whole pitch of 10, and the remainder is not spread over the
        // segments. Segment 23 starts at 5 + 23 * 10 = 235, and a width of 6 leaves 4 between
        // neighbours.
        meter.resize(24 * 10 + 7, 20);
        QCOMPARE(meter.rectOfSegment(0), QRectF(5, 0, 6, 20));
        QCOMPARE(meter.rectOfSegment(23), QRectF(5 + 230, 0, 6, 20));
        // Narrower than its segment count: a pitch of 0, every segment on top of the others.
        meter.resize(20, 20);
        for (int i = 0; i < 24; ++i)
            QCOMPARE(meter.rectOfSegment(i).x(), 5.0);
        meter.setCurrentLevel(50);
        QVERIFY(!meter.grab().isNull());
        // Without segments the level of 50 set above must leave no trace, so the picture is
        // compared with that of a new meter whose level was not set.
        meter.setSegments(0);
        meter.resize(100, 20);
        QCOMPARE(meter.grab().toImage(), [] {
            RecordLevelMeter empty;
            empty.setSegments(0);
            empty.resize(100, 20);
            return empty.grab().toImage();
        }());
    }

    void sourcesStartAndStopTheTimer()
    {
        RecordLevelMeter meter;
        QVERIFY(!meter.timer());
        ScriptedSource recorder, connection;
        recorder.powers = {-30.0f};
        connection.powers = {-60.0f};
        meter.setAudioRecorderToMonitor(&recorder);
        QTimer *first = meter.timer();
        QVERIFY(first);
        meter.setConnectionToMonitor(&connection);
        QCOMPARE(meter.timer(), first); // one timer
        meter.timerFired();
        QCOMPARE(meter.currentLevel(), 10.0f); // the connection wins
        QCOMPARE(recorder.reads, 0);

        // A connection without an audio channel leaves the level as it is.
        connection.powers.clear();
        meter.timerFired();
        QCOMPARE(meter.currentLevel(), 10.0f);

        // Clearing the connection stops the timer even though the recorder is still set.
        meter.setConnectionToMonitor(nullptr);
        QVERIFY(!meter.timer());
        // The recorder is still kept and read by a direct sample.
        meter.timerFired();
        QCOMPARE(meter.currentLevel(), 40.0f);
        meter.setAudioRecorderToMonitor(nullptr);
        QVERIFY(!meter.timer());
        const int reads = recorder.reads;
        QTest::qWait(100);
        QCOMPARE(recorder.reads, reads);
    }

    void aSourceThatGoesAwayIsDropped()
    {
        RecordLevelMeter meter;
        // Created on the heap so that the test can delete it while the meter still refers to it;
        // the meter does not own its source.
        auto *source = new ScriptedSource;
        source->powers = {-10.0f};
        meter.setAudioRecorderToMonitor(source);
        meter.timerFired();
        delete source;
        QVERIFY(!meter.recorder());
        meter.timerFired(); // reads nothing, keeps the last level
        QCOMPARE(meter.currentLevel(), 60.0f);
    }
};

ALR_TEST_MAIN(TestRecordStatusView)
#include "tst_recordstatusview.moc"
