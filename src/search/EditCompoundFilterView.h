#pragma once

#include "search/EditBaseFilterView.h"

#include <QLabel>
#include <QList>

class EditCompoundFilterBarView;
class EditCompoundFilterCompoundModeView;
class EditFiltersViewAddFilterWidget;
class QAction;
class QueryObjectsControllerCompoundFilter;

// The view of a compound filter: a coloured bar carrying the grip, the add button, the
// vertical label of the combination and the remove button, with the views of the sub filters
// in a column beside it. The root filter's bar has only the add button and the label; an
// empty group shows a hint.
class EditCompoundFilterView : public EditBaseFilterView
{
    Q_OBJECT
public:
    static constexpr int SubFilterInset = 46;
    static constexpr int Spacing = 8;

    EditCompoundFilterView(std::shared_ptr<QueryObjectsControllerBaseFilter> filter, EditFiltersView *editFiltersView);
    ~EditCompoundFilterView() override;
    void teardown() override;

    QueryObjectsControllerCompoundFilter *compoundFilter() const;
    bool isRootCompoundFilterView() const { return m_isRoot; }
    const QList<EditBaseFilterView *> &subFilterViews() const { return m_subFilterViews; }
    EditCompoundFilterBarView *barView() const { return m_barView; }
    EditCompoundFilterCompoundModeView *compoundModeView() const { return m_compoundModeView; }
    QToolButton *addFilterButton() const { return m_addFilterButton; }
    QLabel *placeholderTextField() const { return m_placeholderTextField; }

    void openAddFilterWidget();
    // The mode menu's action: the chosen entry's data is the new combination.
    void changedCompoundMode(QAction *item);

    void addSubFilterView(EditBaseFilterView *view, int index);
    void removeSubFilterView(EditBaseFilterView *view);
    bool replaceSubFilterView(EditBaseFilterView *view, EditBaseFilterView *replacement);
    int indexOfSubFilterView(EditBaseFilterView *view) const;

    // The compound view into which a drop at the point (this view's coordinates) goes, with the
    // insertion index counted in the list as it stands (a drop slot included); null outside.
    EditCompoundFilterView *dropTargetCompoundFilterViewAndIndex(int *index, const QPoint &location);
    // Within this distance above or below a nested group a drop goes beside it, not into it.
    static constexpr int NestedGroupDropZone = 4;

    void showPlaceholderText(bool show);
    void updateButtonsTintColor();

    void updateSubFilterViewsUsingEditFiltersView(EditFiltersView *editFiltersView) override;
    int layoutSubViewsAndReturnHeightForWidth(int width, bool setFrames, bool animated) override;
    void updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView) override;
    void setIsDragged(bool isDragged) override;

    // The hover reactions: the remove button brightens over the bar, the label over itself.
    void updateHoverForLocation(const QPoint &location);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    void setupBarView();
    QToolButton *createAddFilterButton();
    void createPlaceholderTextField();

    bool m_isRoot = false;
    QList<EditBaseFilterView *> m_subFilterViews;
    EditCompoundFilterBarView *m_barView = nullptr;
    EditCompoundFilterCompoundModeView *m_compoundModeView = nullptr;
    QPointer<QToolButton> m_addFilterButton;
    QPointer<QLabel> m_placeholderTextField;
};
