/*
 * Shows a table description as a stack of full-width rows with cells, a bar down the centre and an
 * optional grey background, usually inside a scroll area. rebuild() matches the description
 * against the views kept by identifier, reuses what it can, removes what went, and starts a full
 * layout only if something must move. layoutAndReallySetFrames() is the one pass behind both
 * measuring and placing. The scroll area's viewport sets the width, and its scroll position fades
 * the header, which is a sibling floating over the table. teardown() ends it: later rebuilds and
 * layouts return at once.
 */
#include "familysearch/FamilySearchCompareTableView.h"

#include "familysearch/FamilySearchCompareTableBaseRowView.h"
#include "familysearch/FamilySearchCompareTableCellView.h"
#include "familysearch/FamilySearchCompareTableHeaderView.h"
#include "panes/PaneColors.h"
#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QEvent>
#include <QPaintEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(compareTableLog, "arborlore.familysearch.comparetable")
} // namespace

// --- Centre bar and grey background --------------------------------------------------------

void FamilySearchCompareTableViewCenterBarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor tint = PaneColors::tintColorIfAvailableOrDefaultColor(this);
    const QColor background = PaneColors::predominantBackgroundColor();
    painter.fillRect(rect(), PaneColors::blended(tint, 0.9, background));
    QPen pen(PaneColors::blended(tint, 0.5, background));
    pen.setWidth(2);
    painter.setPen(pen);
    // The pen is 2 wide and centred on its line, so x = 1 covers 0 to 2 and the edge line is not
    // cut in half.
    painter.drawLine(QPointF(1, 0), QPointF(1, height()));
    painter.drawLine(QPointF(width() - 1, 0), QPointF(width() - 1, height()));
}

void FamilySearchCompareTableViewGrayedOutBackgroundView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setOpacity(0.075);
    const QImage pattern = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchCompareTableStripePattern"), false,
                                                              QSize(16, 16));
    // If the stripe image cannot be had, Qt's diagonal hatching stands in for it.
    if (!pattern.isNull()) {
        painter.fillRect(event->rect(), QBrush(pattern));
        return;
    }
    painter.fillRect(event->rect(), QBrush(PaneColors::invertedPredominantBackgroundColor(), Qt::BDiagPattern));
}

// --- The table ------------------------------------------------------------------------------

FamilySearchCompareTableView::FamilySearchCompareTableView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("compareTableView"));
    // Created without a parent because it belongs in the viewport, not in the table.
    // attachToScrollArea() puts it there and shows it; outside a scroll area it stays hidden.
    m_headerView = new FamilySearchCompareTableHeaderView(this, nullptr);
    m_headerView->setShouldDrawBackgroundFactor(0);
    m_headerView->hide();
    // Needed for a table constructed directly inside a viewport: the parent is then already set,
    // and no later parent change reaches event() to attach it.
    attachToScrollArea();
    // The cells' icons are tinted with the appearance's colours: tinted again when it changes.
    NotificationCenter::defaultCenter().addObserver(this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
                                                    [this](const Notification &) {
                                                        for (FamilySearchCompareTableCellView *cell :
                                                             std::as_const(m_cellIdentifierToCellViewMap))
                                                            cell->appearanceDidChange();
                                                    });
}

FamilySearchCompareTableView::~FamilySearchCompareTableView()
{
    teardown();
}

void FamilySearchCompareTableView::teardown()
{
    // The destructor calls this again after an explicit teardown, so a second run must do nothing.
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    // Comes first because it takes the header out of the viewport and stops scroll and resize
    // callbacks from reaching a half-dismantled table.
    detachFromScrollArea();
    if (m_headerView) {
        m_headerView->teardown();
        delete m_headerView;
    }
    for (FamilySearchCompareTableBaseRowView *row : std::as_const(m_rowIdentifierToRowViewMap))
        row->teardown();
    for (FamilySearchCompareTableCellView *cell : std::as_const(m_cellIdentifierToCellViewMap)) {
        cell->teardown();
        // A cell without a parent would not be deleted by Qt's parent and child ownership, so it
        // is released here.
        if (!cell->parent())
            cell->deleteLater();
    }
    m_rowIdentifierToRowViewMap.clear();
    m_cellIdentifierToCellViewMap.clear();
    m_centerBarViews.clear();
    m_laidOutRows.clear();
    m_compareTableDescription.reset();
}

void FamilySearchCompareTableView::setCompareTableDescription(const FamilySearchCompareTableDescriptionPtr &description)
{
    // Compares pointers, not content. After changing the same description in place, call rebuild()
    // instead.
    if (m_tornDown || description == m_compareTableDescription)
        return;
    m_compareTableDescription = description;
    rebuild();
}

FamilySearchCompareTableCellView *FamilySearchCompareTableView::findCellViewForIdentifier(const QString &identifier) const
{
    return m_cellIdentifierToCellViewMap.value(identifier);
}

FamilySearchCompareTableBaseRowView *FamilySearchCompareTableView::findRowViewForIdentifier(const QString &identifier) const
{
    return m_rowIdentifierToRowViewMap.value(identifier);
}

FamilySearchCompareTableCellView *
FamilySearchCompareTableView::findOrCreateCellViewForDescription(const FamilySearchCompareTableBaseCellDescriptionPtr &cell)
{
    if (!cell)
        return nullptr;
    // The identifier decides which view is reused, so two cells with equal identifiers share one
    // view. A found view is returned as it is, without being handed the new description.
    FamilySearchCompareTableCellView *view = m_cellIdentifierToCellViewMap.value(cell->identifier());
    if (!view) {
        view = new FamilySearchCompareTableCellView(cell, this);
        m_cellIdentifierToCellViewMap.insert(cell->identifier(), view);
        ++m_createdViewCount;
    }
    // The mark tells rebuild() that a row still uses this cell. Outside a rebuild the mark must
    // stay as it is, as the comparison is made only there.
    if (m_isRebuilding)
        view->setRebuildMark(m_rebuildMark);
    return view;
}

QFontMetrics FamilySearchCompareTableView::cellFontMetrics(int role)
{
    // Out of range roles are pulled in, so 7 is treated as 2 and -1 as 0. The metrics are built on
    // first use and then shared, which saves building them for each measurement.
    role = qBound(0, role, 2);
    std::optional<QFontMetrics> &metrics = m_cellFontMetrics[role];
    if (!metrics)
        metrics.emplace(role == 0   ? FamilySearchCompareTableCellView::mainFont()
                        : role == 1 ? FamilySearchCompareTableCellView::addendumFont()
                                    : FamilySearchCompareTableCellView::subFont());
    return *metrics;
}

FamilySearchCompareTableBaseRowView *
FamilySearchCompareTableView::findOrCreateRowViewForDescription(const FamilySearchCompareTableBaseRowDescriptionPtr &row)
{
    // The row must not be null; rebuild() skips null rows before calling. As with cells, the
    // identifier decides on reuse.
    if (FamilySearchCompareTableBaseRowView *view = m_rowIdentifierToRowViewMap.value(row->identifier()))
        return view;
    FamilySearchCompareTableBaseRowView *view = nullptr;
    if (auto sideBySide = std::dynamic_pointer_cast<FamilySearchCompareTableSideBySideRowDescription>(row))
        view = new FamilySearchCompareTableSideBySideRowView(sideBySide, this, this);
    else if (auto group = std::dynamic_pointer_cast<FamilySearchCompareTableGroupRowDescription>(row))
        view = new FamilySearchCompareTableGroupRowView(group, this, this);
    // A row description of neither kind gets no view, and the caller has to cope with null.
    if (!view)
        return nullptr;
    m_rowIdentifierToRowViewMap.insert(row->identifier(), view);
    ++m_createdViewCount;
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    view->show();
    m_needsRestacking = true;
    return view;
}

void FamilySearchCompareTableView::removeRowView(FamilySearchCompareTableBaseRowView *rowView)
{
    if (!rowView)
        return;
    // The key is read from the row's description, so this has to happen before teardown(), which
    // may let go of it.
    m_rowIdentifierToRowViewMap.remove(rowView->rowDescription() ? rowView->rowDescription()->identifier() : QString());
    rowView->teardown();
    rowView->hide();
    // Later: the row may be the one whose button is being clicked.
    rowView->deleteLater();
}

void FamilySearchCompareTableView::rebuild()
{
    if (m_tornDown)
        return;
    // A local hold on the description, so the whole pass works on one description even if the
    // member is replaced meanwhile.
    const FamilySearchCompareTableDescriptionPtr description = m_compareTableDescription;
    bool structureChanged = false;
    // 1. The grey background.
    const bool grayed = description && (description->leftSideBackgroundIsGrayedOut() || description->rightSideBackgroundIsGrayedOut());
    if (grayed && !m_grayedOutBackground) {
        m_grayedOutBackground = new FamilySearchCompareTableViewGrayedOutBackgroundView(this);
        m_grayedOutBackground->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_grayedOutBackground->show();
        m_needsRestacking = true;
    } else if (!grayed && m_grayedOutBackground) {
        delete m_grayedOutBackground;
    }
    // The grey frame follows the left/right choice, which only a full layout sets.
    const int greySides = !m_grayedOutBackground ? 0
                                                 : (description->leftSideBackgroundIsGrayedOut() ? 1 : 0)
                                                       | (description->rightSideBackgroundIsGrayedOut() ? 2 : 0);
    // The sides are kept as bits: 1 for left, 2 for right, 3 for both. Moving the grey from left
    // to right keeps the same widget but changes 1 to 2, which forces the layout that moves it.
    if (greySides != m_laidOutGreySides)
        structureChanged = true;
    // 2. The header.
    if (m_headerView)
        m_headerView->rebuild();
    // 3. Rows, in order, with a bar for each top-level group.
    ++m_rebuildMark;
    // The rows of this pass in display order. Comparing this list with the last layout's later
    // shows whether rows were added, removed or reordered.
    QList<FamilySearchCompareTableBaseRowView *> pass;
    int topLevelGroups = 0;
    const QList<FamilySearchCompareTableBaseRowDescriptionPtr> rows = description ? description->rows()
                                                                                  : QList<FamilySearchCompareTableBaseRowDescriptionPtr>();
    pass.reserve(rows.size());
    bool nextIsGroup = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const FamilySearchCompareTableBaseRowDescriptionPtr &row = rows.at(i);
        if (!row)
            continue;
        auto *group = dynamic_cast<FamilySearchCompareTableGroupRowDescription *>(row.get());
        if (group && group->groupLevel() == 0) {
            // Bars are interchangeable and reused by position: with two bars present, the third
            // top-level group creates one more. Bars left over are removed further down.
            if (topLevelGroups >= m_centerBarViews.size()) {
                auto *bar = new FamilySearchCompareTableViewCenterBarView(this);
                bar->setAttribute(Qt::WA_TransparentForMouseEvents);
                bar->show();
                m_centerBarViews.append(bar);
                ++m_createdViewCount;
                m_needsRestacking = true;
                structureChanged = true;
            }
            ++topLevelGroups;
        }
        FamilySearchCompareTableBaseRowView *view = findOrCreateRowViewForDescription(row);
        if (!view) {
            qCWarning(compareTableLog, "Could not create row view for row description %s", qPrintable(row->identifier()));
            continue;
        }
        // The last row counts as if a group followed. For heading, A, B, heading the flags are
        // false, false, true, true. A null next row counts as no group.
        nextIsGroup = i == rows.size() - 1 || dynamic_cast<FamilySearchCompareTableGroupRowDescription *>(rows.at(i + 1).get()) != nullptr;
        if (view->nextRowIsGroupRow() != nextIsGroup)
            structureChanged = true;
        view->setNextRowIsGroupRow(nextIsGroup);
        view->setRebuildMark(m_rebuildMark);
        pass.append(view);
    }
    // 4. Rows that went.
    QList<FamilySearchCompareTableBaseRowView *> gone;
    // Views without this pass's mark were not asked for. They are collected first because
    // removeRowView() changes the map, which must not happen while it is being iterated.
    for (auto it = m_rowIdentifierToRowViewMap.cbegin(); it != m_rowIdentifierToRowViewMap.cend(); ++it)
        if (it.value()->rebuildMark() != m_rebuildMark)
            gone.append(it.value());
    for (FamilySearchCompareTableBaseRowView *view : std::as_const(gone))
        removeRowView(view);
    // 5. Surplus bars, from the end.
    while (m_centerBarViews.size() > topLevelGroups) {
        // Taken from the end because the layout hands out bars from index 0 upwards, so the
        // remaining ones keep their groups.
        FamilySearchCompareTableViewCenterBarView *bar = m_centerBarViews.takeLast();
        bar->hide();
        bar->deleteLater();
        structureChanged = true;
    }
    // 6. Updates; rows fetch their cells.
    m_isRebuilding = true;
    // update() reports whether the row changed; these rows decide below between a full layout and
    // placing a few cells.
    QList<FamilySearchCompareTableBaseRowView *> changedRows;
    for (FamilySearchCompareTableBaseRowView *view : std::as_const(pass))
        if (view->update())
            changedRows.append(view);
    m_isRebuilding = false;
    // 7. Cells that went.
    for (auto it = m_cellIdentifierToCellViewMap.begin(); it != m_cellIdentifierToCellViewMap.end();) {
        // This must come after the row updates: a cell gets the current mark when a row fetches it
        // there, so one with an older mark is no longer in use.
        if (it.value()->rebuildMark() == m_rebuildMark) {
            ++it;
            continue;
        }
        FamilySearchCompareTableCellView *cell = it.value();
        // erase() returns the next position; advancing the old iterator after the removal would be
        // invalid.
        it = m_cellIdentifierToCellViewMap.erase(it);
        cell->teardown();
        cell->hide();
        cell->deleteLater();
    }
    // 8. Stacking and layout. When the same rows stand in the same order at the same width and
    // every changed row keeps its height, nothing moves: only the changed rows place their cells.
    if (m_needsRestacking)
        sortSubviewsByTag();
    // Inside a scroll area the viewport's width counts, as the table's own width may lag behind
    // until the layout resizes it.
    QWidget *clip = m_scrollArea ? m_scrollArea->viewport() : nullptr;
    const int W = clip ? clip->width() : width();
    structureChanged = structureChanged || pass != m_laidOutRows || W != m_laidOutWidth
                       || (m_headerView ? m_headerView->requiredHeightForWidth(W) : 0) != m_laidOutHeaderHeight;
    if (!structureChanged && !m_isCurrentlyLayouting) {
        // A heading that changed may have changed its level, its spacing and its stacking too.
        for (FamilySearchCompareTableBaseRowView *view : std::as_const(changedRows))
            if (view->isGroupRow() || view->requiredHeightForWidth(W) != view->height() || view->width() != W) {
                // One such row is enough, since a change in its height or spacing shifts whatever
                // stands below it.
                structureChanged = true;
                break;
            }
    }
    if (structureChanged || m_isCurrentlyLayouting) {
        layoutRowsAndSetFrameHeight();
    } else {
        // Frames stay as they are here; just the cells inside the changed rows are placed anew.
        for (FamilySearchCompareTableBaseRowView *view : std::as_const(changedRows))
            view->layoutViews();
    }
}

void FamilySearchCompareTableView::sortSubviewsByTag()
{
    m_needsRestacking = false;
    QList<std::pair<int, QWidget *>> tagged;
    int order = 0;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Child windows have a stacking order of their own and are left out.
        if (!widget || widget->isWindow())
            continue;
        int tag = -1;
        if (auto *row = qobject_cast<FamilySearchCompareTableBaseRowView *>(widget))
            tag = row->tag();
        else if (auto *bar = qobject_cast<FamilySearchCompareTableViewCenterBarView *>(widget))
            tag = bar->tag();
        else if (auto *grey = qobject_cast<FamilySearchCompareTableViewGrayedOutBackgroundView *>(widget))
            tag = grey->tag();
        // Gathered into a list first because raise() reorders children(), which would upset the
        // loop above. A widget of another type keeps the tag -1 and ends up below those with
        // higher tags.
        tagged.append({tag, widget});
        ++order;
    }
    // A stable sort keeps the present order among equal tags, so views of one kind do not swap
    // places.
    std::stable_sort(tagged.begin(), tagged.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // Raised in ascending order, so the widget with the highest tag is raised last and lies on
    // top.
    for (const auto &[tag, widget] : tagged)
        widget->raise();
}

// Walks the rows from top to bottom, adding heights and spacings, and returns the total height.
// With reallySetFrames false it only measures; with true it also places header, rows, bars and
// grey background. Keeping both in one function makes the measured height match the placed one.
int FamilySearchCompareTableView::layoutAndReallySetFrames(bool reallySetFrames, int width)
{
    const int W = width;
    int y = m_headerView ? m_headerView->requiredHeightForWidth(W) : 0;
    const int headerBottom = y;
    // Records what this layout was based on. rebuild() compares against these values to tell
    // whether a full layout can be skipped.
    if (reallySetFrames) {
        ++m_fullLayoutCount;
        m_laidOutRows.clear();
        m_laidOutWidth = W;
        m_laidOutHeaderHeight = y;
        m_laidOutGreySides = 0;
    }
    if (reallySetFrames && m_headerView) {
        const QSize size(W, y);
        if (m_headerView->size() != size)
            m_headerView->resize(size);
    }
    const QList<FamilySearchCompareTableBaseRowDescriptionPtr> rows =
        m_compareTableDescription ? m_compareTableDescription->rows() : QList<FamilySearchCompareTableBaseRowDescriptionPtr>();
    FamilySearchCompareTableBaseRowView *previous = nullptr;
    FamilySearchCompareTableViewCenterBarView *openBar = nullptr;
    int openTop = 0;
    int nextBar = 0;
    bool firstTopLevelGroup = true;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const FamilySearchCompareTableBaseRowDescriptionPtr &row = rows.at(i);
        // Rows for which no view could be made take no height and no spacing.
        FamilySearchCompareTableBaseRowView *view = row ? m_rowIdentifierToRowViewMap.value(row->identifier()) : nullptr;
        if (!view)
            continue;
        const int h = view->requiredHeightForWidth(W);
        if (previous)
            y += view->spacingAboveRow(previous);
        if (reallySetFrames) {
            auto *group = qobject_cast<FamilySearchCompareTableGroupRowView *>(view);
            const bool topLevel = group && group->groupLevel() == 0;
            const bool last = i == rows.size() - 1;
            // A bar's length is known only when the next top-level group or the last row is
            // reached. Without spacing, take a header of 48 and rows of heading 30, A 40, heading
            // 30, B 40: the first bar runs from 48 to 118, the second starts at 118 and is 148 -
            // 118 + 40 + 350 = 420 high, reaching 350 past the last row.
            if (topLevel || last) {
                if (openBar && !(topLevel && firstTopLevelGroup)) {
                    const QRect frame(W / 2 - CenterSpacingWidth / 2, openTop, CenterSpacingWidth,
                                      y - openTop + (last ? h + 350 : 0));
                    if (openBar->geometry() != frame)
                        openBar->setGeometry(frame);
                }
                if (topLevel) {
                    openBar = nextBar < m_centerBarViews.size() ? m_centerBarViews.at(nextBar++) : nullptr;
                    // The first bar starts right under the header, even if its heading were to
                    // stand lower; later ones start at the top of their heading.
                    openTop = firstTopLevelGroup ? headerBottom : y;
                    firstTopLevelGroup = false;
                }
            }
            const QRect frame(0, y, W, h);
            // Setting an equal frame sends no resize event, so the row would not place its cells;
            // it is asked to directly.
            if (view->geometry() == frame)
                view->layoutViews();
            else
                view->setGeometry(frame);
            m_laidOutRows.append(view);
        }
        y += h;
        previous = view;
    }
    if (reallySetFrames && m_grayedOutBackground && m_compareTableDescription) {
        const bool left = m_compareTableDescription->leftSideBackgroundIsGrayedOut();
        const bool right = m_compareTableDescription->rightSideBackgroundIsGrayedOut();
        // Starts 350 above the table and ends at y + 370, which is 350 below the content height of
        // y + 20, so the grey extends past both ends.
        QRect frame;
        if (left && right)
            frame = QRect(0, -350, W, y + 720);
        else if (left)
            frame = QRect(0, -350, W / 2, y + 720);
        else
            frame = QRect(W / 2, -350, W / 2, y + 720);
        if (m_grayedOutBackground->geometry() != frame)
            m_grayedOutBackground->setGeometry(frame);
        m_laidOutGreySides = (left ? 1 : 0) | (right ? 2 : 0);
    }
    // Leaves 20 below the last row. An empty total stays 0 and gets no margin.
    return y > 0 ? y + 20 : 0;
}

int FamilySearchCompareTableView::requiredHeightForWidth(int width)
{
    return layoutAndReallySetFrames(false, width);
}

void FamilySearchCompareTableView::layoutRowsAndSetFrameHeight()
{
    // Resizing the table below can bring control back here through resizeEvent(); the flag ends
    // that second call at once.
    if (m_isCurrentlyLayouting || m_tornDown)
        return;
    m_isCurrentlyLayouting = true;
    QWidget *clip = m_scrollArea ? m_scrollArea->viewport() : nullptr;
    const int W = clip ? clip->width() : width();
    const int required = layoutAndReallySetFrames(true, W);
    // A short table is stretched to the viewport: rows needing 300 in a viewport of 500 give a
    // height of 500.
    const int H = qMax(required, clip ? clip->height() : 0);
    if (clip && (height() != H || width() != W))
        resize(W, H);
    else if (!clip && height() != H)
        resize(width(), H);
    if (m_headerView && m_scrollArea) {
        m_headerView->move(0, 0);
        // The width or content height may have changed, so the header's size and fade are brought
        // up to date even though nobody scrolled.
        scrollAreaDidScroll();
    }
    m_isCurrentlyLayouting = false;
}

void FamilySearchCompareTableView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Inside a scroll area the viewport's resize starts the layout instead, through eventFilter();
    // reacting here as well would do the work twice.
    if (!m_scrollArea)
        layoutRowsAndSetFrameHeight();
}

bool FamilySearchCompareTableView::event(QEvent *event)
{
    // Sent while the old parent is still in place, which is the last chance to remove the filter
    // and connection from the old viewport. ParentChange comes after the switch, when the new
    // parent can be looked up.
    if (event->type() == QEvent::ParentAboutToChange)
        detachFromScrollArea();
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        attachToScrollArea();
    return handled;
}

bool FamilySearchCompareTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scrollArea && watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        layoutRowsAndSetFrameHeight();
    // The result of the base class is passed on, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void FamilySearchCompareTableView::attachToScrollArea()
{
    QWidget *viewport = parentWidget();
    // QScrollArea makes its widget a child of its viewport, so the area is the grandparent. The
    // check below rejects a table that merely sits somewhere else inside such an area, and an area
    // already attached.
    auto *area = viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
    if (!area || area->viewport() != viewport || area == m_scrollArea)
        return;
    m_scrollArea = area;
    viewport->installEventFilter(this);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &FamilySearchCompareTableView::scrollAreaDidScroll);
    if (m_headerView) {
        // setParent() hides a widget, hence the show(). As a sibling of the table in the viewport
        // the header does not scroll along, and raise() puts it above the table.
        m_headerView->setParent(viewport);
        m_headerView->move(0, 0);
        m_headerView->show();
        m_headerView->raise();
    }
    layoutRowsAndSetFrameHeight();
}

void FamilySearchCompareTableView::detachFromScrollArea()
{
    if (!m_scrollArea)
        return;
    m_scrollArea->viewport()->removeEventFilter(this);
    disconnect(m_scrollArea->verticalScrollBar(), nullptr, this, nullptr);
    if (m_headerView) {
        m_headerView->hide();
        // Taken out of the viewport so that the header is not deleted with it. It is without a
        // parent again, as after construction, and can be attached to another area later.
        m_headerView->setParent(nullptr);
    }
    m_scrollArea.clear();
}

void FamilySearchCompareTableView::scrollAreaDidScroll()
{
    if (!m_scrollArea || !m_headerView)
        return;
    const int W = m_scrollArea->viewport()->width();
    // Subtitles wrap, so the header's height depends on the width and is asked for afresh.
    const QSize size(W, m_headerView->requiredHeightForWidth(W));
    if (m_headerView->size() != size)
        m_headerView->resize(size);
    const int offset = m_scrollArea->verticalScrollBar()->value();
    // The fade is complete after 60 pixels: an offset of 0 gives 0, 30 gives 0.5, and 60 or more
    // gives 1. A negative offset counts as 0.
    m_headerView->setShouldDrawBackgroundFactor(qMin(1.0, qMax(0, offset) / 60.0));
}
