#include "ReportPageFormat.h"

#include "platform/UserDefaults.h"

#include <QPageSize>

#include <algorithm>

QMarginsF ReportPageFormat::standardMargins()
{
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    double margin = StandardMargin;
    if (defaults.hasValue(StandardMarginDefaultsKey))
        margin = std::clamp(defaults.doubleForKey(StandardMarginDefaultsKey), 7.0, 216.0);
    return QMarginsF(margin, margin, margin, margin);
}

QList<int> ReportPageFormat::standardPageSizeIds()
{
    return {int(QPageSize::A4), int(QPageSize::A3), int(QPageSize::Letter), int(QPageSize::Legal),
            int(QPageSize::Tabloid)};
}

int ReportPageFormat::standardPageSizeId()
{
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (defaults.hasValue(StandardPaperSizeDefaultsKey)) {
        const int id = int(defaults.integerForKey(StandardPaperSizeDefaultsKey));
        if (standardPageSizeIds().contains(id))
            return id;
    }
    return int(QPageSize::A4);
}

QSizeF ReportPageFormat::standardPageSize()
{
    return QPageSize(QPageSize::PageSizeId(standardPageSizeId())).size(QPageSize::Point);
}

ReportPageFormat ReportPageFormat::pageFormatForPrintInfo(const QPageLayout &printInfo,
                                                          bool marginsChosen)
{
    ReportPageFormat format;
    format.pageSize = standardPageSize();
    format.margins = standardMargins();
    if (!printInfo.isValid() || !marginsChosen)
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
