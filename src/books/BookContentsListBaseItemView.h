#pragma once

#include "books/BookContentsListBaseItemContextMenuButton.h"
#include "books/BookContentsListBaseItemCounterButton.h"
#include "books/BookContentsListBaseItemWarningButton.h"
#include "configuration/ConfigurationView.h"
#include "controls/ImagePopUpButton.h"

#include <QMenu>

#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <QWidget>

#include <functional>

class BaseConfiguration;
class BookBaseItem;
class BookContentsListBaseItemContextMenuButton;
class BookContentsListBaseItemCounterButton;
class BookContentsListBaseItemWarningButton;
class BookContentsListSubViewController;
class QVariantAnimation;

// One row of the book contents outline: a tinted icon, the item's title and subtitle, and at
// the right a warning sign, a counter of the item's children and a menu button that fades in
// while the pointer rests on the row. Rows are painted from the class operations (drawItem and
// drawButtonsForItem) by the outline's delegate; only the row under the pointer and the current
// row get a view of their own with real buttons.
//
// The view class, and with it the sizes, depends on the kind of item (itemViewClassForItem).
class BookContentsListBaseItemView : public QWidget, public ImagePopUpButtonDelegate
{
    Q_OBJECT
public:
    static constexpr int RightSideButtonsHeight = 17;
    static constexpr int ShowContextMenuButtonDelayMilliseconds = 50;

    struct Metrics
    {
        int border = 4;
        int spacing = 5;
        int bookItemIconSize = 24;
        int titleFontSize = 16;
        int subTitleFontSize = 9;
    };
    // A view class: its name, its metrics and how a view of it is made.
    struct ItemViewClass
    {
        QString className;
        Metrics metrics;
        std::function<BookContentsListBaseItemView *(BookContentsListSubViewController *)> make;
    };

    BookContentsListBaseItemView(const ItemViewClass &itemViewClass,
                                 BookContentsListSubViewController *controller, QWidget *parent = nullptr);
    ~BookContentsListBaseItemView() override;

    // Class operations.
    static const ItemViewClass &baseItemViewClass();
    // The class of the item's row; null for the book and any kind without a row.
    static const ItemViewClass *itemViewClassForItem(const BookBaseItem *item);
    static BookContentsListBaseItemView *itemViewForItem(BookBaseItem *item,
                                                         BookContentsListSubViewController *controller);
    static int neededHeightForItem(const BookBaseItem *item);
    static QFont titleFont(const Metrics &metrics);
    static QFont subTitleFont(const Metrics &metrics);
    // Zero without a title (subtitle).
    static QSizeF titleSizeForItem(const BookBaseItem *item, const Metrics &metrics);
    static QSizeF subTitleSizeForItem(const BookBaseItem *item, const Metrics &metrics);
    // Where the icon's text starts: after the icon, or at the border without one.
    static qreal textOriginForItem(const BookBaseItem *item, const Metrics &metrics);
    // Draws the icon and the texts of the item into the bounds, leaving buttonsWidth at the right.
    static void drawItem(QPainter &painter, const QRectF &bounds, const BookBaseItem *item, const Metrics &metrics,
                         bool emphasized, qreal buttonsWidth, const QColor &tintColor, bool dark);
    // The buttons as a row without its own view shows them: the counter and the warning sign, and
    // the menu button faint.
    static void drawButtonsForItem(QPainter &painter, const QRectF &bounds, const BookBaseItem *item,
                                   const Metrics &metrics, bool emphasized, const QColor &tintColor, bool dark);
    static int widthOfButtonsForItem(const BookBaseItem *item, const Metrics &metrics);

    const ItemViewClass &itemViewClass() const { return m_itemViewClass; }
    const Metrics &metrics() const { return m_itemViewClass.metrics; }
    BookContentsListSubViewController *bookContentsListSubViewController() const { return m_controller; }
    BookBaseItem *bookItem() const { return m_bookItem; }
    void setBookItem(BookBaseItem *item);
    // Takes the item's warnings and children count again.
    void updateView();
    void layoutButtons();
    int widthOfButtons() const;

    BookContentsListBaseItemContextMenuButton *contextMenuButton() const { return m_contextMenuButton; }
    BookContentsListBaseItemWarningButton *warningButton() const { return m_warningButton; }
    BookContentsListBaseItemCounterButton *counterButton() const { return m_counterButton; }
    bool isContextMenuButtonVisible() const { return m_contextMenuButtonVisible; }

    // Hover: the menu button shows 0.05 seconds after the pointer came, and fades when it leaves.
    void mouseEntered();
    void mouseExited();
    void showContextMenuButton();
    void hideContextMenuButton();
    // Looks where the pointer is now and behaves as if it had just moved there.
    void updateTrackingAreas();

    // 1: emphasized (a selected row in the focused outline).
    int backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(int style);

    // The commands of the row. The menu holds what the item offers, in a fixed order; the
    // option popovers open at the row's menu button and close on a second click.
    QMenu *menuForImagePopUpButton(ImagePopUpButton *button) override;
    QMenu *contextMenu();
    void openBookItemConfiguration();
    void openReportConfiguration();
    void openReportConfigurationAttachedToView(QWidget *view);
    void openChartConfigurations(const QList<BaseConfiguration *> &configurations);
    void openChartConfigurationsAttachedToView(const QList<BaseConfiguration *> &configurations, QWidget *view);
    void createOrUpdateConfigurationViewForConfigurations(const QList<BaseConfiguration *> &configurations);
    void openCustomPageBackgroundRendererConfigurationConfigurations();
    void resetCustomPageBackgroundRendererConfigurationConfigurations();
    void deleteItem();
    void editItem();
    void openEditReportPaneForBookBaseItemWithNodesContainerData(BookBaseItem *item, const QByteArray &data);
    void resetItem();
    void openRenameSheet();
    // Toggles: the menu item's state is the item's state before the choice.
    void setAlwaysWantsNewPageForItems(QAction *menuItem);
    void setListMode(QAction *menuItem);
    void warningsButtonClicked();
    ConfigurationView *configurationView() const { return m_configurationView; }
    // Whether a popover of this row is open (the row then keeps its view).
    bool isShowingPopover() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // The row's own clicks and drags belong to the outline.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void forwardToOutline(QMouseEvent *event);
    void showConfigurationViewAttachedToView(QWidget *view);
    void animateContextMenuButtonTo(qreal alpha, int milliseconds);

    ItemViewClass m_itemViewClass;
    QPointer<BookContentsListSubViewController> m_controller;
    QPointer<BookBaseItem> m_bookItem;
    BookContentsListBaseItemContextMenuButton *m_contextMenuButton = nullptr;
    QPointer<BookContentsListBaseItemWarningButton> m_warningButton;
    QPointer<BookContentsListBaseItemCounterButton> m_counterButton;
    bool m_contextMenuButtonVisible = false;
    QTimer m_contextMenuButtonVisibilityTimer;
    QPointer<QVariantAnimation> m_animation;
    QPointer<ConfigurationView> m_configurationView;
    int m_backgroundStyle = 0;
};

#define ALR_BOOK_ITEM_VIEW_CLASS(Class)                                                            \
    class Class : public BookContentsListBaseItemView                                              \
    {                                                                                              \
    public:                                                                                        \
        static const ItemViewClass &itemViewClass();                                               \
        explicit Class(BookContentsListSubViewController *controller)                              \
            : BookContentsListBaseItemView(itemViewClass(), controller)                            \
        {                                                                                          \
        }                                                                                          \
    };

// The row views by kind of item; they differ in their sizes.
ALR_BOOK_ITEM_VIEW_CLASS(BookContentsListChapterItemView)
ALR_BOOK_ITEM_VIEW_CLASS(BookContentsListBaseSectionItemView)
ALR_BOOK_ITEM_VIEW_CLASS(BookContentsListPersonSectionItemView)
ALR_BOOK_ITEM_VIEW_CLASS(BookContentsListFamilySectionItemView)
ALR_BOOK_ITEM_VIEW_CLASS(BookContentsListBaseObjectReportBuilderItemView)
ALR_BOOK_ITEM_VIEW_CLASS(BookContentsListBaseReportBuilderSectionItemView)
ALR_BOOK_ITEM_VIEW_CLASS(BookContentsListChartPageReportBuilderItemView)
ALR_BOOK_ITEM_VIEW_CLASS(BookContentsListBaseReportBuilderSectionBaseObjectItemView)
ALR_BOOK_ITEM_VIEW_CLASS(BookContentsListSavedReportItemView)
ALR_BOOK_ITEM_VIEW_CLASS(BookContentsListSavedChartItemView)

#undef ALR_BOOK_ITEM_VIEW_CLASS
