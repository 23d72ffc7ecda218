#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ChartCompositorObjectsContainer;
class QUndoStack;
class ReportNodesContainer;

// One run of a paragraph: plain text (never read as markup) with its emphasis.
struct ReportTextRun
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool operator==(const ReportTextRun &other) const = default;
};

// A node of a built report. A node may stand for a database object (its unique ID and entity
// name), so a click on it can open that object.
struct ReportNode
{
    enum Kind { Heading = 0, Paragraph = 1, Table = 2, Image = 3, EmbeddedChart = 4,
                PageBreak = 5, Spacer = 6 };
    static constexpr int KindCount = 7;

    Kind kind = Paragraph;
    int level = 1;                   // heading level 1-3
    QList<ReportTextRun> runs;       // heading and paragraph text
    QList<QStringList> rows;         // table rows (cells are plain text)
    int headerRowCount = 0;          // table rows repeated at the top of every page
    QImage image;
    QString chartID;
    // The built chart of an embedded chart node (shared, never changed once built).
    std::shared_ptr<const ChartCompositorObjectsContainer> chart;
    double height = 12;              // spacer height in points
    QString objectUniqueID;
    QString objectEntityName;

    QString plainText() const;
    bool operator==(const ReportNode &other) const;

    static ReportNode heading(const QString &text, int level = 1);
    static ReportNode paragraph(const QString &text);
    static ReportNode paragraph(const QList<ReportTextRun> &runs);
    static ReportNode table(const QList<QStringList> &rows, int headerRowCount);
    static ReportNode spacer(double height);
    static ReportNode pageBreak();
    static ReportNode picture(const QImage &image);
    static ReportNode embeddedChart(const QString &chartID);
    ReportNode &representing(const QString &uniqueID, const QString &entityName);
};

class ReportNodesContainerDelegate
{
public:
    virtual ~ReportNodesContainerDelegate() = default;
    virtual void reportNodesContainerDidChange(ReportNodesContainer *) {}
};

// The page style values a container carries with it (copied from the page style configuration
// when the report is built), so a stored report draws the same pages later.
struct ReportPageBackgroundRendererValues
{
    QColor backgroundColor = Qt::white;
    bool drawsBorder = false;
    QColor borderColor = QColor(0x80, 0x80, 0x80);
    QString headerText;
    bool showsPageNumbers = true;
    double extraMargin = 0; // points added to the page layout's margins
    bool operator==(const ReportPageBackgroundRendererValues &other) const = default;
};

// The built content of one report: its nodes in reading order, its title and page style.
class ReportNodesContainer
{
public:
    static constexpr int SerializationVersion = 1;
    static constexpr int MaximumNodeCount = 200000;
    static constexpr int MaximumTableCells = 2000000;
    static constexpr int MaximumImageBytes = 32 * 1024 * 1024;
    static constexpr int MaximumChartBytes = 32 * 1024 * 1024;

    ReportNodesContainer();
    ~ReportNodesContainer();

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    const QList<ReportNode> &nodes() const { return m_nodes; }
    int nodesCount() const { return int(m_nodes.size()); }
    void addNode(const ReportNode &node);
    void setNodes(const QList<ReportNode> &nodes);
    // Appends the other container's nodes, after a page break when asked (none when this
    // container is still empty). Title and page style stay this container's, unless the other's
    // pages keep their own style: then its pages are drawn in it (a book's sections).
    void mergeNodesContainer(const ReportNodesContainer &other, bool startOnNewPage = true,
                             bool keepsItsPageStyle = false);

    const ReportPageBackgroundRendererValues &pageBackgroundRendererConfiguration() const
    {
        return m_pageStyle;
    }
    void setPageBackgroundRendererConfiguration(const ReportPageBackgroundRendererValues &values)
    {
        m_pageStyle = values;
    }
    // Where merged containers that kept their own page style begin, and that style; the pages
    // before the first one have the container's own. Kept in memory only (a merged book).
    struct PageStyleChange
    {
        int nodeIndex = 0;
        ReportPageBackgroundRendererValues values;
        bool operator==(const PageStyleChange &other) const = default;
    };
    const QList<PageStyleChange> &pageStyleChanges() const { return m_pageStyleChanges; }
    // The page style of the pages a node is on.
    const ReportPageBackgroundRendererValues &pageBackgroundRendererConfigurationAtNodeIndex(int nodeIndex) const;
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family) { m_fontFamily = family; }
    double baseFontSize() const { return m_baseFontSize; }
    void setBaseFontSize(double size) { m_baseFontSize = size; }
    QColor accentColor() const { return m_accentColor; }
    void setAccentColor(const QColor &color) { m_accentColor = color; }
    // The report language of the texts the pages add themselves (the page numbers); empty:
    // the default report language.
    QString localizationIdentifier() const { return m_localizationIdentifier; }
    void setLocalizationIdentifier(const QString &identifier) { m_localizationIdentifier = identifier; }

    // Versioned CBOR. Unknown kinds, sizes beyond the limits and broken references give an
    // empty container and an error.
    QByteArray serialize() const;
    static std::unique_ptr<ReportNodesContainer> deserializeFromData(const QByteArray &data,
                                                                     Error *error = nullptr);
    std::unique_ptr<ReportNodesContainer> copy() const;

    // The editing seams: an editor controller (opaque here) and the undo stack of its edits.
    void setEditorController(void *controller) { m_editorController = controller; }
    void *editorController() const { return m_editorController; }
    QUndoStack *undoManager();

    void setDelegate(ReportNodesContainerDelegate *delegate) { m_delegate = delegate; }
    ReportNodesContainerDelegate *delegate() const { return m_delegate; }

    void teardown();

private:
    QString m_title;
    QList<ReportNode> m_nodes;
    ReportPageBackgroundRendererValues m_pageStyle;
    QList<PageStyleChange> m_pageStyleChanges;
    QString m_fontFamily;
    double m_baseFontSize = 10;
    QColor m_accentColor = QColor(0x2a, 0x5d, 0x8f);
    QString m_localizationIdentifier;
    void *m_editorController = nullptr;
    std::unique_ptr<QUndoStack> m_undoStack;
    ReportNodesContainerDelegate *m_delegate = nullptr;
};
