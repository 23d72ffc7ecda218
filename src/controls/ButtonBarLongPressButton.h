#pragma once

#include "ButtonBarButton.h"

class ButtonBarLongPressButton;
class QMenu;
class QTimer;

// Answers the menu a held ButtonBarLongPressButton pops up (the button deletes it after it
// closed); null for none.
class ButtonBarLongPressButtonMenuDelegate
{
public:
    virtual ~ButtonBarLongPressButtonMenuDelegate() = default;
    virtual QMenu *longPressButtonRequestsPopUpMenu(ButtonBarLongPressButton *button) = 0;
};

// A bar button that performs its action on a click and pops up its delegate's menu when held
// for 0.25 seconds; after such a menu the release performs nothing.
class ButtonBarLongPressButton : public ButtonBarButton
{
    Q_OBJECT
public:
    static constexpr int LongPressDelayMs = 250;

    using ButtonBarButton::ButtonBarButton;
    ~ButtonBarLongPressButton() override;

    ButtonBarLongPressButtonMenuDelegate *longPressButtonDelegate() const { return m_delegate; }
    void setLongPressButtonDelegate(ButtonBarLongPressButtonMenuDelegate *delegate)
    {
        m_delegate = delegate;
    }
    bool hasPendingLongPress() const { return m_pressTimer != nullptr; }

    bool callTargetAndActionOnMouseUp() const override
    {
        return !m_isSendingFakeMouseUpAfterMenuPresentation;
    }
    void teardown() override;

protected:
    void buttonMouseDown(const QPoint &pos) override;
    void buttonMouseUp(const QPoint &pos) override;

private:
    void longPressWithTimer();
    void cancelTimer();

    QTimer *m_pressTimer = nullptr;
    QPoint m_pressPosition;
    bool m_isSendingFakeMouseUpAfterMenuPresentation = false;
    ButtonBarLongPressButtonMenuDelegate *m_delegate = nullptr;
};
