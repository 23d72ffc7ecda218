/*
 * Answers place queries from a gazetteer file opened read-only. open() must succeed first; without
 * a connection the queries return an empty result or 0, and so they do when SQLite cannot prepare
 * the statement. search and placesInRegion share one path: kSelect plus their own WHERE clause is
 * prepared and bound, then run() reads the rows and finalizes the statement. In both, a virtual
 * table picks the ids and the joins add the names.
 */
#include "core/places/GeographicDatabase.h"

#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

namespace {

const QString kErrorDomain = QStringLiteral("GeographicDatabase");

// The columns every query answers, in GeographicDatabasePlace's order; ?1 is the language.
constexpr const char *kSelect =
    "SELECT p.id, p.name, p.country, COALESCE(cn.name, c.name, ''), COALESCE(d.name, ''), "
    "COALESCE(p.feature_code, ''), COALESCE(CASE WHEN ?1 = 'de' THEN f.name_de ELSE f.name_en END, ''), "
    "p.population, p.latitude, p.longitude FROM places p "
    "LEFT JOIN countries c ON c.code = p.country "
    "LEFT JOIN country_names cn ON cn.code = p.country AND cn.language = ?1 "
    "LEFT JOIN divisions d ON d.country = p.country AND d.code = p.division "
    "LEFT JOIN feature_codes f ON f.code = p.feature_code ";

// A NULL column, such as the country of a place without one, gives an empty string.
QString text(sqlite3_stmt *s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, column)),
                             sqlite3_column_bytes(s, column));
}

void bindText(sqlite3_stmt *s, int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(s, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

GeographicDatabase::~GeographicDatabase() { close(); }

// Closes any earlier database first, so the object can be reused; after an error it is left
// closed.
Error GeographicDatabase::open(const QString &path)
{
    close();
    if (!QFile::exists(path))
        return Error(kErrorDomain, 1, QStringLiteral("The geographic database is not installed."));
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        close();
        return Error(kErrorDomain, 2, QStringLiteral("The geographic database cannot be opened."));
    }
    sqlite3_exec(m_db, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    sqlite3_stmt *check = nullptr;
    // Opening does not read the file yet; preparing this does. It fails for a file that is no
    // database, lacks places_search or needs a full-text module that SQLite was built without. The
    // statement is never stepped.
    const bool ok = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM places_search WHERE 0", -1, &check, nullptr) == SQLITE_OK;
    sqlite3_finalize(check);
    if (!ok) {
        close();
        return Error(kErrorDomain, 3, QStringLiteral("The geographic database is damaged."));
    }
    return {};
}

void GeographicDatabase::close()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

// "St. Gallen" becomes "St"* "Gallen"*, and FTS5 requires all terms set side by side to match.
// Quotes and operators are not letters, digits or marks, so they never get into a term. \p{M}
// keeps a letter and its separate combining accent in one word.
QString GeographicDatabase::matchExpression(const QString &text)
{
    static const QRegularExpression words(QStringLiteral("[\\p{L}\\p{N}\\p{M}]+"));
    QStringList terms;
    for (auto it = words.globalMatch(text); it.hasNext();)
        terms << QLatin1Char('"') + it.next().captured() + QStringLiteral("\"*");
    return terms.join(QLatin1Char(' '));
}

// Takes over the prepared and bound statement and finalizes it, so callers must not use it
// afterwards. The column numbers follow the order in kSelect; change both together.
QVector<GeographicDatabasePlace> GeographicDatabase::run(sqlite3_stmt *s) const
{
    QVector<GeographicDatabasePlace> result;
    while (sqlite3_step(s) == SQLITE_ROW) {
        GeographicDatabasePlace place;
        place.identifier = sqlite3_column_int64(s, 0);
        place.name = text(s, 1);
        place.countryCode = text(s, 2);
        place.countryName = text(s, 3);
        place.divisionName = text(s, 4);
        place.featureCode = text(s, 5);
        place.featureName = text(s, 6);
        place.population = sqlite3_column_int64(s, 7);
        place.latitude = sqlite3_column_double(s, 8);
        place.longitude = sqlite3_column_double(s, 9);
        result.append(place);
    }
    sqlite3_finalize(s);
    return result;
}

QVector<GeographicDatabasePlace> GeographicDatabase::search(const QString &text, const QString &countryCode,
                                                            int limit, const QString &language) const
{
    const QString match = matchExpression(text);
    // An empty MATCH expression is an error in FTS5, so text without a word ends here with no
    // places.
    if (!m_db || match.isEmpty())
        return {};
    const QByteArray sql = QByteArray(kSelect)
        + "WHERE p.id IN (SELECT rowid FROM places_search WHERE places_search MATCH ?2) "
          "AND (?3 = '' OR p.country = ?3) ORDER BY p.population DESC, p.name LIMIT ?4";
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
        return {};
    // An unknown or empty language falls back to the names in countries. Feature names are German
    // for "de" and English for all others, so "fr" can mix French countries with English features.
    bindText(s, 1, language);
    bindText(s, 2, match);
    // Stored codes are compared exactly, hence the upper case: "ch" finds CH. An empty code turns
    // the filter off.
    bindText(s, 3, countryCode.toUpper());
    // SQLite reads a negative limit as no limit.
    sqlite3_bind_int(s, 4, limit);
    return run(s);
}

// The box is tested for overlap with edges included. A box across the 180th meridian needs two
// calls, since a minimum longitude above the maximum, such as 170 to -170, matches no place.
QVector<GeographicDatabasePlace> GeographicDatabase::placesInRegion(double minimumLatitude, double maximumLatitude,
                                                                    double minimumLongitude, double maximumLongitude,
                                                                    int limit, const QString &language) const
{
    if (!m_db)
        return {};
    const QByteArray sql = QByteArray(kSelect)
        + "WHERE p.id IN (SELECT id FROM places_location WHERE max_latitude >= ?2 AND min_latitude <= ?3 "
          "AND max_longitude >= ?4 AND min_longitude <= ?5) ORDER BY p.population DESC, p.name LIMIT ?6";
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
        return {};
    bindText(s, 1, language);
    sqlite3_bind_double(s, 2, minimumLatitude);
    sqlite3_bind_double(s, 3, maximumLatitude);
    sqlite3_bind_double(s, 4, minimumLongitude);
    sqlite3_bind_double(s, 5, maximumLongitude);
    sqlite3_bind_int(s, 6, limit);
    return run(s);
}

QStringList GeographicDatabase::displayLanguages() const
{
    QStringList languages;
    sqlite3_stmt *s = nullptr;
    if (!m_db || sqlite3_prepare_v2(m_db, "SELECT DISTINCT language FROM country_names ORDER BY language", -1,
                                    &s, nullptr) != SQLITE_OK)
        return languages;
    while (sqlite3_step(s) == SQLITE_ROW)
        languages.append(text(s, 0));
    sqlite3_finalize(s);
    return languages;
}

qint64 GeographicDatabase::placeCount() const
{
    sqlite3_stmt *s = nullptr;
    if (!m_db || sqlite3_prepare_v2(m_db, "SELECT count(*) FROM places", -1, &s, nullptr) != SQLITE_OK)
        return 0;
    const qint64 count = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    return count;
}
