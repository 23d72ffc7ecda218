/*
 * Describes the options of the picture export: each entry pairs a property key with its default
 * and the maker of its control. The page counts depend on the paginate option, which both the
 * enabled check and the dependency list express, so the two must be kept in step.
 */
#include "ChartsBitmapCGContextViewerConfiguration.h"

#include "ChartWriterOptionControls.h"

QList<ConfigurationPropertyDescription>
ChartsBitmapCGContextViewerConfiguration::propertyDescriptions() const
{
    namespace C = ChartWriterOptionControls;
    // The tags are the format values that get stored. Scale and margin ranges are narrower here
    // than the limits the writer clamps to, 0.25 to 8 against 0.05 to 16 for the scale.
    return {{ExportFormatKey, int(PNG),
             C::popup("_ChartWriter_ExportFormat", {{PNG, "_ChartWriter_ExportFormat_PNG"},
                                                     {JPEG, "_ChartWriter_ExportFormat_JPEG"},
                                                     {TIFF, "_ChartWriter_ExportFormat_TIFF"},
                                                     {SVG, "_ChartWriter_ExportFormat_SVG"}})},
            {ScaleKey, 1.0, C::number("_ChartWriter_Scale", 0.25, 8, 0.25, 2)},
            {MarginKey, 20.0, C::number("_ChartWriter_ImageMargin", 0, 500, 5)},
            {PaginateKey, false, C::checkbox("_ChartWriter_Paginate")},
            {PagesAcrossKey, 1, C::number("_ChartWriter_PagesAcross", 1, 50, 1)},
            {PagesDownKey, 1, C::number("_ChartWriter_PagesDown", 1, 50, 1)}};
}

bool ChartsBitmapCGContextViewerConfiguration::isUserInterfaceConfigurationEnabledForPropertyName(
    const QString &propertyName)
{
    return !ChartWriterOptionControls::isPageCountProperty(propertyName)
           || value(PaginateKey).toBool();
}

QStringList ChartsBitmapCGContextViewerConfiguration::propertyNamesDependentOnPropertyName(
    const QString &propertyName) const
{
    return propertyName == PaginateKey ? QStringList{PagesAcrossKey, PagesDownKey} : QStringList{};
}

// PNG shares the default with unknown values.
QString ChartsBitmapCGContextViewerConfiguration::suffixForExportFormat(int format)
{
    switch (format) {
    case JPEG: return QStringLiteral("jpg");
    case TIFF: return QStringLiteral("tiff");
    case SVG: return QStringLiteral("svg");
    default: return QStringLiteral("png");
    }
}
