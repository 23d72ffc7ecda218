/*
 * Tests the fill of a chart box, which is none, one colour or a gradient with several colour
 * stops, from editing the stops to the painted pixels. The first slots work on the settings alone:
 * adding and removing stops, the stored map and the brush made for a rectangle. The last one
 * follows a fill the whole way, from a style configuration into a style, from there into a
 * container and its drawing, and through a stored chart back into a style. The slots are written
 * inside the class, so there are no separate definitions.
 */
#include "support/TestSupport.h"

#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartCompositorStyle.h"
#include "core/charts/ChartCompositorStyleConfiguration.h"
#include "core/charts/ChartFillSettings.h"
#include "core/charts/ChartRenderer.h"

#include <QImage>
#include <QPainter>

#include <QLinearGradient>
#include <QRadialGradient>

class TestChartFillSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newStopsFillTheWidestGap()
    {
        ChartFillSettings fill;
        // Given out of order on purpose: the red stop at 0.25 comes last, so the gap has to be
        // found by position and not by place in the list.
        fill.setColorSteps({{Qt::black, 0.0}, {Qt::white, 1.0}, {Qt::red, 0.25}});
        // The widest gap is 0.25 … 1: the new stop lies at 0.625, halfway from red to white.
        const int index = fill.addNewColorStep();
        // The new stop is appended, so its index is 3 although it lies third by position.
        // allLocations() and allColors() give the stops sorted, colorSteps() as they were added.
        QCOMPARE(index, 3);
        QCOMPARE(fill.colorSteps().at(3).position, 0.625);
        // Each channel is the mean of its neighbours: red (1, 0, 0) and white (1, 1, 1) give (1,
        // 0.5, 0.5).
        QCOMPARE(fill.colorSteps().at(3).color, QColor::fromRgbF(1.0, 0.5, 0.5));
        QCOMPARE(fill.allLocations(), (QList<double>{0.0, 0.25, 0.625, 1.0}));
        QCOMPARE(fill.allColors().first(), QColor(Qt::black));
    }

    void aGradientKeepsTwoStopsAndAtMostItsLimit()
    {
        ChartFillSettings fill;
        // A new fill already has two stops, the fewest a gradient can have, so the removal is
        // refused.
        QVERIFY(!fill.removeColorStep(0));
        QCOMPARE(fill.colorSteps().size(), 2);
        // Ends only because addNewColorStep() returns a negative number once the limit is reached;
        // otherwise the result is the index of the new stop.
        while (fill.addNewColorStep() >= 0) {
        }
        QCOMPARE(fill.colorSteps().size(), qsizetype(ChartFillSettings::MaximumColorSteps));
        QVERIFY(fill.removeColorStep(5));
        QVERIFY(!fill.removeColorStep(99));
        // One stop alone is no gradient: the old stops stay.
        fill.setColorSteps({{Qt::red, 0.5}});
        // One less than the limit because of the removal of stop 5; the refused calls changed
        // nothing.
        QCOMPARE(fill.colorSteps().size(), qsizetype(ChartFillSettings::MaximumColorSteps - 1));
    }

    void storedFormRoundTripsAndRejectsNonsense_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<int>("fillType");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QList<double>>("locations");
        QTest::newRow("empty") << QVariantMap() << int(ChartFillSettings::SolidColorFill) << 90.0
                               << QList<double>{0.0, 1.0};
        // The type 7 is unknown and falls back to a solid colour, and -90 degrees wraps to 270.
        // The positions -3 and 9 are clamped to 0 and 1, and the stop with the unreadable colour
        // is dropped, which leaves two.
        QTest::newRow("unknown type, wrapped angle, clamped stops")
            << QVariantMap{{"fillType", 7},
                           {"angle", -90.0},
                           {"steps", QVariantList{QVariantMap{{"color", "#ff0000"}, {"position", -3.0}},
                                                  QVariantMap{{"color", "nonsense"}, {"position", 0.5}},
                                                  QVariantMap{{"color", "#0000ff"}, {"position", 9.0}}}}}
            << int(ChartFillSettings::SolidColorFill) << 270.0 << QList<double>{0.0, 1.0};
        // Whatever the map leaves out takes its default, here the angle of 90 and the stops at 0
        // and 1.
        QTest::newRow("radial") << QVariantMap{{"fillType", 2}} << int(ChartFillSettings::RadialGradientFill)
                                << 90.0 << QList<double>{0.0, 1.0};
    }
    void storedFormRoundTripsAndRejectsNonsense()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(int, fillType);
        QFETCH(double, angle);
        QFETCH(QList<double>, locations);
        const ChartFillSettings fill = ChartFillSettings::fromVariantMap(stored);
        QCOMPARE(fill.fillType(), fillType);
        QCOMPARE(fill.linearGradientAngle(), angle);
        QCOMPARE(fill.allLocations(), locations);
        // Holds for the odd rows too: values are put right on the first reading, so storing and
        // reading them again changes nothing more.
        QCOMPARE(ChartFillSettings::fromVariantMap(fill.toVariantMap()), fill);
    }

    void brushesFollowTheFillType()
    {
        ChartFillSettings fill(QColor(10, 20, 30));
        const QRectF box(0, 0, 200, 100);
        QCOMPARE(fill.brushForRect(box).color(), QColor(10, 20, 30));
        fill.setFillType(ChartFillSettings::NoFill);
        QCOMPARE(fill.brushForRect(box).style(), Qt::NoBrush);

        // The gradient belongs to the brush: each brush is kept while its gradient is read.
        fill.setFillType(ChartFillSettings::LinearGradientFill);
        fill.setLinearGradientAngle(0); // left to right, across the whole box
        const QBrush across = fill.brushForRect(box);
        const auto *linear = static_cast<const QLinearGradient *>(across.gradient());
        // gradient() is null for a brush that has none, so this has to be checked before the
        // pointer is used.
        QVERIFY(linear);
        // At angle 0 the line runs at half the height of the box, 100 / 2 = 50, over its full
        // width.
        QCOMPARE(linear->start(), QPointF(0, 50));
        QCOMPARE(linear->finalStop(), QPointF(200, 50));
        fill.setLinearGradientAngle(90); // bottom to top
        const QBrush upwards = fill.brushForRect(box);
        linear = static_cast<const QLinearGradient *>(upwards.gradient());
        QVERIFY(linear);
        // In Qt y grows downwards, so a gradient going up starts at 100 and ends at 0. The
        // tolerance takes up rounding in the angle calculation.
        QVERIFY(qAbs(linear->start().y() - 100) < 1e-9 && qAbs(linear->finalStop().y()) < 1e-9);

        fill.setFillType(ChartFillSettings::RadialGradientFill);
        const QBrush round = fill.brushForRect(box);
        const auto *radial = static_cast<const QRadialGradient *>(round.gradient());
        QVERIFY(radial);
        // The centre of the box: half of 200 and half of 100.
        QCOMPARE(radial->center(), QPointF(100, 50));
        QCOMPARE(radial->stops().size(), 2);
        QVERIFY(!ChartFillSettings::localizedNameForFillType(ChartFillSettings::RadialGradientFill).startsWith('_'));
    }

    // A gradient chosen for women's boxes reaches the style, is drawn in the boxes and
    // travels with a stored chart.
    void styleFillsAreDrawnAndStored()
    {
        ChartFillSettings gradient;
        gradient.setFillType(ChartFillSettings::LinearGradientFill);
        gradient.setLinearGradientAngle(90);
        gradient.setColorSteps({{QColor(255, 0, 0), 0.0}, {QColor(0, 0, 255), 1.0}});
        ChartCompositorStyleConfiguration configuration;
        // The configuration holds the fill in its stored form, the map, and not as an object.
        configuration.setValue(QStringLiteral("femaleBoxFill"), gradient.toVariantMap());
        const ChartCompositorStyle style = ChartCompositorStyle::styleFromConfiguration(&configuration);
        QCOMPARE(style.boxFillSettingsForGender(1), gradient);
        // Gender 1 takes the women's fill; gender 0 was not configured and stays solid, so the
        // setting does not spill over.
        QCOMPARE(style.boxFillSettingsForGender(0).fillType(), int(ChartFillSettings::SolidColorFill));
        // A plain colour override still makes a solid fill.
        configuration.setValue(QStringLiteral("maleBoxColor"), QStringLiteral("#112233"));
        QCOMPARE(ChartCompositorStyle::styleFromConfiguration(&configuration).boxFillSettingsForGender(0),
                 ChartFillSettings(QColor(0x11, 0x22, 0x33)));

        ChartCompositorObjectsContainer container;
        container.setChartCompositorStyle(style);
        auto *box = container.rootNode()->addNewSubObject<ChartCompositorPersonItemObject>(QStringLiteral("p0"));
        box->setFrame(QRectF(0, 0, 100, 100));
        // Picks the gradient fill. No text lines are set, so no letters cover the pixels read
        // below.
        box->setGender(1);
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ChartRenderer(&container).draw(&painter, QRectF(0, 0, 100, 100), false);
        painter.end();
        // The two ends of the gradient, one at each edge of the box.
        const QColor first = image.pixelColor(50, 10), last = image.pixelColor(50, 90);
        // Accepts either direction and asks only that one end is clearly red and the other clearly
        // blue. Ten pixels from an edge of a box 100 high the mixture is about 90 to 10, roughly
        // 230 against 25, well over the required 100.
        QVERIFY2(first.red() > first.blue() + 100 ? last.blue() > last.red() + 100
                                                  : last.red() > last.blue() + 100,
                 qPrintable(first.name() + " " + last.name()));

        Error error;
        auto read = ChartCompositorObjectsContainer::deserializeFromData(container.serialize(), &error);
        QVERIFY(!error);
        // The style is stored with the chart, so the gradient has to return with its type, angle
        // and stops equal to those set at the start.
        QCOMPARE(read->chartCompositorStyle().boxFillSettingsForGender(1), gradient);
    }
};

ALR_TEST_MAIN(TestChartFillSettings)
#include "tst_chartfillsettings.moc"
