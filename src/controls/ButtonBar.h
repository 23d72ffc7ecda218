#pragma once

#include "Bar.h"
#include "ButtonBarBaseTopBottomView.h"
#include "ButtonBarPopUpButton.h"

#include <QList>
#include <QScrollArea>
#include <QPointer>
#include <QSet>

class ButtonBarBaseTopBottomView;
class ButtonBarDelegate;
class ButtonBarSpacer;
class QAction;
class QScrollArea;

// The bar that carries a pane's controls in four groups (left, centre, right, custom). The owner
// rebuilds the groups in a populate pass; the bar lays them out in one row and, when the row is
// too narrow, hides whole groups (right first, then centre, then left) behind a More pop-up
// button whose menu offers the hidden controls. Above and below the row it can show a top and a
// bottom view, which move into a scroll view once taller than a set maximum.
//
// Coordinates are the widget's own (origin top left). The bar owns the views added to it: a view
// hidden behind the More button stays a hidden child of the bar, and a view that leaves the bar
// (not added again in a pass, or flushed) is torn down and deleted. Owners that keep a pointer to
// an item across passes hold it in a QPointer.
class ButtonBar : public Bar, public ButtonBarPopUpButtonDelegateProtocol
{
    Q_OBJECT
public:
    enum Position { Center = 0, Left = 1, Right = 2, Custom = 3 };

    explicit ButtonBar(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~ButtonBar() override;

    ButtonBarDelegate *delegate() const { return m_delegate; }
    void setDelegate(ButtonBarDelegate *delegate) { m_delegate = delegate; }

    void beginPopulating();
    void endPopulating();
    bool isPopulating() const { return m_beginEndBlockCount > 0; }
    void addView(QWidget *view, bool adjustHeight, int position);
    void addViewAtSide(QWidget *view, bool adjustHeight, bool atRightSide);
    ButtonBarSpacer *addSpacerWithWidth(int width, int position);
    void flush();
    void flushPosition(int position);
    bool hasItems() const;
    QList<QWidget *> allViews() const;
    QList<QWidget *> allViewsWithoutSpacers() const;

    QList<QWidget *> leftViews() const { return m_leftViews; }
    QList<QWidget *> centerViews() const { return m_centerViews; }
    // The right group in reverse order of adding (the first added is at the right edge).
    QList<QWidget *> rightViews() const { return m_rightViews; }
    QList<QWidget *> customLayoutedViews() const { return m_customViews; }
    // The views hidden behind the More button in menu order; null marks a separator.
    QList<QWidget *> collapsedViews() const { return m_collapsedViews; }
    ButtonBarPopUpButton *morePopupButtonForCollapsedViews() const { return m_moreButton; }

    ButtonBarBaseTopBottomView *topViewAboveButtons() const { return m_topView; }
    void setTopViewAboveButtons(ButtonBarBaseTopBottomView *view);
    ButtonBarBaseTopBottomView *bottomViewBelowButtons() const { return m_bottomView; }
    void setBottomViewBelowButtons(ButtonBarBaseTopBottomView *view);
    int maximumHeightOfTopViewBeforeCollapsingIntoScrollView() const { return m_maxTopHeight; }
    void setMaximumHeightOfTopViewBeforeCollapsingIntoScrollView(int height)
    {
        m_maxTopHeight = height;
    }
    int maximumHeightOfBottomViewBeforeCollapsingIntoScrollView() const
    {
        return m_maxBottomHeight;
    }
    void setMaximumHeightOfBottomViewBeforeCollapsingIntoScrollView(int height)
    {
        m_maxBottomHeight = height;
    }
    QScrollArea *topViewScrollView() const { return m_topScrollView; }
    QScrollArea *bottomViewScrollView() const { return m_bottomScrollView; }

    int requiredHeightForDesiredButtonsHeight(int buttonsHeight, int width) const;

    int spaceBetweenViews() const { return m_spaceBetweenViews; }
    void setSpaceBetweenViews(int space) { m_spaceBetweenViews = space; }
    int leftSpacing() const { return m_leftSpacing; }
    void setLeftSpacing(int spacing) { m_leftSpacing = spacing; }
    int rightSpacing() const { return m_rightSpacing; }
    void setRightSpacing(int spacing) { m_rightSpacing = spacing; }
    double tintColorFactorForContent() const { return m_tintColorFactorForContent; }
    void setTintColorFactorForContent(double factor);

    void alignViews();
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button) override;
    // Performs the represented button's action with the More button as sender.
    void menuItemSimulateButtonClick(QAction *item);

    int widthOfViews(const QList<QWidget *> &views) const;
    int widthOfCurrentLeftViews() const { return widthOfViews(m_leftViews); }
    int widthOfCurrentRightViews() const { return widthOfViews(m_rightViews); }
    int widthOfCurrentCenterViews() const { return widthOfViews(m_centerViews); }
    QRect availableRectForButtons() const;
    QRect availableRectForTopViewTruncatedToMaximumHeight(bool truncated) const;
    QRect availableRectForBottomViewTruncatedToMaximumHeight(bool truncated) const;
    // The width top and bottom views are measured and laid out for.
    int innerWidthForTopBottomViews(int barWidth) const;
    void alignTopBottomViews();
    void alignViewsInRow(const QList<QWidget *> &views, int startX, bool isCenterViewsAlign,
                         int availableSpace);
    void removeViewsFromSuperView(const QList<QWidget *> &views);
    ButtonBarPopUpButton *createOrUpdateMorePopupButton();
    void removeMorePopupButtonIfNeccessary();
    static void teardownViews(const QList<QWidget *> &views);

    void frameChanged() override;
    void teardown() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createViewsContainerIfNeeded();
    void alignTopBottomView(ButtonBarBaseTopBottomView *view, const QRect &truncatedRect,
                            const QRect &fullRect, QPointer<QScrollArea> &scrollView,
                            int &lastUsedLayoutWidth, int maximumHeight);
    void setTopOrBottomView(ButtonBarBaseTopBottomView *view, bool top);
    void attachToContainer(QWidget *view, QWidget *container);
    void discardView(QWidget *view);
    static int legacyScrollerWidth();

    ButtonBarDelegate *m_delegate = nullptr;
    QWidget *m_viewsContainer = nullptr;
    QList<QWidget *> m_leftViews, m_rightViews, m_centerViews, m_customViews;
    QList<QWidget *> m_collapsedViews;
    QPointer<ButtonBarPopUpButton> m_moreButton;
    int m_spaceBetweenViews = 16;
    int m_leftSpacing = 14;
    int m_rightSpacing = 14;
    double m_tintColorFactorForContent = 1.0;
    int m_beginEndBlockCount = 0;
    QSet<QWidget *> m_newLeft, m_newRight, m_newCenter, m_newCustom;
    QPointer<ButtonBarBaseTopBottomView> m_topView, m_bottomView;
    int m_maxTopHeight = 0, m_maxBottomHeight = 0;
    QPointer<QScrollArea> m_topScrollView, m_bottomScrollView;
    int m_lastTopLayoutWidth = 0, m_lastBottomLayoutWidth = 0;
    bool m_barTornDown = false;
};
