#pragma once

#include "panes/PaneCategory.h"

#include "corewidgets/EffectButton.h"

#include <QPointer>
#include <QWidget>

class EffectButton;
class MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView;

// One category button of the sidebar: an effect button in the category's colour, square with
// the icon on top for an ordinary category, low and wide with the icon at the left for the wide
// one.
class MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView : public QWidget
{
    Q_OBJECT
public:
    MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView(
        MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView *container,
        const PaneCategoryPtr &category, QWidget *parent);
    ~MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView() override;

    PaneCategoryPtr paneCategory() const { return m_category; }
    EffectButton *effectButton() const { return m_button; }
    bool isSelected() const;
    void setIsSelected(bool selected);
    int requiredWidthForFullLabelForNormalType() const;
    void buttonClicked();
    void updateColors();
    void teardown();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    PaneCategoryPtr m_category;
    QPointer<MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView> m_container;
    QPointer<EffectButton> m_button;
    bool m_tornDown = false;
};
