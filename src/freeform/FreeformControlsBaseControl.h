#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/forms/FreeformControlsBaseMenuItem.h"
#include "core/forms/UserInterfaceLayoutable.h"
#include "freeform/FreeformControlsControlClass.h"
#include "freeform/FreeformControlsSectionView.h"

#include <QPointer>
#include <QWidget>

class FreeformControlsSectionView;
class FreeformControlsView;
class QAction;
class QMenu;
class QVariantAnimation;

// Receives the choice of a menu built by FreeformControlsBaseControl::buildMenu….
class FreeformControlsMenuItemSelectedTarget
{
public:
    virtual ~FreeformControlsMenuItemSelectedTarget() = default;
    virtual void itemSelected(QAction *action) = 0;
};

// The base of every control of a form. A control is bound to one control description; it
// remembers which description change and which layout it has shown, gives the section's
// layouter its height and visibility, routes clicks to per-point hooks (a click the control does
// not take goes on to the form), offers its key views to the form's keyboard loop, paints a
// hover highlight and fades hover-only controls in and out.
//
// Made in two steps: the constructor makes the widget, initWithFrame() binds it (and may call
// replaced operations, which a constructor could not).
class FreeformControlsBaseControl : public QWidget,
                                    public UserInterfaceLayoutable,
                                    public FreeformControlsControlDescriptionDelegate,
                                    public FreeformControlsMenuItemSelectedTarget
{
    Q_OBJECT

public:
    static FreeformControlsControlClass controlClass()
    {
        static const FreeformControlsControlClassInfo info{
            "FreeformControlsBaseControl",
            []() -> FreeformControlsBaseControl * { return new FreeformControlsBaseControl; }};
        return &info;
    }
    virtual FreeformControlsControlClass classOfControl() const { return controlClass(); }

    FreeformControlsBaseControl();
    ~FreeformControlsBaseControl() override;

    // Replaced operations, in the order of the control's life.
    virtual void initWithFrame(const QRect &frame, FreeformControlsSectionView *sectionView,
                               FreeformControlsBaseControlDescriptionPtr controlDescription);
    virtual void buildContentViews() {}
    virtual void controlDescriptionHasBeenChanged();
    virtual void valueHasBeenChanged() {}
    virtual QRect contentRect() const;
    virtual void layoutContentViewsAnimated(bool animated);
    int requiredHeightForWidth(int width) override;
    virtual void mouseDownAtPoint(const QPoint &point) { Q_UNUSED(point); }
    virtual void mouseDraggedToPoint(const QPoint &point) { Q_UNUSED(point); }
    virtual void mouseUpWithCursorInside(bool inside, const QPoint &point)
    {
        Q_UNUSED(inside);
        Q_UNUSED(point);
    }
    virtual bool isResponderAndCanBecomeKeyAtPoint(const QPoint &point)
    {
        Q_UNUSED(point);
        return false;
    }
    virtual void shouldBecomeKeyView();
    virtual QWidget *firstKeyView() const { return nullptr; }
    virtual QWidget *lastKeyView() const { return firstKeyView(); }
    virtual bool needsCallsToMouseEnteredAndExited() const;
    // The pointer entered or left the control (for controls that need those calls).
    virtual void mouseInsideStateDidChange() {}
    virtual void itemWithTargetAndActionHasBeenCalled(FreeformControlsBaseMenuItem *item)
    {
        Q_UNUSED(item);
    }
    virtual void teardown();

    FreeformControlsSectionView *sectionView() const { return m_sectionView; }
    FreeformControlsView *freeformControlsView() const;
    FreeformControlsBaseControlDescription *controlDescription() const
    {
        return m_controlDescription.get();
    }
    const FreeformControlsBaseControlDescriptionPtr &controlDescriptionPtr() const
    {
        return m_controlDescription;
    }

    QRect targetFrame() const override { return m_targetFrame; }
    void setTargetFrame(const QRect &frame) override { m_targetFrame = frame; }
    bool shouldParticipateInLayout() const override;

    bool hasBeenLayoutedBefore() const { return m_hasBeenLayoutedBefore; }
    void setHasBeenLayoutedBefore(bool laidOut) { m_hasBeenLayoutedBefore = laidOut; }
    bool frameHasBeenAssignedFromOtherSimilarControl() const { return m_frameFromSimilarControl; }
    void setFrameHasBeenAssignedFromOtherSimilarControl(bool assigned)
    {
        m_frameFromSimilarControl = assigned;
    }
    quint64 lastUpdateMagicNumber() const { return m_lastUpdateMagicNumber; }
    quint64 lastLayoutMagicNumber() const { return m_lastLayoutMagicNumber; }
    bool mouseIsInside() const { return m_mouseIsInside; }
    bool mouseIsDown() const { return m_mouseIsDown; }
    bool mouseIsDownInside() const { return m_mouseIsDownInside; }

    int sizeMode() const;
    double sizeModeScaling() const;
    bool needsControlDescriptionHasBeenChangedCall() const;
    bool needsToLayout() const;

    QObject *platformViewToAttachUserInterfaceForFreeformControlsControlDescription(
        FreeformControlsBaseControlDescription *description) override;

    // Hover-only controls follow whether the pointer is inside the form.
    void mouseInsideFreeControlsViewStateChanged();
    // The hover highlight.
    void updateBackground();
    void updateBackgroundFrame();
    // 0..1 while the highlight is shown or fading in.
    qreal hoveredBackgroundOpacity() const { return m_hoverOpacity; }
    bool hasHoveredBackground() const { return m_hoverShown; }

    // Platform menus from the core's items; none for no items. Items run their action through
    // the target's itemSelected(). Icons are fitted into 14 × scaling points, except the first
    // one when scaleImageOfFirstMenuItem is false.
    QMenu *buildMenuFromFreeformControlMenuItems(const FreeformControlsMenuItems &items);
    QMenu *buildMenuFromFreeformControlMenuItems(const FreeformControlsMenuItems &items,
                                                 bool scaleImageOfFirstMenuItem);
    static QMenu *buildMenuFromFreeformControlMenuItems(
        const FreeformControlsMenuItems &items, bool scaleImageOfFirstMenuItem,
        FreeformControlsMenuItemSelectedTarget *target, double sizeModeScaling);
    // The core item behind an action of such a menu.
    static FreeformControlsBaseMenuItem *coreItemForAction(const QAction *action);
    // A target that runs the chosen item and touches nothing else, for menus whose choice may
    // rebuild what offered them.
    static FreeformControlsMenuItemSelectedTarget *chosenItemPerformer();
    void itemSelected(QAction *action) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Children hear of their window's activation through WindowActivate and WindowDeactivate.
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The window became or stopped being the active one, or the palette changed.
    virtual void windowStateDidChange() {}

private:
    void setMouseInside(bool inside);

    QPointer<FreeformControlsSectionView> m_sectionView;
    FreeformControlsBaseControlDescriptionPtr m_controlDescription;
    QRect m_targetFrame;
    bool m_hasBeenLayoutedBefore = false;
    bool m_frameFromSimilarControl = false;
    quint64 m_lastUpdateMagicNumber = 0;
    quint64 m_lastLayoutMagicNumber = 0;
    bool m_mouseIsInside = false;
    bool m_mouseIsDown = false;
    bool m_mouseIsDownInside = false;
    bool m_hasUpdatedMouseInsideStateAtLeastOnce = false;
    bool m_hoverShown = false;
    qreal m_hoverOpacity = 0.0;
    QPointer<QVariantAnimation> m_hoverAnimation;
    bool m_tornDown = false;
};
