/*
 * Checks a number that remembers which kind of value it was made from, and a counter that gives
 * average, minimum, maximum and count. The number tests read a table in which each row pairs one
 * number with its expected type code, two texts and truth value. The counter tests read the
 * results, add a further value and read them again.
 */
#include "stats/TovaneStatsAvgCounter.h"
#include "stats/TovaneStatsNumber.h"

#include "support/TestSupport.h"

#include <cmath>
#include <limits>

class TestTovaneStatsValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbers_data()
    {
        // The type code follows the kind and not the width: 3 for bool, 4 for float and double, 5
        // for signed, 6 for unsigned and 0 for none. The two texts differ only for bool ("YES" and
        // "Y") and for no kind ("?" and an empty text).
        QTest::addColumn<TovaneStatsNumber>("number");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("fileText");
        QTest::addColumn<bool>("boolValue");

        QTest::newRow("bool yes") << TovaneStatsNumber::numberWithBool(true) << 3 << "YES" << "Y"
                                  << true;
        QTest::newRow("bool no") << TovaneStatsNumber::numberWithBool(false) << 3 << "NO" << "N"
                                 << false;
        QTest::newRow("negative char")
            << TovaneStatsNumber::numberWithChar(-5) << 5 << "-5" << "-5" << false;
        // 42 reads as true, while -5, the unsigned 200 and 1.5 read as false, so being other than
        // zero is not enough for boolValue().
        QTest::newRow("int") << TovaneStatsNumber::numberWithInt(42) << 5 << "42" << "42" << true;
        QTest::newRow("long long min")
            << TovaneStatsNumber::numberWithLongLong(std::numeric_limits<long long>::min()) << 5
            << "-9223372036854775808" << "-9223372036854775808" << false;
        QTest::newRow("unsigned max")
            << TovaneStatsNumber::numberWithUnsignedLongLong(
                   std::numeric_limits<unsigned long long>::max())
            << 6 << "18446744073709551615" << "18446744073709551615" << false;
        QTest::newRow("unsigned char")
            << TovaneStatsNumber::numberWithUnsignedChar(200) << 6 << "200" << "200" << false;
        QTest::newRow("float") << TovaneStatsNumber::numberWithFloat(1.5f) << 4 << "1.500000"
                               << "1.500000" << false;
        QTest::newRow("double") << TovaneStatsNumber::numberWithDouble(-0.25) << 4 << "-0.250000"
                                << "-0.250000" << false;
        QTest::newRow("no kind") << TovaneStatsNumber() << 0 << "?" << "" << false;
    }

    void numbers()
    {
        QFETCH(TovaneStatsNumber, number);
        QFETCH(int, type);
        QFETCH(QString, description);
        QFETCH(QString, fileText);
        QFETCH(bool, boolValue);
        QCOMPARE(number.statsType(), type);
        QCOMPARE(number.description(), description);
        QCOMPARE(number.statsFileText(), fileText);
        QCOMPARE(number.boolValue(), boolValue);
    }

    void onlyTheFieldOfTheKindIsSet()
    {
        const auto u = TovaneStatsNumber::numberWithUnsignedLongLong(
            std::numeric_limits<unsigned long long>::max());
        QCOMPARE(u.unsignedLongLongValue(), std::numeric_limits<quint64>::max());
        QCOMPARE(u.longLongValue(), 0);
        QCOMPARE(u.doubleValue(), 0.0);
        const auto c = TovaneStatsNumber::numberWithChar(-7);
        QCOMPARE(c.longLongValue(), -7);
        QCOMPARE(c.unsignedLongLongValue(), 0u);
        const auto d = TovaneStatsNumber::numberWithDouble(3.5);
        // The getters do not convert: 3.5 read as a long long gives 0 and not 3.
        QCOMPARE(d.longLongValue(), 0);
        QCOMPARE(d.doubleValue(), 3.5);
    }

    void averages()
    {
        TovaneStatsAvgCounter counter;
        for (double v : {2.0, 4.0, 9.0})
            counter.addDoubleValue(v);
        QCOMPARE(counter.avg(), 5.0);
        QCOMPARE(counter.min(), 2.0);
        QCOMPARE(counter.max(), 9.0);
        QCOMPARE(counter.count(), 3u);
        // The sum goes from 15 over three values to 16 over four, so the average drops from 5 to
        // 4. The new value also becomes the minimum, while the maximum has to stay 9.
        counter.addDoubleValue(1.0); // the cached results must be recomputed
        QCOMPARE(counter.avg(), 4.0);
        QCOMPARE(counter.min(), 1.0);
        QCOMPARE(counter.max(), 9.0);
        QCOMPARE(counter.count(), 4u);
    }

    void emptyAverageList()
    {
        const TovaneStatsAvgCounter counter;
        QCOMPARE(counter.count(), 0u);
        QCOMPARE(counter.min(), 0.0);
        QCOMPARE(counter.max(), 0.0);
        // With no values the average is not a number, but minimum and maximum are 0. Only count()
        // tells an empty counter from one that really holds 0.
        QVERIFY(std::isnan(counter.avg()));
    }
};

ALR_TEST_MAIN(TestTovaneStatsValues)
#include "tst_tovanestatsvalues.moc"
