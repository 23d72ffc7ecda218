#pragma once

#include "AquaSelectionViewMixin.h"
#include "AquaSelectionViewSupport.h"

#include <QTableView>

class ControlsSpinner;

// The program's table: its own row colours and stripes (also above and below the rows), the
// rounded selection drawn in the inactive look while the table is not focused, Return firing
// the double action, and a centred busy spinner.
class AquaSelectionTableView : public AquaSelectionViewMixin<QTableView>
{
    Q_OBJECT
public:
    explicit AquaSelectionTableView(QWidget *parent = nullptr);
    ~AquaSelectionTableView() override;

    void showProgressIndicator(bool show);
    ControlsSpinner *progressIndicator() const { return m_spinner; }
    bool progressIndicatorIsVisible() const;

    QColor alternateRowColor() const;
    QColor rowBackgroundColor(int row) const;

    // The visible rows intersecting the clip rectangle (viewport coordinates).
    QList<AquaSelectionViewSupport::RowRect> rowRectsInRect(const QRectF &clip) const;
    double stripePitch() const;
    void drawBackgroundInClipRect(QPainter &painter, const QRectF &clip) override;
    void highlightSelectionInClipRect(QPainter &painter, const QRectF &clip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void placeSpinner();

private:
    void awakeFromNib();

    bool m_awakeFromNibAlreadyCalled = false;
    ControlsSpinner *m_spinner = nullptr;
};
