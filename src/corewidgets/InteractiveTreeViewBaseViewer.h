#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class BaseConfiguration;
class InteractiveTreeView;
class InteractiveTreeViewBaseInfo;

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

private:
    QPointer<InteractiveTreeView> m_treeView;
};
