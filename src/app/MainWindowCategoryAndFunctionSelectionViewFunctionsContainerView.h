#pragma once

#include <QPointer>
#include <QWidget>

class MainWindowCategoryAndFunctionSelectionView;
class MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView;

// The function list below the category buttons: holds the list of the selected category and
// swaps it for another category's with a short slide and fade ("AnimateGUIElements").
class MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SwapOffset = 25;
    static constexpr int SwapDurationMilliseconds = 250;

    explicit MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView(
        MainWindowCategoryAndFunctionSelectionView *sidebar);
    ~MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView() override;

    MainWindowCategoryAndFunctionSelectionView *categoryAndFunctionSelectionView() const;
    MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView *currentCategoryView() const;
    void updateWithSubViewAnimationsDisabled(bool disabled);

    // The last animated swap: +1 when the new list came from below (an earlier category), -1
    // when it came from above (a later one); 0 when the last swap was not animated.
    int lastSwapDirection() const { return m_lastSwapDirection; }
    // Where the new list started and the old one ended, relative to their place.
    QPoint lastSwapNewListStartOffset() const { return m_lastNewStart; }
    QPoint lastSwapOldListEndOffset() const { return m_lastOldEnd; }
    int swapCount() const { return m_swapCount; }

    void teardown();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<MainWindowCategoryAndFunctionSelectionView> m_sidebar;
    QPointer<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView> m_current;
    QPoint m_lastNewStart;
    QPoint m_lastOldEnd;
    int m_lastSwapDirection = 0;
    int m_swapCount = 0;
    bool m_tornDown = false;
};
