#pragma once

#include "core/edit/BaseEditContentController.h"
#include "core/forms/UserInterfaceLayoutable.h"

#include <QLabel>
#include <QPointer>
#include <QVariantMap>

#include "controls/ControlsSpinner.h"
#include <QWidget>

#include <limits>

class EditControllerView;
class EditControllerViewContentProviderView;

// The base of the views that show one content controller of an editor: cards, lists and the
// header. It takes part in its section's layouter, redoes its content only when the
// controller's update or layout number moved, shows the controller's progress indicator and
// placeholder texts, and tracks the pointer for hover effects.
//
// Made in two steps: the constructor makes the widget, initWithEditContentController() binds it
// and builds the content views (which replaced operations may do).
class BaseEditContentControllerView : public QWidget, public UserInterfaceLayoutable
{
    Q_OBJECT
public:
    BaseEditContentControllerView();
    ~BaseEditContentControllerView() override;

    virtual void initWithEditContentController(BaseEditContentControllerPtr editContentController,
                                               EditControllerViewContentProviderView *owner);

    BaseEditContentController *editContentController() const { return m_controller.get(); }
    EditControllerViewContentProviderView *contentProviderView() const;
    EditControllerView *editControllerView() const;
    // The style of the editor: 0 pane, 1 popover, 2 map overlay.
    int style() const;
    double scaling() const;

    QString sectionIdentifier() const { return m_sectionIdentifier; }
    void setSectionIdentifier(const QString &identifier) { m_sectionIdentifier = identifier; }
    bool hasBeenLayoutedBefore() const { return m_hasBeenLayoutedBefore; }
    void setHasBeenLayoutedBefore(bool laidOut) { m_hasBeenLayoutedBefore = laidOut; }
    quint64 lastUpdateMagicNumber() const { return m_lastUpdateMagicNumber; }
    quint64 lastLayoutMagicNumber() const { return m_lastLayoutMagicNumber; }
    bool mouseIsInside() const { return m_mouseIsInside; }

    bool isCurrentlyDisplayingPlaceholderOrProgress() const;
    // The bounds the view lays its content out for: those of the frame it is given, also while
    // it is still moving there in an animation.
    QRect layoutBounds() const;
    QRect contentRect() const { return contentRectForBounds(layoutBounds()); }

    // Replaced operations.
    virtual void teardown();
    virtual void layoutContentViewsAnimated(bool animated);
    virtual void updateContent();
    virtual void buildContentViews() {}
    virtual void makeKeyViewWithUserInfo(const QVariantMap &userInfo) { Q_UNUSED(userInfo) }
    virtual int heightForTitleOrNullIfNoTitle() const { return 0; }
    virtual int bottomPaddingOrNullIfNone() const { return 0; }
    virtual QWidget *viewForSubviews() { return this; }
    virtual QRect contentRectForBounds(const QRect &bounds) const { return bounds; }
    virtual bool makeFirstControlKeyView() { return false; }
    virtual void visibleRectDidChange() {}
    virtual void possiblyChangeLayoutForChangedScrollPositionFromInsettedTop(int insettedTop)
    {
        Q_UNUSED(insettedTop)
    }
    virtual void mouseEntered() {}
    virtual void mouseExited() {}
    virtual int topMarginForPlaceholders() const { return 0; }
    virtual void willBeginOrderOutAnimationOfContentProviderView() {}
    virtual void willBeginOrderInAnimationOfContentProviderView() {}
    virtual void didEndOrderInAnimationOfContentProviderView() {}
    // The light or dark appearance or the window's activation changed.
    virtual void effectiveAppearanceDidChange() { update(); }

    // UserInterfaceLayoutable
    int requiredHeightForWidth(int width) override;
    QRect targetFrame() const override { return m_targetFrame; }
    void setTargetFrame(const QRect &frame) override { m_targetFrame = frame; }
    bool shouldParticipateInLayout() const override;
    int preferredColumnInPackedColumnLayoutStrategy(int numberOfColumns) override;

    void updateIfNecessary();
    void layoutIfNecessaryAnimated(bool animated);
    void setNewFrame(const QRect &frame, bool animated);

    void updatePlaceholders();
    int requiredHeightForWidthForPlaceholders(int width);
    void layoutPlaceholdersAnimated(bool animated, int y);
    void teardownPlaceholders();
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }
    QLabel *largePlaceholderLabel() const { return m_largePlaceholderLabel; }
    QLabel *smallPlaceholderLabel() const { return m_smallPlaceholderLabel; }

    // Sets a subview's frame: through the editor's running layout animation when animated, else
    // at once.
    void setFrameOfSubview(QWidget *view, const QRect &frame, bool animated);
    void setAlphaOfSubview(QWidget *view, qreal alpha, bool animated);

    // Sent by the tracking of the pointer (and by tests).
    void mouseEnteredView();
    void mouseExitedView();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool isTornDown() const { return m_tornDown; }

private:
    int fittingHeightOfLabel(QLabel *label, int width) const;

    BaseEditContentControllerPtr m_controller;
    QPointer<EditControllerViewContentProviderView> m_owner;
    QString m_sectionIdentifier;
    QRect m_targetFrame;
    bool m_hasBeenLayoutedBefore = false;
    quint64 m_lastUpdateMagicNumber = std::numeric_limits<quint64>::max();
    quint64 m_lastLayoutMagicNumber = 0;
    bool m_mouseIsInside = false;
    // Guarded: they live in viewForSubviews(), which a subclass may take down first.
    QPointer<ControlsSpinner> m_progressIndicator;
    QPointer<QLabel> m_largePlaceholderLabel;
    QPointer<QLabel> m_smallPlaceholderLabel;
    bool m_tornDown = false;
};
