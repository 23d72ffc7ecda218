/*
 * Connects clicks and keys on the report pages to a selection of node indexes that the editor
 * controller holds. The handlers put a new selection into the controller; its selectionChanged
 * signal comes back to selectionDidChange, which repaints and tells the delegate, and its
 * nodesChanged signal leads to a new layout in the base class. Painting lays the tint over pages
 * the base has already drawn, using the base's page rectangles and scale. The view itself
 * remembers just the anchor from which a shift-click extends.
 */
#include "ReportEditorView.h"

#include "core/reports/ReportEditorController.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QScrollBar>

ReportEditorView::ReportEditorView(const QRect &frame, const ReportPageFormat &pageFormat, QWidget *parent)
    : ReportView(parent), m_controller(new ReportEditorController(this))
{
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);
    // No container is set yet, so this stores the format without producing any pages.
    ReportView::setPageFormat(pageFormat);
    connect(m_controller, &ReportEditorController::selectionChanged, this, &ReportEditorView::selectionDidChange);
    connect(m_controller, &ReportEditorController::nodesChanged, this,
            &ReportEditorView::layoutReportAndUpdateFromAddedChangedDeletedNodes);
}

ReportEditorView::~ReportEditorView()
{
    teardown();
}

void ReportEditorView::setReportNodesContainer(ReportNodesContainer *container)
{
    // The anchor is an index into the previous container's nodes and means nothing in the new one,
    // so the next shift-click starts a fresh selection.
    m_anchorNode = -1;
    // The controller announces the new nodes, which lays them out.
    if (m_controller->reportNodesContainer() == container)
        ReportView::setReportNodesContainer(container);
    else
        m_controller->setReportNodesContainer(container);
}

void ReportEditorView::setPageFormat(const ReportPageFormat &format)
{
    ReportView::setPageFormat(format);
}

void ReportEditorView::setIsReadOnly(bool readOnly)
{
    // This flag makes the mouse and key handlers leave the selection alone; painting does not look
    // at it.
    m_readOnly = readOnly;
    m_controller->setIsInReadOnlyMode(readOnly);
}

void ReportEditorView::layoutReportAndUpdateFromAddedChangedDeletedNodes()
{
    // After teardown the base has given up its configuration, which the scroll bar update reads,
    // so a late call has to end here.
    if (m_editorTornDown)
        return;
    // The base version lays out again even when the container is the same one, and unlike this
    // class's own setter it keeps the anchor.
    ReportView::setReportNodesContainer(m_controller->reportNodesContainer());
}

void ReportEditorView::makePagesContainerViewFirstRepsonder()
{
    setFocus(Qt::OtherFocusReason);
}

void ReportEditorView::scrollToSelection()
{
    const QList<int> selection = m_controller->selectedNodeIndexes();
    const std::shared_ptr<ReportLayout> pages = layout();
    if (selection.isEmpty() || !pages)
        return;
    // The node begins on its first page, or (after a page break) on the next.
    const int first = pages->firstPageOfNode(selection.first());
    // With first = 3 and 4 pages, just page 3 is searched, since min(5, 4) is 4; a first of -1
    // skips the loop.
    for (int page = std::max(first, 0); first >= 0 && page < std::min(first + 2, pages->pageCount()); ++page)
        for (const ReportPlacedItem &item : pages->page(page)->items)
            if (item.nodeIndex == selection.first()) {
                const QRectF onPage = pageRect(page);
                const double top = onPage.top() + item.rect.top() * scale();
                const int value = verticalScrollBar()->value();
                // With value 100 and a viewport 500 high, a top from 100 to 560 stays put, while a
                // top of 700 scrolls to 660. The scroll bar clamps a negative result to 0.
                if (top < value || top > value + viewport()->height() - 40)
                    verticalScrollBar()->setValue(int(top) - 40);
                return;
            }
}

void ReportEditorView::selectionDidChange()
{
    viewport()->update();
    if (m_editorDelegate)
        m_editorDelegate->selectionChangedInReportEditorView(this);
}

void ReportEditorView::paintEvent(QPaintEvent *event)
{
    ReportView::paintEvent(event);
    const QList<int> selection = m_controller->selectedNodeIndexes();
    const std::shared_ptr<ReportLayout> pages = layout();
    if (selection.isEmpty() || !pages)
        return;
    // Created after the base's paintEvent has returned, because a widget can have one active
    // painter at a time.
    QPainter painter(viewport());
    QColor tint = palette().color(QPalette::Highlight);
    // Copied before the alpha is lowered, so the outline keeps the full highlight colour around
    // the pale fill.
    QColor frame = tint;
    tint.setAlphaF(0.2);
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF visible = QRectF(event->rect()).translated(scroll);
    for (int page = 0; page < pages->pageCount(); ++page) {
        const QRectF rect = pageRect(page);
        if (rect.bottom() < visible.top())
            continue;
        // Pages run downwards in order, so nothing after this one can be in view.
        if (rect.top() > visible.bottom())
            break;
        // A node can own several placed items, also on different pages, and each of them gets its
        // own frame.
        for (const ReportPlacedItem &item : pages->page(page)->items) {
            if (!m_controller->isNodeSelected(item.nodeIndex))
                continue;
            const QRectF r(rect.left() + item.rect.left() * scale(), rect.top() + item.rect.top() * scale(),
                           item.rect.width() * scale(), item.rect.height() * scale());
            const QRectF onScreen = r.translated(-scroll).adjusted(-2, -2, 2, 2);
            painter.fillRect(onScreen, tint);
            painter.setPen(frame);
            painter.drawRect(onScreen);
        }
    }
}

void ReportEditorView::mousePressEvent(QMouseEvent *event)
{
    // Focus is taken before the read-only test, so the scrolling keys work after a click in a
    // read-only view too.
    makePagesContainerViewFirstRepsonder();
    if (m_readOnly || !m_controller->reportNodesContainer())
        return;
    int page = -1;
    QPointF point;
    int node = -1;
    if (pagePointForViewportPoint(event->pos(), &page, &point) && layout())
        node = layout()->nodeIndexAtPoint(page, point);
    // A click in the gap between pages ends here as well, because node keeps its initial -1.
    if (node < 0) {
        m_anchorNode = -1;
        m_controller->setSelectedNodeIndexes({});
        return;
    }
    // With anchor 5, a shift-click on 2 selects 2 to 5. The anchor stays at 5, so a further
    // shift-click on 7 selects 5 to 7.
    if ((event->modifiers() & Qt::ShiftModifier) && m_anchorNode >= 0) {
        QList<int> run;
        for (int i = std::min(m_anchorNode, node); i <= std::max(m_anchorNode, node); ++i)
            run << i;
        m_controller->setSelectedNodeIndexes(run);
        return;
    }
    m_anchorNode = node;
    m_controller->setSelectedNodeIndexes({node});
}

void ReportEditorView::keyPressEvent(QKeyEvent *event)
{
    ReportNodesContainer *container = m_controller->reportNodesContainer();
    if (m_readOnly || !container) {
        ReportView::keyPressEvent(event);
        return;
    }
    const QList<int> selection = m_controller->selectedNodeIndexes();
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        m_controller->performEditOperation(ReportEditorController::DeleteOperation);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // An empty container would give the clamp below an upper bound of -1, under its lower
        // bound of 0; the key goes to the base class instead.
        if (container->nodesCount() == 0)
            break;
        const bool up = event->key() == Qt::Key_Up;
        // With 10 nodes and the selection 3, 4, 5, Up goes to 2 and Down to 6. With no selection
        // Up starts at 9 and Down at 0; the clamp stops the move at either end.
        int next = selection.isEmpty() ? (up ? container->nodesCount() - 1 : 0)
                                       : (up ? selection.first() - 1 : selection.last() + 1);
        next = std::clamp(next, 0, container->nodesCount() - 1);
        m_anchorNode = next;
        m_controller->setSelectedNodeIndexes({next});
        // Reads the selection back from the controller, so it has to follow the call that sets it.
        scrollToSelection();
        return;
    }
    case Qt::Key_Escape:
        m_controller->setSelectedNodeIndexes({});
        return;
    default:
        break;
    }
    ReportView::keyPressEvent(event);
}

void ReportEditorView::teardown()
{
    if (m_editorTornDown)
        return;
    // Set first, so the second call, made by the destructor after an explicit teardown, does
    // nothing.
    m_editorTornDown = true;
    m_editorDelegate = nullptr;
    // Disconnected before the controller is torn down, so no signal it sends on the way reaches
    // this view.
    disconnect(m_controller, nullptr, this, nullptr);
    m_controller->teardown();
    ReportView::teardown();
}
