/*
 * Sizes a popover to a wrapped plain-text label and counts each showing in the shared statistics,
 * if there are any.
 */
#include "InlineHelpWidget.h"

#include "platform/TQDrawing_FontHelper.h"
#include "stats/TovaneStats.h"

#include <QLabel>

InlineHelpWidget::InlineHelpWidget(const QString &helpString, int width, QWidget *parent)
    : PopoverWindow(PopoverWindow::Behaviour::Transient, parent)
{
    m_label = new QLabel;
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    m_label->setFont(TQDrawing_FontHelper::systemFontOfSize(10));
    m_label->setText(helpString);
    // Measuring needs the wrap mode, font and text set above. A text that needs 1400 pixels at
    // this width gets 1000.
    const int height = std::min(1000, m_label->heightForWidth(width));
    m_label->resize(width, height);
    setContentWidget(m_label);
    setContentSize(QSize(width, height));
    connect(this, &PopoverWindow::didShow, this, [this] { widgetDidOpen(); });
}

void InlineHelpWidget::widgetDidOpen()
{
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("InlineHelpWidget"));
}
