#pragma once

#include <QWidget>

#include <functional>

// An invisible stop in the tab order: when it would take the focus it calls its redirect action
// instead, which puts the focus where it belongs (tabbing onto it acts as a jump).
class KeyViewRedirectView : public QWidget
{
    Q_OBJECT
public:
    using Action = std::function<void(KeyViewRedirectView *sender)>;
    explicit KeyViewRedirectView(QWidget *parent = nullptr);
    void setRedirectAction(Action action) { m_action = std::move(action); }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    Action m_action;
};
