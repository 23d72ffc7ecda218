#pragma once

#include "ReportNodesContainer.h"

#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ConfigurationDelegate.h"

#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>

class ConfigurationUserInterface;

// The options the inspector shows for selected nodes of one kind: a heading's text and level,
// a paragraph's text, a spacer's height. Values are read from the first node and written to all.
class ReportEditorNodeConfiguration : public BaseConfiguration
{
public:
    explicit ReportEditorNodeConfiguration(ReportNode::Kind kind) : m_kind(kind) {}
    static bool kindHasOptions(ReportNode::Kind kind);
    ReportNode::Kind nodeKind() const { return m_kind; }
    QString configurationClassName() const override;
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    static QVariant valueOfNode(const ReportNode &node, const QString &propertyName);
    static void applyValueToNode(ReportNode &node, const QString &propertyName, const QVariant &value);

    // The runs once their text has become newText: the text before and after the changed part
    // keeps its bold and italic, and what was typed takes the style of the character before it
    // (of the one after it at the very start).
    static QList<ReportTextRun> runsAfterTyping(const QList<ReportTextRun> &runs, const QString &newText);
    // The runs with the characters from start to end (exclusive) made bold or italic, or plain
    // again when all of them already are.
    enum TextStyle { BoldStyle, ItalicStyle };
    static QList<ReportTextRun> runsWithStyleToggled(const QList<ReportTextRun> &runs, int start, int end,
                                                     TextStyle style);

private:
    ReportNode::Kind m_kind;
};

// The editing side of a report: which nodes are selected (one node or a run across nodes), the
// option sets common to the selection, the operations the selection allows and their
// performance. Every change replaces the container's nodes through one undo command on the
// container's undo stack, so undo and redo restore the nodes exactly.
class ReportEditorController : public QObject, private ConfigurationDelegate
{
    Q_OBJECT
public:
    enum EditOperation {
        DeleteOperation = 0,
        AddTextOperation = 1,
        AddImageOperation = 2,   // object: QImage
        AddPDFDataOperation = 3, // object: QByteArray of a PDF
        AddHeadingOperation = 4,
        AddPageBreakOperation = 5,
        AddSpacerOperation = 6,
        MoveUpOperation = 7,
        MoveDownOperation = 8,
        BoldOperation = 9,   // object: QPoint(first character, character after the last) of the text
        ItalicOperation = 10 // the same
    };

    struct SelectionInformation
    {
        bool isSelectionInOneNode = false;
        int firstNodeIndex = -1;
        int nodeCount = 0;
    };

    // Renders the pages of PDF data as pictures (the program sets it; without one, PDF data is
    // refused). Returns no pages for data it cannot read.
    using PDFPageRenderer = std::function<QList<QImage>(const QByteArray &data)>;
    static void setPDFPageRenderer(PDFPageRenderer renderer);
    static constexpr int MaximumPDFPages = 200;
    static constexpr int MaximumPictureSide = 4000;

    explicit ReportEditorController(QObject *parent = nullptr);
    ~ReportEditorController() override;

    // The container is not owned; its undo stack holds the edits.
    void setReportNodesContainer(ReportNodesContainer *container);
    ReportNodesContainer *reportNodesContainer() const { return m_container; }
    void setIsInReadOnlyMode(bool readOnly);
    bool isInReadOnlyMode() const { return m_readOnly; }
    QUndoStack *undoStack() const;

    // The selected nodes in reading order, each once (indexes outside the nodes are dropped).
    QList<int> selectedNodeIndexes() const { return m_selection; }
    void setSelectedNodeIndexes(const QList<int> &indexes);
    bool isNodeSelected(int index) const { return m_selection.contains(index); }
    SelectionInformation selectionInformation() const;
    bool allSelectedNodesOfSameType() const;

    QList<ConfigurationUserInterface *> configurationsToDisplay() const;

    // The nodes that can be added now (the add menu), in menu order.
    QList<int> allowedEditOperationsForCurrentSelection() const;
    // What can be done to the one selected node besides deleting it (moving it; styling words of
    // a heading's or paragraph's text).
    QList<int> allowedAdditionalEditOperationsForCurrentSelection() const;
    // Delete needs a selection in one node.
    bool canDeleteSelection() const;
    static QString localizedNameForEditOperation(int operation);
    static QImage iconForEditOperation(int operation);
    // False when the operation is not allowed now or its object is unusable (nothing changes).
    bool performEditOperation(int operation, const QVariant &object = {});

    // Sets the page style as one undo step (false when unchanged or not allowed).
    bool setPageBackgroundRendererValues(const ReportPageBackgroundRendererValues &values);

    // The nodes were replaced from outside (undo, redo, a new container): the selection and
    // the option sets follow.
    void nodesDidChange();

    void teardown();

Q_SIGNALS:
    void configurationsToDisplayChanged();
    void selectionChanged();
    void nodesChanged();

private:
    // typingKey names a field of the selection whose text is typed: consecutive changes of it
    // merge into one undo step.
    void replaceNodes(const QList<ReportNode> &nodes, const QString &actionName, const QList<int> &selection,
                      const QString &typingKey = {});
    int insertionIndex() const;
    void rebuildConfigurations();
    void refreshConfigurationValues();
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue, BaseConfiguration *configuration) override;

    ReportNodesContainer *m_container = nullptr;
    QList<int> m_selection;
    ReportEditorNodeConfiguration *m_configuration = nullptr;
    QMetaObject::Connection m_undoConnection;
    bool m_readOnly = false;
    bool m_refreshingValues = false;
    QString m_typingRun;      // the field of the last change, when it was typed text
    int m_typingRunIndex = -1; // the undo stack's index after that change
    int m_typingRunNumber = 0;
};
