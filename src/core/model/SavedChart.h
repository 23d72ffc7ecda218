#pragma once

#include "core/model/BaseObject.h"
#include "platform/Error.h"

#include <QImage>

#include <memory>

class ChartCompositorObjectsContainer;

// A chart the user stored: its title, the date it was stored, the chart (serialized) and a
// thumbnail of it.
class SavedChart : public BaseObject
{
public:
    using BaseObject::BaseObject;
    static constexpr int ThumbnailSide = 256;

    QString title() const { return value(QStringLiteral("title")).toString(); }
    void setTitle(const QString &title) { setValue(QStringLiteral("title"), title); }

    // The stored chart, or null (with the error) when there is none or it cannot be read.
    std::shared_ptr<ChartCompositorObjectsContainer> chartCompositorObjectsContainer(Error *error = nullptr) const;
    // Stores the chart and its thumbnail.
    void setChartCompositorObjectsContainer(const ChartCompositorObjectsContainer &container);

    QImage thumbnailImage() const;
    // The chart drawn to fit a square of that side, as PNG bytes (empty for an empty chart).
    static QByteArray thumbnailDataForContainer(const ChartCompositorObjectsContainer &container,
                                                int side = ThumbnailSide);

    QString objectDescription() const override { return title(); }
    QString objectIcon() const override { return QStringLiteral("SavedChartsMaskIcon"); }
};
