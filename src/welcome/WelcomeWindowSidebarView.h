#pragma once

#include <QWidget>

// The welcome window's sidebar: a gradient of the application's tint over the background
// (stronger while the window is inactive) and a soft shadow strip along its right edge. Holds
// the title view and the sidebar buttons.
class WelcomeWindowSidebarView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ShadowWidth = 6;

    explicit WelcomeWindowSidebarView(QWidget *parent = nullptr);
    ~WelcomeWindowSidebarView() override;
    void teardown();

    QRect sidebarContentRect() const { return rect(); }

    struct GradientStop
    {
        qreal location;
        QColor color;
    };
    // The stops of the tint gradient for the appearance, window state and height (top to bottom).
    static QList<GradientStop> backgroundTintStops(bool dark, bool main, qreal height);
    static qreal shadowOpacity(bool dark) { return dark ? 0.3 : 0.075; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_tornDown = false;
};
