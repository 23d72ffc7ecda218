/*
 * Shows a delegate's images as a grid of tiles that can be clicked, dragged to a new place and
 * added to by dropping files. reloadData() is the centre: it matches tiles to the delegate's
 * objects, sorts them, queues them for loading and lays them out. Pictures are fetched one at a
 * time, each delivery scheduling the next request. Tiles reach the delegate through the viewer, so
 * clearing it there silences them as well, and teardown() raises m_generation so that late timers
 * and deliveries do nothing.
 */
#include "media/TiledImagesViewer.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QApplication>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Walks up all ancestors, because the direct parent of a scrolled widget is the area's viewport
// and not the area itself. Gives null when the grid is not inside a scroll area.
QScrollArea *enclosingScrollArea(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w))
            return area;
    return nullptr;
}

// Reads the key as a property of a QObject or as an entry of a map; other values stand for
// themselves and ignore the key. An unknown key gives an empty text, which sorts first. The
// comparison is by text, so "10" comes before "9".
QString sortValue(const QVariant &object, const QString &key)
{
    if (auto *qobject = object.value<QObject *>())
        return qobject->property(key.toUtf8().constData()).toString();
    if (object.canConvert<QVariantMap>())
        return object.toMap().value(key).toString();
    return object.toString();
}

} // namespace

// Item

TiledImagesViewerItemView::TiledImagesViewerItemView(const QRect &frame,
                                                     const QVariant &representedObject,
                                                     TiledImagesViewer *viewer)
    : QWidget(viewer)
    , m_viewer(viewer)
    , m_representedObject(representedObject)
{
    setGeometry(frame);
    m_optionsButton = new ImagePopUpButton(
        QRect(frame.width() - 24, 0, 24, 24),
        TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FurtherIconWithShadow"), QSize(24, 24)),
        this);
    m_optionsButton->setImagePopUpButtonDelegate(this);
    // The button exists from the start but stays invisible until enterEvent() finds that there is
    // a menu to offer.
    ViewAnimator::setAlphaDirectly(m_optionsButton, 0.0);
}

TiledImagesViewerItemView::~TiledImagesViewerItemView()
{
    teardown();
}

// Gives null once the viewer has been torn down, so callers have to test the result.
TiledImagesViewerDelegateProtocol *TiledImagesViewerItemView::delegate() const
{
    return m_viewer ? m_viewer->tiledImagesViewerDelegate() : nullptr;
}

void TiledImagesViewerItemView::setImage(const QImage &image)
{
    // Copies of one QImage share a cache key, so setting the same picture again costs no repaint.
    // No pixels are compared: an equal picture loaded separately has another key and is painted
    // anew.
    if (image.cacheKey() == m_image.cacheKey() && image.isNull() == m_image.isNull())
        return;
    m_image = image;
    update();
}

void TiledImagesViewerItemView::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    update();
}

void TiledImagesViewerItemView::setSmallIconNextToTitle(const QImage &icon)
{
    if (icon.cacheKey() == m_smallIcon.cacheKey() && icon.isNull() == m_smallIcon.isNull())
        return;
    m_smallIcon = icon;
    update();
}

void TiledImagesViewerItemView::setIsSelected(bool selected)
{
    if (selected == m_isSelected)
        return;
    m_isSelected = selected;
    update();
}

// The area the picture is fitted into, shared by painting and by the placing of the options
// button. A titled tile of 120 by 120 without shadow loses 18 at the bottom and 3 on each side,
// which leaves 114 by 96. Without an image it is the inside of the empty outline.
QRectF TiledImagesViewerItemView::rectForImage() const
{
    const QRectF bounds(rect());
    if (m_image.isNull())
        return bounds.adjusted(8, 8, -8, -8);
    QRectF r = bounds;
    if (!m_title.isEmpty())
        r.setHeight(r.height() - 18); // the title strip at the bottom
    const qreal inset = m_viewer && m_viewer->itemsAreShadowed() ? 6 : 3;
    r.adjust(inset, inset, -inset, -inset);
    return TQDrawing_GeometryHelper::fittedRectInBounds(r, m_image.size());
}

QColor TiledImagesViewerItemView::selectionColor()
{
    return CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(
        CommonColorsHelper::userInterfaceAppearance() == 0 ? 0.125 : 0.3);
}

void TiledImagesViewerItemView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    // Until its picture arrives a tile shows just an outline, without title or selection.
    if (m_image.isNull()) {
        painter.setPen(QPen(QColor::fromRgbF(0.8, 0.8, 0.8), 3));
        painter.drawRoundedRect(bounds.adjusted(2.5, 2.5, -2.5, -2.5), 10, 10);
        return;
    }
    const bool shadowed = m_viewer && m_viewer->itemsAreShadowed();
    const QRectF r = rectForImage();
    if (m_isSelected) {
        // The same amounts as the insets in rectForImage(), so the selection reaches to the tile's
        // edge at most and is not cut off. Change both together.
        const qreal grow = shadowed ? 6 : 3;
        QPainterPath selection;
        selection.addRoundedRect(r.adjusted(-grow, -grow, grow, grow), 4, 4);
        painter.fillPath(selection, selectionColor());
    }
    auto *d = delegate();
    const double e = d ? d->edgeRadiusForImageForRepresentedObject(m_representedObject) : 0;
    QPainterPath card;
    card.addRoundedRect(r, e, e);
    if (shadowed) {
        // The shadow is the card's own shape one lower; the white card over it gives transparent
        // pictures a backing.
        painter.fillPath(card.translated(0, 1), QColor(0, 0, 0, 60));
        painter.fillPath(card, Qt::white);
    }
    // Saving and restoring confines the clip to the picture, as the title painted next lies
    // outside the card.
    painter.save();
    if (e > 0)
        painter.setClipPath(card);
    painter.drawImage(r, m_image);
    painter.restore();
    if (m_title.isEmpty())
        return;
    QFont font = QApplication::font();
    font.setPixelSize(10);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // The icon takes 12 and the gap after it 4.
    const qreal iconRoom = m_smallIcon.isNull() ? 0 : 16;
    // A long title is held to the tile's width and shortened in the middle, which keeps its start
    // and end readable. In a tile 120 wide, a title of 150 with an icon gets 120 in all, of which
    // 104 are for the text.
    const qreal width = std::min(bounds.width(), metrics.horizontalAdvance(m_title) + iconRoom);
    // The title strip is the bottom 18 points of the item.
    const QRectF block(bounds.center().x() - width / 2, bounds.bottom() - 16, width, 12);
    QColor textColor = CommonColorsHelper::secondaryLabelColor();
    if (m_isSelected) {
        QPainterPath background;
        background.addRoundedRect(block.adjusted(-8, -2, 8, 2), 4, 4);
        painter.fillPath(background, selectionColor());
        textColor = CommonColorsHelper::labelColor();
    }
    painter.setPen(textColor);
    const QRectF textRect = block.adjusted(iconRoom, 0, 0, 0);
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter,
                     metrics.elidedText(m_title, Qt::ElideMiddle, textRect.width()));
    if (!m_smallIcon.isNull())
        painter.drawImage(TQDrawing_GeometryHelper::fittedRectInBounds(
                              QRectF(block.x(), block.y(), 12, 12), m_smallIcon.size()),
                          m_smallIcon);
}

// Whoever calls this disposes of the menu: enterEvent() deletes it and mousePressEvent() lets it
// delete itself on closing. The delegate therefore has to build a new one for each call.
QMenu *TiledImagesViewerItemView::menuForImagePopUpButton(ImagePopUpButton *)
{
    auto *d = delegate();
    return d ? d->optionsMenuForRepresentedObject(m_representedObject) : nullptr;
}

void TiledImagesViewerItemView::updateCursor()
{
    auto *d = delegate();
    if (d && d->canReorderItemWithRepresentedObject(m_representedObject))
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void TiledImagesViewerItemView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    updateCursor();
    if (!m_optionsButton)
        return;
    // Built just to learn whether the delegate offers a menu for this object, and deleted again
    // below.
    QMenu *menu = menuForImagePopUpButton(m_optionsButton);
    if (!menu) {
        ViewAnimator::setAlphaDirectly(m_optionsButton, 0.0);
        return;
    }
    delete menu;
    // Placed at each entry, since the picture's area changes when the image, the title or the
    // tile's size does. With the area's right edge at 117, a button 24 wide goes to 91.
    const QRectF r = rectForImage();
    const QSize size = m_optionsButton->size();
    m_optionsButton->move(int(std::lround(r.right() - 2 - size.width())),
                          int(std::lround(r.top() + 2)));
    m_optionsButton->raise();
    if (ViewAnimator::alpha(m_optionsButton) < 1) {
        ViewAnimator animator(true);
        animator.setAlpha(m_optionsButton, 1.0);
    }
}

void TiledImagesViewerItemView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_optionsButton && ViewAnimator::alpha(m_optionsButton) > 0) {
        ViewAnimator animator(true);
        animator.setAlpha(m_optionsButton, 0.0);
    }
}

void TiledImagesViewerItemView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::RightButton) {
        if (QMenu *menu = menuForImagePopUpButton(m_optionsButton)) {
            // popup() returns at once, so the menu has to delete itself when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(mapToGlobal(rect().center()));
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Kept in the tile's own coordinates: it is both the start for the drag threshold and the spot
    // that stays under the pointer while dragging.
    m_draggingStartPoint = event->position();
    m_mouseIsDown = true;
}

void TiledImagesViewerItemView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_mouseIsDown || !m_viewer)
        return;
    const QPointF location = event->position();
    // Up to 3 pixels still count as a click: a move by 2 and 2 is 2.83 long and does not start a
    // drag, one by 3 and 1 is 3.16 and does. The flag is set even when the delegate forbids
    // reordering, so such a move is not taken for a click on release either.
    if (!m_isCurrentlyDragging && QLineF(location, m_draggingStartPoint).length() > 3)
        m_isCurrentlyDragging = true;
    auto *d = delegate();
    if (!m_isCurrentlyDragging || !d || !d->canReorderItemWithRepresentedObject(m_representedObject))
        return;
    const QPointF inViewer = mapTo(m_viewer, location);
    // Taking off the grab point keeps the same spot of the tile under the pointer, and the bounds
    // below hold the tile inside the grid.
    QPointF origin = inViewer - m_draggingStartPoint;
    const QRectF bounds(m_viewer->rect());
    origin.setX(std::max(bounds.left(), origin.x()));
    origin.setY(std::max(bounds.top(), origin.y()));
    origin.setX(std::min(origin.x(), bounds.right() + 1 - width()));
    origin.setY(std::min(origin.y(), bounds.bottom() + 1 - height()));
    // Moved without animation to follow the pointer. The layout leaves a dragged tile's frame
    // alone, so the reload below does not pull it back to its slot.
    ViewAnimator::setFrameDirectly(this, QRect(QPoint(int(std::lround(origin.x())),
                                                      int(std::lround(origin.y()))),
                                               size()));
    const int current = m_viewer->indexOfItemView(this);
    int index = m_viewer->indexForPoint(inViewer);
    // While the pointer is over the tile's own place in the order there is nothing to report.
    if (index == current)
        return;
    index = std::clamp(index, 0, m_viewer->countOfItemViews());
    // The delegate may reload the grid during the call and so delete this tile; the guard is
    // tested before any member is used again.
    QPointer<TiledImagesViewerItemView> self(this);
    d->reorderItemWithRepresentedObject(m_representedObject, index);
    if (self && m_viewer)
        m_viewer->reloadData();
}

void TiledImagesViewerItemView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_mouseIsDown) {
        if (m_isCurrentlyDragging) {
            // Cleared before the layout, which skips dragged tiles; otherwise the tile would stay
            // where it was dropped instead of sliding into its slot.
            m_isCurrentlyDragging = false;
            if (m_viewer)
                m_viewer->layoutItemViewsAnimated(true);
        } else if (rect().contains(event->position().toPoint())) {
            if (auto *d = delegate())
                d->itemViewHasBeenClicked(this, m_representedObject);
        }
    }
    m_mouseIsDown = false;
}

// Can run twice, as the viewer calls it before deleting the tile and the destructor calls it
// again: the button pointer is null the second time. The button loses its delegate first, so that
// it cannot call back while it is being destroyed.
void TiledImagesViewerItemView::teardown()
{
    m_image = QImage();
    m_representedObject = QVariant();
    if (m_optionsButton) {
        m_optionsButton->setImagePopUpButtonDelegate(nullptr);
        delete m_optionsButton.data();
    }
}

// Grid

TiledImagesViewer::TiledImagesViewer(const QRect &frame, bool registerForDraggedTypes, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    setAcceptDrops(registerForDraggedTypes);
}

TiledImagesViewer::~TiledImagesViewer()
{
    teardown();
}

TiledImagesViewerItemView *TiledImagesViewer::findItemViewForRepresentedObject(const QVariant &object) const
{
    for (auto *view : m_itemViews)
        if (view->representedObject() == object)
            return view;
    return nullptr;
}

TiledImagesViewerItemView *TiledImagesViewer::createItemViewForRepresentedObject(const QVariant &object)
{
    // The size is provisional. Staying hidden marks the tile as new, and the layout then puts it
    // straight into its slot instead of letting it fly in from the corner.
    auto *view = new TiledImagesViewerItemView(QRect(0, 0, 50, 50), object, this);
    view->hide(); // shown when first placed
    m_itemViews.push_back(view);
    return view;
}

void TiledImagesViewer::removeItemView(TiledImagesViewerItemView *view)
{
    auto it = std::find(m_itemViews.begin(), m_itemViews.end(), view);
    if (it == m_itemViews.end())
        return;
    m_itemViews.erase(it);
    // The selection must not outlive the tile, or the next setSelectedItemView() would use a
    // deleted one.
    if (m_selectedItemView == view)
        m_selectedItemView = nullptr;
    view->teardown();
    delete view;
}

int TiledImagesViewer::indexOfItemView(TiledImagesViewerItemView *view) const
{
    auto it = std::find(m_itemViews.begin(), m_itemViews.end(), view);
    return it == m_itemViews.end() ? -1 : int(it - m_itemViews.begin());
}

// Brings the tiles in line with the delegate while keeping those whose object is still present,
// together with their loaded images. Does nothing without a delegate or after teardown().
void TiledImagesViewer::reloadData()
{
    if (!m_delegate || m_tornDown)
        return;
    const int count = m_delegate->numberOfImages();
    std::vector<TiledImagesViewerItemView *> wanted;
    for (int i = 0; i < count; ++i) {
        const QVariant object = m_delegate->representedObjectForImageAtIndex(i);
        TiledImagesViewerItemView *view = findItemViewForRepresentedObject(object);
        // A tile is used once per reload, so an object listed twice gets two tiles. Moving a found
        // tile to the back puts the list in the delegate's order and also lets the search find the
        // second tile of a repeated object: with tiles P1 and P2 for the same object, P1 goes
        // behind P2 and the next search meets P2.
        if (view && std::find(wanted.begin(), wanted.end(), view) == wanted.end()) {
            m_itemViews.erase(std::find(m_itemViews.begin(), m_itemViews.end(), view));
            m_itemViews.push_back(view);
        } else {
            view = createItemViewForRepresentedObject(object);
        }
        wanted.push_back(view);
    }
    // Works on a copy, because removeItemView() takes entries out of m_itemViews during the loop.
    const std::vector<TiledImagesViewerItemView *> all = m_itemViews;
    for (auto *view : all)
        if (std::find(wanted.begin(), wanted.end(), view) == wanted.end())
            removeItemView(view);
    if (m_delegate->implementsKeyOfRepresentedObjectForSorting()) {
        const QString key = m_delegate->keyOfRepresentedObjectForSorting();
        // An empty key keeps the delegate's order, and tiles with equal values keep theirs.
        if (!key.isEmpty())
            std::stable_sort(m_itemViews.begin(), m_itemViews.end(), [&](auto *a, auto *b) {
                return sortValue(a->representedObject(), key) < sortValue(b->representedObject(), key);
            });
    } else {
        // The delegate gets the list itself and can rearrange it in place.
        m_delegate->customReSortItemViewsInArray(m_itemViews);
    }
    // Tiles that have an image are queued too, as loadNextImage() also renews title, tool tip and
    // small icon. If a round of loading is under way, loadImages() returns at once and that round
    // goes on with this new queue.
    m_itemViewsToCheckForImages.assign(m_itemViews.begin(), m_itemViews.end());
    loadImages();
    layoutItemViewsAnimated(true);
}

// Fills rows from the left and breaks when a tile and the spacing after it no longer fit. With a
// width of 350, tiles of 100 and a spacing of 10, tiles start at 10, 120 and 230; the fourth would
// end at 450 and opens the next row. The test for an empty row puts at least one tile in each,
// however narrow the grid.
void TiledImagesViewer::layoutItemViewsAnimated(bool animated)
{
    ViewAnimator animator(animated);
    const qreal w = m_itemViewSize.width(), h = m_itemViewSize.height();
    const qreal spacing = qreal(m_itemViewSpacing);
    qreal y = qreal(m_topSpacing);
    qreal x = spacing;
    std::vector<TiledImagesViewerItemView *> row;
    for (auto *view : m_itemViews) {
        if (!row.empty() && x + w + spacing > width()) {
            relayoutItemViewsInRow(row, x, animated);
            // Dropping the fraction keeps the positions on whole pixels, here and for x below.
            y = qreal(qint64(y + h + spacing));
            row.clear();
            x = spacing;
        }
        // A dragged tile keeps its place under the pointer, but its slot still counts below and
        // stays open as a gap.
        if (!view->isCurrentlyDragging()) {
            const QRect frame{int(x), int(y), int(w), int(h)};
            if (animated && !view->isHidden())
                animator.setFrame(view, frame);
            else
                ViewAnimator::setFrameDirectly(view, frame);
        }
        view->show();
        x = qreal(qint64(x + w + spacing));
        row.push_back(view);
    }
    if (!row.empty())
        relayoutItemViewsInRow(row, x, animated);
    reorderImageViewsForDragging();
}

// Shifts one finished row to the middle, each by its own width, so a short last row is centred
// too. The total includes the spacing at both ends: three tiles of 100 with a spacing of 10 give
// 340, and a grid 350 wide shifts them by 5.
void TiledImagesViewer::relayoutItemViewsInRow(const std::vector<TiledImagesViewerItemView *> &row,
                                               qreal totalWidth, bool animated)
{
    if (!m_itemsCentered)
        return;
    const int offset = int(width() / 2.0) - int(totalWidth) / 2;
    ViewAnimator animator(animated);
    for (auto *view : row) {
        if (view->isCurrentlyDragging())
            continue;
        // Starts from the frame the tile is heading for, since an animated tile has not yet left
        // its old one.
        const QRect frame = ViewAnimator::targetFrame(view).translated(offset, 0);
        if (animated)
            animator.setFrame(view, frame);
        else
            ViewAnimator::setFrameDirectly(view, frame);
    }
}

// Follows the same rule for breaking rows as the layout. For 7 tiles of 100 by 100 with a spacing
// of 10 in a width of 350, there are 3 columns and 3 rows, which gives 3 times 110 less 10, or
// 320, plus the space at top and bottom.
int TiledImagesViewer::requiredHeightForWidth(int width) const
{
    const int count = countOfItemViews();
    if (count == 0)
        return int(m_topSpacing + m_bottomSpacing);
    const float s = float(m_itemViewSpacing);
    const float columns = std::max(1.0f, std::floor((float(width) - s) / (float(m_itemViewSize.width()) + s)));
    const float rows = std::ceil(float(count) / columns);
    return int(float(m_topSpacing) + rows * (float(m_itemViewSize.height()) + s) - s
               + float(m_bottomSpacing));
}

// Turns a point into a position from 0 to the number of tiles, where the number itself means after
// the last. Take 7 centred tiles of 100 by 100, a spacing of 10 and a width of 350: the point 130,
// 130 lies in row 1, which is shifted by 15, so 115 falls in column 1 and the index is 4.
int TiledImagesViewer::indexForPoint(const QPointF &point) const
{
    const int count = countOfItemViews();
    const QRectF bounds(rect());
    if (point.y() < bounds.top() - 30)
        return 0;
    if (point.y() > bounds.top() + bounds.height() + 50)
        return count;
    const float x0 = std::clamp(float(point.x()), float(bounds.left()), float(bounds.left() + bounds.width()));
    const float y = std::clamp(float(point.y()), float(bounds.top()), float(bounds.top() + bounds.height()));
    const float s = float(m_itemViewSpacing), W = float(m_itemViewSize.width()),
                H = float(m_itemViewSize.height()), w = float(bounds.width());
    const int row = int(std::floor(y / (H + s)));
    const int columns = std::max(1, int(std::floor((w - s) / (s + W))));
    float x = x0;
    if (m_itemsCentered && count > 0) {
        // A full row holds all columns and the last one the remainder. With 7 tiles in 3 columns
        // the last row has 1 and is shifted by 125 instead of 15.
        const int n = row < count / columns ? columns : count % columns;
        x -= float(int((w - (float(n) * W + float(n - 1) * s)) * 0.5f));
    }
    // The column can equal the number of columns: a point past the right end of a row means the
    // first place of the next.
    const int column = std::min(columns, int(std::floor(x / (s + W))));
    const int index = row * columns + column;
    // Points left of a centred first row come out negative and count as 0; those past the last
    // tile give the count.
    if (index >= count)
        return count;
    return index <= 0 ? 0 : index;
}

// Keeps at most one tile selected; null clears the selection.
void TiledImagesViewer::setSelectedItemView(TiledImagesViewerItemView *view)
{
    if (view == m_selectedItemView)
        return;
    if (m_selectedItemView)
        m_selectedItemView->setIsSelected(false);
    m_selectedItemView = view;
    if (view)
        view->setIsSelected(true);
}

void TiledImagesViewer::scrollItemViewToVisible(TiledImagesViewerItemView *view)
{
    QScrollArea *area = enclosingScrollArea(this);
    if (!view || !area)
        return;
    QRect frame = ViewAnimator::targetFrame(view);
    // The space above and below is brought into view as well, but just when the viewport has room
    // for it and the tile together.
    if (area->viewport()->height() > frame.height() + m_topSpacing + m_bottomSpacing)
        frame.adjust(0, -int(m_topSpacing), 0, int(m_bottomSpacing));
    // The centre with half the size as margin on each side asks for the whole frame to be visible.
    area->ensureVisible(frame.center().x(), frame.center().y(), frame.width() / 2, frame.height() / 2);
}

void TiledImagesViewer::loadImages()
{
    // One round of loading runs at a time; the flag falls when the queue is empty.
    if (m_isCurrentlyQueryingImages || m_itemViewsToCheckForImages.empty())
        return;
    m_isCurrentlyQueryingImages = true;
    loadNextImage();
}

// m_imageLoadingFrequency is a pause in seconds: 0.05 waits 50 ms. Going through the event loop
// lets input be handled between pictures and keeps a delegate that answers at once from nesting
// call upon call.
void TiledImagesViewer::scheduleNextImage()
{
    const int generation = m_generation;
    QPointer<TiledImagesViewer> self(this);
    QTimer::singleShot(int(std::lround(m_imageLoadingFrequency * 1000)), this, [self, generation] {
        if (self && self->m_generation == generation)
            self->loadNextImage();
    });
}

void TiledImagesViewer::loadNextImage()
{
    // Views torn down meanwhile drop out of the queue.
    m_itemViewsToCheckForImages.erase(std::remove(m_itemViewsToCheckForImages.begin(),
                                                  m_itemViewsToCheckForImages.end(), nullptr),
                                      m_itemViewsToCheckForImages.end());
    if (m_itemViewsToCheckForImages.empty() || !m_delegate) {
        m_isCurrentlyQueryingImages = false;
        return;
    }
    // The first queued tile in the visible part goes next, so the tiles in view fill before the
    // rest. The choice is made anew for each picture and therefore follows the scrolling.
    auto chosen = m_itemViewsToCheckForImages.begin();
    if (QScrollArea *area = enclosingScrollArea(this)) {
        const QRect visible(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value(),
                            area->viewport()->width(), area->viewport()->height());
        for (auto it = m_itemViewsToCheckForImages.begin(); it != m_itemViewsToCheckForImages.end(); ++it) {
            if (ViewAnimator::targetFrame(*it).intersects(visible)) {
                chosen = it;
                break;
            }
        }
    }
    // Guarded because the tile may be deleted before its picture arrives.
    QPointer<TiledImagesViewerItemView> view = *chosen;
    m_itemViewsToCheckForImages.erase(chosen);
    const QVariant object = view->representedObject();
    view->setTitle(m_delegate->titleForRepresentedObject(object));
    view->setToolTip(m_delegate->toolTipForRepresentedObject(object));
    view->setSmallIconNextToTitle(m_delegate->smallImageNextToTitleForRepresentedObject(object));
    if (!view->image().isNull()) {
        scheduleNextImage();
        return;
    }
    const int generation = m_generation;
    QPointer<TiledImagesViewer> self(this);
    // The next request is scheduled from this callback alone, so the delegate has to call it for
    // each picture, with a null image if there is none; otherwise loading stops here. It may call
    // it at once or later.
    m_delegate->imageForRepresentedObject(object, [self, view, generation](const QImage &delivered) {
        if (!self || self->m_generation != generation)
            return;
        QImage image = delivered;
        const QSizeF limit = self->m_maximumImageWidthToKeep;
        // Scaling down saves the memory of full-size pictures; an empty limit turns it off.
        if (!image.isNull() && !limit.isEmpty()
            && (image.width() > limit.width() || image.height() > limit.height())) {
            const QSizeF fitted = TQDrawing_GeometryHelper::proportionallyScaleSize(image.size(), limit);
            image = image.scaled(fitted.toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (view)
            view->setImage(image);
        self->scheduleNextImage();
    });
}

// The tiles go back to empty outlines. Their pictures are asked for again after the next
// reloadData(), which queues tiles without an image along with the others.
void TiledImagesViewer::forceFlushAllCachedImages()
{
    for (auto *view : m_itemViews)
        view->setImage(QImage());
}

void TiledImagesViewer::reorderImageViewsForDragging()
{
    for (auto *view : m_itemViews)
        if (view->isCurrentlyDragging())
            view->raise();
}

void TiledImagesViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Not animated, so the tiles keep up with the edge while the grid is being resized.
    layoutItemViewsAnimated(false);
}

// Raw image data is accepted without asking the delegate. Among files, one that the delegate
// refuses turns down the whole drop. With checkEmptyFiles false, as during dragging, a file of
// size 0 is let through unasked. Remote addresses are passed over, and a drop of nothing else is
// refused.
bool TiledImagesViewer::acceptsDrop(const QMimeData *mime, bool checkEmptyFiles) const
{
    if (!mime || !m_delegate)
        return false;
    if (mime->hasImage())
        return true;
    if (!mime->hasUrls())
        return false;
    int files = 0;
    for (const QUrl &url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if ((checkEmptyFiles || QFileInfo(path).size() > 0) && !m_delegate->canAddNewImageFromFile(path))
            return false;
        ++files;
    }
    return files > 0;
}

void TiledImagesViewer::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrop(event->mimeData(), false))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TiledImagesViewer::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrop(event->mimeData(), false))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TiledImagesViewer::dropEvent(QDropEvent *event)
{
    if (prepareForDragOperation(event->mimeData()) && performDragOperation(event->mimeData(), event->position()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool TiledImagesViewer::performDragOperation(const QMimeData *mime, const QPointF &point)
{
    if (!mime || !m_delegate)
        return false;
    QPointer<TiledImagesViewer> self(this);
    bool handed = false;
    for (const QUrl &url : mime->urls()) {
        // Adding a file hands control to the delegate, which may tear down or delete the grid, so
        // both are tested again before each file.
        if (!self || !m_delegate)
            break;
        if (!url.isLocalFile())
            continue;
        m_delegate->addNewImageFromFile(url.toLocalFile(), indexForPoint(point));
        handed = true;
    }
    // Image data is used just when no local file was handed over, so a drag that carries a file
    // and its picture adds it once.
    if (!handed && self && m_delegate && mime->hasImage()) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // The delegate takes encoded bytes, and PNG keeps the pixels without loss.
        qvariant_cast<QImage>(mime->imageData()).save(&buffer, "PNG");
        m_delegate->addNewImageFromData(data, indexForPoint(point));
    }
    return true;
}

// The order matters: the flag stops reloadData(), the raised generation disarms waiting timers and
// deliveries, and the delegate goes before the tiles so that none of them can reach it while being
// deleted.
void TiledImagesViewer::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    ++m_generation;
    m_delegate = nullptr;
    for (auto *view : m_itemViews) {
        view->teardown();
        delete view;
    }
    m_itemViews.clear();
    m_itemViewsToCheckForImages.clear();
    m_selectedItemView = nullptr;
    m_isCurrentlyQueryingImages = false;
}
