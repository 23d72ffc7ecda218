#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class BaseConfiguration;
class InteractiveTreeView;
class InteractiveTreeViewBaseInfo;
class InteractiveTreeViewRenderer;
struct InteractiveTreeViewRenderOptions;

// What every viewer of the interactive tree offers its tree view and the pane around it. A
// viewer draws the tree view's info container and reports input back to the tree view.
class InteractiveTreeViewBaseViewer : public QWidget
{
    Q_OBJECT
public:
    explicit InteractiveTreeViewBaseViewer(InteractiveTreeView *treeView);
    ~InteractiveTreeViewBaseViewer() override;

    InteractiveTreeView *treeView() const { return m_treeView; }
    virtual QString viewerClassName() const = 0;
    // The viewer's own options, when it has any (none here).
    virtual BaseConfiguration *configuration() const { return nullptr; }

    virtual float zoom() const = 0;
    virtual void setZoom(float zoom) = 0;
    // Where the info is drawn, in the viewer's coordinates; (0, 0) when it is not shown.
    virtual QPointF screenPointOfInfo(const InteractiveTreeViewBaseInfo *info) const = 0;

    virtual void forceHideOverlayViews() {}
    virtual void reshowOverlayViews() {}
    virtual void disableAnimationsForNextUpdate() {}
    virtual void willBeginLiveResize() {}
    virtual void didEndLiveResize() {}
    virtual void updateTrackingAreas() {}
    virtual QWidget *viewForFirstResponder() { return this; }

    virtual bool canCreateHighResolutionScreenshot() const { return false; }
    virtual QImage generateHighResolutionScreenshotAsPlatformImage() { return {}; }
    virtual bool canSizeToFitZoomForAllContent() const { return false; }
    virtual void sizeToFitZoomForAllContent() {}
    virtual bool hasSuitableBackgroundToHideBorders() const { return true; }
    // 0 when nothing is drawn near the top border, up to 1 when cards reach under it.
    virtual qreal objectsNearTopBorderFactor() const { return 0; }

    // Calls of the tree view around a build of its info container.
    virtual void infoContainerWillRebuild() {}
    virtual void infoContainerDidRebuild(bool rootObjectHasChanged) = 0;
    virtual void selectionDidChange() { update(); }
    virtual void edgeInsetsDidChange() { update(); }

    virtual void teardown();

protected:
    // Tells the tree view's delegate of a click on the info (or into empty space when null) at a
    // point of the viewer.
    void reportClick(InteractiveTreeViewBaseInfo *info, const QPointF &point, Qt::MouseButton button,
                     int clickCount);
    // A click on the hovered card's focus or actions button, told to the delegate (false when
    // the point is on neither).
    bool reportOverlayButtonClick(InteractiveTreeViewBaseInfo *hovered, const QRectF &focusButton,
                                  const QRectF &actionsButton, const QPointF &point);
    // The hovered card's buttons and the notice of a tree cut short, drawn over the tree.
    void paintOverlayButtons(QPainter &painter, InteractiveTreeViewRenderer &renderer,
                             const QRectF &focusButton, const QRectF &actionsButton,
                             const InteractiveTreeViewRenderOptions &options);
    void paintTruncatedNotice(QPainter &painter, bool dark);
    // The looks of the tree view's configuration and, for the screen, its selection and the
    // hovered info.
    InteractiveTreeViewRenderOptions renderOptionsWithZoom(qreal zoom, bool forScreen,
                                                           const InteractiveTreeViewBaseInfo *hovered) const;
    // The tree view's delegate is told of the info under the pointer.
    void reportHover(InteractiveTreeViewBaseInfo *info);
    // Where the buttons sit on a card shown at a rectangle of the viewer (empty when the info
    // has no such button or the card is not shown).
    static constexpr qreal OverlayButtonSize = 24;
    static QRectF focusButtonRectOnCard(const InteractiveTreeViewBaseInfo *info, const QRectF &card);
    static QRectF actionsButtonRectOnCard(const InteractiveTreeViewBaseInfo *info, const QRectF &card);

private:
    QPointer<InteractiveTreeView> m_treeView;
};
