/*
 * Draws and runs the sidebar of categories and functions, and keeps it in step with the path of
 * panes held by the pane controller. The selection is not stored as such: findSuitableCategory()
 * derives it from the first description of that path, with the last selected category helping to
 * choose between several matches. The setters for a category or a function write a new path
 * through replacePath(), and paneControllerWillChange() follows the other direction when the
 * controller reports a change. The child views exist after buildViews(); layoutViews() then places
 * them, stores the width and refreshes the tint. teardown() sets a flag that turns later layout,
 * tint and controller callbacks into no-ops.
 */
#include "app/MainWindowCategoryAndFunctionSelectionView.h"

#include "app/MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewTopBackgroundView.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneDocument.h"
#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

MainWindowCategoryAndFunctionSelectionView::MainWindowCategoryAndFunctionSelectionView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainWindowCategoryAndFunctionSelectionView"));
    resize(savedWidth(), 500);
    setMinimumWidth(MinimumWidth);
    setMaximumWidth(MaximumWidth);
    // The callback captures this, so the observer has to be removed before the object goes;
    // teardown() does that.
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) {
            updateBackgroundTintAnimated(false);
            update();
        });
}

MainWindowCategoryAndFunctionSelectionView::~MainWindowCategoryAndFunctionSelectionView()
{
    // Does nothing when the owner has called teardown() already, since that returns at once on a
    // second call.
    teardown();
}

int MainWindowCategoryAndFunctionSelectionView::savedWidth()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // With no stored width the sidebar starts at its widest. A stored value outside the range is
    // brought to the nearer limit by the bound below.
    const int width = defaults.objectIsMissing(WidthDefaultsKey)
                          ? MaximumWidth
                          : int(defaults.integerForKey(WidthDefaultsKey));
    return qBound(MinimumWidth, width, MaximumWidth);
}

void MainWindowCategoryAndFunctionSelectionView::setPathPaneContainerController(
    PathPaneContainerController *controller)
{
    // Without this disconnect a replaced controller would go on driving
    // paneControllerWillChange(). Null is a valid argument and leaves the sidebar without a path,
    // as teardown() uses it.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &PathPaneContainerController::currentPaneControllerWillChange, this,
                &MainWindowCategoryAndFunctionSelectionView::paneControllerWillChange);
}

FunctionPaneDescriptionsContainer *
MainWindowCategoryAndFunctionSelectionView::functionPaneDescriptionsContainer() const
{
    // A borrowed pointer: the controller's shared pointer keeps the container alive, so fetch it
    // anew instead of holding on to it. Null without a controller or without a container.
    return m_controller ? m_controller->functionPaneDescriptionContainer().get() : nullptr;
}

PathPaneDocument *MainWindowCategoryAndFunctionSelectionView::document() const
{
    return m_controller ? m_controller->document() : nullptr;
}

bool MainWindowCategoryAndFunctionSelectionView::isInReadOnlyMode() const
{
    const PathPaneDocument *doc = document();
    // No controller or no document counts as writable.
    return doc && doc->isInReadOnlyMode();
}

void MainWindowCategoryAndFunctionSelectionView::setFamilySearchState(bool loggedIn, bool ldsAccount)
{
    // Stores the two values without a repaint or a signal; a caller that needs the rows to change
    // has to ask for that itself.
    m_familySearchLoggedIn = loggedIn;
    m_familySearchLDSAccount = ldsAccount;
}

void MainWindowCategoryAndFunctionSelectionView::buildViews()
{
    // Guards against a second set of child views, and against building any after teardown().
    if (m_built || m_tornDown)
        return;
    m_built = true;
    m_topBackground = new MainWindowCategoryAndFunctionSelectionViewTopBackgroundView(this);
    m_categoriesContainer = new MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView(this);
    m_functionsContainer = new MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView(this);
    initAuxiliaryButtons();
    layoutViews();
}

void MainWindowCategoryAndFunctionSelectionView::setAvailablePaneCategories(
    const QList<PaneCategoryPtr> &categories)
{
    m_categories = categories;
    // Sent before the layout, so that a listener that rebuilds its rows in reply is measured by
    // layoutViews() with the new rows in place.
    Q_EMIT availablePaneCategoriesChanged();
    layoutViews();
}

void MainWindowCategoryAndFunctionSelectionView::findSuitableCategory(
    PaneCategoryPtr *category, PaneCategoryBaseFunctionPtr *function,
    FunctionPaneDescriptionsContainer *container) const
{
    // Both results are optional and are cleared first, so each early return below leaves the
    // caller with null and not with an old value.
    if (category)
        category->reset();
    if (function)
        function->reset();
    if (!container || container->count() == 0)
        return;
    // The root alone decides the selection; opening further panes behind it leaves the same
    // category and function selected.
    const FunctionPaneDescriptionPtr root = container->functionPaneDescriptions().first();
    // One pane can be listed in several categories, so the order of the candidates decides. With
    // categories A, B and C, a preferred identifier of C and A selected last, the order is C, A,
    // B: C wins if it lists the pane, then A, then B.
    QList<PaneCategoryPtr> candidates;
    const QString preferred = root->preferredCategoryIdentifier();
    if (!preferred.isEmpty()) {
        for (const PaneCategoryPtr &c : m_categories) {
            if (c->identifier() == preferred) {
                candidates.append(c);
                break;
            }
        }
    }
    // This category need not be in m_categories any more, for instance after the list was
    // replaced, and is searched all the same.
    if (m_lastSelectedCategory && !candidates.contains(m_lastSelectedCategory))
        candidates.append(m_lastSelectedCategory);
    for (const PaneCategoryPtr &c : m_categories)
        if (!candidates.contains(c))
            candidates.append(c);
    for (const PaneCategoryPtr &c : candidates) {
        for (const PaneCategoryBaseFunctionPtr &f : c->orderedFunctions()) {
            const FunctionPaneDescriptionPtr d = f->functionPaneDescription();
            // Compared by name and not by pointer, so another description object for the same pane
            // still finds its row. paneControllerWillChange() relies on this.
            if (d && d->functionPaneName() == root->functionPaneName()) {
                if (category)
                    *category = c;
                if (function)
                    *function = f;
                return;
            }
        }
    }
}

// Not a plain getter: it also stores the result as the last selected category. When the path is
// empty or matches nothing, the result is null and the remembered category is cleared too.
PaneCategoryPtr MainWindowCategoryAndFunctionSelectionView::selectedPaneCategory()
{
    PaneCategoryPtr category;
    findSuitableCategory(&category, nullptr, functionPaneDescriptionsContainer());
    rememberLastSelectedPaneCategory(category);
    return category;
}

PaneCategoryBaseFunctionPtr MainWindowCategoryAndFunctionSelectionView::selectedPaneCategoryFunction() const
{
    PaneCategoryBaseFunctionPtr function;
    findSuitableCategory(nullptr, &function, functionPaneDescriptionsContainer());
    return function;
}

void MainWindowCategoryAndFunctionSelectionView::rememberLastSelectedPaneCategory(
    const PaneCategoryPtr &category)
{
    // Returning here also keeps colorChanged from being connected twice to the same category.
    if (m_lastSelectedCategory == category)
        return;
    // Only the remembered category may refresh the tint, so the previous one is disconnected
    // before the pointer is replaced.
    if (m_lastSelectedCategory)
        disconnect(m_lastSelectedCategory.get(), nullptr, this, nullptr);
    m_lastSelectedCategory = category;
    if (m_lastSelectedCategory)
        connect(m_lastSelectedCategory.get(), &PathPaneCategory::colorChanged, this,
                [this] { updateBackgroundTintAnimated(false); });
}

void MainWindowCategoryAndFunctionSelectionView::replacePath(
    const QList<FunctionPaneDescriptionPtr> &descriptions)
{
    if (!m_controller)
        return;
    // A controller may come without a container; an empty one is made here so that the replacement
    // below has something to work on.
    if (!m_controller->functionPaneDescriptionContainer())
        m_controller->setFunctionPaneDescriptionContainer(
            std::make_shared<FunctionPaneDescriptionsContainer>());
    m_controller->functionPaneDescriptionContainer()
        ->replaceFunctionPaneDescriptionsWithFunctionPaneDescriptions(descriptions, true);
}

void MainWindowCategoryAndFunctionSelectionView::setSelectedPaneCategory(const PaneCategoryPtr &category)
{
    // Has to come before the path is replaced: the lookup that follows a path change uses the
    // remembered category to choose between categories listing the same pane.
    rememberLastSelectedPaneCategory(category);
    if (category) {
        const QList<FunctionPaneDescriptionPtr> recent = category->recentSelectedFunctionPaneDescriptions();
        if (!recent.isEmpty()) {
            // Applies to the next change of descriptions, so it must stand before replacePath().
            if (m_controller)
                m_controller->nextChangeInFunctionPaneDescriptionsShouldForceSkipUpdatingOfCurrentPane();
            // Takes just the root of the remembered path. If the category was left at [list,
            // detail], it opens again at [list].
            replacePath({recent.first()});
        } else if (!category->functions().isEmpty()) {
            // A category without a remembered path opens its first function; if that has no
            // description, the path stays as it was.
            if (const FunctionPaneDescriptionPtr d = category->functions().first()->functionPaneDescription())
                replacePath({d});
        }
    }
    // Sent for a null category and for an unchanged path as well, so listeners should read the
    // state afresh instead of assuming a change.
    Q_EMIT selectedPaneCategoryChanged();
}

void MainWindowCategoryAndFunctionSelectionView::setSelectedPaneCategoryFunction(
    const PaneCategoryBaseFunctionPtr &function)
{
    if (!function || !function->functionPaneDescription())
        return;
    const FunctionPaneDescriptionPtr description = function->functionPaneDescription();
    if (FunctionPaneDescriptionsContainer *path = functionPaneDescriptionsContainer()) {
        const auto &current = path->functionPaneDescriptions();
        // A path consisting of exactly this description needs no change and sends no signal. With
        // a path of [d, e] the size is 2, so choosing the row of d again leads back to [d].
        if (current.size() == 1 && current.first() == description)
            return;
    }
    replacePath({description});
    Q_EMIT selectedPaneCategoryFunctionChanged();
}

void MainWindowCategoryAndFunctionSelectionView::paneControllerWillChange()
{
    if (m_tornDown)
        return;
    // Listeners may call selectedPaneCategory() from here, although the remembered category is
    // updated further down, because that method does its own lookup in the path.
    Q_EMIT selectedPaneCategoryChanged();
    Q_EMIT selectedPaneCategoryFunctionChanged();
    PaneCategoryPtr category;
    PaneCategoryBaseFunctionPtr function;
    FunctionPaneDescriptionsContainer *path = functionPaneDescriptionsContainer();
    findSuitableCategory(&category, &function, path);
    rememberLastSelectedPaneCategory(category);
    if (category && path) {
        const QList<FunctionPaneDescriptionPtr> remembered = path->functionPaneDescriptions();
        // Stores the whole path with the category; setSelectedPaneCategory() reads it when the
        // person returns to that category.
        category->setRecentSelectedFunctionPaneDescriptions(remembered);
        // The row was matched by name, so it may hold a different description object than the
        // path. Handing it the path's own object makes the pointer comparison in
        // setSelectedPaneCategoryFunction() recognise the current row. Entries that are not a
        // PaneCategoryFunction are left alone by the cast.
        auto *row = qobject_cast<PaneCategoryFunction *>(function.get());
        if (!remembered.isEmpty() && row && row->functionPaneDescription() != remembered.first())
            row->setFunctionPaneDescription(remembered.first());
    }
    updateBackgroundTintAnimated(true);
}

void MainWindowCategoryAndFunctionSelectionView::updateForChangedFunctionAvailabilities()
{
    if (m_functionsContainer)
        m_functionsContainer->updateWithSubViewAnimationsDisabled(false);
}

void MainWindowCategoryAndFunctionSelectionView::updateBackgroundTintAnimated(bool animated)
{
    if (m_tornDown)
        return;
    // Without a remembered category the last tint stays, and the call merely repaints.
    if (m_lastSelectedCategory) {
        const QColor target = m_lastSelectedCategory->color();
        // The lower edge of the top panel as a share of the height, where the gradient starts to
        // fade. A panel 150 high in a sidebar of 600 has bottom() 149, so 150 / 600 gives 0.25.
        // The height check avoids a division by zero.
        m_tintLocation = height() > 0 && m_topBackground
                             ? qreal(m_topBackground->geometry().bottom() + 1) / qreal(height())
                             : 0.0;
        // The first colour is set at once, since there is no valid colour to start from.
        const bool animate = animated && m_tintColor.isValid() && target != m_tintColor
                             && UserDefaults::standardUserDefaults().boolForKey(
                                 QStringLiteral("AnimateGUIElements"));
        // Needed in both branches: a running animation would otherwise keep writing m_tintColor
        // over the new colour. A new animation starts from the colour reached so far, so there is
        // no jump.
        if (m_tintAnimation)
            m_tintAnimation->stop();
        if (animate) {
            auto *animation = new QVariantAnimation(this);
            animation->setStartValue(m_tintColor);
            animation->setEndValue(target);
            animation->setDuration(250);
            connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                m_tintColor = v.value<QColor>();
                update();
            });
            m_tintAnimation = animation;
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            m_tintColor = target;
        }
    }
    update();
}

void MainWindowCategoryAndFunctionSelectionView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    p.fillRect(rect(), CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(
                           dark ? 0.06 : 0.035));
    if (m_tintColor.isValid()) {
        // The platform blended the colour into a translucent material; over an opaque
        // background a plain blend at a fifth of that strength gives the same look.
        const qreal alpha = (dark ? 1.0 : 0.6) * 0.2;
        // In the light appearance alpha is 0.6 * 0.2 = 0.12 and the foot gets 0.048; in the dark
        // one they are 0.2 and 0.08.
        QColor top = m_tintColor;
        top.setAlphaF(alpha);
        QColor foot = m_tintColor;
        foot.setAlphaF(alpha * 0.4);
        QLinearGradient gradient(0, 0, 0, height());
        // Equal colours at 0 and at the tint location keep the tint even down to the panel's edge,
        // and it fades from there. The stop at 1 is set last, so it replaces this one if the
        // location is 1.
        gradient.setColorAt(qBound(0.0, m_tintLocation, 1.0), top);
        gradient.setColorAt(0.0, top);
        gradient.setColorAt(1.0, foot);
        p.fillRect(rect(), gradient);
    }
    // The shadow below the category panel, and the strip above buttons at the foot.
    if (m_topBackground) {
        const int y = m_topBackground->geometry().bottom() + 1;
        QLinearGradient shadow(0, y, 0, y + 3);
        shadow.setColorAt(0, QColor(0, 0, 0, dark ? 76 : 26));
        shadow.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRect(0, y, width(), 3), shadow);
    }
    if (m_buttonsAtFoot && !m_shadowStrip.isEmpty()) {
        // Runs upwards: darkest at the strip's lower edge, next to the buttons, and clear at the
        // top.
        QLinearGradient shadow(0, m_shadowStrip.bottom() + 1, 0, m_shadowStrip.top());
        shadow.setColorAt(0, QColor(0, 0, 0, 32));
        shadow.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(m_shadowStrip, shadow);
    }
    // The separator towards the panes.
    QColor line = CommonColorsHelper::invertedPredominantBackgroundColor();
    line.setAlphaF(dark ? 0.25 : 0.12);
    p.fillRect(QRect(width() - 1, 0, 1, height()), line);
}

void MainWindowCategoryAndFunctionSelectionView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateBackgroundTintAnimated(false);
    QWidget::changeEvent(event);
}

void MainWindowCategoryAndFunctionSelectionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

// Measures without moving anything, which is what makes the const_cast acceptable. The 200 limits
// the width of a single button, not that of the row.
QSize MainWindowCategoryAndFunctionSelectionView::requiredSizeOfAuxilliaryButtons() const
{
    return const_cast<MainWindowCategoryAndFunctionSelectionView *>(this)->layoutAuxiliaryButtonsInRect(
        QRect(0, 0, 200, 200), false);
}

QSize MainWindowCategoryAndFunctionSelectionView::layoutAuxiliaryButtonsInRect(const QRect &rect,
                                                                               bool reallySetFrames)
{
    int rowHeight = 0;
    for (auto *button : m_auxiliaryButtons)
        rowHeight = qMax(rowHeight, button->requiredSizeForMaximumWidth(rect.width()).height());
    int x = rect.x();
    for (auto *button : m_auxiliaryButtons) {
        const QSize size = button->requiredSizeForMaximumWidth(rect.width());
        if (reallySetFrames)
            button->setGeometry(x, rect.y(), size.width(), size.height());
        x += size.width() + AuxiliaryButtonSpacing;
    }
    // Without buttons there is no trailing gap to take off, and the sum below would give a
    // negative width.
    if (m_auxiliaryButtons.isEmpty())
        return QSize(0, rowHeight);
    // The loop adds a gap after the last button as well. Three buttons 20 wide with a gap of g
    // advance x by 60 + 3g, and the row is 60 + 2g wide.
    return QSize(x - AuxiliaryButtonSpacing - rect.x(), rowHeight);
}

void MainWindowCategoryAndFunctionSelectionView::layoutViews()
{
    if (!m_built || m_tornDown)
        return;
    const int w = width();
    const int h = height();
    const int top = TopContentMarginForLayout;
    // Each layout stores the width that savedWidth() gives to the next sidebar. The guard above
    // keeps the size from before buildViews() out of the defaults.
    if (w > 0)
        UserDefaults::standardUserDefaults().setInteger(WidthDefaultsKey, w);
    const int catH = m_categoriesContainer ? m_categoriesContainer->requiredHeightForWidth(w) : 0;
    // No window buttons share the row here; the buttons keep the margin the row would need.
    const int xz = 12;
    const QSize buttons = requiredSizeOfAuxilliaryButtons();
    int foot = 0;
    // The row needs 12 free at either side. At a width of 200, buttons 176 wide still fit at the
    // top (188 against 188), and 177 sends them to the foot.
    if (buttons.width() + 12 > w - xz) {
        m_buttonsAtFoot = true;
        // Eight above and eight below the buttons. With a height of 600 and buttons 24 high, foot
        // is 40, the buttons start at 568 and the shadow strip covers the three rows from 557.
        foot = 16 + buttons.height();
        m_shadowStrip = QRect(0, h - foot - 3, w, 3);
        layoutAuxiliaryButtonsInRect(QRect(int(w * 0.5 - buttons.width() * 0.5), h - buttons.height() - 8,
                                           buttons.width(), buttons.height()));
    } else {
        m_buttonsAtFoot = false;
        m_shadowStrip = QRect();
        // Centres the row in the top margin: a margin of 40 and buttons 24 high would give 8.
        const int y = int(buttons.height() * -0.5 + top / 2);
        layoutAuxiliaryButtonsInRect(QRect(w - buttons.width() - 12, y, buttons.width(), buttons.height()));
    }
    if (m_categoriesContainer) {
        m_categoriesContainer->setGeometry(0, top, w, catH);
        m_categoriesContainer->layoutViews();
    }
    if (m_topBackground)
        m_topBackground->setGeometry(0, 0, w, top + catH + 12);
    // Starts where the top background ends and stops above the foot. With h 600, top 40, catH 100
    // and foot 40 it lies at 152 and is 408 high; a sidebar too low for that gives 0 instead of a
    // negative height.
    if (m_functionsContainer)
        m_functionsContainer->setGeometry(0, top + catH + 12, w, qMax(0, h - catH - top - 12 - foot));
    // The background and the containers are siblings that can cover the same area, so the buttons
    // are brought to the front.
    for (auto *button : m_auxiliaryButtons)
        button->raise();
    // Has to follow the placing of the top background, whose geometry gives the tint location. It
    // also ends a running colour animation at its target.
    updateBackgroundTintAnimated(false);
}

void MainWindowCategoryAndFunctionSelectionView::addAuxiliaryButton(
    MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton *button)
{
    // Null and repeated buttons are ignored. The new button gets no position here; that comes with
    // the next layoutViews().
    if (!button || m_auxiliaryButtons.contains(button))
        return;
    m_auxiliaryButtons.append(button);
    button->setParent(this);
    // Qt hides a widget when its parent changes, so a button that came from elsewhere would stay
    // invisible without this.
    button->show();
}

void MainWindowCategoryAndFunctionSelectionView::removeAuxiliaryButton(
    MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton *button)
{
    if (!m_auxiliaryButtons.removeOne(button))
        return;
    button->hide();
    // The button has no parent afterwards, so the caller has to keep or delete it. The remaining
    // buttons close the gap at the next layout.
    button->setParent(nullptr);
}

void MainWindowCategoryAndFunctionSelectionView::initAuxiliaryButtons()
{
    // A button added earlier through addAuxiliaryButton() keeps the standard four from being made.
    // Their order here is their order from left to right.
    if (!m_auxiliaryButtons.isEmpty())
        return;
    addAuxiliaryButton(new MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton(this));
    addAuxiliaryButton(new MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton(this));
    addAuxiliaryButton(new MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton(this));
    addAuxiliaryButton(new MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton(this));
}

void MainWindowCategoryAndFunctionSelectionView::teardownAuxiliaryButtons()
{
    // Works on a copy with the member already empty, so a button that calls back into the sidebar
    // during its teardown finds no list that is being walked.
    const auto buttons = m_auxiliaryButtons;
    m_auxiliaryButtons.clear();
    for (auto *button : buttons) {
        button->teardown();
        button->deleteLater();
    }
}

void MainWindowCategoryAndFunctionSelectionView::teardown()
{
    if (m_tornDown)
        return;
    // Set before the steps below, so that layout, tint or controller callbacks they set off return
    // early.
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_tintAnimation)
        m_tintAnimation->stop();
    if (m_topBackground)
        m_topBackground->deleteLater();
    if (m_categoriesContainer) {
        m_categoriesContainer->teardown();
        m_categoriesContainer->deleteLater();
    }
    if (m_functionsContainer) {
        m_functionsContainer->teardown();
        m_functionsContainer->deleteLater();
    }
    m_categories.clear();
    // Passing null here and in the next call drops the connections to the category and to the
    // controller, both of which may outlive the sidebar.
    rememberLastSelectedPaneCategory(nullptr);
    setPathPaneContainerController(nullptr);
    teardownAuxiliaryButtons();
}

PathPaneContainerController *MainWindowCategoryAndFunctionSelectionView::pathPaneContainerController() const
{
    return m_controller;
}
