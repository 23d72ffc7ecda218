#pragma once

#include <QWidget>

// The rounded plate behind a PlaceholderView: the predominant background colour, corner radius
// 32, and a faint shadow (opacity 0.05, radius 8, 3 points below) given to the placeholder.
class PlaceholderBackgroundView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal fadeOpacity READ fadeOpacity WRITE setFadeOpacity)
public:
    static constexpr double CornerRadius = 32;
    static constexpr double ShadowOpacity = 0.05;
    static constexpr double ShadowRadius = 8;
    static constexpr double ShadowOffsetY = 3;

    explicit PlaceholderBackgroundView(QWidget *parent);
    QColor backgroundColor() const { return m_color; }
    void updateBackgroundProperties();
    // The plate's alpha while it fades in (its shadow follows).
    qreal fadeOpacity() const { return m_fade; }
    void setFadeOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QColor m_color;
    qreal m_fade = 1.0;
};
