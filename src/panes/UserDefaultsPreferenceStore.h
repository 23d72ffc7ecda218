#pragma once

#include "PreferenceStore.h"

#include "platform/UserDefaults.h"

// Keeps an inspector's choices in the user defaults, each under the key format ("…_%1") filled
// with the inspector's key; an empty key reads and writes nothing.
class UserDefaultsPreferenceStore : public PreferenceStore
{
public:
    explicit UserDefaultsPreferenceStore(const QString &keyFormat)
        : m_keyFormat(keyFormat)
    {
    }
    QVariant valueForKey(const QString &key) override
    {
        return key.isEmpty() ? QVariant() : UserDefaults::standardUserDefaults().objectForKey(m_keyFormat.arg(key));
    }
    void setValueForKey(const QVariant &value, const QString &key) override
    {
        if (!key.isEmpty())
            UserDefaults::standardUserDefaults().setObject(m_keyFormat.arg(key), value);
    }

private:
    QString m_keyFormat;
};
