/*
 * Tests a chart held as a tree of objects: searching it, hit-testing and drawing it through the
 * renderer, editing it and taking it down. Several tests start from smallChart(), and their
 * expected counts, bounds and points are worked out from its coordinates, so a box moved there
 * changes the results here. Drawing is checked by painting into an image and then reading pixels,
 * with no stored reference pictures. The two editing tests attach a ChangeRecorder to the
 * container; one of them first calls prepareForEditing() and so has an undo stack, the other works
 * without one.
 */
#include "support/TestSupport.h"

#include "core/charts/ChartCompositorGroupObject.h"
#include "core/charts/ChartCompositorLinkObject.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorObjectsContainerChangesDelegate.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartCompositorShapeObject.h"
#include "core/charts/ChartRenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QUndoStack>

// Qt Test runs each private slot as a test of its own. A slot ending in _data is not a test: it
// fills the table for the slot with the same name before the suffix, which then runs once per row,
// so the two must be renamed together.
class TestChartCompositorObjectsContainer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void treeQueries();
    void hitTest_data();
    void hitTest();
    void culledDrawingMatchesFullDrawing();
    void markupInDatabaseTextIsDrawnAsText();
    void namesAreFittedBeforeTheyAreCut_data();
    void namesAreFittedBeforeTheyAreCut();
    void linksStandOutOnADarkBackground_data();
    void linksStandOutOnADarkBackground();
    void teardownOfDeepTree();
    void aTransactionIsOneUndoStepAndOneReport();
    void editsWithoutAnEditorReportAtOnce();
};

namespace {
ChartCompositorPersonItemObject *addBox(BaseChartCompositorObject *parent, const QString &id,
                                        const QString &person, const QRectF &frame)
{
    // The parent creates the box and keeps it in its list of sub-objects, so the returned pointer
    // is only borrowed and must not be deleted by the caller.
    auto *box = parent->addNewSubObject<ChartCompositorPersonItemObject>(id);
    box->setPersonUniqueID(person);
    box->setFrame(frame);
    // The person's identifier doubles as the visible text, so the box has something to draw.
    box->setTextLines({person});
    return box;
}

// Two boxes of persons A and B in a group, a link back to A, a line between them, and a box
// far away (so that it lies in another cell of the index).
std::unique_ptr<ChartCompositorObjectsContainer> smallChart()
{
    auto c = std::make_unique<ChartCompositorObjectsContainer>();
    auto *group = c->rootNode()->addNewSubObject<ChartCompositorGroupObject>(QStringLiteral("g"));
    addBox(group, "a", "A", QRectF(0, 0, 100, 40));
    addBox(group, "b", "B", QRectF(200, 0, 100, 40));
    auto *link = group->addNewSubObject<ChartCompositorLinkObject>(QStringLiteral("l0"));
    // Covers x 200 to 280 and y 100 to 120, below both boxes, so a point can hit the link without
    // touching a box.
    link->setFrame(QRectF(200, 100, 80, 20));
    link->setPersonUniqueID(QStringLiteral("A"));
    link->setTargetObjectIdentifier(QStringLiteral("a"));
    auto *line = group->addNewSubObject<ChartCompositorShapeObject>();
    // Runs from the middle of a's right edge to the middle of b's left edge: a ends at x 100, b
    // starts at x 200, and both are 40 high, which puts the middle at y 20.
    line->setPoints({QPointF(100, 20), QPointF(200, 20)});
    // Hangs directly from the root, not from the group. It also sets the far corner of the chart's
    // bounds: 5000 + 100 by 3000 + 40.
    addBox(c->rootNode(), "far", "C", QRectF(5000, 3000, 100, 40));
    return c;
}
// Records what the container reports.
struct ChangeRecorder : ChartCompositorObjectsContainerChangesDelegate
{
    // Both lists grow by one entry per report, so the same index in each belongs to the same
    // report and the length is the number of reports.
    QList<int> types;
    QList<QList<BaseChartCompositorObject *>> objects;
    void chartCompositorObjectsContainerDidChange(ChartCompositorObjectsContainer *, int changeTypes,
                                                  const QList<BaseChartCompositorObject *> &changed) override
    {
        types << changeTypes;
        objects << changed;
    }
};
} // namespace

void TestChartCompositorObjectsContainer::treeQueries()
{
    auto c = smallChart();
    QVERIFY(c->hasAnyContentInRootNode());
    // The group, boxes a and b, the link, the line and the far box make six; the root node itself
    // is not counted.
    QCOMPARE(c->objectsCount(), 6);
    // Reaches from a's top left corner at (0, 0) to the far box's bottom right corner at (5100,
    // 3040).
    QCOMPARE(c->boundsOfTopLevelObjects(), QRectF(0, 0, 5100, 3040));
    // No root identifier has been set yet, so the container has to choose one itself and settles
    // on box a; once an identifier is set, as in the next step, that one wins.
    QCOMPARE(c->findObjectToUseAsRoot()->identifier(), QStringLiteral("a"));
    c->setRootObjectIdentifier(QStringLiteral("b"));
    QCOMPARE(c->findObjectToUseAsRoot()->identifier(), QStringLiteral("b"));
    // The link's target resolves, and the map lists each person's box, never the link.
    auto *link = static_cast<ChartCompositorLinkObject *>(
        c->rootNode()->findSubObjectWithIdentifier(QStringLiteral("l0")));
    // The cast above does no checking, so a failed search has to stop the test here, before the
    // pointer is used.
    QVERIFY(link);
    QCOMPARE(c->rootNode()->findSubObjectWithIdentifier(link->targetObjectIdentifier())->kind(),
             BaseChartCompositorObject::PersonItemKind);
    const auto map = c->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable();
    // Persons A, B and C give three entries. A is the critical one, because both box a and the
    // link carry that person and only the box may be listed.
    QCOMPARE(map.size(), 3);
    QCOMPARE(map.value(QStringLiteral("A"))->identifier(), QStringLiteral("a"));
    QVERIFY(!c->rootNode()->findSubObjectWithIdentifier(QStringLiteral("missing")));

    // Reordering keeps the objects and changes the order only.
    BaseChartCompositorObject *group = c->rootNode()->subObjects().front().get();
    // The search works from any node, here from the group, and returns the same object that its
    // list of sub-objects holds.
    BaseChartCompositorObject *b = group->findSubObjectWithIdentifier(QStringLiteral("b"));
    group->moveSubObjectToIndex(b, 0);
    QCOMPARE(group->subObjects().front().get(), b);
    // Still a, b, the link and the line: a move that inserted without taking the object out of its
    // old place would give five.
    QCOMPARE(group->subObjects().size(), size_t(4));

    ChartCompositorObjectsContainer empty;
    QVERIFY(!empty.hasAnyContentInRootNode());
    // A null rectangle has zero width and height, which tells an empty chart apart from one whose
    // objects merely have odd bounds.
    QVERIFY(empty.boundsOfTopLevelObjects().isNull());
    QVERIFY(!empty.findObjectToUseAsRoot());
}

void TestChartCompositorObjectsContainer::hitTest_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside a box") << QPointF(50, 20) << "a";
    // This is b's top left corner, so a point exactly on that corner has to count as inside the
    // box.
    QTest::newRow("box edge") << QPointF(200, 0) << "b";
    QTest::newRow("link") << QPointF(210, 110) << "l0";
    // The point is on the line from (100, 20) to (200, 20) but in neither box, so only the line
    // could be hit, and lines are passed over.
    QTest::newRow("on a line: not selectable") << QPointF(150, 20) << "";
    QTest::newRow("empty space") << QPointF(150, 300) << "";
    QTest::newRow("far box in another cell") << QPointF(5050, 3020) << "far";
    QTest::newRow("outside everything") << QPointF(-500, -500) << "";
}

void TestChartCompositorObjectsContainer::hitTest()
{
    QFETCH(QPointF, point);
    QFETCH(QString, expected);
    auto c = smallChart();
    ChartRenderer renderer(c.get());
    BaseChartCompositorObject *hit = renderer.objectAtPoint(point);
    // A miss is a null pointer, so the identifier may be read only after the check; a miss is
    // compared as an empty string.
    QCOMPARE(hit ? hit->identifier() : QString(), expected);
}

void TestChartCompositorObjectsContainer::culledDrawingMatchesFullDrawing()
{
    auto c = smallChart();
    ChartRenderer renderer(c.get());
    // Only the objects of the exposed region are looked at.
    QCOMPARE(renderer.objectsInRect(QRectF(4900, 2900, 400, 400)).size(), 1);
    // The rectangle spans x -10 to 310 and y -10 to 50, which takes in a, b and the line. The link
    // starts at y 100 and stays out, and the group is not counted although its contents are
    // inside.
    QCOMPARE(renderer.objectsInRect(QRectF(-10, -10, 320, 60)).size(), 3);

    // Spans x 150 to 350 and y -10 to 70. It cuts the line from 100 to 200 in half, holds b whole
    // and leaves a out, so an object that is only partly exposed is covered too.
    const QRectF exposed(150, -10, 200, 80);
    QImage full(400, 200, QImage::Format_ARGB32_Premultiplied);
    QImage culled(400, 200, QImage::Format_ARGB32_Premultiplied);
    for (QImage *image : {&full, &culled}) {
        image->fill(Qt::black);
        QPainter p(image);
        // Moves the chart's origin to pixel (20, 20), so that the part of the exposed region above
        // y 0 still falls on the image.
        p.translate(20, 20);
        if (image == &full) {
            renderer.draw(&p);
        } else {
            // Set after the translation, so the clip is in chart coordinates like the rectangle
            // passed to draw().
            p.setClipRect(exposed);
            renderer.draw(&p, exposed);
        }
    }
    // Inside the exposed region both drawings agree pixel for pixel.
    const QRect check = exposed.translated(20, 20).toRect().adjusted(1, 1, -1, -1);
    // The compared area is the exposed region in image pixels, drawn in by one pixel on each side
    // so that the clip's own edge does not count as a difference.
    int different = 0;
    for (int y = check.top(); y <= check.bottom(); ++y)
        for (int x = check.left(); x <= check.right(); ++x)
            different += full.pixel(x, y) != culled.pixel(x, y);
    QCOMPARE(different, 0);
    // And the box was drawn there (its fill differs from the background).
    const QColor background = c->chartCompositorStyle().predominantBackgroundColor();
    // Pixel (270, 25) is chart point (250, 5), inside b. Without this check, two drawings that
    // both left the box out would also agree.
    QVERIFY(QColor(culled.pixel(20 + 250, 20 + 5)) != background);
}

void TestChartCompositorObjectsContainer::markupInDatabaseTextIsDrawnAsText()
{
    // A name that looks like markup must show its characters, not be interpreted: drawn as
    // plain text it covers far more pixels than the two letters markup would leave.
    auto inkOf = [](const QString &text) {
        // Each call builds its own container, so the two measurements differ in nothing but the
        // text.
        ChartCompositorObjectsContainer c;
        auto *box = addBox(c.rootNode(), "x", "X", QRectF(0, 0, 300, 40));
        box->setTextLines({text});
        ChartRenderer renderer(&c);
        QImage image(300, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        renderer.draw(&p);
        p.end();
        // The box's gender is never set, so the fill has to be asked for with the value that
        // stands for an unset one. If the two did not match, plain fill would count as ink and the
        // comparison below would say nothing.
        const QColor fill = c.chartCompositorStyle().boxFillColorForGender(2);
        int ink = 0;
        // Starts 5 pixels in from top and bottom and 10 from the sides, which keeps the box's
        // outline out of the count.
        for (int y = 5; y < 35; ++y)
            for (int x = 10; x < 290; ++x)
                ink += QColor(image.pixel(x, y)) != fill;
        return ink;
    };
    const int markup = inkOf(QStringLiteral("<b>Ab</b>"));
    const int plain = inkOf(QStringLiteral("Ab"));
    // Drawn as text, nine characters stand against two. Interpreted as markup, only a bold "Ab"
    // would remain, which has somewhat more ink than a plain one but not twice as much.
    QVERIFY2(markup > plain * 2, qPrintable(QStringLiteral("%1 vs %2").arg(markup).arg(plain)));
}

void TestChartCompositorObjectsContainer::namesAreFittedBeforeTheyAreCut_data()
{
    QTest::addColumn<QString>("name");
    // Width and height are given relative to the font, so the rows keep their meaning with
    // whatever font the machine supplies.
    QTest::addColumn<double>("widthInCharacters"); // of the name at full size
    QTest::addColumn<double>("lineHeights");        // the height, in lines of full size
    QTest::addColumn<QString>("way");
    QTest::newRow("fits") << "Anne Roy" << 20.0 << 1.0 << "as it is";
    // Seventeen characters for a width of 15.5: slightly smaller type is enough, and the single
    // line of height leaves no room for a second.
    QTest::newRow("a little too long") << "Wilhelmina Oranje" << 15.5 << 1.0 << "smaller";
    // Thirty-four characters cannot shrink into a width of 16 above the smallest size of 7 points,
    // but the height of 2.5 lines has room for two.
    QTest::newRow("two lines") << "Wilhelmina Charlotte Oranje-Nassau" << 16.0 << 2.5 << "two lines";
    // Even at 7 of 10 points the 27 characters need about 19 of the 16 widths, and two lines of
    // that size need about 1.4 lines of height where there is one. Only shortening is left.
    QTest::newRow("initials") << "Wilhelmina Charlotte Oranje" << 16.0 << 1.0 << "initials";
}

// A name too wide for its box is set smaller, then on two lines, then with its given names as
// initials; what is drawn fits the width and keeps the whole last name.
void TestChartCompositorObjectsContainer::namesAreFittedBeforeTheyAreCut()
{
    QFETCH(QString, name);
    QFETCH(double, widthInCharacters);
    QFETCH(double, lineHeights);
    QFETCH(QString, way);
    QFont font;
    font.setPointSizeF(10);
    font.setBold(true);
    const QFontMetricsF full(font);
    const double width = full.averageCharWidth() * widthInCharacters;
    const double height = full.height() * lineHeights;
    const ChartRenderer::FittedName fitted = ChartRenderer::fitName(name, font, width, height);
    // Measured with the font that came back, not the one passed in, since the fitting may have
    // reduced its size.
    const QFontMetricsF m(fitted.font);
    for (const QString &line : fitted.lines)
        QVERIFY2(m.horizontalAdvance(line) <= width, qPrintable(line));
    // The half unit allows for rounding in the font's line height, which need not shrink exactly
    // with the point size.
    QVERIFY(m.height() * fitted.lines.size() <= height + 0.5);
    QVERIFY(fitted.font.pointSizeF() >= 7 - 1e-9);
    const QString shown = fitted.lines.join(QLatin1Char(' '));
    // The last word of the name stands for the last name, and it must come through uncut in each
    // of the ways.
    QVERIFY2(shown.endsWith(name.section(QLatin1Char(' '), -1)), qPrintable(shown));
    if (way == QLatin1String("as it is")) {
        QCOMPARE(fitted.lines, QStringList{name});
        QCOMPARE(fitted.font.pointSizeF(), 10.0);
    } else if (way == QLatin1String("smaller")) {
        QCOMPARE(fitted.lines, QStringList{name});
        QVERIFY(fitted.font.pointSizeF() < 10);
    } else if (way == QLatin1String("two lines")) {
        QCOMPARE(fitted.lines.size(), 2);
        // Joining the lines with a space gives the name back, so the break fell on a space and no
        // letters were lost.
        QCOMPARE(shown, name);
    } else {
        QCOMPARE(fitted.lines.size(), 1);
        // Both given names are reduced, not just the first: "Wilhelmina Charlotte" becomes "W. C.
        // ".
        QVERIFY2(shown.startsWith(QLatin1String("W. C. ")), qPrintable(shown));
    }
}

void TestChartCompositorObjectsContainer::linksStandOutOnADarkBackground_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// A link to a person drawn elsewhere stands out from the chart's background in either
// appearance: its outline and name differ clearly in lightness from what lies around it.
void TestChartCompositorObjectsContainer::linksStandOutOnADarkBackground()
{
    QFETCH(bool, dark);
    ChartCompositorObjectsContainer c;
    c.setChartCompositorStyle(dark ? ChartCompositorStyle::darkStyle() : ChartCompositorStyle());
    auto *link = c.rootNode()->addNewSubObject<ChartCompositorLinkObject>(QStringLiteral("l0"));
    link->setFrame(QRectF(10, 10, 130, 26));
    link->setLabel(QStringLiteral("Wilhelmina Oranje"));
    // The link's frame of 130 by 26 with 10 pixels around it. The image is not filled beforehand,
    // so the margin read below has to be painted by draw() itself.
    QImage image(150, 46, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    ChartRenderer(&c).draw(&p);
    p.end();
    image.save(TestSupport::outputDirectory() + (dark ? "/chart-link-dark.png" : "/chart-link-light.png"));
    // Pixel (3, 3) is in the margin, outside the frame that starts at 10, so it shows the plain
    // background.
    const double background = QColor(image.pixel(3, 3)).lightnessF();
    double furthest = 0;
    // Covers exactly the link's frame and keeps the largest difference in lightness, in either
    // direction, so the same test serves light and dark.
    for (int y = 10; y < 36; ++y)
        for (int x = 10; x < 140; ++x)
            furthest = std::max(furthest, std::abs(QColor(image.pixel(x, y)).lightnessF() - background));
    // Lightness runs from 0 to 1, so the link has to differ from the background by more than half
    // the whole range.
    QVERIFY2(furthest > 0.5, qPrintable(QString::number(furthest)));
}

void TestChartCompositorObjectsContainer::teardownOfDeepTree()
{
    // A chain far deeper than the stack could recurse: queries and teardown stay iterative.
    auto c = std::make_unique<ChartCompositorObjectsContainer>();
    // Moves down one level per step, so each group becomes the parent of the next and the tree is
    // a single chain.
    BaseChartCompositorObject *parent = c->rootNode();
    for (int i = 0; i < 200000; ++i)
        parent = parent->addNewSubObject<ChartCompositorGroupObject>(QString::number(i));
    // The last group added is the deepest, so the search has to go down all 200000 levels to find
    // it.
    QVERIFY(c->rootNode()->findSubObjectWithIdentifier(QStringLiteral("199999")));
    c->teardown();
    // A second call meets a tree that is already empty and must leave it so.
    c->teardown();
    QVERIFY(!c->hasAnyContentInRootNode());
}

// The slots defined below this line are still part of the test, since the class above declares
// them. The .moc include is needed because a class with Q_OBJECT is declared in a source file and
// not in a header.
ALR_TEST_MAIN(TestChartCompositorObjectsContainer)
#include "tst_chartcompositorobjectscontainer.moc"

void TestChartCompositorObjectsContainer::aTransactionIsOneUndoStepAndOneReport()
{
    auto chart = smallChart();
    // Gives the container its undo stack; without this call undoStack() is null, as the next test
    // shows.
    chart->prepareForEditing();
    ChangeRecorder recorder;
    // Attached once the chart is built, so the recorder sees none of the building.
    chart->setChangesDelegate(&recorder);
    BaseChartCompositorObject *a = chart->rootNode()->findSubObjectWithIdentifier("a");
    BaseChartCompositorObject *b = chart->rootNode()->findSubObjectWithIdentifier("b");
    chart->beginTransaction(QStringLiteral("Move"));
    chart->moveObjects({a, b}, QPointF(10, 5));
    chart->setZOrderOfObject(b, 3);
    QVERIFY(recorder.types.isEmpty()); // nothing before the transaction ends
    chart->endTransaction();
    // The move contributes FrameChange and the new z-order StructureChange; both arrive as flags
    // of one report, not as two reports.
    QCOMPARE(recorder.types, QList<int>{ChartCompositorObjectsContainer::FrameChange |
                                        ChartCompositorObjectsContainer::StructureChange});
    // The boxes, and the line joining them, which went along.
    QCOMPARE(recorder.objects.first().mid(0, 2), (QList<BaseChartCompositorObject *>{a, b}));
    for (BaseChartCompositorObject *o : recorder.objects.first().mid(2))
        QCOMPARE(o->kind(), BaseChartCompositorObject::ShapeKind);
    // The offset is added to the old position: (0, 0) plus (10, 5).
    QCOMPARE(a->frame().topLeft(), QPointF(10, 5));
    // Moving two objects and changing a z-order make one step, so a single undo() has to take back
    // all of it.
    QCOMPARE(chart->undoStack()->count(), 1);

    chart->undoStack()->undo();
    QCOMPARE(a->frame().topLeft(), QPointF(0, 0));
    QCOMPARE(b->frame().topLeft(), QPointF(200, 0));
    QCOMPARE(b->zOrder(), 0.0);
    // Undoing is reported as well, and again only once for the whole step.
    QCOMPARE(recorder.types.size(), 2);
    chart->undoStack()->redo();
    QCOMPARE(b->frame().topLeft(), QPointF(210, 5));
    QCOMPARE(recorder.types.size(), 3);
    // The steps go before the objects they point at.
    chart->teardown();
    // The stack goes along with the objects, so no step is left that could be undone on an object
    // that no longer exists.
    QVERIFY(!chart->undoStack());
}

void TestChartCompositorObjectsContainer::editsWithoutAnEditorReportAtOnce()
{
    auto chart = smallChart();
    ChangeRecorder recorder;
    chart->setChangesDelegate(&recorder);
    BaseChartCompositorObject *far = chart->rootNode()->findSubObjectWithIdentifier("far");
    // Called outside a transaction, so the report has to come from the call itself.
    chart->setFrameOfObject(far, QRectF(0, 0, 10, 10));
    QVERIFY(!chart->undoStack());
    QCOMPARE(recorder.types, QList<int>{ChartCompositorObjectsContainer::FrameChange});
    // The same frame again changes nothing.
    chart->setFrameOfObject(far, QRectF(0, 0, 10, 10));
    // The new frame is compared with the old one first, so an edit without effect makes no report.
    QCOMPARE(recorder.types.size(), 1);
}
