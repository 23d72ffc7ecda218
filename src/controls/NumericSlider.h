#pragma once

#include <QList>
#include <QPointer>
#include <QSlider>

#include <functional>

class QLabel;
class QLineEdit;

// A horizontal slider with a small numeric field at its right end and, when it has tick marks,
// its minimum and maximum written under its ends. Typing a number in the field moves the slider
// (clamped to its range) and sends its action. Values are doubles; the field shows one fraction
// digit while float values are allowed. The field and labels live in the slider's parent and are
// made the first time the slider gets a parent.
class NumericSlider : public QSlider
{
    Q_OBJECT
public:
    enum ControlSize { Regular, Small, Mini };
    using Action = std::function<void(NumericSlider *sender)>;

    explicit NumericSlider(QWidget *parent = nullptr);
    ~NumericSlider() override;

    ControlSize controlSize() const { return m_controlSize; }
    void setControlSize(ControlSize size) { m_controlSize = size; }
    double minValue() const { return m_min; }
    void setMinValue(double value);
    double maxValue() const { return m_max; }
    void setMaxValue(double value);
    double doubleValue() const { return m_value; }
    void setDoubleValue(double value);
    int numberOfTickMarks() const { return m_tickMarks; }
    void setNumberOfTickMarks(int count);
    bool allowsTickMarkValuesOnly() const { return m_tickValuesOnly; }
    void setAllowsTickMarkValuesOnly(bool value);
    bool allowsFloatValuesIfPossible() const { return m_allowsFloat; }
    void setAllowsFloatValuesIfPossible(bool value);
    void setAction(Action action) { m_action = std::move(action); }

    // Sends the action, then shows the value in the field.
    void sendAction();
    QString formattedValue(double value) const;
    QLineEdit *numericTextField() const { return m_field; }
    QList<QLabel *> tickMarkValueLabels() const { return m_tickLabels; }

    void setup();
    void updateNumericTextField();
    void updateTickMarkLabels();
    void textFieldDidChange();

protected:
    bool event(QEvent *event) override;

private:
    void addNumericTextFieldToSuperView();
    void addTickMarkValueLabelsToSuperView();
    void syncPosition();
    double snapped(double value) const;
    QLabel *tickMarkLabel();

    static constexpr int Steps = 1000;
    ControlSize m_controlSize = Regular;
    double m_min = 0, m_max = 1, m_value = 0;
    int m_tickMarks = 0;
    bool m_tickValuesOnly = false;
    bool m_allowsFloat = false;
    bool m_syncing = false;
    Action m_action;
    QPointer<QLineEdit> m_field;
    QList<QLabel *> m_tickLabels;
    bool m_labelsAdded = false;
};
