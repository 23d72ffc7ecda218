/*
 * Lays out items in left, centre and right groups on a bar, with optional views above and below
 * the row, and moves groups that don't fit into a "more" menu. Items enter through addView, which
 * files them without placing them; alignViews does the placing. Between beginPopulating and
 * endPopulating a caller adds the items it wants again, and those not re-added are discarded. The
 * collapsed list that alignViews leaves behind is what menuForButtonBarPopUpButton later turns
 * into menu entries. Custom views stay outside the row, and the delegate places them.
 */
#include "ButtonBar.h"

#include "ButtonBarBaseTopBottomView.h"
#include "ButtonBarDelegate.h"
#include "ButtonBarSpacer.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

// The base constructor calls frameChanged, but at that point the call resolves to Bar's version,
// so no items are laid out yet. The views container is made on first need.
ButtonBar::ButtonBar(const QRect &frame, QWidget *parent)
    : Bar(frame, parent)
{
}

ButtonBar::~ButtonBar()
{
    // The items go with the bar's widgets, after its lists: they must not reach the lists then.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, &QObject::destroyed, this, nullptr);
    // Called here because ~Bar can no longer reach this class's override.
    teardown();
}

// The container holds the left, centre and right items and is fitted to the button area by
// alignViews. Custom views are parented to the content container instead.
void ButtonBar::createViewsContainerIfNeeded()
{
    if (m_viewsContainer)
        return;
    m_viewsContainer = new QWidget(viewToAddSubViews());
    m_viewsContainer->setAttribute(Qt::WA_TranslucentBackground);
    m_viewsContainer->setGeometry(rect());
    m_viewsContainer->show();
}

// Besides adopting a view, this brings back one that removeViewsFromSuperView hid while its group
// was collapsed. A new parent also hides a widget, so the show comes after setParent.
void ButtonBar::attachToContainer(QWidget *view, QWidget *container)
{
    if (view->parentWidget() != container)
        view->setParent(container);
    if (view->isHidden())
        view->show();
}

// Blocks do not nest: a second begin is ignored, and the first end closes the block. Clearing the
// sets here discards what addView recorded outside a block.
void ButtonBar::beginPopulating()
{
    if (m_beginEndBlockCount > 0)
        return;
    m_newLeft.clear();
    m_newRight.clear();
    m_newCenter.clear();
    m_newCustom.clear();
    m_beginEndBlockCount = 1;
}

// Drops the items that were not added again. With A, B, C on the left and a block that adds A and
// then C, addView moves both to the end, giving B, A, C; B is then discarded and A, C remain in
// the order they were added.
void ButtonBar::endPopulating()
{
    if (m_beginEndBlockCount == 0)
        return;
    auto prune = [this](QList<QWidget *> &group, const QSet<QWidget *> &added) {
        // Runs backwards because takeAt shifts the later entries down.
        for (int i = group.size() - 1; i >= 0; --i) {
            if (!added.contains(group[i]))
                discardView(group.takeAt(i));
        }
    };
    prune(m_leftViews, m_newLeft);
    prune(m_rightViews, m_newRight);
    prune(m_centerViews, m_newCenter);
    prune(m_customViews, m_newCustom);
    alignViews();
    m_beginEndBlockCount = 0;
    m_newLeft.clear();
    m_newRight.clear();
    m_newCenter.clear();
    m_newCustom.clear();
}

// Files a view under one group, or moves it there if the bar already holds it. Placement waits for
// the next alignViews, such as the one in endPopulating. A null view is ignored.
void ButtonBar::addView(QWidget *view, bool adjustHeight, int position)
{
    if (!view)
        return;
    createViewsContainerIfNeeded();
    if (auto *item = dynamic_cast<ButtonBarViewProtocol *>(view))
        item->setButtonBar(this);
    // Takes the height left between the top and bottom views; x, y and width are kept.
    if (adjustHeight) {
        const QRect buttons = availableRectForButtons();
        view->setGeometry(view->x(), view->y(), view->width(), buttons.height());
    }
    // The bar owns its items from now on; a view kept in its place is not re-inserted.
    QWidget *container = position == Custom ? viewToAddSubViews() : m_viewsContainer;
    if (view->parentWidget() != container) {
        view->setParent(container);
        // Stays hidden until alignViews has given it a position, so it does not flash at its old
        // coordinates.
        view->hide();
    }
    // An item deleted by its owner (a column that goes away) is forgotten at once, so that
    // no later pass touches it.
    disconnect(view, &QObject::destroyed, this, nullptr);
    connect(view, &QObject::destroyed, this, [this, view] {
        // The view is already partly destroyed when this runs, so its address is used purely as a
        // key and never dereferenced.
        for (QList<QWidget *> *group : {&m_leftViews, &m_rightViews, &m_centerViews, &m_customViews})
            group->removeAll(view);
        for (QSet<QWidget *> *added : {&m_newLeft, &m_newRight, &m_newCenter, &m_newCustom})
            added->remove(view);
    });
    // Removing the view from all four lists first prevents duplicates and lets a view change
    // groups.
    m_leftViews.removeAll(view);
    m_rightViews.removeAll(view);
    m_centerViews.removeAll(view);
    m_customViews.removeAll(view);
    switch (position) {
    case Center:
        m_centerViews.append(view);
        m_newCenter.insert(view);
        break;
    case Left:
        m_leftViews.append(view);
        m_newLeft.insert(view);
        break;
    case Right:
        // Right-hand items are prepended, so the first one added ends up outermost: adding A and
        // then B gives B, A from left to right.
        m_rightViews.prepend(view);
        m_newRight.insert(view);
        break;
    case Custom:
        m_customViews.append(view);
        m_newCustom.insert(view);
        break;
    default:
        break;
    }
}

void ButtonBar::addViewAtSide(QWidget *view, bool adjustHeight, bool atRightSide)
{
    addView(view, adjustHeight, atRightSide ? Right : Left);
}

ButtonBarSpacer *ButtonBar::addSpacerWithWidth(int width, int position)
{
    auto *spacer = new ButtonBarSpacer(width);
    addView(spacer, true, position);
    return spacer;
}

// Hides and tears down an item, then deletes it through the event loop, so that an item can be
// discarded while one of its own handlers is still running. Callers take the item out of its list
// first.
void ButtonBar::discardView(QWidget *view)
{
    view->hide();
    // The bar owns the items it holds; one that another widget took over is left alone.
    if (view->parentWidget() != m_viewsContainer && view->parentWidget() != viewToAddSubViews())
        return;
    if (auto *item = dynamic_cast<ButtonBarViewProtocol *>(view)) {
        item->teardown();
        item->setButtonBar(nullptr);
    }
    view->deleteLater();
}

void ButtonBar::flush()
{
    for (QList<QWidget *> *group : {&m_leftViews, &m_rightViews, &m_centerViews, &m_customViews}) {
        // The list is emptied before the items are torn down, so code called from there finds no
        // half-discarded group.
        const QList<QWidget *> views = *group;
        group->clear();
        for (QWidget *view : views)
            discardView(view);
    }
    update();
}

// Empties one group and lays out the rest again at once, which flush does not do. An unknown
// position discards nothing and just realigns.
void ButtonBar::flushPosition(int position)
{
    QList<QWidget *> *group = nullptr;
    switch (position) {
    case Center:
        group = &m_centerViews;
        break;
    case Left:
        group = &m_leftViews;
        break;
    case Right:
        group = &m_rightViews;
        break;
    case Custom:
        group = &m_customViews;
        break;
    default:
        break;
    }
    if (group) {
        const QList<QWidget *> views = *group;
        group->clear();
        for (QWidget *view : views)
            discardView(view);
    }
    alignViews();
}

bool ButtonBar::hasItems() const
{
    return !m_leftViews.isEmpty() || !m_rightViews.isEmpty() || !m_centerViews.isEmpty() ||
           !m_customViews.isEmpty();
}

// Follows the order on screen from left to right. Custom views are left out, although hasItems
// does count them.
QList<QWidget *> ButtonBar::allViews() const
{
    return m_leftViews + m_centerViews + m_rightViews;
}

QList<QWidget *> ButtonBar::allViewsWithoutSpacers() const
{
    QList<QWidget *> result;
    for (QWidget *view : allViews()) {
        if (!qobject_cast<ButtonBarSpacer *>(view))
            result.append(view);
    }
    return result;
}

void ButtonBar::setTintColorFactorForContent(double factor)
{
    if (factor == m_tintColorFactorForContent)
        return;
    m_tintColorFactorForContent = factor;
}

// Adds up the widths plus one gap between neighbours: views of 30 and 50 with a gap of 4 need 84.
// An item's required width takes precedence over its current one. A result of -1 means a sole view
// that asks to be given the remaining space.
int ButtonBar::widthOfViews(const QList<QWidget *> &views) const
{
    if (views.isEmpty())
        return 0;
    double sum = 0;
    for (int i = 0; i < views.size(); ++i) {
        QWidget *view = views[i];
        if (i > 0)
            sum += m_spaceBetweenViews;
        auto *item = dynamic_cast<ButtonBarViewProtocol *>(view);
        const std::optional<int> required = item ? item->requiredWidth() : std::nullopt;
        if (required) {
            sum += *required;
            continue;
        }
        // Tests just whether the option has a value, not which one; alignViewsInRow checks the
        // value itself when it picks the width.
        if (item && item->wantsFullSizeIfSoleCenterView().has_value() && views.size() == 1)
            return -1;
        sum = int(sum + view->width());
    }
    return int(sum);
}

// Transient scroll bars float over the content and need no room, so they count as 0. Other styles
// reserve the scroll bar's extent.
int ButtonBar::legacyScrollerWidth()
{
    QStyle *style = QApplication::style();
    if (style->styleHint(QStyle::SH_ScrollBar_Transient))
        return 0;
    return style->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// The width is reduced even while no scroll bar shows, so the measured height does not change when
// one appears. A bar 400 wide with spacings of 10 and a scroller of 15 leaves 365.
int ButtonBar::innerWidthForTopBottomViews(int barWidth) const
{
    return int(barWidth - m_leftSpacing - m_rightSpacing - legacyScrollerWidth());
}

// A maximum height of 0 means no limit. With a limit of 100 and a required height of 140, the
// truncated rectangle is 100 high and the full one 140; alignTopBottomView needs both. Without a
// top view the height is 0.
QRect ButtonBar::availableRectForTopViewTruncatedToMaximumHeight(bool truncated) const
{
    if (!m_topView)
        return QRect(m_leftSpacing, 0, width() - m_leftSpacing - m_rightSpacing, 0);
    int t = m_topView->requiredHeightForAvailableWidth(innerWidthForTopBottomViews(width()));
    if (truncated && m_maxTopHeight != 0 && t >= m_maxTopHeight)
        t = m_maxTopHeight;
    return QRect(m_leftSpacing, m_topView->topSpacing(), width() - m_leftSpacing - m_rightSpacing,
                 t);
}

QRect ButtonBar::availableRectForBottomViewTruncatedToMaximumHeight(bool truncated) const
{
    if (!m_bottomView)
        return QRect(m_leftSpacing, height(), width() - m_leftSpacing - m_rightSpacing, 0);
    int b = m_bottomView->requiredHeightForAvailableWidth(innerWidthForTopBottomViews(width()));
    if (truncated && m_maxBottomHeight != 0 && b >= m_maxBottomHeight)
        b = m_maxBottomHeight;
    // Measured upwards from the lower edge: in a bar 200 high, a view of 30 with 4 below it starts
    // at y 166.
    return QRect(m_leftSpacing, height() - m_bottomView->bottomSpacing() - b,
                 width() - m_leftSpacing - m_rightSpacing, b);
}

// What remains between the two views and their spacings. In a bar 100 high, a top view of 20 with
// 3 on both sides ends at 26; a bottom view of 30 with 4 on both sides begins its spacing at 62,
// leaving 36 for the buttons. The side spacings are not taken off here; alignViews does that.
QRect ButtonBar::availableRectForButtons() const
{
    int top = 0;
    if (m_topView) {
        const QRect topRect = availableRectForTopViewTruncatedToMaximumHeight(true);
        top = topRect.y() + topRect.height() + m_topView->bottomSpacing();
    }
    int bottom = height();
    if (m_bottomView) {
        const QRect bottomRect = availableRectForBottomViewTruncatedToMaximumHeight(true);
        bottom = bottomRect.y() - m_bottomView->topSpacing();
    }
    return QRect(0, top, width(), bottom - top);
}

// The reverse of availableRectForButtons: 36 for the buttons, 26 for the top view and 38 for the
// bottom one give 100. It uses the width passed in, so a caller can ask about a width the bar does
// not have yet.
int ButtonBar::requiredHeightForDesiredButtonsHeight(int buttonsHeight, int barWidth) const
{
    int h = buttonsHeight;
    const int inner = innerWidthForTopBottomViews(barWidth);
    auto add = [&](ButtonBarBaseTopBottomView *view, int maximum) {
        if (!view)
            return;
        int required = view->requiredHeightForAvailableWidth(inner);
        if (maximum != 0)
            required = std::min(required, maximum);
        h += view->topSpacing() + view->bottomSpacing() + required;
    };
    add(m_topView, m_maxTopHeight);
    add(m_bottomView, m_maxBottomHeight);
    return h;
}

// Places views from left to right starting at startX. The height comes from the views container,
// so alignViews must size that first.
void ButtonBar::alignViewsInRow(const QList<QWidget *> &views, int startX, bool, int available)
{
    const int H = m_viewsContainer ? m_viewsContainer->height() : 0;
    int x = startX;
    for (QWidget *view : QList<QWidget *>(views)) { // a copy: items may go as they are torn down
        attachToContainer(view, m_viewsContainer);
        auto *item = dynamic_cast<ButtonBarViewProtocol *>(view);
        int w = view->width();
        // The required width wins, then the whole available width for an item that wants full
        // size; otherwise the view keeps its own width.
        if (item) {
            if (const auto required = item->requiredWidth())
                w = *required;
            else if (item->wantsFullSizeIfSoleCenterView().value_or(false))
                w = available;
        }
        const int h = view->height();
        int y = 0;
        // Centres a lower view: 25 high in a row of 40 gives 7.5, rounded to 8. A view as high as
        // the row or higher starts at 0.
        if (h < H)
            y = int(std::round(float(H) / 2.0f - float(h) / 2.0f));
        view->setGeometry(x, y, w, h);
        x += w + m_spaceBetweenViews;
    }
}

// The views are just hidden. They keep their parent and their place in the lists, so the menu can
// still use them and a wider bar can show them again.
void ButtonBar::removeViewsFromSuperView(const QList<QWidget *> &views)
{
    for (QWidget *view : views)
        view->hide();
}

ButtonBarPopUpButton *ButtonBar::createOrUpdateMorePopupButton()
{
    if (!m_moreButton) {
        createViewsContainerIfNeeded();
        m_moreButton = new ButtonBarPopUpButton(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("MoreOptionsButton")),
            L10n::app(QStringLiteral("_ButtonBar_MoreInformationButtonTitle")), QString(), {},
            false, m_viewsContainer);
        m_moreButton->setButtonBar(this);
        // Being its delegate, the bar supplies the menu through menuForButtonBarPopUpButton.
        m_moreButton->setDelegate(this);
        m_moreButton->show();
    }
    return m_moreButton;
}

void ButtonBar::removeMorePopupButtonIfNeccessary()
{
    if (!m_moreButton)
        return;
    ButtonBarPopUpButton *button = m_moreButton;
    // The member is cleared before the button is torn down, so a nested call cannot pick up the
    // dying button.
    m_moreButton = nullptr;
    button->teardown();
    button->hide();
    button->deleteLater();
}

// Measures the three groups, then keeps as many as fit. The right group is given up first, then
// the centre, then the left. Reads m_collapsedViews afresh on every run, so it must follow any
// change of items, spacings or size.
void ButtonBar::alignViews()
{
    if (m_barTornDown)
        return;
    createViewsContainerIfNeeded();
    const QRect buttons = availableRectForButtons();
    const int W = buttons.width();
    const int H = buttons.height();
    const int l = m_leftSpacing;
    const int r = m_rightSpacing;
    const int L = widthOfCurrentLeftViews();
    int C = widthOfCurrentCenterViews();
    const int R = widthOfCurrentRightViews();
    // A sole centre view that wants full size gets what the sides leave over, so by itself it does
    // not cause an overflow.
    if (C == -1)
        C = int(W - L - R - l - r);

    // Must come before the rows, which centre their views by this container's height.
    m_viewsContainer->setGeometry(buttons);
    alignTopBottomViews();
    m_collapsedViews.clear();

    // With W 400, spacings of 10 and L 100, C 120, R 80, the groups need 300 of 380 and fit. Gaps
    // between groups are not counted.
    const bool fits = L + C + R <= W - l - r;
    int m = 0;
    if (!fits) {
        ButtonBarPopUpButton *more = createOrUpdateMorePopupButton();
        // The button takes its width from the row, so the tests below subtract m as well.
        m = more->requiredWidth().value_or(0);
        more->setGeometry(W - m - r, 0, m, H);
        more->raise();
    } else {
        removeMorePopupButtonIfNeccessary();
    }

    if (fits) {
        alignViewsInRow(m_leftViews, l, false, L);
        alignViewsInRow(m_rightViews, int(W - R - r), false, R);
        // Centres the group in the space between the sides, not in the bar. With the numbers
        // above: 200 / 2 + 110 - 60 = 150, which leaves 40 free on either side.
        alignViewsInRow(m_centerViews, int((W - L - R - l - r) / 2.0 + (l + L) - C / 2), true, C);
    } else if (L + C <= W - m - l - r) {
        alignViewsInRow(m_leftViews, l, false, L);
        alignViewsInRow(m_centerViews, int((W - L - m - l - r) / 2.0 + (l + L) - C / 2), true, C);
        removeViewsFromSuperView(m_rightViews);
        m_collapsedViews = m_rightViews;
    } else if (L <= W - m - l - r) {
        alignViewsInRow(m_leftViews, l, false, L);
        removeViewsFromSuperView(m_centerViews);
        removeViewsFromSuperView(m_rightViews);
        m_collapsedViews = m_centerViews;
        // A null entry stands for a separator line in the menu. It is added when something
        // precedes it, so the menu does not open with a line.
        if (!m_collapsedViews.isEmpty())
            m_collapsedViews.append(nullptr);
        m_collapsedViews += m_rightViews;
    } else {
        removeViewsFromSuperView(m_leftViews);
        removeViewsFromSuperView(m_centerViews);
        removeViewsFromSuperView(m_rightViews);
        m_collapsedViews = m_leftViews;
        if (!m_collapsedViews.isEmpty())
            m_collapsedViews.append(nullptr);
        m_collapsedViews += m_centerViews;
        if (!m_collapsedViews.isEmpty())
            m_collapsedViews.append(nullptr);
        m_collapsedViews += m_rightViews;
    }

    // Custom views take no part in the fitting. They are made visible first, then the delegate
    // gets them with the whole bar's rectangle.
    for (QWidget *view : m_customViews) {
        if (view->parentWidget() != viewToAddSubViews() || view->isHidden())
            attachToContainer(view, viewToAddSubViews());
    }
    if (m_delegate)
        m_delegate->buttonBarWantsToLayoutCustomViews(this, m_customViews, rect());
}

void ButtonBar::alignTopBottomViews()
{
    alignTopBottomView(m_topView, availableRectForTopViewTruncatedToMaximumHeight(true),
                       availableRectForTopViewTruncatedToMaximumHeight(false), m_topScrollView,
                       m_lastTopLayoutWidth, m_maxTopHeight);
    alignTopBottomView(m_bottomView, availableRectForBottomViewTruncatedToMaximumHeight(true),
                       availableRectForBottomViewTruncatedToMaximumHeight(false),
                       m_bottomScrollView, m_lastBottomLayoutWidth, m_maxBottomHeight);
}

// Places the top or bottom view directly in the content, or inside a scroll area when its full
// height reaches the maximum. The scroll area comes and goes as the height changes, while the view
// itself is kept and moved between the two.
void ButtonBar::alignTopBottomView(ButtonBarBaseTopBottomView *view, const QRect &truncatedRect,
                                   const QRect &fullRect, QPointer<QScrollArea> &scrollView,
                                   int &lastUsedLayoutWidth, int maximumHeight)
{
    if (!view)
        return;
    bool createdScrollView = false;
    // Equality counts as collapsed: a full height of 100 with a maximum of 100 already gets a
    // scroll area.
    const bool collapsed = maximumHeight > 0 && fullRect.height() >= maximumHeight;
    if (collapsed) {
        if (!scrollView) {
            view->setParent(nullptr);
            scrollView = new QScrollArea(viewToAddSubViews());
            scrollView->setFrameShape(QFrame::NoFrame);
            scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            // The view keeps its full height and the area scrolls over it, instead of the view
            // being resized to the visible part.
            scrollView->setWidgetResizable(false);
            scrollView->viewport()->setAutoFillBackground(false);
            scrollView->setAutoFillBackground(false);
            scrollView->setGeometry(truncatedRect);
            scrollView->show();
            createdScrollView = true;
        }
        if (scrollView->widget() != view) {
            view->setParent(nullptr);
            scrollView->setWidget(view);
            view->setAutoFillBackground(false);
        }
    } else {
        if (scrollView) {
            // A scroll area deletes the widget it holds, so the view has to be taken out before
            // the area is discarded.
            QWidget *taken = scrollView->takeWidget();
            Q_UNUSED(taken)
            QScrollArea *old = scrollView;
            scrollView = nullptr;
            view->setParent(nullptr);
            old->hide();
            old->deleteLater();
        }
        if (view->parentWidget() != viewToAddSubViews()) {
            view->setParent(viewToAddSubViews());
            view->show();
        }
    }
    // Narrower than the rectangle by the scroll bar's width, so the contents stay clear of it.
    int layoutWidth = int(fullRect.width()) - legacyScrollerWidth();
    // Inside the scroll area the position is relative to the area, hence 0, 0.
    const QRect target = scrollView ? QRect(0, 0, fullRect.width(), fullRect.height()) : fullRect;
    // Laying out again is skipped when nothing changed. The width is compared separately, because
    // a different scroll bar width alters it while the geometry stays the same.
    if (view->geometry() != target || layoutWidth != lastUsedLayoutWidth) {
        view->setGeometry(target);
        view->layoutSubviewsForWidth(layoutWidth);
        lastUsedLayoutWidth = layoutWidth;
    }
    view->show();
    if (scrollView) {
        scrollView->setGeometry(truncatedRect);
        // Scrolls to the top for a new area; later layouts keep the user's position.
        if (createdScrollView)
            scrollView->ensureVisible(0, 0, 10, 10);
    }
}

// Replaces the view in one slot; null empties it. The old view is torn down and deleted, so a
// caller must not go on using it.
void ButtonBar::setTopOrBottomView(ButtonBarBaseTopBottomView *view, bool top)
{
    QPointer<ButtonBarBaseTopBottomView> &slot = top ? m_topView : m_bottomView;
    if (slot == view)
        return;
    if (ButtonBarBaseTopBottomView *old = slot) {
        // The slot is emptied before the old view is torn down, so a layout triggered meanwhile
        // does not touch it.
        slot = nullptr;
        old->hide();
        old->setParent(nullptr);
        old->teardown();
        old->deleteLater();
    }
    QPointer<QScrollArea> &scroll = top ? m_topScrollView : m_bottomScrollView;
    if (scroll) {
        scroll->takeWidget();
        scroll->deleteLater();
        scroll = nullptr;
    }
    slot = view;
    if (view)
        view->setButtonBar(this);
    alignViews();
    if (m_delegate)
        m_delegate->buttonBarChangedRequiredHeight(this);
    // The delegate may resize the bar in answer to the new height, so the layout is run once more.
    alignViews();
}

void ButtonBar::setTopViewAboveButtons(ButtonBarBaseTopBottomView *view)
{
    setTopOrBottomView(view, true);
}

void ButtonBar::setBottomViewBelowButtons(ButtonBarBaseTopBottomView *view)
{
    setTopOrBottomView(view, false);
}

// Builds the menu from the result of the last alignViews. The menu is a child of the bar, which
// keeps it alive until it or the bar is deleted.
QMenu *ButtonBar::menuForButtonBarPopUpButton(ButtonBarPopUpButton *)
{
    auto *menu = new QMenu(this);
    for (QWidget *view : std::as_const(m_collapsedViews)) {
        if (!view) {
            menu->addSeparator();
            continue;
        }
        // The classes are compared exactly, so a subclass of either button type does not match
        // these branches.
        const QMetaObject *meta = view->metaObject();
        if (meta == &ButtonBarButton::staticMetaObject) {
            auto *button = static_cast<ButtonBarButton *>(view);
            QAction *item = menu->addAction(button->label());
            // Carries the button to menuItemSimulateButtonClick, which gets nothing but the
            // action.
            item->setData(QVariant::fromValue<QObject *>(button));
            item->setEnabled(button->isEnabled());
            connect(item, &QAction::triggered, this,
                    [this, item] { menuItemSimulateButtonClick(item); });
        } else if (meta == &ButtonBarPopUpButton::staticMetaObject) {
            auto *button = static_cast<ButtonBarPopUpButton *>(view);
            auto *submenu = new QMenu(button->label(), menu);
            QMenu *source = button->fallbackMenu();
            // The button's own fallback menu has priority; its delegate is asked just when there
            // is none.
            if (!source && button->delegate()) {
                source = button->delegate()->menuForButtonBarPopUpButton(button);
                if (source)
                    source->setParent(submenu, source->windowFlags());
            }
            if (source)
                submenu->addActions(source->actions());
            QAction *item = menu->addMenu(submenu);
            item->setData(QVariant::fromValue<QObject *>(button));
            item->setEnabled(button->isEnabled());
        } else if (qobject_cast<ButtonBarSpacer *>(view)) {
            // Nothing to offer.
        } else {
            qInfo().noquote() << QStringLiteral("ButtonBar unhandled view class %1")
                                     .arg(QString::fromLatin1(meta->className()));
        }
    }
    return menu;
}

void ButtonBar::menuItemSimulateButtonClick(QAction *item)
{
    if (!item)
        return;
    // The cast yields null for missing data or any other kind of object, and the click is then
    // ignored.
    auto *button = qobject_cast<ButtonBarButton *>(item->data().value<QObject *>());
    if (button)
        button->performAction(m_moreButton);
}

// Detaches the items without hiding or deleting them, unlike discardView; they go with the bar's
// widgets.
void ButtonBar::teardownViews(const QList<QWidget *> &views)
{
    for (QWidget *view : QList<QWidget *>(views)) { // a copy: items may go as they are torn down
        if (auto *item = dynamic_cast<ButtonBarViewProtocol *>(view)) {
            item->teardown();
            item->setButtonBar(nullptr);
        }
    }
}

// The base runs first so that the content container already has its new size when the items are
// placed.
void ButtonBar::frameChanged()
{
    Bar::frameChanged();
    if (!m_barTornDown)
        alignViews();
}

// A new style can change the scroll bar's width, and with it the height the top and bottom views
// need. The delegate is told before the layout so it can adjust the bar.
void ButtonBar::changeEvent(QEvent *event)
{
    Bar::changeEvent(event);
    if (event->type() == QEvent::StyleChange && !m_barTornDown) {
        if (m_delegate)
            m_delegate->buttonBarChangedRequiredHeight(this);
        alignViews();
    }
}

void ButtonBar::teardown()
{
    if (m_barTornDown)
        return;
    // Set before the items are torn down, so that any layout they trigger returns at once. It is
    // separate from Bar's own flag, which is set at the end by Bar::teardown.
    m_barTornDown = true;
    teardownViews(m_leftViews);
    teardownViews(m_rightViews);
    teardownViews(m_centerViews);
    m_leftViews.clear();
    m_rightViews.clear();
    m_centerViews.clear();
    m_customViews.clear();
    m_collapsedViews.clear();
    if (m_moreButton)
        m_moreButton->teardown();
    for (ButtonBarBaseTopBottomView *view : {m_topView.data(), m_bottomView.data()}) {
        if (view)
            view->teardown();
    }
    m_delegate = nullptr;
    Bar::teardown();
}

// Accepting the event ends its way up, so a press on an empty part of the bar does not reach the
// widget behind it. The move, release and wheel handlers do the same.
void ButtonBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ButtonBar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void ButtonBar::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void ButtonBar::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
