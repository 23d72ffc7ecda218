/*
 * Edits a ChartFillSettings value through a pop-up of fill types and a set of sub controls that is
 * swapped to suit the chosen type. A user's edit reads the stored settings, changes one part and
 * writes them back. Changes from the configuration come in through updateValueInUserInterface,
 * which selects the type, rebuilds the sub controls only if the type differs from the last one
 * used, and refreshes their values. The gradient editor works on its own copy and emits changed;
 * the control then takes over only the colour steps from it.
 */
#include "ConfigurationViewChartFillSettingsControl.h"

#include "ConfigurationView.h"
#include "core/configuration/ChartFillSettingsConfigurationUserInterfaceConfiguration.h"
#include "platform/L10n.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cstdlib>

namespace {

QString appText(const char *key)
{
    return L10n::app(QString::fromLatin1(key));
}

// The pop-up's small pictures of the fill types.
QIcon fillTypeIcon(int type)
{
    // A null icon leaves this entry with text only.
    if (type == ChartFillSettings::NoFill)
        return {};
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue = QColor::fromRgbF(0.3f, 0.5f, 1.0f);
    QBrush brush = QColor::fromRgbF(0.5f, 0.7f, 1.0f);
    if (type == ChartFillSettings::LinearGradientFill) {
        QLinearGradient g(0, 0, 16, 0);
        g.setColorAt(0, blue);
        g.setColorAt(1, Qt::white);
        brush = g;
    } else if (type == ChartFillSettings::RadialGradientFill) {
        QRadialGradient g(8, 8, 8);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, blue);
        brush = g;
    }
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(brush);
    // The half-pixel offset makes the 1-pixel outline cover whole pixels: centred on 1.5 and 14.5,
    // it fills 1 to 2 and 14 to 15.
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    // The painter has to finish with the image before the pixmap is made from it.
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

QLabel *smallLabel(const char *key, QWidget *parent)
{
    auto *label = new QLabel(appText(key), parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Labels are also made while the control is already on screen, and Qt does not show a child
    // added to a visible parent by itself.
    label->show();
    return label;
}

} // namespace

// Gradient editor -------------------------------------------------------------------------------

ConfigurationViewChartFillSettingsControlGradientControl::ConfigurationViewChartFillSettingsControlGradientControl(
    const ChartFillSettings &settings, ConfigurationViewChartFillSettingsControl *control, QWidget *parent)
    : QWidget(parent)
    , m_control(control)
    , m_settings(settings)
{
    m_colorStepColorWell = new ConfigurationViewChartFillSettingsControlColorWell(this);
    // Without an owning control the steps are edited without alpha.
    m_colorStepColorWell->setSupportsAlphaValue(control && control->supportsAlphaValue());
    connect(m_colorStepColorWell, &ConfigurationViewColorControlColorWell::colorChanged, this,
            &ConfigurationViewChartFillSettingsControlGradientControl::colorStepColorWellChanged);
    m_addStepButton = new QPushButton(appText("_ConfigurationViewChartFillSettingsControlGradientControl_AddStepButton"), this);
    m_removeStepButton =
        new QPushButton(appText("_ConfigurationViewChartFillSettingsControlGradientControl_RemoveStepButton"), this);
    for (QPushButton *button : {m_addStepButton.data(), m_removeStepButton.data()}) {
        QFont font = button->font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        button->setFont(font);
    }
    connect(m_addStepButton, &QPushButton::clicked, this, &ConfigurationViewChartFillSettingsControlGradientControl::addStep);
    connect(m_removeStepButton, &QPushButton::clicked, this,
            &ConfigurationViewChartFillSettingsControlGradientControl::removeStep);
    setSelectedColorStep(m_settings.colorSteps().isEmpty() ? -1 : 0);
    // The selection call returns early when the index does not change, so the buttons are set here
    // for that case too.
    updateButtons();
}

int ConfigurationViewChartFillSettingsControlGradientControl::heightForDisplayIntent(int displayIntent)
{
    // In the inspector the buttons sit under the gradient: 6 above, 20 of gradient, a gap of 4 and
    // 22 of button make 52, with 4 left over. Elsewhere everything shares one row.
    return displayIntent == ConfigurationView::InspectorDisplayIntent ? 56 : 32;
}

int ConfigurationViewChartFillSettingsControlGradientControl::displayIntent() const
{
    return m_control ? m_control->controlDisplayIntent() : ConfigurationView::PopoverOrSheetDisplayIntent;
}

void ConfigurationViewChartFillSettingsControlGradientControl::setChartFillSettings(const ChartFillSettings &settings)
{
    // An edit made here comes back through the configuration; when it equals the copy, nothing is
    // repainted and the selection stays.
    if (settings == m_settings)
        return;
    m_settings = settings;
    // The selection stays on its index only where the new settings have one.
    if (m_selected >= m_settings.colorSteps().size())
        m_selected = -1;
    if (m_selected >= 0 && m_colorStepColorWell)
        m_colorStepColorWell->setColor(m_settings.colorSteps().at(m_selected).color);
    updateButtons();
    update();
}

void ConfigurationViewChartFillSettingsControlGradientControl::setSelectedColorStep(int index)
{
    // An index outside the steps means no selection, which is stored as -1.
    if (index < -1 || index >= m_settings.colorSteps().size())
        index = -1;
    // A caller that needs the colour well refreshed for an unchanged index must first set
    // m_selected to -1, as addStep does.
    if (index == m_selected)
        return;
    m_selected = index;
    if (m_selected >= 0 && m_colorStepColorWell)
        m_colorStepColorWell->setColor(m_settings.colorSteps().at(m_selected).color);
    updateButtons();
    update();
}

void ConfigurationViewChartFillSettingsControlGradientControl::updateButtons()
{
    if (m_colorStepColorWell)
        m_colorStepColorWell->setEnabled(m_selected >= 0);
    // A gradient keeps at least two steps, so removal is offered from three upwards; removeStep
    // checks the same limit.
    if (m_removeStepButton)
        m_removeStepButton->setEnabled(m_selected >= 0 && m_settings.colorSteps().size() > 2);
    if (m_addStepButton)
        m_addStepButton->setEnabled(m_settings.colorSteps().size() < ChartFillSettings::MaximumColorSteps);
}

QRectF ConfigurationViewChartFillSettingsControlGradientControl::gradientRect() const
{
    const bool inspector = displayIntent() == ConfigurationView::InspectorDisplayIntent;
    // The part taken off the right holds the colour well and, outside the inspector, the buttons.
    // At a width of 300 the gradient is 248 wide in the inspector and 104 elsewhere. The minimum
    // of 10 also keeps the division in mouseMoveEvent away from zero.
    return QRectF(8, 6, std::max(10, width() - 16 - (inspector ? 36 : 180)), 20);
}

QRectF ConfigurationViewChartFillSettingsControlGradientControl::rectForGradientStep(int index) const
{
    const QRectF g = gradientRect();
    const double position = m_settings.colorSteps().value(index).position;
    // The handle is 8 wide and centred on its position: with a gradient from 8 that is 248 wide,
    // position 0.5 lies at 132 and the handle runs from 128 to 136. It stands out 4 pixels above
    // and below. Painting and hit testing share this rectangle.
    return QRectF(g.x() + position * g.width() - 4, g.y() - 4, 8, g.height() + 8);
}

void ConfigurationViewChartFillSettingsControlGradientControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

// Called on a resize and directly by the owning control, since Qt sends no resize event when the
// size stays the same and holds it back while the widget is hidden.
void ConfigurationViewChartFillSettingsControlGradientControl::layoutButtons()
{
    const QRectF g = gradientRect();
    m_colorStepColorWell->setGeometry(QRectF(g.right() + 12, g.y(), 30, g.height()).toRect());
    if (displayIntent() == ConfigurationView::InspectorDisplayIntent) {
        // 42 is the gap of 12 plus the well's 30, so the two buttons together end at the well's
        // right edge: with a 248 wide gradient they run from 8 to 298.
        const int total = int(g.width() + 42);
        m_addStepButton->setGeometry(int(g.x()), int(g.bottom() + 4), total / 2, 22);
        m_removeStepButton->setGeometry(int(g.x()) + total / 2, int(g.bottom() + 4), total / 2, 22);
    } else {
        // 46 skips the gap of 12, the well's 30 and 4 more. At a width of 300 the buttons start at
        // 158 and get 71 each.
        const int x = int(g.x() + g.width() + 46);
        const int half = std::max(0, width() - x) / 2;
        m_addStepButton->setGeometry(x, int(g.y()), half, 22);
        m_removeStepButton->setGeometry(x + half, int(g.y()), half, 22);
    }
}

void ConfigurationViewChartFillSettingsControlGradientControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF g = gradientRect();
    QLinearGradient gradient(g.left(), 0, g.right(), 0);
    const QList<QColor> colors = m_settings.allColors();
    const QList<double> locations = m_settings.allLocations();
    // The two lists are read in step and the shorter one ends the loop. Positions are clamped
    // because QLinearGradient refuses stops outside 0 to 1.
    for (qsizetype i = 0; i < colors.size() && i < locations.size(); ++i)
        gradient.setColorAt(std::clamp(locations[i], 0.0, 1.0), colors[i]);
    p.fillRect(g, gradient);
    const QColor selectedStroke = palette().color(QPalette::Highlight);
    for (int i = 0; i < m_settings.colorSteps().size(); ++i) {
        const QRectF r = rectForGradientStep(i);
        QPainterPath path;
        path.addRoundedRect(r, 3, 3);
        // A soft shadow below the handle.
        p.fillPath(path.translated(1, 1), QColor(0, 0, 0, 70));
        p.fillPath(path, m_settings.colorSteps().at(i).color);
        // The fill shows the step's own colour, so the selection can be seen only in the outline.
        p.setPen(QPen(i == m_selected ? selectedStroke : QColor(Qt::white), 2));
        p.drawPath(path);
    }
}

void ConfigurationViewChartFillSettingsControlGradientControl::mousePressEvent(QMouseEvent *event)
{
    m_anyPropertyChangedAfterMouseDown = false;
    int hit = -1;
    // The search stops at the first match, so the lowest index wins where handles overlap. A press
    // beside the handles gives -1 and clears the selection.
    for (int i = 0; i < m_settings.colorSteps().size() && hit < 0; ++i)
        if (rectForGradientStep(i).contains(event->position()))
            hit = i;
    setSelectedColorStep(hit);
}

void ConfigurationViewChartFillSettingsControlGradientControl::mouseMoveEvent(QMouseEvent *event)
{
    if (m_selected < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const QRectF g = gradientRect();
    // The pointer's place along the gradient becomes a position from 0 to 1: x 132 on a gradient
    // from 8 that is 248 wide gives 0.5. A drag past an end stays at that end. Only the local copy
    // changes while dragging.
    m_settings.setPositionOfStep(m_selected, std::clamp((event->position().x() - g.x()) / g.width(), 0.0, 1.0));
    m_anyPropertyChangedAfterMouseDown = true;
    update();
}

void ConfigurationViewChartFillSettingsControlGradientControl::mouseReleaseEvent(QMouseEvent *)
{
    // Announced once at the end of a drag, so the configuration gets one write per drag; a plain
    // click only selects and announces nothing.
    if (m_selected >= 0 && m_anyPropertyChangedAfterMouseDown) {
        m_anyPropertyChangedAfterMouseDown = false;
        Q_EMIT changed();
    }
}

void ConfigurationViewChartFillSettingsControlGradientControl::colorStepColorWellChanged()
{
    if (m_selected < 0 || !m_colorStepColorWell)
        return;
    m_settings.setColorOfStep(m_selected, m_colorStepColorWell->color());
    Q_EMIT changed();
    update();
}

void ConfigurationViewChartFillSettingsControlGradientControl::addStep()
{
    // A negative index means that no step was added, and nothing is announced then.
    const int index = m_settings.addNewColorStep();
    if (index < 0)
        return;
    // The generator is seeded with the time at launch.
    m_settings.setColorOfStep(index, QColor::fromRgbF(float(std::rand() % 255) / 255.0f, float(std::rand() % 255) / 255.0f,
                                                      float(std::rand() % 255) / 255.0f, 1.0f));
    // The remainder runs from 0 to 999, so the position lies between 0 and 0.999 and stays within
    // the gradient.
    m_settings.setPositionOfStep(index, (std::rand() % 1000) / 1000.0);
    // Cleared first so that selecting the new step is not skipped when it has the old selection's
    // index, which would leave the former colour in the well.
    m_selected = -1;
    setSelectedColorStep(index);
    Q_EMIT changed();
}

void ConfigurationViewChartFillSettingsControlGradientControl::removeStep()
{
    if (m_selected < 0 || m_settings.colorSteps().size() <= 2)
        return;
    m_settings.removeColorStep(m_selected);
    // The old index may now be past the end: removing step 2 of three leaves only 0 and 1. It is
    // cleared before the signal, whose handlers can lead back into this editor.
    m_selected = -1;
    Q_EMIT changed();
    update();
    updateButtons();
}

// The control -----------------------------------------------------------------------------------

ConfigurationViewChartFillSettingsControl::ConfigurationViewChartFillSettingsControl(
    const Description &userInterfaceConfiguration, ConfigurationView *configurationView, int displayIntent)
    : ConfigurationViewBaseLabeledControl(userInterfaceConfiguration, configurationView, displayIntent)
{
}

// The base destructors run their own teardown again after this one, so each level has to bear
// repeated calls.
ConfigurationViewChartFillSettingsControl::~ConfigurationViewChartFillSettingsControl()
{
    ConfigurationViewChartFillSettingsControl::teardown();
}

bool ConfigurationViewChartFillSettingsControl::supportsAlphaValue() const
{
    // A description of another type counts as not supporting alpha.
    auto *d = dynamic_cast<ChartFillSettingsConfigurationUserInterfaceConfiguration *>(
        userInterfaceControlConfiguration().get());
    return d && d->supportsAlphaValue();
}

ChartFillSettings ConfigurationViewChartFillSettingsControl::currentSettings() const
{
    const QVariant value = valueFromConfiguration();
    // A missing description or object yields an invalid value, which turns into default settings
    // here, so callers need no test of their own.
    return value.canConvert<ChartFillSettings>() ? value.value<ChartFillSettings>() : ChartFillSettings();
}

void ConfigurationViewChartFillSettingsControl::writeSettings(const ChartFillSettings &settings)
{
    setValueInConfiguration(QVariant::fromValue(settings));
}

void ConfigurationViewChartFillSettingsControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    m_fillTypePopupButton = new QComboBox(this);
    m_fillTypePopupButton->setFont(systemFontForControlSize(userInterfaceControlConfiguration()->controlSize()));
    const auto add = [&](int type) {
        // The type is stored as item data and looked up by it, because the separator shifts the
        // rows: the solid fill sits in row 2.
        m_fillTypePopupButton->addItem(fillTypeIcon(type), ChartFillSettings::localizedNameForFillType(type), type);
    };
    add(ChartFillSettings::NoFill);
    m_fillTypePopupButton->insertSeparator(1);
    // The separator gets a tag of its own that fillTypePopupDidChange can reject; without data it
    // would read as 0.
    m_fillTypePopupButton->setItemData(1, SeparatorTag);
    add(ChartFillSettings::SolidColorFill);
    add(ChartFillSettings::LinearGradientFill);
    add(ChartFillSettings::RadialGradientFill);
    // activated is sent for a user's choice only, not when the code sets the current index, so
    // showing a value does not write it back.
    connect(m_fillTypePopupButton, &QComboBox::activated, this,
            &ConfigurationViewChartFillSettingsControl::fillTypePopupDidChange);
}

void ConfigurationViewChartFillSettingsControl::removeSubControls()
{
    // Deletes at once, unlike a group's teardown, so it must not run inside a signal from one of
    // these widgets. Deleting a null pointer does nothing, so pieces the current type lacks need
    // no test.
    for (QWidget *w : std::initializer_list<QWidget *>{m_solidColorWell, m_solidColorWellLabel, m_gradientControl,
                                                       m_gradientControlLabel, m_linearGradientAngleLabel,
                                                       m_linearGradientAngleSlider})
        delete w;
}

void ConfigurationViewChartFillSettingsControl::updateControlsForChangedFillType()
{
    const ChartFillSettings v = currentSettings();
    // The flag forces the first build, when the remembered type means nothing yet. After that only
    // a new type rebuilds. The handlers of the sub controls write the type back as they read it,
    // so an edit does not by itself delete the widget whose signal is being handled.
    if (!m_subControlsMade || v.fillType() != m_lastUsedFillTypeForControls) {
        m_subControlsMade = true;
        m_lastUsedFillTypeForControls = v.fillType();
        removeSubControls();
        if (v.fillType() == ChartFillSettings::LinearGradientFill || v.fillType() == ChartFillSettings::RadialGradientFill) {
            m_gradientControl = new ConfigurationViewChartFillSettingsControlGradientControl(v, this, this);
            connect(m_gradientControl, &ConfigurationViewChartFillSettingsControlGradientControl::changed, this,
                    &ConfigurationViewChartFillSettingsControl::gradientControlChanged);
            m_gradientControl->show();
            m_gradientControlLabel = smallLabel("_ConfigurationViewChartFillSettingsControl_GradientControlLabel", this);
            if (v.fillType() == ChartFillSettings::LinearGradientFill) {
                m_linearGradientAngleLabel = smallLabel("_ConfigurationViewChartFillSettingsControl_GradientAngleLabel", this);
                m_linearGradientAngleSlider = new QSlider(Qt::Horizontal, this);
                m_linearGradientAngleSlider->setRange(0, 360);
                // Set before the connection is made, so that the starting value is not written
                // back as if the user had moved the slider.
                m_linearGradientAngleSlider->setValue(int(v.linearGradientAngle()));
                connect(m_linearGradientAngleSlider, &QSlider::valueChanged, this,
                        &ConfigurationViewChartFillSettingsControl::linearGradientAngleSliderChanged);
                m_linearGradientAngleSlider->show();
            }
        } else if (v.fillType() == ChartFillSettings::SolidColorFill) {
            m_solidColorWell = new ConfigurationViewChartFillSettingsControlColorWell(this);
            m_solidColorWell->setSupportsAlphaValue(supportsAlphaValue());
            if (configurationView())
                m_solidColorWell->setWindowForDialog(configurationView()->windowForSheets());
            connect(m_solidColorWell, &ConfigurationViewColorControlColorWell::colorChanged, this,
                    &ConfigurationViewChartFillSettingsControl::solidColorWellChanged);
            m_solidColorWell->show();
            m_solidColorWellLabel = smallLabel("_ConfigurationViewChartFillSettingsControl_SolidColorLabel", this);
        }
        // New widgets have no frame yet. The control can place them within its current size, as
        // requiredHeightForWidth does not depend on the fill type.
        layoutSubviews();
    }
    updateControlValues();
}

void ConfigurationViewChartFillSettingsControl::updateControlValues()
{
    const ChartFillSettings v = currentSettings();
    if (m_gradientControl)
        m_gradientControl->setChartFillSettings(v);
    // An invalid colour is skipped and leaves the well as it is.
    if (m_solidColorWell && v.fillType() == ChartFillSettings::SolidColorFill && v.solidColor().isValid())
        m_solidColorWell->setColor(v.solidColor());
}

void ConfigurationViewChartFillSettingsControl::updateValueInUserInterface(const QVariant &value)
{
    (void)value;
    // The pop-up is missing before buildSubviews and after teardown.
    if (!m_fillTypePopupButton)
        return;
    {
        const QSignalBlocker blocker(m_fillTypePopupButton);
        // The argument is not used; the type is read from the configuration again. A type that is
        // not in the list gives -1, which leaves the pop-up without a selection.
        m_fillTypePopupButton->setCurrentIndex(m_fillTypePopupButton->findData(currentSettings().fillType()));
    }
    updateControlsForChangedFillType();
}

void ConfigurationViewChartFillSettingsControl::fillTypePopupDidChange(int index)
{
    if (!m_fillTypePopupButton || index < 0)
        return;
    const qint64 tag = m_fillTypePopupButton->itemData(index).toLongLong();
    if (tag == SeparatorTag)
        return;
    // Starts from the stored settings and changes the type on them instead of building new ones.
    ChartFillSettings v = currentSettings();
    v.setFillType(int(tag));
    writeSettings(v);
    // Whether the write leads to a refresh is up to the panel, so the sub controls are swapped
    // here as well. If the refresh has already happened, the types match and nothing is rebuilt.
    updateControlsForChangedFillType();
}

void ConfigurationViewChartFillSettingsControl::solidColorWellChanged()
{
    if (!m_solidColorWell)
        return;
    ChartFillSettings v = currentSettings();
    v.setSolidColor(m_solidColorWell->color());
    writeSettings(v);
}

void ConfigurationViewChartFillSettingsControl::linearGradientAngleSliderChanged()
{
    if (!m_linearGradientAngleSlider)
        return;
    ChartFillSettings v = currentSettings();
    // With the slider's default tracking this runs for each value passed during a drag, unlike the
    // gradient editor, which waits for the release.
    v.setLinearGradientAngle(m_linearGradientAngleSlider->value());
    writeSettings(v);
}

void ConfigurationViewChartFillSettingsControl::gradientControlChanged()
{
    if (!m_gradientControl)
        return;
    // The editor changed its copy: the type and angle stay the configuration's.
    ChartFillSettings v = currentSettings();
    // The steps are replaced as a whole list, which covers a moved, recoloured, added or removed
    // step alike.
    v.setColorSteps(m_gradientControl->chartFillSettings().colorSteps());
    writeSettings(v);
}

void ConfigurationViewChartFillSettingsControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (m_fillTypePopupButton)
        m_fillTypePopupButton->setEnabled(enabled);
}

void ConfigurationViewChartFillSettingsControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    if (!m_fillTypePopupButton)
        return;
    const int w = width();
    const int m = leftMarginForLabelForWidth(w);
    // requiredHeightForWidth uses the same hint plus 2; the two have to stay equal for the rows
    // below to fit.
    const int popupHeight = m_fillTypePopupButton->sizeHint().height() + 2;
    m_fillTypePopupButton->setGeometry(m, 0, w - m, popupHeight);
    // Start of the second row. With a pop-up 26 high in the inspector it is 30, the gradient
    // editor reaches down to 86 and the angle slider takes 90 to 122.
    const int r = popupHeight + 4;
    // Leaves 6 pixels between the right-aligned labels and the controls, and stays at 0 when there
    // is no title column.
    const int labelWidth = std::max(0, m - 6);
    if (m_gradientControl) {
        const int g = ConfigurationViewChartFillSettingsControlGradientControl::heightForDisplayIntent(displayIntent());
        m_gradientControl->setGeometry(m, r, w - m, g);
        // Placed directly because setGeometry with an unchanged size brings no resize event.
        m_gradientControl->layoutButtons();
        if (m_gradientControlLabel)
            m_gradientControlLabel->setGeometry(0, r + 9, labelWidth, 24);
        if (m_linearGradientAngleSlider) {
            const int r2 = r + g + 4;
            // The angle label needs no test of its own, as it is made together with the slider.
            m_linearGradientAngleLabel->setGeometry(0, r2 + 9, labelWidth, 32);
            m_linearGradientAngleSlider->setGeometry(m, r2, w - m, 32);
        }
    } else if (m_solidColorWell) {
        m_solidColorWell->setGeometry(m, r, std::min(w - m, 80), 24);
        if (m_solidColorWellLabel)
            m_solidColorWellLabel->setGeometry(0, r + 4, labelWidth, 24);
    }
}

int ConfigurationViewChartFillSettingsControl::requiredHeightForWidth(int width)
{
    const int popup = m_fillTypePopupButton ? m_fillTypePopupButton->sizeHint().height() + 2 : 24;
    // Reserves room for the tallest type, the linear gradient, whatever is chosen, so changing the
    // type needs no new height. The 48 covers two gaps of 4 and the slider's 32, with 8 spare: a
    // pop-up of 26 in the inspector gives 130.
    const int own = popup + 48 + ConfigurationViewChartFillSettingsControlGradientControl::heightForDisplayIntent(displayIntent());
    // The title stands beside the controls, so the larger height counts, while the explanation
    // comes below them and is added.
    return std::max(requiredHeightForLabelForWidth(width), own + ConfigurationViewBaseLeafControl::requiredHeightForWidth(width));
}

void ConfigurationViewChartFillSettingsControl::teardown()
{
    // The sub controls go first, while the description and panel they were set up from are still
    // held; the base teardown then releases those.
    removeSubControls();
    delete m_fillTypePopupButton.data();
    ConfigurationViewBaseLabeledControl::teardown();
}
