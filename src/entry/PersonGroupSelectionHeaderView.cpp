/*
 * Draws a title and a count in one bar and works out the room for both. The count is measured
 * first and may take up to half of the free width; the title gets what remains. sizeForWidth() and
 * the two rectangle methods share these measurements, so the height asked for matches what
 * paintEvent() draws.
 */
#include "PersonGroupSelectionHeaderView.h"

#include "platform/CommonColorsHelper.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// Rounds the text width up and adds one pixel, so 80.3 becomes 82, then caps it at maxWidth. A
// negative maxWidth, as in a very narrow bar, counts as 0.
QSize measured(const QString &text, const QFont &font, int maxWidth)
{
    const QFontMetricsF metrics(font);
    const int advance = int(std::ceil(metrics.horizontalAdvance(text))) + 1;
    return QSize(std::min(advance, std::max(0, maxWidth)), int(std::ceil(metrics.height())));
}

} // namespace

PersonGroupSelectionHeaderView::PersonGroupSelectionHeaderView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    m_headerFont = font();
    m_headerFont.setPointSizeF(12);
    m_headerFont.setBold(true);
    m_countFont = font();
    m_countFont.setPointSizeF(12);
}

void PersonGroupSelectionHeaderView::setHeaderText(const QString &text)
{
    if (text == m_headerText)
        return;
    m_headerText = text;
    update();
}

void PersonGroupSelectionHeaderView::setCountText(const QString &text)
{
    if (text == m_countText)
        return;
    m_countText = text;
    update();
}

QSize PersonGroupSelectionHeaderView::countSizeForWidth(int width) const
{
    // Three insets are taken off: left, right and between the texts. At a width of 300 the count
    // may take (300 - 30) * 0.5 = 135.
    return measured(m_countText, m_countFont, int((width - 3 * textInset().width()) * 0.5));
}

QSize PersonGroupSelectionHeaderView::headerSizeForWidth(int width, int countWidth) const
{
    return measured(m_headerText, m_headerFont, width - 3 * textInset().width() - countWidth);
}

QSize PersonGroupSelectionHeaderView::sizeForWidth(int width) const
{
    const QSize count = countSizeForWidth(width);
    const QSize header = headerSizeForWidth(width, count.width());
    return QSize(width, 2 * textInset().height() + std::max(count.height(), header.height()));
}

QRect PersonGroupSelectionHeaderView::countTextRect() const
{
    const QSize count = countSizeForWidth(width());
    return QRect(width() - textInset().width() - count.width(), (height() - count.height()) / 2,
                 count.width(), count.height());
}

QRect PersonGroupSelectionHeaderView::headerTextRect() const
{
    const QRect count = countTextRect();
    const QSize header = headerSizeForWidth(width(), count.width());
    int x = 0;
    // The title is centred while it ends at least one inset before the count. In a bar 300 wide
    // with a count of 40 the count starts at 250: a title of 180 needs 150 + 90 + 10 = 250 and is
    // centred at 60, while one of 200 needs 260 and moves left to 250 - 10 - 200 = 40.
    if (count.x() >= width() / 2.0 + header.width() / 2.0 + textInset().width())
        x = int(width() / 2.0 - header.width() / 2.0);
    else
        x = count.x() - textInset().width() - header.width();
    return QRect(x, (height() - header.height()) / 2, header.width(), header.height());
}

void PersonGroupSelectionHeaderView::paintEvent(QPaintEvent *)
{
    const bool dark = CommonColorsHelper::isDarkAppearance();
    QPainter painter(this);
    painter.fillRect(rect(), dark ? QColor::fromRgbF(0.1, 0.1, 0.1) : QColor(Qt::white));
    painter.setFont(m_countFont);
    painter.setPen(dark ? QColor(242, 242, 242) : QColor(120, 120, 120));
    painter.drawText(countTextRect(), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_countText);
    painter.setFont(m_headerFont);
    painter.setPen(dark ? QColor(242, 242, 242) : QColor(20, 20, 20));
    // The rectangle may be narrower than the title, so the text is shortened to its width.
    const QRect headerRect = headerTextRect();
    painter.drawText(headerRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(m_headerFont)
                         .elidedText(m_headerText, Qt::ElideRight, headerRect.width()));
}
