/*
 * Keeps a report's built nodes in its record and draws their first page as a thumbnail. The nodes
 * and the picture are set by separate calls, so after storing other nodes the caller must also set
 * the thumbnail, or the old one stays. The picture is made from the container passed in, not from
 * the stored nodes.
 */
#include "core/model/SavedReport.h"

#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPageRenderer.h"

#include "platform/L10n.h"

#include <QBuffer>
#include <QPainter>

std::unique_ptr<ReportNodesContainer> SavedReport::reportNodesContainer(Error *error) const
{
    const QByteArray data = value(QStringLiteral("nodesContainerData")).toByteArray();
    // An empty record has its own code, 20; errors from reading stored bytes come from the
    // deserializer.
    if (data.isEmpty()) {
        if (error)
            *error = Error(QStringLiteral("ArborloreReportErrorDomain"), 20,
                           L10n::core(QStringLiteral("_SavedReport_NoContent"),
                                      QStringLiteral("CoreReports")));
        return nullptr;
    }
    return ReportNodesContainer::deserializeFromData(data, error);
}

void SavedReport::setReportNodesContainer(const ReportNodesContainer &container)
{
    setValue(QStringLiteral("nodesContainerData"), container.serialize());
}

QImage SavedReport::thumbnailImage() const
{
    QImage image;
    image.loadFromData(value(QStringLiteral("thumbnailData")).toByteArray(), "PNG");
    return image;
}

QImage SavedReport::thumbnailForReportNodesContainer(const ReportNodesContainer &container, int width)
{
    // The layout uses the default page format.
    const std::shared_ptr<ReportLayout> layout =
        ReportLayoutEngine::layoutNodes(container, ReportPageFormat());
    if (!layout || layout->pageCount() == 0 || width <= 0)
        return {};
    const QSizeF page = layout->pageFormat.pageSize;
    const double scale = width / page.width();
    // The height is cut to whole pixels: a page of 500 by 700 units at width 256 has the scale
    // 0.512 and a height of 358.
    QImage image(QSize(width, int(page.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the paper must be filled in before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    ReportPageRenderer::drawPage(&painter, *layout, 0, container);
    return image;
}

void SavedReport::setThumbnailImageFromReportNodesContainer(
    const ReportNodesContainer *container, const std::function<void(const Error &)> &completion)
{
    Error error;
    const QImage image = container ? thumbnailForReportNodesContainer(*container, ThumbnailWidth)
                                   : QImage();
    QByteArray data;
    if (!image.isNull()) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // Covers a null container, a container without pages and an encoder that wrote nothing. The
    // earlier thumbnail then stays in place.
    if (data.isEmpty())
        error = Error(QStringLiteral("ArborloreReportErrorDomain"), 21,
                      L10n::core(QStringLiteral("_SavedReport_NoThumbnail"),
                                 QStringLiteral("CoreReports")));
    else
        setValue(QStringLiteral("thumbnailData"), data);
    if (completion)
        completion(error);
}
