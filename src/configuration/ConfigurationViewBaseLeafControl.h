#pragma once

#include "ConfigurationViewBaseControl.h"
#include "core/configuration/BaseConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationDelegate.h"

#include <QPointer>
#include <QVariant>

#include <memory>

class ConfigurationUserInterface;
#include <QLabel>

// A control bound to one property of one configuration object by its description: it reads and
// writes the value, observes it (the panel decides what is shown again), follows the
// description's enabled flag and shows the description's explanation below itself, in red when
// it reports an error.
class ConfigurationViewBaseLeafControl : public ConfigurationViewBaseControl,
                                         public ConfigurationDelegate
{
    Q_OBJECT
public:
    using Description = std::shared_ptr<BaseConfigurationUserInterfaceControlConfiguration>;

    ConfigurationViewBaseLeafControl(const Description &userInterfaceConfiguration,
                                     ConfigurationView *configurationView, int displayIntent);
    ~ConfigurationViewBaseLeafControl() override;

    void teardown() override;
    void createUserInterface() override;
    void buildSubviews() override;
    int requiredHeightForWidth(int width) override;
    void layoutSubviews() override;
    bool prefersTwoColumnLayout() const override;
    bool preferresLargerMarginAfterControl() const override;

    const Description &userInterfaceControlConfiguration() const { return m_description; }
    ConfigurationUserInterface *configurationObject() const { return m_configurationObject; }
    QString propertyName() const { return m_propertyName; }
    QLabel *explanationLabel() const { return m_explanationLabel; }
    bool isCurrentlyUpdatingOwnValue() const { return m_isCurrentlyUpdatingOwnValue; }

    virtual QVariant valueFromConfiguration() const;
    // force: on a BaseConfiguration, store and announce even an equal (or the same) value.
    virtual void setValueInConfiguration(
        const QVariant &value,
        bool andForceSetEvenIfValuesAreEqualAndConfigurationObjectIsBaseConfiguration);
    void setValueInConfiguration(const QVariant &value) { setValueInConfiguration(value, false); }
    virtual void updateValueInUserInterface(const QVariant &value) { Q_UNUSED(value) }
    virtual void updateEnabledInUserInterface(bool enabled);
    virtual int leftMarginForExplanationForWidth(int width) const
    {
        Q_UNUSED(width)
        return 0;
    }

    using ConfigurationDelegate::didChangeValueForPropertyName;
    void didChangeValueForPropertyName(
        const QString &propertyName, const QVariant &fromValue, const QVariant &toValue,
        BaseConfigurationUserInterfaceControlConfiguration *configuration) override;

    // The colour of an explanation: red for an error, whatever the enabled state.
    static QColor explanationColor(bool isErrorMessage, bool enabled);

protected:
    void observedValueDidChange(const QString &keyPath);
    void buildSubviewsForExplanation();
    void layoutSubviewsForExplanation();
    int requiredHeightForExplanationForWidth(int width);
    void updateEnabledStateForExplanation(bool enabled);
    // The text height of a wrapping label at that width (at most limit).
    static int fittingHeightOfLabel(QLabel *label, int width, int limit);

private:
    Description m_description;
    ConfigurationUserInterface *m_configurationObject = nullptr;
    QString m_propertyName;
    bool m_observing = false;
    QPointer<QLabel> m_explanationLabel;
    bool m_isCurrentlyUpdatingOwnValue = false;
    bool m_hasDetectedAChangeOfValue = false;
};
