#pragma once

#include "core/configuration/BaseConfiguration.h"

#include <QPageLayout>
#include <QRectF>

// How a chart is laid onto paper: the page settings (paper, orientation, margins), the pages
// across and down the user asked for, and the scale the chart is drawn at on them. A chart
// whose print info was never set is not paginated.
class ChartCompositorObjectsContainerPrintInfo : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("ChartCompositorObjectsContainerPrintInfo");
    static inline const QString PaginatedKey = QStringLiteral("paginated");
    static inline const QString PageSizeKey = QStringLiteral("pageSize");         // QPageSize::PageSizeId
    static inline const QString LandscapeKey = QStringLiteral("landscape");
    static inline const QString PageMarginKey = QStringLiteral("pageMargin");     // points
    static inline const QString UserPagesAcrossKey = QStringLiteral("userPagesAcross");
    static inline const QString UserPagesDownKey = QStringLiteral("userPagesDown");
    static inline const QString ScaleKey = QStringLiteral("scale");
    static constexpr int MaximumPages = 50;
    // What a change of the print info changed (for the container's changes delegate).
    enum ChangeType { ScaleChange = 0, PageSettingsChange = 1, PagesChange = 2 };

    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    // Paper of that size id (A4 for an unknown one), orientation, and equal margins of 0 to
    // 144 points.
    static QPageLayout pageLayoutWithSettings(int pageSizeId, bool landscape, double margin);

    bool isPaginated() const { return value(PaginatedKey).toBool(); }
    QPageLayout pageLayout() const;
    // Takes paper, orientation and the smallest margin of the layout.
    void setPageLayout(const QPageLayout &layout);
    int userPagesAcross() const;
    int userPagesDown() const;
    void setUserPages(int across, int down);
    double scale() const;
    // The scale at which the chart's bounds fill the user's pages without needing more pages;
    // the print info becomes paginated.
    void scaleToFitAllObjectsOnUserPages(const QRectF &chartBounds);
    // As above; with increasePages the page counts first grow to what the chart needs at
    // scale 1 (at most MaximumPages each way).
    void scaleToFitAllObjectsAndPagesOnUserEnteredPagesCountAndIncreasePagesToFitChart(
        const QRectF &chartBounds, bool increasePages);
    // Whether the pages were ever laid out (a built chart's are not).
    bool paginationInformationIsValid() const { return isPaginated(); }
    // Takes paper, orientation and margins of the document's page setup.
    void configurePageSettingsFromPrintInfo(const QPageLayout &layout) { setPageLayout(layout); }
    // The parts of the chart that each page shows, left to right, then top to bottom (what
    // the PDF writer puts on each page); empty when not paginated.
    QList<QRectF> pageRectsForChartBounds(const QRectF &chartBounds) const;
};
