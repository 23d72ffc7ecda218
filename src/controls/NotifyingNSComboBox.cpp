/*
 * Forwards focus, text and selection changes of a combo box to an optional delegate, which is
 * looked up at each event and can be changed at any time.
 */
#include "NotifyingNSComboBox.h"

#include <QLineEdit>
#include <QMouseEvent>

NotifyingNSComboBox::NotifyingNSComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (m_delegate)
            m_delegate->comboBoxControlTextDidChange(this);
    });
}

void NotifyingNSComboBox::setEditable(bool editable)
{
    QComboBox::setEditable(editable);
    // The line edit exists only while the box is editable, so it can be connected only after the
    // base call.
    connectEditor();
}

void NotifyingNSComboBox::connectEditor()
{
    if (QLineEdit *editor = lineEdit()) {
        connect(
            editor, &QLineEdit::selectionChanged, this,
            [this] {
                if (m_delegate)
                    m_delegate->comboBoxDidChangeSelection(this);
                update();
            },
            Qt::UniqueConnection);
        // Moving the cursor without selecting text emits no selectionChanged, so cursor moves are
        // reported as selection changes too.
        connect(
            editor, &QLineEdit::cursorPositionChanged, this,
            [this] {
                if (m_delegate)
                    m_delegate->comboBoxDidChangeSelection(this);
                update();
            },
            Qt::UniqueConnection);
    }
}

void NotifyingNSComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (m_delegate)
        m_delegate->comboBoxDidBecomeFirstResponder(this);
}

void NotifyingNSComboBox::mousePressEvent(QMouseEvent *event)
{
    // An empty list never opens from its arrow.
    if (count() < 1 && event->position().x() >= width() - ArrowWidth) {
        // Swallows the press: in a box 200 wide this covers x from 176 on. Presses further left
        // still reach the base class.
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}
