/*
 * Builds the nodes of a report, gathers them in a container, and turns that container into CBOR
 * bytes and back. Nodes come from the static makers of ReportNode and enter the container singly,
 * as a whole list, or by merging another container, which can bring its page style along as
 * changes tied to node indexes. serialize() and deserializeFromData() share one set of short map
 * keys and the numbers of the node kinds, so the two have to change together. Reading checks the
 * nodes before it makes the container to hand out, so a failure gives an empty container and an
 * error, not a half-read report.
 */
#include "ReportNodesContainer.h"

#include "LocalizationManager.h"

#include "core/charts/ChartCompositorObjectsContainer.h"

#include "platform/L10n.h"

#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QUndoStack>

QString ReportNode::plainText() const
{
    QString text;
    for (const ReportTextRun &run : runs)
        text += run.text;
    return text;
}

// Images are compared by their content, but charts by pointer: two nodes holding separately built
// copies of one chart are unequal.
bool ReportNode::operator==(const ReportNode &o) const
{
    return kind == o.kind && level == o.level && runs == o.runs && rows == o.rows
           && headerRowCount == o.headerRowCount && image == o.image && chartID == o.chartID && chart == o.chart
           && height == o.height && objectUniqueID == o.objectUniqueID
           && objectEntityName == o.objectEntityName;
}

ReportNode ReportNode::heading(const QString &text, int level)
{
    ReportNode node;
    node.kind = Heading;
    // Keeps the level within 1 to 3, the range the reader also enforces: 0 becomes 1 and 7 becomes
    // 3.
    node.level = qBound(1, level, 3);
    node.runs = {{text}};
    return node;
}

ReportNode ReportNode::paragraph(const QString &text)
{
    // The list type is spelled out to pick the overload that takes runs; a bare braced list could
    // also be read as a QString.
    return paragraph(QList<ReportTextRun>{{text}});
}

ReportNode ReportNode::paragraph(const QList<ReportTextRun> &runs)
{
    ReportNode node;
    node.kind = Paragraph;
    node.runs = runs;
    return node;
}

ReportNode ReportNode::table(const QList<QStringList> &rows, int headerRowCount)
{
    ReportNode node;
    node.kind = Table;
    node.rows = rows;
    // Bounded by the rows there are, so asking for 5 header rows of a 3-row table gives 3. The
    // reader rejects a table with more header rows than rows, so this bound also keeps tables made
    // here readable.
    node.headerRowCount = qBound(0, headerRowCount, int(rows.size()));
    return node;
}

ReportNode ReportNode::spacer(double height)
{
    ReportNode node;
    node.kind = Spacer;
    node.height = height;
    return node;
}

ReportNode ReportNode::picture(const QImage &image)
{
    ReportNode node;
    node.kind = Image;
    node.image = image;
    return node;
}

// Sets the ID alone; the chart itself stays unset until someone assigns it, and serialize() then
// leaves it out.
ReportNode ReportNode::embeddedChart(const QString &chartID)
{
    ReportNode node;
    node.kind = EmbeddedChart;
    node.chartID = chartID;
    return node;
}

ReportNode ReportNode::pageBreak()
{
    ReportNode node;
    node.kind = PageBreak;
    return node;
}

// Ties the node to an object and returns the same node, so it can be chained onto a maker. Give
// both strings or neither: the reader rejects a node that has one without the other.
ReportNode &ReportNode::representing(const QString &uniqueID, const QString &entityName)
{
    objectUniqueID = uniqueID;
    objectEntityName = entityName;
    return *this;
}

ReportNodesContainer::ReportNodesContainer() = default;

ReportNodesContainer::~ReportNodesContainer()
{
    teardown();
}

// Appends without telling the delegate, unlike setNodes() and mergeNodesContainer(). Code that
// adds nodes to a container already being shown has to bring about the update itself.
void ReportNodesContainer::addNode(const ReportNode &node)
{
    m_nodes.append(node);
}

void ReportNodesContainer::setNodes(const QList<ReportNode> &nodes)
{
    m_nodes = nodes;
    if (m_delegate)
        m_delegate->reportNodesContainerDidChange(this);
}

// Appends the other container's nodes, after a page break if asked for. With keepsItsPageStyle the
// appended nodes keep the style they had; without it they take whatever style is in force at the
// end of this container.
void ReportNodesContainer::mergeNodesContainer(const ReportNodesContainer &other, bool startOnNewPage,
                                               bool keepsItsPageStyle)
{
    if (other.m_nodes.isEmpty())
        return;
    // Taken before anything is appended, since the choice of style below depends on whether there
    // were nodes before the merge.
    const bool wasEmpty = m_nodes.isEmpty();
    // Grown by at least half each time: a book merges thousands of reports one by one, and an
    // exact reserve would copy every node gathered so far on each merge.
    const qsizetype needed = m_nodes.size() + other.m_nodes.size() + 1;
    // The extra 1 in needed is room for the page break. With 1000 nodes in a capacity of 1000 and
    // 10 to add, needed is 1011 and the list grows to 1500, so the following merges of that size
    // copy nothing.
    if (needed > m_nodes.capacity())
        m_nodes.reserve(std::max(needed, m_nodes.capacity() + m_nodes.capacity() / 2));
    // No break is added at the very beginning or after an existing break, as either would give an
    // extra one.
    if (startOnNewPage && !m_nodes.isEmpty() && m_nodes.constLast().kind != ReportNode::PageBreak)
        m_nodes.append(ReportNode::pageBreak());
    // Read after the break is appended, so it is the index of the first merged node and the break
    // itself stays with the style before it.
    const int start = int(m_nodes.size());
    m_nodes.append(other.m_nodes);
    if (keepsItsPageStyle) {
        // Into an empty container the other's style becomes the base style. Otherwise a change is
        // recorded only if the style differs from the one in force at the last node before the
        // merge, so a run of reports in one style adds no entries.
        if (wasEmpty)
            m_pageStyle = other.m_pageStyle;
        else if (other.m_pageStyle != pageBackgroundRendererConfigurationAtNodeIndex(start - 1))
            m_pageStyleChanges.append({start, other.m_pageStyle});
        // The other's indexes count from its own first node, so they are shifted: a change at its
        // node 4, merged at start 10, lands at 14. Appending them after the entry for start keeps
        // the list in node order, which the lookup by node index relies on.
        for (const PageStyleChange &change : other.m_pageStyleChanges)
            m_pageStyleChanges.append({start + change.nodeIndex, change.values});
    }
    if (m_delegate)
        m_delegate->reportNodesContainerDidChange(this);
}

// With changes at nodes 5 and 12, node 4 has the base style, node 11 the style set at 5 and node
// 12 its own. The reference points into this container, so copy the values before merging more
// nodes into it.
const ReportPageBackgroundRendererValues &ReportNodesContainer::pageBackgroundRendererConfigurationAtNodeIndex(int nodeIndex) const
{
    // Changes are in node order; the last one at or before the node holds.
    for (qsizetype i = m_pageStyleChanges.size() - 1; i >= 0; --i)
        if (m_pageStyleChanges[i].nodeIndex <= nodeIndex)
            return m_pageStyleChanges[i].values;
    return m_pageStyle;
}

// Made on first use and owned by the container, so the pointer must not be deleted or kept beyond
// the container's life.
QUndoStack *ReportNodesContainer::undoManager()
{
    if (!m_undoStack)
        m_undoStack = std::make_unique<QUndoStack>();
    return m_undoStack.get();
}

// The delegate and editor controller are let go before the stack is cleared, because clearing
// deletes its commands and can emit signals, and whatever runs then should no longer reach them
// through this container. It may run more than once; the destructor calls it too.
void ReportNodesContainer::teardown()
{
    m_delegate = nullptr;
    m_editorController = nullptr;
    if (m_undoStack)
        m_undoStack->clear();
}

namespace {

const QString FormatKey = QStringLiteral("format");
const QString FormatValue = QStringLiteral("ArborloreReport");

QCborArray runsToCbor(const QList<ReportTextRun> &runs)
{
    QCborArray array;
    for (const ReportTextRun &run : runs)
        array.append(QCborMap{{QStringLiteral("t"), run.text},
                              {QStringLiteral("b"), run.bold},
                              {QStringLiteral("i"), run.italic}});
    return array;
}

// A null image writes nothing and gives empty bytes, which the reader accepts as a node without a
// picture.
QByteArray imageToPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

Error badData(const QString &why)
{
    // The reason is for the log; the user sees one plain sentence.
    qInfo("report data rejected: %s", qPrintable(why));
    return Error(QStringLiteral("ArborloreReportErrorDomain"), 1,
                 L10n::core(QStringLiteral("_ReportNodesContainer_DamagedData"),
                            QStringLiteral("CoreReports")));
}

} // namespace

QByteArray ReportNodesContainer::serialize() const
{
    QCborArray nodes;
    for (const ReportNode &node : m_nodes) {
        // The kind is stored as its enum number, so renumbering or reordering the kinds would
        // change the meaning of reports already saved. New kinds belong at the end, before
        // KindCount.
        QCborMap map{{QStringLiteral("k"), int(node.kind)}};
        switch (node.kind) {
        case ReportNode::Heading:
            map[QStringLiteral("l")] = node.level;
            map[QStringLiteral("r")] = runsToCbor(node.runs);
            break;
        case ReportNode::Paragraph:
            map[QStringLiteral("r")] = runsToCbor(node.runs);
            break;
        case ReportNode::Table: {
            QCborArray rows;
            for (const QStringList &row : node.rows)
                rows.append(QCborArray::fromStringList(row));
            map[QStringLiteral("rows")] = rows;
            map[QStringLiteral("h")] = node.headerRowCount;
            break;
        }
        case ReportNode::Image:
            map[QStringLiteral("png")] = imageToPng(node.image);
            break;
        case ReportNode::EmbeddedChart:
            map[QStringLiteral("c")] = node.chartID;
            if (node.chart)
                map[QStringLiteral("chart")] = node.chart->serialize();
            break;
        case ReportNode::Spacer:
            map[QStringLiteral("s")] = node.height;
            break;
        case ReportNode::PageBreak:
            break;
        }
        // Both keys are written or neither, matching the reader's check that they come as a pair.
        if (!node.objectUniqueID.isEmpty()) {
            map[QStringLiteral("id")] = node.objectUniqueID;
            map[QStringLiteral("e")] = node.objectEntityName;
        }
        nodes.append(map);
    }
    const ReportPageBackgroundRendererValues &p = m_pageStyle;
    // Colours are written with their alpha, as in #80ff0000 for a half-transparent red; the plain
    // #rrggbb form would lose it.
    QCborMap page{{QStringLiteral("bg"), p.backgroundColor.name(QColor::HexArgb)},
                  {QStringLiteral("border"), p.drawsBorder},
                  {QStringLiteral("borderColor"), p.borderColor.name(QColor::HexArgb)},
                  {QStringLiteral("header"), p.headerText},
                  {QStringLiteral("numbers"), p.showsPageNumbers},
                  {QStringLiteral("margin"), p.extraMargin}};
    QCborMap root{{FormatKey, FormatValue},
                  {QStringLiteral("version"), SerializationVersion},
                  {QStringLiteral("title"), m_title},
                  {QStringLiteral("font"), m_fontFamily},
                  {QStringLiteral("size"), m_baseFontSize},
                  {QStringLiteral("accent"), m_accentColor.name(QColor::HexArgb)},
                  {QStringLiteral("page"), page},
                  {QStringLiteral("nodes"), nodes}};
    // Written only when chosen, so reports in the default language keep their bytes.
    if (!m_localizationIdentifier.isEmpty())
        root.insert(QStringLiteral("language"), m_localizationIdentifier);
    return root.toCborValue().toCbor();
}

// Returns a container even on failure: an empty one, with the reason in error if given. Callers
// must look at error, since an empty report is also valid data.
std::unique_ptr<ReportNodesContainer> ReportNodesContainer::deserializeFromData(
    const QByteArray &data, Error *error)
{
    auto empty = [error](const QString &why) {
        if (error)
            *error = badData(why);
        return std::make_unique<ReportNodesContainer>();
    };
    QCborParserError parserError;
    const QCborValue value = QCborValue::fromCbor(data, &parserError);
    if (parserError.error != QCborError::NoError || !value.isMap())
        return empty(QStringLiteral("not a report"));
    const QCborMap root = value.toMap();
    if (root.value(FormatKey).toString() != FormatValue)
        return empty(QStringLiteral("not a report"));
    // A missing or non-integer version reads as -1 and is refused with the unknown ones. Older
    // versions from 1 up are accepted, so whatever the format gains needs a default here for data
    // that lacks it.
    const qint64 version = root.value(QStringLiteral("version")).toInteger(-1);
    if (version < 1 || version > SerializationVersion)
        return empty(QStringLiteral("unknown version"));
    const QCborValue nodesValue = root.value(QStringLiteral("nodes"));
    if (!nodesValue.isArray())
        return empty(QStringLiteral("no nodes"));
    const QCborArray nodesArray = nodesValue.toArray();
    // Checked before the loop, so an oversized list is turned down without building a node.
    if (nodesArray.size() > MaximumNodeCount)
        return empty(QStringLiteral("too many nodes"));

    // Signals bad text through ok instead of returning an error, and the caller checks ok once
    // after the switch. A missing list is bad text, while an empty one is fine; missing bold or
    // italic flags read as false.
    auto readRuns = [](const QCborValue &v, bool *ok) {
        QList<ReportTextRun> runs;
        if (!v.isArray()) {
            *ok = false;
            return runs;
        }
        for (const QCborValue &r : v.toArray()) {
            if (!r.isMap() || !r.toMap().value(QStringLiteral("t")).isString()) {
                *ok = false;
                return runs;
            }
            const QCborMap m = r.toMap();
            runs.append({m.value(QStringLiteral("t")).toString(),
                         m.value(QStringLiteral("b")).toBool(),
                         m.value(QStringLiteral("i")).toBool()});
        }
        return runs;
    };

    QList<ReportNode> nodes;
    // Counts across all tables of the report, not per table, so several tables that fit singly can
    // exceed the limit together.
    qint64 cells = 0;
    for (const QCborValue &v : nodesArray) {
        if (!v.isMap())
            return empty(QStringLiteral("bad node"));
        const QCborMap map = v.toMap();
        const qint64 kind = map.value(QStringLiteral("k")).toInteger(-1);
        // Has to come before the cast: it ensures that the switch gets a kind it knows.
        if (kind < 0 || kind >= ReportNode::KindCount)
            return empty(QStringLiteral("unknown node kind"));
        ReportNode node;
        node.kind = ReportNode::Kind(kind);
        bool ok = true;
        switch (node.kind) {
        case ReportNode::Heading:
            // Bounded as a 64-bit number before narrowing: 4294967298 gives 3, where narrowing
            // first would wrap it to 2.
            node.level = int(qBound(qint64(1), map.value(QStringLiteral("l")).toInteger(1), qint64(3)));
            node.runs = readRuns(map.value(QStringLiteral("r")), &ok);
            break;
        case ReportNode::Paragraph:
            node.runs = readRuns(map.value(QStringLiteral("r")), &ok);
            break;
        case ReportNode::Table: {
            const QCborValue rows = map.value(QStringLiteral("rows"));
            if (!rows.isArray())
                return empty(QStringLiteral("bad table"));
            for (const QCborValue &row : rows.toArray()) {
                if (!row.isArray())
                    return empty(QStringLiteral("bad table"));
                QStringList cellsOfRow;
                for (const QCborValue &cell : row.toArray()) {
                    if (!cell.isString())
                        return empty(QStringLiteral("bad table"));
                    cellsOfRow.append(cell.toString());
                }
                cells += cellsOfRow.size();
                if (cells > MaximumTableCells)
                    return empty(QStringLiteral("table too large"));
                node.rows.append(cellsOfRow);
            }
            // Unlike table(), this rejects a count out of range instead of bounding it. A table of
            // 3 rows may have 0 to 3 header rows.
            const qint64 header = map.value(QStringLiteral("h")).toInteger(0);
            if (header < 0 || header > node.rows.size())
                return empty(QStringLiteral("bad table header"));
            node.headerRowCount = int(header);
            break;
        }
        case ReportNode::Image: {
            const QByteArray png = map.value(QStringLiteral("png")).toByteArray();
            if (png.size() > MaximumImageBytes)
                return empty(QStringLiteral("image too large"));
            if (!png.isEmpty() && !node.image.loadFromData(png, "PNG"))
                return empty(QStringLiteral("bad image"));
            break;
        }
        case ReportNode::EmbeddedChart: {
            node.chartID = map.value(QStringLiteral("c")).toString();
            const QByteArray chart = map.value(QStringLiteral("chart")).toByteArray();
            if (chart.size() > MaximumChartBytes)
                return empty(QStringLiteral("chart too large"));
            if (!chart.isEmpty()) {
                Error chartError;
                // Ownership moves from the returned pointer to a shared one to const, so copies of
                // the node can share one chart. A returned chart does not by itself mean success,
                // hence the check of the error as well.
                std::shared_ptr<const ChartCompositorObjectsContainer> built(
                    ChartCompositorObjectsContainer::deserializeFromData(chart, &chartError).release());
                if (!chartError.isNull() || !built)
                    return empty(QStringLiteral("bad chart"));
                node.chart = built;
            }
            break;
        }
        case ReportNode::Spacer:
            // A missing height reads as 12, and 5000 is cut to 2000.
            node.height = qBound(0.0, map.value(QStringLiteral("s")).toDouble(12), 2000.0);
            break;
        case ReportNode::PageBreak:
            break;
        }
        if (!ok)
            return empty(QStringLiteral("bad text"));
        node.objectUniqueID = map.value(QStringLiteral("id")).toString();
        node.objectEntityName = map.value(QStringLiteral("e")).toString();
        if (node.objectUniqueID.isEmpty() != node.objectEntityName.isEmpty())
            return empty(QStringLiteral("bad object reference"));
        nodes.append(node);
    }

    // From here on nothing is rejected: settings that are missing or out of range fall back to a
    // default or the nearest bound, so a report with sound nodes still opens.
    auto container = std::make_unique<ReportNodesContainer>();
    container->m_title = root.value(QStringLiteral("title")).toString();
    container->m_fontFamily = root.value(QStringLiteral("font")).toString();
    container->m_baseFontSize =
        qBound(4.0, root.value(QStringLiteral("size")).toDouble(10), 72.0);
    const QColor accent(root.value(QStringLiteral("accent")).toString());
    if (accent.isValid())
        container->m_accentColor = accent;
    // Only a language the program has; anything else reads as the default one.
    const QString language = root.value(QStringLiteral("language")).toString();
    if (LocalizationManager::availableReportLocalizationIdentifiers().contains(language))
        container->m_localizationIdentifier = language;
    // Without a page map this is an empty one, which gives no border, no extra margin and page
    // numbers shown.
    const QCborMap page = root.value(QStringLiteral("page")).toMap();
    ReportPageBackgroundRendererValues &p = container->m_pageStyle;
    const QColor bg(page.value(QStringLiteral("bg")).toString());
    if (bg.isValid())
        p.backgroundColor = bg;
    const QColor border(page.value(QStringLiteral("borderColor")).toString());
    if (border.isValid())
        p.borderColor = border;
    p.drawsBorder = page.value(QStringLiteral("border")).toBool();
    p.headerText = page.value(QStringLiteral("header")).toString();
    p.showsPageNumbers = page.value(QStringLiteral("numbers")).toBool(true);
    p.extraMargin = qBound(0.0, page.value(QStringLiteral("margin")).toDouble(0), 144.0);
    container->m_nodes = nodes;
    // Clears an error left from an earlier call, so the caller can reuse one Error object.
    if (error)
        *error = Error();
    return container;
}

// Copies the content and styles, including the style changes that serialize() does not write. The
// delegate, editor controller and undo history stay behind, so changes to the copy do not notify
// the original's delegate. The node list is implicitly shared, so its nodes are not duplicated
// until one of the two lists changes.
std::unique_ptr<ReportNodesContainer> ReportNodesContainer::copy() const
{
    auto other = std::make_unique<ReportNodesContainer>();
    other->m_title = m_title;
    other->m_nodes = m_nodes;
    other->m_pageStyle = m_pageStyle;
    other->m_pageStyleChanges = m_pageStyleChanges;
    other->m_fontFamily = m_fontFamily;
    other->m_baseFontSize = m_baseFontSize;
    other->m_accentColor = m_accentColor;
    other->m_localizationIdentifier = m_localizationIdentifier;
    return other;
}
