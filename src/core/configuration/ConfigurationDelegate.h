/*
 * Gives configurations and control descriptions a shared callback interface whose default bodies
 * do nothing, so a listener overrides just the calls it needs. The two didChange overloads differ
 * only in the type of their last parameter, which tells the listener what kind of object changed.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class BaseConfiguration;
class BaseConfigurationUserInterfaceControlConfiguration;

// What a configuration tells the objects that follow it. Every operation is optional. Control
// descriptions use the same interface to report a change of their own "enabled" flag.
class ConfigurationDelegate
{
public:
    virtual ~ConfigurationDelegate() = default;
    virtual void willChangeValueForPropertyName(const QString &propertyName,
                                                BaseConfiguration *configuration)
    {
        Q_UNUSED(propertyName)
        Q_UNUSED(configuration)
    }
    virtual void didChangeValueForPropertyName(const QString &propertyName,
                                               const QVariant &fromValue, const QVariant &toValue,
                                               BaseConfiguration *configuration)
    {
        Q_UNUSED(propertyName)
        Q_UNUSED(fromValue)
        Q_UNUSED(toValue)
        Q_UNUSED(configuration)
    }
    // The compiler picks this overload from the static type of the last argument, as when a
    // control description's setEnabled passes this. A subclass that overrides just one of the two
    // hides the other for calls made through the subclass type; calls through a
    // ConfigurationDelegate pointer still reach both.
    virtual void
    didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                  const QVariant &toValue,
                                  BaseConfigurationUserInterfaceControlConfiguration *configuration)
    {
        Q_UNUSED(propertyName)
        Q_UNUSED(fromValue)
        Q_UNUSED(toValue)
        Q_UNUSED(configuration)
    }
    virtual void configurationDidBeginTransaction(BaseConfiguration *configuration)
    {
        Q_UNUSED(configuration)
    }
    virtual void configurationDidEndTransaction(BaseConfiguration *configuration,
                                                const QStringList &changedPropertyNames)
    {
        Q_UNUSED(configuration)
        Q_UNUSED(changedPropertyNames)
    }
};
