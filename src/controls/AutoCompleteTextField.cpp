#include "AutoCompleteTextField.h"

#include "AutoCompleteWindow.h"
#include "platform/widgets/PlatformAdditions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

AutoCompleteTextField::AutoCompleteTextField(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_isCurrentlyEditing = true; // editing begins with the first change
        updateAutoCompleteStrings();
    });
}

AutoCompleteTextField::~AutoCompleteTextField()
{
    teardown();
}

void AutoCompleteTextField::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegate = nullptr;
    closeWindow();
    m_strings.clear();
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
    const QStringList old = m_strings;
    m_strings.clear();
    if (m_enabled && m_delegate && !text().isEmpty() && window()->isActiveWindow() && hasFocus())
        m_strings =
            m_delegate->autoCompleteTextFieldRequestsAutoCompleteStringsForString(this, text());
    if (m_strings != old)
        didChangeCurrentAutoCompleteStrings();
    updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(false);
}

void AutoCompleteTextField::updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(bool force)
{
    const bool wanted = !m_strings.isEmpty() && (force || m_isCurrentlyEditing);
    const bool windowIsKey = window()->isActiveWindow();
    if (wanted && windowIsKey && !m_window) {
        m_window = new AutoCompleteWindow(this, this);
        qApp->installEventFilter(this); // a menu beginning to track closes the list
    }
    if ((!wanted || !windowIsKey) && m_window)
        closeWindow();
    if (m_window) {
        m_window->setAutoCompleteStringsToDisplay(m_strings);
        autoCompleteWindowRequestsToUpdateFrame(m_window);
        if (m_window && !m_window->isVisible())
            m_window->show();
    }
}

void AutoCompleteTextField::closeWindow()
{
    if (!m_window)
        return;
    qApp->removeEventFilter(this);
    AutoCompleteWindow *window = m_window;
    m_window = nullptr;
    window->teardown();
    window->hide();
    window->deleteLater();
}

void AutoCompleteTextField::forceCloseAutoCompleteWindow(AutoCompleteWindow *window)
{
    if (window && window == m_window)
        closeWindow();
}

QWidget *AutoCompleteTextField::windowToAttachAutoCompleteWindowTo(AutoCompleteWindow *)
{
    return window();
}

void AutoCompleteTextField::autoCompleteWindowRequestsToUpdateFrame(AutoCompleteWindow *list)
{
    if (!m_window || list != m_window)
        return;
    const QRect control(mapToGlobal(QPoint(0, 0)), size());
    QScreen *screen = this->screen();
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

void AutoCompleteTextField::applyAutoCompleteStringFromAutoCompleteWindow(const QString &string,
                                                                          AutoCompleteWindow *)
{
    if (string.isNull())
        return;
    setText(string);
    if (hasFocus())
        Q_EMIT textEdited(string); // the field and its owner react as to typing
    closeWindow();
}

bool AutoCompleteTextField::isDescendantOf(const QWidget *view) const
{
    return view && (view == this || view->isAncestorOf(this));
}

int AutoCompleteTextField::checkIfViewIsClippedBySuperViews() const
{
    return PlatformAdditions::checkIfViewIsClippedBySuperViews(this);
}

bool AutoCompleteTextField::interpretDoCommandFromTextFieldDelegate(AutoCompleteCommand command)
{
    switch (command) {
    case AutoCompleteCommand::MoveDown:
        if (!m_window)
            updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(true);
        return m_window ? m_window->moveSelectionDown() : false;
    case AutoCompleteCommand::MoveUp:
        if (!m_window)
            return false;
        if (!m_window->moveSelectionUp())
            closeWindow();
        return true;
    case AutoCompleteCommand::InsertNewline:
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

void AutoCompleteTextField::keyPressEvent(QKeyEvent *event)
{
    AutoCompleteCommand command = AutoCompleteCommand::Other;
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Down:
            command = AutoCompleteCommand::MoveDown;
            break;
        case Qt::Key_Up:
            command = AutoCompleteCommand::MoveUp;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            command = AutoCompleteCommand::InsertNewline;
            break;
        case Qt::Key_Escape:
            command = AutoCompleteCommand::CancelOperation;
            break;
        default:
            break;
        }
    }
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
    m_isCurrentlyEditing = false;
    updateAutoCompleteStrings();
}

void AutoCompleteTextField::mousePressEvent(QMouseEvent *event)
{
    const QRect toggle = rectToWatchForMouseDownToOpenAutoCompleteWindow();
    if (!toggle.isEmpty() && toggle.contains(event->position().toPoint())) {
        if (m_window)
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
    switch (event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        closeWindow();
        break;
    case QEvent::ParentChange:
        closeWindow();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

bool AutoCompleteTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && qobject_cast<QMenu *>(watched))
        closeWindow();
    return QLineEdit::eventFilter(watched, event);
}
