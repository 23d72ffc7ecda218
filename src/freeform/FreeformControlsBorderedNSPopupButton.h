#pragma once

#include <QComboBox>

#include <functional>

// The pop-up button of forms. Bordered, it draws the forms' flat frame (on a white or a tinted
// background) with the selected item and a small up-and-down indicator; not bordered, it is
// the platform's pop-up.
class FreeformControlsBorderedNSPopupButton : public QComboBox
{
    Q_OBJECT

public:
    explicit FreeformControlsBorderedNSPopupButton(QWidget *parent = nullptr);

    bool isBordered() const { return m_bordered; }
    void setBordered(bool bordered);
    bool isOnTintedBackground() const { return m_onTintedBackground; }
    void setIsOnTintedBackground(bool tinted);

    // Called just before the list opens (its items may be replaced there).
    void setWillPopUpHandler(std::function<void()> handler) { m_willPopUp = std::move(handler); }
    void showPopup() override;

    QSize sizeThatFits(const QSize &proposed) const;
    QSize sizeHint() const override;
    // The two triangles of the indicator for a frame.
    static QList<QPolygonF> indicatorForFrame(const QRectF &frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The wheel changes the choice only while the button has the focus; otherwise it goes on to
    // the form's scroll view, so that scrolling over a form never changes a value in passing.
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_bordered = true;
    bool m_onTintedBackground = false;
    std::function<void()> m_willPopUp;
};
