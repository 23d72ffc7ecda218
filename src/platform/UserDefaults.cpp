/*
 * Keeps settings in an INI file through QSettings and answers typed reads of them. The getters go
 * through objectForKey, which takes the stored value first and the registered one otherwise, and
 * then convert, since an INI file gives numbers and booleans back as text. Writes go through
 * setObject or removeObjectForKey, which change the store first and then call notify, so observers
 * see the new state. Observer entries are shared pointers with an alive flag, which lets callbacks
 * add or remove observers while a notification runs.
 */
#include "UserDefaults.h"

#include <QSettings>

#include <algorithm>
#include <cmath>
#include <limits>

UserDefaults &UserDefaults::standardUserDefaults()
{
    static UserDefaults defaults;
    return defaults;
}

UserDefaults::UserDefaults()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Arborlore"),
                                             QStringLiteral("Arborlore")))
{
}

UserDefaults::UserDefaults(const QString &iniFilePath)
    : m_settings(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat))
{
}

UserDefaults::~UserDefaults()
{
    m_settings->sync();
}

QString UserDefaults::storedKey(const QString &key)
{
    // QSettings treats '/' and '\' as group separators; keep keys flat.
    QString k = key;
    // The percent sign goes first, or the signs added by the next two steps would be escaped
    // again. The key "a/b%" becomes "a%2Fb%25".
    k.replace(QLatin1Char('%'), QStringLiteral("%25"));
    k.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    k.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return k;
}

QString UserDefaults::keyFromStored(const QString &stored)
{
    QString k = stored;
    k.replace(QStringLiteral("%2F"), QStringLiteral("/"));
    k.replace(QStringLiteral("%5C"), QStringLiteral("\\"));
    // Undone last: the key "%2F" is stored as "%252F", and decoding "%25" earlier would turn it
    // into "/".
    k.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return k;
}

// A later call replaces the values of the keys it names and keeps the rest. Observers are not
// called.
void UserDefaults::registerDefaults(const QVariantMap &values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

bool UserDefaults::objectIsMissing(const QString &key) const
{
    return !m_settings->contains(storedKey(key));
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    const QString sk = storedKey(key);
    if (m_settings->contains(sk))
        return m_settings->value(sk);
    return m_registered.value(key);
}

QString UserDefaults::stringForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    // A missing key, or a value with no conversion to text, answers a null string.
    return v.canConvert<QString>() ? v.toString() : QString();
}

// Values read back from the INI file are strings; they answer as the value written would.
bool UserDefaults::boolForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    // Only "true", "yes" and non-zero numbers count as true: "2" is true, while "0.0", "no" and an
    // empty string are false.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("yes"))
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    return v.toBool();
}

namespace {

// Truncates toward zero like an integer read of a stored number; out of range saturates.
qint64 integerFromDouble(double d)
{
    if (!std::isfinite(d))
        return 0;
    // The bound is 2 to the power 63, one above the largest qint64; casting such a double would be
    // undefined behaviour.
    if (d >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (d <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

} // namespace

qint64 UserDefaults::integerForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return 1;
        bool ok = false;
        const qint64 i = s.toLongLong(&ok); // exact, also beyond a double's 53 bits
        if (ok)
            return i;
        // Reached by text such as "3.7", which answers 3; text that is no number answers 0.
        const double d = s.toDouble(&ok);
        return ok ? integerFromDouble(d) : 0;
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return integerFromDouble(v.toDouble()); // QVariant would round
    return v.toLongLong();
}

double UserDefaults::doubleForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return 1.0;
        return s.toDouble();
    }
    return v.toDouble();
}

QVariantList UserDefaults::arrayForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QStringList) {
        QVariantList list;
        for (const QString &s : v.toStringList())
            list.append(s);
        return list;
    }
    // A single string written with setString answers the same way.
    if (v.typeId() == QMetaType::QString) // a one-element list read back from INI
        return {v};
    return v.toList();
}

QStringList UserDefaults::stringArrayForKey(const QString &key) const
{
    QStringList result;
    for (const QVariant &v : arrayForKey(key))
        result.append(v.toString());
    return result;
}

QVariantMap UserDefaults::dictionaryForKey(const QString &key) const
{
    return objectForKey(key).toMap();
}

void UserDefaults::setObject(const QString &key, const QVariant &value)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    const QString sk = storedKey(key);
    // Compares with the stored value only: setting a key to its registered default while nothing
    // is stored still writes it and calls the observers.
    if (m_settings->contains(sk) && m_settings->value(sk) == value)
        return;
    m_settings->setValue(sk, value);
    notify(key);
}

// Observers get the registered value after the removal, or an invalid variant when none is
// registered.
void UserDefaults::removeObjectForKey(const QString &key)
{
    const QString sk = storedKey(key);
    if (!m_settings->contains(sk))
        return;
    m_settings->remove(sk);
    notify(key);
}

QStringList UserDefaults::allKeys() const
{
    QStringList keys;
    for (const QString &k : m_settings->allKeys())
        keys.append(keyFromStored(k));
    return keys;
}

// Also takes in changes that other processes wrote to the file; observers are not called for
// those.
void UserDefaults::synchronize()
{
    m_settings->sync();
}

QString UserDefaults::fileName() const
{
    return m_settings->fileName();
}

UserDefaults::Token UserDefaults::addObserver(const void *owner, const QString &key,
                                              Observer observer, bool initial)
{
    auto entry = std::make_shared<Entry>();
    entry->token = m_nextToken++;
    entry->owner = owner;
    entry->key = key;
    entry->observer = std::move(observer);
    m_observers.push_back(entry);
    // The entry is already in the list, so the observer may remove itself during this first call;
    // the local pointer keeps the entry alive until the return.
    if (initial && entry->observer)
        entry->observer(key, objectForKey(key));
    return entry->token;
}

// Entries are marked before they are erased because a running notify() holds its own pointers to
// them and checks the flag before each call.
void UserDefaults::removeObserver(const void *owner)
{
    for (auto &e : m_observers)
        if (e->owner == owner)
            e->alive = false;
    compactObservers();
}

void UserDefaults::removeObserver(const void *owner, const QString &key)
{
    for (auto &e : m_observers)
        if (e->owner == owner && e->key == key)
            e->alive = false;
    compactObservers();
}

void UserDefaults::removeObserverToken(Token token)
{
    for (auto &e : m_observers)
        if (e->token == token)
            e->alive = false;
    compactObservers();
}

// Safe during a notification too: notify() calls from its own list of entries.
void UserDefaults::compactObservers()
{
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const auto &e) { return !e->alive; }),
                      m_observers.end());
}

void UserDefaults::notify(const QString &key)
{
    // Matching entries are copied out because a callback may change m_observers, which would
    // invalidate an iterator over it. Observers added meanwhile are not called for this change.
    std::vector<std::shared_ptr<Entry>> matching;
    for (const auto &e : m_observers)
        if (e->key == key)
            matching.push_back(e);
    const QVariant value = objectForKey(key);
    for (const auto &e : matching)
        if (e->alive && e->observer)
            e->observer(key, value);
}
