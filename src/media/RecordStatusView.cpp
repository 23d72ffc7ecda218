/*
 * Runs a countdown and then a recording clock from one float, m_timeLeft, which falls through zero
 * and goes on below it. Starting the view creates the timer, each tick subtracts the clock time
 * that has passed, and painting derives the digit, light, offset and opacity from the value left.
 * A missing timer or a present spinner makes the view draw nothing. Stopping discards the timer
 * but keeps m_timeLeft until the next start.
 */
#include "media/RecordStatusView.h"

#include "controls/ControlsSpinner.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/TQDrawing_StringDrawingHelper.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

// Milliseconds since the first call, so the values mean something only as differences. Unlike wall
// time they do not jump when the system time is changed.
qint64 steadyClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

RecordStatusView::RecordStatusView(QWidget *parent)
    : QWidget(parent)
    , m_clock(steadyClock)
{
}

RecordStatusView::~RecordStatusView()
{
    if (m_timer)
        m_timer->stop();
}

ControlsSpinner *RecordStatusView::intermediateProgressIndicator() const
{
    return m_intermediateProgressIndicator.data();
}

void RecordStatusView::setTextFieldToShowRecordingTime(QLabel *textField)
{
    m_textFieldToShowRecordingTime = textField;
}

void RecordStatusView::setClock(Clock clock)
{
    // An empty function falls back to the default, because calling an empty std::function in now()
    // would throw.
    m_clock = clock ? std::move(clock) : Clock(steadyClock);
}

qint64 RecordStatusView::now() const
{
    return m_clock();
}

void RecordStatusView::startTimerAndCallDelegateWhenReady()
{
    hideIntermediateProgressIndicator();
    // The old timer has to go before the pointer is overwritten, or it would live on as a child
    // and keep calling timerFired beside the new one.
    stopTimer();
    m_timer = new QTimer(this);
    m_timer->setInterval(TimerIntervalMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &RecordStatusView::timerFired);
    m_timer->start();
    m_timeLeft = CountdownSeconds;
    if (m_textFieldToShowRecordingTime)
        m_textFieldToShowRecordingTime->setText(QString());
}

QString RecordStatusView::recordingTimeText(float timeLeft)
{
    // The sign is flipped and the fraction cut off: -75.4 gives 75 and so "01:15". From 100
    // minutes on the first part simply grows to three digits.
    const int seconds = static_cast<int>(-timeLeft);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void RecordStatusView::timerFired()
{
    if (m_textFieldToShowRecordingTime)
        m_textFieldToShowRecordingTime->setText(m_timeLeft <= 0 ? recordingTimeText(m_timeLeft)
                                                                : QString());
    const float before = m_timeLeft;
    const qint64 current = now();
    // The first tick after a start only records the time, so the countdown begins there and a
    // pause between stop and start is not subtracted.
    if (m_hasLastFireDate)
        m_timeLeft -= static_cast<float>(current - m_lastFireDate) / 1000.0f;
    m_lastFireDate = current;
    m_hasLastFireDate = true;
    update();
    // Comes last, so a delegate that stops or restarts the view here does not have its new state
    // overwritten by the rest of the tick.
    if (m_delegate && before >= 0 && m_timeLeft <= 0)
        m_delegate->timeElapsed();
}

void RecordStatusView::stopTimer()
{
    if (m_timer) {
        m_timer->stop();
        // Deletion is deferred because this can run inside the timer's own timeout signal, through
        // timerFired and the delegate.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    m_hasLastFireDate = false;
    update();
    if (m_textFieldToShowRecordingTime)
        m_textFieldToShowRecordingTime->setText(QString());
}

void RecordStatusView::hideIntermediateProgressIndicator()
{
    if (m_intermediateProgressIndicator) {
        m_intermediateProgressIndicator->stopAnimation();
        // The QPointer turns null by itself once the spinner is deleted.
        delete m_intermediateProgressIndicator.data();
    }
    if (m_textFieldToShowRecordingTime)
        m_textFieldToShowRecordingTime->setText(QString());
}

void RecordStatusView::stopAndDisplayIntermediateProgressIndicator()
{
    if (m_intermediateProgressIndicator) {
        m_intermediateProgressIndicator->stopAnimation();
        delete m_intermediateProgressIndicator.data();
    }
    stopTimer();
    auto *spinner = new ControlsSpinner(this);
    spinner->setObjectName(QStringLiteral("RecordStatusViewSpinner"));
    spinner->setGeometry(width() / 2 - 16, height() / 2 - 16, 32, 32);
    spinner->show();
    spinner->startAnimation();
    m_intermediateProgressIndicator = spinner;
    // Drawn now: the work that follows may block the event loop for a moment.
    repaint();
}

bool RecordStatusView::drawsNothing() const
{
    return !m_timer || m_intermediateProgressIndicator;
}

int RecordStatusView::countdownDigit() const
{
    if (drawsNothing() || m_timeLeft <= 0)
        return 0;
    // Rounding up shows 3 for 2.99 and 2 for exactly 2.0.
    return static_cast<int>(std::ceil(m_timeLeft));
}

qreal RecordStatusView::countdownOpacity() const
{
    const int n = countdownDigit();
    // The fraction left of the current second: 2.99 gives 0.99 and 2.25 gives 0.25. The offset
    // follows from it, about 9.8 and -5.
    return n > 0 ? m_timeLeft - n + 1 : 0;
}

qreal RecordStatusView::countdownOffset() const
{
    return countdownDigit() > 0 ? 20 * countdownOpacity() - 10 : 0;
}

QString RecordStatusView::recordingLightImageName() const
{
    if (drawsNothing() || m_timeLeft > 0)
        return {};
    // The parity of the rounded value picks the image: -0.2 gives 0 (on), -0.4 gives -1 (off),
    // -0.7 gives -2 (on).
    const auto k = static_cast<long long>(std::ceil(m_timeLeft * 3.1f));
    return k % 2 == 0 ? QStringLiteral("RecordingLightOn") : QStringLiteral("RecordingLightOff");
}

qreal RecordStatusView::recordingLightOpacity() const
{
    if (recordingLightImageName().isEmpty())
        return 0;
    return m_timeLeft > -1 ? -m_timeLeft : 1.0;
}

void RecordStatusView::paintEvent(QPaintEvent *)
{
    if (drawsNothing())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    if (const int digit = countdownDigit()) {
        const QString string = QString::number(digit);
        QFont font = TQDrawing_FontHelper::systemFontOfSize(12);
        font.setPixelSize(std::max(1, height() - 10));
        const QSizeF size = TQDrawing_StringDrawingHelper::sizeOfString(string, font);
        const QRectF textRect = TQDrawing_GeometryHelper::centeredRectInBounds(bounds, size)
                                    .translated(countdownOffset(), 0);
        painter.setOpacity(countdownOpacity());
        TQDrawing_StringDrawingHelper::drawString(painter, string, textRect, font,
                                                  CommonColorsHelper::invertedPredominantBackgroundColor(),
                                                  Qt::AlignHCenter | Qt::AlignTop, true);
        return;
    }
    const QString name = recordingLightImageName();
    const QImage natural = TQDrawing_ImagesHelper::imageNamed(name);
    if (natural.isNull())
        return;
    // The natural size is needed first for the fit; the image is then requested in device pixels,
    // so a target 20 wide asks for 40 at a ratio of 2.
    const QRectF target = TQDrawing_GeometryHelper::fittedRectInBounds(bounds, natural.size());
    const QImage light =
        TQDrawing_ImagesHelper::imageNamed(name, (target.size() * devicePixelRatioF()).toSize());
    painter.setOpacity(recordingLightOpacity());
    painter.drawImage(target, light);
}
