/*
 * Checks how a chart is written to CBOR and read back. One test compares the bytes with a stored
 * golden file and then reads them in again, a second does the same round trip for the page setup,
 * and a table of damaged inputs makes sure that reading fails with the right error code.
 * sampleChart() supplies the valid chart, while withObjects() and person() build small inputs by
 * hand that differ from a valid one in a chosen place. A change to the sample or to the stored
 * form therefore also changes the golden file.
 */
#include "support/TestSupport.h"

#include <QPageLayout>
#include <QPageSize>

#include "core/charts/ChartCompositorLinkObject.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartCompositorShapeObject.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QFile>

class TestChartContainerSerialization : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripMatchesGoldenFile();
    void pagesTravelWithTheChart();
    void badDataGivesEmptyContainerAndError_data();
    void badDataGivesEmptyContainerAndError();
};

namespace {
// A person box, a link to it, a connector and a rectangle in a group, dark colours.
std::unique_ptr<ChartCompositorObjectsContainer> sampleChart()
{
    // The bytes of the golden file follow from each value set below, so changing one means writing
    // that file anew.
    auto c = std::make_unique<ChartCompositorObjectsContainer>();
    // The angle brackets have to come back unchanged, neither escaped nor dropped.
    c->setTitle(QStringLiteral("Ancestor Chart: Ada <b>Lovelace</b>"));
    c->setChartCompositorStyle(ChartCompositorStyle::darkStyle());
    auto *group = c->rootNode()->addNewSubObject<ChartCompositorGroupObject>(QStringLiteral("tree"));
    auto *box = group->addNewSubObject<ChartCompositorPersonItemObject>(QStringLiteral("p0"));
    box->setFrame(QRectF(0, 0, 190, 58));
    box->setPersonUniqueID(QStringLiteral("1B8E0C3A-0000-4000-8000-000000000001"));
    box->setTextLines({QStringLiteral("Ada Lovelace"), QStringLiteral("* 10 DEC 1815, London")});
    box->setGender(1);
    box->setGeneration(2);
    box->setZOrder(1);
    auto *link = group->addNewSubObject<ChartCompositorLinkObject>(QStringLiteral("l0"));
    link->setFrame(QRectF(300, 10, 130, 26));
    link->setTargetObjectIdentifier(QStringLiteral("p0"));
    // The link names the same person as the box it leads to, so the two must agree.
    link->setPersonUniqueID(box->personUniqueID());
    link->setLabel(QStringLiteral("Ada Lovelace"));
    auto *line = group->addNewSubObject<ChartCompositorShapeObject>();
    // Leaves the box at the middle of its right edge (190, 58 / 2 = 29), turns at x 245, halfway
    // to the link, and arrives at the middle of the link's left edge (300, 10 + 26 / 2 = 23).
    line->setPoints({QPointF(190, 29), QPointF(245, 29), QPointF(245, 23), QPointF(300, 23)});
    // Added to the root beside the group, so the file holds objects at two levels.
    auto *rect = c->rootNode()->addNewSubObject<ChartCompositorShapeObject>(ChartCompositorShapeObject::RectangleShape);
    // Partly transparent, so losing the alpha value on the way would show in the bytes.
    rect->setFillColor(QColor(10, 20, 30, 40));
    rect->setCornerRadius(4);
    rect->setPoints({QPointF(-10, -10), QPointF(500, 100)});
    // Has to name an object in the chart: data whose root is not found is refused on reading, as
    // the "root missing" row shows.
    c->setRootObjectIdentifier(QStringLiteral("p0"));
    return c;
}

// Wraps the objects in a valid outer map, so that a row fails because of its objects or its
// version and not because of the frame around them.
QByteArray withObjects(const QCborArray &objects, int version = 1)
{
    QCborMap top;
    top.insert(QStringLiteral("format"), QStringLiteral("ArborloreChart"));
    top.insert(QStringLiteral("version"), version);
    top.insert(QStringLiteral("objects"), objects);
    return QCborValue(top).toCbor();
}

QCborMap person(const QString &id)
{
    QCborMap m;
    m.insert(QStringLiteral("k"), QStringLiteral("person"));
    m.insert(QStringLiteral("id"), id);
    // The frame is stored as x, y, width and height, in that order.
    m.insert(QStringLiteral("f"), QCborArray{0, 0, 10, 10});
    return m;
}
} // namespace

void TestChartContainerSerialization::roundTripMatchesGoldenFile()
{
    const QByteArray data = sampleChart()->serialize();
    const QString golden = TestSupport::fixturePath(QStringLiteral("charts/sample_chart.cbor"));
    // With the variable set, the current bytes replace the golden file before it is read. The
    // writing file object lives only in this block, so it is closed and its data written out
    // before the same path is opened again below.
    if (qEnvironmentVariableIsSet("ARBORLORE_UPDATE_GOLDEN")) {
        QFile out(golden);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(data);
    }
    QFile in(golden);
    QVERIFY2(in.open(QIODevice::ReadOnly), "golden file missing (ARBORLORE_UPDATE_GOLDEN=1 writes it)");
    // Compares whole byte arrays, so even a change in the order of the keys counts, though it
    // would still read back correctly.
    QCOMPARE(data, in.readAll());

    Error error;
    auto read = ChartCompositorObjectsContainer::deserializeFromData(data, &error);
    QVERIFY(!error);
    // Writing the chart that was read has to give the same bytes again, which covers each stored
    // value at once; the checks after it name single values to make a failure easier to place.
    QCOMPARE(read->serialize(), data);
    QCOMPARE(read->title(), QStringLiteral("Ancestor Chart: Ada <b>Lovelace</b>"));
    // The group, the box, the link, the connector and the rectangle; the root is not counted.
    QCOMPARE(read->objectsCount(), 5);
    QCOMPARE(read->findObjectToUseAsRoot()->identifier(), QStringLiteral("p0"));
    QCOMPARE(read->chartCompositorStyle().predominantBackgroundColor(),
             ChartCompositorStyle::darkStyle().predominantBackgroundColor());
    auto *box = static_cast<ChartCompositorPersonItemObject *>(
        read->rootNode()->findSubObjectWithIdentifier(QStringLiteral("p0")));
    QCOMPARE(box->textLines().size(), 2);
    QCOMPARE(box->generation(), 2);
    QCOMPARE(box->frame(), QRectF(0, 0, 190, 58));
}

void TestChartContainerSerialization::pagesTravelWithTheChart()
{
    auto chart = sampleChart();
    QVERIFY(!chart->printInfo()->isPaginated());
    // Belongs to the chart and is changed in place, so what is set here goes into
    // chart->serialize() below.
    ChartCompositorObjectsContainerPrintInfo *info = chart->printInfo();
    info->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                    QMarginsF(20, 20, 20, 20), QPageLayout::Point));
    // Comes before the scaling, which needs to know how many pages there are to fill.
    info->setUserPages(2, 3);
    info->scaleToFitAllObjectsOnUserPages(chart->boundsOfTopLevelObjects());
    // The chart fills the pages without needing more of them.
    const QRectF paint = info->pageLayout().paintRect(QPageLayout::Point);
    const QSizeF drawn = chart->boundsOfTopLevelObjects().size() * info->scale();
    QVERIFY(drawn.width() <= 2 * paint.width() + 0.01 && drawn.height() <= 3 * paint.height() + 0.01);
    // One scale serves both directions, so only the tighter one is filled exactly. Landscape
    // Letter less its margins is 752 by 572 points, so the pages offer 1504 by 1716. For a chart
    // of about 510 by 110 the width decides: the scale is about 2.95, and the height comes to only
    // about 324.
    QVERIFY(qFuzzyCompare(drawn.width(), 2 * paint.width()) || qFuzzyCompare(drawn.height(), 3 * paint.height()));

    Error error;
    auto back = ChartCompositorObjectsContainer::deserializeFromData(chart->serialize(), &error);
    QVERIFY(error.isNull());
    ChartCompositorObjectsContainerPrintInfo *read = back->printInfo();
    QVERIFY(read->isPaginated());
    QCOMPARE(read->userPagesAcross(), 2);
    QCOMPARE(read->userPagesDown(), 3);
    QCOMPARE(read->scale(), info->scale());
    QCOMPARE(read->pageLayout().pageSize().id(), QPageSize::Letter);
    QCOMPARE(read->pageLayout().orientation(), QPageLayout::Landscape);
    // Asked for in points, the unit it was set in, so that no conversion enters the comparison.
    QCOMPARE(read->pageLayout().margins(QPageLayout::Point).left(), 20.0);
}

void TestChartContainerSerialization::badDataGivesEmptyContainerAndError_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("code");
    const QByteArray good = sampleChart()->serialize();
    const int malformed = ChartCompositorObjectsContainer::MalformedDataErrorCode;
    QTest::newRow("empty") << QByteArray() << malformed;
    QTest::newRow("truncated") << good.left(good.size() / 2) << malformed;
    QByteArray corrupted = good;
    // Puts 0xff at every 17th byte and leaves the first 20 alone. In CBOR that byte is the break
    // code, and it does not occur in valid UTF-8, so it does harm both between values and inside
    // texts.
    for (int i = 20; i < corrupted.size(); i += 17)
        corrupted[i] = char(0xff);
    QTest::newRow("corrupted") << corrupted << malformed;
    QTest::newRow("not a map") << QCborValue(QCborArray{1, 2}).toCbor() << malformed;
    QCborMap other;
    other.insert(QStringLiteral("format"), QStringLiteral("Something"));
    QTest::newRow("other format") << QCborValue(other).toCbor() << malformed;
    // A version above the known one has an error code of its own, so a caller can tell a newer
    // chart from a broken one.
    QTest::newRow("newer version") << withObjects({}, 2)
                                   << int(ChartCompositorObjectsContainer::UnsupportedVersionErrorCode);
    QCborMap unknown = person("x");
    // Inserting under an existing key replaces its value, so the map is still a complete person
    // apart from its kind.
    unknown.insert(QStringLiteral("k"), QStringLiteral("QObject"));
    QTest::newRow("unknown kind") << withObjects({unknown}) << malformed;
    QCborMap link;
    link.insert(QStringLiteral("k"), QStringLiteral("link"));
    link.insert(QStringLiteral("f"), QCborArray{0, 0, 10, 10});
    link.insert(QStringLiteral("target"), QStringLiteral("nobody"));
    // The person beside the link is valid, so the missing target is what makes this data fail.
    QTest::newRow("link leads nowhere") << withObjects({person("p"), link}) << malformed;
    QCborMap nan = person("n");
    // Comparisons with NaN are false, so a plain test for "too large" or "negative" would let it
    // pass; it has to be refused explicitly.
    nan.insert(QStringLiteral("f"), QCborArray{0, qQNaN(), 10, 10});
    QTest::newRow("not a number") << withObjects({nan}) << malformed;
    QCborMap negative = person("n");
    negative.insert(QStringLiteral("f"), QCborArray{0, 0, -10, 10});
    QTest::newRow("negative size") << withObjects({negative}) << malformed;
    QCborMap huge = person("h");
    // A finite number, so a check for NaN or infinity alone would not catch it; the coordinates
    // need a limit.
    huge.insert(QStringLiteral("f"), QCborArray{1e300, 0, 10, 10});
    QTest::newRow("huge coordinate") << withObjects({huge}) << malformed;
    QCborMap shape;
    shape.insert(QStringLiteral("k"), QStringLiteral("shape"));
    shape.insert(QStringLiteral("type"), 99);
    shape.insert(QStringLiteral("f"), QCborArray{0, 0, 1, 1});
    QTest::newRow("unknown shape") << withObjects({shape}) << malformed;
    // Deeper than the limit, built from the inside out.
    QCborMap deep = person("leaf");
    // Each round puts the previous map into a new group, so the leaf ends up below MaximumDepth +
    // 5 groups.
    for (int i = 0; i < ChartCompositorObjectsContainer::MaximumDepth + 5; ++i) {
        QCborMap group;
        group.insert(QStringLiteral("k"), QStringLiteral("group"));
        group.insert(QStringLiteral("f"), QCborArray{0, 0, 0, 0});
        group.insert(QStringLiteral("sub"), QCborArray{deep});
        deep = group;
    }
    QTest::newRow("too deep") << withObjects({deep}) << malformed;
    // One byte over the limit. A zero byte is a valid CBOR integer, so parsing first would give
    // the malformed code; the expected code shows that the size is checked before the content.
    QTest::newRow("too large")
        << QByteArray(ChartCompositorObjectsContainer::MaximumSerializedSize + 1, '\0')
        << int(ChartCompositorObjectsContainer::TooLargeErrorCode);
    // Built by hand because withObjects() has no way to set a root.
    QCborMap top;
    top.insert(QStringLiteral("format"), QStringLiteral("ArborloreChart"));
    top.insert(QStringLiteral("version"), 1);
    top.insert(QStringLiteral("root"), QStringLiteral("missing"));
    QTest::newRow("root missing") << QCborValue(top).toCbor() << malformed;
}

void TestChartContainerSerialization::badDataGivesEmptyContainerAndError()
{
    QFETCH(QByteArray, data);
    QFETCH(int, code);
    Error error;
    auto container = ChartCompositorObjectsContainer::deserializeFromData(data, &error);
    // Even on failure there is a container, never a null pointer, so a caller may use the result
    // before looking at the error.
    QVERIFY(container);
    // Some rows hold valid objects next to the bad one; nothing of what was read before the
    // failure may remain.
    QVERIFY(!container->hasAnyContentInRootNode());
    QVERIFY(error);
    QCOMPARE(error.code(), code);
    QVERIFY(!error.localizedDescription().startsWith('_'));
}

ALR_TEST_MAIN(TestChartContainerSerialization)
#include "tst_chartcontainerserialization.moc"
