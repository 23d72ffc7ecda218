#pragma once

#include "ConfigurationViewBaseLabeledControl.h"

#include <QPointer>

#include <optional>

class NumberConfigurationUserInterfaceControlConfiguration;
#include <QLineEdit>

// The small up and down buttons beside a number field.
class ConfigurationViewNumberControlStepper : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    double doubleValue() const { return m_value; }
    void setDoubleValue(double value)
    {
        m_value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    }
    void setRange(double minimum, double maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    void setIncrement(double increment) { m_increment = increment; }
    // One step up (or down), clamped; emits valueChanged when the value moved.
    void step(bool up);
    QSize sizeHint() const override { return QSize(15, 22); }

Q_SIGNALS:
    void valueChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 100;
    double m_increment = 1;
};

// A number field with a stepper: fraction digits, percent display, clamping to the range.
// Text that does not parse as a number of the user's locale leaves the value unchanged.
class ConfigurationViewNumberControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    using ConfigurationViewBaseLabeledControl::ConfigurationViewBaseLabeledControl;
    ~ConfigurationViewNumberControl() override;

    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    QWidget *assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(QWidget *previous) override;
    QWidget *lastKeyView() const override;
    void teardown() override;

    QLineEdit *numericTextField() const { return m_field; }
    ConfigurationViewNumberControlStepper *stepper() const { return m_stepper; }
    void numericTextFieldChanged();
    void stepperChanged();
    void updateNumericTextField();

    // The shown text of a value: times 100 and whole for a percentage, else with that many
    // decimals (whole for 0), in the user's locale.
    static QString formattedStringFromValue(double value, int fractionDigits, bool percent,
                                            double storedPerShown = 1.0);
    // The value of typed text: divided by 100 for a percentage, else rounded to the fraction
    // digits, then clamped to the range; nullopt for empty or unreadable text.
    static std::optional<double> valueFromTypedString(const QString &text, int fractionDigits,
                                                      bool percent, double minimum, double maximum,
                                                      double storedPerShown = 1.0);

private:
    NumberConfigurationUserInterfaceControlConfiguration *numberDescription() const;
    QPointer<QLineEdit> m_field;
    QPointer<ConfigurationViewNumberControlStepper> m_stepper;
};
