#include "ReportLayout.h"

#include "core/charts/ChartCompositorObjectsContainer.h"

#include "platform/FontConfigLoader.h"

#include <QFontMetricsF>
#include <QSet>
#include <QTextOption>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <limits>

namespace {

constexpr double ParagraphSpacing = 6;
constexpr double CellPadding = 3;

// Set on the calling thread; the layout that set it is kept in made, when given, for drawing.
std::shared_ptr<const ReportSetText> shapedText(const QList<ReportTextRun> &runs,
                                                const QFont &font, double width,
                                                ReportPageTextLayouts *made = nullptr)
{
    if (!made)
        return ReportSetText::set(runs, font, width);
    std::unique_ptr<QTextLayout> layout;
    std::shared_ptr<const ReportSetText> text = ReportSetText::set(runs, font, width, &layout);
    made->layouts.emplace(text.get(), std::move(layout));
    return text;
}

// Moves down the pages. While the pages are found it records where each begins and keeps no
// items, unless it keeps every page (up to a number of them) with the text layouts that set
// them; while one page is laid out it keeps that page's items and is done at its end.
class Flow
{
public:
    Flow(const ReportLayout &layout, int startNodeIndex, ReportLayout *recording, ReportPage *page, int pageIndex,
         const ReportLayoutEngine::PageReady &ready, int startPosition = 0, ReportPageTextLayouts *made = nullptr)
        : m_layout(layout)
        , m_content(layout.contentOfPageStartingAt(startNodeIndex))
        , m_recording(recording)
        , m_page(page)
        , m_pageIndex(pageIndex)
        , m_ready(ready)
        , m_made(made)
    {
        if (m_recording)
            m_recording->addPageStart({startNodeIndex, startPosition});
        m_y = m_content.top();
    }
    // While the pages are found, each is laid out and kept in kept while they are at most
    // keepAtMost; past that every page kept is dropped and no more are kept.
    void keepPages(ReportKeptPages *kept, int keepAtMost)
    {
        if (m_page || !kept || keepAtMost < 1)
            return;
        m_kept = kept;
        m_keepAtMost = keepAtMost;
        m_made = &kept->textLayouts;
        m_keptPage = std::make_shared<ReportPage>();
        m_kept->pages.push_back(m_keptPage);
    }
    double remaining() const { return m_content.bottom() - m_y; }
    bool atTop() const { return m_y <= m_content.top() + 0.01; }
    bool done() const { return m_done; }
    // The next page begins at position (a line or a row) of the node.
    void newPage(int nodeIndex, int position)
    {
        if (m_page) {
            m_done = true;
            return;
        }
        ++m_pageIndex;
        if (m_recording)
            m_recording->addPageStart({nodeIndex, position});
        if (m_kept) {
            if (int(m_kept->pages.size()) < m_keepAtMost) {
                m_keptPage = std::make_shared<ReportPage>();
                m_kept->pages.push_back(m_keptPage);
            } else {
                stopKeeping();
            }
        }
        if (m_ready)
            m_ready(m_pageIndex - 1);
        m_content = m_layout.contentOfPageStartingAt(nodeIndex);
        m_y = m_content.top();
    }
    void finish()
    {
        if (m_recording)
            m_recording->setComplete();
        if (!m_page && m_ready)
            m_ready(m_pageIndex);
    }
    void place(ReportPlacedItem item, double height, double width = -1)
    {
        if (ReportPage *page = m_page ? m_page : m_keptPage.get()) {
            item.rect = QRectF(m_content.left(), m_y, width < 0 ? m_content.width() : width, height);
            page->items.push_back(std::move(item));
        }
        m_y += height;
    }
    void advance(double height) { m_y = std::min(m_y + height, m_content.bottom()); }
    double y() const { return m_y; }
    const QRectF &content() const { return m_content; }
    // Where the text layouts made for the page go (null: nowhere).
    ReportPageTextLayouts *made() const { return m_made; }

private:
    void stopKeeping()
    {
        m_kept->pages.clear();
        m_kept->textLayouts.layouts.clear();
        m_kept = nullptr;
        m_keptPage.reset();
        m_made = nullptr;
    }

    const ReportLayout &m_layout;
    QRectF m_content;
    ReportLayout *m_recording;
    ReportPage *m_page;
    int m_pageIndex;
    const ReportLayoutEngine::PageReady &m_ready;
    ReportPageTextLayouts *m_made;
    ReportKeptPages *m_kept = nullptr;
    int m_keepAtMost = 0;
    std::shared_ptr<ReportPage> m_keptPage; // the page being laid out, while pages are kept
    double m_y = 0;
    bool m_done = false;
};

// How the lines of a text keep together at a page break.
enum class LineKeeping {
    Free,
    // The text ends a section: its last line never stands alone on a page.
    LastLineWithOthers,
    // What follows ends a section and would stand alone: the last line goes along with it.
    LastLineWithNext,
};

void flowText(Flow &flow, int nodeIndex, const std::shared_ptr<const ReportSetText> &text,
              int firstLine, LineKeeping keeping = LineKeeping::Free)
{
    int line = firstLine;
    const int count = text->lineCount();
    while (line < count) {
        double height = 0;
        int n = 0;
        const double top = text->lines[size_t(line)].y();
        while (line + n < count) {
            const QRectF &l = text->lines[size_t(line + n)];
            const double h = l.bottom() - top;
            if (h > flow.remaining() && (n > 0 || !flow.atTop()))
                break;
            height = h;
            ++n;
        }
        const int left = count - line - n;
        int kept = n;
        if (keeping == LineKeeping::LastLineWithOthers && left == 1 && n >= 2)
            kept = n - 1;
        else if (keeping == LineKeeping::LastLineWithNext && left == 0 && n >= 2 && !flow.atTop())
            kept = n - 1;
        if (kept != n) {
            n = kept;
            height = text->lines[size_t(line + n - 1)].bottom() - top;
        }
        if (n == 0) {
            flow.newPage(nodeIndex, line);
            if (flow.done())
                return;
            continue;
        }
        ReportPlacedItem item;
        item.kind = ReportPlacedItem::TextLines;
        item.nodeIndex = nodeIndex;
        item.text = text;
        item.firstLine = line;
        item.lineCount = n;
        item.textOrigin = QPointF(flow.content().left(), flow.y() - top);
        flow.place(std::move(item), height);
        line += n;
        if (line < count) {
            flow.newPage(nodeIndex, line);
            if (flow.done())
                return;
        }
    }
}

std::vector<double> columnWidths(const ReportNode &node, const QFont &font, double total)
{
    int columns = 0;
    for (const QStringList &row : node.rows)
        columns = std::max(columns, int(row.size()));
    std::vector<double> widths(columns, 0);
    if (columns == 0)
        return widths;
    // What each column wants (its widest cell on one line) and what it needs so that no word
    // is broken (its widest word); header rows are set in bold.
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF metrics(font), boldMetrics(bold);
    std::vector<double> wanted(columns, 1), needed(columns, 1);
    // Beyond the sample a word is measured only when the sum of its letters' widths is above
    // the widest word so far, and each such word once: shaping every word of a table of many
    // thousand rows would hold up its first page.
    std::array<double, 256> letterWidths;
    letterWidths.fill(-1);
    const auto estimate = [&](QStringView word) {
        double w = 0;
        for (const QChar ch : word) {
            if (ch.unicode() >= letterWidths.size())
                return std::numeric_limits<double>::infinity();
            double &letter = letterWidths[ch.unicode()];
            if (letter < 0)
                letter = boldMetrics.horizontalAdvance(ch);
            w += letter;
        }
        return w;
    };
    const int sample = std::min<int>(int(node.rows.size()), 200);
    std::vector<QSet<QString>> measured(columns); // of each column, words measured beyond the sample
    for (int r = 0; r < node.rows.size(); ++r) {
        const QFontMetricsF &m = r < node.headerRowCount ? boldMetrics : metrics;
        const bool sampled = r < sample || r < node.headerRowCount;
        for (int c = 0; c < node.rows[r].size(); ++c) {
            const QString &cell = node.rows[r][c];
            if (sampled)
                wanted[c] = std::max(wanted[c], std::min(m.horizontalAdvance(cell), total));
            // No word of a cell is wider than the whole cell's letters.
            else if (estimate(cell) <= needed[c])
                continue;
            for (const QStringView word : QStringView(cell).tokenize(u' ', Qt::SkipEmptyParts)) {
                if (sampled) {
                    needed[c] = std::max(needed[c], m.horizontalAdvance(word.toString()));
                    continue;
                }
                // Its letters measured alone in bold add up to no less than the word, as a rule.
                if (estimate(word) <= needed[c])
                    continue;
                const QString text = word.toString();
                if (measured[c].contains(text))
                    continue;
                measured[c].insert(text);
                needed[c] = std::max(needed[c], m.horizontalAdvance(text));
            }
        }
    }
    const double padding = 2 * CellPadding + 6;
    double sumWanted = 0, sumNeeded = 0;
    for (int c = 0; c < columns; ++c) {
        needed[c] = std::min(needed[c] + padding, total);
        wanted[c] = std::max(wanted[c] + padding, needed[c]);
        sumWanted += wanted[c];
        sumNeeded += needed[c];
    }
    if (sumWanted <= total) {
        // Everything fits: each column gets what it needs, the rest is shared out evenly.
        for (int c = 0; c < columns; ++c)
            widths[c] = wanted[c] + (total - sumWanted) / columns;
        return widths;
    }
    if (sumNeeded <= total) {
        // Every word fits: each column gets its widest word, and the rest goes to the columns
        // by how much more they would like.
        const double spare = total - sumNeeded, more = sumWanted - sumNeeded;
        for (int c = 0; c < columns; ++c)
            widths[c] = needed[c] + (more > 0 ? spare * (wanted[c] - needed[c]) / more : 0);
        return widths;
    }
    // Too narrow for the widest words: only the columns with the longest words give way. Every
    // column whose widest word (its header's included) is at most a common width keeps it whole;
    // the others share what is left equally, so a long name breaks while "Marriage" does not.
    std::vector<double> sorted(needed.begin(), needed.end());
    std::sort(sorted.begin(), sorted.end());
    double below = 0; // what the columns narrower than the cap take
    double cap = total / columns;
    for (int k = 0; k < columns; ++k) {
        const double candidate = (total - below) / (columns - k);
        if (sorted[size_t(k)] > candidate) {
            cap = candidate;
            break;
        }
        below += sorted[size_t(k)];
        cap = sorted[size_t(k)];
    }
    double used = 0;
    for (int c = 0; c < columns; ++c) {
        widths[c] = std::min(needed[c], cap);
        used += widths[c];
    }
    // What the narrow columns leave goes to the capped ones.
    int capped = 0;
    for (int c = 0; c < columns; ++c)
        capped += needed[c] > cap ? 1 : 0;
    for (int c = 0; c < columns; ++c)
        if (needed[c] > cap && capped > 0)
            widths[c] += (total - used) / capped;
    return widths;
}

ReportPlacedItem tableRow(int nodeIndex, const QStringList &row, const std::vector<double> &widths,
                          const QFont &font, bool header, double *height, ReportPageTextLayouts *made)
{
    ReportPlacedItem item;
    item.kind = ReportPlacedItem::TableRow;
    item.nodeIndex = nodeIndex;
    item.isHeaderRow = header;
    QFont cellFont = font;
    cellFont.setBold(header);
    double x = 0;
    double h = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        const QString text = c < size_t(row.size()) ? row[int(c)] : QString();
        auto cell = shapedText({{text}}, cellFont, std::max(1.0, widths[c] - 2 * CellPadding), made);
        h = std::max(h, cell->height());
        item.cells.push_back(cell);
        item.columnX.push_back(x);
        x += widths[c];
    }
    *height = h + 2 * CellPadding;
    return item;
}

// False when cancelled: a table may hold every person of a tree, so the flag is looked at
// every few rows.
// The texts and tables of nodes set ahead of the flow that finds the pages, on other threads:
// what finding the pages needs of them (lines, column widths and row heights), no text layout.
struct PresetNodes
{
    double width = 0;
    std::vector<std::shared_ptr<const ReportSetText>> texts; // headings and paragraphs
    std::vector<std::vector<double>> columnWidths;           // tables
    std::vector<std::vector<double>> rowHeights;             // tables, every row
};

// rowHeights (when given): the height of every row, set ahead; then no row is set here, which
// is only right while the pages are found.
bool flowTable(Flow &flow, int nodeIndex, const ReportNode &node, const QFont &font,
               const std::vector<double> &widths, int firstRow, const std::atomic_bool *cancelled,
               const std::vector<double> *rowHeights = nullptr)
{
    if (widths.empty())
        return true;
    if (rowHeights && rowHeights->size() != size_t(node.rows.size()))
        rowHeights = nullptr;
    const auto row = [&](int r, bool header, double *h) {
        if (rowHeights) {
            *h = (*rowHeights)[size_t(r)];
            ReportPlacedItem item;
            item.kind = ReportPlacedItem::TableRow;
            item.nodeIndex = nodeIndex;
            return item;
        }
        return tableRow(nodeIndex, node.rows[r], widths, font, header, h, flow.made());
    };
    std::vector<std::pair<ReportPlacedItem, double>> header;
    for (int r = 0; r < node.headerRowCount; ++r) {
        double h = 0;
        ReportPlacedItem item = row(r, true, &h);
        header.emplace_back(std::move(item), h);
    }
    double headerHeight = 0;
    for (const auto &[item, h] : header)
        headerHeight += h;
    auto placeHeader = [&] {
        for (const auto &[item, h] : header)
            flow.place(item, h);
    };
    bool headerOnPage = false;
    for (int r = std::max(firstRow, node.headerRowCount); r < node.rows.size(); ++r) {
        if (cancelled && r % 256 == 0 && cancelled->load())
            return false;
        double h = 0;
        ReportPlacedItem item = row(r, false, &h);
        const double needed = h + (headerOnPage ? 0 : headerHeight);
        if (needed > flow.remaining() && !flow.atTop()) {
            flow.newPage(nodeIndex, r);
            if (flow.done())
                return true;
            headerOnPage = false;
        }
        if (!headerOnPage) {
            placeHeader();
            headerOnPage = true;
        }
        flow.place(std::move(item), std::min(h, std::max(1.0, flow.remaining())));
    }
    if (!headerOnPage)
        placeHeader();
    return true;
}

// Whether the node is the last that shows before a page break or the end: the end of a
// section of a book, whose next part begins on a new page.
bool endsSection(const QList<ReportNode> &nodes, int index)
{
    for (int i = index + 1; i < nodes.size(); ++i) {
        if (nodes[i].kind == ReportNode::PageBreak)
            return true;
        if (nodes[i].kind != ReportNode::Spacer)
            return false;
    }
    return true;
}

// Flows the nodes from a page start on: all of them while the pages are found (column widths
// are worked out then and kept in the layout), up to the end of the page while one is laid out.
// False when cancelled.
bool flowNodes(Flow &flow, const ReportLayout &layout, const QFont &base,
               const ReportPageStart &start, std::vector<std::vector<double>> *columnWidthsFound,
               const std::atomic_bool *cancelled, const PresetNodes *preset = nullptr)
{
    const QList<ReportNode> &nodes = layout.nodes;
    for (int i = start.nodeIndex; i < nodes.size() && !flow.done(); ++i) {
        if (cancelled && cancelled->load())
            return false;
        // The page's own part: a section of a book may have its own margins.
        const QRectF &content = flow.content();
        const int position = i == start.nodeIndex ? start.position : 0;
        const ReportNode &node = nodes[i];
        // What was set ahead for this width.
        const bool ahead = preset && preset->width == content.width();
        const auto presetText = [&]() -> std::shared_ptr<const ReportSetText> {
            return ahead && size_t(i) < preset->texts.size() ? preset->texts[size_t(i)] : nullptr;
        };
        switch (node.kind) {
        case ReportNode::Heading: {
            const QFont font = ReportLayoutEngine::fontForNode(base, node);
            std::shared_ptr<const ReportSetText> text = presetText();
            if (!text)
                text = shapedText(node.runs, font, content.width(), flow.made());
            const double needed = text->lineCount() ? text->lines.front().height() * 3 : 0;
            if (needed > flow.remaining() && !flow.atTop()) {
                flow.newPage(i, 0); // keep a heading with what follows it
                if (flow.done())
                    break;
            }
            if (!flow.atTop())
                flow.advance(ParagraphSpacing);
            flowText(flow, i, text, position);
            flow.advance(ParagraphSpacing / 2);
            break;
        }
        case ReportNode::Paragraph: {
            std::shared_ptr<const ReportSetText> text = presetText();
            if (!text)
                text = shapedText(node.runs, base, content.width(), flow.made());
            LineKeeping keeping = LineKeeping::Free;
            if (endsSection(nodes, i)) {
                keeping = LineKeeping::LastLineWithOthers;
            } else if (position == 0 && !flow.atTop() && i + 1 < nodes.size()
                       && nodes[i + 1].kind == ReportNode::Paragraph && endsSection(nodes, i + 1)) {
                // A section's last line on a page of its own: this text's last line goes
                // with it, a one-line text as a whole.
                const double height = text->lineCount() ? text->lines.back().bottom() - text->lines.front().y() : 0;
                std::shared_ptr<const ReportSetText> next =
                    ahead && size_t(i + 1) < preset->texts.size() ? preset->texts[size_t(i + 1)] : nullptr;
                if (!next)
                    next = shapedText(nodes[i + 1].runs, base, content.width());
                const double nextLine = next->lineCount() ? next->lines.front().height() : 0;
                if (height <= flow.remaining() && height + ParagraphSpacing + nextLine > flow.remaining()) {
                    if (text->lineCount() == 1) {
                        flow.newPage(i, 0);
                        if (flow.done())
                            break;
                    } else {
                        keeping = LineKeeping::LastLineWithNext;
                    }
                }
            }
            flowText(flow, i, text, position, keeping);
            flow.advance(ParagraphSpacing);
            break;
        }
        case ReportNode::Table: {
            const bool tableAhead = ahead && columnWidthsFound && size_t(i) < preset->columnWidths.size()
                                    && !preset->columnWidths[size_t(i)].empty();
            if (columnWidthsFound)
                (*columnWidthsFound)[size_t(i)] =
                    tableAhead ? preset->columnWidths[size_t(i)] : columnWidths(node, base, content.width());
            if (!flowTable(flow, i, node, base, layout.columnWidths[size_t(i)], position, cancelled,
                           tableAhead ? &preset->rowHeights[size_t(i)] : nullptr))
                return false;
            flow.advance(ParagraphSpacing);
            break;
        }
        case ReportNode::Image:
        case ReportNode::EmbeddedChart: {
            QSizeF size = node.kind == ReportNode::Image && !node.image.isNull()
                              ? QSizeF(node.image.size()) * 0.75
                              : QSizeF(content.width(), content.width() * 0.6);
            if (node.kind == ReportNode::EmbeddedChart && node.chart) {
                const QRectF bounds = node.chart->boundsOfTopLevelObjects();
                // Charts are drawn at their own size, made smaller only to fit the page.
                if (bounds.width() > 0 && bounds.height() > 0)
                    size = bounds.size().width() > content.width()
                               ? QSizeF(content.width(), content.width() * bounds.height() / bounds.width())
                               : bounds.size();
            }
            size.scale(size.boundedTo(QSizeF(content.width(), content.height())),
                       Qt::KeepAspectRatio);
            if (size.height() > flow.remaining() && !flow.atTop()) {
                flow.newPage(i, 0);
                if (flow.done())
                    break;
            }
            ReportPlacedItem item;
            item.kind = node.kind == ReportNode::Image ? ReportPlacedItem::Image
                                                       : ReportPlacedItem::ChartFrame;
            item.nodeIndex = i;
            flow.place(std::move(item), size.height(), size.width());
            flow.advance(ParagraphSpacing);
            break;
        }
        case ReportNode::Spacer:
            if (!flow.atTop())
                flow.advance(node.height);
            break;
        case ReportNode::PageBreak: {
            // At the top of its page a break does nothing, and so does one that only blank
            // space or other breaks follow: no empty page at the end.
            const auto shown = std::find_if(nodes.begin() + i + 1, nodes.end(), [](const ReportNode &n) {
                return n.kind != ReportNode::PageBreak && n.kind != ReportNode::Spacer;
            });
            if (!flow.atTop() && shown != nodes.end())
                flow.newPage(i, 0);
            break;
        }
        }
    }
    return true;
}

} // namespace

std::shared_ptr<const ReportSetText> ReportSetText::set(const QList<ReportTextRun> &runs,
                                                        const QFont &font, double width,
                                                        std::unique_ptr<QTextLayout> *made)
{
    auto set = std::make_shared<ReportSetText>();
    for (const ReportTextRun &run : runs) {
        if (run.bold || run.italic)
            set->runs.append({int(set->text.size()), int(run.text.size()), run.bold, run.italic});
        set->text += run.text;
    }
    // Line breaks inside database text become line separators of the layout; the text is
    // never interpreted as markup.
    set->text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    set->fontFamily = font.family();
    set->pointSize = font.pointSizeF();
    set->bold = font.bold();
    set->width = width;
    std::unique_ptr<QTextLayout> layout = set->textLayout(made != nullptr);
    set->lines.reserve(size_t(layout->lineCount()));
    for (int i = 0; i < layout->lineCount(); ++i)
        set->lines.push_back(layout->lineAt(i).rect());
    if (made)
        *made = std::move(layout);
    return set;
}

QTextLayout *ReportPageTextLayouts::layoutOf(const ReportSetText *text) const
{
    const auto found = layouts.find(text);
    return found == layouts.end() ? nullptr : found->second.get();
}

bool ReportKeptPages::holdsAllOf(const ReportLayout &layout) const
{
    return layout.isComplete() && !pages.empty() && int(pages.size()) == layout.pageCount();
}

QFont ReportSetText::font() const
{
    QFont font(fontFamily);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

std::unique_ptr<QTextLayout> ReportSetText::textLayout(bool forDrawing) const
{
    auto layout = std::make_unique<QTextLayout>(text, font());
    layout->setCacheEnabled(forDrawing);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    for (const Run &run : runs) {
        QTextLayout::FormatRange range;
        range.start = run.start;
        range.length = run.length;
        range.format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        range.format.setFontItalic(run.italic);
        formats.append(range);
    }
    layout->setFormats(formats);
    layout->beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

QFont ReportLayout::baseFont() const
{
    QFont font(fontFamily);
    font.setPointSizeF(baseFontSize);
    return font;
}

QFont ReportLayoutEngine::fontForNode(const QFont &base, const ReportNode &node)
{
    QFont font = base;
    if (node.kind == ReportNode::Heading) {
        static const double scale[] = {1.8, 1.4, 1.15};
        font.setPointSizeF(base.pointSizeF() * scale[node.level - 1]);
        font.setBold(true);
    }
    return font;
}

std::shared_ptr<ReportLayout> ReportLayoutEngine::layoutNodes(const ReportNodesContainer &container,
                                                              const ReportPageFormat &format,
                                                              const std::atomic_bool *cancelled,
                                                              const PageReady &pageReady)
{
    std::shared_ptr<ReportLayout> layout = prepareLayout(container, format);
    return findPages(*layout, cancelled, pageReady) ? layout : nullptr;
}

std::shared_ptr<ReportLayout> ReportLayoutEngine::prepareLayout(const ReportNodesContainer &container,
                                                                const ReportPageFormat &format)
{
    // The font configuration read ahead at start-up is there before the first font is made.
    FontConfigLoader::wait();
    auto layout = std::make_shared<ReportLayout>();
    layout->pageFormat = format;
    layout->pageStyle = container.pageBackgroundRendererConfiguration();
    layout->accentColor = container.accentColor();
    QFont base(container.fontFamily().isEmpty() ? QStringLiteral("Sans Serif")
                                                : container.fontFamily());
    base.setPointSizeF(container.baseFontSize());
    layout->fontFamily = base.family();
    layout->baseFontSize = base.pointSizeF();

    // Header and footer take a line each inside the margins.
    const QFontMetricsF metrics(base);
    auto contentFor = [&](const ReportPageBackgroundRendererValues &style) {
        QRectF content = format.contentRect(style.extraMargin);
        if (!style.headerText.isEmpty())
            content.setTop(content.top() + metrics.height() * 2);
        if (style.showsPageNumbers)
            content.setBottom(content.bottom() - metrics.height() * 2);
        return content;
    };
    layout->content = contentFor(layout->pageStyle);
    for (const ReportNodesContainer::PageStyleChange &change : container.pageStyleChanges())
        layout->pageStyleSegments.push_back({change.nodeIndex, change.values, contentFor(change.values)});
    layout->nodes = container.nodes();
    layout->columnWidths.resize(size_t(layout->nodes.size()));
    return layout;
}

bool ReportLayoutEngine::findPages(ReportLayout &layout, const std::atomic_bool *cancelled,
                                   const PageReady &pageReady)
{
    return findPages(layout, ReportPageStart(), cancelled, pageReady);
}

bool ReportLayoutEngine::findPages(ReportLayout &layout, const ReportPageStart &start, const std::atomic_bool *cancelled,
                                   const PageReady &pageReady)
{
    Flow flow(layout, start.nodeIndex, &layout, nullptr, 0, pageReady, start.position);
    if (!flowNodes(flow, layout, layout.baseFont(), start, &layout.columnWidths, cancelled))
        return false;
    flow.finish();
    return true;
}

namespace {

// The threads that set texts ahead of a flow, kept for the life of the process: each sets up
// its fonts once (a thread's first texts load every font engine they need).
QThreadPool *settingThreads()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(ReportLayoutEngine::settingThreadCount());
        made->setExpiryTimeout(-1);
        return made;
    }();
    return pool;
}

// Sets the nodes [from, to) of the layout ahead on the calling thread, with fonts of its own.
void setAhead(const ReportLayout &layout, PresetNodes &preset, int from, int to, const std::atomic_bool *cancelled)
{
    const QFont base = layout.baseFont();
    for (int i = from; i < to; ++i) {
        if (cancelled && cancelled->load())
            return;
        const ReportNode &node = layout.nodes[i];
        switch (node.kind) {
        case ReportNode::Heading:
            preset.texts[size_t(i)] = shapedText(node.runs, ReportLayoutEngine::fontForNode(base, node), preset.width);
            break;
        case ReportNode::Paragraph:
            preset.texts[size_t(i)] = shapedText(node.runs, base, preset.width);
            break;
        case ReportNode::Table: {
            std::vector<double> widths = columnWidths(node, base, preset.width);
            if (widths.empty())
                break;
            std::vector<double> heights(size_t(node.rows.size()), 0);
            for (int r = 0; r < node.rows.size(); ++r)
                tableRow(i, node.rows[r], widths, base, r < node.headerRowCount, &heights[size_t(r)], nullptr);
            preset.rowHeights[size_t(i)] = std::move(heights);
            preset.columnWidths[size_t(i)] = std::move(widths);
            break;
        }
        default:
            break;
        }
    }
}

// What setting a node costs, roughly: its letters.
qsizetype settingCost(const ReportNode &node)
{
    qsizetype cost = 8;
    for (const ReportTextRun &run : node.runs)
        cost += run.text.size();
    for (const QStringList &row : node.rows)
        for (const QString &cell : row)
            cost += cell.size() * 2 + 4; // each cell is measured, then set
    return cost;
}

} // namespace

int ReportLayoutEngine::settingThreadCount()
{
    return std::clamp(QThread::idealThreadCount() / 3, 1, 3);
}

bool ReportLayoutEngine::findPagesSettingAhead(ReportLayout &layout, const ReportPageStart &start,
                                               const std::atomic_bool *cancelled, const PageReady &pageReady)
{
    // Set ahead for the width every page has; a layout whose pages differ in width, or that is
    // too large to hold its texts set, finds its pages as usual.
    bool oneWidth = true;
    for (const ReportLayout::PageStyleSegment &segment : layout.pageStyleSegments)
        oneWidth = oneWidth && segment.content.width() == layout.content.width();
    const int count = int(layout.nodes.size());
    if (!oneWidth || count < 2 || count > MaximumNodesSetAhead)
        return findPages(layout, start, cancelled, pageReady);
    PresetNodes preset;
    preset.width = layout.content.width();
    preset.texts.resize(size_t(count));
    preset.columnWidths.resize(size_t(count));
    preset.rowHeights.resize(size_t(count));
    // Into slices of about equal cost, from the page start on: one for each setting thread and
    // one for this thread.
    const int first = std::clamp(start.nodeIndex, 0, count);
    const QList<ReportNode> &nodes = std::as_const(layout).nodes; // read only: shared, never copied
    qsizetype total = 0;
    for (int i = first; i < count; ++i)
        total += settingCost(nodes[i]);
    const int slices = settingThreadCount() + 1;
    std::vector<int> bounds{first};
    qsizetype running = 0;
    for (int i = first; i < count && int(bounds.size()) < slices; ++i) {
        running += settingCost(nodes[i]);
        if (running * slices >= total * qsizetype(bounds.size()))
            bounds.push_back(i + 1);
    }
    if (bounds.back() != count)
        bounds.push_back(count);
    std::atomic_int left{int(bounds.size()) - 2};
    std::mutex doneMutex;
    std::condition_variable done;
    for (size_t s = 1; s + 1 < bounds.size(); ++s) {
        const int from = bounds[s], to = bounds[s + 1];
        settingThreads()->start([&, from, to] {
            setAhead(layout, preset, from, to, cancelled);
            const std::lock_guard<std::mutex> lock(doneMutex);
            if (--left == 0)
                done.notify_all();
        });
    }
    setAhead(layout, preset, bounds[0], bounds.size() > 1 ? bounds[1] : count, cancelled);
    {
        std::unique_lock<std::mutex> lock(doneMutex);
        done.wait(lock, [&] { return left.load() == 0; });
    }
    if (cancelled && cancelled->load())
        return false;
    Flow flow(layout, start.nodeIndex, &layout, nullptr, 0, pageReady, start.position);
    if (!flowNodes(flow, layout, layout.baseFont(), start, &layout.columnWidths, cancelled, &preset))
        return false;
    flow.finish();
    return true;
}

bool ReportLayoutEngine::findPagesKeepingThem(ReportLayout &layout, int keepAtMost, ReportKeptPages *kept,
                                              const std::atomic_bool *cancelled)
{
    kept->pages.clear();
    kept->textLayouts.layouts.clear();
    const PageReady none; // the flow holds on to it
    Flow flow(layout, 0, &layout, nullptr, 0, none);
    flow.keepPages(kept, keepAtMost);
    if (!flowNodes(flow, layout, layout.baseFont(), ReportPageStart(), &layout.columnWidths, cancelled))
        return false;
    flow.finish();
    return true;
}

std::shared_ptr<ReportPage> ReportLayoutEngine::layoutPage(const ReportLayout &layout, int pageIndex,
                                                           ReportPageTextLayouts *made)
{
    auto page = std::make_shared<ReportPage>();
    if (pageIndex < 0 || pageIndex >= layout.pageCount())
        return page;
    const ReportPageStart start = layout.pageStart(pageIndex);
    Flow flow(layout, start.nodeIndex, nullptr, page.get(), pageIndex, {}, 0, made);
    flowNodes(flow, layout, layout.baseFont(), start, nullptr, nullptr);
    return page;
}

quint64 ReportLayoutEngine::nodesPrint(const QList<ReportNode> &nodes)
{
    quint64 print = 14695981039346656037ull;
    const auto mix = [&print](size_t value) { print = (print ^ quint64(value)) * 1099511628211ull; };
    for (const ReportNode &node : nodes) {
        mix(size_t(node.kind) * 8 + size_t(node.level));
        switch (node.kind) {
        case ReportNode::Heading:
        case ReportNode::Paragraph:
            for (const ReportTextRun &run : node.runs)
                mix(qHash(run.text) * 4 + (run.bold ? 2 : 0) + (run.italic ? 1 : 0));
            break;
        case ReportNode::Table:
            mix(size_t(node.headerRowCount));
            for (const QStringList &row : node.rows) {
                mix(size_t(row.size()));
                for (const QString &cell : row)
                    mix(qHash(cell));
            }
            break;
        case ReportNode::Image:
            mix(qHash(node.image.width()) ^ (qHash(node.image.height()) << 1));
            break;
        case ReportNode::EmbeddedChart:
            if (node.chart) {
                const QRectF bounds = node.chart->boundsOfTopLevelObjects();
                mix(qHash(bounds.width()) ^ (qHash(bounds.height()) << 1));
            }
            break;
        case ReportNode::Spacer:
            mix(qHash(node.height));
            break;
        case ReportNode::PageBreak:
            break;
        }
    }
    return print;
}

std::shared_ptr<const ReportLayout::FoundPages> ReportLayout::foundPages() const
{
    auto found = std::make_shared<FoundPages>();
    found->nodesPrint = ReportLayoutEngine::nodesPrint(nodes);
    {
        const std::lock_guard<std::mutex> lock(m_startsMutex);
        found->starts = m_pageStarts;
    }
    for (size_t i = 0; i < columnWidths.size(); ++i)
        if (!columnWidths[i].empty())
            found->columnWidths.emplace_back(int(i), columnWidths[i]);
    return found;
}

bool ReportLayout::adoptFoundPages(const FoundPages &found)
{
    if (found.starts.empty() || found.nodesPrint != ReportLayoutEngine::nodesPrint(nodes))
        return false;
    columnWidths.assign(size_t(nodes.size()), {});
    for (const auto &[index, widths] : found.columnWidths) {
        if (index < 0 || index >= nodes.size())
            return false;
        columnWidths[size_t(index)] = widths;
    }
    const std::lock_guard<std::mutex> lock(m_startsMutex);
    m_pageStarts = found.starts;
    m_complete = true;
    return true;
}

std::shared_ptr<const ReportPage> ReportLayout::page(int pageIndex, ReportPageTextLayouts *made) const
{
    {
        const std::lock_guard<std::mutex> lock(m_keptMutex);
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            if (it->index != pageIndex)
                continue;
            KeptPage kept = *it;
            m_kept.erase(it);
            m_kept.push_back(kept);
            return kept.page;
        }
    }
    std::shared_ptr<const ReportPage> page = ReportLayoutEngine::layoutPage(*this, pageIndex, made);
    const std::lock_guard<std::mutex> lock(m_keptMutex);
    m_kept.push_back({pageIndex, page});
    if (m_kept.size() > size_t(PageCacheSize))
        m_kept.erase(m_kept.begin());
    return page;
}

int ReportLayout::keptPageCount() const
{
    const std::lock_guard<std::mutex> lock(m_keptMutex);
    return int(m_kept.size());
}

void ReportLayout::releasePages() const
{
    std::vector<KeptPage> released;
    {
        const std::lock_guard<std::mutex> lock(m_keptMutex);
        released.swap(m_kept);
    }
}

int ReportLayout::nodeIndexAtPoint(int pageIndex, const QPointF &point) const
{
    if (pageIndex < 0 || pageIndex >= pageCount())
        return -1;
    for (const ReportPlacedItem &item : page(pageIndex)->items)
        if (item.rect.contains(point))
            return item.nodeIndex;
    return -1;
}

int ReportLayout::firstPageOfNode(int nodeIndex) const
{
    const int count = pageCount();
    if (nodeIndex < 0 || nodeIndex >= nodes.size() || count == 0)
        return -1;
    // The last page that starts at or before the node's beginning.
    const std::lock_guard<std::mutex> lock(m_startsMutex);
    const auto end = m_pageStarts.begin() + count;
    const auto after = std::upper_bound(m_pageStarts.begin(), end, nodeIndex,
                                        [](int node, const ReportPageStart &start) {
                                            return node < start.nodeIndex
                                                   || (node == start.nodeIndex && start.position > 0);
                                        });
    return std::max(0, int(after - m_pageStarts.begin()) - 1);
}

int ReportLayout::pageCount() const
{
    const std::lock_guard<std::mutex> lock(m_startsMutex);
    const int starts = int(m_pageStarts.size());
    return m_complete ? starts : std::max(0, starts - 1);
}

bool ReportLayout::isComplete() const
{
    const std::lock_guard<std::mutex> lock(m_startsMutex);
    return m_complete;
}

namespace {

// The segment of the pages beginning at the node: the style of the first node shown from
// there (page breaks and blank space show nothing); null for the layout's first style.
const ReportLayout::PageStyleSegment *segmentOfPageStartingAt(const ReportLayout &layout, int nodeIndex)
{
    if (layout.pageStyleSegments.empty())
        return nullptr;
    int shown = nodeIndex;
    while (shown + 1 < layout.nodes.size()
           && (layout.nodes[shown].kind == ReportNode::PageBreak || layout.nodes[shown].kind == ReportNode::Spacer))
        ++shown;
    const auto after = std::upper_bound(layout.pageStyleSegments.begin(), layout.pageStyleSegments.end(), shown,
                                        [](int index, const ReportLayout::PageStyleSegment &segment) {
                                            return index < segment.nodeIndex;
                                        });
    return after == layout.pageStyleSegments.begin() ? nullptr : &*(after - 1);
}

} // namespace

const ReportPageBackgroundRendererValues &ReportLayout::pageStyleOfPage(int pageIndex) const
{
    if (pageStyleSegments.empty())
        return pageStyle;
    const ReportLayout::PageStyleSegment *segment = segmentOfPageStartingAt(*this, pageStart(pageIndex).nodeIndex);
    return segment ? segment->style : pageStyle;
}

const QRectF &ReportLayout::contentOfPageStartingAt(int nodeIndex) const
{
    const ReportLayout::PageStyleSegment *segment = segmentOfPageStartingAt(*this, nodeIndex);
    return segment ? segment->content : content;
}

ReportPageStart ReportLayout::pageStart(int pageIndex) const
{
    const std::lock_guard<std::mutex> lock(m_startsMutex);
    return pageIndex >= 0 && size_t(pageIndex) < m_pageStarts.size() ? m_pageStarts[size_t(pageIndex)]
                                                                      : ReportPageStart();
}

void ReportLayout::addPageStart(const ReportPageStart &start)
{
    const std::lock_guard<std::mutex> lock(m_startsMutex);
    m_pageStarts.push_back(start);
}

void ReportLayout::setComplete()
{
    const std::lock_guard<std::mutex> lock(m_startsMutex);
    m_complete = true;
}
