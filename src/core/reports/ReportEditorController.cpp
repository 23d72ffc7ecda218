/*
 * Edits a container's report nodes by way of the container's undo stack. An edit copies the node
 * list, changes the copy and pushes a command whose redo puts the copy into the container; the
 * stack's index signal then leads to nodesDidChange, which trims the selection, brings the options
 * up to date and tells listeners. Undo and redo come back by the same path, so the signal is the
 * one place where the controller reacts to changed nodes. The options of the selected nodes live
 * in one configuration object, whose value changes arrive as a delegate call and become commands
 * too. A container has to be set before anything can be selected or edited, and read-only mode
 * keeps the selection empty.
 */
#include "ReportEditorController.h"

#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/TextConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

namespace {

// Two empty selections are equal without a look at their storage: Qt's list comparison hands a
// null pointer to memcmp when only one of two empty lists has storage.
bool sameSelection(const QList<int> &a, const QList<int> &b)
{
    // With a filled and b empty the sizes differ, so the list comparison answers false before it
    // reads any element.
    return a.isEmpty() ? b.isEmpty() : a == b;
}

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreReports"));
}

// One renderer shared by all controllers, made on first use and handed out by reference so that
// setPDFPageRenderer can assign to it. Until one is set it is an empty function, which must not be
// called; callers test it first.
ReportEditorController::PDFPageRenderer &pdfPageRenderer()
{
    static ReportEditorController::PDFPageRenderer renderer;
    return renderer;
}

// Replaces a container's nodes; undo puts the old ones back. The controller follows through
// the stack's index signal. Commands with the same typing key (the text of one field of the same
// selection, changed one keystroke at a time) merge into one, so typing in a field is one undo
// step.
class ReplaceNodesCommand : public QUndoCommand
{
public:
    ReplaceNodesCommand(ReportNodesContainer *container, QList<ReportNode> before, QList<ReportNode> after,
                        const QString &name, QString typingKey = {})
        : QUndoCommand(name), m_container(container), m_before(std::move(before)), m_after(std::move(after)),
          m_typingKey(std::move(typingKey))
    {
    }
    // QUndoStack::push calls redo at once, so pushing the command is what makes the edit; nothing
    // else needs to set the nodes.
    void redo() override { m_container->setNodes(m_after); }
    void undo() override { m_container->setNodes(m_before); }
    // Qt tries to merge only commands with equal IDs other than -1. An edit without a typing key
    // therefore stays a step of its own.
    int id() const override { return m_typingKey.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        // The cast holds because Qt passes only a command with the same ID, and
        // ReplaceNodesCommand is the one command here that gives an ID other than -1.
        const auto *typed = static_cast<const ReplaceNodesCommand *>(other);
        if (typed->m_typingKey != m_typingKey || typed->m_container != m_container)
            return false;
        // Only the later nodes are taken over. m_before stays that of the first keystroke, so
        // after typing "a", "ab", "abc" one undo goes back to the text before "a".
        m_after = typed->m_after;
        return true;
    }

private:
    ReportNodesContainer *m_container;
    QList<ReportNode> m_before;
    QList<ReportNode> m_after;
    QString m_typingKey;
};

// Sets a container's page style; undo puts the old one back.
class PageStyleCommand : public QUndoCommand
{
public:
    // The old style is read from the container here, so the command has to be made before the
    // style changes and pushed straight away. It has no ID of its own, so page style changes do
    // not merge.
    PageStyleCommand(ReportNodesContainer *container, const ReportPageBackgroundRendererValues &after,
                     const QString &name)
        : QUndoCommand(name), m_container(container), m_before(container->pageBackgroundRendererConfiguration()),
          m_after(after)
    {
    }
    void redo() override { m_container->setPageBackgroundRendererConfiguration(m_after); }
    void undo() override { m_container->setPageBackgroundRendererConfiguration(m_before); }

private:
    ReportNodesContainer *m_container;
    ReportPageBackgroundRendererValues m_before;
    ReportPageBackgroundRendererValues m_after;
};

// Shrinks a picture until both sides fit the limit and keeps its proportions; smaller ones are not
// enlarged. With a limit of S, a picture of 2S by S becomes S by S/2.
QImage limitedPicture(const QImage &image)
{
    const int side = ReportEditorController::MaximumPictureSide;
    if (image.width() <= side && image.height() <= side)
        return image;
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// Node options ------------------------------------------------------------------------------

bool ReportEditorNodeConfiguration::kindHasOptions(ReportNode::Kind kind)
{
    // Has to agree with the switch in propertyDescriptions: a kind named here but not there would
    // get an options object without properties.
    return kind == ReportNode::Heading || kind == ReportNode::Paragraph || kind == ReportNode::Spacer;
}

QString ReportEditorNodeConfiguration::configurationClassName() const
{
    // The kind's number is part of the name because each kind has its own set of properties; a
    // shared name would mix the sets of headings and spacers.
    return QStringLiteral("ReportEditorNodeConfiguration_%1").arg(int(m_kind));
}

QList<ConfigurationPropertyDescription> ReportEditorNodeConfiguration::propertyDescriptions() const
{
    using Maker = ConfigurationPropertyDescription::ControlConfigurationMaker;
    // The title is looked up when the control is made, not when the descriptions are listed.
    const Maker textControl = [](const BaseConfiguration *) {
        auto control = std::make_shared<TextConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text("_ReportEditor_Text"));
        control->setMultiLine(true);
        return control;
    };
    switch (m_kind) {
    case ReportNode::Heading: {
        const Maker level = [](const BaseConfiguration *) {
            auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
            control->setTitle(text("_ReportEditor_HeadingLevel"));
            control->setPopupItems({{text("_ReportEditor_HeadingLevel1"), 1},
                                    {text("_ReportEditor_HeadingLevel2"), 2},
                                    {text("_ReportEditor_HeadingLevel3"), 3}});
            return control;
        };
        return {{QStringLiteral("text"), QString(), textControl}, {QStringLiteral("level"), qint64(1), level}};
    }
    case ReportNode::Paragraph:
        return {{QStringLiteral("text"), QString(), textControl}};
    case ReportNode::Spacer: {
        const Maker height = [](const BaseConfiguration *) {
            auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
            control->setTitle(text("_ReportEditor_SpacerHeight"));
            // The range matches the clamp in applyValueToNode; change both together, or the
            // control offers heights that the node does not take.
            control->setMinimumRange(1);
            control->setMaximumRange(500);
            control->setIncrement(1);
            control->setSupportedFractionDigits(0);
            return control;
        };
        return {{QStringLiteral("height"), 12.0, height}};
    }
    default:
        return {};
    }
}

// Reads one option from a node, the counterpart of applyValueToNode. The level goes out as qint64,
// the type of its default in propertyDescriptions. A name it does not know gives an invalid
// variant, which refreshConfigurationValues skips.
QVariant ReportEditorNodeConfiguration::valueOfNode(const ReportNode &node, const QString &propertyName)
{
    if (propertyName == QLatin1String("text"))
        return node.plainText();
    if (propertyName == QLatin1String("level"))
        return qint64(node.level);
    if (propertyName == QLatin1String("height"))
        return node.height;
    return {};
}

void ReportEditorNodeConfiguration::applyValueToNode(ReportNode &node, const QString &propertyName,
                                                     const QVariant &value)
{
    if (propertyName == QLatin1String("text")) {
        // The control knows only plain text, so the new text is fitted into the old runs; setting
        // it as one run would lose the bold and italic parts.
        node.runs = runsAfterTyping(node.runs, value.toString());
    } else if (propertyName == QLatin1String("level")) {
        // Values can come from elsewhere than the control, so the range is kept here as well: a
        // level of 7 becomes 3, a height of 0 becomes 1.
        node.level = std::clamp(int(value.toLongLong()), 1, 3);
    } else if (propertyName == QLatin1String("height")) {
        node.height = std::clamp(value.toDouble(), 1.0, 500.0);
    }
}

namespace {

// The runs split so that one begins at the position (a position inside a run cuts it in two).
void splitRunsAt(QList<ReportTextRun> &runs, int position)
{
    int start = 0;
    for (int i = 0; i < runs.size(); ++i) {
        const int length = int(runs[i].text.size());
        // Both comparisons are strict, so a position on a run's edge or outside the text changes
        // nothing and no empty run is made. For "ab", "cdef" and position 4 the second run starts
        // at 2 and is cut into "cd" and "ef".
        if (position > start && position < start + length) {
            // The tail is copied whole before the run is cut short, so it keeps the style and can
            // still take its text from the uncut run.
            ReportTextRun tail = runs[i];
            tail.text = runs[i].text.mid(position - start);
            runs[i].text.truncate(position - start);
            runs.insert(i + 1, tail);
            return;
        }
        start += length;
    }
}

// Neighbours of one style become one run; empty runs go.
QList<ReportTextRun> mergedRuns(const QList<ReportTextRun> &runs)
{
    QList<ReportTextRun> merged;
    for (const ReportTextRun &run : runs) {
        if (run.text.isEmpty())
            continue;
        if (!merged.isEmpty() && merged.last().bold == run.bold && merged.last().italic == run.italic)
            merged.last().text += run.text;
        else
            merged << run;
    }
    return merged;
}

} // namespace

// Finds the one stretch that differs between the old and the new text, keeps the runs on both
// sides of it and puts the new stretch between them in a neighbour's style. From "abcd" to "abXcd"
// the common start is 2 and the common end 2, so "X" goes between "ab" and "cd". Several separate
// changes at once count as one stretch from the first to the last.
QList<ReportTextRun> ReportEditorNodeConfiguration::runsAfterTyping(const QList<ReportTextRun> &runs,
                                                                    const QString &newText)
{
    QString oldText;
    for (const ReportTextRun &run : runs)
        oldText += run.text;
    if (oldText == newText)
        return runs;
    const int oldLength = int(oldText.size());
    const int newLength = int(newText.size());
    int prefix = 0;
    while (prefix < oldLength && prefix < newLength && oldText[prefix] == newText[prefix])
        ++prefix;
    int suffix = 0;
    // The end may not reach into the part already counted as the start. From "aa" to "aaa" the
    // start takes both old letters, so the end is 0 and the typed text is the third "a"; without
    // the limit the same letters would count twice.
    while (suffix < oldLength - prefix && suffix < newLength - prefix
           && oldText[oldLength - 1 - suffix] == newText[newLength - 1 - suffix])
        ++suffix;
    QList<ReportTextRun> pieces = runs;
    // After the two cuts each piece lies wholly before, inside or after the changed stretch, so
    // the loops below can sort them by position alone.
    splitRunsAt(pieces, prefix);
    splitRunsAt(pieces, oldLength - suffix);
    QList<ReportTextRun> result;
    ReportTextRun typed;
    bool styled = false;
    int position = 0;
    for (const ReportTextRun &piece : pieces) {
        const int length = int(piece.text.size());
        if (position + length <= prefix) {
            result << piece;
            // The character before the change lends its style.
            if (length > 0) {
                typed.bold = piece.bold;
                typed.italic = piece.italic;
                styled = true;
            }
        } else if (position >= oldLength - suffix) {
            // Text typed at the very beginning has nothing before it and takes the style of the
            // first piece after it: "A " put before a bold "Total" is bold. When the whole text is
            // replaced there is no neighbour on either side, and the typed run keeps its default
            // style.
            if (!styled && length > 0) {
                typed.bold = piece.bold;
                typed.italic = piece.italic;
                styled = true;
            }
        }
        position += length;
    }
    typed.text = newText.mid(prefix, newLength - prefix - suffix);
    result << typed;
    // A second pass adds the pieces after the change. Pieces inside the changed stretch are added
    // by neither pass, which is how the old text goes.
    position = 0;
    for (const ReportTextRun &piece : pieces) {
        if (position >= oldLength - suffix)
            result << piece;
        position += int(piece.text.size());
    }
    // Merging also drops the typed run when it is empty, as after a plain deletion, and joins
    // typed text to a neighbour of the same style.
    return mergedRuns(result);
}

// Switches bold or italic for the characters from start up to, not including, end. If all of them
// have the style it is taken away, otherwise all get it, so a mixed range first becomes uniform.
// In a plain "abcdef" the range 2 to 4 gives "ab", a styled "cd" and "ef"; the same call again
// gives one plain run.
QList<ReportTextRun> ReportEditorNodeConfiguration::runsWithStyleToggled(const QList<ReportTextRun> &runs, int start,
                                                                         int end, TextStyle style)
{
    int length = 0;
    for (const ReportTextRun &run : runs)
        length += int(run.text.size());
    start = std::clamp(start, 0, length);
    // The lower bound is the clamped start, so a range given backwards becomes empty and the runs
    // come back unchanged.
    end = std::clamp(end, start, length);
    if (start == end)
        return runs;
    QList<ReportTextRun> pieces = runs;
    splitRunsAt(pieces, start);
    splitRunsAt(pieces, end);
    const auto has = [style](const ReportTextRun &run) { return style == BoldStyle ? run.bold : run.italic; };
    bool all = true;
    int position = 0;
    for (const ReportTextRun &piece : pieces) {
        // Empty runs have no say: an unstyled run without text would otherwise make a fully bold
        // range look mixed.
        if (position >= start && position < end && !piece.text.isEmpty() && !has(piece))
            all = false;
        position += int(piece.text.size());
    }
    position = 0;
    for (ReportTextRun &piece : pieces) {
        if (position >= start && position < end)
            (style == BoldStyle ? piece.bold : piece.italic) = !all;
        position += int(piece.text.size());
    }
    return mergedRuns(pieces);
}

// Controller --------------------------------------------------------------------------------

void ReportEditorController::setPDFPageRenderer(PDFPageRenderer renderer)
{
    // Takes effect for all controllers. An empty function withdraws the operation that adds PDF
    // pages.
    pdfPageRenderer() = std::move(renderer);
}

ReportEditorController::ReportEditorController(QObject *parent) : QObject(parent) {}

ReportEditorController::~ReportEditorController()
{
    teardown();
}

// Lets go of the old container and takes on the new one; null only lets go. The old stack is
// disconnected first so that its signals no longer reach this controller, and the selection is
// cleared because its indexes belong to the old nodes.
void ReportEditorController::setReportNodesContainer(ReportNodesContainer *container)
{
    if (container == m_container)
        return;
    disconnect(m_undoConnection);
    // The old container may have been given to another controller meanwhile; that one's link must
    // stay.
    if (m_container && m_container->editorController() == this)
        m_container->setEditorController(nullptr);
    m_container = container;
    m_selection.clear();
    if (m_container) {
        m_container->setEditorController(this);
        m_undoConnection = connect(m_container->undoManager(), &QUndoStack::indexChanged, this,
                                   [this] { nodesDidChange(); });
    }
    rebuildConfigurations();
    Q_EMIT selectionChanged();
    Q_EMIT nodesChanged();
}

void ReportEditorController::setIsInReadOnlyMode(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    // Cleared before the options are rebuilt, so the options object goes too. Leaving read-only
    // mode does not bring the selection back.
    if (m_readOnly)
        m_selection.clear();
    rebuildConfigurations();
    Q_EMIT selectionChanged();
}

QUndoStack *ReportEditorController::undoStack() const
{
    return m_container ? m_container->undoManager() : nullptr;
}

// Keeps the selection valid, free of duplicates and ascending; other methods index the nodes with
// it unchecked and take first() and last() as its lowest and highest index. With five nodes, 4, 1,
// 4, 9 becomes 1, 4. Without a container or in read-only mode the result is empty whatever is
// asked for.
void ReportEditorController::setSelectedNodeIndexes(const QList<int> &indexes)
{
    QList<int> selection;
    if (m_container && !m_readOnly)
        for (int index : indexes)
            if (index >= 0 && index < m_container->nodesCount() && !selection.contains(index))
                selection << index;
    std::sort(selection.begin(), selection.end());
    if (sameSelection(selection, m_selection))
        return;
    m_selection = selection;
    rebuildConfigurations();
    Q_EMIT selectionChanged();
}

ReportEditorController::SelectionInformation ReportEditorController::selectionInformation() const
{
    SelectionInformation information;
    information.nodeCount = int(m_selection.size());
    information.firstNodeIndex = m_selection.isEmpty() ? -1 : m_selection.first();
    information.isSelectionInOneNode = m_selection.size() == 1;
    return information;
}

bool ReportEditorController::allSelectedNodesOfSameType() const
{
    // An empty selection answers false, so a caller that gets true may use the first index.
    if (!m_container || m_selection.isEmpty())
        return false;
    const ReportNode::Kind kind = m_container->nodes().at(m_selection.first()).kind;
    return std::all_of(m_selection.begin(), m_selection.end(),
                       [&](int index) { return m_container->nodes().at(index).kind == kind; });
}

QList<ConfigurationUserInterface *> ReportEditorController::configurationsToDisplay() const
{
    if (!m_configuration)
        return {};
    return {m_configuration};
}

QList<int> ReportEditorController::allowedEditOperationsForCurrentSelection() const
{
    // What can be added, after the selection or at the end.
    if (m_readOnly || !m_container || m_container->nodesCount() >= ReportNodesContainer::MaximumNodeCount)
        return {};
    // At the node limit nothing is offered here, but the selected node can still be moved, styled
    // or deleted.
    QList<int> operations{AddTextOperation, AddHeadingOperation, AddImageOperation};
    if (pdfPageRenderer())
        operations << AddPDFDataOperation;
    operations << AddPageBreakOperation << AddSpacerOperation;
    return operations;
}

QList<int> ReportEditorController::allowedAdditionalEditOperationsForCurrentSelection() const
{
    // A run across nodes is for looking at options together; it is moved node by node.
    if (!canDeleteSelection())
        return {};
    QList<int> operations;
    const int index = m_selection.first();
    // These two edge checks are the only guard for the swap in performEditOperation, which takes
    // the neighbour's index as it is.
    if (index > 0)
        operations << MoveUpOperation;
    if (index < m_container->nodesCount() - 1)
        operations << MoveDownOperation;
    const ReportNode::Kind kind = m_container->nodes().at(index).kind;
    if (kind == ReportNode::Heading || kind == ReportNode::Paragraph)
        operations << BoldOperation << ItalicOperation;
    return operations;
}

bool ReportEditorController::canDeleteSelection() const
{
    return !m_readOnly && m_container && selectionInformation().isSelectionInOneNode;
}

QString ReportEditorController::localizedNameForEditOperation(int operation)
{
    // The operation's value is the index into this table, so its order must follow that of the
    // operations; a new operation needs an entry here and in iconForEditOperation.
    static const char *const keys[] = {"_ReportEditor_Delete",    "_ReportEditor_AddText",
                                       "_ReportEditor_AddPicture", "_ReportEditor_AddPDFPages",
                                       "_ReportEditor_AddHeading", "_ReportEditor_AddPageBreak",
                                       "_ReportEditor_AddSpacer",  "_ReportEditor_MoveUp",
                                       "_ReportEditor_MoveDown",  "_ReportEditor_Bold",
                                       "_ReportEditor_Italic"};
    if (operation < 0 || operation >= int(std::size(keys)))
        return {};
    return text(keys[operation]);
}

QImage ReportEditorController::iconForEditOperation(int operation)
{
    static const char *const names[] = {"LargeRemoveButton", "AddTextButton",   "AddImageButton",
                                        "PreferencePanePDF", "AddTextButton",   "PageSetupButton",
                                        "AddLineButton",     "SendToBackButton", "BringToFrontButton",
                                        "BoldButton",        "ItalicButton"};
    if (operation < 0 || operation >= int(std::size(names)))
        return {};
    return TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(names[operation]), true);
}

int ReportEditorController::insertionIndex() const
{
    // New nodes go after the selection, or at the end without one.
    return m_selection.isEmpty() ? m_container->nodesCount() : m_selection.last() + 1;
}

// Checks the operation against the same lists the interface gets, then works on a copy of the
// nodes and hands it to replaceNodes. The answer is false, with no undo step, when the operation
// is not allowed or would change nothing.
bool ReportEditorController::performEditOperation(int operation, const QVariant &object)
{
    if (!m_container)
        return false;
    const bool allowed = operation == DeleteOperation ? canDeleteSelection()
                                                      : allowedEditOperationsForCurrentSelection().contains(operation) ||
                                                            allowedAdditionalEditOperationsForCurrentSelection().contains(operation);
    if (!allowed)
        return false;
    QList<ReportNode> nodes = m_container->nodes();
    const QString name = localizedNameForEditOperation(operation);
    const int at = insertionIndex();
    QList<ReportNode> added;
    switch (operation) {
    case DeleteOperation: {
        const int index = m_selection.first();
        nodes.removeAt(index);
        replaceNodes(nodes, name, {});
        return true;
    }
    case MoveUpOperation:
    case MoveDownOperation: {
        const int index = m_selection.first();
        const int target = operation == MoveUpOperation ? index - 1 : index + 1;
        nodes.swapItemsAt(index, target);
        // The selection follows the moved node, so repeated moves carry the same node along.
        replaceNodes(nodes, name, {target});
        return true;
    }
    case BoldOperation:
    // The range comes as a point, x for the start and y for the end. A missing object reads as 0,
    // 0, an empty range.
    case ItalicOperation: {
        // Words chosen in the text: nothing chosen changes nothing.
        const QPoint range = object.toPoint();
        ReportNode &node = nodes[m_selection.first()];
        const QList<ReportTextRun> styled = ReportEditorNodeConfiguration::runsWithStyleToggled(
            node.runs, range.x(), range.y(),
            operation == BoldOperation ? ReportEditorNodeConfiguration::BoldStyle
                                       : ReportEditorNodeConfiguration::ItalicStyle);
        if (styled == node.runs)
            return false;
        node.runs = styled;
        replaceNodes(nodes, name, m_selection);
        return true;
    }
    case AddTextOperation:
        added << ReportNode::paragraph(text("_ReportEditor_NewText"));
        break;
    case AddHeadingOperation:
        added << ReportNode::heading(text("_ReportEditor_NewHeading"), 2);
        break;
    case AddPageBreakOperation:
        added << ReportNode::pageBreak();
        break;
    case AddSpacerOperation:
        added << ReportNode::spacer(24);
        break;
    case AddImageOperation: {
        const QImage image = object.value<QImage>();
        if (image.isNull())
            return false;
        added << ReportNode::picture(limitedPicture(image));
        break;
    }
    case AddPDFDataOperation: {
        const QByteArray data = object.toByteArray();
        if (data.isEmpty() || data.size() > ReportNodesContainer::MaximumImageBytes || !pdfPageRenderer())
            return false;
        const QList<QImage> pages = pdfPageRenderer()(data);
        // Pages that could not be drawn are skipped but count towards the page limit. Breaks go
        // only between pictures: three pages with an undrawn second one give picture, break,
        // picture.
        for (int i = 0; i < pages.size() && i < MaximumPDFPages; ++i) {
            if (pages.at(i).isNull())
                continue;
            if (!added.isEmpty())
                added << ReportNode::pageBreak();
            added << ReportNode::picture(limitedPicture(pages.at(i)));
        }
        if (added.isEmpty())
            return false;
        break;
    }
    default:
        return false;
    }
    // at + i keeps the added nodes in order. After a selection of 1 and 3 they start at 4, and
    // only the first of them is selected afterwards.
    for (int i = 0; i < added.size(); ++i)
        nodes.insert(at + i, added.at(i));
    replaceNodes(nodes, name, {at});
    return true;
}

void ReportEditorController::replaceNodes(const QList<ReportNode> &nodes, const QString &actionName,
                                          const QList<int> &selection, const QString &typingKey)
{
    QUndoStack *stack = m_container->undoManager();
    // Has to be read before the push, which already replaces the container's nodes.
    QList<ReportNode> before = m_container->nodes();
    // A typing run ends when anything else is done in between: only then may the next change of
    // the same field start a step of its own.
    QString key;
    if (!typingKey.isEmpty()) {
        // A merged keystroke leaves the stack's index as it was, while another step or an undo
        // moves it. Typing in node 2 may give the key "text 2#1" at index 5; the next letter finds
        // index 5 and merges. After another edit the index is 6, so the next letter gets "text
        // 2#2".
        if (m_typingRun.isEmpty() || m_typingRun != typingKey || m_typingRunIndex != stack->index())
            ++m_typingRunNumber;
        key = typingKey + QLatin1Char('#') + QString::number(m_typingRunNumber);
    }
    // The selection is set after the push so that it points into the new nodes.
    stack->push(new ReplaceNodesCommand(m_container, std::move(before), nodes, actionName, key));
    m_typingRun = typingKey;
    // Read after the push, so it is the index the next keystroke will find if nothing comes
    // between.
    m_typingRunIndex = stack->index();
    setSelectedNodeIndexes(selection);
}

bool ReportEditorController::setPageBackgroundRendererValues(const ReportPageBackgroundRendererValues &values)
{
    // Equal values are turned away so that they leave no empty undo step.
    if (!m_container || m_readOnly || values == m_container->pageBackgroundRendererConfiguration())
        return false;
    // The stack's index signal lays the pages out again.
    m_container->undoManager()->push(new PageStyleCommand(m_container, values, text("_ReportEditor_ChangePageStyle")));
    return true;
}

// Runs after a push, an undo or a redo. The list may have become shorter, so indexes past its end
// are dropped: with node 3 of four selected, an undo that leaves three nodes empties the
// selection. The other indexes stay where they are, whichever node is there now.
void ReportEditorController::nodesDidChange()
{
    QList<int> selection;
    for (int index : m_selection)
        if (m_container && index < m_container->nodesCount())
            selection << index;
    if (!sameSelection(selection, m_selection)) {
        m_selection = selection;
        Q_EMIT selectionChanged();
    }
    rebuildConfigurations();
    Q_EMIT nodesChanged();
}

void ReportEditorController::rebuildConfigurations()
{
    const bool common = !m_readOnly && allSelectedNodesOfSameType();
    // Table only fills the variable when there is no common kind; wanted is false then, so it is
    // not used.
    const ReportNode::Kind kind = common ? m_container->nodes().at(m_selection.first()).kind : ReportNode::Table;
    const bool wanted = common && ReportEditorNodeConfiguration::kindHasOptions(kind);
    // The same options object stays while the kind does, so an edit in one of its fields does not
    // replace the object being edited; only its values are renewed.
    if (wanted && m_configuration && m_configuration->nodeKind() == kind) {
        refreshConfigurationValues();
        Q_EMIT configurationsToDisplayChanged();
        return;
    }
    if (m_configuration) {
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
        m_configuration = nullptr;
    }
    if (wanted) {
        m_configuration = new ReportEditorNodeConfiguration(kind);
        // The values go in before the controller becomes a delegate, so filling a new object is
        // not reported as a change by the user.
        refreshConfigurationValues();
        m_configuration->addDelegate(this);
    }
    Q_EMIT configurationsToDisplayChanged();
}

void ReportEditorController::refreshConfigurationValues()
{
    if (!m_configuration || m_selection.isEmpty() || !m_container)
        return;
    // Setting values on an object in use calls didChangeValueForPropertyName. Without this flag
    // the first node's values, shown for the whole selection, would be written into the other
    // selected nodes.
    m_refreshingValues = true;
    const ReportNode &node = m_container->nodes().at(m_selection.first());
    for (const QString &name : m_configuration->propertyNames()) {
        const QVariant value = ReportEditorNodeConfiguration::valueOfNode(node, name);
        if (value.isValid())
            m_configuration->setValue(value, name, true, false, true);
    }
    m_refreshingValues = false;
}

// Carries a changed option over to all selected nodes as one undo step. With headings of level 2
// and 1 selected and 2 chosen, only the second is changed; if no node differs from the value,
// nothing is pushed.
void ReportEditorController::didChangeValueForPropertyName(const QString &propertyName, const QVariant &,
                                                           const QVariant &toValue, BaseConfiguration *configuration)
{
    if (configuration != m_configuration || m_refreshingValues || m_readOnly || !m_container)
        return;
    QList<ReportNode> nodes = m_container->nodes();
    bool changed = false;
    for (int index : m_selection) {
        ReportNode &node = nodes[index];
        if (ReportEditorNodeConfiguration::valueOfNode(node, propertyName) == toValue)
            continue;
        ReportEditorNodeConfiguration::applyValueToNode(node, propertyName, toValue);
        changed = true;
    }
    if (!changed)
        return;
    // Text typed into one field, keystroke by keystroke, is one step.
    QString typingKey;
    // Only text gets a typing key, made of the property and the selected indexes, such as "text 0
    // 2". Level and height changes go without one, so each is its own undo step.
    if (toValue.typeId() == QMetaType::QString) {
        typingKey = propertyName;
        for (int index : m_selection)
            typingKey += QLatin1Char(' ') + QString::number(index);
    }
    replaceNodes(nodes, text("_ReportEditor_ChangeOptions"), m_selection, typingKey);
}

// Lets go of the stack, the options object and the container without emitting signals, as the
// destructor calls it too. The pointers are cleared, so a second call finds nothing left to give
// back.
void ReportEditorController::teardown()
{
    disconnect(m_undoConnection);
    if (m_configuration) {
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
        m_configuration = nullptr;
    }
    if (m_container && m_container->editorController() == this)
        m_container->setEditorController(nullptr);
    m_container = nullptr;
    m_selection.clear();
}
