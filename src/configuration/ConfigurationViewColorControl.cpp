/*
 * Lets a colour property be edited through a swatch button that opens a colour dialog. A chosen
 * colour goes from the dialog to the well, which repaints and emits colorChanged, and from there
 * the control writes it to the configuration. In the other direction the control reads the
 * configuration and calls setColor, which emits nothing, so the two directions do not feed each
 * other.
 */
#include "ConfigurationViewColorControl.h"

#include "ConfigurationView.h"
#include "core/configuration/ColorConfigurationUserInterfaceControlConfiguration.h"

#include <QColorDialog>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QStyleOptionButton>

ConfigurationViewColorControlColorWell::ConfigurationViewColorControlColorWell(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &ConfigurationViewColorControlColorWell::activate);
}

void ConfigurationViewColorControlColorWell::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

// Returns at once, since open() does not block; the result arrives later through colorSelected,
// and the dialog deletes itself when closed.
void ConfigurationViewColorControlColorWell::activate()
{
    QWidget *parent = m_windowForDialog ? m_windowForDialog.data() : window();
    auto *dialog = new QColorDialog(m_color, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QColorDialog::ShowAlphaChannel, m_supportsAlphaValue);
    dialog->setWindowModality(Qt::WindowModal);
    // The well is the connection's context: if it is deleted while the dialog is open, the lambda
    // is no longer called.
    connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor &chosen) {
        if (!chosen.isValid() || chosen == m_color)
            return;
        // Stored before the signal, so a listener that asks for color() already gets the new one.
        setColor(chosen);
        Q_EMIT colorChanged(chosen);
    });
    dialog->open();
}

void ConfigurationViewColorControlColorWell::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // A well of 60 by 24 leaves a swatch of 48 by 14.
    const QRect swatch = rect().adjusted(6, 5, -6, -5);
    // A checkerboard shows through translucent colours.
    if (m_color.alpha() < 255) {
        const int cell = 4;
        // Cells alternate by the parity of column plus row, starting white at the top left;
        // clipping keeps the last ones inside the swatch.
        for (int y = swatch.top(); y <= swatch.bottom(); y += cell)
            for (int x = swatch.left(); x <= swatch.right(); x += cell)
                painter.fillRect(QRect(x, y, cell, cell).intersected(swatch),
                                 ((x - swatch.left()) / cell + (y - swatch.top()) / cell) % 2
                                     ? Qt::lightGray
                                     : Qt::white);
    }
    painter.fillRect(swatch, m_color);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline is drawn one pixel beyond the rectangle's size, hence the reduction.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

ConfigurationViewColorControl::~ConfigurationViewColorControl()
{
    ConfigurationViewColorControl::teardown();
}

void ConfigurationViewColorControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    const auto &d = userInterfaceControlConfiguration();
    m_colorWell = new ConfigurationViewColorControlColorWell(this);
    if (!d->tooltip().isEmpty())
        m_colorWell->setToolTip(d->tooltip());
    // With another type of description the well keeps its default and offers no opacity.
    if (auto *color = dynamic_cast<ColorConfigurationUserInterfaceControlConfiguration *>(d.get()))
        m_colorWell->setSupportsAlphaValue(color->supportsAlphaValue());
    // The well owns the effect, so deleting the well in teardown also clears m_opacity.
    m_opacity = new QGraphicsOpacityEffect(m_colorWell);
    m_opacity->setOpacity(1.0);
    m_colorWell->setGraphicsEffect(m_opacity);
    connect(m_colorWell, &ConfigurationViewColorControlColorWell::colorChanged, this,
            &ConfigurationViewColorControl::colorWellChanged);
    // A press comes before the click that opens the dialog, so the parent window is looked up
    // afresh each time.
    connect(m_colorWell, &QPushButton::pressed, this, [this] {
        if (configurationView())
            m_colorWell->setWindowForDialog(configurationView()->windowForSheets());
    });
}

void ConfigurationViewColorControl::colorWellChanged(const QColor &color)
{
    setValueInConfiguration(color);
}

// Ignores the argument and reads the configuration itself; a missing or invalid colour leaves the
// swatch as it was.
void ConfigurationViewColorControl::updateValueInUserInterface(const QVariant &)
{
    const QVariant value = valueFromConfiguration();
    if (m_colorWell && value.isValid()) {
        const QColor color = value.value<QColor>();
        if (color.isValid())
            m_colorWell->setColor(color);
    }
}

int ConfigurationViewColorControl::yOffsetOfLabel() const
{
    switch (userInterfaceControlConfiguration() ? userInterfaceControlConfiguration()->controlSize()
                                                : 0) {
    case 0:
        return 2;
    case 1:
        return 5;
    case 2:
        return 6;
    default:
        return 0;
    }
}

int ConfigurationViewColorControl::requiredHeightForWidth(int width)
{
    // The row is at least 24 high: a label of 17 and an explanation of 30 need 54.
    return std::max(requiredHeightForLabelForWidth(width), 24) +
           ConfigurationViewBaseLeafControl::requiredHeightForWidth(width);
}

void ConfigurationViewColorControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    if (!m_colorWell)
        return;
    // The well takes what the label column leaves: at width 200 and margin 80 it starts at 80 and
    // is 120 wide.
    const int m = leftMarginForLabelForWidth(width());
    const int explanation = ConfigurationViewBaseLeafControl::requiredHeightForWidth(width());
    m_colorWell->setGeometry(m, 0, width() - m, height() - explanation);
}

void ConfigurationViewColorControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (m_colorWell)
        m_colorWell->setEnabled(enabled);
    if (m_opacity)
        m_opacity->setOpacity(enabled ? 1.0 : 0.5);
}

qreal ConfigurationViewColorControl::colorWellOpacity() const
{
    return m_opacity ? m_opacity->opacity() : 1.0;
}

void ConfigurationViewColorControl::teardown()
{
    delete m_colorWell;
    ConfigurationViewBaseLabeledControl::teardown();
}
