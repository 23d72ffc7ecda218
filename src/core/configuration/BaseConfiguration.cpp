/*
 * Keeps a configuration's values as a map of explicitly set entries laid over the defaults of the
 * class's description table. Reads go through value(); changes go through setValue() or
 * resetValueForPropertyName(), which tell delegates and key observers before and after touching
 * the map. The store hook runs after a change, or once when the outermost transaction ends. The
 * usage count decides when returnConfiguration() hands the object to the release hook or deletes
 * it.
 */
#include "BaseConfiguration.h"

#include "BaseConfigurationUserInterfaceControlConfiguration.h"
#include "ConfigurationController.h"

QStringList BaseConfiguration::propertyNames() const
{
    QStringList names;
    for (const auto &description : propertyDescriptions())
        names.append(description.name);
    return names;
}

bool BaseConfiguration::hasPropertyName(const QString &propertyName) const
{
    const auto descriptions = propertyDescriptions();
    return std::any_of(descriptions.cbegin(), descriptions.cend(),
                       [&](const auto &d) { return d.name == propertyName; });
}

QVariant BaseConfiguration::defaultValueForPropertyName(const QString &propertyName) const
{
    for (const auto &description : propertyDescriptions())
        if (description.name == propertyName)
            return description.defaultValue;
    return {};
}

QVariant BaseConfiguration::value(const QString &propertyName) const
{
    const auto it = m_stored.constFind(propertyName);
    // Entries are held in store form and converted on reading; defaults come straight from the
    // table and are not passed to valueFromStore().
    if (it != m_stored.constEnd())
        return valueFromStore(propertyName, it.value());
    return defaultValueForPropertyName(propertyName);
}

bool BaseConfiguration::setValue(const QString &propertyName, const QVariant &value)
{
    return setValue(value, propertyName, false, false, false);
}

bool BaseConfiguration::setValue(const QVariant &value, const QString &propertyName,
                                 bool forceSetEvenIfProvidedDefaultValueIsEqualToValue,
                                 bool forceSetEvenIfValuesAreEqual,
                                 bool setRawStoreValueWithoutTransform)
{
    if (!hasPropertyName(propertyName))
        return false;
    const QVariant oldValue = this->value(propertyName);
    // With default 5 and nothing stored, setting 5 returns here without announcing. With
    // forceSetEvenIfProvidedDefaultValueIsEqualToValue it goes on, because the 5 still has to be
    // put in the map; once it is there, the same call returns here too.
    if (oldValue == value && !forceSetEvenIfValuesAreEqual
        && (m_stored.contains(propertyName) || !forceSetEvenIfProvidedDefaultValueIsEqualToValue))
        return true;
    m_delegates.forEach([&](ConfigurationDelegate *d) {
        d->willChangeValueForPropertyName(propertyName, this);
    });
    willChangeValueForKey(propertyName);
    // Dropping an entry equal to the default lets the property follow the table again: with
    // default 1 and 3 stored, setting 1 leaves no entry.
    if (value == defaultValueForPropertyName(propertyName)
        && !forceSetEvenIfProvidedDefaultValueIsEqualToValue)
        m_stored.remove(propertyName);
    else
        m_stored.insert(propertyName, setRawStoreValueWithoutTransform
                                          ? value
                                          : valueForStore(propertyName, value));
    if (isInTransaction() && !m_changedInTransaction.contains(propertyName))
        m_changedInTransaction.append(propertyName);
    // Read back instead of reusing the argument, so delegates get the value as it comes out of
    // valueForStore() and valueFromStore().
    const QVariant newValue = this->value(propertyName);
    didChangeValueForKey(propertyName);
    m_delegates.forEach([&](ConfigurationDelegate *d) {
        d->didChangeValueForPropertyName(propertyName, oldValue, newValue, this);
    });
    if (m_onStoredValuesChanged && !isInTransaction())
        m_onStoredValuesChanged(this);
    return true;
}

void BaseConfiguration::resetValueForPropertyName(const QString &propertyName)
{
    // Tests for an entry, not for a difference: an entry forced in with the default's value is
    // still removed and announced, with equal old and new values.
    if (!m_stored.contains(propertyName))
        return;
    const QVariant oldValue = value(propertyName);
    m_delegates.forEach([&](ConfigurationDelegate *d) {
        d->willChangeValueForPropertyName(propertyName, this);
    });
    willChangeValueForKey(propertyName);
    m_stored.remove(propertyName);
    if (isInTransaction() && !m_changedInTransaction.contains(propertyName))
        m_changedInTransaction.append(propertyName);
    const QVariant newValue = value(propertyName);
    didChangeValueForKey(propertyName);
    m_delegates.forEach([&](ConfigurationDelegate *d) {
        d->didChangeValueForPropertyName(propertyName, oldValue, newValue, this);
    });
    if (m_onStoredValuesChanged && !isInTransaction())
        m_onStoredValuesChanged(this);
}

QStringList BaseConfiguration::propertyNamesToRequestControlConfigurations() const
{
    QStringList names;
    for (const auto &description : propertyDescriptions())
        if (description.makeControlConfiguration)
            names.append(description.name);
    return names;
}

ConfigurationUserInterface::ControlConfigurationPointer
BaseConfiguration::userInterfaceControlConfigurationForPropertyName(const QString &propertyName)
{
    for (const auto &description : propertyDescriptions()) {
        if (description.name != propertyName || !description.makeControlConfiguration)
            continue;
        ControlConfigurationPointer made = description.makeControlConfiguration(this);
        if (made) {
            made->setConfigurationObject(this);
            made->setPropertyName(propertyName);
        }
        return made;
    }
    return {};
}

void BaseConfiguration::setStoredValues(const QVariantMap &values)
{
    // Values are expected in store form. Names the class's table lacks are dropped, so
    // storedValues() no longer contains them afterwards.
    m_stored.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (hasPropertyName(it.key()))
            m_stored.insert(it.key(), it.value());
}

void BaseConfiguration::beginTransaction()
{
    if (m_transactionDepth++ == 0) {
        m_changedInTransaction.clear();
        m_delegates.forEach([&](ConfigurationDelegate *d) {
            d->configurationDidBeginTransaction(this);
        });
    }
}

void BaseConfiguration::endTransaction()
{
    // An end without a begin is ignored by the first test, which also keeps the depth from going
    // below 0. A nested end, such as depth 2 to 1, returns; 1 to 0 goes on.
    if (m_transactionDepth == 0 || --m_transactionDepth > 0)
        return;
    // Moved into a local list because a delegate that begins a new transaction from its callback
    // clears the member.
    const QStringList changed = std::exchange(m_changedInTransaction, {});
    if (m_onStoredValuesChanged && !changed.isEmpty())
        m_onStoredValuesChanged(this);
    m_delegates.forEach([&](ConfigurationDelegate *d) {
        d->configurationDidEndTransaction(this, changed);
    });
}

void BaseConfiguration::returnConfiguration()
{
    if (--m_usageCount > 0)
        return;
    if (m_onRelease) {
        // Run from a copy: the hook may delete this object, and m_onRelease with it, while the
        // function is still executing.
        const auto release = m_onRelease;
        release(this);
    } else {
        // Without a hook the object deletes itself, so it must have been created with new.
        delete this;
    }
}

BaseConfiguration *BaseConfiguration::createCopyAndReturnNewConfigurationWithLocalStore() const
{
    BaseConfiguration *copy = ConfigurationController::createConfigurationOfClass(
        configurationClassName());
    // Entries are copied in store form, without conversion; delegates, hooks and an open
    // transaction stay behind.
    if (copy)
        copy->m_stored = m_stored;
    return copy;
}

void BaseConfiguration::setStoreHooks(std::function<void(BaseConfiguration *)> onStoredValuesChanged,
                                      std::function<void(BaseConfiguration *)> onRelease)
{
    m_onStoredValuesChanged = std::move(onStoredValuesChanged);
    m_onRelease = std::move(onRelease);
}

QVariant BaseConfiguration::valueForStore(const QString &, const QVariant &value) const
{
    return value;
}

QVariant BaseConfiguration::valueFromStore(const QString &, const QVariant &stored) const
{
    return stored;
}
