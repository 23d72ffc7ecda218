#pragma once

#include <QWidget>

class EditCompoundFilterView;

// The coloured bar at the left edge of a compound filter view, rounded on its left side; its
// colour says how the group combines its filters.
class EditCompoundFilterBarView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BarWidth = 36;

    explicit EditCompoundFilterBarView(EditCompoundFilterView *compoundFilterView);

    int compoundFilterType() const { return m_compoundFilterType; }
    void setCompoundFilterType(int type);
    // The fill in the current appearance and window state.
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EditCompoundFilterView *m_compoundFilterView;
    int m_compoundFilterType = 0;
};
