/*
 * Describes the PDF options as a property list, greys out those that have no effect under the
 * current choices, and turns the stored paper, orientation and margin into a page layout. Two
 * methods work as a pair: one reads other properties to decide whether a control is active, the
 * other names the controls to recheck after a change. A new condition in the first needs a
 * matching entry in the second, or its control keeps a stale state.
 */
#include "ChartsPDFCGContextViewerConfiguration.h"

#include "ChartCompositorObjectsContainerPrintInfo.h"
#include "ChartWriterOptionControls.h"
#include "core/reports/ReportPageFormat.h"

#include <QPageSize>

#include <algorithm>

// The default margin is capped at the upper limit of its control: a standard left margin of 200
// points would start as 144.
QList<ConfigurationPropertyDescription>
ChartsPDFCGContextViewerConfiguration::propertyDescriptions() const
{
    namespace C = ChartWriterOptionControls;
    // A chart cut onto pages starts from the paper and margin of the PDF preferences.
    const double margin = std::min(ReportPageFormat::standardMargins().left(), 144.0);
    // The last property has no control, so it changes through code and not through the options
    // shown to the user.
    return {{PaginateKey, false, C::checkbox("_ChartWriter_Paginate")},
            {PagesAcrossKey, 1, C::number("_ChartWriter_PagesAcross", 1, 50, 1)},
            {PagesDownKey, 1, C::number("_ChartWriter_PagesDown", 1, 50, 1)},
            {FitToPagesKey, true, C::checkbox("_ChartWriter_FitToPages")},
            {PageScaleKey, 100, C::number("_ChartWriter_PageScale", 5, 400, 5)},
            {PageSizeKey, ReportPageFormat::standardPageSizeId(),
             C::popup("_ChartWriter_PageSize", {{QPageSize::A4, "_ChartWriter_PageSize_A4"},
                                                 {QPageSize::A3, "_ChartWriter_PageSize_A3"},
                                                 {QPageSize::Letter, "_ChartWriter_PageSize_Letter"},
                                                 {QPageSize::Legal, "_ChartWriter_PageSize_Legal"},
                                                 {QPageSize::Tabloid, "_ChartWriter_PageSize_Tabloid"}})},
            {LandscapeKey, false, C::checkbox("_ChartWriter_Landscape")},
            {PageMarginKey, margin, C::number("_ChartWriter_Margin", 0, 144, 1)},
            {RespectPaginationFromContainerKey, false}};
}

bool ChartsPDFCGContextViewerConfiguration::isUserInterfaceConfigurationEnabledForPropertyName(
    const QString &propertyName)
{
    // Pages belong to a paginated PDF; the page itself only to one the chart is cut onto.
    if (ChartWriterOptionControls::isPageCountProperty(propertyName) || propertyName == PageSizeKey
        || propertyName == LandscapeKey || propertyName == PageMarginKey || propertyName == FitToPagesKey)
        return value(PaginateKey).toBool();
    // A scale counts only when the chart is cut onto pages without being fitted to them; fitting
    // works out its own scale.
    if (propertyName == PageScaleKey)
        return value(PaginateKey).toBool() && !value(FitToPagesKey).toBool();
    return true;
}

QStringList ChartsPDFCGContextViewerConfiguration::propertyNamesDependentOnPropertyName(
    const QString &propertyName) const
{
    // The page scale is in both lists because its state reads both checkboxes.
    if (propertyName == PaginateKey)
        return {PagesAcrossKey, PagesDownKey, PageSizeKey, LandscapeKey, PageMarginKey, FitToPagesKey,
                PageScaleKey};
    if (propertyName == FitToPagesKey)
        return {PageScaleKey};
    return {};
}

QPageLayout ChartsPDFCGContextViewerConfiguration::pageLayout() const
{
    return ChartCompositorObjectsContainerPrintInfo::pageLayoutWithSettings(
        value(PageSizeKey).toInt(), value(LandscapeKey).toBool(), value(PageMarginKey).toDouble());
}
