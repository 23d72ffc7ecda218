#pragma once

#include "BaseReportBuilder.h"

#include "core/maps/MapRenderer.h"

// The map report: the places in the life of one person on a map of the world basemap, drawn by
// the same renderer as the map views, with the list of those places and their events.
class MapReportBuilder : public BaseReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("MapReportBuilder");
    static inline const QString ConfigurationClassName = QStringLiteral("MapReportBuilderConfiguration");
    // The map is drawn at twice its printed size, so that it stays sharp in PDF.
    static constexpr int MapWidth = 1600;
    static constexpr int MapHeight = 1000;

    QString builderClassName() const override { return ClassName; }
    QString reportName() const override;
    QString reportMaskIconName() const override { return QStringLiteral("MapReportMaskIcon"); }
    bool itemContainerIsSuitableForCSVExport() const override { return false; }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;

    // The map of markers: fitted around them (at least a region about 500 km across), light style.
    static QImage mapImage(const QList<MapMarker> &markers, const QSize &size);
};
