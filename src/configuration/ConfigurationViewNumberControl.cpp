/*
 * Edits one number through a text field and a stepper that show the same configuration value.
 * Typed text is parsed, clamped and stored when editing finishes; a stepper click stores the
 * stepper's value. After either, and after a change from elsewhere, the field is written again in
 * its standard format. The configuration and the stepper hold the value in stored units, while the
 * field shows it divided by the units per shown unit, or as a percentage.
 */
#include "ConfigurationViewNumberControl.h"

#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"

#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

// At the end of the range the clamp gives the old value back, and no signal is sent: with a range
// of 0 to 100, a step up from 100 stays silent. setDoubleValue itself never signals, so loading a
// value does not write it back.
void ConfigurationViewNumberControlStepper::step(bool up)
{
    const double old = m_value;
    setDoubleValue(m_value + (up ? m_increment : -m_increment));
    if (m_value != old)
        Q_EMIT valueChanged();
}

void ConfigurationViewNumberControlStepper::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // For an odd height the lower arrow gets the extra pixel: 23 is split into 11 and 12.
    const int half = height() / 2;
    option.rect = QRect(0, 0, width(), half);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowUp, &option, &painter, this);
    option.rect = QRect(0, half, width(), height() - half);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
}

void ConfigurationViewNumberControlStepper::mousePressEvent(QMouseEvent *event)
{
    // A click in the upper half steps up; one exactly on the middle steps down.
    if (event->button() == Qt::LeftButton && isEnabled())
        step(event->position().y() < height() / 2.0);
}

ConfigurationViewNumberControl::~ConfigurationViewNumberControl()
{
    ConfigurationViewNumberControl::teardown();
}

NumberConfigurationUserInterfaceControlConfiguration *
ConfigurationViewNumberControl::numberDescription() const
{
    return dynamic_cast<NumberConfigurationUserInterfaceControlConfiguration *>(
        userInterfaceControlConfiguration().get());
}

QString ConfigurationViewNumberControl::formattedStringFromValue(double value, int fractionDigits,
                                                                 bool percent, double storedPerShown)
{
    const QLocale locale;
    // From stored to shown units: 90 stored at 60 per shown unit gives 1.5. A factor of zero or
    // less counts as 1, here and when parsing, so there is no division by zero.
    value /= storedPerShown > 0 ? storedPerShown : 1.0;
    if (percent)
        value *= 100;
    // A percentage ignores the fraction digits: 0.256 becomes 25.6 and is shown as 26.
    if (fractionDigits <= 0 || percent)
        return locale.toString(qint64(std::lround(float(value))));
    return locale.toString(value, 'f', fractionDigits);
}

std::optional<double>
ConfigurationViewNumberControl::valueFromTypedString(const QString &text, int fractionDigits,
                                                     bool percent, double minimum, double maximum,
                                                     double storedPerShown)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double x = QLocale().toDouble(trimmed, &ok);
    // Qt's parser also accepts words such as "inf" and "nan", which must not reach the
    // configuration.
    if (!ok || !std::isfinite(x))
        return std::nullopt;
    // A percentage is not rounded to the fraction digits, because 25 has to become 0.25 even when
    // no digits are supported.
    if (percent)
        x /= 100;
    else
        x = NumberConfigurationUserInterfaceControlConfiguration::roundDouble(x, fractionDigits);
    // Converted before clamping, because the range is in stored units. With 60 per shown unit and
    // a maximum of 120, a typed 3 becomes 180 and is then limited to 120.
    x *= storedPerShown > 0 ? storedPerShown : 1.0;
    if (x > maximum)
        x = maximum;
    else if (x < minimum)
        x = minimum;
    return x;
}

void ConfigurationViewNumberControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    const auto *d = numberDescription();
    m_field = new QLineEdit(this);
    m_field->setAlignment(Qt::AlignRight);
    m_field->setFont(systemFontForControlSize(d->controlSize()));
    if (!d->tooltip().isEmpty())
        m_field->setToolTip(d->tooltip());
    connect(m_field, &QLineEdit::editingFinished, this,
            &ConfigurationViewNumberControl::numericTextFieldChanged);
    m_stepper = new ConfigurationViewNumberControlStepper(this);
    // The range and the increment are in stored units too, as stepperChanged stores the stepper's
    // value without converting it. setRange does not clamp the current value; the next
    // setDoubleValue does.
    m_stepper->setRange(d->minimumRange(), d->maximumRange());
    m_stepper->setIncrement(d->increment());
    connect(m_stepper, &ConfigurationViewNumberControlStepper::valueChanged, this,
            &ConfigurationViewNumberControl::stepperChanged);
}

void ConfigurationViewNumberControl::numericTextFieldChanged()
{
    const auto *d = numberDescription();
    if (!d || !m_field)
        return;
    const auto x =
        valueFromTypedString(m_field->text(), d->supportedFractionDigits(),
                             d->displayAsPercentValue(), d->minimumRange(), d->maximumRange(),
                             d->storedUnitsPerShownUnit());
    // Blank text is left standing and changes nothing; only unreadable text is replaced.
    if (!x) {
        // Nothing written: show the stored value again.
        if (!m_field->text().trimmed().isEmpty())
            updateNumericTextField();
        return;
    }
    setValueInConfiguration(*x);
    // The next step then starts from the typed number.
    m_stepper->setDoubleValue(*x);
    // Shows what was really stored after rounding and clamping. setText does not emit
    // editingFinished, so this does not call the method again.
    m_field->setText(
        formattedStringFromValue(*x, d->supportedFractionDigits(), d->displayAsPercentValue(),
                                 d->storedUnitsPerShownUnit()));
}

void ConfigurationViewNumberControl::stepperChanged()
{
    setValueInConfiguration(m_stepper->doubleValue());
    updateNumericTextField();
}

void ConfigurationViewNumberControl::updateNumericTextField()
{
    const auto *d = numberDescription();
    if (!d || !m_field)
        return;
    const QVariant value = valueFromConfiguration();
    // A value that is not set counts as 0 for the stepper, which clamps it to its range, while the
    // field stays blank.
    const double x = value.toDouble();
    m_stepper->setDoubleValue(x);
    m_field->setText(value.isValid() ? formattedStringFromValue(x, d->supportedFractionDigits(),
                                                                d->displayAsPercentValue(),
                                                                d->storedUnitsPerShownUnit())
                                     : QString());
}

// Ignores the value passed in and reads the configuration, so field and stepper are filled from
// one source.
void ConfigurationViewNumberControl::updateValueInUserInterface(const QVariant &)
{
    updateNumericTextField();
}

int ConfigurationViewNumberControl::requiredHeightForWidth(int width)
{
    const int own = m_field ? m_field->sizeHint().height() : 0;
    // Label and field stand side by side, so the taller one counts; what the leaf base class needs
    // is added to it.
    return std::max(requiredHeightForLabelForWidth(width), own) +
           ConfigurationViewBaseLeafControl::requiredHeightForWidth(width);
}

void ConfigurationViewNumberControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    if (!m_field)
        return;
    const int w = width();
    const int m = leftMarginForLabelForWidth(w);
    const QSize s = m_stepper->sizeHint();
    // With a width of 300, a margin of 100 and a stepper 15 wide, the field gets 181 and ends at
    // pixel 280; the stepper starts at 285 and ends at the right edge.
    const QRect field(m, 0, w - m - s.width() - 4, m_field->sizeHint().height());
    m_field->setGeometry(field);
    m_stepper->setGeometry(field.right() + 1 + 4, field.center().y() - s.height() / 2, s.width(),
                           s.height());
}

void ConfigurationViewNumberControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (m_field)
        m_field->setEnabled(enabled);
    if (m_stepper)
        m_stepper->setEnabled(enabled);
}

QWidget *ConfigurationViewNumberControl::assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(
    QWidget *previous)
{
    // Only the field joins the tab order; the stepper is worked with the mouse.
    chainKeyView(previous, m_field);
    return m_field;
}

QWidget *ConfigurationViewNumberControl::lastKeyView() const
{
    return m_field;
}

void ConfigurationViewNumberControl::teardown()
{
    // The QPointers become null here, so the destructor may run this again after an explicit
    // teardown.
    delete m_field;
    delete m_stepper;
    ConfigurationViewBaseLabeledControl::teardown();
}
