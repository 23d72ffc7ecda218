#include "ChartsBitmapCGContextViewerConfiguration.h"

QList<ConfigurationPropertyDescription>
ChartsBitmapCGContextViewerConfiguration::propertyDescriptions() const
{
    return {{ExportFormatKey, int(PNG)}, {ScaleKey, 1.0},       {MarginKey, 20.0},
            {PaginateKey, false},        {PagesAcrossKey, 1},   {PagesDownKey, 1}};
}

QString ChartsBitmapCGContextViewerConfiguration::suffixForExportFormat(int format)
{
    switch (format) {
    case JPEG: return QStringLiteral("jpg");
    case TIFF: return QStringLiteral("tiff");
    case SVG: return QStringLiteral("svg");
    default: return QStringLiteral("png");
    }
}
