/*
 * Turns a chart's stored print settings into a Qt page layout, a drawing scale and a list of page
 * tiles. The state lives in the property store of the base class, so nothing is cached here and
 * the getters read their values anew. Fitting goes from page layout to paint rectangle to scale,
 * after raising the page counts if asked, and ends by marking the chart as paginated. Until that
 * mark is set, no page tiles are given out.
 */
#include "ChartCompositorObjectsContainerPrintInfo.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

#include <QPageSize>

#include <cmath>

#include <algorithm>

QList<ConfigurationPropertyDescription> ChartCompositorObjectsContainerPrintInfo::propertyDescriptions() const
{
    const auto text = [](const char *key) {
        return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
    };
    const auto paginated = [text](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text("_ChartPrintInfo_Paginated"));
        return control;
    };
    // The inner function copies the key pointer and may run after this one has returned, so key
    // must be a string literal.
    const auto pages = [text](const char *key) {
        return [text, key](const BaseConfiguration *) {
            auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
            control->setTitle(text(key));
            control->setMinimumRange(1);
            control->setMaximumRange(MaximumPages);
            control->setIncrement(1);
            return control;
        };
    };
    return {{PaginatedKey, false, paginated},
            {PageSizeKey, int(QPageSize::A4)},
            {LandscapeKey, false},
            {PageMarginKey, 36.0},
            {UserPagesAcrossKey, 1, pages("_ChartPrintInfo_PagesAcross")},
            {UserPagesDownKey, 1, pages("_ChartPrintInfo_PagesDown")},
            {ScaleKey, 1.0}};
}

QPageLayout ChartCompositorObjectsContainerPrintInfo::pageLayoutWithSettings(int pageSizeId, bool landscape,
                                                                           double margin)
{
    // An id outside Qt's range must not be cast to the enum, so it becomes A4 first.
    const QPageSize size(pageSizeId >= 0 && pageSizeId <= int(QPageSize::LastPageSize)
                             ? QPageSize::PageSizeId(pageSizeId)
                             : QPageSize::A4);
    const double m = std::clamp(margin, 0.0, 144.0);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(m, m, m, m), QPageLayout::Point);
}

QPageLayout ChartCompositorObjectsContainerPrintInfo::pageLayout() const
{
    return pageLayoutWithSettings(value(PageSizeKey).toInt(), value(LandscapeKey).toBool(),
                                  value(PageMarginKey).toDouble());
}

void ChartCompositorObjectsContainerPrintInfo::setPageLayout(const QPageLayout &layout)
{
    // A custom size has no id that carries its dimensions, so it is stored as A4.
    const QPageSize::PageSizeId id = layout.pageSize().id();
    setValue(PageSizeKey, int(id == QPageSize::Custom ? QPageSize::A4 : id));
    setValue(LandscapeKey, layout.orientation() == QPageLayout::Landscape);
    const QMarginsF m = layout.margins(QPageLayout::Point);
    setValue(PageMarginKey, std::min({m.left(), m.top(), m.right(), m.bottom()}));
}

int ChartCompositorObjectsContainerPrintInfo::userPagesAcross() const
{
    // Bounded on reading too, because setValue can store a count without going through
    // setUserPages.
    return std::clamp(value(UserPagesAcrossKey).toInt(), 1, MaximumPages);
}

int ChartCompositorObjectsContainerPrintInfo::userPagesDown() const
{
    return std::clamp(value(UserPagesDownKey).toInt(), 1, MaximumPages);
}

void ChartCompositorObjectsContainerPrintInfo::setUserPages(int across, int down)
{
    setValue(UserPagesAcrossKey, std::clamp(across, 1, MaximumPages));
    setValue(UserPagesDownKey, std::clamp(down, 1, MaximumPages));
}

double ChartCompositorObjectsContainerPrintInfo::scale() const
{
    // Zero, a negative number or a value that is no number gives 1, so callers can divide by the
    // result.
    const double s = value(ScaleKey).toDouble();
    return s > 0 ? s : 1.0;
}

void ChartCompositorObjectsContainerPrintInfo::scaleToFitAllObjectsOnUserPages(const QRectF &chartBounds)
{
    const QRectF paint = pageLayout().paintRect(QPageLayout::Point);
    // The tighter direction decides. A4 portrait with 36-point margins leaves 523 x 770 points; a
    // chart of 2092 x 1540 on one page gives min(0.25, 0.5) = 0.25. An empty chart or paint area
    // keeps scale 1 and still becomes paginated.
    double s = 1.0;
    if (!chartBounds.isEmpty() && !paint.isEmpty())
        s = std::min(paint.width() * userPagesAcross() / chartBounds.width(),
                     paint.height() * userPagesDown() / chartBounds.height());
    setValue(ScaleKey, s);
    setValue(PaginatedKey, true);
}

void ChartCompositorObjectsContainerPrintInfo::scaleToFitAllObjectsAndPagesOnUserEnteredPagesCountAndIncreasePagesToFitChart(
    const QRectF &chartBounds, bool increasePages)
{
    const QRectF paint = pageLayout().paintRect(QPageLayout::Point);
    // Counts only grow here. The 2092 x 1540 chart on 523 x 770 points needs 4 across and 2 down,
    // which then fits at scale 1; where setUserPages caps a count at MaximumPages, the scale falls
    // below 1 instead.
    if (increasePages && !chartBounds.isEmpty() && !paint.isEmpty())
        setUserPages(std::max(userPagesAcross(), int(std::ceil(chartBounds.width() / paint.width()))),
                     std::max(userPagesDown(), int(std::ceil(chartBounds.height() / paint.height()))));
    scaleToFitAllObjectsOnUserPages(chartBounds);
}

QList<QRectF> ChartCompositorObjectsContainerPrintInfo::pageRectsForChartBounds(const QRectF &chartBounds) const
{
    QList<QRectF> rects;
    if (!isPaginated() || chartBounds.isEmpty())
        return rects;
    const int across = userPagesAcross(), down = userPagesDown();
    // Tiles split the bounds evenly and without overlap: 900 wide on 3 pages gives 300 each.
    const double w = chartBounds.width() / across, h = chartBounds.height() / down;
    for (int y = 0; y < down; ++y)
        for (int x = 0; x < across; ++x)
            rects << QRectF(chartBounds.left() + x * w, chartBounds.top() + y * h, w, h);
    return rects;
}
