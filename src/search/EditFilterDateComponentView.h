#pragma once

#include "search/EditFilterBaseComponentView.h"

#include "entry/DateTextFieldView.h"

// A genealogical date, typed or picked; written 0.5 s after the last change. A field without
// text removes the date from the filter.
class EditFilterDateComponentView : public EditFilterBaseComponentView, public DateTextFieldViewDelegate
{
    Q_OBJECT
public:
    static constexpr int SmallestContentWidth = 162;

    EditFilterDateComponentView(EditSubFilterView *filterView,
                                const QueryObjectsControllerFilterComponent *component,
                                const QString &componentKey);
    ~EditFilterDateComponentView() override;
    void teardown() override;

    DateTextFieldView *dateTextFieldView() const { return m_dateTextFieldView; }

    void dateTextFieldViewDidChange(DateTextFieldView *view) override;
    void updateViewAppearance() override;
    QSize layoutSubViewsAndReturnSizeForWidth(int width, bool setFrames, bool animated) override;
    void updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView) override;

private:
    QPointer<DateTextFieldView> m_dateTextFieldView;
};
