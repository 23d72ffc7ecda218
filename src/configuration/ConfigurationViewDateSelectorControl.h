#pragma once

#include "ConfigurationViewBaseLabeledControl.h"
#include "entry/DateTextFieldView.h"

#include <QPointer>

// A genealogical date field with its picker button: every edit writes the text, so nothing typed
// is lost; text that does not read as a date gets the field's warning icon.
class ConfigurationViewDateSelectorControl : public ConfigurationViewBaseLabeledControl,
                                             public DateTextFieldViewDelegate
{
    Q_OBJECT
public:
    using ConfigurationViewBaseLabeledControl::ConfigurationViewBaseLabeledControl;
    ~ConfigurationViewDateSelectorControl() override;

    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    QWidget *assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(QWidget *previous) override;
    QWidget *lastKeyView() const override;
    void teardown() override;

    DateTextFieldView *dateTextFieldView() const { return m_dateTextFieldView; }
    bool isShowingMalformedDate() const;
    // Empty text is a date not given, not a malformed one.
    static bool isMalformedDateText(const QString &text);

    // DateTextFieldViewDelegate
    void dateTextFieldViewDidChange(DateTextFieldView *view) override;

private:
    QPointer<DateTextFieldView> m_dateTextFieldView;
};
