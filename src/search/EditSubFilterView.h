#pragma once

#include "search/EditBaseFilterView.h"

#include <QHash>
#include <QList>
#include <QRect>

#include <functional>

class EditFilterBaseComponentView;
class QueryObjectsControllerFilterComponent;

// The view of a leaf filter: a rounded card with the grip, the filter's component views in
// wrapping rows, and the remove button.
class QLabel;

class EditSubFilterView : public EditBaseFilterView
{
    Q_OBJECT
public:
    static constexpr int EmptyHeight = 54;
    static constexpr int ComponentsInset = 36;
    static constexpr int RowTop = 12;
    static constexpr int MinimumRowHeight = 30;
    static constexpr int ComponentSpacing = 10;
    static constexpr int RowSpacing = 6;

    EditSubFilterView(std::shared_ptr<QueryObjectsControllerBaseFilter> filter, EditFiltersView *editFiltersView);
    ~EditSubFilterView() override;
    void teardown() override;

    const QList<EditFilterBaseComponentView *> &componentViews() const { return m_componentViews; }
    // The name of the field the filter tests ("Birth Date"), first in the row.
    QLabel *filterNameLabel() const { return m_nameLabel; }
    EditFilterBaseComponentView *componentViewForKey(const QString &key) const { return m_componentKeyToView.value(key); }

    // The view class a component is shown with; null for components that are not shown.
    static EditFilterBaseComponentView *createComponentView(EditSubFilterView *filterView,
                                                            const QueryObjectsControllerFilterComponent *component,
                                                            const QString &componentKey);

    // Places components of the sizes that measure(i, available width) answers in wrapping rows
    // for a leaf of the width; answers their frames and sets the leaf's height.
    static QList<QRect> componentFramesForWidth(int width, int count,
                                                const std::function<QSize(int index, int availableWidth)> &measure,
                                                int *height);

    void updateSubFilterViewsUsingEditFiltersView(EditFiltersView *editFiltersView) override;
    int layoutSubViewsAndReturnHeightForWidth(int width, bool setFrames, bool animated) override;
    void updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupComponentViews();
    void removeAllComponentViews();

    QLabel *m_nameLabel = nullptr;
    QHash<QString, EditFilterBaseComponentView *> m_componentKeyToView;
    QList<EditFilterBaseComponentView *> m_componentViews;
};
