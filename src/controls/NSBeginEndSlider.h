#pragma once

#include <QSlider>

#include <functional>

// A slider that tells one receiver when the user starts dragging and another when the drag ends.
class NSBeginEndSlider : public QSlider
{
    Q_OBJECT
public:
    using Action = std::function<void(NSBeginEndSlider *sender)>;
    explicit NSBeginEndSlider(QWidget *parent = nullptr);

    void setBeginAction(Action action) { m_begin = std::move(action); }
    void setEndAction(Action action) { m_end = std::move(action); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Action m_begin;
    Action m_end;
    bool m_tracking = false;
};
