/*
 * A mouse-transparent widget whose timer advances the step that painting reads; it stands still
 * until startAnimation is called.
 */
#pragma once

#include <QWidget>

class QTimer;

// A small indeterminate busy spinner (rotating spokes).
class ControlsSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit ControlsSpinner(QWidget *parent = nullptr);
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_timer;
    int m_step = 0;
};
