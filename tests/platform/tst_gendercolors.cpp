/*
 * Checks how gender colours are looked up: from a stored text per colour and appearance, with a
 * standard colour as the fallback and a cache in front. The stored texts live in the shared user
 * defaults and the cache outlives a single test, so both are cleared before each one. A test that
 * changes a stored text behind the cache has to reset the cache before the new colour shows.
 */
#include "support/TestSupport.h"

#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"

#include <QApplication>

using C = CommonColorsHelper;

class TestGenderColors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. The cache is reset after
    // the keys are removed, so that the next lookup starts from the standard colours. The loop
    // counts from ManColor to ChildColor, so a colour numbered outside that range would keep its
    // stored value.
    void init()
    {
        for (int color = C::ManColor; color <= C::ChildColor; ++color)
            for (bool dark : {false, true})
                UserDefaults::standardUserDefaults().removeObjectForKey(
                    C::defaultsKeyForGenderColor(C::GenderColor(color), dark));
        C::resetColorCache();
    }

    // The key names are spelled out because they do not follow one pattern: unknown and intersex
    // have "GenderColor" in the middle, the others just "Color". Changing a key would lose touch
    // with colours already stored under it.
    void keys_data()
    {
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        QTest::newRow("man") << int(C::ManColor) << "manColorLight" << "manColorDark";
        QTest::newRow("woman") << int(C::WomanColor) << "womanColorLight" << "womanColorDark";
        QTest::newRow("unknown") << int(C::UnknownGenderColor) << "unknownGenderColorLight"
                                 << "unknownGenderColorDark";
        QTest::newRow("intersex") << int(C::IntersexColor) << "intersexGenderColorLight"
                                  << "intersexGenderColorDark";
        QTest::newRow("child") << int(C::ChildColor) << "childColorLight" << "childColorDark";
    }
    void keys()
    {
        QFETCH(int, color);
        QFETCH(QString, light);
        QFETCH(QString, dark);
        QCOMPARE(C::defaultsKeyForGenderColor(C::GenderColor(color), false), light);
        QCOMPARE(C::defaultsKeyForGenderColor(C::GenderColor(color), true), dark);
        // Each appearance has a colour of its own; the dark one is darker.
        QVERIFY(C::lightnessOfColor(C::standardGenderColor(C::GenderColor(color), true))
                < C::lightnessOfColor(C::standardGenderColor(C::GenderColor(color), false)));
    }

    void storedColoursAreReadAndCachedUntilReset()
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // This first lookup also fills the cache. Without it, the check after the store would not
        // show that the old colour is kept.
        QCOMPARE(C::genderColor(C::ManColor, false), C::standardGenderColor(C::ManColor, false));
        defaults.setString(QStringLiteral("manColorLight"), QStringLiteral("#80102030"));
        // Kept until the cache is reset.
        QCOMPARE(C::genderColor(C::ManColor, false), C::standardGenderColor(C::ManColor, false));
        C::resetColorCache();
        // The stored text has the form #AARRGGBB, so #80102030 is alpha 0x80, red 0x10, green 0x20
        // and blue 0x30.
        QCOMPARE(C::genderColor(C::ManColor, false), QColor::fromRgba(qRgba(0x10, 0x20, 0x30, 0x80)));
        // Unreadable text: the standard colour.
        defaults.setString(QStringLiteral("womanColorDark"), QStringLiteral("not a colour"));
        C::resetColorCache();
        QCOMPARE(C::genderColor(C::WomanColor, true), C::standardGenderColor(C::WomanColor, true));
    }

    // Gender codes are separate from the colour enum. Code 2 and a code without a meaning, such as
    // 9, both lead to the unknown colour.
    void genderCodesPickTheirColour_data()
    {
        QTest::addColumn<int>("gender");
        QTest::addColumn<int>("color");
        QTest::newRow("man") << 0 << int(C::ManColor);
        QTest::newRow("woman") << 1 << int(C::WomanColor);
        QTest::newRow("not given") << 2 << int(C::UnknownGenderColor);
        QTest::newRow("intersex") << 3 << int(C::IntersexColor);
        QTest::newRow("other code") << 9 << int(C::UnknownGenderColor);
    }
    void genderCodesPickTheirColour()
    {
        QFETCH(int, gender);
        QFETCH(int, color);
        // The expected colour is taken for the current appearance, so the test holds on a light
        // and on a dark desktop.
        QCOMPARE(C::colorForGender(gender),
                 C::genderColor(C::GenderColor(color), C::isDarkAppearance()));
    }

    void standardColoursKeepOrReplaceStoredOnes()
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setString(QStringLiteral("childColorLight"), QStringLiteral("#ff010203"));
        // With false, only gaps are filled: the stored child colour stays, while manColorDark,
        // removed by init, receives its standard colour.
        C::setStandardColorsOverwritingExistingColors(false);
        QCOMPARE(defaults.stringForKey(QStringLiteral("childColorLight")), QStringLiteral("#ff010203"));
        QCOMPARE(QColor(defaults.stringForKey(QStringLiteral("manColorDark"))),
                 C::standardGenderColor(C::ManColor, true));
        // With true, the stored #ff010203 gives way to the standard child colour.
        C::setStandardColorsOverwritingExistingColors(true);
        QCOMPARE(C::genderColor(C::ChildColor, false), C::standardGenderColor(C::ChildColor, false));
    }
};

ALR_TEST_MAIN(TestGenderColors)
#include "tst_gendercolors.moc"
