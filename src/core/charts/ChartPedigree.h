#pragma once

#include "ChartTreeLayout.h"

#include <QPointF>
#include <QSizeF>

#include <vector>

class ChartCompositorGroupObject;

// A person's pedigree as a binary tree taken from a snapshot, for layouts that place every
// ancestor themselves (the fractal trees). The walk is breadth first and each person is walked
// once: a person met again is a leaf marked as a repeat, which becomes a link to the first box
// when the nodes are placed in their order.
class ChartPedigree
{
public:
    struct Node
    {
        int person = -1;
        int generation = 0;
        int father = -1; // node indexes (-1: none)
        int mother = -1;
        bool repeat = false;
        bool hasParents() const { return father >= 0 || mother >= 0; }
    };

    // The box of a person and of a link to a person drawn elsewhere.
    static constexpr double BoxWidth = 170, BoxHeight = 56;
    static constexpr double LinkWidth = 130, LinkHeight = 26;

    ChartPedigree(const PersonChartBuilderSnapshot &snapshot, int generations);

    const std::vector<Node> &nodes() const { return m_nodes; }
    bool isEmpty() const { return m_nodes.empty(); }
    int deepestGeneration() const { return m_deepest; }
    // The size of a node's box (a repeat gets the smaller link box).
    QSizeF boxSize(int node) const;

    // Places the nodes' boxes centred at their points (in node order, so the first meeting of
    // a person gets the box) and joins each node to its parents: straight lines between the
    // centres, or, with orthogonal, one bend. False when cancelled.
    bool place(const std::vector<QPointF> &centres, ChartTreeLayout &layout,
               const ChartTreeLayout::Options &options, ChartCompositorGroupObject *group,
               bool orthogonal = false) const;

private:
    std::vector<Node> m_nodes;
    int m_deepest = 0;
};
