#pragma once

#include "platform/Observable.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class BaseConfigurationUserInterfaceControlConfiguration;
class MajorGroupConfigurationUserInterfaceControlConfiguration;
class MidGroupConfigurationUserInterfaceControlConfiguration;
class MinorGroupConfigurationUserInterfaceControlConfiguration;

// What an options panel asks of an object whose options it shows: the property names in order,
// a control description per property and the descriptions of the groups they sit in. Values are
// read and written by property name and observed per key: every change of a value is bracketed
// by willChangeValueForKey / didChangeValueForKey, and calling the pair without a change
// re-announces the key (its observers read it again). Most such objects are BaseConfigurations;
// other objects with options (a chart's print information, the globe's search options) answer
// it too. Main thread only.
class ConfigurationUserInterface
{
public:
    using ControlConfigurationPointer =
        std::shared_ptr<BaseConfigurationUserInterfaceControlConfiguration>;

    ConfigurationUserInterface() = default;
    virtual ~ConfigurationUserInterface() = default;
    ConfigurationUserInterface(const ConfigurationUserInterface &) = delete;
    ConfigurationUserInterface &operator=(const ConfigurationUserInterface &) = delete;

    virtual QStringList propertyNamesToRequestControlConfigurations() const = 0;
    // A new description each call (the caller keeps it and tears it down), or null: no control.
    virtual ControlConfigurationPointer
    userInterfaceControlConfigurationForPropertyName(const QString &propertyName) = 0;
    virtual std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
    userInterfaceMajorGroupConfigurationForMajorGroupIdentifier(const QString &identifier);
    virtual std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration>
    userInterfaceMidGroupConfigurationForMidGroupIdentifier(const QString &identifier);
    virtual std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration>
    userInterfaceMinorGroupConfigurationForMinorGroupIdentifier(const QString &identifier);

    virtual bool isUserInterfaceConfigurationEnabledForPropertyName(const QString &propertyName)
    {
        Q_UNUSED(propertyName)
        return true;
    }
    // Properties whose controls must refresh (and re-ask their enabled state) after a change.
    virtual QStringList propertyNamesDependentOnPropertyName(const QString &propertyName) const
    {
        Q_UNUSED(propertyName)
        return {};
    }
    virtual QString configurationTitle() const { return {}; }
    // One use per holder; objects without a usage count ignore both.
    virtual void increaseUsageCountOfConfiguration() {}
    virtual void returnConfiguration() {}

    virtual QVariant value(const QString &key) const = 0;
    virtual bool setValue(const QString &key, const QVariant &value) = 0;

    Observable &observable() { return m_observable; }
    void willChangeValueForKey(const QString &key) { m_observable.willChangeValueForKey(key); }
    void didChangeValueForKey(const QString &key) { m_observable.didChangeValueForKey(key); }

private:
    Observable m_observable;
};
