/*
 * A press starts a single-shot timer that decides between click and menu. A release before it
 * fires cancels it and continues in the base class as a normal click, whereas firing asks the
 * delegate for a menu and afterwards ends the press artificially with the action suppressed.
 */
#include "ButtonBarLongPressButton.h"

#include "ControlsMenuPresenter.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

ButtonBarLongPressButton::~ButtonBarLongPressButton()
{
    cancelTimer();
}

void ButtonBarLongPressButton::teardown()
{
    cancelTimer();
    m_delegate = nullptr;
    ButtonBarButton::teardown();
}

void ButtonBarLongPressButton::cancelTimer()
{
    delete m_pressTimer;
    m_pressTimer = nullptr;
}

void ButtonBarLongPressButton::buttonMouseDown(const QPoint &pos)
{
    ButtonBarButton::buttonMouseDown(pos);
    // A pending timer is kept, so a second press does not restart the delay; without a delegate no
    // timer starts.
    if (isEnabled() && !m_pressTimer && m_delegate) {
        m_pressPosition = pos;
        m_pressTimer = new QTimer(this);
        m_pressTimer->setSingleShot(true);
        connect(m_pressTimer, &QTimer::timeout, this, [this] { longPressWithTimer(); });
        m_pressTimer->start(LongPressDelayMs);
    }
}

void ButtonBarLongPressButton::buttonMouseUp(const QPoint &pos)
{
    cancelTimer();
    ButtonBarButton::buttonMouseUp(pos);
}

void ButtonBarLongPressButton::longPressWithTimer()
{
    if (m_pressTimer) {
        // The timer is still emitting its signal here, so it must not be deleted directly as
        // cancelTimer does.
        m_pressTimer->deleteLater();
        m_pressTimer = nullptr;
    }
    if (!mouseIsDownAndInside() || !m_delegate)
        return;
    QMenu *menu = m_delegate->longPressButtonRequestsPopUpMenu(this);
    if (!menu)
        return;
    QPointer<ButtonBarLongPressButton> guard(this);
    ControlsMenuPresenter::popUpMenu(menu, rect().center(), this);
    menu->deleteLater();
    if (!guard)
        return;
    // The release went to the menu: end the press here without performing the action.
    m_isSendingFakeMouseUpAfterMenuPresentation = true;
    ButtonBarButton::buttonMouseUp(m_pressPosition);
    m_isSendingFakeMouseUpAfterMenuPresentation = false;
}
