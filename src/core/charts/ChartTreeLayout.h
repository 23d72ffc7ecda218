#pragma once

#include "PersonChartBuilderItem.h"

#include <QPointF>
#include <QRectF>

#include <atomic>
#include <cmath>
#include <memory>

class ChartCompositorGroupObject;
class ChartCompositorObjectsContainer;

// Lays out one tree of person boxes from a snapshot, on any thread. The walk is breadth first
// and keeps person → box: a person gets the box at the shallowest place it is met (the first in
// child order among equals), every other meeting becomes a link object naming that box and is
// not walked again, so the number of boxes never exceeds the distinct persons plus the repeat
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
        bool showPhotos = false;
        int generations = 5;    // levels below the root that are walked
        double depthSign = 1;   // +1: generations run right/down, -1: left/up
        // Ancestors only: the root's parent walked (-1 both, 0 the father, 1 the mother).
        int rootBranch = -1;
    };

    ChartTreeLayout(const PersonChartBuilderSnapshot &snapshot, const std::atomic_bool &cancelled);
    ~ChartTreeLayout();

    // Adds the boxes, links and connectors of one direction to group. The root's box is made
    // by the first call and shared by later ones (the hourglass lays out both directions from
    // it). False when cancelled.
    bool layOut(Direction direction, const Options &options, ChartCompositorGroupObject *group);

    // Adds the other children of the root's first parent family in the root's own band, the
    // elder ones before the root and the younger after it, joined to the line up to the
    // parents. Call after the layOut calls. False when cancelled.
    bool addSiblings(const Options &options, ChartCompositorGroupObject *group);

    // For layouts of their own: the person's box at frame when the person has none yet (true),
    // else a link to that box (false; the walk stops there).
    bool placePerson(int personIndex, const QRectF &frame, int generation, const Options &options,
                     ChartCompositorGroupObject *group);

    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

    QString rootBoxIdentifier() const;
    int personBoxCount() const { return m_personBoxes; }
    int linkCount() const { return m_links; }

    static QString boxIdentifierForPerson(int personIndex);

private:
    // The fewest generations between the root and the person over all its lines of parents
    // (whatever the generation limit and branch); made on first use.
    int shallowestAncestorDepth(int personIndex);

    // The names of the person's partners in the snapshot, joined ("" without any).
    QString partnerNames(int personIndex) const;

    // The box of a person met for the first time, or a link to the person's box.
    void addPersonBox(int personIndex, const QRectF &frame, int generation, const Options &options,
                      bool partnersLine, ChartCompositorGroupObject *group);
    void addLink(int personIndex, const QRectF &frame, ChartCompositorGroupObject *group);

    struct Node;
    const PersonChartBuilderSnapshot &m_snapshot;
    const std::atomic_bool &m_cancelled;
    QVector<int> m_firstBox; // person index → node id of the person's box (-1: none yet)
    QVector<int> m_shallowestAncestorDepth;
    int m_personBoxes = 0;
    int m_links = 0;
    bool m_rootPlaced = false;
    QRectF m_rootFrame;
    double m_parentLineAt = std::nan(""); // where the root's line to its parents runs across
};
