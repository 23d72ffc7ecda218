/*
 * Turns the controller's tree of groups and media into frames in one tall content rectangle and
 * paints the part that the vertical scroll bar shows. Changes that affect geometry go through
 * relayout(), which marks the layout stale and runs layoutPass() at once if the view is visible;
 * painting and item lookups call layoutIfNeeded() first, so a hidden view is laid out on demand.
 * Painting and hit testing find frames through horizontal bands. Clicks ask the controller for a
 * new selection, and m_selectedSet follows from its callback. Frames are in content coordinates:
 * subtract the scroll bar's value to get viewport coordinates.
 */
#include "corewidgets/MediaContainerListView.h"

#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/ThumbnailCache.h"

#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Margin around the content on all four sides, inside the edge insets. scrollItemToVisible()
// leaves the same gap beside an item it brings into view.
constexpr int Padding = 12;
constexpr int TopHeaderHeight = 30;
// compactGroupSize() and layoutPass() both count on this height; if one used another value, a box
// would no longer match the media placed in it.
constexpr int GroupHeaderHeight = 24;
constexpr int TitleLineHeight = 18;
// This and BaseInnerSpace are multiplied by their scaling settings in layoutPass(), with floors of
// 4 and 2 pixels.
constexpr int BaseTopLevelSpace = 18;
constexpr int BaseInnerSpace = 14;
constexpr int CompactGroupPadding = 8;

// layoutPass() measures titles in this font and paintEvent() draws them in it, so both must go
// through this helper or the title rectangles stop matching the text. A 12 point base gives 15
// points.
QFont topHeaderFont(const QFont &base)
{
    QFont font = base;
    font.setBold(true);
    font.setPointSizeF(base.pointSizeF() * 1.25);
    return font;
}

QFont groupHeaderFont(const QFont &base)
{
    QFont font = base;
    font.setBold(true);
    return font;
}

// The widths of titles in one font, for one layout pass. A gallery of thousands of groups has
// thousands of titles (names): a title of Latin letters is measured as the sum of its letters'
// advances, each letter measured once, which is the shaped width up to kerning's odd pixel
// (rounded up); any other title is shaped and measured whole.
class TitleWidths
{
public:
    explicit TitleWidths(const QFont &font)
        : m_metrics(font)
        , m_metricsF(font)
    {
        // -1 marks a letter not measured yet. The index is the UTF-16 code, so the table covers
        // codes up to 0x24F.
        m_advances.fill(-1);
    }
    // "Anna" measures A, n and a once each and adds four advances. The measured advances stay for
    // the next title, so an object serves one font and is built anew in each layout pass.
    int width(const QString &title)
    {
        double sum = 0;
        for (const QChar ch : title) {
            // One character outside the table, or a control character, drops the partial sum and
            // has the whole title shaped, because such text may join or reorder and its width is
            // then not the sum of its characters.
            if (ch.unicode() >= m_advances.size() || ch.unicode() < 0x20)
                return m_metrics.horizontalAdvance(title);
            double &advance = m_advances[ch.unicode()];
            if (advance < 0)
                advance = m_metricsF.horizontalAdvance(ch);
            sum += advance;
        }
        return int(std::ceil(sum));
    }

private:
    QFontMetrics m_metrics;
    QFontMetricsF m_metricsF;
    std::array<double, 0x250> m_advances; // Latin-1 and the Latin extensions
};

QFont itemFont(const QFont &base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

// The first child decides for the whole group. layoutPass() then casts each child to a group, so
// the children of one group must be either all groups or all media. An empty group counts as
// holding media and gets a header with nothing below it.
bool holdsGroups(const MediaContainerListControllerGroupItem *group)
{
    return !group->subItems().isEmpty() && group->subItems().first()->isGroupItem();
}

} // namespace

// A null frame leaves the geometry to whoever places the widget. The view is not visible yet, so
// relayout() just marks the layout as needed; the work is done on the first show or lookup.
MediaContainerListView::MediaContainerListView(MediaContainerListController *controller, const QRect &frame,
                                               QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_controller(controller)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport is not filled by Qt, so that the parent shows through unless
    // setDrawsWhiteBackground() asks for a background.
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    if (!frame.isNull())
        setGeometry(frame);
    if (m_controller)
        m_controller->addDelegate(this);
    relayout();
}

MediaContainerListView::~MediaContainerListView()
{
    teardown();
}

// May be called before the destructor, which calls it again; the flag makes the second call do
// nothing. The view leaves the controller's delegates before its own state goes, so that no
// callback reaches it half cleared. A later layout pass finds no controller and gives an empty
// view.
void MediaContainerListView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_controller)
        m_controller->removeDelegate(this);
    m_controller = nullptr;
    m_delegate = nullptr;
    m_itemViews.clear();
    // The map and the bands refer to the views just destroyed, by pointer and by index, so they
    // have to be emptied along with them.
    m_viewsByItem.clear();
    m_bands.clear();
    m_titleTexts.clear();
    m_thumbnails.clear();
    m_selectedSet.clear();
    m_anchor = nullptr;
}

// --- Settings --------------------------------------------------------------------------------

void MediaContainerListView::setNonGroupItemHeight(int height)
{
    // Heights below 16 are raised to 16 before the comparison, so asking for 10 twice lays out
    // once at most. The height is also the cell's width, since thumbnails sit in a square.
    height = std::max(16, height);
    if (height == m_itemHeight)
        return;
    m_itemHeight = height;
    // Thumbnails come in the new size.
    m_thumbnails.clear();
    // Without this, a medium whose request is still running would be skipped by thumbnailFor() and
    // not be asked for in the new size.
    m_requested.clear();
    relayout();
}

// Style 2 is the picking mode: clicks toggle media and check circles are painted. The style does
// not change any frame, so a repaint is enough.
void MediaContainerListView::setSelectionStyle(int style)
{
    if (style == m_selectionStyle)
        return;
    m_selectionStyle = style;
    viewport()->update();
}

void MediaContainerListView::setDrawsWhiteBackground(bool draws)
{
    m_drawsWhiteBackground = draws;
    viewport()->update();
}

void MediaContainerListView::setSupportsDroppingMedia(bool supports)
{
    m_supportsDropping = supports;
    setAcceptDrops(supports);
    viewport()->setAcceptDrops(supports);
}

// No cache is emptied here: the box images carry the mode in their key, and title texts hold no
// colour.
void MediaContainerListView::setUserInterfaceColorMode(bool dark)
{
    m_dark = dark;
    viewport()->update();
}

// An invalid colour keeps the tint in use.
void MediaContainerListView::setTintColor(const QColor &color)
{
    if (color.isValid())
        m_tint = color;
    viewport()->update();
}

void MediaContainerListView::setTopLevelSpaceScaling(double scaling)
{
    if (qFuzzyCompare(scaling, m_topLevelScaling))
        return;
    m_topLevelScaling = scaling;
    relayout();
}

// Acts in two places: on the space between groups in layoutPass() and on the space between media
// in itemSpacing().
void MediaContainerListView::setInnerGroupSpaceScaling(double scaling)
{
    if (qFuzzyCompare(scaling, m_innerScaling))
        return;
    m_innerScaling = scaling;
    relayout();
}

void MediaContainerListView::setEdgeInsets(const QMargins &insets)
{
    if (insets == m_edgeInsets)
        return;
    m_edgeInsets = insets;
    relayout();
}

// The offset is counted from below the top inset: with an inset of 40, an unscrolled view reports
// -40. setScrollingOffset() adds the inset back, so a value read here can be handed to it later.
QPoint MediaContainerListView::scrollingOffset() const
{
    return QPoint(0, verticalScrollBar()->value() - m_edgeInsets.top());
}

// Works before the content is laid out. If the bar's range is still 0 to 0, asking for 900 leaves
// it at 0, and 900 is kept in m_pendingScrollValue for updateScrollBars() to try again when the
// range grows.
void MediaContainerListView::setScrollingOffset(const QPoint &offset)
{
    const int value = offset.y() + m_edgeInsets.top();
    // The flag tells scrollContentsBy() that the move is the view's own; otherwise it would take
    // it for the user scrolling and forget a pending place.
    m_applyingScroll = true;
    verticalScrollBar()->setValue(value);
    m_applyingScroll = false;
    if (verticalScrollBar()->value() != value)
        m_pendingScrollValue = value;
    else
        m_pendingScrollValue.reset();
}

// --- Layout ----------------------------------------------------------------------------------

int MediaContainerListView::cellWidth() const
{
    return m_itemHeight;
}

int MediaContainerListView::cellHeight() const
{
    return m_itemHeight + TitleLineHeight;
}

// Runs from 4 to 8 pixels: an inner scaling of 0.5 or more gives 8, 0.3 gives 8 * 0.6 = 4.8,
// rounded to 5, and 0.25 or less gives 4.
int MediaContainerListView::itemSpacing() const
{
    return std::max(4, int(std::lround(8 * std::min(1.0, std::max(0.5, m_innerScaling * 2)))));
}

// Places the media row by row from x and *y, and moves *y to just below the last row, with no
// spacing after it. Group items are skipped, and without media *y stays as it was. Views are
// appended in the controller's order, which is also the order of painting.
void MediaContainerListView::layoutMedia(const MediaContainerListItems &items, int x, int width, int *y)
{
    const int spacing = itemSpacing();
    // A row has one gap fewer than cells, so one spacing is added to the width before dividing.
    // With cells of 100 and a spacing of 8, a width of 424 gives 432 / 108 = 4 cells; without the
    // addition it would give 3. A width below one cell still gets one column.
    const int perRow = std::max(1, (width + spacing) / (cellWidth() + spacing));
    int column = 0;
    for (MediaContainerListControllerBaseItem *item : items) {
        if (item->isGroupItem())
            continue;
        // The row is broken when the next medium arrives, not when the row fills up, so a full
        // last row does not leave an empty row behind it.
        if (column == perRow) {
            column = 0;
            *y += cellHeight() + spacing;
        }
        auto view = std::make_unique<MediaContainerListViewMediaRelationItemView>();
        view->m_item = item;
        view->m_title = item->title();
        view->m_frame = QRect(x + column * (cellWidth() + spacing), *y, cellWidth(), cellHeight());
        view->m_thumbnailRect = QRect(view->m_frame.topLeft(), QSize(cellWidth(), m_itemHeight));
        view->m_titleRect = QRect(view->m_frame.left(), view->m_frame.top() + m_itemHeight, cellWidth(), TitleLineHeight);
        // The map keeps a plain pointer while m_itemViews owns the view. The view itself stays in
        // place when the vector grows, so the pointer holds until the next layout pass.
        m_viewsByItem.insert(item, view.get());
        m_itemViews.push_back(std::move(view));
        ++column;
    }
    if (column > 0)
        *y += cellHeight();
}

// Works out a box before anything is placed, so it has to agree with layoutMedia(). With cells of
// 100 by 118, a spacing of 8 and a maximum of 500, six media get 492 / 108 = 4 columns and 2 rows:
// 424 + 16 = 440 wide and 24 + 2 * 126 - 8 + 8 = 276 high. An empty group gets the room of one
// cell.
QSize MediaContainerListView::compactGroupSize(const MediaContainerListControllerGroupItem *group, int maximumWidth,
                                               int titleTextWidth) const
{
    const int spacing = itemSpacing();
    const int count = int(group->subItems().size());
    const int inner = maximumWidth - 2 * CompactGroupPadding;
    const int perRow = std::max(1, std::min(count, (inner + spacing) / (cellWidth() + spacing)));
    const int rows = std::max(1, (count + perRow - 1) / perRow);
    // A long title widens the box up to the maximum. This does not change the number of columns:
    // it is limited either by the count of media or by the full inner width already.
    const int titleWidth = std::min(inner, titleTextWidth + 4);
    const int width = std::max(perRow * (cellWidth() + spacing) - spacing, titleWidth) + 2 * CompactGroupPadding;
    const int height = GroupHeaderHeight + rows * (cellHeight() + spacing) - spacing + CompactGroupPadding;
    return QSize(std::min(width, maximumWidth), height);
}

// Several changes made while the view is hidden cost one layout, run later by layoutIfNeeded().
// Until then m_itemViews may still point to items the controller has removed, so code that reads
// the views must call layoutIfNeeded() first.
void MediaContainerListView::relayout()
{
    m_needsLayout = true;
    if (isVisible())
        layoutPass();
}

// Const, so that lookups can bring the layout up to date; the cast is needed because the pass
// rebuilds the views.
void MediaContainerListView::layoutIfNeeded() const
{
    if (m_needsLayout)
        const_cast<MediaContainerListView *>(this)->layoutPass();
}

// Guesses whether the scroll bar will appear and sets its width aside beforehand, which saves
// laying out a long list twice. If a bar shows already, the viewport's width excludes it, and
// transient bars lie over the content, so in both cases the width is taken as it is.
int MediaContainerListView::widthToLayOut() const
{
    const int width = viewport()->width();
    const QScrollBar *bar = verticalScrollBar();
    if (!m_controller || verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded || bar->maximum() > bar->minimum()
        || style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar))
        return width;
    // The content is at least as tall as its media in rows as full as the width allows.
    const int available = std::max(cellWidth(), width - 2 * Padding);
    // Leaving out spacing, headers and group breaks makes this the smallest height possible, so a
    // bar is foretold when even that is too tall. A width of 624 leaves 600 for 6 cells of 100; 50
    // items need 9 rows of 118 = 1062, more than a viewport 800 high. If the guess misses a bar,
    // its appearance resizes the viewport and resizeEvent() lays out again.
    const qsizetype perRow = std::max(1, available / cellWidth());
    const qsizetype rows = (m_controller->allItems().size() + perRow - 1) / perRow;
    if (rows * cellHeight() <= viewport()->height())
        return width;
    return width - bar->sizeHint().width();
}

// The area a view may draw on, used for the bands and for clipping. A medium gets 4 pixels more on
// each side for the selection ring: the ring lies 2.5 outside the thumbnail and half of its 3
// pixel pen adds 1.5.
QRect MediaContainerListView::paintedRect(const MediaContainerListViewItemView *view)
{
    return view->isGroupItemView() ? static_cast<const MediaContainerListViewGroupItemView *>(view)->boxRect().united(view->frame())
                                   : view->frame().adjusted(-4, -4, 4, 4);
}

// Returns the views in the bands that the rectangle touches, in ascending order, which is the
// order of painting. Bands are coarser than the rectangle, so callers still compare the exact
// frames. It does not lay out by itself.
std::vector<int> MediaContainerListView::itemViewIndicesIn(const QRect &contentRect) const
{
    std::vector<int> indices;
    if (m_bands.empty() || contentRect.isEmpty())
        return indices;
    // Rectangles may reach above the content or below its end, as the one in dropFarThumbnails()
    // does; they are pulled to the nearest band.
    const int first = std::clamp(contentRect.top() / BandHeight, 0, int(m_bands.size()) - 1);
    const int last = std::clamp(contentRect.bottom() / BandHeight, 0, int(m_bands.size()) - 1);
    for (int band = first; band <= last; ++band)
        indices.insert(indices.end(), m_bands[size_t(band)].begin(), m_bands[size_t(band)].end());
    // A view that crosses a band's edge is listed in both bands, so duplicates go. Within one band
    // the indices are in order and unique as layoutPass() filled them.
    if (first != last) {
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    }
    return indices;
}

// Rebuilds the views, the bands and the content height from the controller. Pointers to views from
// before the call are invalid afterwards. The argument lets the pass set space aside for a scroll
// bar; it is false for the second try at full width.
void MediaContainerListView::layoutPass(bool mayNarrowForScrollBar)
{
    // Cleared first, so that a resize caused by updateScrollBars() during this pass sees the
    // layout as current.
    m_needsLayout = false;
    const size_t previousCount = m_itemViews.size();
    m_itemViews.clear();
    m_viewsByItem.clear();
    m_bands.clear();
    // Titles are cached by the view's address. A new view may get the address of an old one, and
    // would then be painted with its title.
    m_titleTexts.clear();
    const int width = mayNarrowForScrollBar ? widthToLayOut() : viewport()->width();
    // Stored before updateScrollBars(): if the bar then appears and narrows the viewport to just
    // this width, resizeEvent() finds nothing to lay out.
    m_laidOutWidth = width;
    if (!m_controller || m_tornDown) {
        m_contentHeight = 0;
        updateScrollBars();
        return;
    }
    m_itemViews.reserve(previousCount);
    m_viewsByItem.reserve(qsizetype(previousCount));
    TitleWidths topWidths(topHeaderFont(font()));
    TitleWidths groupWidths(groupHeaderFont(font()));
    const bool fullWidth = m_controller->topLevelGroupsAreAlwaysFullWidth();
    // Full width: the media of a group centred when asked; otherwise the groups' boxes.
    const bool centerGroups = fullWidth ? m_controller->centerContentLevelGroupsIfFullWidth()
                                        : m_controller->centerTopLevelGroupsIfNotFullWidth()
                                              || m_controller->centerContentLevelGroupsIfFullWidth();
    // At a scaling of 0.5 the inner space is 7 and the top-level space 9; the floors keep groups
    // apart when a scaling is near 0.
    const int innerSpace = std::max(2, int(std::lround(BaseInnerSpace * m_innerScaling)));
    const int topSpace = std::max(4, int(std::lround(BaseTopLevelSpace * m_topLevelScaling)));
    const int left = Padding;
    const int available = std::max(cellWidth(), width - 2 * Padding);
    int y = m_edgeInsets.top() + Padding;

    // Appends the header's view and returns it, so that the caller can set its box once the height
    // is known. Group views go in before their media, so a compact group's box is painted below
    // its thumbnails.
    auto addGroupView = [&](MediaContainerListControllerGroupItem *group, QString title, const QRect &header,
                            int titleTextWidth) {
        auto view = std::make_unique<MediaContainerListViewGroupItemView>();
        view->m_item = group;
        view->m_title = std::move(title);
        view->m_frame = header;
        const int titleWidth = std::min(header.width(), titleTextWidth + 2);
        view->m_titleRect = QRect(header.left(), header.top(), titleWidth, header.height());
        auto *raw = view.get();
        m_viewsByItem.insert(group, raw);
        m_itemViews.push_back(std::move(view));
        return raw;
    };

    const MediaContainerListItems &top = m_controller->topLevelItems();
    for (qsizetype t = 0; t < top.size(); ++t) {
        // The cast is unchecked: the controller's top-level items have to be groups.
        auto *group = static_cast<MediaContainerListControllerGroupItem *>(top[t]);
        if (t > 0)
            y += topSpace;
        QString topTitle = group->title();
        const int topTitleWidth = topWidths.width(topTitle);
        MediaContainerListViewGroupItemView *topView =
            addGroupView(group, std::move(topTitle), QRect(left, y, available, TopHeaderHeight), topTitleWidth);
        const int boxTop = y;
        y += TopHeaderHeight + 4;
        if (!holdsGroups(group)) {
            layoutMedia(group->subItems(), left, available, &y);
        } else if (fullWidth) {
            for (qsizetype c = 0; c < group->subItems().size(); ++c) {
                auto *content = static_cast<MediaContainerListControllerGroupItem *>(group->subItems()[c]);
                if (c > 0)
                    y += innerSpace;
                QRect header(left, y, available, GroupHeaderHeight);
                QString title = content->title();
                const int titleWidth = groupWidths.width(title);
                MediaContainerListViewGroupItemView *view = addGroupView(content, std::move(title), header, titleWidth);
                const int contentTop = y;
                y += GroupHeaderHeight;
                int x = left;
                int rowWidth = available;
                // The block is narrowed to the columns in use and shifted. With 600 available,
                // cells of 100 and a spacing of 8, three media take 316 pixels and start 142 to
                // the right; a group with more media than fit is centred as a block, and its last
                // row starts at the block's left edge.
                if (centerGroups) {
                    const int spacing = itemSpacing();
                    const int count = int(content->subItems().size());
                    const int perRow = std::max(1, std::min(count, (available + spacing) / (cellWidth() + spacing)));
                    rowWidth = perRow * (cellWidth() + spacing) - spacing;
                    x = left + (available - rowWidth) / 2;
                }
                layoutMedia(content->subItems(), x, rowWidth, &y);
                view->m_boxRect = QRect(left, contentTop, available, y - contentTop);
            }
        } else {
            // Compact boxes flowing in rows.
            struct Box
            {
                MediaContainerListControllerGroupItem *content;
                QString title;
                QSize size;
                int titleWidth;
            };
            std::vector<Box> row;
            int rowWidth = 0;
            // Places the boxes collected for one row. They wait in the row because centring needs
            // the row's full width. Boxes share their top edge, and the tallest one sets where the
            // next row begins.
            auto flushRow = [&] {
                if (row.empty())
                    return;
                int x = centerGroups ? left + std::max(0, (available - rowWidth) / 2) : left;
                int rowHeight = 0;
                // Titles are moved out of the row here, which is fine because the row is cleared
                // right after the loop.
                for (auto &[content, title, size, titleWidth] : row) {
                    const QRect box(x, y, size.width(), size.height());
                    MediaContainerListViewGroupItemView *view = addGroupView(
                        content, std::move(title),
                        QRect(box.left() + CompactGroupPadding, box.top(), box.width() - 2 * CompactGroupPadding,
                              GroupHeaderHeight),
                        titleWidth);
                    view->m_boxRect = box;
                    int itemY = box.top() + GroupHeaderHeight;
                    layoutMedia(content->subItems(), box.left() + CompactGroupPadding,
                                box.width() - 2 * CompactGroupPadding, &itemY);
                    x += size.width() + innerSpace;
                    rowHeight = std::max(rowHeight, size.height());
                }
                y += rowHeight + innerSpace;
                row.clear();
                rowWidth = 0;
            };
            for (MediaContainerListControllerBaseItem *sub : group->subItems()) {
                auto *content = static_cast<MediaContainerListControllerGroupItem *>(sub);
                QString title = content->title();
                const int titleWidth = groupWidths.width(title);
                const QSize size = compactGroupSize(content, available, titleWidth);
                // With 600 available and an inner space of 14, boxes of 280 and 280 need 574 and
                // share a row; a third of 100 would need 688 and starts the next. A box is at most
                // as wide as the space available, so it fits when it is alone in a row.
                const int needed = row.empty() ? size.width() : rowWidth + innerSpace + size.width();
                if (!row.empty() && needed > available)
                    flushRow();
                rowWidth = row.empty() ? size.width() : rowWidth + innerSpace + size.width();
                row.push_back({content, std::move(title), size, titleWidth});
            }
            flushRow();
            // flushRow() adds a space below each row, and the last one is taken back here.
            // holdsGroups() made sure there is at least one group, so at least one row was
            // flushed.
            y -= innerSpace;
        }
        // Covers the header and everything below it. The view is therefore listed in each band the
        // group crosses, and hit tests have to compare its header frame.
        topView->m_boxRect = QRect(left, boxTop, available, y - boxTop);
    }
    m_contentHeight = y + Padding + m_edgeInsets.bottom();
    // The added 1 gives even empty content one band and leaves room for a remainder: if a band
    // were 256 high, a content height of 600 would give 3 bands.
    m_bands.resize(size_t(std::max(0, m_contentHeight) / BandHeight + 1));
    for (size_t i = 0; i < m_itemViews.size(); ++i) {
        const QRect painted = paintedRect(m_itemViews[i].get());
        const int first = std::clamp(painted.top() / BandHeight, 0, int(m_bands.size()) - 1);
        const int last = std::clamp(painted.bottom() / BandHeight, 0, int(m_bands.size()) - 1);
        for (int band = first; band <= last; ++band)
            m_bands[size_t(band)].push_back(int(i));
    }
    updateScrollBars();
    // Laid out narrower for a scroll bar that the content turned out not to need.
    if (width != viewport()->width() && verticalScrollBar()->maximum() <= verticalScrollBar()->minimum()) {
        // The second pass takes the viewport's full width, and the condition above compares
        // against that width, so it does not start a third pass while no bar appears.
        layoutPass(false);
        return;
    }
    viewport()->update();
}

// Content of 2000 in a viewport of 800 gives a range of 0 to 1200; content that fits gives 0 to 0,
// which hides a bar shown as needed. A pending scrolling place is tried again with each new range
// and forgotten once it is reached exactly.
void MediaContainerListView::updateScrollBars()
{
    QScrollBar *bar = verticalScrollBar();
    const int page = viewport()->height();
    bar->setPageStep(page);
    bar->setSingleStep(std::max(20, m_itemHeight / 2));
    bar->setRange(0, std::max(0, m_contentHeight - page));
    if (m_pendingScrollValue) {
        m_applyingScroll = true;
        bar->setValue(*m_pendingScrollValue);
        m_applyingScroll = false;
        if (bar->value() == *m_pendingScrollValue)
            m_pendingScrollValue.reset();
    }
}

// A new width can change the rows; a new height changes just the page and the range. If a layout
// is still due, the range is left to that pass.
void MediaContainerListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (viewport()->width() != m_laidOutWidth)
        relayout();
    else if (!m_needsLayout)
        updateScrollBars();
}

void MediaContainerListView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    layoutIfNeeded();
}

void MediaContainerListView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // Titles are measured and laid out in the view's font.
    if (event->type() == QEvent::FontChange)
        relayout();
}

// --- Lookup ----------------------------------------------------------------------------------

MediaContainerListViewItemView *
MediaContainerListView::itemViewForItem(const MediaContainerListControllerBaseItem *item) const
{
    layoutIfNeeded();
    return m_viewsByItem.value(item, nullptr);
}

// Media and headers are hit on their own frames, so the empty space inside a group's box returns
// null, as does the space between cells.
MediaContainerListViewItemView *MediaContainerListView::itemViewAtPoint(const QPoint &viewportPoint) const
{
    layoutIfNeeded();
    const QPoint content = viewportPoint + QPoint(0, verticalScrollBar()->value());
    // Media lie inside their groups' boxes: look at them first.
    MediaContainerListViewItemView *header = nullptr;
    // A rectangle of one pixel, because an empty one would find no bands.
    for (const int index : itemViewIndicesIn(QRect(content, QSize(1, 1)))) {
        MediaContainerListViewItemView *view = m_itemViews[size_t(index)].get();
        if (!view->frame().contains(content))
            continue;
        if (!view->isGroupItemView())
            return view;
        header = view;
    }
    return header;
}

// Gives an empty rectangle for an item without a view. For a group it is the header, not the box.
QRect MediaContainerListView::viewportRectForItem(const MediaContainerListControllerBaseItem *item) const
{
    MediaContainerListViewItemView *view = itemViewForItem(item);
    return view ? view->frame().translated(0, -verticalScrollBar()->value()) : QRect();
}

// Scrolls as little as needed to bring the item between the insets. With a top inset of 40, an
// item at 300 above the visible part sets the bar to 300 - 40 - 12 = 248 and so appears at 52, 12
// below the inset. The top is tested first, so it wins for an item that sticks out at both ends.
void MediaContainerListView::scrollItemToVisible(const MediaContainerListControllerBaseItem *item)
{
    MediaContainerListViewItemView *view = itemViewForItem(item);
    if (!view)
        return;
    const int top = verticalScrollBar()->value() + m_edgeInsets.top();
    const int bottom = verticalScrollBar()->value() + viewport()->height() - m_edgeInsets.bottom();
    const QRect frame = view->frame();
    if (frame.top() < top)
        verticalScrollBar()->setValue(frame.top() - m_edgeInsets.top() - Padding);
    else if (frame.bottom() > bottom)
        verticalScrollBar()->setValue(frame.bottom() - viewport()->height() + m_edgeInsets.bottom() + Padding);
}

// --- Painting --------------------------------------------------------------------------------

QColor MediaContainerListView::textColor() const
{
    return m_dark ? QColor(0xee, 0xee, 0xee) : QColor(0x20, 0x20, 0x20);
}

QColor MediaContainerListView::secondaryTextColor() const
{
    return m_dark ? QColor(0xaa, 0xaa, 0xaa) : QColor(0x66, 0x66, 0x66);
}

// A transparent result makes paintEvent() skip the fill.
QColor MediaContainerListView::backgroundColor() const
{
    if (m_drawsWhiteBackground)
        return m_dark ? QColor(0x1e, 0x1e, 0x1e) : Qt::white;
    return Qt::transparent;
}

// Built once for each paint event and handed down, so that fonts are not derived again for each
// item.
struct MediaContainerListView::PaintFonts
{
    QFont top;
    QFont group;
    QFont item;
};

void MediaContainerListView::paintEvent(QPaintEvent *event)
{
    layoutIfNeeded();
    QPainter painter(viewport());
    const QColor background = backgroundColor();
    if (background.alpha() > 0)
        painter.fillRect(event->rect(), background);
    // Painted in viewport coordinates, without a translation, so that the titles' laid-out
    // glyphs serve every scrolling offset.
    const int offset = verticalScrollBar()->value();
    const QRect visible = event->rect().translated(0, offset);
    const PaintFonts fonts{topHeaderFont(font()), groupHeaderFont(font()), itemFont(font())};
    for (const int index : itemViewIndicesIn(visible)) {
        const MediaContainerListViewItemView *view = m_itemViews[size_t(index)].get();
        // A band holds more than the area to repaint; this leaves out its other views.
        if (!paintedRect(view).intersects(visible))
            continue;
        if (view->isGroupItemView())
            paintGroup(painter, static_cast<const MediaContainerListViewGroupItemView *>(view),
                       view->frame().translated(0, -offset), fonts);
        else
            paintMedia(painter, static_cast<const MediaContainerListViewMediaRelationItemView *>(view),
                       view->frame().translated(0, -offset), m_selectedSet.contains(view->item()), fonts);
    }
    // Uses the whole viewport instead of the event's rectangle; otherwise a small repaint would
    // count the rest of the screen as far away.
    dropFarThumbnails(QRect(0, offset, viewport()->width(), viewport()->height()));
}

// The font and the width are not part of the key, which works because a change of either leads to
// a layout pass and that empties the cache. The reference points into the cache, so it has to be
// used before the next title is added.
const QStaticText &MediaContainerListView::titleText(const MediaContainerListViewItemView *view, const QFont &font,
                                                     int width)
{
    if (const auto found = m_titleTexts.constFind(view); found != m_titleTexts.cend())
        return found.value();
    QStaticText text(view->m_title);
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), font);
    // Only a title that is too wide is shortened and prepared a second time.
    if (text.size().width() > width) {
        text.setText(QFontMetrics(font).elidedText(view->m_title, Qt::ElideRight, width));
        text.prepare(QTransform(), font);
    }
    return m_titleTexts.insert(view, text).value();
}

// Draws a rounded box once for each size, pixel ratio and colour mode and reuses it. The reference
// points into the cache and holds until the next box is added.
const QImage &MediaContainerListView::groupBoxImage(const QSize &size, qreal ratio)
{
    // Each part has its own bits: the width from 0, the height from 16, the dark mode at 32 and
    // the ratio in hundredths from 33, so a ratio of 1.5 is stored as 150.
    const quint64 key = quint64(size.width() & 0xffff) | quint64(size.height() & 0xffff) << 16 | quint64(m_dark) << 32
                        | quint64(std::lround(ratio * 100) & 0xffff) << 33;
    if (const auto found = m_groupBoxImages.constFind(key); found != m_groupBoxImages.cend())
        return found.value();
    // Groups come in few sizes; a list of many odd sizes starts over now and then.
    if (m_groupBoxImages.size() >= 256)
        m_groupBoxImages.clear();
    QImage image((QSizeF(size) * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QPainterPath box;
        // The half pixel inset keeps the antialiased edge inside the image.
        box.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(box, m_dark ? QColor(255, 255, 255, 18) : QColor(0, 0, 0, 14));
    }
    return m_groupBoxImages.insert(key, image).value();
}

void MediaContainerListView::paintGroup(QPainter &painter, const MediaContainerListViewGroupItemView *view,
                                        const QRect &frame, const PaintFonts &fonts)
{
    MediaContainerListControllerGroupItem *group = view->groupItem();
    const bool top = group->level() == 0;
    if (!top && !m_controller->topLevelGroupsAreAlwaysFullWidth()) {
        // The frame passed in is the header after scrolling, so the difference to the stored frame
        // gives the shift for the box.
        const QRect box = view->boxRect().translated(0, frame.top() - view->frame().top());
        painter.drawImage(box.topLeft(), groupBoxImage(box.size(), painter.device()->devicePixelRatioF()));
    }
    const QFont &font = top ? fonts.top : fonts.group;
    painter.setFont(font);
    // Headers that stand for an object take the tint, brightened to 140 percent in dark mode; a
    // factor of 100 leaves the colour unchanged. Other inner headers are grey.
    painter.setPen(top ? textColor() : (group->groupObject() ? m_tint.lighter(m_dark ? 140 : 100) : secondaryTextColor()));
    const QStaticText &title = titleText(view, font, frame.width());
    painter.drawStaticText(QPointF(frame.left(), frame.top() + (frame.height() - title.size().height()) / 2), title);
    if (top && m_controller->topLevelGroupsAreAlwaysFullWidth()) {
        painter.setPen(m_dark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 30));
        painter.drawLine(frame.left(), frame.bottom(), frame.right(), frame.bottom());
    }
}

// Returns the picture if it is at hand; otherwise it asks for it and returns a null image, for
// which paintMedia() draws a placeholder. The answer's repaint then finds it in m_thumbnails. A
// null answer is stored too, so a medium without a picture is not asked for again at each paint.
QImage MediaContainerListView::thumbnailFor(const MediaContainerListControllerMediaRelationItem *item)
{
    const BaseMedia *media = item->media();
    if (!media)
        return {};
    const auto found = m_thumbnails.constFind(media);
    if (found != m_thumbnails.cend())
        return found.value();
    // Painting may come around many times before the answer does; one request at a time is enough
    // for a medium.
    if (m_requested.contains(media))
        return {};
    m_requested.insert(media);
    ++m_thumbnailRequests;
    const qreal ratio = devicePixelRatioF();
    // Asked for in device pixels: an item height of 100 at a ratio of 1.5 gives 150 by 150.
    const QSize size(int(std::ceil(m_itemHeight * ratio)), int(std::ceil(m_itemHeight * ratio)));
    QPointer<MediaContainerListView> self(this);
    const void *key = media;
    // A thumbnail the cache holds comes back during the call: it is drawn at once, without
    // another paint.
    auto inCall = std::make_shared<bool>(true);
    ThumbnailCache::sharedCache().requestThumbnailForMedia(media, size, QRectF(), this,
                                                            [self, key, inCall](const QImage &image) {
                                                                // The answer may come after the view is gone, so it
                                                                // goes through a guarded pointer.
                                                                if (!self)
                                                                    return;
                                                                self->m_requested.remove(key);
                                                                self->m_thumbnails.insert(key, image);
                                                                if (!*inCall)
                                                                    self->viewport()->update();
                                                            });
    *inCall = false;
    return m_thumbnails.value(media);
}

// Called at the end of each paint, but it works only when a cache has grown large. A viewport of
// 1000 by 800 with cells of 100 by 118 counts 10 * 7 = 70 media, so trimming starts at 344
// thumbnails or 688 titles.
void MediaContainerListView::dropFarThumbnails(const QRect &visibleContent)
{
    // Keep the visible thumbnails and titles and a screen around them; the shared cache keeps
    // more.
    const int perScreen = std::max(1, (visibleContent.width() / std::max(1, cellWidth()))
                                          * (visibleContent.height() / std::max(1, cellHeight()) + 1));
    if (m_thumbnails.size() < 4 * perScreen + 64 && m_titleTexts.size() < 8 * perScreen + 128)
        return;
    // One viewport height above and one below stay, so that scrolling a little does not ask for
    // the same pictures again.
    const QRect keep = visibleContent.adjusted(0, -visibleContent.height(), 0, visibleContent.height());
    QSet<const void *> kept;
    QSet<const MediaContainerListViewItemView *> keptViews;
    for (const int index : itemViewIndicesIn(keep)) {
        const MediaContainerListViewItemView *view = m_itemViews[size_t(index)].get();
        if (!view->frame().intersects(keep))
            continue;
        keptViews.insert(view);
        if (!view->isGroupItemView())
            kept.insert(static_cast<const MediaContainerListViewMediaRelationItemView *>(view)->mediaItem()->media());
    }
    for (auto it = m_thumbnails.begin(); it != m_thumbnails.end();) {
        if (kept.contains(it.key()))
            ++it;
        else
            it = m_thumbnails.erase(it);
    }
    for (auto it = m_titleTexts.begin(); it != m_titleTexts.end();) {
        if (keptViews.contains(it.key()))
            ++it;
        else
            it = m_titleTexts.erase(it);
    }
}

void MediaContainerListView::paintMedia(QPainter &painter, const MediaContainerListViewMediaRelationItemView *view,
                                        const QRect &frame, bool selected, const PaintFonts &fonts)
{
    MediaContainerListControllerMediaRelationItem *item = view->mediaItem();
    // The thumbnail and the title are stored in content coordinates; the shift of the frame moves
    // both to the viewport.
    const int dy = frame.top() - view->frame().top();
    const QRect thumbRect = view->thumbnailRect().translated(0, dy);
    const QRect titleRect = view->titleRect().translated(0, dy);
    const QImage image = thumbnailFor(item);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!image.isNull()) {
        // Fit inside the square, keeping the shape of icons and thumbnails alike.
        QSizeF size = QSizeF(image.size()) / image.devicePixelRatio();
        // A 300 by 200 picture in a square of 100 becomes 100 by 66.7 and sits 16.7 below the top.
        // Small pictures are enlarged in the same way.
        size.scale(thumbRect.size(), Qt::KeepAspectRatio);
        const QRectF target(thumbRect.left() + (thumbRect.width() - size.width()) / 2,
                            thumbRect.top() + (thumbRect.height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(target, image);
    } else {
        painter.fillRect(thumbRect.adjusted(2, 2, -2, -2), m_dark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 16));
    }
    if (item->color().isValid()) {
        painter.setPen(QPen(item->color(), 3));
        painter.drawLine(thumbRect.bottomLeft() + QPoint(1, -1), thumbRect.bottomRight() + QPoint(-1, -1));
    }
    const bool picking = m_selectionStyle == 2;
    if (selected && !picking) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(m_tint, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(thumbRect).adjusted(-2.5, -2.5, 2.5, 2.5), 5, 5);
        // The painter goes on to the next item, so antialiasing is switched off again here and
        // after the check circle.
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    if (picking) {
        // A check circle at the top right: filled for a pick, empty otherwise.
        const QRectF circle(thumbRect.right() - 24, thumbRect.top() + 4, 20, 20);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(selected ? m_tint : QColor(0, 0, 0, 70));
        painter.drawEllipse(circle);
        if (selected) {
            QPainterPath check;
            check.moveTo(circle.left() + 5, circle.center().y());
            check.lineTo(circle.left() + 9, circle.bottom() - 5);
            check.lineTo(circle.right() - 4.5, circle.top() + 5.5);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(check);
        } else {
            // Media not picked are dimmed. This comes after the circle and so dims it too.
            painter.fillRect(thumbRect, QColor(0, 0, 0, 50));
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    painter.setFont(fonts.item);
    painter.setPen(selected && !picking ? m_tint : textColor());
    const QStaticText &title = titleText(view, fonts.item, frame.width());
    painter.drawStaticText(QPointF(titleRect.left() + (titleRect.width() - title.size().width()) / 2,
                                   titleRect.top() + (titleRect.height() - title.size().height()) / 2),
                           title);
}

// --- Controller ------------------------------------------------------------------------------

void MediaContainerListView::mediaContainerListControllerDidChangeSelectedItemsTo(
    MediaContainerListController *, const MediaContainerListItems &selected, const MediaContainerListItems &)
{
    m_selectedSet = QSet<const MediaContainerListControllerBaseItem *>(selected.cbegin(), selected.cend());
    // The anchor of a Shift range has to be selected. If the medium just clicked was deselected,
    // the anchor moves to the first one still selected.
    if (!m_selectedSet.contains(m_anchor))
        m_anchor = selected.isEmpty() ? nullptr : selected.first();
    // A single selected item is brought into view; with several there is no one place to scroll
    // to.
    if (selected.size() == 1)
        scrollItemToVisible(selected.first());
    viewport()->update();
}

// Removed items are taken out of the selection and the anchor first, because both hold plain
// pointers that must not be used once the items are gone. relayout() then sees to the views that
// still refer to them.
void MediaContainerListView::mediaContainerListControllerDidUpdate(MediaContainerListController *,
                                                                   const MediaContainerListItems &,
                                                                   const MediaContainerListItems &removed,
                                                                   const MediaContainerListItems &contentUpdated,
                                                                   const MediaContainerListItems &)
{
    for (MediaContainerListControllerBaseItem *item : removed) {
        m_selectedSet.remove(item);
        if (m_anchor == item)
            m_anchor = nullptr;
    }
    // A medium whose file changed shows its new picture.
    for (MediaContainerListControllerBaseItem *item : contentUpdated)
        if (!item->isGroupItem()) {
            const void *media = static_cast<MediaContainerListControllerMediaRelationItem *>(item)->media();
            // With its entry gone, the next paint asks the thumbnail cache again.
            m_thumbnails.remove(media);
        }
    relayout();
}

// --- Mouse, keys and drags -------------------------------------------------------------------

void MediaContainerListView::selectByClick(MediaContainerListViewItemView *itemView, Qt::KeyboardModifiers modifiers)
{
    if (!m_controller)
        return;
    if (!itemView) {
        if (m_selectionStyle != 2 && !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
            m_controller->setSelectedItems(MediaContainerListItems{});
        return;
    }
    if (itemView->isGroupItemView())
        return;
    MediaContainerListControllerBaseItem *item = itemView->item();
    MediaContainerListItems selection = m_controller->selectedItems();
    // Toggling keeps the rest of the selection. The anchor is set before the controller is told,
    // because its callback looks at the anchor.
    if (m_selectionStyle == 2 || (modifiers & Qt::ControlModifier)) {
        if (selection.contains(item))
            selection.removeAll(item);
        else
            selection.append(item);
        m_anchor = item;
    } else if ((modifiers & Qt::ShiftModifier) && m_anchor && m_controller->allItems().contains(m_anchor)) {
        const MediaContainerListItems &all = m_controller->allItems();
        const qsizetype a = all.indexOf(m_anchor);
        const qsizetype b = all.indexOf(item);
        // The range works in both directions: an anchor at 7 and a click at 3 give mid(3, 5), the
        // items 3 to 7. It replaces the earlier selection and leaves the anchor, so another Shift
        // click stretches from the same medium.
        selection = all.mid(std::min(a, b), std::abs(a - b) + 1);
    } else {
        selection = {item};
        m_anchor = item;
    }
    m_controller->setSelectedItems(selection);
}

// The delegate is asked first and may take the press. m_pressHandled then tells
// mouseReleaseEvent() whether selecting is already done or still waiting for the release.
void MediaContainerListView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    m_pressPoint = event->position().toPoint();
    m_dragStarted = false;
    MediaContainerListViewItemView *itemView = itemViewAtPoint(m_pressPoint);
    m_pressHandled = false;
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (itemView && m_delegate && m_delegate->mouseDownOnMediaContainerListViewItemView(itemView, event, this)) {
        m_pressHandled = true;
        return;
    }
    // A press on a picked or selected medium may start a drag; selecting waits for the release
    // then, so that several media can be dragged together.
    if (itemView && !itemView->isGroupItemView() && m_selectedSet.contains(itemView->item()) && m_supportsDragging
        && m_selectionStyle != 2 && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
        return;
    selectByClick(itemView, event->modifiers());
    m_pressHandled = true;
}

void MediaContainerListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    MediaContainerListViewItemView *itemView = itemViewAtPoint(event->position().toPoint());
    // If the delegate declines, the event goes on as an ordinary press, where the delegate is
    // asked about it once more.
    if (itemView && m_delegate && m_delegate->mouseDownOnMediaContainerListViewItemView(itemView, event, this))
        return;
    mousePressEvent(event);
}

void MediaContainerListView::mouseMoveEvent(QMouseEvent *event)
{
    // The distance from the press must reach the system's drag threshold, so that a slightly shaky
    // click does not become a drag.
    if (!(event->buttons() & Qt::LeftButton) || m_dragStarted || !m_supportsDragging
        || (event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    // Looks where the button went down, not where the pointer is now, so that the drag starts from
    // the medium that was pressed.
    MediaContainerListViewItemView *itemView = itemViewAtPoint(m_pressPoint);
    if (!itemView || itemView->isGroupItemView() || !m_selectedSet.contains(itemView->item()))
        return;
    // Set before exec(), which runs its own event loop until the drop. It stops further moves from
    // starting a second drag and keeps a release from reducing the selection to one medium.
    m_dragStarted = true;
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeDataForSelection());
    // Takes the picture from the view's own cache without asking for one; if it is missing, the
    // drag goes without a picture.
    const QImage thumbnail = m_thumbnails.value(static_cast<MediaContainerListViewMediaRelationItemView *>(itemView)->mediaItem()->media());
    if (!thumbnail.isNull())
        drag->setPixmap(QPixmap::fromImage(thumbnail.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    drag->exec(Qt::CopyAction);
}

void MediaContainerListView::mouseReleaseEvent(QMouseEvent *event)
{
    MediaContainerListViewItemView *itemView = itemViewAtPoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton && itemView && m_delegate
        && m_delegate->mouseUpOnMediaContainerListViewItemView(itemView, event, this)) {
        m_pressHandled = true;
        return;
    }
    // This is where the selection put off by mousePressEvent() happens: a plain click on one of
    // several selected media, without a drag, leaves just that medium selected.
    if (event->button() == Qt::LeftButton && !m_pressHandled && !m_dragStarted)
        selectByClick(itemView, event->modifiers());
    m_pressHandled = false;
}

void MediaContainerListView::keyPressEvent(QKeyEvent *event)
{
    // Deleting by key depends on the same setting as the menu that offers it, and the view leaves
    // the deletion itself to the delegate.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && m_showsContextMenu && m_delegate
        && m_controller && !m_controller->selectedItems().isEmpty()) {
        m_delegate->mediaContainerListViewWantsDelegateToDeleteMediaItems(this, m_controller->selectedItems());
        return;
    }
    // Arrows and everything else go on to the window (the panes move the selection).
    event->ignore();
}

// Returns null when there is nothing to offer. The menu is a child of the view; the caller decides
// when it goes, or it goes with the view.
QMenu *MediaContainerListView::contextMenuForSelection()
{
    if (!m_showsContextMenu || !m_controller || m_controller->selectedItems().isEmpty())
        return nullptr;
    auto *menu = new QMenu(this);
    QAction *remove = menu->addAction(L10n::core(QStringLiteral("_MediaList_DeleteMenuItem"), QStringLiteral("CoreMedia")));
    QPointer<MediaContainerListView> self(this);
    connect(remove, &QAction::triggered, this, [self] {
        // The selection is read when the entry is chosen, so it may differ from the one at the
        // time the menu was made.
        if (self && self->m_delegate && self->m_controller)
            self->m_delegate->mediaContainerListViewWantsDelegateToDeleteMediaItems(self, self->m_controller->selectedItems());
    });
    return menu;
}

void MediaContainerListView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_showsContextMenu || !m_controller)
        return;
    MediaContainerListViewItemView *itemView = itemViewAtPoint(event->pos());
    // A click on a medium outside the selection selects it alone, so that the menu acts on what
    // was clicked. On a selected medium, a header or empty space the selection stays.
    if (itemView && !itemView->isGroupItemView() && !m_selectedSet.contains(itemView->item()))
        m_controller->setSelectedItems(MediaContainerListItems{itemView->item()});
    QMenu *menu = contextMenuForSelection();
    if (!menu)
        return;
    // popup() returns while the menu is still open, so the menu has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void MediaContainerListView::scrollContentsBy(int, int)
{
    // The user (or anyone else) scrolled: a place still to be restored is given up.
    if (!m_applyingScroll)
        m_pendingScrollValue.reset();
    // The whole viewport is repainted instead of having its pixels moved; paintEvent() reads the
    // new place from the scroll bar.
    viewport()->update();
    if (m_delegate)
        m_delegate->mediaContainerListViewDidScroll(this);
    Q_EMIT didScroll();
}

// Gives the ids of the selected objects, one on each line in UTF-8, or empty data without a
// context. The caller takes ownership; in mouseMoveEvent() the drag does.
QMimeData *MediaContainerListView::mimeDataForSelection() const
{
    auto *data = new QMimeData;
    ManagedObjectContext *context = m_controller ? m_controller->managedObjectContext() : nullptr;
    QStringList ids;
    if (context)
        for (BaseObject *object : m_controller->objectsFromItems(m_controller->selectedItems()))
            ids << context->idForObject(object);
    data->setData(MediaIDsMimeType, ids.join(QLatin1Char('\n')).toUtf8());
    return data;
}

// Whether the URLs are local files is checked in dropEvent(), so a web address is accepted here
// and refused at the drop.
void MediaContainerListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_supportsDropping && event->mimeData()->hasUrls() && m_delegate)
        event->acceptProposedAction();
    else
        event->ignore();
}

void MediaContainerListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_supportsDropping && event->mimeData()->hasUrls() && m_delegate)
        event->acceptProposedAction();
    else
        event->ignore();
}

// Passes the local files on together with the object they were dropped on, which is null on empty
// space. The action is accepted only if there are files and the delegate takes them, so the source
// learns whether the drop worked.
void MediaContainerListView::dropEvent(QDropEvent *event)
{
    if (!m_supportsDropping || !m_delegate || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    // Dropped on a group of an object, or on a medium of one: added to that object.
    BaseObject *onObject = nullptr;
    if (MediaContainerListViewItemView *itemView = itemViewAtPoint(event->position().toPoint())) {
        if (itemView->isGroupItemView())
            onObject = static_cast<MediaContainerListViewGroupItemView *>(itemView)->groupItem()->groupObject();
        else
            onObject = static_cast<MediaContainerListViewMediaRelationItemView *>(itemView)->mediaItem()->mediaContainer();
    }
    if (!files.isEmpty() && m_delegate->mediaContainerListViewDidReceiveDroppedFiles(this, files, onObject))
        event->acceptProposedAction();
    else
        event->ignore();
}
