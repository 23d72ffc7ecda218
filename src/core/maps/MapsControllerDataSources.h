#pragma once

#include "core/maps/MapGeometry.h"
#include "core/maps/MapRenderer.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class BaseObject;
class ManagedObjectContext;
class QPainter;

// One dated event at a place with a usable coordinate, as the map data sources keep it.
struct MapsEventPoint
{
    int year = 0;        // 0: undated
    qint64 julianDay = 0; // of the sort date, when dated
    int placeIndex = -1; // into MapsEventData::places
    int kind = 0;        // MapsEventKind
    BaseObject *event = nullptr;
    BaseObject *owner = nullptr; // the person or family
};

enum MapsEventKind { BirthKind, BaptismKind, MarriageKind, DeathKind, BurialKind, ResidenceKind, OtherKind, KindCount };

// What every data source reads: the tree's events at places with coordinates, by year, read
// once per rebuild. Coordinates that cannot be placed (not a number, beyond ±90 or ±180) are
// skipped and counted.
struct MapsEventData
{
    struct PlaceEntry
    {
        BaseObject *place = nullptr; // the place or place detail
        QString title;
        MapPoint point;
    };
    std::vector<PlaceEntry> places;
    std::vector<MapsEventPoint> points; // sorted by year, undated last
    int skippedCoordinates = 0;
    int eventsWithoutCoordinates = 0;

    static MapsEventData read(ManagedObjectContext *context);
    static int kindForConclusionTypeIdentifier(const QString &identifier);
    static QColor colourForKind(int kind);
    static QString nameForKind(int kind);         // "Births"
    static QString singularNameForKind(int kind); // "Birth"
};

// A legend: symbols with texts, or the events at one place; drawn into a painter.
class BaseMapsControllerLegendLayer
{
public:
    struct Entry
    {
        QColor colour; // invalid: a line of text without a symbol
        QString text;
        QString detail;
        bool heading = false;
    };
    virtual ~BaseMapsControllerLegendLayer() = default;

    void setEntries(const QList<Entry> &entries) { m_entries = entries; }
    const QList<Entry> &entries() const { return m_entries; }
    virtual int requiredHeightForWidth(int width) const;
    virtual bool hasAnyInformation() const { return !m_entries.isEmpty(); }
    // Whether a click could show more than fits now (the full legend lists more lines).
    virtual bool canShowMoreInformationForCurrentBounds() const { return m_truncatedCount > 0; }
    void setTruncatedCount(int count) { m_truncatedCount = count; }
    virtual void draw(QPainter &painter, const QRectF &rect, bool dark) const;
    // The rows drawn into a rectangle that high: whole rows only, the last saying how many more
    // there are when not all fit.
    QList<Entry> rowsForHeight(double height) const;

    static constexpr int RowHeight = 18;
    static constexpr int Margin = 8;

private:
    QList<Entry> m_entries;
    int m_truncatedCount = 0;
};

// One selection of the tree's events that the map can show, with its year range.
class BaseMapsControllerDataSource
{
public:
    virtual ~BaseMapsControllerDataSource() = default;

    virtual QString dataSourceIdentifier() const = 0;
    virtual QString displayName() const = 0;
    virtual QString displayExplanation() const = 0;
    virtual QString displayPlatformImage() const = 0;

    int minYear() const { return m_minYear; }
    int maxYear() const { return m_maxYear; }
    int fromYear() const { return m_fromYear; }
    int toYear() const { return m_toYear; }
    // Clamped into minYear…maxYear; the from year stays below the to year when the range allows.
    void setFromYear(int year);
    void setToYear(int year);
    void showAllYears();

    // Reads the events it shows from the shared data; sets the years to the full range.
    void rebuild(const std::shared_ptr<const MapsEventData> &data);
    // The markers (grouped per place, and nearer than groupingDistance map units into one) and
    // lines of the chosen years.
    QList<MapMarker> markersForCurrentYears(double groupingDistance) const;
    virtual QList<MapLine> linesForCurrentYears() const { return {}; }
    int eventCountForCurrentYears() const;
    int totalEventCount() const { return int(m_selected.size()); }

    std::shared_ptr<BaseMapsControllerLegendLayer> legendLayer() const { return m_legend; }
    // The events of a marker (its user info is the list of place indexes it stands for).
    std::shared_ptr<BaseMapsControllerLegendLayer> legendLayerForAnnotation(const MapMarker &marker) const;
    std::shared_ptr<BaseMapsControllerLegendLayer> legendLayerForMKMapPoint(const MapPoint &point, double tolerance) const;
    void updateLegend();

    const MapsEventData *data() const { return m_data.get(); }
    // Indexes into data()->points of the events shown, sorted by year.
    const std::vector<int> &selectedPoints() const { return m_selected; }

protected:
    virtual bool includesEvent(const MapsEventPoint &point) const = 0;
    virtual void didRebuild() {}
    std::pair<size_t, size_t> currentRange() const;

private:
    std::shared_ptr<const MapsEventData> m_data;
    std::vector<int> m_selected;
    std::shared_ptr<BaseMapsControllerLegendLayer> m_legend = std::make_shared<BaseMapsControllerLegendLayer>();
    int m_minYear = 0, m_maxYear = 0, m_fromYear = 0, m_toYear = 0;
};

// Events of some kinds (all kinds when none are given).
class MapsEventsDataSource : public BaseMapsControllerDataSource
{
public:
    MapsEventsDataSource(QString identifier, QList<int> kinds, QString nameKey, QString explanationKey, QString image);
    QString dataSourceIdentifier() const override { return m_identifier; }
    QString displayName() const override;
    QString displayExplanation() const override;
    QString displayPlatformImage() const override { return m_image; }

protected:
    bool includesEvent(const MapsEventPoint &point) const override;

private:
    QString m_identifier, m_nameKey, m_explanationKey, m_image;
    QList<int> m_kinds;
};

// Migrations: a line from each person's birth place to the death (or burial) place, dated by
// the birth.
class MapsMigrationsDataSource : public MapsEventsDataSource
{
public:
    MapsMigrationsDataSource();
    QList<MapLine> linesForCurrentYears() const override;

protected:
    void didRebuild() override;

private:
    struct Migration
    {
        int year;
        int from;
        int to;
    };
    std::vector<Migration> m_migrations;
};

// Text of the core's "CoreMaps" table.
QString coreMapsText(const QString &key);
