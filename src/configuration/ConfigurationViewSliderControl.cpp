/*
 * Maps a number range onto an integer slider and keeps the slider, an optional text field and the
 * configuration in step. Slider moves are converted by sliderDoubleValue() and stored by
 * assignValueFromSliderToConfig(); typed numbers and values coming from the configuration go the
 * other way through setSliderDoubleValue(). The last written position is shared by these paths and
 * stops one change from being stored twice. The optional widgets exist only if the description
 * asks for them, so later methods test their pointers.
 */
#include "ConfigurationViewSliderControl.h"

#include "ConfigurationViewNumberControl.h"
#include "core/configuration/SliderConfigurationUserInterfaceControlConfiguration.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <cmath>

void ConfigurationViewSliderControlSlider::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    // Runs after the base class has handled the release, when the slider's position and pressed
    // state are final.
    if (m_action)
        m_action(this);
}

ConfigurationViewSliderControl::~ConfigurationViewSliderControl()
{
    ConfigurationViewSliderControl::teardown();
}

SliderConfigurationUserInterfaceControlConfiguration *
ConfigurationViewSliderControl::sliderDescription() const
{
    return dynamic_cast<SliderConfigurationUserInterfaceControlConfiguration *>(
        userInterfaceControlConfiguration().get());
}

int ConfigurationViewSliderControl::steps() const
{
    const auto *d = sliderDescription();
    // Five marks give 4 steps, so positions 0 to 4. A single mark falls back to the free scale,
    // because zero steps would make the conversion divide by zero.
    if (d && d->onlyStopsAtTickMarks() && d->numberOfTickMarks() > 1)
        return d->numberOfTickMarks() - 1;
    return FreeSliderSteps;
}

double ConfigurationViewSliderControl::sliderDoubleValue() const
{
    const auto *d = sliderDescription();
    if (!d || !m_slider)
        return 0;
    const double span = d->maximumRange() - d->minimumRange();
    // Uses the slider position, not its value, because without tracking the value stays behind
    // until the drag ends. For a range of 10 to 30, position 250 of 1000 gives 10 + 20 * 250 /
    // 1000 = 15.
    return d->minimumRange() + span * m_slider->sliderPosition() / steps();
}

void ConfigurationViewSliderControl::setSliderDoubleValue(double value)
{
    const auto *d = sliderDescription();
    if (!d || !m_slider)
        return;
    const double span = d->maximumRange() - d->minimumRange();
    // An empty range puts the slider at its start instead of dividing by zero. Values outside the
    // range are clamped to the ends below.
    const double fraction = span > 0 ? (value - d->minimumRange()) / span : 0;
    // Without the blocker, setValue() would emit valueChanged and a value that came from the
    // configuration could be written back to it, rounded to a slider position.
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(int(std::lround(std::clamp(fraction, 0.0, 1.0) * steps())));
    // Counts as written, so a release without movement stores nothing.
    m_lastWrittenPosition = m_slider->value();
}

void ConfigurationViewSliderControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    const auto *d = sliderDescription();
    m_slider = new ConfigurationViewSliderControlSlider(Qt::Horizontal, this);
    m_slider->setRange(0, steps());
    // Without tracking, Qt holds back valueChanged during a drag, while sliderMoved still arrives
    // for each move.
    m_slider->setTracking(d->continuouslyUpdatesValueDuringDrag());
    if (!d->tooltip().isEmpty())
        m_slider->setToolTip(d->tooltip());
    if (d->numberOfTickMarks() >= 1) {
        m_slider->setTickPosition(QSlider::TicksBelow);
        // The interval is in slider positions: 5 marks on the free scale of 1000 are 250 apart. A
        // single mark uses the whole scale as its interval.
        m_slider->setTickInterval(
            d->numberOfTickMarks() > 1 ? steps() / (d->numberOfTickMarks() - 1) : steps());
        if (d->showsNumbersBelowTickMark()) {
            const QFont mini = systemFontForControlSize(2);
            // The bounds are rounded outwards, so a range of 0.5 to 9.5 is labelled 0 and 10.
            // Going through float first absorbs tiny double errors, such as 2.9999999999 becoming
            // 3 rather than 2.
            m_minimumLabel =
                new QLabel(QString::number(int(std::floor(float(d->minimumRange())))), this);
            m_maximumLabel =
                new QLabel(QString::number(int(std::ceil(float(d->maximumRange())))), this);
            m_minimumLabel->setFont(mini);
            m_maximumLabel->setFont(mini);
        }
    }
    if (d->canEnterNumericalValue()) {
        m_numericTextField = new QLineEdit(this);
        m_numericTextField->setAlignment(Qt::AlignCenter);
        m_numericTextField->setFont(systemFontForControlSize(d->controlSize() == 0 ? 1 : 2));
        connect(m_numericTextField, &QLineEdit::editingFinished, this,
                &ConfigurationViewSliderControl::numericTextFieldChanged);
    }
    // Every move updates the field; the value follows each move (continuous) or the release.
    connect(m_slider, &QSlider::sliderMoved, this, &ConfigurationViewSliderControl::sliderChanged);
    connect(m_slider, &QSlider::valueChanged, this, [this] {
        // Keyboard and page steps are complete changes; drags are handled above and on release.
        if (m_slider->isSliderDown() || m_slider->value() == m_lastWrittenPosition)
            return;
        updateNumericTextField();
        assignValueFromSliderToConfig();
    });
    m_slider->setDidCompleteChangingValueAction([this](auto *) { sliderChangeFinallyOver(); });
    connect(m_slider, &QSlider::sliderReleased, this,
            &ConfigurationViewSliderControl::sliderChangeFinallyOver);
}

void ConfigurationViewSliderControl::sliderChanged()
{
    const auto *d = sliderDescription();
    if (d && d->continuouslyUpdatesValueDuringDrag())
        assignValueFromSliderToConfig();
    updateNumericTextField();
}

void ConfigurationViewSliderControl::sliderChangeFinallyOver()
{
    const auto *d = sliderDescription();
    // A drag's release arrives twice, through sliderReleased and through the completion action.
    // The first write records the position, so the second call finds it unchanged and does
    // nothing.
    if (d && !d->continuouslyUpdatesValueDuringDrag() &&
        m_slider->sliderPosition() != m_lastWrittenPosition)
        assignValueFromSliderToConfig();
}

void ConfigurationViewSliderControl::assignValueFromSliderToConfig()
{
    const auto *d = sliderDescription();
    if (!d || !m_slider)
        return;
    double x = sliderDoubleValue();
    // Percent values are stored at the slider's own resolution: in a range of 0 to 1, position 373
    // is stored as 0.373.
    if (!d->displayAsPercentValue())
        x = SliderConfigurationUserInterfaceControlConfiguration::roundDouble(
            x, d->supportedFractionDigits());
    // Recorded before the write, so position checks that run while the configuration changes
    // already see this position as handled.
    m_lastWrittenPosition = m_slider->sliderPosition();
    setValueInConfiguration(x);
}

void ConfigurationViewSliderControl::updateNumericTextField()
{
    const auto *d = sliderDescription();
    if (!d || !m_numericTextField)
        return;
    m_numericTextField->setText(ConfigurationViewNumberControl::formattedStringFromValue(
        sliderDoubleValue(), d->supportedFractionDigits(), d->displayAsPercentValue()));
}

void ConfigurationViewSliderControl::numericTextFieldChanged()
{
    const auto *d = sliderDescription();
    if (!d || !m_numericTextField)
        return;
    const auto x = ConfigurationViewNumberControl::valueFromTypedString(
        m_numericTextField->text(), d->supportedFractionDigits(), d->displayAsPercentValue(),
        d->minimumRange(), d->maximumRange());
    if (!x) {
        // Rejected text is replaced with the slider's current number, while a blank field is left
        // blank. Neither changes the configuration.
        if (!m_numericTextField->text().trimmed().isEmpty())
            updateNumericTextField();
        return;
    }
    setSliderDoubleValue(*x);
    // The typed number itself is stored, not the position nearest to it. In a free range of 0 to
    // 5000, 1234 moves the slider to position 247, which would read back as 1235.
    setValueInConfiguration(*x);
    m_numericTextField->setText(ConfigurationViewNumberControl::formattedStringFromValue(
        *x, d->supportedFractionDigits(), d->displayAsPercentValue()));
}

void ConfigurationViewSliderControl::updateValueInUserInterface(const QVariant &value)
{
    // The slider goes first because the field's text is computed from its position.
    setSliderDoubleValue(value.toDouble());
    updateNumericTextField();
}

int ConfigurationViewSliderControl::requiredHeightForWidth(int width)
{
    const auto *d = sliderDescription();
    int own = m_slider ? m_slider->sizeHint().height() + 2 : 0;
    if (d && d->controlSize() == 1)
        own += 1;
    own += 1;
    if (hasTickLabels())
        own += 12;
    // The label and the slider sit side by side, so the taller one counts. A slider hint of 22
    // with tick labels needs 22 + 2 + 1 + 12 = 37.
    return std::max(own, requiredHeightForLabelForWidth(width)) +
           ConfigurationViewBaseLeafControl::requiredHeightForWidth(width);
}

void ConfigurationViewSliderControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    if (!m_slider)
        return;
    const int w = width();
    const int m = leftMarginForLabelForWidth(w);
    QRect s(m, 0, w - m, m_slider->sizeHint().height() + 3);
    if (m_numericTextField) {
        // Reserves a gap of 8 and a field of 48. With a width of 300 and a margin of 100 the
        // slider covers 100 to 243; QRect::right() is the last pixel inside, hence the + 1 that
        // puts the field at 252, ending at 300.
        s.setWidth(s.width() - 56);
        const int th = m_numericTextField->sizeHint().height();
        m_numericTextField->setGeometry(s.right() + 1 + 8,
                                        int(std::floor(float(s.center().y() - th / 2.0))), 48, th);
    }
    m_slider->setGeometry(s);
    // Affects only the labels below, as the slider already has its geometry.
    s.setHeight(s.height() - 2);
    if (hasTickLabels()) {
        const int e = 3;
        const QSize mn = m_minimumLabel->sizeHint();
        const QSize mx = m_maximumLabel->sizeHint();
        // Each label is centred 3 points in from its end of the slider, then held within the
        // control's edges so that long numbers aren't cut off.
        m_minimumLabel->setGeometry(std::max(0, s.x() + e - mn.width() / 2), s.bottom() + 2,
                                    mn.width(), mn.height());
        m_maximumLabel->setGeometry(
            std::min(w - mx.width(), s.x() + s.width() - e + 1 - mx.width() / 2), s.bottom() + 2,
            mx.width(), mx.height());
    }
}

void ConfigurationViewSliderControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (m_slider)
        m_slider->setEnabled(enabled);
    if (m_numericTextField)
        m_numericTextField->setEnabled(enabled);
}

QWidget *ConfigurationViewSliderControl::assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(
    QWidget *previous)
{
    // Only the text field joins the key view chain. Without it the previous view is passed on, so
    // the chain stays connected.
    if (!m_numericTextField)
        return previous;
    chainKeyView(previous, m_numericTextField);
    return m_numericTextField;
}

void ConfigurationViewSliderControl::teardown()
{
    // The action captures this control, so it is dropped before the slider goes. Deleting the
    // widgets resets their guarded pointers, which makes a second teardown() from the destructor
    // harmless.
    if (m_slider)
        m_slider->setDidCompleteChangingValueAction({});
    delete m_slider;
    delete m_minimumLabel;
    delete m_maximumLabel;
    delete m_numericTextField;
    ConfigurationViewBaseLabeledControl::teardown();
}
