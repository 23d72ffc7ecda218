#pragma once

#include "ConfigurationViewBaseLabeledControl.h"

#include <QPointer>

#include <QLineEdit>
#include <QPlainTextEdit>

// A one-line text field, or a multi-line one (102 high, keeping Return and Tab as text); every
// edit writes the string.
class ConfigurationViewTextControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    static constexpr int MultiLineHeight = 102;

    using ConfigurationViewBaseLabeledControl::ConfigurationViewBaseLabeledControl;
    ~ConfigurationViewTextControl() override;

    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    QWidget *assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(QWidget *previous) override;
    QWidget *lastKeyView() const override { return textField(); }
    int yOffsetOfLabel() const override { return 3; }
    void teardown() override;

    // The line edit or the multi-line editor.
    QWidget *textField() const;
    QLineEdit *lineEdit() const { return m_lineEdit; }
    QPlainTextEdit *multiLineEdit() const { return m_multiLineEdit; }
    void textFieldChanged();

private:
    bool isMultiLine() const;
    QPointer<QLineEdit> m_lineEdit;
    QPointer<QPlainTextEdit> m_multiLineEdit;
};
