/*
 * Turns the value at the column's key path into one line of text and paints it in the cell.
 * Configuring converts the value once and stores the text; paint draws it whole where it fits and
 * elided where it does not.
 */
#include "lists/multicolumn/SectionedMultiColumnListTextCellView.h"

#include "core/dates/DateParser.h"
#include "core/lists/SectionedMultiColumnListInformation.h"
#include "core/model/BaseObject.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_StringDrawingHelper.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPainter>

SectionedMultiColumnListTextCellView::SectionedMultiColumnListTextCellView()
    : m_font(TQDrawing_FontHelper::systemFontOfSize(12))
{
    setBorder({4, 4});
    setSpacing({4, 4});
}

QString SectionedMultiColumnListTextCellView::displayStringForValue(const QVariant &value)
{
    // Dates are picked out by their stored type, because QVariant's own toString would write them
    // in ISO form. A value with no string form gives an empty text, and paint then draws nothing.
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QDate:
        return DateParser::stringFromDateInDefaultFormat(value.toDate());
    default:
        return value.toString();
    }
}

void SectionedMultiColumnListTextCellView::configureCellViewInSectionedMultiColumnListView(
    SectionedMultiColumnListView *, const QVariant &object, const QVariantMap &columnInformation)
{
    auto *o = object.value<BaseObject *>();
    const QString keyPath = columnInformation.value(SectionedMultiColumnListInformation::KeyPathToDisplayKey).toString();
    m_text = o && !keyPath.isEmpty() ? displayStringForValue(o->valueForKeyPath(keyPath)) : QString();
    // Comes after the conversion, since it works on the text: such a column holds its date as a
    // string, which is rewritten for display.
    if (columnInformation.value(SectionedMultiColumnListInformation::ShowsDateTextKey).toBool())
        m_text = DateParser::displayStringForDateString(m_text);
}

QRect SectionedMultiColumnListTextCellView::textRectInCell(const QSize &cellSize) const
{
    const int bx = int(border().width());
    return QRect(bx, int((cellSize.height() - 15) * 0.5), cellSize.width() - 2 * bx, 15);
}

void SectionedMultiColumnListTextCellView::paint(QPainter &painter, const QRect &cellRect, const QColor &textColor) const
{
    if (m_text.isEmpty())
        return;
    // Grows the line from 15 to 19 pixels about the same centre.
    const QRect r = textRectInCell(cellRect.size()).translated(cellRect.topLeft()).adjusted(0, -2, 0, 2);
    painter.save();
    painter.setFont(m_font);
    painter.setPen(textColor);
    const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A text the helper has drawn is finished; eliding is measured just for those it did not draw.
    if (!TQDrawing_StringDrawingHelper::drawSingleLineIfItFits(painter, m_text, r, alignment)) {
        const QString shown = QFontMetrics(m_font).elidedText(m_text, Qt::ElideMiddle, r.width());
        painter.drawText(r, int(alignment) | Qt::TextSingleLine, shown);
    }
    painter.restore();
}
