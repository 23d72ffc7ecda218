/*
 * Keeps a chart in its record twice, as serialized objects and as a small PNG. One setter writes
 * both, the picture being drawn from the same container that is serialized, while the getters read
 * each form independently.
 */
#include "core/model/SavedChart.h"

#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartRenderer.h"

#include "platform/L10n.h"

#include <QBuffer>
#include <QPainter>

std::shared_ptr<ChartCompositorObjectsContainer> SavedChart::chartCompositorObjectsContainer(Error *error) const
{
    const QByteArray data = value(QStringLiteral("chartCompositorObjectsContainerData")).toByteArray();
    // An empty record gets the same error code as malformed data, so callers cannot tell the two
    // apart by it.
    if (data.isEmpty()) {
        if (error)
            *error = Error(ChartCompositorObjectsContainer::ErrorDomain,
                           ChartCompositorObjectsContainer::MalformedDataErrorCode,
                           L10n::core(QStringLiteral("_ChartContainer_UnreadableError"), QStringLiteral("CoreCharts")));
        return nullptr;
    }
    Error readError;
    std::shared_ptr<ChartCompositorObjectsContainer> container =
        ChartCompositorObjectsContainer::deserializeFromData(data, &readError);
    // The error decides, not the pointer: a container that came with an error is dropped.
    if (readError) {
        if (error)
            *error = readError;
        return nullptr;
    }
    return container;
}

void SavedChart::setChartCompositorObjectsContainer(const ChartCompositorObjectsContainer &container)
{
    setValue(QStringLiteral("chartCompositorObjectsContainerData"), container.serialize());
    setValue(QStringLiteral("thumbnailData"), thumbnailDataForContainer(container));
}

QImage SavedChart::thumbnailImage() const
{
    QImage image;
    image.loadFromData(value(QStringLiteral("thumbnailData")).toByteArray(), "PNG");
    return image;
}

QByteArray SavedChart::thumbnailDataForContainer(const ChartCompositorObjectsContainer &container, int side)
{
    const QRectF bounds = container.boundsOfTopLevelObjects();
    // Empty bounds would make the scale below divide by zero. The setter stores the empty result,
    // which replaces an earlier thumbnail.
    if (bounds.isEmpty() || side <= 0)
        return {};
    // The smaller ratio fits both sides: bounds of 1000 by 500 at side 256 give 0.256 and an image
    // of 256 by 128. Very flat charts still get one pixel.
    const double scale = std::min(side / bounds.width(), side / bounds.height());
    QImage image((bounds.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        // Applied in chart units, this brings the bounds' top-left corner to pixel 0,0, even from
        // negative coordinates.
        painter.translate(-bounds.topLeft());
        ChartRenderer(&container).draw(&painter, bounds);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
