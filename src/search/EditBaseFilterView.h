#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <memory>

class EditCompoundFilterView;
class EditFilterDragView;
class EditFiltersView;
class QueryObjectsControllerBaseFilter;

// The common base of the views of the filter editor's tree: the filter shown, the editor, the
// grip and the remove button. Filter views never change the model: removal goes to the
// editor's controller, which reports back.
class EditBaseFilterView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ButtonImageSize = 20;
    static constexpr qreal RestingButtonAlpha = 0.3;
    // Set on a view once it has been placed by a layout pass: later passes move it.
    static constexpr const char *PlacedProperty = "_alr_filterViewPlaced";

    EditBaseFilterView(std::shared_ptr<QueryObjectsControllerBaseFilter> filter, EditFiltersView *editFiltersView);
    ~EditBaseFilterView() override;
    virtual void teardown();

    QueryObjectsControllerBaseFilter *filter() const { return m_filter.get(); }
    const std::shared_ptr<QueryObjectsControllerBaseFilter> &sharedFilter() const { return m_filter; }
    EditFiltersView *editFiltersView() const;
    EditFilterDragView *dragView() const;
    QToolButton *removeFilterButton() const { return m_removeFilterButton; }

    virtual void updateSubFilterViewsUsingEditFiltersView(EditFiltersView *editFiltersView);
    // Measures (setFrames false) or lays out the view's contents at the width; answers the height.
    virtual int layoutSubViewsAndReturnHeightForWidth(int width, bool setFrames, bool animated);
    // Links the view's text fields into the editor's key-view loop.
    virtual void updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView);
    virtual void setIsDragged(bool isDragged);
    bool isDragged() const { return m_isDragged; }

    // The compound view holding this one and this view's index in it; null when there is none.
    EditCompoundFilterView *containingCompoundFilterViewAndIndex(int *index) const;
    void removeFromContainingFilterView();
    // The remove button's action.
    void removeFilter();

    // Whether the window counts as active for the look (the main window or a sheet on it).
    bool isActiveForAppearance() const;

protected:
    QToolButton *createRemoveFilterButton();
    EditFilterDragView *createFilterDragView();
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Places a control through the editor's layout pass.
    void placeControl(QWidget *control, const QRect &frame);
    // Places a sub view through the layout pass; a view placed for the first time fades in.
    void placeAppearingView(QWidget *view, const QRect &frame);

    QPointer<EditFilterDragView> m_dragView;
    QPointer<QToolButton> m_removeFilterButton;

private:
    std::shared_ptr<QueryObjectsControllerBaseFilter> m_filter;
    QPointer<EditFiltersView> m_editFiltersView;
    bool m_isDragged = false;
    bool m_tornDown = false;
};
