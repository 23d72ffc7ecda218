#pragma once

#include "platform/Error.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

// A place of the installed gazetteer.
struct GeographicDatabasePlace {
    qint64 identifier = 0;
    QString name;
    QString countryCode;
    QString countryName;
    QString divisionName;
    QString featureCode;
    QString featureName;
    qint64 population = 0;
    double latitude = 0;
    double longitude = 0;
};

// The installed gazetteer file, opened read-only. Searches match every word of the text at the
// start of a word of the place's name, accents folded ("zurich" finds Zürich); the words are
// always quoted, so the text never reaches SQL or the full-text query syntax. The most populous
// places come first. One instance is used from one thread at a time.
class GeographicDatabase
{
public:
    GeographicDatabase() = default;
    ~GeographicDatabase();
    GeographicDatabase(const GeographicDatabase &) = delete;
    GeographicDatabase &operator=(const GeographicDatabase &) = delete;

    Error open(const QString &path);
    void close();
    bool isOpen() const { return m_db; }

    // language picks the names of countries and feature codes ("de"; English otherwise).
    QVector<GeographicDatabasePlace> search(const QString &text, const QString &countryCode = {},
                                            int limit = 50, const QString &language = {}) const;
    // Places within the box, most populous first.
    QVector<GeographicDatabasePlace> placesInRegion(double minimumLatitude, double maximumLatitude,
                                                    double minimumLongitude, double maximumLongitude,
                                                    int limit = 50, const QString &language = {}) const;
    qint64 placeCount() const;
    // The languages the gazetteer has country names in ("de", "fr", ...), sorted.
    QStringList displayLanguages() const;

    // The quoted full-text query for the text: every word as a quoted prefix, "" when the text has
    // no word.
    static QString matchExpression(const QString &text);

private:
    QVector<GeographicDatabasePlace> run(sqlite3_stmt *statement) const;

    sqlite3 *m_db = nullptr;
};
