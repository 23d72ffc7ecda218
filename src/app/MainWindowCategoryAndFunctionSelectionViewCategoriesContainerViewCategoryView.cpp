/*
 * Shows one category as an effect button and turns its clicks into selection changes. Title, icon
 * and layout are set once in the constructor, while the tint is set again whenever the category
 * reports a new colour or the palette changes. A click goes through the container to the sidebar,
 * which holds the selection; this view keeps only the selected mark, inside the button. After
 * teardown a click does nothing.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView.h"

#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView.h"
#include "corewidgets/EffectButton.h"

#include <QEvent>

MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::
    MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView(
        MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView *container,
        const PaneCategoryPtr &category, QWidget *parent)
    : QWidget(parent)
    , m_category(category)
    , m_container(container)
{
    m_button = new EffectButton(this);
    // The type is read once, so font size, insets, corner radius and icon side stay fixed for the
    // life of the view.
    const bool wide = category->type() == PaneCategory::WideType;
    m_button->setDarkApperanceBackgroundTintFactor(0.35);
    m_button->setDarkAppearanceShadowOpacity(0.35);
    m_button->setAlignment(wide ? EffectButton::IconAtLeft : EffectButton::IconOnTop);
    m_button->setTitleFontSize(wide ? 11 : 9);
    m_button->setXContentInsets(wide ? 8 : 0);
    m_button->setYContentInsets(wide ? 6 : 7);
    m_button->setAdditionalLabelsIconSpacing(wide ? 2 : 4);
    if (wide)
        m_button->setDarkApperanceBackgroundBevelStrength(0.5);
    m_button->setTitle(category->title());
    m_button->setTitleLineBreakMode(Qt::ElideRight);
    m_button->setPlatformIcon(category->icon());
    m_button->setTintShadowColorAccordingToContentTintColor(true);
    m_button->setIconFillMode(1);
    m_button->setCornerRadius(wide ? 7 : 9);
    m_button->setObjectName(QStringLiteral("categoryButton_%1").arg(category->identifier()));
    connect(m_button, &EffectButton::clicked, this,
            &MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::buttonClicked);
    connect(category.get(), &PathPaneCategory::colorChanged, this,
            &MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::updateColors);
    // colorChanged reports later changes only, so the first colour has to be set here.
    updateColors();
}

MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::
    ~MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView()
{
    teardown();
}

// Does its work once, whether called directly or from the destructor. m_category is kept, so
// paneCategory() still answers afterwards, but clearing m_container cuts the way to the sidebar.
void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_category)
        disconnect(m_category.get(), nullptr, this, nullptr);
    if (m_button)
        m_button->teardown();
    m_container = nullptr;
}

bool MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::isSelected() const
{
    return m_button && m_button->isSelected();
}

void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::setIsSelected(bool selected)
{
    if (m_button)
        m_button->setIsSelected(selected);
}

int MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::
    requiredWidthForFullLabelForNormalType() const
{
    // The 6 makes up for the 3 pixels resizeEvent leaves free on either side: a button needing 60
    // asks for a cell 66 wide.
    return m_button ? m_button->requiredWidthForFullNameAndDetails() + 6 : 0;
}

void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::updateColors()
{
    if (m_button && m_category)
        m_button->setPlatformContentTintColor(m_category->color());
}

void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps a 3 pixel margin all round, so a 64 by 64 cell holds a 58 by 58 button.
    // requiredWidthForFullLabelForNormalType counts on the same margin.
    if (m_button)
        m_button->setGeometry(rect().adjusted(3, 3, -3, -3));
}

void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateColors();
    QWidget::changeEvent(event);
}

void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView::buttonClicked()
{
    if (m_tornDown || !m_container || !m_category)
        return;
    MainWindowCategoryAndFunctionSelectionView *sidebar = m_container->categoryAndFunctionSelectionView();
    if (!sidebar)
        return;
    const PaneCategoryPtr category = m_category; // the view may go away while selecting
    // A click on the category that is already selected goes back to its first function instead;
    // with no functions there is nothing to go back to.
    if (sidebar->selectedPaneCategory() == category) {
        if (category->functions().isEmpty())
            return;
        const PaneCategoryBaseFunctionPtr first = category->functions().first();
        const PaneCategoryBaseFunctionPtr selected = sidebar->selectedPaneCategoryFunction();
        // Compared by identifier, not by pointer, so another object standing for the same function
        // also counts as already selected.
        if (selected && selected->functionIdentifier() == first->functionIdentifier())
            return;
        sidebar->setSelectedPaneCategoryFunction(first);
        return;
    }
    sidebar->setSelectedPaneCategory(category);
}
