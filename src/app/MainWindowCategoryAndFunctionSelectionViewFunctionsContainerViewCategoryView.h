#pragma once

#include "app/PaneCategory.h"

#include <QList>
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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PaneCategoryPtr m_category;
    QPointer<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView> m_container;
    QPointer<QScrollArea> m_scrollView;
    QPointer<QWidget> m_content;
    QList<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView *> m_functionViews;
    int m_flashCount = 0;
    bool m_tornDown = false;
};
