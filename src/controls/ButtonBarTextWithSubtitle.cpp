/*
 * Measures and draws two centred lines, each in its own font. The requested width is that of the
 * wider line, and the vertical placement is computed from the font heights at each paint, so a
 * font change leaves no stored layout to refresh.
 */
#include "ButtonBarTextWithSubtitle.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"

#include <QFontMetricsF>
#include <QPainter>

ButtonBarTextWithSubtitle::ButtonBarTextWithSubtitle(QWidget *parent)
    : QWidget(parent)
    , m_font(TQDrawing_FontHelper::systemFontOfSize(12))
    , m_subtitleFont(TQDrawing_FontHelper::systemFontOfSize(9))
{
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TranslucentBackground);
}

std::optional<int> ButtonBarTextWithSubtitle::requiredWidth() const
{
    const int text = int(QFontMetricsF(m_font).horizontalAdvance(m_text));
    const int subtitle = int(QFontMetricsF(m_subtitleFont).horizontalAdvance(m_subtitle));
    // Advances of 40.7 and 52.3 have been cut to 40 and 52, which gives 52.
    return std::max(text, subtitle);
}

// The caption is centred as a pair: the text's box sits half a subtitle above the middle, the
// subtitle's box below it, overlapping by the text's descent.
QRectF ButtonBarTextWithSubtitle::textRect() const
{
    const double H = height();
    const double th = QFontMetricsF(m_font).height();
    const double sh = QFontMetricsF(m_subtitleFont).height();
    // With H 40, th 15 and sh 11 the box starts at 20 - 7.5 - 5.5 = 7.
    return QRectF(0, H / 2 - th / 2 - sh / 2, width(), th);
}

QRectF ButtonBarTextWithSubtitle::subtitleRect() const
{
    const double H = height();
    const double th = QFontMetricsF(m_font).height();
    const double sh = QFontMetricsF(m_subtitleFont).height();
    return QRectF(0, H / 2 + th - 2 - 1.5 * sh, width(), sh);
}

void ButtonBarTextWithSubtitle::paintEvent(QPaintEvent *)
{
    // One null string suppresses both lines; an empty but non-null string passes this test.
    if (m_text.isNull() || m_subtitle.isNull())
        return;
    QPainter p(this);
    // The opacity multiplies the label colour's own alpha: 0.8 with 0.75 gives 0.6.
    p.setPen(CommonColorsHelper::colorWithAlpha(
        CommonColorsHelper::labelColor(), CommonColorsHelper::labelColor().alphaF() * m_opacity));
    p.setFont(m_font);
    p.drawText(textRect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
    p.setFont(m_subtitleFont);
    p.drawText(subtitleRect(), Qt::AlignCenter | Qt::TextSingleLine, m_subtitle);
}
