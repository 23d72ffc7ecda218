#include "ReportPageFormat.h"

#include <QPageSize>

ReportPageFormat ReportPageFormat::pageFormatForPrintInfo(const QPageLayout &printInfo)
{
    ReportPageFormat format;
    if (!printInfo.isValid())
        return format;
    format.pageSize = printInfo.fullRect(QPageLayout::Point).size();
    format.margins = printInfo.margins(QPageLayout::Point);
    return format;
}

QPageLayout ReportPageFormat::pageLayout() const
{
    return QPageLayout(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, margins, QPageLayout::Point);
}

QRectF ReportPageFormat::contentRect(double extraMargin) const
{
    QRectF rect = paperRect().marginsRemoved(margins);
    rect.adjust(extraMargin, extraMargin, -extraMargin, -extraMargin);
    if (rect.width() < 36 || rect.height() < 72) // a page setup with absurd margins still lays out
        rect = paperRect().adjusted(18, 18, -18, -18);
    return rect;
}
