#pragma once

#include "PersonChartBuilderItem.h"

#include <QPointF>

#include <atomic>
#include <memory>

class ChartCompositorGroupObject;
class ChartCompositorObjectsContainer;

// Lays out one tree of person boxes from a snapshot, on any thread. The walk keeps
// person → first box: a person met again becomes a link object naming that box and is not
// walked again, so the number of boxes never exceeds the distinct persons plus the repeat
// references however much the lines intermarry. Positions come from a linear tidy layout:
// leaves take consecutive slots across, a parent is centred over its children, and every
// generation gets its own band along the depth axis, so no two boxes overlap.
class ChartTreeLayout
{
public:
    enum Direction { Ancestors, Descendants };
    struct Options
    {
        bool horizontal = true; // generations run left to right (else top to bottom)
        bool showDates = true;
        bool showPlaces = true;
        bool showSpouses = false; // descendant boxes name the person's partners
        int generations = 5;    // levels below the root that are walked
        double depthSign = 1;   // +1: generations run right/down, -1: left/up
    };

    ChartTreeLayout(const PersonChartBuilderSnapshot &snapshot, const std::atomic_bool &cancelled);
    ~ChartTreeLayout();

    // Adds the boxes, links and connectors of one direction to group. The root's box is made
    // by the first call and shared by later ones (the hourglass lays out both directions from
    // it). False when cancelled.
    bool layOut(Direction direction, const Options &options, ChartCompositorGroupObject *group);

    QString rootBoxIdentifier() const;
    int personBoxCount() const { return m_personBoxes; }
    int linkCount() const { return m_links; }

    static QString boxIdentifierForPerson(int personIndex);

private:
    // The names of the person's partners in the snapshot, joined ("" without any).
    QString partnerNames(int personIndex) const;

    struct Node;
    const PersonChartBuilderSnapshot &m_snapshot;
    const std::atomic_bool &m_cancelled;
    QVector<int> m_firstBox; // person index → node id of the person's box (-1: none yet)
    int m_personBoxes = 0;
    int m_links = 0;
    bool m_rootPlaced = false;
    QPointF m_rootCentre;
};
