/*
 * Turns a category and the stored settings into child widgets and places them. rebuild() updates
 * or drops the text views, creates the function views anew from the category's rows and ends in
 * layoutViews(), which also runs after a resize or a change of insets. layoutViews() uses the row
 * layout as a dry run to find a scale, then runs it again to set the real geometry. A click on a
 * function view comes back through functionViewWasClicked() and is passed to the delegate.
 */
#include "app/PlaceholderPaneContentView.h"

#include "app/PlaceholderPaneContentViewDelegateProtocol.h"
#include "app/PlaceholderPaneContentViewFunctionView.h"
#include "app/PlaceholderPaneContentViewSubTitleView.h"
#include "app/PlaceholderPaneContentViewTitleView.h"
#include "platform/UserDefaults.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Dynamic property in which rebuild() leaves the alpha of a function view, for
// alphaOfFunctionView() to read back.
const char *const kAlphaProperty = "placeholderAlpha";

} // namespace

PlaceholderPaneContentView::PlaceholderPaneContentView(QWidget *parent)
    : QWidget(parent)
{
}

PlaceholderPaneContentView::~PlaceholderPaneContentView()
{
    if (m_category)
        disconnect(m_category, nullptr, this, nullptr);
    // The function views are child widgets, deleted only later in the QWidget destructor; teardown
    // cuts their signal connections before that.
    for (auto *view : std::as_const(m_functionViews))
        view->teardown();
}

void PlaceholderPaneContentView::setPaneCategory(PaneCategory *category)
{
    if (m_category == category)
        return;
    if (m_category)
        disconnect(m_category, nullptr, this, nullptr);
    m_category = category;
    if (m_category)
        connect(m_category, &PaneCategory::functionsChanged, this, &PlaceholderPaneContentView::rebuild);
    // rebuild() hands the category to the title view only when it creates it, so an existing title
    // view has to be told here. The buttons keep showing the former category until the next
    // rebuild().
    if (m_titleView)
        m_titleView->setPaneCategory(category);
}

void PlaceholderPaneContentView::setContentInsets(const QMargins &insets)
{
    if (m_insets == insets)
        return;
    m_insets = insets;
    layoutViews();
}

qreal PlaceholderPaneContentView::alphaOfFunctionView(const PlaceholderPaneContentViewFunctionView *view)
{
    // A view without the property also yields 0.0, because an invalid QVariant converts to zero.
    return view ? view->property(kAlphaProperty).toReal() : 0.0;
}

void PlaceholderPaneContentView::fadeIn(QWidget *view)
{
    // With the setting off no effect is installed, so the view is fully visible at once.
    if (!UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("AnimateGUIElements")))
        return;
    auto *effect = new QGraphicsOpacityEffect(view);
    // The view is invisible from here until the timer fires: it waits 500 ms, then fades in over
    // 1000 ms, so it reaches full strength after about 1.5 seconds.
    effect->setOpacity(0.0);
    view->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", view);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(1000);
    QPointer<QPropertyAnimation> guard(animation);
    // Passing the view as context drops the call if the view is destroyed first; the guard covers
    // an animation that is gone while the view lives on.
    QTimer::singleShot(500, view, [guard] {
        if (guard)
            guard->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void PlaceholderPaneContentView::rebuild()
{
    if (!m_titleView) {
        m_titleView = new PlaceholderPaneContentViewTitleView(m_category, this);
        m_titleView->show();
    }
    if (!m_subtitle.isEmpty()) {
        if (!m_subTitleView) {
            m_subTitleView = new PlaceholderPaneContentViewSubTitleView(m_subtitle, this);
            m_subTitleView->show();
            // Only a newly created view fades in; a changed text is swapped in place without
            // animation.
            fadeIn(m_subTitleView);
        } else if (m_subTitleView->subTitle() != m_subtitle) {
            m_subTitleView->setSubTitle(m_subtitle);
        }
    } else if (m_subTitleView) {
        // deleteLater() leaves the widget alive until the event loop runs, so it is hidden now.
        // Clearing the pointer makes layoutViews() below stop reserving height for it.
        m_subTitleView->hide();
        m_subTitleView->deleteLater();
        m_subTitleView = nullptr;
    }
    if (!m_actionText.isEmpty()) {
        if (!m_actionView) {
            m_actionView = new PlaceholderPaneContentViewActionView(m_actionText, m_action, this);
            m_actionView->show();
            fadeIn(m_actionView);
        } else {
            // Handed over on every rebuild, since two std::function objects cannot be compared to
            // see whether the action changed.
            m_actionView->setAction(m_actionText, m_action);
        }
    } else if (m_actionView) {
        m_actionView->hide();
        m_actionView->deleteLater();
        m_actionView = nullptr;
    }

    // Function views are replaced, not reused. Deferred deletion matters when a button's own click
    // leads to a rebuild: the call still has to return through that button. Teardown keeps signals
    // from reaching a view that is waiting for deletion.
    for (auto *view : std::as_const(m_functionViews)) {
        view->teardown();
        view->hide();
        view->deleteLater();
    }
    m_functionViews.clear();
    if (m_category) {
        QList<PaneCategoryBaseFunctionPtr> ordered = m_category->orderedFunctions();
        // Remembers each row's original position, which decides between rows of equal emphasis.
        // Plain A, emphasised B, plain C, emphasised D become B, D, A, C.
        QHash<const PaneCategoryBaseFunction *, int> order;
        for (qsizetype i = 0; i < ordered.size(); ++i)
            order.insert(ordered.at(i).get(), int(i));
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&order](const PaneCategoryBaseFunctionPtr &a, const PaneCategoryBaseFunctionPtr &b) {
                             if (a->emphasized() != b->emphasized())
                                 return a->emphasized();
                             return order.value(a.get()) < order.value(b.get());
                         });
        for (const PaneCategoryBaseFunctionPtr &row : ordered) {
            const PaneCategoryFunction *f = row->functionForProperties();
            // Whether a row is auxiliary or enabled is asked of the row itself, while the
            // availability flags below come from the function that supplies its properties.
            if (!f || row->isAuxiliaryFunction() || !row->enabled())
                continue;
            if (m_hideReadWriteOnly && f->onlyAvailableInReadWriteDatabaseMode())
                continue;
            if (!m_familySearchLoggedIn && f->onlyAvailableWhenFamilySearchIsLoggedIn())
                continue;
            if (!m_familySearchLDS && f->onlyAvailableWhenFamilySearchIsLDSAccount())
                continue;
            // Without a focus list every view gets alpha 1.0 and no highlight. With a list holding
            // only "a", the view of "a" gets 1.0 and the highlight, and the others get 0.3.
            const bool inFocus = !m_hasFocusList || m_focus.contains(f->functionIdentifier());
            const bool highlighted = m_hasFocusList && inFocus;
            auto *view = new PlaceholderPaneContentViewFunctionView(row, this, highlighted, this);
            const qreal alpha = inFocus ? 1.0 : 0.3;
            view->setProperty(kAlphaProperty, alpha);
            // Views at full strength carry no effect, which is why the alpha is kept in the
            // property as well.
            if (alpha < 1.0) {
                auto *effect = new QGraphicsOpacityEffect(view);
                effect->setOpacity(alpha);
                view->setGraphicsEffect(effect);
            }
            m_functionViews.append(view);
            view->show();
        }
    }
    layoutViews();
}

void PlaceholderPaneContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void PlaceholderPaneContentView::layoutViews()
{
    const int w = width();
    const int h = height();
    const QSize subtitle = m_subTitleView ? QSize(int(0.8 * w), SubtitleHeight) : QSize();
    const QSize action = m_actionView ? QSize(int(0.8 * w), ActionHeight) : QSize();
    const int subtitleH = m_subTitleView ? SubtitleHeight : 0;
    const int actionH = m_actionView ? ActionHeight : 0;
    const int layoutWidth = int(0.9 * w);
    // Finds the button scale for a given title height and reports the resulting height of the
    // rows. The calls pass false, so nothing moves while it measures.
    const auto scaleForTitleHeight = [&](int titleHeight, int *measuredHeight) {
        const int available =
            int(h - m_insets.top() - m_insets.bottom() - titleHeight - subtitleH - actionH);
        int emphasizedWidth = 0;
        int measured = layoutFunctionViewsAndReturnHeightForWidth(layoutWidth, 0, 0, 1.0,
                                                                  &emphasizedWidth, false);
        qreal scale = 1.0;
        // Emphasised buttons that are only slightly too wide are shrunk into one row instead of
        // wrapping. With a layout width of 900, six need 1020, and 900 / 1020 = 0.88 is accepted;
        // seven need 1190, and 0.76 is refused, so they wrap at full size.
        if (emphasizedWidth > layoutWidth && emphasizedWidth > 0
            && qreal(layoutWidth) / emphasizedWidth > 0.85) {
            scale = qreal(layoutWidth) / emphasizedWidth;
            measured = layoutFunctionViewsAndReturnHeightForWidth(layoutWidth, 0, 0, scale, nullptr,
                                                                  false);
        }
        if (measured > available && measured > 0) {
            // The room left can be zero or negative in a small window; the lower bound keeps the
            // scale positive.
            scale = qMax<qreal>(0.05, qreal(available) / measured);
            // Smaller buttons may break into fewer rows, so the height has to be measured again
            // and can end up below the room available.
            measured = layoutFunctionViewsAndReturnHeightForWidth(layoutWidth, 0, 0, scale, nullptr,
                                                                  false);
        }
        *measuredHeight = measured;
        return scale;
    };
    int measured = 0;
    qreal scale = scaleForTitleHeight(TitleHeight, &measured);
    // When the buttons must shrink, the title shrinks with them (not below a readable size),
    // which gives the buttons back some of the room.
    qreal titleScale = 1.0;
    if (scale < 1.0) {
        // A first scale of 0.6 makes the title 60 high and frees 40 pixels for the second pass; a
        // scale of 0.2 is held at 0.35. The title keeps this scale even if the buttons come out
        // larger in the second pass.
        titleScale = qBound(MinimumTitleScale, scale, 1.0);
        scale = scaleForTitleHeight(int(TitleHeight * titleScale), &measured);
    }
    const int titleHeight = int(TitleHeight * titleScale);
    if (m_titleView)
        m_titleView->setScale(titleScale);
    m_lastScale = scale;
    const int header = m_insets.top() + titleHeight + subtitleH;
    // Centres the rows between the header and the action text. For a height of 800 without insets,
    // subtitle or action, the middle is 700 / 2 + 100 = 450, so rows 240 high start at 330.
    const int y0 = int((h - (actionH + header + m_insets.bottom())) * 0.5 + header - measured / 2);
    const int x0 = int((w - layoutWidth) * 0.5);
    layoutFunctionViewsAndReturnHeightForWidth(layoutWidth, x0, y0, scale, nullptr, true);

    // Centres title and subtitle as one block in the gap above the buttons. With the rows starting
    // at 330 and a title of 100, the title starts at 165 - 50 = 115.
    const int yt = int((y0 - m_insets.top()) * 0.5 + m_insets.top() - (subtitleH + titleHeight) * 0.5);
    if (m_titleView)
        m_titleView->setGeometry(QRectF(w / 2.0 - 300, yt, 600, titleHeight).toAlignedRect());
    if (m_subTitleView)
        m_subTitleView->setGeometry(
            QRectF(w / 2.0 - subtitle.width() / 2.0, int(yt + titleHeight), subtitle.width(), subtitleH)
                .toAlignedRect());
    if (m_actionView) {
        // The action text is centred between the bottom of the rows and the bottom inset, so it
        // needs the height measured for the final scale.
        const int b = y0 + measured;
        const int y = int((h - b - m_insets.bottom()) * 0.5 + b - actionH * 0.5);
        m_actionView->setGeometry(
            QRectF(w / 2.0 - action.width() / 2.0, y, action.width(), actionH).toAlignedRect());
    }
}

// Places the views from left to right in rows and returns the total height, counted from y.
// Measuring and placing share this one loop, so equal width and scale give equal row breaks;
// without reallySetFrames no view is touched.
int PlaceholderPaneContentView::layoutFunctionViewsAndReturnHeightForWidth(
    int width, int x, int y, qreal s, int *widthForAllEmphasizedFunctionViews, bool reallySetFrames)
{
    QList<PlaceholderPaneContentViewFunctionView *> row;
    int rowWidth = 0;
    int rowCount = 0;
    int rowHeight = 0;
    int rowX = 0;
    int rowY = y;
    int emphasizedTotal = 0;
    bool previousEmphasized = false;
    bool first = true;
    for (auto *view : std::as_const(m_functionViews)) {
        const bool emphasized = view->baseFunction()->emphasized();
        const int vw = int(std::floor((emphasized ? 170 : 120) * s));
        const int vh = int(std::floor((emphasized ? 190 : 120) * s));
        // A row ends when the emphasis changes, the next view would not fit, or nine are placed.
        // At a width of 900 and full scale, seven plain buttons take 840 and the eighth opens a
        // new row. The first view is exempt, so a view wider than the layout does not leave an
        // empty row above it.
        if (!first && (emphasized != previousEmphasized || rowWidth + vw > width
                       || rowCount >= MaximumButtonsPerRow)) {
            // A row can only be centred once its last view is known.
            if (reallySetFrames)
                centerViews(row, x, width);
            rowY += rowHeight;
            row.clear();
            rowWidth = rowCount = rowHeight = rowX = 0;
        }
        if (reallySetFrames) {
            view->setScaledPropertiesForScaleFactor(s);
            view->setGeometry(x + rowX, rowY, vw, vh);
        }
        rowHeight = qMax(rowHeight, vh);
        row.append(view);
        rowX += vw;
        rowWidth += vw;
        ++rowCount;
        if (emphasized)
            emphasizedTotal += vw;
        previousEmphasized = emphasized;
        first = false;
    }
    // No later view closes the last row, so it is centred after the loop.
    if (reallySetFrames)
        centerViews(row, x, width);
    // The sum runs over the emphasised views of all rows, so it tells the width they would need
    // side by side.
    if (widthForAllEmphasizedFunctionViews)
        *widthForAllEmphasizedFunctionViews = emphasizedTotal;
    if (m_functionViews.isEmpty())
        return 0;
    return (rowY - y) + rowHeight;
}

void PlaceholderPaneContentView::centerViews(const QList<PlaceholderPaneContentViewFunctionView *> &views,
                                             int startX, int totalWidth)
{
    if (views.isEmpty())
        return;
    int minX = views.first()->geometry().x();
    int maxX = views.first()->geometry().x() + views.first()->width();
    for (auto *view : views) {
        minX = qMin(minX, view->geometry().x());
        maxX = qMax(maxX, view->geometry().x() + view->width());
    }
    // Shifts the row so that its middle meets the middle of the area. With startX 50 and a total
    // width of 900, three views spanning 50 to 410 move by 50 + 450 - 50 - 180 = 270, to 320 to
    // 680.
    const int offset = startX + totalWidth / 2 - minX - (maxX - minX) / 2;
    for (auto *view : views)
        view->move(view->x() + offset, view->y());
}

void PlaceholderPaneContentView::functionViewWasClicked(PaneCategoryBaseFunction *function)
{
    // The delegate is a plain pointer, so whoever sets it must reset it before the delegate is
    // destroyed.
    if (m_delegate && function)
        m_delegate->placeholderPaneContentViewWantsToSelectPaneCategoryFunction(this, function);
}
