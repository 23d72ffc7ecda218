#pragma once

#include "ChartsCoreAnimationViewer.h"

#include "core/charts/ChartCompositorObjectsContainerChangesDelegate.h"
#include "core/charts/ChartsEditor.h"

#include <QHash>
#include <QLineF>
#include <QPointer>

class ChartCompositorShapeObject;
class ChartsEditor;

// The chart viewer of the chart editor: everything the viewer does, plus selecting objects by
// click (shift or command adds and removes) or rubber band, moving them by dragging (snapping
// to the edges and centres of objects in view) or with the arrow keys, resizing one by its
// handles, deleting with the delete key, and the outlines of the pages of a paginated chart.
// Every change goes through the editor and the container, so it is one undo step; while a drag
// is in progress (isCurrentlyAlteringObjects) the objects move without undo steps, and the
// finished drag is recorded as one. In read-only mode it is a plain viewer.
class ChartsCoreAnimationEditViewer : public ChartsCoreAnimationViewer,
                                      public ChartCompositorObjectsContainerChangesDelegate
{
    Q_OBJECT
public:
    explicit ChartsCoreAnimationEditViewer(QWidget *parent = nullptr);
    ~ChartsCoreAnimationEditViewer() override;

    void setChartCompositorObjectsContainer(std::shared_ptr<ChartCompositorObjectsContainer> container);
    ChartsEditor *chartsEditor() const { return m_editor; }
    void setIsInReadOnlyMode(bool readOnly);
    bool isInReadOnlyMode() const { return m_readOnly; }

    // Animations are off while counted up (nothing animates here yet; kept for the pane's
    // slide-in).
    void beginDisableAnimations() { ++m_animationsDisabled; }
    void endDisableAnimations() { m_animationsDisabled = std::max(0, m_animationsDisabled - 1); }
    bool areAnimationsDisabled() const { return m_animationsDisabled > 0; }

    bool isCurrentlyAlteringObjects() const { return m_drag != NoDrag; }
    QRectF visibleRectInObjectsSpace() const;
    // The view that takes the keyboard (delete, arrows).
    QWidget *contentView() { return this; }
    void deleteSelection();
    void makeChartsViewFirstResponder();

    // Where the resize handles of the one selected object lie (view coordinates); empty when
    // there are none.
    QList<QRectF> selectionHandleRectsInViewport() const;
    // Snapping distance, in view points.
    static constexpr double SnapDistance = 6;

    void teardown();

    // ChartCompositorObjectsContainerChangesDelegate
    void chartCompositorObjectsContainerDidChange(ChartCompositorObjectsContainer *container, int changeTypes,
                                                  const QList<BaseChartCompositorObject *> &objects) override;

protected:
    QRectF contentRect() const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum DragKind { NoDrag, PendingDrag, MoveDrag, ResizeDrag, RubberBandDrag };
    BaseChartCompositorObject *resizableSelectedObject() const;
    int handleAtViewportPoint(const QPointF &point) const;
    QPointF snappedDelta(const QPointF &delta);
    void applyLiveMove(const QPointF &delta);
    void applyLiveResize(const QPointF &containerPoint);
    void finishDrag();
    void endAlteringKeepingView();

    QPointer<ChartsEditor> m_editor;
    bool m_readOnly = false;
    int m_animationsDisabled = 0;
    DragKind m_drag = NoDrag;
    QPointF m_pressContainerPoint;
    QPoint m_pressViewportPoint;
    QPointF m_appliedDelta;
    int m_resizeHandle = -1;
    QHash<BaseChartCompositorObject *, QRectF> m_originalFrames;
    // Connector lines moved along with the boxes during a drag, with their points before it.
    QHash<ChartCompositorShapeObject *, QVector<QPointF>> m_originalConnectorPoints;
    QList<BaseChartCompositorObject *> m_selectionAtPress;
    QRectF m_rubberBand; // container coordinates
    QList<QLineF> m_snapGuides; // container coordinates
    QRectF m_frozenContentRect;
    bool m_panning = false;
    QPoint m_lastPanPoint;
    bool m_editTornDown = false;
};
