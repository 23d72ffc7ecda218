#pragma once

#include "core/media/MediaContainerListController.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QStaticText>

#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QMimeData;
class MediaContainerListView;

// Where one item of the list stands (content coordinates). Light records, made by the view's
// layout pass; the view hit-tests and paints through them.
class MediaContainerListViewItemView
{
public:
    virtual ~MediaContainerListViewItemView() = default;
    virtual bool isGroupItemView() const = 0;
    MediaContainerListControllerBaseItem *item() const { return m_item; }
    QRect frame() const { return m_frame; }

protected:
    friend class MediaContainerListView;
    MediaContainerListControllerBaseItem *m_item = nullptr;
    QRect m_frame;
    // The item's title as the layout pass found it (painted from here).
    QString m_title;
};

// A medium: its thumbnail square and its title below it.
class MediaContainerListViewMediaRelationItemView : public MediaContainerListViewItemView
{
public:
    bool isGroupItemView() const override { return false; }
    MediaContainerListControllerMediaRelationItem *mediaItem() const
    {
        return static_cast<MediaContainerListControllerMediaRelationItem *>(m_item);
    }
    QRect thumbnailRect() const { return m_thumbnailRect; }
    QRect titleRect() const { return m_titleRect; }

private:
    friend class MediaContainerListView;
    QRect m_thumbnailRect;
    QRect m_titleRect;
};

// A group: its header line (the frame) and the title within it.
class MediaContainerListViewGroupItemView : public MediaContainerListViewItemView
{
public:
    bool isGroupItemView() const override { return true; }
    MediaContainerListControllerGroupItem *groupItem() const
    {
        return static_cast<MediaContainerListControllerGroupItem *>(m_item);
    }
    QRect rectOfTitle() const { return m_titleRect; }
    // The header and everything of the group below it.
    QRect boxRect() const { return m_boxRect; }

private:
    friend class MediaContainerListView;
    QRect m_titleRect;
    QRect m_boxRect;
};

// What the list view asks and tells. A mouse answer of true means the delegate handled the
// click; false lets the view select as its selection style does.
class MediaContainerListViewDelegate
{
public:
    virtual ~MediaContainerListViewDelegate() = default;
    virtual bool mouseDownOnMediaContainerListViewItemView(MediaContainerListViewItemView * /*itemView*/,
                                                           QMouseEvent * /*event*/,
                                                           MediaContainerListView * /*view*/)
    {
        return false;
    }
    virtual bool mouseUpOnMediaContainerListViewItemView(MediaContainerListViewItemView * /*itemView*/,
                                                         QMouseEvent * /*event*/, MediaContainerListView * /*view*/)
    {
        return false;
    }
    virtual void mediaContainerListViewDidScroll(MediaContainerListView * /*view*/) {}
    virtual void mediaContainerListViewWantsDelegateToDeleteMediaItems(MediaContainerListView * /*view*/,
                                                                       const MediaContainerListItems & /*items*/)
    {
    }
    // Files dropped on the list (only when dropping is allowed); true when taken.
    virtual bool mediaContainerListViewDidReceiveDroppedFiles(MediaContainerListView * /*view*/,
                                                              const QStringList & /*filePaths*/,
                                                              BaseObject * /*onObject*/)
    {
        return false;
    }
};

// The grouped thumbnails of a MediaContainerListController. Lays the whole tree out in one pass
// (records only, no widget per item), paints only what is visible and asks the shared
// thumbnail cache for the pictures it shows; an item redraws when its thumbnail arrives.
//
// Selection styles: 0 the selected media are framed, a click selects (Ctrl adds, Shift
// extends); 2 picking: a click toggles, picked media carry a check mark.
class MediaContainerListView : public QAbstractScrollArea, public MediaContainerListControllerDelegate
{
    Q_OBJECT
public:
    // Media dragged out: the object IDs of their relations (or media), one a line.
    static inline const QString MediaIDsMimeType = QStringLiteral("application/x-arborlore.media-ids");

    // A hidden view lays out when it is shown or asked for its layout records.
    MediaContainerListView(MediaContainerListController *controller, const QRect &frame = QRect(),
                           QWidget *parent = nullptr);
    ~MediaContainerListView() override;
    void teardown();

    MediaContainerListController *mediaContainerListController() const { return m_controller; }
    MediaContainerListViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(MediaContainerListViewDelegate *delegate) { m_delegate = delegate; }

    int nonGroupItemHeight() const { return m_itemHeight; }
    void setNonGroupItemHeight(int height);
    int selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(int style);
    void setDrawsWhiteBackground(bool draws);
    bool supportsDraggingMedia() const { return m_supportsDragging; }
    void setSupportsDraggingMedia(bool supports) { m_supportsDragging = supports; }
    bool supportsDroppingMedia() const { return m_supportsDropping; }
    void setSupportsDroppingMedia(bool supports);
    bool showsContextMenu() const { return m_showsContextMenu; }
    void setShowsContextMenu(bool shows) { m_showsContextMenu = shows; }
    bool userInterfaceColorMode() const { return m_dark; }
    // True: dark colours.
    void setUserInterfaceColorMode(bool dark);
    void setTintColor(const QColor &color);
    double topLevelSpaceScaling() const { return m_topLevelScaling; }
    void setTopLevelSpaceScaling(double scaling);
    double innerGroupSpaceScaling() const { return m_innerScaling; }
    void setInnerGroupSpaceScaling(double scaling);
    QMargins edgeInsets() const { return m_edgeInsets; }
    void setEdgeInsets(const QMargins &insets);
    // The content point at the top left of the visible part. An offset beyond what the
    // content allows now is taken as far as it goes and completed once the content has grown
    // (a pane restoring its place before it has its final size), until the user scrolls.
    QPoint scrollingOffset() const;
    void setScrollingOffset(const QPoint &offset);
    void updateTrackingAreas() { viewport()->update(); }

    // Layout records, in the order laid out.
    const std::vector<std::unique_ptr<MediaContainerListViewItemView>> &itemViews() const
    {
        layoutIfNeeded();
        return m_itemViews;
    }
    MediaContainerListViewItemView *itemViewForItem(const MediaContainerListControllerBaseItem *item) const;
    // The item view under a point of the viewport, or null.
    MediaContainerListViewItemView *itemViewAtPoint(const QPoint &viewportPoint) const;
    // An item's frame in viewport coordinates (null when it is not laid out).
    QRect viewportRectForItem(const MediaContainerListControllerBaseItem *item) const;
    void scrollItemToVisible(const MediaContainerListControllerBaseItem *item);
    int contentHeight() const
    {
        layoutIfNeeded();
        return m_contentHeight;
    }
    // Thumbnails held by the view (the visible ones and a little around them).
    int heldThumbnailCount() const { return int(m_thumbnails.size()); }
    // Thumbnail requests made so far.
    int thumbnailRequestCount() const { return m_thumbnailRequests; }
    QMenu *contextMenuForSelection();

    // MediaContainerListControllerDelegate
    void mediaContainerListControllerDidChangeSelectedItemsTo(MediaContainerListController *controller,
                                                              const MediaContainerListItems &selected,
                                                              const MediaContainerListItems &oldSelected) override;
    void mediaContainerListControllerDidUpdate(MediaContainerListController *controller,
                                               const MediaContainerListItems &added,
                                               const MediaContainerListItems &removed,
                                               const MediaContainerListItems &contentUpdated,
                                               const MediaContainerListItems &geometryUpdated) override;

Q_SIGNALS:
    void didScroll();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Lays out now when visible; a hidden view lays out when it is shown or asked.
    void relayout();
    void layoutIfNeeded() const;
    // mayNarrowForScrollBar: at the width widthToLayOut() gives, else at the viewport's.
    void layoutPass(bool mayNarrowForScrollBar = true);
    // The width to lay out at: the viewport's, less the scroll bar's when a hidden bar is sure
    // to be shown for this content (so that showing it does not lay out a second time).
    int widthToLayOut() const;
    // The indices of the item views whose painted area meets a content rectangle, in layout
    // order.
    std::vector<int> itemViewIndicesIn(const QRect &contentRect) const;
    static QRect paintedRect(const MediaContainerListViewItemView *view);
    void updateScrollBars();
    int cellWidth() const;
    int cellHeight() const;
    int itemSpacing() const;
    void layoutMedia(const MediaContainerListItems &items, int x, int width, int *y);
    // The box of a group shown compact: its media in rows under its title, of the width given.
    QSize compactGroupSize(const MediaContainerListControllerGroupItem *group, int maximumWidth, int titleWidth) const;
    struct PaintFonts;
    void paintGroup(QPainter &painter, const MediaContainerListViewGroupItemView *view, const QRect &frame,
                    const PaintFonts &fonts);
    void paintMedia(QPainter &painter, const MediaContainerListViewMediaRelationItemView *view, const QRect &frame,
                    bool selected, const PaintFonts &fonts);
    // A title laid out once for its width (elided when longer), kept while its item is near.
    const QStaticText &titleText(const MediaContainerListViewItemView *view, const QFont &font, int width);
    // The rounded box behind a compact group, drawn once a size.
    const QImage &groupBoxImage(const QSize &size, qreal ratio);
    QImage thumbnailFor(const MediaContainerListControllerMediaRelationItem *item);
    void dropFarThumbnails(const QRect &visibleContent);
    void selectByClick(MediaContainerListViewItemView *itemView, Qt::KeyboardModifiers modifiers);
    QMimeData *mimeDataForSelection() const;
    QColor textColor() const;
    QColor secondaryTextColor() const;
    QColor backgroundColor() const;

    QPointer<MediaContainerListController> m_controller;
    MediaContainerListViewDelegate *m_delegate = nullptr;
    int m_itemHeight = 64;
    int m_selectionStyle = 0;
    bool m_drawsWhiteBackground = false;
    bool m_supportsDragging = false;
    bool m_supportsDropping = false;
    bool m_showsContextMenu = false;
    bool m_dark = false;
    QColor m_tint = QColor(0x2f, 0x6f, 0xd6);
    double m_topLevelScaling = 1.0;
    double m_innerScaling = 1.0;
    QMargins m_edgeInsets;
    int m_contentHeight = 0;
    int m_laidOutWidth = -1;
    bool m_needsLayout = true;
    std::optional<int> m_pendingScrollValue;
    bool m_applyingScroll = false;
    bool m_tornDown = false;

    std::vector<std::unique_ptr<MediaContainerListViewItemView>> m_itemViews;
    QHash<const MediaContainerListControllerBaseItem *, MediaContainerListViewItemView *> m_viewsByItem;
    // Bands of BandHeight content pixels: the indices of the item views painted in each.
    static constexpr int BandHeight = 256;
    std::vector<std::vector<int>> m_bands;
    QHash<const MediaContainerListViewItemView *, QStaticText> m_titleTexts;
    QHash<quint64, QImage> m_groupBoxImages;
    QHash<const void *, QImage> m_thumbnails;
    QSet<const void *> m_requested;
    int m_thumbnailRequests = 0;
    QSet<const MediaContainerListControllerBaseItem *> m_selectedSet;
    MediaContainerListControllerBaseItem *m_anchor = nullptr;
    QPoint m_pressPoint;
    bool m_pressHandled = false;
    bool m_dragStarted = false;
};
