/*
 * Renders a chart into encoded pictures held in memory, one per page. generate checks the chart
 * and the format, clamps the options, cuts the chart area into equal pages and draws them one
 * after another through a single renderer. Each way out calls the completion before generate
 * returns; an error hands over an empty list, so pages already encoded are dropped.
 */
#include "ChartsBitmapCGContextViewer.h"

#include "ChartCompositorObjectsContainer.h"
#include "ChartRenderer.h"
#include "ChartsBitmapCGContextViewerConfiguration.h"

#include "platform/L10n.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
}

// The part of the chart each page shows, left to right, then top to bottom.
QList<QRectF> pageRects(const QRectF &area, int across, int down)
{
    QList<QRectF> rects;
    const double w = area.width() / across, h = area.height() / down;
    for (int y = 0; y < down; ++y)
        for (int x = 0; x < across; ++x)
            rects << QRectF(area.left() + x * w, area.top() + y * h, w, h);
    return rects;
}
} // namespace

ChartsBitmapCGContextViewer::ChartsBitmapCGContextViewer(
    std::shared_ptr<ChartCompositorObjectsContainer> container,
    const ChartsBitmapCGContextViewerConfiguration *configuration)
    : m_container(std::move(container))
    , m_configuration(configuration)
{
}

void ChartsBitmapCGContextViewer::generate(const Completion &completion)
{
    auto fail = [&](int code, const char *key) {
        completion(Error(ErrorDomain, code, text(key)), {});
    };
    if (!m_container || !m_container->hasAnyContentInRootNode() || !m_configuration)
        return fail(NoContainerErrorCode, "_ChartWriter_NoChartError");
    using C = ChartsBitmapCGContextViewerConfiguration;
    const int format = m_configuration->exportFormat();
    // Unknown values fall back to PNG, as in suffixForExportFormat.
    const QByteArray writerFormat = format == C::JPEG ? "jpeg" : format == C::TIFF ? "tiff" : "png";
    if (format != C::SVG && !QImageWriter::supportedImageFormats().contains(writerFormat))
        return fail(FormatErrorCode, "_ChartWriter_FormatNotAvailableError");
    // An unreadable value converts to 0 and is raised to 0.05, so the scale can't reach zero; page
    // counts are raised to 1 in the same way.
    const double scale = std::clamp(m_configuration->value(C::ScaleKey).toDouble(), 0.05, 16.0);
    const double margin = std::clamp(m_configuration->value(C::MarginKey).toDouble(), 0.0, 1000.0);
    const bool paginate = m_configuration->value(C::PaginateKey).toBool();
    const int across = paginate ? std::clamp(m_configuration->value(C::PagesAcrossKey).toInt(), 1, 50) : 1;
    const int down = paginate ? std::clamp(m_configuration->value(C::PagesDownKey).toInt(), 1, 50) : 1;
    // The margin goes around the whole chart before it is cut, so inner page edges have none.
    const QRectF area = m_container->boundsOfTopLevelObjects().adjusted(-margin, -margin, margin, margin);
    const QList<QRectF> pages = pageRects(area, across, down);
    const QSize pixels(int(std::ceil(pages.first().width() * scale)),
                       int(std::ceil(pages.first().height() * scale)));
    // Widened before multiplying, since 50000 by 50000 would overflow an int. The limit holds for
    // each page, not their sum, and SVG is exempt as it allocates no pixels.
    if (format != C::SVG && qint64(pixels.width()) * pixels.height() > MaximumPixels)
        return fail(TooLargeErrorCode, "_ChartWriter_TooLargeError");

    ChartRenderer renderer(m_container.get());
    QList<QByteArray> images;
    for (int i = 0; i < pages.size(); ++i) {
        // The flag is not reset, so after cancel() a later generate() on this object also ends
        // here.
        if (m_cancelled)
            return fail(CancelledErrorCode, "_ChartWriter_CancelledError");
        const QRectF page = pages[i];
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (format == C::SVG) {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(pixels);
            svg.setViewBox(QRect(QPoint(0, 0), pixels));
            svg.setTitle(m_container->title());
            QPainter painter(&svg);
            painter.scale(scale, scale);
            // Chart points are moved first and scaled second: at scale 2 with the page starting at
            // 100, x = 110 lands on 20.
            painter.translate(-page.topLeft());
            painter.setClipRect(page);
            painter.fillRect(page, m_container->chartCompositorStyle().predominantBackgroundColor());
            renderer.draw(&painter, page, false);
        } else {
            QImage image(pixels, format == C::JPEG ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
            if (image.isNull())
                return fail(TooLargeErrorCode, "_ChartWriter_TooLargeError");
            image.fill(m_container->chartCompositorStyle().predominantBackgroundColor());
            {
                // The inner block ends the painter before the image is encoded.
                QPainter painter(&image);
                painter.scale(scale, scale);
                painter.translate(-page.topLeft());
                renderer.draw(&painter, page, false);
            }
            QImageWriter writer(&buffer, writerFormat);
            if (format == C::JPEG)
                writer.setQuality(90);
            if (!writer.write(image))
                return fail(FormatErrorCode, "_ChartWriter_FormatNotAvailableError");
        }
        images << bytes;
        if (m_progress)
            m_progress(double(i + 1) / pages.size());
    }
    completion(Error(), images);
}
