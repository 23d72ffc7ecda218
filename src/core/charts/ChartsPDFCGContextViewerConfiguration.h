#pragma once

#include "core/configuration/BaseConfiguration.h"

#include <QPageLayout>

// How a chart is written as PDF: unpaginated, one page the size of the chart with a border
// of 128 points; paginated, cut into pages across and down of the page layout (paper, margins,
// orientation) that join edge to edge, the chart either scaled to fill them or drawn at the
// chosen scale on as many more pages as it needs.
class ChartsPDFCGContextViewerConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("ChartsPDFCGContextViewerConfiguration");
    static inline const QString PaginateKey = QStringLiteral("paginate");
    static inline const QString PagesAcrossKey = QStringLiteral("pagesAcross");
    static inline const QString PagesDownKey = QStringLiteral("pagesDown");
    static inline const QString PageSizeKey = QStringLiteral("pageSize");       // QPageSize::PageSizeId
    static inline const QString LandscapeKey = QStringLiteral("landscape");
    static inline const QString PageMarginKey = QStringLiteral("pageMargin");   // points
    static inline const QString FitToPagesKey = QStringLiteral("fitToPages");
    static inline const QString PageScaleKey = QStringLiteral("pageScale");     // percent
    // Set by the chart editor: a chart laid onto pages is printed on those pages.
    static inline const QString RespectPaginationFromContainerKey =
        QStringLiteral("respectPaginationInformationFromObjectsContainer");
    static constexpr double UnpaginatedBoundsMargin = 128;

    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    bool isUserInterfaceConfigurationEnabledForPropertyName(const QString &propertyName) override;
    QStringList propertyNamesDependentOnPropertyName(const QString &propertyName) const override;
    QPageLayout pageLayout() const;
};
