/*
 * Works out how a chart lies on sheets of paper and draws it there, into a PDF held in memory or
 * on a printer. Both ways take the same steps: pages() computes layout, grid and scale, the device
 * is given that layout, and drawPages() paints the sheets. Lengths on paper are in points
 * throughout. The cancel flag is read before each sheet, and after a failure it tells a cancelled
 * run from a write error; it stays set once cancel() is called.
 */
#include "ChartsPDFCGContextViewer.h"

#include "ChartCompositorObjectsContainer.h"
#include "ChartRenderer.h"
#include "ChartsPDFCGContextViewerConfiguration.h"

#include "platform/L10n.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
}
} // namespace

// The container is shared, but the configuration is only pointed to: it must outlive this object,
// and its values are read anew for each layout.
ChartsPDFCGContextViewer::ChartsPDFCGContextViewer(
    std::shared_ptr<ChartCompositorObjectsContainer> container,
    const ChartsPDFCGContextViewerConfiguration *configuration)
    : m_container(std::move(container))
    , m_configuration(configuration)
{
}

// Needs a container and a configuration; generate() and print() check both before calling.
ChartsPDFCGContextViewer::Pages ChartsPDFCGContextViewer::pages(const QPageLayout *paper) const
{
    using C = ChartsPDFCGContextViewerConfiguration;
    Pages result;
    const ChartCompositorObjectsContainerPrintInfo *info = m_container->printInfo();
    // The container's own page setup is used only if the configuration respects it and the
    // container is paginated. Layout, page counts and scale then all come from the container.
    const bool fromContainer =
        m_configuration->value(C::RespectPaginationFromContainerKey).toBool() && info->isPaginated();
    result.paginate = fromContainer || m_configuration->value(C::PaginateKey).toBool();
    result.bounds = m_container->boundsOfTopLevelObjects();
    // At least 1 by 1, since the scales below divide by it and a chart can be flat, such as a
    // single horizontal line.
    const QSizeF chart = result.bounds.size().expandedTo(QSizeF(1, 1));
    if (!result.paginate) {
        if (paper) {
            // Printed unpaginated: the chart fitted onto one sheet of the printer's paper.
            result.layout = *paper;
        } else {
            // One page the size of the chart with a border around it (PDF pages are at most
            // 200 inches a side: larger charts are scaled down).
            const double m = C::UnpaginatedBoundsMargin;
            const QSizeF size = chart + QSizeF(2 * m, 2 * m);
            // A page of 28800 by 7200 points gets a factor of 0.5 and becomes 14400 by 3600, with
            // its margins halved as well. Smaller pages keep the factor 1.
            const double shrink = std::min(1.0, 14400.0 / std::max(size.width(), size.height()));
            result.layout =
                QPageLayout(QPageSize(size * shrink, QPageSize::Point, QString(), QPageSize::ExactMatch),
                            QPageLayout::Portrait, QMarginsF(m * shrink, m * shrink, m * shrink, m * shrink),
                            QPageLayout::Point);
        }
        const QRectF paint = result.layout.paintRect(QPageLayout::Point);
        result.scale = std::min(paint.width() / chart.width(), paint.height() / chart.height());
        result.fillsPage = !paper;
        return result;
    }
    result.layout = fromContainer ? info->pageLayout() : m_configuration->pageLayout();
    const QSizeF paint = result.layout.paintRect(QPageLayout::Point).size();
    const int most = ChartCompositorObjectsContainerPrintInfo::MaximumPages;
    result.across = fromContainer ? info->userPagesAcross()
                                  : std::clamp(m_configuration->value(C::PagesAcrossKey).toInt(), 1, most);
    result.down = fromContainer ? info->userPagesDown()
                                : std::clamp(m_configuration->value(C::PagesDownKey).toInt(), 1, most);
    // The largest scale at which the chart fits the grid both ways. It captures by reference, so
    // the call after the page counts have been raised uses the new counts.
    const auto fit = [&] {
        return std::min(result.across * paint.width() / chart.width(), result.down * paint.height() / chart.height());
    };
    const bool fitToPages = !fromContainer && m_configuration->value(C::FitToPagesKey).toBool();
    if (fitToPages) {
        result.scale = fit();
    } else {
        // The chosen scale, on as many more pages as the chart then needs; beyond the most
        // pages there are, it shrinks to fit them.
        result.scale = fromContainer ? info->scale()
                                     : std::clamp(m_configuration->value(C::PageScaleKey).toDouble(), 5.0, 400.0) / 100;
        // The small tolerance keeps rounding noise from adding an empty page: 2.0000001 pages
        // count as 2, but 2.1 as 3.
        const auto needed = [](double extent, double page) {
            return int(std::ceil(extent / page - 1e-6));
        };
        // A chart 1800 points wide on 500-point pages needs 4 across: a chosen 2 is raised to 4, a
        // chosen 6 stays. std::clamp() requires the chosen count not to exceed the maximum.
        result.across = std::clamp(needed(chart.width() * result.scale, paint.width()), result.across, most);
        result.down = std::clamp(needed(chart.height() * result.scale, paint.height()), result.down, most);
        result.scale = std::min(result.scale, fit());
    }
    return result;
}

// Returns false if painting cannot begin or end, a new page fails, or the run is cancelled. The
// device must already have the layout of the pages.
bool ChartsPDFCGContextViewer::drawPages(QPagedPaintDevice *device, const Pages &pages)
{
    // The device's origin is the corner of the paper; the chart is placed in the paint rect of
    // each page, centred over all pages together, so that the pages join edge to edge.
    const QRectF paint = pages.layout.paintRect(QPageLayout::Point);
    const QSizeF drawn = pages.bounds.size() * pages.scale;
    // Two pages of 500 points and a drawn width of 800 give an offset of 100: the first page shows
    // the chart's first 400 points from 100 on, the second the other 400.
    const QPointF offset((pages.across * paint.width() - drawn.width()) / 2,
                         (pages.down * paint.height() - drawn.height()) / 2);
    const QColor background = m_container->chartCompositorStyle().predominantBackgroundColor();
    ChartRenderer renderer(m_container.get());
    QPainter painter;
    if (!painter.begin(device))
        return false;
    int done = 0;
    for (int y = 0; y < pages.down; ++y) {
        for (int x = 0; x < pages.across; ++x) {
            if (m_cancelled) {
                painter.end();
                return false;
            }
            // The painter's begin() already opened the first page, so asking for one there would
            // leave a blank sheet.
            if (done > 0 && !device->newPage()) {
                painter.end();
                return false;
            }
            painter.save();
            // Painted before the move and the clip below, so that the colour reaches the paper's
            // edges, margins included.
            if (pages.fillsPage)
                painter.fillRect(pages.layout.fullRectPoints(), background);
            painter.translate(paint.topLeft());
            painter.setClipRect(QRectF(QPointF(0, 0), paint.size()));
            // The transforms apply to a point in reverse order. With the scale 0.5, pages of 500
            // and an offset of 100, a point 1000 units from the chart's left edge lands at 500 +
            // 100 - 500 = 100 on the second page.
            painter.translate(offset.x() - x * paint.width(), offset.y() - y * paint.height());
            painter.scale(pages.scale, pages.scale);
            painter.translate(-pages.bounds.topLeft());
            // What of the chart lies on this page, in the chart's own units.
            const QRectF shown(pages.bounds.left() + (x * paint.width() - offset.x()) / pages.scale,
                               pages.bounds.top() + (y * paint.height() - offset.y()) / pages.scale,
                               paint.width() / pages.scale, paint.height() / pages.scale);
            // On paper the theme's background stays inside the chart.
            if (!pages.fillsPage)
                painter.fillRect(pages.bounds & shown, background);
            // One unit more on each side takes in what lies right at the page's edge; the clip
            // cuts off the surplus.
            renderer.draw(&painter, shown.adjusted(-1, -1, 1, 1), false);
            painter.restore();
            ++done;
            // Reaches 1 before the painter has ended, so it does not yet mean success.
            if (m_progress)
                m_progress(double(done) / (pages.across * pages.down));
        }
    }
    return painter.end();
}

// Runs to the end before returning, and each path calls the completion once. A cancel() from the
// progress callback takes effect before the next page.
void ChartsPDFCGContextViewer::generate(const Completion &completion)
{
    auto fail = [&](int code, const char *key) {
        completion(Error(ErrorDomain, code, text(key)), {});
    };
    if (!m_container || !m_container->hasAnyContentInRootNode() || !m_configuration)
        return fail(NoContainerErrorCode, "_ChartWriter_NoChartError");
    const Pages layout = pages(nullptr);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before its buffer is closed and the bytes are handed
        // over.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(m_container->title());
        pdf.setCreator(QStringLiteral("Arborlore"));
        pdf.setResolution(72); // one device unit is one point
        // The writer's margins are cleared after the layout is set, as the layout brings its own.
        // drawPages() adds the margins itself and would otherwise shift the chart twice.
        if (!pdf.setPageLayout(layout.layout) || !pdf.setPageMargins(QMarginsF(), QPageLayout::Point))
            return fail(WriteErrorCode, "_ChartWriter_WriteError");
        if (!drawPages(&pdf, layout))
            return m_cancelled ? fail(CancelledErrorCode, "_ChartWriter_CancelledError")
                               : fail(WriteErrorCode, "_ChartWriter_WriteError");
    }
    buffer.close();
    completion(Error(), {bytes});
}

Error ChartsPDFCGContextViewer::print(QPagedPaintDevice *printer)
{
    if (!m_container || !m_container->hasAnyContentInRootNode() || !m_configuration)
        return Error(ErrorDomain, NoContainerErrorCode, text("_ChartWriter_NoChartError"));
    if (!printer)
        return Error(ErrorDomain, WriteErrorCode, text("_ChartWriter_WriteError"));
    const QPageLayout paper = printer->pageLayout();
    const Pages layout = pages(&paper);
    // The paper was read above, before this replaces it, and the layout must be in place before
    // the painter opens the first page.
    printer->setPageLayout(layout.layout);
    if (!drawPages(printer, layout))
        return m_cancelled ? Error(ErrorDomain, CancelledErrorCode, text("_ChartWriter_CancelledError"))
                           : Error(ErrorDomain, WriteErrorCode, text("_ChartWriter_WriteError"));
    return {};
}
