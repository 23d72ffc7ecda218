/*
 * Declares a mouse-transparent child widget of the cloud button that takes its colour from the
 * button and is visible only between showAndAnimate and hideAndStop.
 */
#pragma once

#include <QPointer>
#include <QWidget>

class MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton;
#include <QVariantAnimation>

// The pulsing dot of the cloud button (one synchronisation state).
class MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator(
        MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton *button);
    ~MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator() override;

    void showAndAnimate();
    void hideAndStop();
    bool isAnimating() const { return m_animation != nullptr; }
    void setDotAlpha(qreal alpha);
    qreal dotAlpha() const { return m_alpha; }
    void updateBouncingCircleColor();
    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Null after teardown or once the button is gone; the last colour is then kept.
    QPointer<MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton> m_button;
    QPointer<QVariantAnimation> m_animation;
    QColor m_color;
    // Current size of the dot as a fraction of the widget, from 0.4 to 1.0.
    qreal m_scale = 1.0;
    qreal m_alpha = 1.0;
};
