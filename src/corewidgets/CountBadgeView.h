#pragma once

#include <QWidget>

class QPainter;

// A small rounded badge with a count. Also usable as a painter for list rows.
class CountBadgeView : public QWidget
{
    Q_OBJECT
public:
    explicit CountBadgeView(QWidget *parent = nullptr);

    int countToDisplay() const { return m_count; }
    void setCountToDisplay(int count);
    // The size the badge needs for its count.
    QSize requiredSize() const { return requiredSizeForCount(m_count); }
    static QSize requiredSizeForCount(int count);
    static void paintBadge(QPainter &painter, const QRectF &rect, int count, const QColor &fill,
                           const QColor &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 0;
};
