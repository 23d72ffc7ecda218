/*
 * Ties a control to one property of a configuration object. The constructor registers an observer
 * for the value and a delegate for the description, and teardown removes both; createUserInterface
 * then builds the views and fills them. An edit goes out through setValueInConfiguration, and the
 * observer reports the change to the panel together with a flag that tells the control's own
 * writes from others. The explanation label is optional, and each method that uses it does nothing
 * or answers 0 without it.
 */
#include "ConfigurationViewBaseLeafControl.h"

#include "ConfigurationView.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ConfigurationUserInterface.h"
#include "platform/CommonColorsHelper.h"

#include <QLabel>

ConfigurationViewBaseLeafControl::ConfigurationViewBaseLeafControl(
    const Description &userInterfaceConfiguration, ConfigurationView *configurationView,
    int displayIntent)
    : ConfigurationViewBaseControl(configurationView, displayIntent)
    , m_description(userInterfaceConfiguration)
{
    if (m_description) {
        // Object and name are kept apart from the description so that teardown removes the
        // observer with the same pair it was added with.
        m_configurationObject = m_description->configurationObject();
        m_propertyName = m_description->propertyName();
    }
    if (!m_propertyName.isEmpty() && m_configurationObject) {
        m_configurationObject->observable().addObserver(this, m_propertyName,
                                                        [this](const QString &key, bool isPrior) {
                                                            // The observer is told before and after a change;
                                                            // only the second call goes on, when the new value
                                                            // can be read.
                                                            if (!isPrior)
                                                                observedValueDidChange(key);
                                                        });
        m_observing = true;
    }
    if (m_description)
        m_description->addDelegate(this);
}

ConfigurationViewBaseLeafControl::~ConfigurationViewBaseLeafControl()
{
    ConfigurationViewBaseLeafControl::teardown();
}

void ConfigurationViewBaseLeafControl::teardown()
{
    // The observer captures this control, so it has to go before the object pointer and the name
    // are cleared. The cleared members also turn a second teardown into a no-op.
    if (m_observing && m_configurationObject)
        m_configurationObject->observable().removeObserver(this, m_propertyName);
    m_observing = false;
    m_configurationObject = nullptr;
    m_propertyName.clear();
    // The description is shared and may outlive this control, so the delegate is taken off before
    // the reference is dropped.
    if (m_description)
        m_description->removeDelegate(this);
    m_description.reset();
    delete m_explanationLabel;
    ConfigurationViewBaseControl::teardown();
}

void ConfigurationViewBaseLeafControl::createUserInterface()
{
    // This runs after construction so that the virtual calls reach the subclass. The views must
    // exist before the value and then the enabled state are put into them.
    ConfigurationViewBaseControl::createUserInterface();
    updateValueInUserInterface(valueFromConfiguration());
    // A control without a description counts as disabled.
    updateEnabledInUserInterface(m_description && m_description->enabled());
}

void ConfigurationViewBaseLeafControl::buildSubviews()
{
    buildSubviewsForExplanation();
}

int ConfigurationViewBaseLeafControl::requiredHeightForWidth(int width)
{
    return requiredHeightForExplanationForWidth(width);
}

void ConfigurationViewBaseLeafControl::layoutSubviews()
{
    layoutSubviewsForExplanation();
}

bool ConfigurationViewBaseLeafControl::prefersTwoColumnLayout() const
{
    return m_description && m_description->preferresTwoColumnLayout();
}

bool ConfigurationViewBaseLeafControl::preferresLargerMarginAfterControl() const
{
    return m_description && m_description->preferresLargerMarginAfterControl();
}

QVariant ConfigurationViewBaseLeafControl::valueFromConfiguration() const
{
    if (!m_description || !m_description->configurationObject())
        return {};
    return m_description->configurationObject()->value(m_description->propertyName());
}

void ConfigurationViewBaseLeafControl::setValueInConfiguration(
    const QVariant &value,
    bool andForceSetEvenIfValuesAreEqualAndConfigurationObjectIsBaseConfiguration)
{
    if (!m_description || !m_description->configurationObject())
        return;
    ConfigurationUserInterface *object = m_description->configurationObject();
    // Raised around the write so that a notice sent during it reaches the panel marked as this
    // control's own change.
    m_isCurrentlyUpdatingOwnValue = true;
    // Forcing works only on a BaseConfiguration; for another kind of object the flag is ignored
    // and the plain setter is used.
    auto *base = dynamic_cast<BaseConfiguration *>(object);
    if (andForceSetEvenIfValuesAreEqualAndConfigurationObjectIsBaseConfiguration && base)
        base->setValue(value, m_description->propertyName(), true, true, false);
    else
        object->setValue(m_description->propertyName(), value);
    m_isCurrentlyUpdatingOwnValue = false;
}

void ConfigurationViewBaseLeafControl::observedValueDidChange(const QString &keyPath)
{
    // The last test stops recursion: if the panel changes the same value while handling the
    // notice, that inner change is not reported again.
    if (!m_description || keyPath != m_description->propertyName() || m_hasDetectedAChangeOfValue)
        return;
    m_hasDetectedAChangeOfValue = true;
    // Keep the description alive: the panel may be rebuilt from inside the notice.
    const Description description = m_description;
    if (ConfigurationView *view = configurationView())
        view->configurationViewControl(this, description->configurationObject(), description.get(),
                                       keyPath, m_isCurrentlyUpdatingOwnValue);
    // The control must still exist here. A rebuild inside the notice allows that, because the
    // group's teardown uses deleteLater for its children.
    m_hasDetectedAChangeOfValue = false;
}

void ConfigurationViewBaseLeafControl::didChangeValueForPropertyName(
    const QString &propertyName, const QVariant &, const QVariant &,
    BaseConfigurationUserInterfaceControlConfiguration *configuration)
{
    // The description can announce other properties too; only its enabled flag matters here.
    if (configuration == m_description.get() && propertyName == QLatin1String("enabled"))
        updateEnabledInUserInterface(m_description->enabled());
}

void ConfigurationViewBaseLeafControl::updateEnabledInUserInterface(bool enabled)
{
    updateEnabledStateForExplanation(enabled);
}

QColor ConfigurationViewBaseLeafControl::explanationColor(bool isErrorMessage, bool enabled)
{
    if (isErrorMessage)
        return CommonColorsHelper::isDarkAppearance() ? QColor(255, 69, 58) : QColor(215, 0, 21);
    const QColor secondary = CommonColorsHelper::secondaryLabelColor();
    // A disabled explanation gets half the alpha, so 0.5 becomes 0.25.
    return enabled ? secondary
                   : CommonColorsHelper::colorWithAlpha(secondary, secondary.alphaF() * 0.5);
}

int ConfigurationViewBaseLeafControl::fittingHeightOfLabel(QLabel *label, int width, int limit)
{
    // Narrow panels can make the width negative once margins are taken off; the label then takes
    // no height.
    if (!label || width <= 0)
        return 0;
    const int h = label->wordWrap() ? label->heightForWidth(width) : label->sizeHint().height();
    // heightForWidth may answer -1 when it has no height to give, and the size hint then stands
    // in. The limit caps the result in both cases.
    return std::min(h > 0 ? h : label->sizeHint().height(), limit);
}

void ConfigurationViewBaseLeafControl::buildSubviewsForExplanation()
{
    if (!m_description || m_description->explanationString().isEmpty())
        return;
    m_explanationLabel = new QLabel(m_description->explanationString(), this);
    m_explanationLabel->setWordWrap(true);
    m_explanationLabel->setFont(systemFontForControlSize(1));
    m_explanationLabel->setTextFormat(Qt::PlainText);
    m_explanationLabel->setContentsMargins(0, 0, 0, 0);
}

int ConfigurationViewBaseLeafControl::requiredHeightForExplanationForWidth(int width)
{
    if (!m_explanationLabel)
        return 0;
    // Only the part right of the margin is available for text: at a width of 400 with a margin of
    // 160 it wraps at 240.
    const int h = fittingHeightOfLabel(m_explanationLabel,
                                       width - leftMarginForExplanationForWidth(width), 1000);
    int gap = 0;
    switch (m_description ? m_description->controlSize() : 0) {
    case 0:
        gap = 5;
        break;
    case 1:
        gap = 3;
        break;
    case 2:
        gap = 2;
        break;
    default:
        gap = 0;
        break;
    }
    // The gap ends up above the text, because the layout puts the label at the bottom edge. A text
    // 40 high at size 0 asks for 45 and leaves 5 free.
    return h + gap;
}

void ConfigurationViewBaseLeafControl::layoutSubviewsForExplanation()
{
    if (!m_explanationLabel)
        return;
    const int w = width();
    const int m = leftMarginForExplanationForWidth(w);
    const int h = fittingHeightOfLabel(m_explanationLabel, w - m, 1000);
    // Placed from the bottom up, so a subclass can lay out its own view from the top without
    // knowing the explanation's height.
    m_explanationLabel->setGeometry(m, height() - h, w - m, h);
}

void ConfigurationViewBaseLeafControl::updateEnabledStateForExplanation(bool enabled)
{
    if (!m_explanationLabel)
        return;
    QPalette palette = m_explanationLabel->palette();
    const QColor color = explanationColor(
        m_description && m_description->explanationStringIsErrorMessage(), enabled);
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, color);
    m_explanationLabel->setPalette(palette);
}
