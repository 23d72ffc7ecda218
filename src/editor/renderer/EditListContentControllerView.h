#pragma once

#include "core/edit/BaseEditListContentController.h"
#include "editor/renderer/BaseDecoratedEditContentControllerView.h"
#include "freeform/FreeformControlsBaseControl.h"
#include "freeform/FreeformControlsMenuOptionsButton.h"
#include "freeform/FreeformControlsView.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <vector>

class EditListContentControllerView;
class QVariantAnimation;
class RoundImageView;
class ShadowView;

// One row of a list card: the row's form (or, for a row without a form, its title, subtitle and
// detail) with an optional icon on the left, on an alternating, hover-highlighted background
// with a separator below. An expanded row is tinted and gets soft shadows above and below.
class EditListContentControllerRowView : public QWidget,
                                         public FreeformControlsViewDelegate,
                                         public BaseEditListContentControllerRowDelegate,
                                         public FreeformControlsMenuItemSelectedTarget,
                                         public FreeformControlsMenuOptionsButtonDelegate
{
    Q_OBJECT
public:
    EditListContentControllerRowView(EditListContentControllerView *listView,
                                     BaseEditListContentControllerRowPtr row);
    ~EditListContentControllerRowView() override;

    EditListContentControllerView *editListContentControllerView() const { return m_listView; }
    BaseEditListContentControllerRow *row() const { return m_row.get(); }
    FreeformControlsView *freeformControlsView() const { return m_controlsView; }
    RoundImageView *iconView() const { return m_iconView; }
    ShadowView *topShadowView() const { return m_topShadowView; }
    ShadowView *bottomShadowView() const { return m_bottomShadowView; }
    bool hasSpaceForIcon() const { return m_hasSpaceForIcon; }
    bool hasBottomSeparator() const { return !m_isLastRow; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor targetBackgroundColor() const { return m_targetBackgroundColor; }
    bool mouseIsInside() const { return m_mouseIsInside; }

    bool isAlternateRow() const { return m_isAlternateRow; }
    void setIsAlternateRow(bool alternate);
    bool isLastRow() const { return m_isLastRow; }
    void setIsLastRow(bool last);
    bool hasBeenLayoutedBefore() const { return m_hasBeenLayoutedBefore; }
    void setHasBeenLayoutedBefore(bool laidOut) { m_hasBeenLayoutedBefore = laidOut; }
    bool isNewlyInserted() const { return m_isNewlyInserted; }
    void setIsNewlyInserted(bool inserted) { m_isNewlyInserted = inserted; }
    bool needsToRebuild() const;
    bool needsToLayout() const;

    int iconWidth() const;
    int iconLeftSpacing() const;
    int requiredHeightForWidth(int width);
    void rebuildRow();
    void updateRowIcon();
    void layoutContentAnimated(bool animated);
    void updateBackgroundAndShadows();
    void updateSeparatorAnimated(bool animated);
    void makeKeyViewWithUserInfo(const QVariantMap &userInfo);
    void presentFreeformControlsMenuItemsInRow(const FreeformControlsMenuItems &items);
    void itemSelected(QAction *action) override;
    // The row's menu from the card (opening, what the card adds, removing); shown by a
    // right-click and by the options button at the row's right edge while the pointer is over
    // the row.
    QMenu *menuForMenuOptionsButton(FreeformControlsMenuOptionsButton *button) override;
    FreeformControlsMenuOptionsButton *menuOptionsButton() const { return m_menuOptionsButton; }
    // The row's own actions: open its object (or the popover editor it names), remove it.
    void openRow();
    void removeRow();
    void mouseEnteredRow();
    void mouseExitedRow();

    // BaseEditListContentControllerRowDelegate
    void editListContentControllerRowWillExpandOrCollapse(
        BaseEditListContentControllerRow *row) override;

    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Clicks on the row's labels (which take no focus) select the row; a double click on them
    // opens it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BaseEditListContentController *listController() const;
    bool hasRowActions() const;
    int menuButtonReserve() const;
    void watchControls();
    double scaling() const;
    QColor tint() const;
    void rebuildControlsViewIfReplaced();
    void fadeOutAndRemoveShadow(ShadowView *&shadow);
    ShadowView *makeShadow(const QRect &frame, int direction);
    int textRowHeight() const;

    QPointer<EditListContentControllerView> m_listView;
    BaseEditListContentControllerRowPtr m_row;
    FreeformControlsView *m_controlsView = nullptr;
    RoundImageView *m_iconView = nullptr;
    QPointer<FreeformControlsMenuOptionsButton> m_menuOptionsButton;
    ShadowView *m_topShadowView = nullptr;
    ShadowView *m_bottomShadowView = nullptr;
    QPointer<QVariantAnimation> m_backgroundAnimation;
    QColor m_backgroundColor;
    QColor m_targetBackgroundColor;
    bool m_hasSpaceForIcon = false;
    bool m_mouseIsInside = false;
    bool m_isAlternateRow = false;
    bool m_isLastRow = false;
    bool m_hasBeenLayoutedBefore = false;
    bool m_isNewlyInserted = false;
    quint64 m_lastUpdateMagicNumber = 0;
    qint64 m_lastLayoutMagicNumber = -1;
    bool m_pressedOnRow = false;
    bool m_tornDown = false;
};

// A list card: one row view per row of the core's list controller, kept across updates; new
// rows pop in, vanished rows go, rows alternate, and only the rows inside the visible area are
// in the widget tree.
class EditListContentControllerView : public BaseDecoratedEditContentControllerView
{
    Q_OBJECT
public:
    // How the last added rows animated in (pop and fade, or fade alone).
    struct OrderInAnimation
    {
        bool pop = false;
        QList<qreal> popScales;
        QList<qreal> popKeyTimes;
        double popDuration = 0;
        qreal finalOpacity = 1;
        double opacityDuration = 0;
    };

    EditListContentControllerView();
    ~EditListContentControllerView() override;

    void initWithEditContentController(BaseEditContentControllerPtr editContentController,
                                       EditControllerViewContentProviderView *owner) override;
    void teardown() override;
    void updateContent() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    void visibleRectDidChange() override;
    void makeKeyViewWithUserInfo(const QVariantMap &userInfo) override;
    void effectiveAppearanceDidChange() override;

    BaseEditListContentController *listController() const;
    const std::vector<EditListContentControllerRowView *> &rowViews() const { return m_rowViews; }
    EditListContentControllerRowView *rowViewForRow(const BaseEditListContentControllerRow *row) const;
    bool firstRebuildCompleted() const { return m_firstRebuildCompleted; }

    void rebuildRows();
    void updateRowSuperviewsDependingOnVisiblity();
    void addOrderInAnimationToRowView(EditListContentControllerRowView *rowView, const QRect &frame,
                                      bool popAllowed, qreal finalOpacity);
    void scrollRowWithIdentifierToVisible(const QString &identifier, bool animated);
    void scrollRowToVisible(BaseEditListContentControllerRow *row, bool animated);
    const QList<OrderInAnimation> &orderInAnimations() const { return m_orderInAnimations; }

private:
    std::vector<EditListContentControllerRowView *> m_rowViews;
    QHash<const BaseEditListContentControllerRow *, EditListContentControllerRowView *> m_rowToRowViewMap;
    bool m_firstRebuildCompleted = false;
    QList<OrderInAnimation> m_orderInAnimations;
    bool m_listTornDown = false;
};
