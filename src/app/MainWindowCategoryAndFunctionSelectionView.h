#pragma once

#include "app/MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewTopBackgroundView.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "panes/PaneCategory.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton;
class MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView;
class MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView;
class MainWindowCategoryAndFunctionSelectionViewTopBackgroundView;
class PathPaneContainerController;
class PathPaneDocument;

// The left column of a main window: the category buttons on a top panel, the functions of the
// selected category, and the row of auxiliary buttons, over a gradient in the category's colour.
// It keeps no selection of its own: the selected category and function are found in the window's
// path whenever they are asked for, and a click replaces the path (with a history snapshot). When
// the pane container is about to show a new pane, the sidebar announces its selection again and
// remembers the path for the category. Main thread only.
class MainWindowCategoryAndFunctionSelectionView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 134;
    static constexpr int MaximumWidth = 230;
    static constexpr int TopContentMarginForLayout = 53;
    static constexpr int AuxiliaryButtonSpacing = 4;
    static inline const QString WidthDefaultsKey
        = QStringLiteral("MainWindowCategoryAndFunctionSelectionViewWidth");

    explicit MainWindowCategoryAndFunctionSelectionView(QWidget *parent = nullptr);
    ~MainWindowCategoryAndFunctionSelectionView() override;

    // The width a new sidebar opens with: the saved one clamped to 134 ... 230, else 230.
    static int savedWidth();
    int minimumWidth() const { return MinimumWidth; }
    int maximumWidth() const { return MaximumWidth; }
    int topContentMarginForLayout() const { return TopContentMarginForLayout; }

    PathPaneContainerController *pathPaneContainerController() const;
    void setPathPaneContainerController(PathPaneContainerController *controller);
    FunctionPaneDescriptionsContainer *functionPaneDescriptionsContainer() const;
    PathPaneDocument *document() const;
    bool isInReadOnlyMode() const;
    bool isFamilySearchLoggedIn() const { return m_familySearchLoggedIn; }
    bool isFamilySearchLDSAccount() const { return m_familySearchLDSAccount; }
    void setFamilySearchState(bool loggedIn, bool ldsAccount);

    void buildViews();
    const QList<PaneCategoryPtr> &availablePaneCategories() const { return m_categories; }
    void setAvailablePaneCategories(const QList<PaneCategoryPtr> &categories);

    // Derived from the path; reading the category remembers it (and observes its colour).
    PaneCategoryPtr selectedPaneCategory();
    PaneCategoryBaseFunctionPtr selectedPaneCategoryFunction() const;
    void setSelectedPaneCategory(const PaneCategoryPtr &category);
    void setSelectedPaneCategoryFunction(const PaneCategoryBaseFunctionPtr &function);
    void updateForChangedFunctionAvailabilities();
    void findSuitableCategory(PaneCategoryPtr *category, PaneCategoryBaseFunctionPtr *function,
                              FunctionPaneDescriptionsContainer *container) const;
    void rememberLastSelectedPaneCategory(const PaneCategoryPtr &category);
    PaneCategoryPtr lastSelectedPaneCategory() const { return m_lastSelectedCategory; }

    void updateBackgroundTintAnimated(bool animated);
    QColor backgroundTintColor() const { return m_tintColor; }
    qreal backgroundTintLocation() const { return m_tintLocation; }
    void layoutViews();
    QSize requiredSizeOfAuxilliaryButtons() const;
    QSize layoutAuxiliaryButtonsInRect(const QRect &rect, bool reallySetFrames = true);
    const QList<MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton *> &auxiliaryButtons() const
    {
        return m_auxiliaryButtons;
    }
    void addAuxiliaryButton(MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton *button);
    void removeAuxiliaryButton(MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton *button);
    bool auxiliaryButtonsAreAtFoot() const { return m_buttonsAtFoot; }

    MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView *categoriesContainerView() const
    {
        return m_categoriesContainer;
    }
    MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView *functionsContainerView() const
    {
        return m_functionsContainer;
    }
    MainWindowCategoryAndFunctionSelectionViewTopBackgroundView *topBackgroundView() const
    {
        return m_topBackground;
    }

    void teardown();

Q_SIGNALS:
    void availablePaneCategoriesChanged();
    void selectedPaneCategoryChanged();
    void selectedPaneCategoryFunctionChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void initAuxiliaryButtons();
    void teardownAuxiliaryButtons();
    void paneControllerWillChange();
    void replacePath(const QList<FunctionPaneDescriptionPtr> &descriptions);

    QPointer<PathPaneContainerController> m_controller;
    QPointer<MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView> m_categoriesContainer;
    QPointer<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView> m_functionsContainer;
    QPointer<MainWindowCategoryAndFunctionSelectionViewTopBackgroundView> m_topBackground;
    QList<PaneCategoryPtr> m_categories;
    PaneCategoryPtr m_lastSelectedCategory;
    QList<MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton *> m_auxiliaryButtons;
    QRect m_shadowStrip;
    QColor m_tintColor;
    qreal m_tintLocation = 0.0;
    QPointer<QVariantAnimation> m_tintAnimation;
    bool m_buttonsAtFoot = false;
    bool m_familySearchLoggedIn = false;
    bool m_familySearchLDSAccount = false;
    bool m_built = false;
    bool m_tornDown = false;
};
