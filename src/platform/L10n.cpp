/*
 * Looks up texts in JSON string tables, each read from the resources on first use and kept in a
 * hash under "bundle/table". Text lookups end in localizedString(), which takes the mutex, gets
 * the table through tableFor() and falls back to the default or the key. The count variants first
 * ask hasKey() for a "_One" form. The public functions lock the same non-recursive mutex, directly
 * or through one another, so none may be called with it held.
 */
#include "L10n.h"
#include "L10nCount.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

namespace L10n {

namespace {

const QString AppBundle = QStringLiteral("app");
const QString CoreBundle = QStringLiteral("core");
const QString DefaultTable = QStringLiteral("Localizable");

using Table = QHash<QString, QString>;

struct Tables
{
    QMutex mutex;
    QHash<QString, Table> loaded; // "bundle/table" -> table
    QSet<QString> loggedMissing;  // "bundle/table/key"
};

Tables &tables()
{
    static Tables t;
    return t;
}

// A table name becomes part of a resource path: only plain names are looked up.
bool isValidName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return re.match(name).hasMatch();
}

Table loadTable(const QString &bundle, const QString &table)
{
    Table result;
    // An unknown bundle or unusable name gives an empty table, as a missing file does, so callers
    // see only missing keys and their fallback.
    if ((bundle != AppBundle && bundle != CoreBundle) || !isValidName(table)) {
        qWarning().noquote() << "L10n: no string table" << bundle + QLatin1Char('/') + table;
        return result;
    }
    const QString path = QStringLiteral(":/strings/%1/%2.json").arg(bundle, table);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "L10n: missing string table" << path;
        return result;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (!doc.isObject()) {
        qWarning().noquote() << "L10n: string table" << path << "is not a JSON object:"
                             << error.errorString();
        return result;
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            result.insert(it.key(), it.value().toString());
        else
            qWarning().noquote() << "L10n: value of" << it.key() << "in" << path
                                 << "is not a string";
    }
    return result;
}

// Answers the table, loading it on first use. Call with the mutex held.
const Table &tableFor(Tables &t, const QString &bundle, const QString &table)
{
    const QString id = bundle + QLatin1Char('/') + table;
    auto it = t.loaded.find(id);
    // A table that failed to load is stored too, as an empty one, so its file is not tried again
    // before reset().
    if (it == t.loaded.end())
        it = t.loaded.insert(id, loadTable(bundle, table));
    // The reference points into the hash, which reset() empties: use it only while the mutex is
    // held.
    return it.value();
}

QString effectiveTable(const QString &table)
{
    return table.isEmpty() ? DefaultTable : table;
}

} // namespace

QString app(const QString &key, const QString &table)
{
    return localizedString(AppBundle, key, QString(), table);
}

QString core(const QString &key, const QString &table)
{
    return localizedString(CoreBundle, key, QString(), table);
}

QString localizedString(const QString &bundle, const QString &key, const QString &defaultValue,
                        const QString &table)
{
    const QString tableName = effectiveTable(table);
    Tables &t = tables();
    QMutexLocker locker(&t.mutex);
    const Table &strings = tableFor(t, bundle, tableName);
    const auto it = strings.constFind(key);
    // A key whose text is empty counts as found and answers that empty text, not the default.
    if (it != strings.constEnd())
        return it.value();
    const QString id = bundle + QLatin1Char('/') + tableName + QLatin1Char('/') + key;
    if (!t.loggedMissing.contains(id)) {
        t.loggedMissing.insert(id);
        qWarning().noquote() << "L10n: missing key" << key << "in table" << tableName << "of"
                             << bundle;
    }
    // An empty default counts as none, which is how app() and core() get the key itself back.
    return defaultValue.isEmpty() ? key : defaultValue;
}

bool hasKey(const QString &bundle, const QString &key, const QString &table)
{
    Tables &t = tables();
    QMutexLocker locker(&t.mutex);
    return tableFor(t, bundle, effectiveTable(table)).contains(key);
}

namespace {

QString countForm(const QString &bundle, const QString &key, qint64 count, const QString &table)
{
    if (count == 1) {
        const QString one = key + QStringLiteral("_One");
        // Asked first because looking up an absent "_One" key directly would log it as missing and
        // answer the key. With "Added", a count of 1 tries "Added_One"; 0, 2 and -1 go straight to
        // "Added".
        if (hasKey(bundle, one, table))
            return localizedString(bundle, one, QString(), table);
    }
    return localizedString(bundle, key, QString(), table);
}

} // namespace

QString appCount(const QString &key, qint64 count, const QString &table)
{
    return countForm(AppBundle, key, count, table);
}

QString coreCount(const QString &key, qint64 count, const QString &table)
{
    return countForm(CoreBundle, key, count, table);
}

void reset()
{
    Tables &t = tables();
    QMutexLocker locker(&t.mutex);
    // The next lookup reads its file anew, and keys still missing are logged once more.
    t.loaded.clear();
    t.loggedMissing.clear();
}

} // namespace L10n
