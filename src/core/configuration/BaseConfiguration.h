#pragma once

#include "ConfigurationDelegate.h"
#include "ConfigurationUserInterface.h"
#include "platform/DelegateList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class BaseConfiguration;

// One property a configuration class offers: its name, the value it has until set and, for a
// property shown in options panels, the maker of its control description (the configuration
// fills in itself and the property name).
struct ConfigurationPropertyDescription
{
    using ControlConfigurationMaker =
        std::function<std::shared_ptr<BaseConfigurationUserInterfaceControlConfiguration>(
            const BaseConfiguration *configuration)>;

    QString name;
    QVariant defaultValue;
    ControlConfigurationMaker makeControlConfiguration = {};
};

// The base of the core's configuration objects: values by property name, with defaults from the
// class's description table; changes announced to delegates (will, then did with old and new
// value) and grouped in transactions. A configuration is a counted object: every holder takes
// one use (increaseUsageCountOfConfiguration) and gives it back (returnConfiguration); the last
// return releases it. The configuration controller keeps configurations of store type 1 per
// database and writes their stored values whenever they change.
//
// Every change of a value is also announced to the key's observers (observable()), after the
// delegates' will and before their did. The panel's description of a property comes from the
// maker in the class's table; subclasses describe their groups and dependent properties.
class BaseConfiguration : public ConfigurationUserInterface
{
public:
    BaseConfiguration() = default;
    ~BaseConfiguration() override = default;

    // The name under which the class is registered with the configuration controller.
    virtual QString configurationClassName() const = 0;
    // The description table of the class (subclasses append to their base's table).
    virtual QList<ConfigurationPropertyDescription> propertyDescriptions() const { return {}; }
    QString configurationTitle() const override { return {}; }

    // The panel's questions: the properties that have a description maker, in table order, and
    // a new description made by that maker.
    QStringList propertyNamesToRequestControlConfigurations() const override;
    ControlConfigurationPointer
    userInterfaceControlConfigurationForPropertyName(const QString &propertyName) override;

    QStringList propertyNames() const;
    bool hasPropertyName(const QString &propertyName) const;
    QVariant defaultValueForPropertyName(const QString &propertyName) const;

    // The stored value, else the default; an invalid QVariant for an unknown name.
    QVariant value(const QString &propertyName) const override;
    // Sets a value; a value equal to the default removes the stored one. False for an unknown
    // name; a value equal to the current one changes nothing and announces nothing.
    bool setValue(const QString &propertyName, const QVariant &value) override;
    // The full form: force storing even when the value equals the default, announce even when it
    // equals the current value, and store the value as given instead of through
    // valueForStore(). With (true, true, false) an identical object is stored and announced
    // again: controls that edit a value object in place hand it back this way.
    bool setValue(const QVariant &value, const QString &propertyName,
                  bool forceSetEvenIfProvidedDefaultValueIsEqualToValue,
                  bool forceSetEvenIfValuesAreEqual, bool setRawStoreValueWithoutTransform);
    void resetValueForPropertyName(const QString &propertyName);
    // The values set explicitly (what a store keeps).
    QVariantMap storedValues() const { return m_stored; }
    // Replaces the stored values without announcing (loading from a store).
    void setStoredValues(const QVariantMap &values);

    void beginTransaction();
    void endTransaction();
    bool isInTransaction() const { return m_transactionDepth > 0; }

    void addDelegate(ConfigurationDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(ConfigurationDelegate *delegate) { m_delegates.removeDelegate(delegate); }

    void increaseUsageCountOfConfiguration() override { ++m_usageCount; }
    // Gives one use back; the last one releases the configuration (do not touch it afterwards).
    void returnConfiguration() override;
    int usageCount() const { return m_usageCount; }

    // A new configuration of the same class with the same values, kept nowhere (changes to it
    // are not stored and do not reach this one); its usage count is 1. Null when the class is
    // not registered.
    BaseConfiguration *createCopyAndReturnNewConfigurationWithLocalStore() const;
    bool hasLocalStore() const { return !m_onStoredValuesChanged; }

    // Set by the configuration controller for configurations it keeps.
    void setStoreHooks(std::function<void(BaseConfiguration *)> onStoredValuesChanged,
                       std::function<void(BaseConfiguration *)> onRelease);

protected:
    // The form a value takes in the store (JSON-compatible) and back; default: unchanged.
    virtual QVariant valueForStore(const QString &propertyName, const QVariant &value) const;
    virtual QVariant valueFromStore(const QString &propertyName, const QVariant &stored) const;

private:
    friend class ConfigurationController;
    QVariantMap m_stored;
    DelegateList<ConfigurationDelegate> m_delegates;
    int m_usageCount = 1;
    int m_transactionDepth = 0;
    QStringList m_changedInTransaction;
    std::function<void(BaseConfiguration *)> m_onStoredValuesChanged;
    std::function<void(BaseConfiguration *)> m_onRelease;
};
