#pragma once

#include "AquaSelectionViewSupport.h"

#include <QTableView>

#include <functional>

class ControlsSpinner;

// The program's table: its own row colours and stripes (also above and below the rows), the
// rounded selection drawn in the inactive look while the table is not focused, Return firing
// the double action, and a centred busy spinner.
class AquaSelectionTableView : public QTableView
{
    Q_OBJECT
public:
    explicit AquaSelectionTableView(QWidget *parent = nullptr);
    ~AquaSelectionTableView() override;

    bool useAlternateColorIfNotFirstResponder() const { return m_useAlternateColor; }
    void setUseAlternateColorIfNotFirstResponder(bool value);

    // The double action: Return sends it as well as a double click.
    void setDoubleAction(std::function<void()> action) { m_doubleAction = std::move(action); }

    void showProgressIndicator(bool show);
    ControlsSpinner *progressIndicator() const { return m_spinner; }
    bool progressIndicatorIsVisible() const;

    QColor normalRowColor() const;
    QColor alternateRowColor() const;
    QColor rowBackgroundColor(int row) const;
    // Whether the selection is drawn in the key look now.
    bool selectionUsesKeyLook() const;

    // The visible rows intersecting the clip rectangle (viewport coordinates).
    QList<AquaSelectionViewSupport::RowRect> rowRectsInRect(const QRectF &clip) const;
    double stripePitch() const;
    virtual void drawBackgroundInClipRect(QPainter &painter, const QRectF &clip);
    void highlightSelectionInClipRect(QPainter &painter, const QRectF &clip);

    virtual void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    virtual void appearanceChanged();
    void placeSpinner();

private:
    void awakeFromNib();

    bool m_useAlternateColor = false;
    bool m_awakeFromNibAlreadyCalled = false;
    ControlsSpinner *m_spinner = nullptr;
    std::function<void()> m_doubleAction;
    bool m_tornDown = false;
};
