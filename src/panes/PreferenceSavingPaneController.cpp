/*
 * Looks settings up in three steps, the instance cache, the user defaults and then the
 * default-value hooks, and writes through to both cache and defaults. Subclasses supply defaults
 * by overriding the hooks and can react to a write after its signals have gone out.
 */
#include "panes/PreferenceSavingPaneController.h"

#include "platform/UserDefaults.h"

#include <QMetaObject>

PreferenceSavingPaneController::PreferenceSavingPaneController(QObject *parent)
    : QObject(parent)
{
}

PreferenceSavingPaneController::~PreferenceSavingPaneController() = default;

QString PreferenceSavingPaneController::className() const
{
    if (!m_registeredClassName.isEmpty())
        return m_registeredClassName;
    return QString::fromLatin1(metaObject()->className());
}

QString PreferenceSavingPaneController::globalKeyForKey(const QString &key) const
{
    // The prefix is fixed at first use, so a class name registered afterwards no longer changes
    // it. With the name "ListPane", key "scope" becomes "ListPane_scope".
    if (m_cachedNameForSavingPreferences.isEmpty())
        m_cachedNameForSavingPreferences = nameForSavingPreferences();
    return m_cachedNameForSavingPreferences + QLatin1Char('_') + key;
}

UserDefaults &PreferenceSavingPaneController::dictionaryForKey(const QString &) const
{
    return UserDefaults::standardUserDefaults();
}

QVariant PreferenceSavingPaneController::valueForUndefinedKey(const QString &key)
{
    if (key.isEmpty())
        return {};
    const auto cached = m_localPreferencesCache.constFind(key);
    if (cached != m_localPreferencesCache.constEnd())
        return *cached;
    UserDefaults &store = dictionaryForKey(key);
    const QString globalKey = globalKeyForKey(key);
    QVariant value = store.objectIsMissing(globalKey) ? QVariant() : store.objectForKey(globalKey);
    if (!value.isValid())
        value = defaultValueForKey(key);
    if (!value.isValid())
        value = classDefaultValueForKey(key);
    // A default is cached too but not written to the store. An invalid result is not cached, so
    // the next read repeats the lookup.
    if (value.isValid())
        m_localPreferencesCache.insert(key, value);
    return value;
}

void PreferenceSavingPaneController::setValueForUndefinedKey(const QVariant &value,
                                                             const QString &key)
{
    if (key.isEmpty())
        return;
    UserDefaults &store = dictionaryForKey(key);
    Q_EMIT willChangeValueForKey(key);
    if (value.isValid()) {
        store.setObject(globalKeyForKey(key), value);
        m_localPreferencesCache.insert(key, value);
    } else {
        // Dropping the cached value as well makes the next read fall back to the defaults.
        store.removeObjectForKey(globalKeyForKey(key));
        m_localPreferencesCache.remove(key);
    }
    Q_EMIT didChangeValueForKey(key);
    preferenceValueForKeyHasBeenChanged(key);
}

QVariant PreferenceSavingPaneController::defaultValueForKey(const QString &) const
{
    return {};
}

QVariant PreferenceSavingPaneController::classDefaultValueForKey(const QString &) const
{
    return {};
}

void PreferenceSavingPaneController::preferenceValueForKeyHasBeenChanged(const QString &) {}
