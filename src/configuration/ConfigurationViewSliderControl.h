#pragma once

#include "ConfigurationViewBaseLabeledControl.h"

#include <QPointer>
#include <QSlider>

#include <functional>

#include <QLabel>
#include <QLineEdit>
class SliderConfigurationUserInterfaceControlConfiguration;

// The slider of a slider control: after the mouse button is released it runs its completion
// action.
class ConfigurationViewSliderControlSlider : public QSlider
{
    Q_OBJECT
public:
    using Action = std::function<void(ConfigurationViewSliderControlSlider *slider)>;
    using QSlider::QSlider;

    const Action &didCompleteChangingValueAction() const { return m_action; }
    void setDidCompleteChangingValueAction(Action action) { m_action = std::move(action); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Action m_action;
};

// A number between two bounds on a horizontal slider (on an integer scale underneath), with
// optional tick marks, the bounds printed under the ends and a field for typing the number.
// Continuous sliders write every move, others once, when the mouse button is released. Each
// control owns its slider.
class ConfigurationViewSliderControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    // Positions of a free slider; a slider that only stops at tick marks has one per mark.
    static constexpr int FreeSliderSteps = 1000;

    using ConfigurationViewBaseLabeledControl::ConfigurationViewBaseLabeledControl;
    ~ConfigurationViewSliderControl() override;

    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    QWidget *assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(QWidget *previous) override;
    QWidget *lastKeyView() const override { return m_numericTextField; }
    int yOffsetOfLabel() const override { return 2; }
    void teardown() override;

    ConfigurationViewSliderControlSlider *slider() const { return m_slider; }
    QLabel *minimumLabel() const { return m_minimumLabel; }
    QLabel *maximumLabel() const { return m_maximumLabel; }
    QLineEdit *numericTextField() const { return m_numericTextField; }

    // The slider's value as a number of the range.
    double sliderDoubleValue() const;
    void setSliderDoubleValue(double value);
    void sliderChanged();
    void sliderChangeFinallyOver();
    void assignValueFromSliderToConfig();
    void numericTextFieldChanged();
    void updateNumericTextField();
    bool hasTickLabels() const { return m_minimumLabel && m_maximumLabel; }

private:
    SliderConfigurationUserInterfaceControlConfiguration *sliderDescription() const;
    int steps() const;
    QPointer<ConfigurationViewSliderControlSlider> m_slider;
    QPointer<QLabel> m_minimumLabel;
    QPointer<QLabel> m_maximumLabel;
    QPointer<QLineEdit> m_numericTextField;
    int m_lastWrittenPosition = -1;
};
