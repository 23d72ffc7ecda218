#include "AutoCompleteTextView.h"

#include "AutoCompleteWindow.h"
#include "platform/widgets/PlatformAdditions.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTextDocument>

#include <cmath>

AutoCompleteTextView::AutoCompleteTextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { updateAutoCompleteStrings(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { updateAutoCompleteStrings(); });
}

AutoCompleteTextView::~AutoCompleteTextView()
{
    teardown();
}

void AutoCompleteTextView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegate = nullptr;
    closeWindow();
    m_strings.clear();
}

bool AutoCompleteTextView::isEditing() const
{
    return hasFocus();
}

void AutoCompleteTextView::setAutoCompleteEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    updateAutoCompleteStrings();
}

void AutoCompleteTextView::updateAutoCompleteStrings()
{
    if (m_tornDown)
        return;
    const QStringList old = m_strings;
    m_strings.clear();
    const QString text = toPlainText();
    if (m_enabled && m_delegate && !text.isEmpty() && window()->isActiveWindow() && isEditing())
        m_strings =
            m_delegate->autoCompleteTextViewRequestsAutoCompleteStringsForString(this, text);
    Q_UNUSED(old)
    updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(false);
}

void AutoCompleteTextView::updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(bool force)
{
    const bool wanted = !m_strings.isEmpty() && (force || isEditing());
    const bool windowIsKey = window()->isActiveWindow();
    if (wanted && windowIsKey && !m_window) {
        m_window = new AutoCompleteWindow(this, this);
        qApp->installEventFilter(this);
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

void AutoCompleteTextView::closeWindow()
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

void AutoCompleteTextView::forceCloseAutoCompleteWindow(AutoCompleteWindow *window)
{
    if (window && window == m_window)
        closeWindow();
}

QWidget *AutoCompleteTextView::windowToAttachAutoCompleteWindowTo(AutoCompleteWindow *)
{
    return window();
}

void AutoCompleteTextView::autoCompleteWindowRequestsToUpdateFrame(AutoCompleteWindow *list)
{
    if (!m_window || list != m_window)
        return;
    const QRect control(mapToGlobal(QPoint(0, 0)), size());
    QScreen *screen = this->screen();
    if (!screen) {
        closeWindow();
        return;
    }
    const std::optional<QRect> frame = AutoCompleteWindow::frameForControl(
        control, m_window->requiredHeightForWidth(control.width()), screen->availableGeometry());
    if (!frame) {
        closeWindow();
        return;
    }
    if (m_window->geometry() != *frame)
        m_window->setGeometry(*frame);
}

void AutoCompleteTextView::applyAutoCompleteStringFromAutoCompleteWindow(const QString &string,
                                                                         AutoCompleteWindow *)
{
    if (string.isNull())
        return;
    if (!m_delegate || !m_delegate->applyAutoCompleteStringInTextView(string, this))
        setPlainText(string);
    closeWindow();
}

bool AutoCompleteTextView::isDescendantOf(const QWidget *view) const
{
    return view && (view == this || view->isAncestorOf(this));
}

int AutoCompleteTextView::checkIfViewIsClippedBySuperViews() const
{
    return PlatformAdditions::checkIfViewIsClippedBySuperViews(this);
}

bool AutoCompleteTextView::interpretDoCommandFromTextViewDelegate(AutoCompleteCommand command)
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

void AutoCompleteTextView::keyPressEvent(QKeyEvent *event)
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
    if (command != AutoCompleteCommand::Other && interpretDoCommandFromTextViewDelegate(command)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void AutoCompleteTextView::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    updateAutoCompleteStrings();
}

void AutoCompleteTextView::focusOutEvent(QFocusEvent *event)
{
    if (m_delegate)
        m_delegate->autoCompleteTextViewWillResignFirstResponder(this);
    QPlainTextEdit::focusOutEvent(event);
    closeWindow();
}

bool AutoCompleteTextView::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide ||
        event->type() == QEvent::ParentChange)
        closeWindow();
    return QPlainTextEdit::event(event);
}

bool AutoCompleteTextView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && qobject_cast<QMenu *>(watched))
        closeWindow();
    return QPlainTextEdit::eventFilter(watched, event);
}

void AutoCompleteTextView::forceDisableWordWrap()
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
}

QSize AutoCompleteTextView::sizeThatFits(const QSize &size) const
{
    QTextDocument *doc = document();
    const double width = std::min(5000, size.width());
    const double oldWidth = doc->textWidth();
    doc->setTextWidth(lineWrapMode() == QPlainTextEdit::NoWrap ? -1 : width);
    const double margin = doc->documentMargin();
    const double w = std::min(width, doc->idealWidth() + 2 * margin);
    const QFontMetricsF metrics(font());
    const double h = doc->blockCount() * metrics.lineSpacing() + 2 * margin;
    doc->setTextWidth(oldWidth);
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}
