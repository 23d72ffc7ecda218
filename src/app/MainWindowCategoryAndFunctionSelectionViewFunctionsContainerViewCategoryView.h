#pragma once

#include "panes/PaneCategory.h"

#include <QList>
#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

class MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView;
class MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView;
class QScrollArea;

// The scrolling list of one category's functions: leaves out what the database or the
// FamilySearch state cannot use, marks the selected function, keeps it in view and stacks the
// rows with the spacing the function table asks for.
class MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TopMargin = 16;
    static constexpr int GapWithSpacing = 14;
    static constexpr int Gap = 4;
    static constexpr int BottomMargin = 8;
    static constexpr int EmptyContentHeight = 24;
    static constexpr int RowAnimationMilliseconds = 600;

    MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView(
        const PaneCategoryPtr &category,
        MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView *container);
    ~MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView() override;

    PaneCategoryPtr paneCategory() const { return m_category; }
    QScrollArea *scrollView() const { return m_scrollView; }
    QWidget *scrollViewContentView() const { return m_content; }
    const QList<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *> &
    functionViews() const
    {
        return m_functionViews;
    }
    void updateAnimated(bool animated);
    void layoutViews();
    void layoutViewsAnimated(bool animated);
    MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *
    findFunctionViewForCategoryFunction(const PaneCategoryBaseFunction *function) const;
    MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *
    findOrCreateFunctionViewForCategoryFunction(const PaneCategoryBaseFunctionPtr &function);
    void removeFunctionView(MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *view);
    void orderInAnimationHasBeenCompleted();
    int scrollerFlashCount() const { return m_flashCount; }
    void teardown();

    // Where the row ends up once its move is done (its geometry during an animation is not).
    QRect targetGeometryOfFunctionView(
        MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *view) const;
    // Scrolls the row into view, at its final place.
    void scrollFunctionViewToVisible(
        MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *view);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Up and Down (Home and End) choose the previous and next function.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    PaneCategoryPtr m_category;
    QPointer<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView> m_container;
    QPointer<QScrollArea> m_scrollView;
    QPointer<QWidget> m_content;
    QList<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *> m_functionViews;
    QHash<const QWidget *, QRect> m_targetGeometries;
    int m_flashCount = 0;
    bool m_tornDown = false;
};
