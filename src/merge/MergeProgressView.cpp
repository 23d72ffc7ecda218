/*
 * Stacks a bar and two centred lines of text in a content widget, hands it to the standard layout,
 * and lets setters change each part separately; nothing here forces a redraw.
 */
#include "MergeProgressView.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

MergeProgressView::MergeProgressView(const QRect &frame, MergeController *mergeController, QWidget *parent)
    : MergeContentView(frame, mergeController, parent)
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->addStretch(1);
    m_indicator = new QProgressBar(content);
    m_indicator->setRange(0, 1000);
    m_indicator->setValue(0);
    m_indicator->setTextVisible(false);
    column->addWidget(m_indicator);
    m_status = new QLabel(content);
    m_status->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_status);
    m_progress = new QLabel(content);
    m_progress->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_progress);
    column->addStretch(2);
    buildStandardLayout(content);
    headerLabel()->setText(text(QStringLiteral("_Merge_ProgressView_HeaderText")));
}

void MergeProgressView::setHeaderText(const QString &header)
{
    // An empty header keeps the text shown so far, the default from the constructor included.
    if (!header.isEmpty())
        headerLabel()->setText(header);
}

void MergeProgressView::setProgress(double fraction)
{
    // Clamped first, then scaled to the bar's 1000 steps: 0.375 gives 375, and 1.2 gives 1000.
    m_indicator->setValue(int(qBound(0.0, fraction, 1.0) * 1000));
}

void MergeProgressView::setMergeStatus(const QString &status)
{
    m_status->setText(status);
}

void MergeProgressView::setMergeProgress(const QString &progress)
{
    m_progress->setText(progress);
}
