#pragma once

#include "ReportNodesContainer.h"
#include "ReportPageFormat.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QTextLayout>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// A piece of a node placed on a page: a run of lines of a text, a table row, an image or a
// chart frame. Text keeps its shaped layout (shared by the pieces of one paragraph that spans
// pages), never pixels.
struct ReportPlacedItem
{
    enum Kind { TextLines, TableRow, Image, ChartFrame };
    Kind kind = TextLines;
    int nodeIndex = -1;
    QRectF rect;                                  // in page points
    std::shared_ptr<QTextLayout> text;            // TextLines
    int firstLine = 0;
    int lineCount = 0;
    QPointF textOrigin;                           // where the layout's origin goes
    std::vector<std::shared_ptr<QTextLayout>> cells; // TableRow
    std::vector<double> columnX;                  // TableRow, left edge of each cell
    bool isHeaderRow = false;
};

struct ReportPage
{
    std::vector<ReportPlacedItem> items;
};

// The pages of one container for one page format.
struct ReportLayout
{
    ReportPageFormat pageFormat;
    ReportPageBackgroundRendererValues pageStyle;
    QColor accentColor;
    QFont baseFont;
    std::vector<ReportPage> pages;
    int pageCount() const { return int(pages.size()); }
    // The node under a point of a page, or -1.
    int nodeIndexAtPoint(int pageIndex, const QPointF &point) const;
};

// Flows the nodes of a container into pages: text wrapped with QTextLayout, tables split
// between rows with their header rows repeated, page breaks honoured. Runs on any thread over
// a copy of the nodes; pages are handed out in order as they are done.
class ReportLayoutEngine
{
public:
    using PageReady = std::function<void(int pageIndex)>;

    static std::shared_ptr<ReportLayout>
    layoutNodes(const ReportNodesContainer &container, const ReportPageFormat &format,
                const std::atomic_bool *cancelled = nullptr, const PageReady &pageReady = {});
    static QFont fontForNode(const QFont &base, const ReportNode &node);
};
