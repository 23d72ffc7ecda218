#include "ChartsPDFCGContextViewerConfiguration.h"

#include <QPageSize>

QList<ConfigurationPropertyDescription>
ChartsPDFCGContextViewerConfiguration::propertyDescriptions() const
{
    return {{PaginateKey, false},
            {PagesAcrossKey, 1},
            {PagesDownKey, 1},
            {PageSizeKey, int(QPageSize::A4)},
            {LandscapeKey, false},
            {PageMarginKey, 36.0}};
}

QPageLayout ChartsPDFCGContextViewerConfiguration::pageLayout() const
{
    const int id = value(PageSizeKey).toInt();
    const QPageSize size(id >= 0 && id <= int(QPageSize::LastPageSize) ? QPageSize::PageSizeId(id)
                                                                       : QPageSize::A4);
    const double m = std::clamp(value(PageMarginKey).toDouble(), 0.0, 144.0);
    return QPageLayout(size, value(LandscapeKey).toBool() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(m, m, m, m), QPageLayout::Point);
}
