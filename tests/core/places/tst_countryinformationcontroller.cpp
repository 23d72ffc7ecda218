#include "core/places/CountryInformationController.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTest>

class TestCountryInformationController : public QObject
{
    Q_OBJECT

    CountryInformationController *countries() { return CountryInformationController::sharedCountryInformationController(); }

private slots:
    void cleanup() { countries()->setLanguage(QStringLiteral("en")); }

    void identifiersAreTheCountriesWithFlags()
    {
        const QStringList all = countries()->allAvailableCountryIdentifiers();
        QVERIFY(all.size() >= 240);
        QVERIFY(std::is_sorted(all.begin(), all.end()));
        QVERIFY(all.contains(QStringLiteral("DE")) && all.contains(QStringLiteral("CH")));
        static const QRegularExpression code(QStringLiteral("^[A-Z]{2}$"));
        for (const QString &identifier : all) {
            QVERIFY2(code.match(identifier).hasMatch(), qPrintable(identifier));
            QVERIFY2(countries()->hasFlagForCountryIdentifier(identifier), qPrintable(identifier));
            QVERIFY2(!countries()->localizedCountryNameFromCountryIdentifier(identifier).isEmpty(), qPrintable(identifier));
        }
        QCOMPARE(countries()->allAvailableCountryIdentifiers(), all);
    }

    void localizedNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("name");
        QTest::newRow("english") << "en" << "DE" << "Germany";
        QTest::newRow("german") << "de" << "CH" << "Schweiz";
        QTest::newRow("french") << "fr" << "DE" << "Allemagne";
        QTest::newRow("several names: the first") << "en" << "GB" << "United Kingdom";
        QTest::newRow("lower-case identifier") << "de" << "at" << "Österreich";
        QTest::newRow("unknown language: English") << "xx" << "FR" << "France";
        QTest::newRow("path-like language: English") << "../en" << "FR" << "France";
        QTest::newRow("no such country") << "en" << "ZZ" << "";
        QTest::newRow("not an identifier") << "en" << "D1" << "";
        QTest::newRow("too long") << "en" << "DEU" << "";
    }

    void localizedNames()
    {
        QFETCH(QString, language);
        QFETCH(QString, identifier);
        QFETCH(QString, name);
        countries()->setLanguage(language);
        QCOMPARE(countries()->localizedCountryNameFromCountryIdentifier(identifier), name);
    }

    void flagImages()
    {
        // Germany: black, red and gold stripes.
        const QImage flag = countries()->platformFlagImageForCountryIdentifier(QStringLiteral("DE"), QSize(40, 30), 0);
        QCOMPARE(flag.size(), QSize(40, 30));
        QVERIFY(flag.pixelColor(20, 4).lightness() < 10);
        QVERIFY(flag.pixelColor(20, 15).red() > 200 && flag.pixelColor(20, 15).green() < 30);
        QVERIFY(flag.pixelColor(20, 26).red() > 200 && flag.pixelColor(20, 26).green() > 180);

        // A square: the 4:3 flag centred, transparent above and below; rounded corners.
        const QImage icon = countries()->platformFlagImageForCountryIdentifier(QStringLiteral("de"), QSize(16, 16), 2, 2.0);
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.devicePixelRatio(), 2.0);
        QCOMPARE(icon.pixelColor(16, 1).alpha(), 0);
        QCOMPARE(icon.pixelColor(16, 30).alpha(), 0);
        QCOMPARE(icon.pixelColor(16, 6).alpha(), 255);
        QVERIFY(icon.pixelColor(0, 4).alpha() < 128); // the rounded corner

        QVERIFY(countries()->platformFlagImageForCountryIdentifier(QStringLiteral("ZZ"), QSize(16, 16), 2).isNull());
        QVERIFY(countries()->platformFlagImageForCountryIdentifier(QStringLiteral("../de"), QSize(16, 16), 2).isNull());
        QVERIFY(countries()->platformFlagImageForCountryIdentifier(QStringLiteral("DE"), QSize(0, 16), 2).isNull());
    }
};

ALR_TEST_MAIN(TestCountryInformationController)
#include "tst_countryinformationcontroller.moc"
