#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QSettings;

// The user's defaults: typed getters and setters over QSettings, registered values that answer
// for missing keys, and observers per key. Keys are stored as given (separators are escaped, so
// a key may hold "/" safely). Main thread only.
class UserDefaults
{
public:
    using Observer = std::function<void(const QString &key, const QVariant &newValue)>;
    using Token = quint64;

    // The program's defaults, in the user's config folder ("Arborlore/Arborlore.ini").
    static UserDefaults &standardUserDefaults();
    // A separate store in the given INI file (tests, the core's own stores).
    explicit UserDefaults(const QString &iniFilePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    // Values answered for keys that have no stored value; never written to the store.
    void registerDefaults(const QVariantMap &values);

    bool objectIsMissing(const QString &key) const; // no stored value (registered ones ignored)
    bool hasValue(const QString &key) const { return !objectIsMissing(key); }

    QVariant objectForKey(const QString &key) const;
    QString stringForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    QVariantList arrayForKey(const QString &key) const;
    QStringList stringArrayForKey(const QString &key) const;
    QVariantMap dictionaryForKey(const QString &key) const;

    void setObject(const QString &key, const QVariant &value); // an invalid value removes
    void setBool(const QString &key, bool value) { setObject(key, value); }
    void setInteger(const QString &key, qint64 value) { setObject(key, value); }
    void setDouble(const QString &key, double value) { setObject(key, value); }
    void setString(const QString &key, const QString &value) { setObject(key, value); }
    void removeObjectForKey(const QString &key);

    QStringList allKeys() const;
    void synchronize();

    // Calls observer whenever the key's value changes through this object (and once at once when
    // initial is true). owner groups observations for removal in teardown.
    Token addObserver(const void *owner, const QString &key, Observer observer,
                      bool initial = false);
    void removeObserver(const void *owner);
    void removeObserver(const void *owner, const QString &key);
    void removeObserverToken(Token token);

    QString fileName() const;

private:
    UserDefaults();
    void notify(const QString &key);
    void compactObservers();
    static QString storedKey(const QString &key);
    static QString keyFromStored(const QString &stored);

    struct Entry
    {
        Token token;
        const void *owner;
        QString key;
        Observer observer;
        bool alive = true;
    };
    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_registered;
    std::vector<std::shared_ptr<Entry>> m_observers;
    Token m_nextToken = 1;
};
