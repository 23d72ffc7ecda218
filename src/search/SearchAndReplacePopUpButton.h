#pragma once

#include <QComboBox>

// The pop-up of the search-and-replace options: the flat frame, the title inset (3, 5) and
// two small triangles at the right. As a pull-down (the text options) it shows a fixed title
// and a menu of checkable items instead of a current choice.
class SearchAndReplacePopUpButton : public QComboBox
{
    Q_OBJECT
public:
    explicit SearchAndReplacePopUpButton(bool pullsDown = false, QWidget *parent = nullptr);

    bool pullsDown() const { return m_pullsDown; }
    // The menu of a pull-down (its first item is the title shown on the button).
    class QMenu *pullDownMenu() const { return m_menu; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The two triangle paths in the control's coordinates (the first points up).
    static QList<QPolygonF> trianglesForFrame(const QRectF &frame);
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pullsDown;
    class QMenu *m_menu = nullptr;
};
