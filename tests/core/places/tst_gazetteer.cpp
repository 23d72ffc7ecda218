#include "core/database/ZipArchive.h"
#include "core/places/GazetteerBuilder.h"
#include "core/places/GeographicDatabase.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray varint(quint64 v)
{
    QByteArray out;
    do {
        uchar b = v & 0x7f;
        v >>= 7;
        out.append(char(v ? b | 0x80 : b));
    } while (v);
    return out;
}
QByteArray zigzagField(int tag, qint64 v) { return varint(quint64(tag) << 3) + varint(quint64((v << 1) ^ (v >> 63))); }
QByteArray textField(int tag, const QByteArray &text) { return varint((quint64(tag) << 3) | 2) + varint(text.size()) + text; }
QByteArray message(const QByteArray &fields) { return varint(fields.size()) + fields; }

QStringList names(const QVector<GeographicDatabasePlace> &places)
{
    QStringList result;
    for (const auto &p : places)
        result << p.name + QLatin1Char('/') + p.countryCode;
    return result;
}

} // namespace

class TestGazetteer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    GeographicDatabase m_database;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(!GazetteerBuilder::buildPackage(TestSupport::fixturePath(QStringLiteral("gazetteer")), m_dir.path(), QStringLiteral("1.0")),
                 "building the fixture package");
        const QString unpacked = m_dir.filePath(QStringLiteral("unpacked"));
        QDir().mkpath(unpacked);
        QVERIFY(!ZipArchive::unzipToFolder(m_dir.filePath(QStringLiteral("GeographicDatabase-1.zip")), unpacked));
        QVERIFY(!m_database.open(unpacked + QStringLiteral("/GeographicDatabase/gazetteer.sqlite")));
    }

    void decodesTheDeltaCodedStream()
    {
        QByteArray data = message(zigzagField(1, 9) + textField(2, "Zürich") + textField(3, "CH")
                                  + textField(7, "PPLA") + textField(8, "25") + varint(9 << 3) + varint(341730)
                                  + zigzagField(10, 855000) + zigzagField(11, 4736667));
        data += message(zigzagField(1, 7) + textField(2, "Springfield") + textField(3, "AU")
                        + textField(5, "ignored") + zigzagField(10, 15291670 - 855000) + zigzagField(11, -2766670 - 4736667));
        QVector<GazetteerBuilder::Place> places;
        QVERIFY(!GazetteerBuilder::readCitiesPbf(data, places));
        QCOMPARE(places.size(), 2);
        QCOMPARE(places[0].name, QStringLiteral("Zürich"));
        QCOMPARE(places[0].divisionCode, QStringLiteral("25"));
        QCOMPARE(places[0].population, 341730);
        QCOMPARE(places[0].latitude, 47.36667);
        QCOMPARE(places[1].identifier, 7);
        QCOMPARE(places[1].population, 0);
        QCOMPARE(places[1].featureCode, QString());
        QCOMPARE(places[1].longitude, 152.9167);
        QCOMPARE(places[1].latitude, -27.6667);

        places.clear();
        QVERIFY(GazetteerBuilder::readCitiesPbf(data.left(data.size() - 3), places));
        places.clear();
        QVERIFY(GazetteerBuilder::readCitiesPbf(message(varint((2 << 3) | 2) + varint(50) + "short"), places));
    }

    void rejectsBadLines()
    {
        QVector<GazetteerBuilder::Place> places;
        QVERIFY(!GazetteerBuilder::readPlacesTsv("# comment\n\n1\tA\tCH\tPPL\t25\t0\t1.5\t2.5\n", places));
        QCOMPARE(places.size(), 1);
        QVERIFY(GazetteerBuilder::readPlacesTsv("1\tA\tCH\tPPL\t25\tmany\t1.5\t2.5\n", places));
        QVERIFY(GazetteerBuilder::readPlacesTsv("1\tA\tCH\n", places));
    }

    void catalogueDescribesThePackage()
    {
        QFile catalogue(m_dir.filePath(QStringLiteral("catalogue.json")));
        QVERIFY(catalogue.open(QIODevice::ReadOnly));
        const QJsonObject entry = QJsonDocument::fromJson(catalogue.readAll())[QStringLiteral("packages")][0].toObject();
        QCOMPARE(entry[QStringLiteral("identifier")].toString(), QStringLiteral("GeographicDatabase"));
        QCOMPARE(entry[QStringLiteral("majorVersion")].toString(), QStringLiteral("1"));
        QCOMPARE(entry[QStringLiteral("attribution")].toString(), QStringLiteral("GeoNames, CC BY 4.0"));
        QFile archive(m_dir.filePath(entry[QStringLiteral("file")].toString()));
        QVERIFY(archive.open(QIODevice::ReadOnly));
        QCOMPARE(qint64(entry[QStringLiteral("size")].toDouble()), archive.size());
        QCOMPARE(entry[QStringLiteral("sha256")].toString(),
                 QString::fromLatin1(QCryptographicHash::hash(archive.readAll(), QCryptographicHash::Sha256).toHex()));

        QFile manifest(m_dir.filePath(QStringLiteral("unpacked/GeographicDatabase/manifest.json")));
        QVERIFY(manifest.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(manifest.readAll())[QStringLiteral("identifier")].toString(),
                 QStringLiteral("GeographicDatabase"));
        QCOMPARE(m_database.placeCount(), 60);
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("unpacked/GeographicDatabase/LICENSE"))));
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QStringList>("expected"); // the first results, most populous first
        QTest::addColumn<int>("count");
        QTest::newRow("several Springfields") << "Springfield" << "" << QStringList{"Springfield/US", "Springfield/US"} << 8;
        QTest::newRow("diacritics folded") << "zurich" << "" << QStringList{"Zürich/CH", "Zurich/US"} << 2;
        QTest::newRow("country filter") << "Zurich" << "us" << QStringList{"Zurich/US"} << 1;
        QTest::newRow("several words") << "sao paulo" << "" << QStringList{"São Paulo/BR"} << 1;
        QTest::newRow("word prefix") << "Neust" << "" << QStringList{"Neustadt an der Weinstraße/DE"} << 4;
        QTest::newRow("word inside a name") << "gallen" << "" << QStringList{"St. Gallen/CH", "Sankt Gallenkirch/AT"} << 2;
        QTest::newRow("accented text finds plain") << "Zürich" << "US" << QStringList{"Zurich/US"} << 1;
        QTest::newRow("misspelling") << "Zurik" << "" << QStringList{} << 0;
        QTest::newRow("nothing to search") << " - , " << "" << QStringList{} << 0;
        QTest::newRow("quote and OR") << "Berlin\" OR \"Wien" << "" << QStringList{} << 0;
        QTest::newRow("column syntax") << "name:Berlin" << "" << QStringList{} << 0;
        QTest::newRow("NEAR and star") << "NEAR(Berlin* Wien" << "" << QStringList{} << 0;
        QTest::newRow("SQL") << "Berlin'); DROP TABLE places; --" << "" << QStringList{} << 0;
        QTest::newRow("country text is a value") << "Berlin" << "DE' OR '1'='1" << QStringList{} << 0;
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(QString, country);
        QFETCH(QStringList, expected);
        QFETCH(int, count);
        const QStringList found = names(m_database.search(text, country));
        QCOMPARE(found.size(), count);
        QCOMPARE(found.mid(0, expected.size()), expected);
        QCOMPARE(m_database.placeCount(), 60);
    }

    void answersNamesOfDivisionsCountriesAndFeatures()
    {
        const auto springfield = m_database.search(QStringLiteral("Springfield"), QStringLiteral("US"), 1);
        QCOMPARE(springfield.size(), 1);
        QCOMPARE(springfield[0].divisionName, QStringLiteral("Missouri"));
        QCOMPARE(springfield[0].countryName, QStringLiteral("United States of America"));
        QCOMPARE(springfield[0].featureName, QStringLiteral("seat of a second-order division"));

        const auto hamlet = m_database.search(QStringLiteral("nowhere"));
        QCOMPARE(hamlet.size(), 1);
        QCOMPARE(hamlet[0].population, 0);
        QCOMPARE(hamlet[0].featureCode, QString());
        QCOMPARE(hamlet[0].featureName, QString());
        QCOMPARE(hamlet[0].divisionName, QStringLiteral("England"));

        const auto german = m_database.search(QStringLiteral("Zürich"), QStringLiteral("CH"), 5, QStringLiteral("de"));
        QCOMPARE(german.size(), 1);
        QCOMPARE(german[0].countryName, QStringLiteral("Schweiz"));
        QCOMPARE(german[0].featureName, QStringLiteral("Sitz einer Verwaltungseinheit erster Ordnung"));
        // A language without its own country names falls back to English.
        QCOMPARE(m_database.search(QStringLiteral("Córdoba"), QStringLiteral("AR"), 5, QStringLiteral("de"))[0].countryName,
                 QStringLiteral("Argentina"));
    }

    void findsPlacesInARegion()
    {
        const QStringList swiss = names(m_database.placesInRegion(45.8, 47.9, 5.9, 10.5));
        QCOMPARE(swiss.mid(0, 2), (QStringList{"Zürich/CH", "Genève/CH"}));
        QVERIFY(!swiss.contains(QStringLiteral("München/DE")));
    }

    void opensReadOnly()
    {
        GeographicDatabase missing;
        QVERIFY(missing.open(m_dir.filePath(QStringLiteral("none.sqlite"))));
        QVERIFY(missing.search(QStringLiteral("Berlin")).isEmpty());
        QFile notADatabase(m_dir.filePath(QStringLiteral("text.sqlite")));
        QVERIFY(notADatabase.open(QIODevice::WriteOnly));
        notADatabase.write("plain text, not a database");
        notADatabase.close();
        QVERIFY(missing.open(notADatabase.fileName()));
    }

    // The package the build made from the real data, when it is there.
    void fullPackage()
    {
        const QString content = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/arborlore/content");
        const QString archive = content + QStringLiteral("/GeographicDatabase-1.zip");
        if (!QFile::exists(archive))
            QSKIP("the build made no geographic database package");
        QTemporaryDir dir;
        QVERIFY(!ZipArchive::unzipToFolder(archive, dir.path()));
        GeographicDatabase database;
        QVERIFY(!database.open(dir.filePath(QStringLiteral("GeographicDatabase/gazetteer.sqlite"))));
        QVERIFY(database.placeCount() >= 130000);
        const auto zurich = database.search(QStringLiteral("Zurich"), {}, 1);
        QCOMPARE(zurich.size(), 1);
        QCOMPARE(zurich[0].name, QStringLiteral("Zürich"));
        QCOMPARE(zurich[0].countryCode, QStringLiteral("CH"));
    }
};

QTEST_GUILESS_MAIN(TestGazetteer)
#include "tst_gazetteer.moc"
