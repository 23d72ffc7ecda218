#include "ChartsPDFCGContextViewer.h"

#include "ChartCompositorObjectsContainer.h"
#include "ChartRenderer.h"
#include "ChartsPDFCGContextViewerConfiguration.h"

#include "platform/L10n.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
}
} // namespace

ChartsPDFCGContextViewer::ChartsPDFCGContextViewer(
    std::shared_ptr<ChartCompositorObjectsContainer> container,
    const ChartsPDFCGContextViewerConfiguration *configuration)
    : m_container(std::move(container))
    , m_configuration(configuration)
{
}

void ChartsPDFCGContextViewer::generate(const Completion &completion)
{
    auto fail = [&](int code, const char *key) {
        completion(Error(ErrorDomain, code, text(key)), {});
    };
    if (!m_container || !m_container->hasAnyContentInRootNode() || !m_configuration)
        return fail(NoContainerErrorCode, "_ChartWriter_NoChartError");
    using C = ChartsPDFCGContextViewerConfiguration;
    const ChartCompositorObjectsContainerPrintInfo *pages = m_container->printInfo();
    const bool fromContainer =
        m_configuration->value(C::RespectPaginationFromContainerKey).toBool() && pages->isPaginated();
    const bool paginate = fromContainer || m_configuration->value(C::PaginateKey).toBool();
    const int across = fromContainer ? pages->userPagesAcross()
                       : paginate    ? std::clamp(m_configuration->value(C::PagesAcrossKey).toInt(), 1, 50)
                                     : 1;
    const int down = fromContainer ? pages->userPagesDown()
                     : paginate    ? std::clamp(m_configuration->value(C::PagesDownKey).toInt(), 1, 50)
                                   : 1;
    const QRectF bounds = m_container->boundsOfTopLevelObjects();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(m_container->title());
    pdf.setCreator(QStringLiteral("Arborlore"));
    pdf.setResolution(72); // one device unit is one point
    QRectF area; // chart area of all pages together
    QPageLayout layout;
    if (paginate) {
        layout = fromContainer ? pages->pageLayout() : m_configuration->pageLayout();
        area = bounds;
    } else {
        // One page the size of the chart with a border around it (PDF pages are at most
        // 200 inches a side: larger charts are scaled down).
        const double m = C::UnpaginatedBoundsMargin;
        const QSizeF size = bounds.size() + QSizeF(2 * m, 2 * m);
        const double shrink = std::min(1.0, 14400.0 / std::max(size.width(), size.height()));
        layout = QPageLayout(QPageSize(size * shrink, QPageSize::Point, QString(), QPageSize::ExactMatch),
                             QPageLayout::Portrait, QMarginsF(m * shrink, m * shrink, m * shrink, m * shrink),
                             QPageLayout::Point);
        area = bounds;
    }
    if (!pdf.setPageLayout(layout))
        return fail(WriteErrorCode, "_ChartWriter_WriteError");
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    const double pageW = area.width() / across, pageH = area.height() / down;
    const double scale = std::min(paint.width() / pageW, paint.height() / pageH);

    ChartRenderer renderer(m_container.get());
    QPainter painter;
    if (!painter.begin(&pdf))
        return fail(WriteErrorCode, "_ChartWriter_WriteError");
    const QColor background = m_container->chartCompositorStyle().predominantBackgroundColor();
    int done = 0;
    for (int y = 0; y < down; ++y) {
        for (int x = 0; x < across; ++x) {
            if (m_cancelled) {
                painter.end();
                return fail(CancelledErrorCode, "_ChartWriter_CancelledError");
            }
            if (done > 0)
                pdf.newPage();
            const QRectF page(area.left() + x * pageW, area.top() + y * pageH, pageW, pageH);
            // The painter's origin is the top left of the paint rect.
            painter.save();
            painter.fillRect(QRectF(-paint.left(), -paint.top(), layout.fullRectPoints().width(),
                                    layout.fullRectPoints().height()),
                             background);
            painter.translate((paint.width() - pageW * scale) / 2, (paint.height() - pageH * scale) / 2);
            painter.scale(scale, scale);
            painter.translate(-page.topLeft());
            painter.setClipRect(page.adjusted(-1, -1, 1, 1));
            renderer.draw(&painter, page, false);
            painter.restore();
            ++done;
            if (m_progress)
                m_progress(double(done) / (across * down));
        }
    }
    painter.end();
    buffer.close();
    completion(Error(), {bytes});
}
