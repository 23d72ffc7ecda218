/*
 * Edits a string in one of two widgets, chosen once in buildSubviews(): a line edit or a
 * multi-line editor. The other pointer stays null, and the remaining methods pick their branch by
 * testing which one is set. User edits reach the configuration through textFieldChanged(), and
 * values return through updateValueInUserInterface(), which leaves the widget alone if it already
 * shows the same text.
 */
#include "ConfigurationViewTextControl.h"

#include "core/configuration/TextConfigurationUserInterfaceControlConfiguration.h"

#include <QLineEdit>
#include <QPlainTextEdit>

ConfigurationViewTextControl::~ConfigurationViewTextControl()
{
    ConfigurationViewTextControl::teardown();
}

bool ConfigurationViewTextControl::isMultiLine() const
{
    auto *d = dynamic_cast<TextConfigurationUserInterfaceControlConfiguration *>(
        userInterfaceControlConfiguration().get());
    // A description of another type counts as single-line.
    return d && d->multiLine();
}

QWidget *ConfigurationViewTextControl::textField() const
{
    if (m_multiLineEdit)
        return m_multiLineEdit;
    return m_lineEdit;
}

void ConfigurationViewTextControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    const QFont font = systemFontForControlSize(userInterfaceControlConfiguration()->controlSize());
    if (isMultiLine()) {
        m_multiLineEdit = new QPlainTextEdit(this);
        m_multiLineEdit->setFont(font);
        m_multiLineEdit->setTabChangesFocus(false);
        m_multiLineEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        connect(m_multiLineEdit, &QPlainTextEdit::textChanged, this,
                &ConfigurationViewTextControl::textFieldChanged);
    } else {
        m_lineEdit = new QLineEdit(this);
        m_lineEdit->setFont(font);
        // textEdited is emitted for the user's edits but not for setText(), so updating the line
        // edit from the configuration doesn't write the value back.
        connect(m_lineEdit, &QLineEdit::textEdited, this,
                &ConfigurationViewTextControl::textFieldChanged);
        // Also stores the text when Return is pressed or the field loses focus.
        connect(m_lineEdit, &QLineEdit::editingFinished, this,
                &ConfigurationViewTextControl::textFieldChanged);
    }
    if (QWidget *field = textField();
        field && !userInterfaceControlConfiguration()->tooltip().isEmpty())
        field->setToolTip(userInterfaceControlConfiguration()->tooltip());
}

void ConfigurationViewTextControl::textFieldChanged()
{
    if (m_multiLineEdit)
        setValueInConfiguration(m_multiLineEdit->toPlainText());
    else if (m_lineEdit)
        setValueInConfiguration(m_lineEdit->text());
}

int ConfigurationViewTextControl::requiredHeightForWidth(int width)
{
    // The multi-line editor has a fixed height; a line edit is measured from its size hint
    // instead.
    int own = MultiLineHeight;
    if (m_lineEdit)
        own = m_lineEdit->sizeHint().height() + 2;
    return std::max(requiredHeightForLabelForWidth(width), own) +
           ConfigurationViewBaseLeafControl::requiredHeightForWidth(width);
}

void ConfigurationViewTextControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    const int m = leftMarginForLabelForWidth(width());
    // Control size 0 gets 2 points more: the multi-line editor is then 102 high, otherwise 100.
    const int extra = userInterfaceControlConfiguration()->controlSize() == 0 ? 2 : 0;
    if (m_multiLineEdit)
        m_multiLineEdit->setGeometry(m, 0, width() - m, MultiLineHeight - 2 + extra);
    else if (m_lineEdit)
        m_lineEdit->setGeometry(m, 0, width() - m, m_lineEdit->sizeHint().height() + extra);
}

void ConfigurationViewTextControl::updateValueInUserInterface(const QVariant &value)
{
    const QString text = value.toString();
    // Typing stores each edit, and the same text may come back here. Setting it again would move
    // the cursor, and in the multi-line editor also clear the undo history, so equal text is
    // skipped.
    if (m_multiLineEdit && m_multiLineEdit->toPlainText() != text) {
        // Unlike textEdited, textChanged also fires for changes made by code, so it is blocked to
        // avoid storing the text again.
        const QSignalBlocker blocker(m_multiLineEdit);
        m_multiLineEdit->setPlainText(text);
    } else if (m_lineEdit && m_lineEdit->text() != text) {
        m_lineEdit->setText(text);
    }
}

void ConfigurationViewTextControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (QWidget *field = textField())
        field->setEnabled(enabled);
}

QWidget *ConfigurationViewTextControl::assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(
    QWidget *previous)
{
    chainKeyView(previous, textField());
    return textField();
}

void ConfigurationViewTextControl::teardown()
{
    // At most one of the two exists, and deleting null does nothing. The guarded pointers become
    // null as well, so the destructor can repeat the call.
    delete m_lineEdit;
    delete m_multiLineEdit;
    ConfigurationViewBaseLabeledControl::teardown();
}
