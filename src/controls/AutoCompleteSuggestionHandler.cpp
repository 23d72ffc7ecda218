/*
 * Keeps a suggestion popup in step with the strings, the activation of the control's window and
 * the keys pressed. New strings reach the popup only when updateWindow runs; it opens or closes
 * the popup and has the delegate request its placing, which can lead back into updateFrame. A null
 * m_window means closed, and every closing path here ends in closeWindow.
 */
#include "AutoCompleteSuggestionHandler.h"

#include "AutoCompleteWindow.h"
#include "AutoCompleteWindowDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

AutoCompleteSuggestionHandler::AutoCompleteSuggestionHandler(QWidget *control,
                                                             AutoCompleteWindowDelegate *delegate)
    : m_control(control)
    , m_delegate(delegate)
{
}

void AutoCompleteSuggestionHandler::updateWindow(bool openWanted)
{
    const bool wanted = !m_strings.isEmpty() && openWanted;
    const bool windowIsKey = m_control->window()->isActiveWindow();
    if (wanted && windowIsKey && !m_window) {
        m_window = new AutoCompleteWindow(m_delegate, m_control);
        qApp->installEventFilter(m_control); // a menu beginning to track closes the list
    }
    if ((!wanted || !windowIsKey) && m_window)
        closeWindow();
    if (m_window) {
        m_window->setAutoCompleteStringsToDisplay(m_strings);
        m_delegate->autoCompleteWindowRequestsToUpdateFrame(m_window);
        // m_window is tested again because the frame request can close the list, as updateFrame
        // does when nothing fits. Showing comes after placing, so the popup does not appear
        // somewhere else first.
        if (m_window && !m_window->isVisible())
            m_window->show();
    }
}

void AutoCompleteSuggestionHandler::closeWindow()
{
    if (!m_window)
        return;
    qApp->removeEventFilter(m_control);
    AutoCompleteWindow *window = m_window;
    // Cleared before the teardown, so a call that comes back in meanwhile finds the list closed
    // and returns. deleteLater keeps the popup alive until control is back in the event loop, in
    // case its own code is still on the call stack.
    m_window = nullptr;
    window->teardown();
    window->hide();
    window->deleteLater();
}

void AutoCompleteSuggestionHandler::forceCloseWindow(AutoCompleteWindow *window)
{
    // A request from an earlier popup must not close the present one.
    if (window && window == m_window)
        closeWindow();
}

void AutoCompleteSuggestionHandler::updateFrame(AutoCompleteWindow *window)
{
    if (!m_window || window != m_window)
        return;
    // The popup is placed on the screen, so the control's rectangle is needed in global
    // coordinates; its width also decides the height the list asks for.
    const QRect control(m_control->mapToGlobal(QPoint(0, 0)), m_control->size());
    QScreen *screen = m_control->screen();
    if (!screen) {
        closeWindow();
        return;
    }
    const int height = m_window->requiredHeightForWidth(control.width());
    const std::optional<QRect> frame =
        AutoCompleteWindow::frameForControl(control, height, screen->availableGeometry());
    if (!frame) {
        closeWindow();
        return;
    }
    if (m_window->geometry() != *frame)
        m_window->setGeometry(*frame);
}

bool AutoCompleteSuggestionHandler::interpretCommand(AutoCompleteCommand command,
                                                     const std::function<void()> &open)
{
    switch (command) {
    case AutoCompleteCommand::MoveDown:
        if (!m_window)
            open();
        // open may leave the list closed, for instance without suggestions; the key then counts as
        // not handled. When it does open, the same key press also moves the selection.
        return m_window ? m_window->moveSelectionDown() : false;
    case AutoCompleteCommand::MoveUp:
        if (!m_window)
            return false;
        // Moving up with nowhere left to go closes the list, and the key is still consumed.
        if (!m_window->moveSelectionUp())
            closeWindow();
        return true;
    case AutoCompleteCommand::InsertNewline:
        // With no list open, Return stays with the control.
        return m_window ? m_window->applySelection() : false;
    case AutoCompleteCommand::CancelOperation:
        if (!m_window)
            return false;
        closeWindow();
        return true;
    case AutoCompleteCommand::Other:
        break;
    }
    return false;
}

AutoCompleteCommand AutoCompleteSuggestionHandler::commandForKey(const QKeyEvent *event)
{
    // Qt marks keys of the numeric pad with KeypadModifier, so that one is let through. The
    // comparison is exact: Shift+Down, or Shift together with the pad, gives Other.
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier)
        return AutoCompleteCommand::Other;
    switch (event->key()) {
    case Qt::Key_Down:
        return AutoCompleteCommand::MoveDown;
    case Qt::Key_Up:
        return AutoCompleteCommand::MoveUp;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return AutoCompleteCommand::InsertNewline;
    case Qt::Key_Escape:
        return AutoCompleteCommand::CancelOperation;
    default:
        return AutoCompleteCommand::Other;
    }
}

void AutoCompleteSuggestionHandler::controlEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::ParentChange:
        closeWindow();
        break;
    default:
        break;
    }
}

void AutoCompleteSuggestionHandler::applicationEvent(const QObject *watched, const QEvent *event)
{
    // While the list is open this sees the events of the whole application, so the cheap type test
    // comes before the cast.
    if (event->type() == QEvent::Show && qobject_cast<const QMenu *>(watched))
        closeWindow();
}

bool AutoCompleteSuggestionHandler::isDescendantOf(const QWidget *control, const QWidget *view)
{
    // Despite the order of the words, view is the outer one: the answer is true when view is the
    // control or contains it. isAncestorOf is false for the widget itself, hence the separate
    // comparison.
    return view && (view == control || view->isAncestorOf(control));
}
