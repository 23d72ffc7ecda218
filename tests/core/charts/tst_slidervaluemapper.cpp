/*
 * Checks the mapping between a slider position from 0 to 1 and a value in two linear halves: 0.05
 * to 1 below the middle, 1 to the maximum above it. Rows are tested in both directions.
 */
#include "support/TestSupport.h"

#include "core/charts/SliderValueMapper.h"

class TestSliderValueMapper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mapsBothWays_data();
    void mapsBothWays();
};

void TestSliderValueMapper::mapsBothWays_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("value");
    QTest::newRow("left end") << 5.0 << 0.0 << 0.05;
    QTest::newRow("middle") << 5.0 << 0.5 << 1.0;
    QTest::newRow("right end") << 5.0 << 1.0 << 5.0;
    // Halfway through the lower half: 0.05 + 0.5 × 0.95 = 0.525.
    QTest::newRow("lower range") << 5.0 << 0.25 << 0.525;
    QTest::newRow("upper range") << 5.0 << 0.75 << 3.0;
    QTest::newRow("right end, wide range") << 20.0 << 1.0 << 20.0;
    // Halfway through the upper half: 1 + 0.5 × 19 = 10.5. The maximum changes this half alone.
    QTest::newRow("upper range, wide range") << 20.0 << 0.75 << 10.5;
}

void TestSliderValueMapper::mapsBothWays()
{
    QFETCH(double, maximum);
    QFETCH(double, position);
    QFETCH(double, value);
    const SliderValueMapper mapper(0.05, 1, maximum);
    QVERIFY(qAbs(mapper.valueForSliderValue(position) - value) < 1e-9);
    QVERIFY(qAbs(mapper.sliderValueForValue(value) - position) < 1e-9);
    // Outside the ranges both directions clamp.
    QCOMPARE(mapper.valueForSliderValue(-1), 0.05);
    QCOMPARE(mapper.valueForSliderValue(2), maximum);
    QCOMPARE(mapper.sliderValueForValue(1000), 1.0);
    // The value 0 lies below the minimum of 0.05 and gives the left end, not a negative position.
    QCOMPARE(mapper.sliderValueForValue(0), 0.0);
}

ALR_TEST_MAIN(TestSliderValueMapper)
#include "tst_slidervaluemapper.moc"
