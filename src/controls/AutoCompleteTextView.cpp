/*
 * Keeps a suggestion list in step with a plain text editor. Text changes, caret moves and gaining
 * focus all run updateAutoCompleteStrings, which empties the shared m_suggestions handler, asks
 * the delegate again and lets the handler update the list window. Command keys go to the handler
 * first and reach the editor only when it declines them. A chosen string comes back through
 * applyAutoCompleteStringFromAutoCompleteWindow. After teardown, updates return at once.
 */
#include "AutoCompleteTextView.h"

#include "AutoCompleteWindow.h"
#include "platform/widgets/PlatformAdditions.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QTextDocument>

#include <cmath>

AutoCompleteTextView::AutoCompleteTextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    // Typing a character changes the text and moves the caret, so one key can ask the delegate
    // more than once.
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
    // Set before the list closes, so that an update started from here on returns at once.
    m_tornDown = true;
    m_delegate = nullptr;
    closeWindow();
    m_suggestions.setStrings(QStringList());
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
    // Emptied first, so that a failed condition below leaves no suggestions from the previous
    // text.
    m_suggestions.setStrings(QStringList());
    const QString text = toPlainText();
    if (m_enabled && m_delegate && !text.isEmpty() && window()->isActiveWindow() && isEditing())
        m_suggestions.setStrings(
            m_delegate->autoCompleteTextViewRequestsAutoCompleteStringsForString(this, text));
    updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(false);
}

void AutoCompleteTextView::updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(bool force)
{
    m_suggestions.updateWindow(force || isEditing());
}

void AutoCompleteTextView::forceCloseAutoCompleteWindow(AutoCompleteWindow *window)
{
    m_suggestions.forceCloseWindow(window);
}

QWidget *AutoCompleteTextView::windowToAttachAutoCompleteWindowTo(AutoCompleteWindow *)
{
    return window();
}

void AutoCompleteTextView::autoCompleteWindowRequestsToUpdateFrame(AutoCompleteWindow *list)
{
    m_suggestions.updateFrame(list);
}

void AutoCompleteTextView::applyAutoCompleteStringFromAutoCompleteWindow(const QString &string,
                                                                         AutoCompleteWindow *)
{
    // Only a null string is ignored; an empty one goes on and can clear the text.
    if (string.isNull())
        return;
    if (!m_delegate || !m_delegate->applyAutoCompleteStringInTextView(string, this))
        setPlainText(string);
    // Closed last, because setPlainText emits textChanged and the update that follows could open
    // the list again.
    closeWindow();
}

bool AutoCompleteTextView::isDescendantOf(const QWidget *view) const
{
    return AutoCompleteSuggestionHandler::isDescendantOf(this, view);
}

int AutoCompleteTextView::checkIfViewIsClippedBySuperViews() const
{
    return PlatformAdditions::checkIfViewIsClippedBySuperViews(this);
}

bool AutoCompleteTextView::interpretDoCommandFromTextViewDelegate(AutoCompleteCommand command)
{
    return m_suggestions.interpretCommand(
        command, [this] { updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(true); });
}

void AutoCompleteTextView::keyPressEvent(QKeyEvent *event)
{
    const AutoCompleteCommand command = AutoCompleteSuggestionHandler::commandForKey(event);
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
    // The delegate hears of the focus loss before the editor handles it and before the list
    // closes.
    if (m_delegate)
        m_delegate->autoCompleteTextViewWillResignFirstResponder(this);
    QPlainTextEdit::focusOutEvent(event);
    closeWindow();
}

bool AutoCompleteTextView::event(QEvent *event)
{
    // The handler only observes: its call gives no answer here, and the editor still gets the
    // event.
    m_suggestions.controlEvent(event);
    return QPlainTextEdit::event(event);
}

bool AutoCompleteTextView::eventFilter(QObject *watched, QEvent *event)
{
    m_suggestions.applicationEvent(watched, event);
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
    // A width of 6000 is treated as 5000. The result can be narrower: with 200 available, an ideal
    // width of 120 and a margin of 4, it is 128.
    const double width = std::min(5000, size.width());
    const double oldWidth = doc->textWidth();
    doc->setTextWidth(lineWrapMode() == QPlainTextEdit::NoWrap ? -1 : width);
    const double margin = doc->documentMargin();
    const double w = std::min(width, doc->idealWidth() + 2 * margin);
    const QFontMetricsF metrics(font());
    const double h = doc->blockCount() * metrics.lineSpacing() + 2 * margin;
    // The measurement ran on the live document, so its previous text width has to be put back even
    // though this method is const.
    doc->setTextWidth(oldWidth);
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}
