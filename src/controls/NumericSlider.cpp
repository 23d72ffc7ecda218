/*
 * Maps the integer positions of a QSlider, 0 to Steps, onto a range of doubles and keeps the exact
 * value in m_value. A user's drag goes from position to value, then to the action and the field.
 * Values set in code or typed go the other way, through setDoubleValue, which snaps the value,
 * moves the handle and refreshes the field. The m_syncing flag keeps the two directions from
 * feeding each other. The field and the tick labels are siblings of the slider, placed from its
 * geometry when they are made.
 */
#include "NumericSlider.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

NumericSlider::NumericSlider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    QSlider::setRange(0, Steps);
    connect(this, &QSlider::valueChanged, this, [this](int position) {
        if (m_syncing)
            return;
        // With a range of 0 to 5, position 500 gives 2.5.
        m_value = snapped(m_min + (m_max - m_min) * position / double(Steps));
        sendAction();
    });
    if (parent)
        setup();
}

NumericSlider::~NumericSlider()
{
    m_action = nullptr;
}

bool NumericSlider::event(QEvent *event)
{
    // Covers a slider built without a parent. Setup can run again at a later parent change, but
    // the field and labels are made only once.
    if (event->type() == QEvent::ParentChange && parentWidget())
        setup();
    return QSlider::event(event);
}

void NumericSlider::setup()
{
    // Turns float values on again at each setup, so a choice made before the slider has its parent
    // does not last.
    m_allowsFloat = true;
    addNumericTextFieldToSuperView();
    addTickMarkValueLabelsToSuperView();
    updateNumericTextField();
}

void NumericSlider::setMinValue(double value)
{
    m_min = value;
    setDoubleValue(m_value);
    updateTickMarkLabels();
}

void NumericSlider::setMaxValue(double value)
{
    m_max = value;
    setDoubleValue(m_value);
    updateTickMarkLabels();
}

double NumericSlider::snapped(double value) const
{
    // std::clamp needs its bounds in order, so this also works when the minimum lies above the
    // maximum.
    const double clamped = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    if (!m_tickValuesOnly || m_tickMarks < 2 || m_max == m_min)
        return clamped;
    // At least two tick marks and a nonzero span are certain here, so neither division is by zero.
    // With 0 to 10 and 5 marks the step is 2.5, and 6 becomes round(2.4) * 2.5 = 5.
    const double step = (m_max - m_min) / (m_tickMarks - 1);
    return m_min + std::round((clamped - m_min) / step) * step;
}

void NumericSlider::syncPosition()
{
    // Without the flag, valueChanged would overwrite m_value with the coarser position and send
    // the action. In a range of 0 to 3 the value 1 sits at position 333, which reads back as
    // 0.999.
    m_syncing = true;
    const double span = m_max - m_min;
    QSlider::setValue(span == 0 ? 0 : int(std::round((m_value - m_min) / span * Steps)));
    m_syncing = false;
}

// Sends no action; callers that act for the user, such as textFieldDidChange, send it themselves.
void NumericSlider::setDoubleValue(double value)
{
    m_value = snapped(value);
    syncPosition();
    updateNumericTextField();
}

void NumericSlider::setNumberOfTickMarks(int count)
{
    m_tickMarks = std::max(0, count);
    setTickPosition(m_tickMarks > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
    // The interval counts in slider positions, not values: 5 marks give 1000 / 4 = 250.
    setTickInterval(m_tickMarks > 1 ? Steps / (m_tickMarks - 1) : 0);
    if (parentWidget())
        addTickMarkValueLabelsToSuperView();
}

void NumericSlider::setAllowsTickMarkValuesOnly(bool value)
{
    m_tickValuesOnly = value;
    setDoubleValue(m_value);
}

void NumericSlider::setAllowsFloatValuesIfPossible(bool value)
{
    if (value == m_allowsFloat)
        return;
    m_allowsFloat = value;
    updateNumericTextField();
}

QString NumericSlider::formattedValue(double value) const
{
    const bool floats = !m_tickValuesOnly && m_allowsFloat;
    return QLocale().toString(value, 'f', floats ? 1 : 0);
}

void NumericSlider::sendAction()
{
    if (m_action)
        m_action(this);
    updateNumericTextField();
}

void NumericSlider::updateNumericTextField()
{
    if (m_field)
        m_field->setText(formattedValue(m_value));
}

void NumericSlider::addNumericTextFieldToSuperView()
{
    if (m_field || !parentWidget())
        return;
    QSize size(40, 20);
    qreal fontSize = TQDrawing_FontHelper::smallSystemFontSize();
    if (m_controlSize != Regular) {
        size = QSize(40, 14);
        fontSize = std::max<qreal>(6, fontSize - 2);
    }
    const QRect slider = geometry();
    // The field takes its room from the slider: a width of 200 shrinks to 152, then come a gap of
    // 8 and the field of 40. Geometry and control size are read only here, so both should be set
    // before the field is made.
    const int newWidth = slider.width() - (8 + size.width());
    setGeometry(slider.x(), slider.y(), newWidth, slider.height());
    m_field = new QLineEdit(parentWidget());
    m_field->setGeometry(slider.x() + newWidth + 8,
                         slider.y() + slider.height() - size.height() - 3, size.width(),
                         size.height());
    m_field->setFont(TQDrawing_FontHelper::systemFontOfSize(fontSize));
    m_field->setAlignment(Qt::AlignCenter);
    // textEdited fires for typing only, so the setText in updateNumericTextField does not come
    // back here.
    connect(m_field, &QLineEdit::textEdited, this, [this] { textFieldDidChange(); });
    m_field->show();
}

void NumericSlider::textFieldDidChange()
{
    if (!m_field)
        return;
    const QString text = m_field->text().trimmed();
    bool ok = false;
    // Tries the user's locale first, then the plain form with a decimal point. Text that is no
    // number leaves the value alone; an empty field does so without a beep.
    double number = QLocale().toDouble(text, &ok);
    if (!ok)
        number = text.toDouble(&ok);
    if (!ok) {
        if (!text.isEmpty())
            QApplication::beep();
        return;
    }
    number = std::clamp(number, std::min(m_min, m_max), std::max(m_min, m_max));
    setDoubleValue(number);
    sendAction();
}

QLabel *NumericSlider::tickMarkLabel()
{
    auto *label = new QLabel(parentWidget());
    label->setFont(TQDrawing_FontHelper::systemFontOfSize(8));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void NumericSlider::addTickMarkValueLabelsToSuperView()
{
    if (m_labelsAdded || m_tickMarks < 1 || !parentWidget())
        return;
    m_labelsAdded = true;
    m_tickLabels = {tickMarkLabel(), tickMarkLabel()};
    updateTickMarkLabels();
    const int inset = m_controlSize == Regular ? 5 : m_controlSize == Small ? 3 : 2;
    const QRect slider = geometry();
    // With two labels the step is the whole usable width. A regular slider 152 wide at x 0 has its
    // labels centred at 5 and 147.
    const int step = int((slider.width() - 2 * inset) / double(m_tickLabels.size() - 1));
    int x = int(slider.x() + inset);
    for (QLabel *label : std::as_const(m_tickLabels)) {
        label->adjustSize();
        const QRectF frame(x - label->width() / 2.0, slider.y() + slider.height() - 3,
                           label->width(), label->height());
        label->setGeometry(frame.toAlignedRect());
        label->show();
        x += step;
    }
}

void NumericSlider::updateTickMarkLabels()
{
    if (m_tickLabels.size() != 2)
        return;
    // The cast drops the fraction, so a minimum of 2.7 is written as 2.
    m_tickLabels[0]->setText(QString::asprintf("%d", int(m_min)));
    m_tickLabels[1]->setText(QString::asprintf("%d", int(m_max)));
    for (QLabel *label : std::as_const(m_tickLabels))
        label->adjustSize();
}
