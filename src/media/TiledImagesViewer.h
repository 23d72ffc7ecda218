#pragma once

#include "controls/ImagePopUpButton.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class QMimeData;
class TiledImagesViewer;
class TiledImagesViewerItemView;

// The data source and delegate of a TiledImagesViewer. Items are identified by their
// represented objects: equal objects stand for the same item across reloads.
class TiledImagesViewerDelegateProtocol
{
public:
    virtual ~TiledImagesViewerDelegateProtocol() = default;
    using ImageCompletion = std::function<void(const QImage &image)>;

    virtual int numberOfImages() = 0;
    virtual QVariant representedObjectForImageAtIndex(int index) = 0;
    // Delivers the thumbnail once, at once or later, on the main thread (a null image for none).
    virtual void imageForRepresentedObject(const QVariant &object, ImageCompletion completion) = 0;
    virtual QString titleForRepresentedObject(const QVariant &object) = 0;

    // An empty key keeps the delegate's order.
    virtual bool implementsKeyOfRepresentedObjectForSorting() const { return false; }
    virtual QString keyOfRepresentedObjectForSorting() { return {}; }
    // Asked only when the delegate has no sorting key method.
    virtual void customReSortItemViewsInArray(std::vector<TiledImagesViewerItemView *> &views)
    {
        Q_UNUSED(views);
    }
    virtual bool canReorderItemWithRepresentedObject(const QVariant &object)
    {
        Q_UNUSED(object);
        return false;
    }
    virtual void reorderItemWithRepresentedObject(const QVariant &object, int toIndex)
    {
        Q_UNUSED(object);
        Q_UNUSED(toIndex);
    }
    virtual QImage smallImageNextToTitleForRepresentedObject(const QVariant &object)
    {
        Q_UNUSED(object);
        return {};
    }
    // The item's tool tip; none by default.
    virtual QString toolTipForRepresentedObject(const QVariant &object)
    {
        Q_UNUSED(object);
        return {};
    }
    // The item's options menu (the viewer deletes it after it closed), or null.
    virtual QMenu *optionsMenuForRepresentedObject(const QVariant &object)
    {
        Q_UNUSED(object);
        return nullptr;
    }
    virtual double edgeRadiusForImageForRepresentedObject(const QVariant &object)
    {
        Q_UNUSED(object);
        return 0;
    }
    virtual void itemViewHasBeenClicked(TiledImagesViewerItemView *view, const QVariant &object)
    {
        Q_UNUSED(view);
        Q_UNUSED(object);
    }
    virtual bool canAddNewImageFromFile(const QString &path)
    {
        Q_UNUSED(path);
        return false;
    }
    virtual void addNewImageFromFile(const QString &path, int index)
    {
        Q_UNUSED(path);
        Q_UNUSED(index);
    }
    virtual void addNewImageFromData(const QByteArray &data, int index)
    {
        Q_UNUSED(data);
        Q_UNUSED(index);
    }
};

// One item of the grid: the picture, its title (with an optional small icon) below, a
// selection background, an options button while the pointer is over it.
class TiledImagesViewerItemView : public QWidget, public ImagePopUpButtonDelegate
{
    Q_OBJECT
public:
    TiledImagesViewerItemView(const QRect &frame, const QVariant &representedObject,
                              TiledImagesViewer *viewer);
    ~TiledImagesViewerItemView() override;

    QVariant representedObject() const { return m_representedObject; }
    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QImage smallIconNextToTitle() const { return m_smallIcon; }
    void setSmallIconNextToTitle(const QImage &icon);
    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool selected);
    bool isCurrentlyDragging() const { return m_isCurrentlyDragging; }
    void setIsCurrentlyDragging(bool dragging) { m_isCurrentlyDragging = dragging; }
    ImagePopUpButton *optionsPopUpButton() const { return m_optionsButton; }

    QRectF rectForImage() const;
    static QColor selectionColor();
    QMenu *menuForImagePopUpButton(ImagePopUpButton *button) override;
    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TiledImagesViewerDelegateProtocol *delegate() const;
    void updateCursor();

    QPointer<TiledImagesViewer> m_viewer;
    QVariant m_representedObject;
    QImage m_image;
    QString m_title;
    QImage m_smallIcon;
    bool m_isSelected = false;
    bool m_isCurrentlyDragging = false;
    bool m_mouseIsDown = false;
    QPointF m_draggingStartPoint;
    QPointer<ImagePopUpButton> m_optionsButton;
};

// A grid of thumbnails fed by a delegate: one item view per represented object, reused across
// reloads; pictures are asked for lazily, one at a time, visible items first; rows optionally
// centred; items can be reordered by dragging, clicked and carry an options menu; one item is
// selected (by the delegate). Accepts dropped picture files and picture data for the delegate.
class TiledImagesViewer : public QWidget
{
    Q_OBJECT
public:
    TiledImagesViewer(const QRect &frame, bool registerForDraggedTypes, QWidget *parent = nullptr);
    ~TiledImagesViewer() override;

    TiledImagesViewerDelegateProtocol *tiledImagesViewerDelegate() const { return m_delegate; }
    void setTiledImagesViewerDelegate(TiledImagesViewerDelegateProtocol *delegate)
    {
        m_delegate = delegate;
    }
    QSizeF itemViewSize() const { return m_itemViewSize; }
    void setItemViewSize(const QSizeF &size) { m_itemViewSize = size; }
    qint64 itemViewSpacing() const { return m_itemViewSpacing; }
    void setItemViewSpacing(qint64 spacing) { m_itemViewSpacing = spacing; }
    qint64 topSpacing() const { return m_topSpacing; }
    void setTopSpacing(qint64 spacing) { m_topSpacing = spacing; }
    qint64 bottomSpacing() const { return m_bottomSpacing; }
    void setBottomSpacing(qint64 spacing) { m_bottomSpacing = spacing; }
    bool itemsAreShadowed() const { return m_itemsAreShadowed; }
    void setItemsAreShadowed(bool shadowed) { m_itemsAreShadowed = shadowed; }
    bool itemsCentered() const { return m_itemsCentered; }
    void setItemsCentered(bool centered) { m_itemsCentered = centered; }
    double imageLoadingFrequency() const { return m_imageLoadingFrequency; }
    void setImageLoadingFrequency(double seconds) { m_imageLoadingFrequency = seconds; }
    QSizeF maximumImageWidthToKeep() const { return m_maximumImageWidthToKeep; }
    void setMaximumImageWidthToKeep(const QSizeF &size) { m_maximumImageWidthToKeep = size; }

    void reloadData();
    void layoutItemViewsAnimated(bool animated);
    int requiredHeightForWidth(int width) const;
    int indexForPoint(const QPointF &point) const;
    TiledImagesViewerItemView *findItemViewForRepresentedObject(const QVariant &object) const;
    TiledImagesViewerItemView *createItemViewForRepresentedObject(const QVariant &object);
    void removeItemView(TiledImagesViewerItemView *view);
    int indexOfItemView(TiledImagesViewerItemView *view) const;
    int countOfItemViews() const { return int(m_itemViews.size()); }
    const std::vector<TiledImagesViewerItemView *> &itemViews() const { return m_itemViews; }
    TiledImagesViewerItemView *selectedItemView() const { return m_selectedItemView; }
    void setSelectedItemView(TiledImagesViewerItemView *view);
    void scrollItemViewToVisible(TiledImagesViewerItemView *view);
    void loadImages();
    bool isCurrentlyQueryingImages() const { return m_isCurrentlyQueryingImages; }
    void forceFlushAllCachedImages();
    void reorderImageViewsForDragging();
    void teardown();

    // Drops: whether the data may come in (entering does not ask about empty files, the drop
    // itself does), and handing it to the delegate at the index for the point.
    bool draggingEntered(const QMimeData *mime) const { return acceptsDrop(mime, false); }
    bool prepareForDragOperation(const QMimeData *mime) const { return acceptsDrop(mime, true); }
    bool performDragOperation(const QMimeData *mime, const QPointF &point);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void loadNextImage();
    void scheduleNextImage();
    void relayoutItemViewsInRow(const std::vector<TiledImagesViewerItemView *> &row, qreal totalWidth,
                                bool animated);
    bool acceptsDrop(const QMimeData *mime, bool checkEmptyFiles) const;

    TiledImagesViewerDelegateProtocol *m_delegate = nullptr;
    std::vector<TiledImagesViewerItemView *> m_itemViews;
    std::vector<QPointer<TiledImagesViewerItemView>> m_itemViewsToCheckForImages;
    bool m_isCurrentlyQueryingImages = false;
    QSizeF m_itemViewSize{128, 128};
    qint64 m_itemViewSpacing = 16;
    qint64 m_topSpacing = 16;
    qint64 m_bottomSpacing = 16;
    bool m_itemsAreShadowed = false;
    bool m_itemsCentered = false;
    double m_imageLoadingFrequency = 0;
    QSizeF m_maximumImageWidthToKeep;
    QPointer<TiledImagesViewerItemView> m_selectedItemView;
    bool m_tornDown = false;
    // Bumped by teardown so that scheduled loader steps find nothing to do.
    int m_generation = 0;
};
