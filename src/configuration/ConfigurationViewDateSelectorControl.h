#pragma once

#include "ConfigurationViewBaseLabeledControl.h"

#include <QPointer>

#include <QLabel>
#include <QLineEdit>

// A genealogical date field: every edit writes the text; a text that does not read as a date
// is marked (red text and a warning sign with an explanatory tool tip) and still written, so
// nothing typed is lost.
class ConfigurationViewDateSelectorControl : public ConfigurationViewBaseLabeledControl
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
    QWidget *lastKeyView() const override { return m_dateTextFieldView; }
    void teardown() override;

    QLineEdit *dateTextFieldView() const { return m_dateTextFieldView; }
    bool isShowingMalformedDate() const { return m_malformed; }
    void dateTextFieldViewDidChange();
    // Empty text is a date not given, not a malformed one.
    static bool isMalformedDateText(const QString &text);

private:
    void updateMalformedMark();
    QPointer<QLineEdit> m_dateTextFieldView;
    QPointer<QLabel> m_malformedIcon;
    bool m_malformed = false;
};
