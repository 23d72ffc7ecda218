#pragma once

#include "core/maps/MapRenderer.h"
#include "core/model/BaseObject.h"
#include "corewidgets/MapCanvasView.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;

// One marker of a map of objects: a place, or a place detail with its own coordinate, and the
// events held there. Red for person events, purple for family events, green for both or for a
// place given directly.
struct MapKitViewPointAnnotation
{
    enum Tint { PersonEventsTint = 0, FamilyEventsTint = 1, MixedTint = 2 };
    BaseObject *place = nullptr;   // the place or place detail the marker stands for
    BaseObject *picture = nullptr; // or the picture taken there (its EXIF position)
    QString title;
    QStringList eventLines;
    double latitude = 0, longitude = 0;
    bool hasPersonEvents = false, hasFamilyEvents = false, givenDirectly = false;

    int tint() const;
    static QColor colourForTint(int tint);
};

// A map of the places of persons, families, events and places: one marker per place (or place
// detail with coordinates), its events in the callout; a double click on a marker opens the
// place. An empty map is dimmed, locked and says so. The map view comes from the pool.
class MapKitView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double MinimumSpanMeters = 200000;

    explicit MapKitView(QWidget *parent = nullptr);
    ~MapKitView() override;

    // Persons and families contribute their events, events themselves, places directly.
    void setObjects(const QList<BaseObject *> &objects);
    const QList<MapKitViewPointAnnotation> &annotations() const { return m_annotations; }
    static QList<MapKitViewPointAnnotation> annotationsForObjects(const QList<BaseObject *> &objects);
    MapCanvasView *mapView() const { return m_mapView; }
    QLabel *emptyHintLabel() const { return m_emptyHint; }
    void setMapType(int type);
    void teardown();

signals:
    void placeOpened(BaseObject *place);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<MapCanvasView> m_mapView;
    QLabel *m_emptyHint = nullptr;
    QList<MapKitViewPointAnnotation> m_annotations;
    QList<BaseObject *> m_objects;
    bool m_tornDown = false;
};
