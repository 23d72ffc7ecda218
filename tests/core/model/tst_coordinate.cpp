/*
 * Checks how a coordinate converts decimal latitude and longitude to degrees, minutes and seconds
 * and back, and how typed text becomes a number. Tests that need an object build a fresh
 * PlaceWithCoordinate, so no value carries over from one data row to the next. They write on one
 * side, decimals or component keys, and read the result on the other side or through the same key.
 * The text tests call static functions and need no context.
 */
#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"

#include <QLocale>
#include <QTest>

namespace {

// A place with a coordinate in a context of its own.
struct PlaceWithCoordinate
{
    // Members are initialised in declaration order, so context has to stay declared before place,
    // and place before coordinate. The two raw pointers are not deleted here.
    PlaceWithCoordinate() : place(static_cast<Place *>(context.createNewPlace())), coordinate(place->createCoordinate()) {}
    ManagedObjectContext context;
    Place *place;
    Coordinate *coordinate;
};

} // namespace

class tst_Coordinate : public QObject
{
    Q_OBJECT
private slots:
    void componentsFollowDecimals_data();
    void componentsFollowDecimals();
    void componentLimits_data();
    void componentLimits();
    void directionBeforeDegrees();
    void decimalText_data();
    void decimalText();
    void secondsWithEitherSeparator_data();
    void secondsWithEitherSeparator();
    void derivedKeysAndEmptiness();
};

void tst_Coordinate::componentsFollowDecimals_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QVariant>("degrees");
    QTest::addColumn<QVariant>("minutes");
    QTest::addColumn<QVariant>("seconds");
    QTest::addColumn<bool>("south");
    QTest::newRow("48.5 N") << 48.5 << QVariant("48") << QVariant("30") << QVariant() << false;
    QTest::newRow("48.5 S") << -48.5 << QVariant("48") << QVariant("30") << QVariant() << true;
    // The fraction is split twice: 0.2632 * 60 = 15.792 gives 15 minutes, and 0.792 * 60 = 47.52
    // gives the seconds.
    QTest::newRow("seconds") << 50.2632 << QVariant("50") << QVariant("15") << QVariant("47.52") << false;
    // A zero component reads as no value instead of "0". The degrees are therefore empty here, and
    // the south flag alone carries the sign.
    QTest::newRow("below one degree") << -0.25 << QVariant() << QVariant("15") << QVariant() << true;
    QTest::newRow("zero") << 0.0 << QVariant() << QVariant() << QVariant() << false;
}

void tst_Coordinate::componentsFollowDecimals()
{
    QFETCH(double, latitude);
    QFETCH(QVariant, degrees);
    QFETCH(QVariant, minutes);
    QFETCH(QVariant, seconds);
    QFETCH(bool, south);
    PlaceWithCoordinate fixture;
    Coordinate *c = fixture.coordinate;
    c->setLatitude(latitude);
    QCOMPARE(c->componentValue(QStringLiteral("latitudeDegrees")), degrees);
    QCOMPARE(c->componentValue(QStringLiteral("latitudeMinutes")), minutes);
    QCOMPARE(c->componentValue(QStringLiteral("latitudeSeconds")), seconds);
    QCOMPARE(c->componentValue(QStringLiteral("latitudeIsSouth")).toBool(), south);
}

void tst_Coordinate::componentLimits_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    // Too large an entry is clamped, not refused. The limit is 89 and not 90 because minutes and
    // seconds still add to it: 89 degrees with 59 minutes and 59.99999 seconds stays below 90.
    QTest::newRow("95 degrees latitude") << "latitudeDegrees" << "95" << QVariant("89");
    QTest::newRow("200 degrees longitude") << "longitudeDegrees" << "200" << QVariant("179");
    QTest::newRow("75 minutes") << "latitudeMinutes" << "75" << QVariant("59");
    QTest::newRow("61.5 seconds") << "latitudeSeconds" << "61.5" << QVariant("59.99999");
    QTest::newRow("0 degrees clears") << "latitudeDegrees" << "0" << QVariant();
    QTest::newRow("negative degrees clear") << "longitudeDegrees" << "-4" << QVariant();
}

void tst_Coordinate::componentLimits()
{
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    PlaceWithCoordinate fixture;
    Coordinate *c = fixture.coordinate;
    // Both axes start with whole degrees, so the rows that expect an empty result prove that an
    // existing 10 or 20 was removed.
    c->setLatitude(10);
    c->setLongitude(20);
    c->setComponentValue(key, typed);
    QCOMPARE(c->componentValue(key), stored);
}

void tst_Coordinate::directionBeforeDegrees()
{
    PlaceWithCoordinate fixture;
    Coordinate *c = fixture.coordinate;
    // No longitude exists yet that could carry a sign, so the direction has to be remembered until
    // degrees arrive. The result is then -(12 + 30/60) = -12.5.
    c->setComponentValue(QStringLiteral("longitudeIsWest"), true);
    c->setComponentValue(QStringLiteral("longitudeDegrees"), QStringLiteral("12"));
    c->setComponentValue(QStringLiteral("longitudeMinutes"), QStringLiteral("30"));
    QCOMPARE(c->longitude(), -12.5);
    c->setComponentValue(QStringLiteral("longitudeIsWest"), false);
    QCOMPARE(c->longitude(), 12.5);
}

void tst_Coordinate::decimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");
    QTest::newRow("48.5N") << "48.5N" << 0 << true << 48.5;
    QTest::newRow("N48.5") << "N48.5" << 0 << true << 48.5;
    QTest::newRow("48.5") << "48.5" << 0 << true << 48.5;
    QTest::newRow("48.5S") << "48.5S" << 0 << true << -48.5;
    QTest::newRow("S48.5") << "S48.5" << 0 << true << -48.5;
    QTest::newRow("-48.5") << "-48.5" << 0 << true << -48.5;
    // U+2212 is the typographic minus, a different character from the ASCII hyphen in the row
    // before.
    QTest::newRow("minus sign") << QString(QChar(0x2212)) + "48.5" << 0 << true << -48.5;
    QTest::newRow("W12") << "W12" << 1 << true << -12.0;
    // The test reads with an English locale, where the comma groups thousands. It must still count
    // as the decimal separator and give 12.25, not 1225.
    QTest::newRow("comma") << "12,25" << 1 << true << 12.25;
    QTest::newRow("lower-case letter") << "48.5s" << 0 << false << 0.0;
    QTest::newRow("unreadable") << "abc" << 0 << false << 0.0;
    // Unlike typed components, decimal text beyond the range is refused, not clamped. The range
    // depends on the axis: 95 fails as a latitude, while 170 passes as a longitude.
    QTest::newRow("latitude out of range") << "95" << 0 << false << 0.0;
    QTest::newRow("longitude out of range") << "181W" << 1 << false << 0.0;
    QTest::newRow("longitude 170") << "170" << 1 << true << 170.0;
}

void tst_Coordinate::decimalText()
{
    QFETCH(QString, text);
    QFETCH(int, axis);
    QFETCH(bool, readable);
    QFETCH(double, value);
    const auto result = Coordinate::decimalValueFromText(text, Coordinate::Axis(axis), QLocale(QLocale::English));
    QCOMPARE(result.has_value(), readable);
    // An empty optional must not be dereferenced; the 0.0 in the unreadable rows is only a filler.
    if (readable)
        QCOMPARE(*result, value);
}

void tst_Coordinate::secondsWithEitherSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "en_GB";
    QTest::newRow("German") << "de_DE";
}

void tst_Coordinate::secondsWithEitherSeparator()
{
    QFETCH(QString, locale);
    const QLocale l(locale);
    // A failed parse becomes -1 and shows up as a plain mismatch, without reading an empty
    // optional.
    QCOMPARE(Coordinate::numberFromText(QStringLiteral("12,5"), l).value_or(-1), 12.5);
    QCOMPARE(Coordinate::numberFromText(QStringLiteral("12.5"), l).value_or(-1), 12.5);
    QVERIFY(!Coordinate::numberFromText(QStringLiteral("x"), l));
    QVERIFY(!Coordinate::numberFromText(QString(), l));
}

void tst_Coordinate::derivedKeysAndEmptiness()
{
    PlaceWithCoordinate fixture;
    Coordinate *c = fixture.coordinate;
    QVERIFY(c->isEmpty());
    c->setLongitude(-71.6127);
    QVERIFY(!c->isEmpty());
    // The components are also reachable through the general value() access. Degrees are cut off,
    // not rounded: 71.6127 gives 71.
    QCOMPARE(c->value(QStringLiteral("longitudeDegrees")), QVariant("71"));
    QCOMPARE(c->value(QStringLiteral("longitudeIsWest")).toBool(), true);
    QCOMPARE(c->value(QStringLiteral("latitudeDegrees")), QVariant());
}

QTEST_GUILESS_MAIN(tst_Coordinate)
#include "tst_coordinate.moc"
