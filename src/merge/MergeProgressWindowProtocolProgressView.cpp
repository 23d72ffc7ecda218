/*
 * Shows an icon, a headline, an informative text and an indicator for work that keeps the event
 * loop from running by itself. Each setter puts its new value into a widget at once and then asks
 * for a redraw, which runs the event loop for a moment. Progress and the two smaller texts go
 * through the time check in updateProgressIfNeeded, while headline and icon call redraw directly;
 * both paths share one timer and one guard against nesting.
 */
#include "MergeProgressWindowProtocolProgressView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
constexpr qint64 RedrawIntervalMs = 200;
constexpr qint64 RunLoopMs = 20;
} // namespace

MergeProgressWindowProtocolProgressView::MergeProgressWindowProtocolProgressView(
    const QRect &frame, MergeController *mergeController, QWidget *parent)
    : MergeContentView(frame, mergeController, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(80, 60, 80, 40);
    column->addStretch(1);
    m_icon = new QLabel(this);
    m_icon->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_icon);
    m_headline = new QLabel(this);
    QFont bold = m_headline->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_headline->setFont(bold);
    m_headline->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_headline);
    m_informative = new QLabel(this);
    m_informative->setWordWrap(true);
    m_informative->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_informative);
    m_indicator = new QProgressBar(this);
    m_indicator->setRange(0, 1000);
    m_indicator->setValue(0);
    m_indicator->setTextVisible(false);
    column->addWidget(m_indicator);
    m_progressText = new QLabel(this);
    m_progressText->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_progressText);
    column->addStretch(2);
}

void MergeProgressWindowProtocolProgressView::setProgress(float progress)
{
    if (progress >= 0) {
        m_value = progress;
        m_indicator->setRange(0, 1000);
        // Progress counts from 0 to 100 here, so ten steps make one percent: 42.5 sets 425. The
        // clamp applies to the bar alone; after setProgress(150) progress() returns 150.
        m_indicator->setValue(int(qBound(0.0f, progress, 100.0f) * 10));
    } else {
        m_indicator->setRange(0, 0); // indeterminate; the value is kept
    }
    updateProgressIfNeeded();
}

float MergeProgressWindowProtocolProgressView::progress() const
{
    return m_value;
}

void MergeProgressWindowProtocolProgressView::setHeadlineTextString(const QString &text)
{
    m_headline->setText(text);
    redraw(m_headline);
}

void MergeProgressWindowProtocolProgressView::setIcon(const QImage &icon)
{
    m_icon->setPixmap(QPixmap::fromImage(icon).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    redraw(m_icon);
}

void MergeProgressWindowProtocolProgressView::setInformativeTextString(const QString &text)
{
    m_informative->setText(text);
    updateProgressIfNeeded();
}

void MergeProgressWindowProtocolProgressView::setProgressTextUnderIndicator(const QString &text)
{
    m_progressText->setText(text);
    updateProgressIfNeeded();
}

void MergeProgressWindowProtocolProgressView::updateProgressIfNeeded()
{
    // The timer is invalid until the first redraw, which therefore passes. A text skipped here is
    // already in its label and shows with a later redraw.
    if (m_lastUpdate.isValid() && m_lastUpdate.elapsed() <= RedrawIntervalMs)
        return;
    redraw(this);
}

void MergeProgressWindowProtocolProgressView::redraw(QWidget *view)
{
    // The core reports from inside its work on the main thread: let the window draw, without
    // taking the user's input, and never from inside such a run itself.
    if (m_redrawing)
        return;
    m_redrawing = true;
    ++m_redraws;
    view->update();
    QElapsedTimer run;
    run.start();
    // processEvents returns early once nothing is pending, so it is repeated until the 20 ms are
    // over.
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, int(RunLoopMs));
    } while (run.elapsed() < RunLoopMs);
    // Started after the run, so the 200 ms count from its end.
    m_lastUpdate.start();
    m_redrawing = false;
}
