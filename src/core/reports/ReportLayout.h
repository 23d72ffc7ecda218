#pragma once

#include "ReportNodesContainer.h"
#include "ReportPageFormat.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QTextLayout>

#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// A text set to a width, as plain data: its bold and italic runs, its font and where its
// lines fall. Any thread may make, copy and read one. The QTextLayout that draws it is made
// by the thread that paints (textLayout()): a QTextLayout or QFont holds font engines of the
// thread that used it, and Qt's font engines must not be shared between threads.
struct ReportSetText
{
    struct Run
    {
        int start = 0;
        int length = 0;
        bool bold = false;
        bool italic = false;
    };
    QString text;
    QList<Run> runs;
    QString fontFamily;
    double pointSize = 10;
    bool bold = false;
    double width = 0;
    std::vector<QRectF> lines; // each line in the text's own coordinates

    // Sets text in the font to width on the calling thread and records its lines.
    static std::shared_ptr<const ReportSetText> set(const QList<ReportTextRun> &runs,
                                                    const QFont &font, double width);
    int lineCount() const { return int(lines.size()); }
    double height() const { return lines.empty() ? 0 : lines.back().bottom() - lines.front().top(); }
    QFont font() const;
    // A new layout of the text, its lines laid out as recorded, for the calling thread only.
    std::unique_ptr<QTextLayout> textLayout() const;
};

// A piece of a node placed on a page: a run of lines of a text, a table row, an image or a
// chart frame. Text keeps where its lines fall (shared by the pieces of one paragraph that
// spans pages), never pixels or font engines.
struct ReportPlacedItem
{
    enum Kind { TextLines, TableRow, Image, ChartFrame };
    Kind kind = TextLines;
    int nodeIndex = -1;
    QRectF rect;                                  // in page points
    std::shared_ptr<const ReportSetText> text;    // TextLines
    int firstLine = 0;
    int lineCount = 0;
    QPointF textOrigin;                           // where the layout's origin goes
    std::vector<std::shared_ptr<const ReportSetText>> cells; // TableRow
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
    QString fontFamily;
    double baseFontSize = 10;
    // A new font on each call (see ReportSetText).
    QFont baseFont() const;
    std::vector<ReportPage> pages;
    int pageCount() const { return int(pages.size()); }
    // The node under a point of a page, or -1.
    int nodeIndexAtPoint(int pageIndex, const QPointF &point) const;
};

// Flows the nodes of a container into pages: text wrapped at word boundaries (a word is broken
// only when it alone is wider than its line), tables split between rows with their header rows
// repeated, page breaks honoured. Runs on any thread over a copy of the nodes, with fonts of its
// own; the layout it makes holds no Qt font objects. Pages are handed out in order as they are
// done.
class ReportLayoutEngine
{
public:
    using PageReady = std::function<void(int pageIndex)>;

    static std::shared_ptr<ReportLayout>
    layoutNodes(const ReportNodesContainer &container, const ReportPageFormat &format,
                const std::atomic_bool *cancelled = nullptr, const PageReady &pageReady = {});
    static QFont fontForNode(const QFont &base, const ReportNode &node);
};
