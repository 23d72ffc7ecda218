/*
 * Turns a folder of gazetteer input into an SQLite database and wraps that in a zip with a
 * catalogue. buildPackage is the outer step: it has buildDatabase write into a temporary folder,
 * adds licence and manifest, zips the folder and then describes the finished zip. buildDatabase
 * collects the places through one of two decoders into the same Place vector and creates the file
 * only once places and divisions have been read. An Error that tests true stops the work; {} means
 * success.
 */
#include "core/places/GazetteerBuilder.h"

#include "core/database/ZipArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace GazetteerBuilder {

namespace {

enum ErrorCode { MalformedInput = 1, CannotRead, DatabaseFailed, CannotWrite };

Error malformed(const QString &what)
{
    return Error(ErrorDomain, MalformedInput, QStringLiteral("The gazetteer input is damaged: %1.").arg(what));
}

// Our names of the GeoNames feature codes of populated places, English and German.
struct FeatureName { const char *code, *english, *german; };
// A place whose code is not listed is still stored and found; the query's LEFT JOIN then yields an
// empty featureName. Codes must be distinct, as code is the primary key of feature_codes.
constexpr FeatureName kFeatureNames[] = {
    {"PPL", "populated place", "Ort"},
    {"PPLA", "seat of a first-order division", "Sitz einer Verwaltungseinheit erster Ordnung"},
    {"PPLA2", "seat of a second-order division", "Sitz einer Verwaltungseinheit zweiter Ordnung"},
    {"PPLA3", "seat of a third-order division", "Sitz einer Verwaltungseinheit dritter Ordnung"},
    {"PPLA4", "seat of a fourth-order division", "Sitz einer Verwaltungseinheit vierter Ordnung"},
    {"PPLA5", "seat of a fifth-order division", "Sitz einer Verwaltungseinheit fünfter Ordnung"},
    {"PPLC", "capital of a political entity", "Hauptstadt"},
    {"PPLCH", "historical capital", "historische Hauptstadt"},
    {"PPLF", "farm village", "Bauerndorf"},
    {"PPLG", "seat of government", "Regierungssitz"},
    {"PPLH", "historical populated place", "historischer Ort"},
    {"PPLL", "populated locality", "Ortschaft"},
    {"PPLQ", "abandoned populated place", "verlassener Ort"},
    {"PPLR", "religious populated place", "religiöse Siedlung"},
    {"PPLS", "populated places", "Orte"},
    {"PPLW", "destroyed populated place", "zerstörter Ort"},
    {"PPLX", "section of populated place", "Ortsteil"},
    {"STLMT", "israeli settlement", "israelische Siedlung"},
};

// Reads a base-128 number, lowest seven bits first, and moves p past it: the bytes AC 02 give 44 +
// (2 << 7) = 300. Fails when the input ends inside the number or a tenth byte still asks for more.
// p has moved by then, so a caller must give up rather than retry.
bool readVarint(const uchar *&p, const uchar *end, quint64 &value)
{
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (p >= end)
            return false;
        const uchar byte = *p++;
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

// Undoes zigzag coding: 0, 1, 2, 3 become 0, -1, 1, -2. For 3, v >> 1 is 1 and the low bit gives
// the mask -1, so 1 ^ -1 = -2.
qint64 zigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

class Statement
{
public:
    Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    bool isValid() const { return m_stmt; }
    // Empty text becomes NULL. Optional columns such as country and division are then unset and
    // match no join, while a NOT NULL column such as places.name refuses the row.
    void bind(int i, const QString &text)
    {
        if (text.isEmpty()) {
            sqlite3_bind_null(m_stmt, i);
            return;
        }
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone before step() runs.
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, qint64 v) { sqlite3_bind_int64(m_stmt, i, v); }
    void bind(int i, double v) { sqlite3_bind_double(m_stmt, i, v); }
    // Runs the statement once and readies it for the next row. Only SQLITE_DONE is success, so it
    // suits statements that return no rows. Reset keeps the bindings: a parameter not bound again
    // reuses the previous row's value.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

Error readJson(const QString &path, QJsonDocument &document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error(ErrorDomain, CannotRead, QStringLiteral("Cannot read %1.").arg(QFileInfo(path).fileName()));
    QJsonParseError parseError;
    document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return malformed(QFileInfo(path).fileName());
    return {};
}

// places_search takes its names from places instead of storing them, and no trigger feeds it, so
// it stays unfilled until buildDatabase runs 'rebuild'. places.id is also the key of places_search
// and places_location.
constexpr const char *kSchema = R"(
CREATE TABLE metadata(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE countries(code TEXT PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE country_names(code TEXT NOT NULL, language TEXT NOT NULL, name TEXT NOT NULL,
    PRIMARY KEY(code, language)) WITHOUT ROWID;
CREATE TABLE divisions(country TEXT NOT NULL, code TEXT NOT NULL, name TEXT NOT NULL,
    PRIMARY KEY(country, code)) WITHOUT ROWID;
CREATE TABLE feature_codes(code TEXT PRIMARY KEY, name_en TEXT NOT NULL, name_de TEXT NOT NULL);
CREATE TABLE places(id INTEGER PRIMARY KEY, name TEXT NOT NULL, country TEXT, feature_code TEXT,
    division TEXT, population INTEGER NOT NULL, latitude REAL NOT NULL, longitude REAL NOT NULL);
CREATE VIRTUAL TABLE places_search USING fts5(name, content='places', content_rowid='id',
    tokenize='unicode61 remove_diacritics 2');
CREATE VIRTUAL TABLE places_location USING rtree(id, min_latitude, max_latitude, min_longitude,
    max_longitude);
)";

} // namespace

// Each record is bounded by its length prefix, but the coordinates are sums that run on across
// records, so decoding must start at the first record and keep the order. A record without field
// 10 or 11 keeps the previous place's value. After an error the places decoded so far stay in the
// vector.
Error readCitiesPbf(const QByteArray &data, QVector<Place> &places)
{
    const uchar *p = reinterpret_cast<const uchar *>(data.constData());
    const uchar *end = p + data.size();
    qint64 lastLatitude = 0, lastLongitude = 0;
    while (p < end) {
        quint64 length = 0;
        // Comparing with the bytes left, before forming p + length, keeps a huge length from
        // giving a pointer beyond the buffer.
        if (!readVarint(p, end, length) || length > quint64(end - p))
            return malformed(QStringLiteral("a place record is cut short"));
        const uchar *messageEnd = p + length;
        Place place;
        while (p < messageEnd) {
            quint64 key = 0, value = 0;
            if (!readVarint(p, messageEnd, key))
                return malformed(QStringLiteral("a field key is cut short"));
            // The low three bits are the wire type and the rest is the field number: key 80 is
            // field 10 of type 0, key 18 is field 2 of type 2.
            const int tag = int(key >> 3), type = int(key & 7);
            if (type == 0) {
                if (!readVarint(p, messageEnd, value))
                    return malformed(QStringLiteral("a number is cut short"));
                switch (tag) {
                case 1: place.identifier = zigzag(value); break;
                case 9: place.population = qint64(value); break;
                case 10: lastLongitude += zigzag(value); break;
                case 11: lastLatitude += zigzag(value); break;
                default: break;
                }
            } else if (type == 2) {
                if (!readVarint(p, messageEnd, value) || value > quint64(messageEnd - p))
                    return malformed(QStringLiteral("a text is cut short"));
                const QString text = QString::fromUtf8(reinterpret_cast<const char *>(p), qsizetype(value));
                p += value;
                switch (tag) {
                case 2: place.name = text; break;
                case 3: place.countryCode = text; break;
                case 7: place.featureCode = text; break;
                case 8: place.divisionCode = text; break;
                default: break;
                }
            } else {
                // A fixed-width field (type 1 or 5) ends the decoding here even when its number is
                // unknown.
                return malformed(QStringLiteral("a field of unknown type %1").arg(type));
            }
        }
        // A first latitude change of 4737000 gives 47.37; a following -12000 makes the sum
        // 4725000, so 47.25. Summing whole numbers keeps rounding errors from building up.
        place.latitude = double(lastLatitude) / 1e5;
        place.longitude = double(lastLongitude) / 1e5;
        places.append(place);
    }
    return {};
}

// Country, feature code and division may be empty, but their tabs must be there. One bad line
// fails the whole read; the line number in the error counts skipped lines too.
Error readPlacesTsv(const QByteArray &data, QVector<Place> &places)
{
    int lineNumber = 0;
    for (const QByteArray &rawLine : data.split('\n')) {
        ++lineNumber;
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Splits the untrimmed line so that empty fields at its ends still count towards the
        // eight.
        const QStringList f = QString::fromUtf8(rawLine).split(u'\t');
        bool ok[4] = {};
        if (f.size() != 8)
            return malformed(QStringLiteral("line %1 does not have 8 fields").arg(lineNumber));
        Place place;
        place.identifier = f[0].toLongLong(&ok[0]);
        place.name = f[1].trimmed();
        place.countryCode = f[2].trimmed();
        place.featureCode = f[3].trimmed();
        place.divisionCode = f[4].trimmed();
        place.population = f[5].toLongLong(&ok[1]);
        place.latitude = f[6].toDouble(&ok[2]);
        place.longitude = f[7].trimmed().toDouble(&ok[3]);
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || place.name.isEmpty())
            return malformed(QStringLiteral("line %1 has a bad number or no name").arg(lineNumber));
        places.append(place);
    }
    return {};
}

// cities.pbf wins when both place files exist. admin1.json is required, while a missing countries
// folder only leaves the country tables empty. placeCount may be null and is set only on success.
Error buildDatabase(const QString &inputFolder, const QString &databasePath, qint64 *placeCount)
{
    const QDir input(inputFolder);
    QVector<Place> places;
    if (QFile::exists(input.filePath(QStringLiteral("cities.pbf")))) {
        QFile file(input.filePath(QStringLiteral("cities.pbf")));
        if (!file.open(QIODevice::ReadOnly))
            return Error(ErrorDomain, CannotRead, QStringLiteral("Cannot read cities.pbf."));
        if (Error e = readCitiesPbf(file.readAll(), places))
            return e;
    } else {
        QFile file(input.filePath(QStringLiteral("places.tsv")));
        if (!file.open(QIODevice::ReadOnly))
            return Error(ErrorDomain, CannotRead, QStringLiteral("The gazetteer input has no places."));
        if (Error e = readPlacesTsv(file.readAll(), places))
            return e;
    }
    QJsonDocument divisions;
    if (Error e = readJson(input.filePath(QStringLiteral("admin1.json")), divisions))
        return e;

    if (QFile::exists(databasePath))
        return Error(ErrorDomain, CannotWrite, QStringLiteral("%1 exists already.").arg(databasePath));
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return Error(ErrorDomain, DatabaseFailed, QStringLiteral("Cannot create the gazetteer database."));
    }
    auto fail = [&](const QString &what) {
        const Error e(ErrorDomain, DatabaseFailed,
                      QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
        sqlite3_close(db);
        QFile::remove(databasePath);
        return e;
    };
    // Without a journal nothing can be rolled back, so this suits only a new file that can be
    // built again. page_size comes before the schema because it takes hold while the database is
    // still empty.
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA page_size=4096;", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(QStringLiteral("Cannot make the schema"));
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    {
        Statement insert(db, "INSERT INTO places VALUES(?,?,?,?,?,?,?,?)");
        Statement location(db, "INSERT INTO places_location VALUES(?,?,?,?,?)");
        if (!insert.isValid() || !location.isValid())
            return fail(QStringLiteral("Cannot prepare the places"));
        for (const Place &place : places) {
            insert.bind(1, place.identifier);
            insert.bind(2, place.name);
            insert.bind(3, place.countryCode);
            insert.bind(4, place.featureCode);
            insert.bind(5, place.divisionCode);
            insert.bind(6, place.population);
            insert.bind(7, place.latitude);
            insert.bind(8, place.longitude);
            location.bind(1, place.identifier);
            // A place is a point, so minimum and maximum are equal. The R-tree keeps 32-bit floats
            // and rounds minima down and maxima up, so the stored box still contains the point.
            location.bind(2, place.latitude);
            location.bind(3, place.latitude);
            location.bind(4, place.longitude);
            location.bind(5, place.longitude);
            // Plain INSERT makes a repeated id fail the build. Stream records without an id carry
            // 0, so a second one of those fails as well.
            if (!insert.step() || !location.step())
                return fail(QStringLiteral("Cannot add place %1").arg(place.identifier));
        }
        Statement division(db, "INSERT OR REPLACE INTO divisions VALUES(?,?,?)");
        for (const QJsonValue &value : divisions.array()) {
            const QString code = value[QStringLiteral("code")].toString();
            const QString name = value[QStringLiteral("name")].toString();
            const qsizetype dot = code.indexOf(u'.');
            // "CH.25" has its dot at 2 and splits into country CH and division 25, the form in
            // which places refer to it. Entries with no dot, nothing before it or no name are left
            // out.
            if (dot <= 0 || name.isEmpty())
                continue;
            division.bind(1, code.left(dot));
            division.bind(2, code.mid(dot + 1));
            division.bind(3, name);
            if (!division.step())
                return fail(QStringLiteral("Cannot add division %1").arg(code));
        }
        Statement countryName(db, "INSERT OR REPLACE INTO country_names VALUES(?,?,?)");
        Statement country(db, "INSERT OR REPLACE INTO countries VALUES(?,?)");
        const QDir countries(input.filePath(QStringLiteral("countries")));
        for (const QString &fileName : countries.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QJsonDocument document;
            if (Error e = readJson(countries.filePath(fileName), document)) {
                sqlite3_close(db);
                QFile::remove(databasePath);
                return e;
            }
            // de.json gives the language "de". Queries compare this value exactly with their
            // language argument, so its case matters.
            const QString language = QFileInfo(fileName).completeBaseName();
            const QJsonObject names = document[QStringLiteral("countries")].toObject();
            for (auto it = names.begin(); it != names.end(); ++it) {
                // A country has one name or a list of them; from a list only the first is stored.
                const QString name = it.value().isArray() ? it.value()[0].toString() : it.value().toString();
                if (name.isEmpty())
                    continue;
                countryName.bind(1, it.key());
                countryName.bind(2, language);
                countryName.bind(3, name);
                if (!countryName.step())
                    return fail(QStringLiteral("Cannot add country %1").arg(it.key()));
                // English names also fill countries, which queries fall back on when the wanted
                // language has no name for a country.
                if (language == QLatin1String("en")) {
                    country.bind(1, it.key());
                    country.bind(2, name);
                    country.step();
                }
            }
        }
        Statement feature(db, "INSERT INTO feature_codes VALUES(?,?,?)");
        for (const FeatureName &name : kFeatureNames) {
            feature.bind(1, QString::fromLatin1(name.code));
            feature.bind(2, QString::fromUtf8(name.english));
            feature.bind(3, QString::fromUtf8(name.german));
            feature.step();
        }
        Statement metadata(db, "INSERT INTO metadata VALUES('attribution', 'GeoNames, CC BY 4.0')");
        metadata.step();
    }
    // The order matters: 'rebuild' reads the names from places, so the rows must be in, and VACUUM
    // cannot run inside a transaction, so it follows COMMIT. sqlite3_exec stops at the first
    // statement that fails.
    if (sqlite3_exec(db, "INSERT INTO places_search(places_search) VALUES('rebuild');"
                         "INSERT INTO places_search(places_search) VALUES('optimize');"
                         "CREATE INDEX places_country ON places(country);"
                         "COMMIT; VACUUM;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(QStringLiteral("Cannot index the places"));
    sqlite3_close(db);
    if (placeCount)
        *placeCount = places.size();
    return {};
}

Error buildPackage(const QString &inputFolder, const QString &outputFolder, const QString &version)
{
    // Removed with its contents when the function returns, on errors too, so only the zip and the
    // catalogue are left in outputFolder.
    QTemporaryDir work;
    if (!work.isValid() || !QDir().mkpath(outputFolder))
        return Error(ErrorDomain, CannotWrite, QStringLiteral("Cannot make the package folders."));
    const QString packageFolder = QDir(work.path()).filePath(PackageIdentifier);
    QDir().mkpath(packageFolder);
    if (Error e = buildDatabase(inputFolder, QDir(packageFolder).filePath(DatabaseFileName)))
        return e;

    // The data's licence and attribution travel with the package.
    QFile::copy(QDir(inputFolder).filePath(QStringLiteral("LICENSE")), QDir(packageFolder).filePath(QStringLiteral("LICENSE")));

    const QJsonObject manifest{
        {QStringLiteral("identifier"), PackageIdentifier},
        {QStringLiteral("majorVersion"), PackageMajorVersion},
        {QStringLiteral("version"), version},
        {QStringLiteral("title"), QStringLiteral("Geographic Database")},
        {QStringLiteral("attribution"), QStringLiteral("GeoNames, CC BY 4.0")},
        {QStringLiteral("database"), DatabaseFileName},
    };
    QFile manifestFile(QDir(packageFolder).filePath(QStringLiteral("manifest.json")));
    if (!manifestFile.open(QIODevice::WriteOnly) || manifestFile.write(QJsonDocument(manifest).toJson()) < 0)
        return Error(ErrorDomain, CannotWrite, QStringLiteral("Cannot write the manifest."));
    // Closing flushes the buffered manifest; until then the zip and the size count below could see
    // a shorter file.
    manifestFile.close();

    // The name carries the major version only, so a new minor version replaces the same file.
    const QString fileName = PackageIdentifier + QLatin1Char('-') + PackageMajorVersion + QStringLiteral(".zip");
    const QString archivePath = QDir(outputFolder).filePath(fileName);
    QFile::remove(archivePath);
    if (Error e = ZipArchive::zipFolder(packageFolder, archivePath))
        return e;
    QFile archive(archivePath);
    // Hashes the zip as read back from disk, so size and SHA-256 describe the bytes that were
    // really written.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!archive.open(QIODevice::ReadOnly) || !hash.addData(&archive))
        return Error(ErrorDomain, CannotRead, QStringLiteral("Cannot read the package back."));

    // The catalogue entry is the manifest without the database name, plus the facts known only
    // once the zip exists.
    QJsonObject entry = manifest;
    entry.remove(QStringLiteral("database"));
    entry.insert(QStringLiteral("file"), fileName);
    entry.insert(QStringLiteral("size"), archive.size());
    // Counts only files directly in the package folder; a subfolder added to the package would be
    // missed.
    qint64 unpackedSize = 0;
    for (const QFileInfo &info : QDir(packageFolder).entryInfoList(QDir::Files))
        unpackedSize += info.size();
    entry.insert(QStringLiteral("unpackedSize"), unpackedSize);
    entry.insert(QStringLiteral("sha256"), QString::fromLatin1(hash.result().toHex()));
    // QSaveFile replaces the old catalogue only on commit, so a failed write leaves it as it was.
    QSaveFile catalogue(QDir(outputFolder).filePath(QStringLiteral("catalogue.json")));
    if (!catalogue.open(QIODevice::WriteOnly)
        || catalogue.write(QJsonDocument(QJsonObject{{QStringLiteral("packages"), QJsonArray{entry}}}).toJson()) < 0
        || !catalogue.commit())
        return Error(ErrorDomain, CannotWrite, QStringLiteral("Cannot write the catalogue."));
    return {};
}

} // namespace GazetteerBuilder
