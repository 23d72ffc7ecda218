/*
 * A line edit that offers completions from its delegate. Typing, focus changes and enabling all
 * run updateAutoCompleteStrings, which fetches the strings and lets m_suggestions open or close
 * the popup; the popup's requests for a frame or a chosen string come back to this class.
 * m_isCurrentlyEditing decides whether strings alone open the list: after typing they do, while on
 * mere focus it waits for Down or a click in the toggle area.
 */
#include "AutoCompleteTextField.h"

#include "AutoCompleteWindow.h"
#include "platform/widgets/PlatformAdditions.h"

#include <QKeyEvent>

AutoCompleteTextField::AutoCompleteTextField(QWidget *parent)
    : QLineEdit(parent)
{
    // textEdited reports the user's edits only; a plain setText does not emit it and so does not
    // open the list.
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_isCurrentlyEditing = true; // editing begins with the first change
        updateAutoCompleteStrings();
    });
}

AutoCompleteTextField::~AutoCompleteTextField()
{
    // The popup and the application's event filter refer to this field, so both must go before the
    // field does.
    teardown();
}

void AutoCompleteTextField::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegate = nullptr;
    closeWindow();
    m_suggestions.setStrings(QStringList());
}

void AutoCompleteTextField::setAutoCompleteEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    updateAutoCompleteStrings();
}

void AutoCompleteTextField::updateAutoCompleteStrings()
{
    if (m_tornDown)
        return;
    const QStringList old = m_suggestions.strings();
    // Starts from an empty list, so that when one of the conditions fails, it stays empty and the
    // window update below closes the popup. That update runs even if the strings are unchanged,
    // since focus or editing may have changed.
    m_suggestions.setStrings(QStringList());
    if (m_enabled && m_delegate && !text().isEmpty() && window()->isActiveWindow() && hasFocus())
        m_suggestions.setStrings(
            m_delegate->autoCompleteTextFieldRequestsAutoCompleteStringsForString(this, text()));
    if (m_suggestions.strings() != old)
        didChangeCurrentAutoCompleteStrings();
    updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(false);
}

void AutoCompleteTextField::updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(bool force)
{
    // Forcing replaces only the editing condition; without strings or in an inactive window the
    // list still does not open.
    m_suggestions.updateWindow(force || m_isCurrentlyEditing);
}

void AutoCompleteTextField::forceCloseAutoCompleteWindow(AutoCompleteWindow *window)
{
    m_suggestions.forceCloseWindow(window);
}

QWidget *AutoCompleteTextField::windowToAttachAutoCompleteWindowTo(AutoCompleteWindow *)
{
    return window();
}

void AutoCompleteTextField::autoCompleteWindowRequestsToUpdateFrame(AutoCompleteWindow *list)
{
    m_suggestions.updateFrame(list);
}

void AutoCompleteTextField::applyAutoCompleteStringFromAutoCompleteWindow(const QString &string,
                                                                          AutoCompleteWindow *)
{
    // Only a null string is ignored; an empty one that is not null clears the field.
    if (string.isNull())
        return;
    setText(string);
    if (hasFocus())
        Q_EMIT textEdited(string); // the field and its owner react as to typing
    // Must follow the signal: textEdited runs updateAutoCompleteStrings, which can open or refill
    // the list for the text just applied.
    closeWindow();
}

bool AutoCompleteTextField::isDescendantOf(const QWidget *view) const
{
    return AutoCompleteSuggestionHandler::isDescendantOf(this, view);
}

int AutoCompleteTextField::checkIfViewIsClippedBySuperViews() const
{
    return PlatformAdditions::checkIfViewIsClippedBySuperViews(this);
}

bool AutoCompleteTextField::interpretDoCommandFromTextFieldDelegate(AutoCompleteCommand command)
{
    // Down forces the list open, so it also works in a focused field where nothing has been typed
    // yet.
    return m_suggestions.interpretCommand(
        command, [this] { updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(true); });
}

void AutoCompleteTextField::keyPressEvent(QKeyEvent *event)
{
    const AutoCompleteCommand command = AutoCompleteSuggestionHandler::commandForKey(event);
    // A command the list does not take goes on to QLineEdit, so Return keeps its normal effect
    // while no list is open.
    if (command != AutoCompleteCommand::Other && interpretDoCommandFromTextFieldDelegate(command)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AutoCompleteTextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    updateAutoCompleteStrings();
}

void AutoCompleteTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Reset before the update, so that the list closes even if strings are still found.
    m_isCurrentlyEditing = false;
    updateAutoCompleteStrings();
}

void AutoCompleteTextField::mousePressEvent(QMouseEvent *event)
{
    const QRect toggle = rectToWatchForMouseDownToOpenAutoCompleteWindow();
    // An empty rectangle means there is no toggle area. A click inside the area is not passed on,
    // so it does not move the text cursor.
    if (!toggle.isEmpty() && toggle.contains(event->position().toPoint())) {
        if (m_suggestions.window())
            closeWindow();
        else
            updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(true);
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

bool AutoCompleteTextField::event(QEvent *event)
{
    // The list reacts first, then the event takes its normal course.
    m_suggestions.controlEvent(event);
    return QLineEdit::event(event);
}

bool AutoCompleteTextField::eventFilter(QObject *watched, QEvent *event)
{
    // Only observes: the result is that of the base class, so closing the list does not swallow
    // the menu's event.
    m_suggestions.applicationEvent(watched, event);
    return QLineEdit::eventFilter(watched, event);
}
