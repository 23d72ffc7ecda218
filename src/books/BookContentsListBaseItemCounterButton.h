#pragma once

#include <QAbstractButton>

// The capsule at the right of a row that counts the item's children. It never reacts to clicks.
class BookContentsListBaseItemCounterButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int CounterBackgroundInset = 4;
    static constexpr int MaxCounterStringWidth = 100;

    explicit BookContentsListBaseItemCounterButton(QWidget *parent = nullptr);

    quint64 counter() const { return m_counter; }
    void setCounter(quint64 counter);
    // 1: the row is emphasized (selected in the focused outline).
    int backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(int style);
    // Never narrower than high; wider with the number.
    int neededWidthForHeight(int height) const;
    // Draws a counter capsule into the rectangle (the rows drawn without a button use it too).
    static void drawCounter(QPainter &painter, const QRectF &rect, quint64 counter, bool emphasized,
                            const QColor &tintColor, bool dark);
    static int neededWidthForCounter(quint64 counter, int height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint64 m_counter = 0;
    int m_backgroundStyle = 0;
};
