#pragma once

#include "search/EditBaseFilterView.h"

// The empty slot that marks where a dragged filter would land. It draws nothing; its height is
// 44 points until one is set.
class EditDropPlaceholderFilterView : public EditBaseFilterView
{
    Q_OBJECT
public:
    static constexpr int DefaultHeight = 44;
    static constexpr int UnsetHeight = -1;

    explicit EditDropPlaceholderFilterView(EditFiltersView *editFiltersView);

    int placeholderHeight() const { return m_height; }
    void setPlaceholderHeight(int height) { m_height = height; }
    int layoutSubViewsAndReturnHeightForWidth(int width, bool setFrames, bool animated) override;

private:
    int m_height = UnsetHeight;
};
