#include "ChartsPDFCGContextViewerConfiguration.h"

#include "ChartCompositorObjectsContainerPrintInfo.h"

#include <QPageSize>

QList<ConfigurationPropertyDescription>
ChartsPDFCGContextViewerConfiguration::propertyDescriptions() const
{
    return {{PaginateKey, false},
            {PagesAcrossKey, 1},
            {PagesDownKey, 1},
            {PageSizeKey, int(QPageSize::A4)},
            {LandscapeKey, false},
            {PageMarginKey, 36.0},
            {RespectPaginationFromContainerKey, false}};
}

QPageLayout ChartsPDFCGContextViewerConfiguration::pageLayout() const
{
    return ChartCompositorObjectsContainerPrintInfo::pageLayoutWithSettings(
        value(PageSizeKey).toInt(), value(LandscapeKey).toBool(), value(PageMarginKey).toDouble());
}
