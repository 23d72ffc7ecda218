#pragma once

#include "PreferenceStore.h"

#include <QObject>
#include <QVariantMap>

class UserDefaults;

// The root of panes, pane columns and the path-pane container: every key the class does not
// define is a persistent setting of the class, stored in the standard user defaults under the
// class name, "_" and the key, read once per instance and cached. Observable keys of a subclass
// are announced with willChangeValueForKey / didChangeValueForKey. Main thread only.
class PreferenceSavingPaneController : public QObject, public PreferenceStore
{
    Q_OBJECT
public:
    explicit PreferenceSavingPaneController(QObject *parent = nullptr);
    ~PreferenceSavingPaneController() override;

    // The class name: the one the object was registered and made under, else the meta-object's.
    virtual QString className() const;
    void setRegisteredClassName(const QString &className) { m_registeredClassName = className; }

    virtual QString nameForSavingPreferences() const { return className(); }
    virtual QString globalKeyForKey(const QString &key) const;
    UserDefaults &dictionaryForKey(const QString &key) const;

    // The settings store (the key-value fallbacks of undefined keys).
    virtual QVariant valueForUndefinedKey(const QString &key);
    void setValueForUndefinedKey(const QVariant &value, const QString &key);
    QVariant preferenceValue(const QString &key) { return valueForUndefinedKey(key); }
    QVariant valueForKey(const QString &key) override { return valueForUndefinedKey(key); }
    void setValueForKey(const QVariant &value, const QString &key) override
    {
        setValueForUndefinedKey(value, key);
    }
    void setPreferenceValue(const QString &key, const QVariant &value)
    {
        setValueForUndefinedKey(value, key);
    }

    // Defaults: the instance is asked first, then the class.
    virtual QVariant defaultValueForKey(const QString &key) const;
    virtual QVariant classDefaultValueForKey(const QString &key) const;
    virtual void preferenceValueForKeyHasBeenChanged(const QString &key);

    virtual void enableUIBindings() {}
    virtual void disableUIBindings() {}
    virtual void teardown() {}

    void announceWillChangeValueForKey(const QString &key) { Q_EMIT willChangeValueForKey(key); }
    void announceDidChangeValueForKey(const QString &key) { Q_EMIT didChangeValueForKey(key); }

Q_SIGNALS:
    void willChangeValueForKey(const QString &key);
    void didChangeValueForKey(const QString &key);

private:
    QVariantMap m_localPreferencesCache;
    mutable QString m_cachedNameForSavingPreferences;
    QString m_registeredClassName;
};
