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
#include <mutex>
#include <unordered_map>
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

    // Sets text in the font to width on the calling thread and records its lines; the layout
    // that set it is handed out in made when asked for (for drawing on this thread).
    static std::shared_ptr<const ReportSetText> set(const QList<ReportTextRun> &runs,
                                                    const QFont &font, double width,
                                                    std::unique_ptr<QTextLayout> *made = nullptr);
    int lineCount() const { return int(lines.size()); }
    double height() const { return lines.empty() ? 0 : lines.back().bottom() - lines.front().top(); }
    QFont font() const;
    // A new layout of the text, its lines laid out as recorded, for the calling thread only.
    // For drawing it keeps the glyphs it shaped (else drawing its lines shapes them again).
    std::unique_ptr<QTextLayout> textLayout(bool forDrawing = true) const;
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

// The text layouts made on one thread while a page was laid out, by the set text they drew,
// so that the same thread draws the page without setting its texts again. Lives on that thread
// only, for the drawing of that page (or of the pages kept with it, ReportKeptPages).
struct ReportPageTextLayouts
{
    std::unordered_map<const ReportSetText *, std::unique_ptr<QTextLayout>> layouts;
    // The layout of the text made here, or null.
    QTextLayout *layoutOf(const ReportSetText *text) const;
};

struct ReportLayout;

// Every page of a short layout with the text layouts that set them, laid out while its pages
// were found (ReportLayoutEngine::findPagesKeepingThem): the thread that found them draws them
// without laying out or setting any text again. Made, used and dropped on that thread only.
struct ReportKeptPages
{
    std::vector<std::shared_ptr<const ReportPage>> pages;
    ReportPageTextLayouts textLayouts;
    // Whether they are every page of the layout.
    bool holdsAllOf(const ReportLayout &layout) const;
};

// Where a page begins: the node and, within it, the first line of a text or the first body row
// of a table.
struct ReportPageStart
{
    int nodeIndex = 0;
    int position = 0;
};

// The pages of one container for one page format. Laying out finds where each page begins;
// a page's items are laid out again from there when the page is asked for, and only the last
// PageCacheSize pages asked for are kept, so that a report of thousands of pages holds its nodes
// and a few pages rather than every page's texts. Any thread may ask for pages, also while the
// pages are still being found (pageCount() then counts the pages found so far).
struct ReportLayout
{
    ReportPageFormat pageFormat;
    ReportPageBackgroundRendererValues pageStyle;
    QColor accentColor;
    QString fontFamily;
    double baseFontSize = 10;
    // A new font on each call (see ReportSetText).
    QFont baseFont() const;
    int pageCount() const;
    // Whether every page has been found.
    bool isComplete() const;
    // The items of a page (empty for an index out of range), laid out on the calling thread
    // unless the page is among those kept; the text layouts made for it then go into made.
    std::shared_ptr<const ReportPage> page(int pageIndex, ReportPageTextLayouts *made = nullptr) const;
    // The node under a point of a page, or -1.
    int nodeIndexAtPoint(int pageIndex, const QPointF &point) const;
    // The first page that shows something of a node, or -1.
    int firstPageOfNode(int nodeIndex) const;
    static constexpr int PageCacheSize = 16;
    // How many pages are laid out and kept now.
    int keptPageCount() const;
    // Gives the kept pages back (they are laid out again when asked for).
    void releasePages() const;

    // The page style of a page: that of its first node shown (a merged book's sections keep
    // their own styles).
    const ReportPageBackgroundRendererValues &pageStyleOfPage(int pageIndex) const;
    // The part of a page beginning at the node that the nodes flow into.
    const QRectF &contentOfPageStartingAt(int nodeIndex) const;

    // Filled by the layout engine before the pages are looked for.
    QList<ReportNode> nodes;                       // shares the container's nodes
    QRectF content;                                // the part of a page the nodes flow into
    // Where the page style changes (after the first style, pageStyle and content), in node order.
    struct PageStyleSegment
    {
        int nodeIndex = 0;
        ReportPageBackgroundRendererValues style;
        QRectF content;
    };
    std::vector<PageStyleSegment> pageStyleSegments;
    // Of each table node (empty for others), set before the table's first page is counted.
    std::vector<std::vector<double>> columnWidths;
    // The pages as found, for a layout of the same nodes made later: where each begins and the
    // widths of the tables' columns, with a print of the nodes they were found for.
    struct FoundPages
    {
        quint64 nodesPrint = 0;
        std::vector<ReportPageStart> starts;
        std::vector<std::pair<int, std::vector<double>>> columnWidths; // of each table node
    };
    // Of a complete layout.
    std::shared_ptr<const FoundPages> foundPages() const;
    // Takes the pages found for these nodes instead of finding them again: false (and nothing
    // taken) when they were found for other nodes.
    bool adoptFoundPages(const FoundPages &found);
    // While the pages are found: a page is counted once the next one has begun.
    ReportPageStart pageStart(int pageIndex) const;
    void addPageStart(const ReportPageStart &start);
    void setComplete();

private:
    mutable std::mutex m_startsMutex;
    std::vector<ReportPageStart> m_pageStarts;
    bool m_complete = false;
    struct KeptPage
    {
        int index;
        std::shared_ptr<const ReportPage> page;
    };
    mutable std::mutex m_keptMutex;
    mutable std::vector<KeptPage> m_kept; // the most recently asked for last
};

// Flows the nodes of a container into pages: text wrapped at word boundaries (a word is broken
// only when it alone is wider than its line), tables split between rows with their header rows
// repeated, page breaks honoured. Runs on any thread over a copy of the nodes, with fonts of its
// own; the layout it makes holds no Qt font objects. Pages are handed out in order as they are
// found; their items are laid out when asked for (ReportLayout::page).
class ReportLayoutEngine
{
public:
    using PageReady = std::function<void(int pageIndex)>;

    static std::shared_ptr<ReportLayout>
    layoutNodes(const ReportNodesContainer &container, const ReportPageFormat &format,
                const std::atomic_bool *cancelled = nullptr, const PageReady &pageReady = {});
    // The same in two steps, so that the layout can be shown while its pages are found: a
    // layout with no pages yet, and the finding of its pages (false when cancelled).
    static std::shared_ptr<ReportLayout> prepareLayout(const ReportNodesContainer &container,
                                                       const ReportPageFormat &format);
    static bool findPages(ReportLayout &layout, const std::atomic_bool *cancelled = nullptr,
                          const PageReady &pageReady = {});
    // The same from a page that begins inside the nodes (the first page found begins there):
    // the pages are those the nodes from there on give, whatever came before.
    static bool findPages(ReportLayout &layout, const ReportPageStart &start, const std::atomic_bool *cancelled = nullptr,
                          const PageReady &pageReady = {});
    static QFont fontForNode(const QFont &base, const ReportNode &node);
    // The same, the texts and tables set ahead on threads of their own (settingThreadCount of
    // them, each with fonts of its own), slices of the nodes at once, before the pages are
    // found from them: for a book's count of its pages. A layout of more than
    // MaximumNodesSetAhead nodes, or of pages of different widths, is found as by findPages.
    static bool findPagesSettingAhead(ReportLayout &layout, const ReportPageStart &start,
                                      const std::atomic_bool *cancelled = nullptr, const PageReady &pageReady = {});
    // The same on the calling thread alone, each page laid out as it is found and kept in kept
    // with the text layouts that set it, for drawing them on this thread: while they are at most
    // keepAtMost pages; beyond that none is kept and the rest is found as by findPages.
    static bool findPagesKeepingThem(ReportLayout &layout, int keepAtMost, ReportKeptPages *kept,
                                     const std::atomic_bool *cancelled = nullptr);
    static constexpr int MaximumNodesSetAhead = 20000;
    static int settingThreadCount();
    // The items of one page of a layout made by layoutNodes; the text layouts made go into made
    // when given.
    static std::shared_ptr<ReportPage> layoutPage(const ReportLayout &layout, int pageIndex,
                                                  ReportPageTextLayouts *made = nullptr);
    // A print of the nodes that laying out reads (kinds, texts, rows and sizes): nodes of the
    // same print give the same pages.
    static quint64 nodesPrint(const QList<ReportNode> &nodes);
};
