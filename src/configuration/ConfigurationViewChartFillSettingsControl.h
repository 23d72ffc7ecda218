#pragma once

#include "ConfigurationViewBaseLabeledControl.h"
#include "ConfigurationViewColorControl.h"
#include "core/charts/ChartFillSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

class ConfigurationViewChartFillSettingsControl;

// The colour wells of the fill control: whether the colour dialog offers opacity follows the
// description.
class ConfigurationViewChartFillSettingsControlColorWell : public ConfigurationViewColorControlColorWell
{
    Q_OBJECT
public:
    using ConfigurationViewColorControlColorWell::ConfigurationViewColorControlColorWell;
};

// The gradient editor of the fill control: the gradient on a bar with a handle per colour stop
// (dragged along the bar; the change is reported once, when the mouse is released), a colour
// well for the selected stop and buttons to add a stop (a random opaque colour at a random
// place) and to remove the selected one (two always stay). It edits its own copy of the
// settings and reports every change with changed().
class ConfigurationViewChartFillSettingsControlGradientControl : public QWidget
{
    Q_OBJECT
public:
    ConfigurationViewChartFillSettingsControlGradientControl(const ChartFillSettings &settings,
                                                             ConfigurationViewChartFillSettingsControl *control,
                                                             QWidget *parent = nullptr);

    // 56 in inspectors (buttons below the bar), 32 elsewhere (buttons at the right).
    static int heightForDisplayIntent(int displayIntent);

    ChartFillSettings chartFillSettings() const { return m_settings; }
    // Nothing for settings equal to the ones held; else the selection keeps its index when
    // the new settings have it, and is cleared when not.
    void setChartFillSettings(const ChartFillSettings &settings);
    int selectedColorStep() const { return m_selected; }
    void setSelectedColorStep(int index);

    QRectF gradientRect() const;
    QRectF rectForGradientStep(int index) const;
    void updateButtons();
    // The stop's colour well and the buttons, beside or below the bar.
    void layoutButtons();

    void colorStepColorWellChanged();
    void addStep();
    void removeStep();

    ConfigurationViewChartFillSettingsControlColorWell *colorStepColorWell() const { return m_colorStepColorWell; }
    QPushButton *addStepButton() const { return m_addStepButton; }
    QPushButton *removeStepButton() const { return m_removeStepButton; }

Q_SIGNALS:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int displayIntent() const;

    QPointer<ConfigurationViewChartFillSettingsControl> m_control;
    ChartFillSettings m_settings;
    int m_selected = -1;
    bool m_anyPropertyChangedAfterMouseDown = false;
    QPointer<ConfigurationViewChartFillSettingsControlColorWell> m_colorStepColorWell;
    QPointer<QPushButton> m_addStepButton;
    QPointer<QPushButton> m_removeStepButton;
};

// The fill of a chart element: a fill-type pop-up (none, colour, linear or radial gradient) and
// below it, by type, a colour well or the gradient editor (and for linear gradients an angle
// slider). The sub-controls are made anew only when the fill type changes.
class ConfigurationViewChartFillSettingsControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    static constexpr qint64 SeparatorTag = std::numeric_limits<qint64>::max();

    ConfigurationViewChartFillSettingsControl(const Description &userInterfaceConfiguration,
                                              ConfigurationView *configurationView, int displayIntent);
    ~ConfigurationViewChartFillSettingsControl() override;

    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    void teardown() override;

    bool supportsAlphaValue() const;
    int controlDisplayIntent() const { return displayIntent(); }

    void updateControlsForChangedFillType();
    void updateControlValues();
    void fillTypePopupDidChange(int index);
    void solidColorWellChanged();
    void linearGradientAngleSliderChanged();
    void gradientControlChanged();

    QComboBox *fillTypePopupButton() const { return m_fillTypePopupButton; }
    ConfigurationViewChartFillSettingsControlColorWell *solidColorWell() const { return m_solidColorWell; }
    ConfigurationViewChartFillSettingsControlGradientControl *gradientControl() const { return m_gradientControl; }
    QSlider *linearGradientAngleSlider() const { return m_linearGradientAngleSlider; }

private:
    ChartFillSettings currentSettings() const;
    void writeSettings(const ChartFillSettings &settings);
    void removeSubControls();

    QPointer<QComboBox> m_fillTypePopupButton;
    int m_lastUsedFillTypeForControls = -1;
    bool m_subControlsMade = false;
    QPointer<ConfigurationViewChartFillSettingsControlColorWell> m_solidColorWell;
    QPointer<QLabel> m_solidColorWellLabel;
    QPointer<ConfigurationViewChartFillSettingsControlGradientControl> m_gradientControl;
    QPointer<QLabel> m_gradientControlLabel;
    QPointer<QLabel> m_linearGradientAngleLabel;
    QPointer<QSlider> m_linearGradientAngleSlider;
};
