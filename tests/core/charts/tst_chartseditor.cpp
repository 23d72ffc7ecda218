/*
 * Edits a small chart the way a user would and checks what changes, what is reported and what undo
 * restores. Most tests start from the same four objects, attach them to an editor, select some and
 * then change them through the editor, its option set or the container. The container owns the
 * objects and the undo stack, so a test keeps plain pointers to objects and compares step counts
 * before and after an action. Expected positions follow from the fixed frames of the three boxes,
 * which together cover 660 by 70 units. The rest covers line geometry, picture limits and storing.
 */
#include "support/TestSupport.h"

#include "core/charts/BackgroundGeneratorChartCompositorObject.h"
#include "core/charts/ChartCompositorGroupObject.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorObjectsContainerChangesDelegate.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartCompositorShapeObject.h"
#include "core/charts/ChartRenderer.h"
#include "core/charts/ChartsEditor.h"
#include "core/charts/ChartsEditorDelegate.h"
#include "core/charts/ChartsEditorObjectConfiguration.h"
#include "core/charts/EditorImageGeneratorChartCompositorObject.h"
#include "core/charts/EditorLineGeneratorChartCompositorObject.h"
#include "core/charts/EditorTextGeneratorChartCompositorObject.h"
#include "core/configuration/BaseConfiguration.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QUndoStack>

namespace {

ChartCompositorPersonItemObject *addBox(ChartCompositorObjectsContainer &c, const QString &id, const QRectF &frame,
                                        int gender = 0)
{
    // The root node owns the new box; the returned pointer only refers to it. One id serves as
    // identifier, person id and text, so a box can later be found by the name it was given.
    auto *box = c.rootNode()->addNewSubObject<ChartCompositorPersonItemObject>(id);
    box->setPersonUniqueID(id);
    box->setFrame(frame);
    box->setGender(gender);
    box->setTextLines({id});
    return box;
}

// Three boxes in a row and a built connector line, ready for editing.
std::shared_ptr<ChartCompositorObjectsContainer> chart()
{
    // The order of adding matters: the connector is the fourth child, and a test below takes it by
    // index 3. Changing a frame here shifts the expected numbers of the background, alignment and
    // grid tests.
    auto c = std::make_shared<ChartCompositorObjectsContainer>();
    addBox(*c, QStringLiteral("a"), QRectF(0, 0, 100, 40));
    addBox(*c, QStringLiteral("b"), QRectF(200, 13, 100, 40), 1);
    addBox(*c, QStringLiteral("c"), QRectF(600, 30, 60, 40));
    auto *line = c->rootNode()->addNewSubObject<ChartCompositorShapeObject>();
    // Runs from the middle of a's right edge, 0 + 20, to the middle of b's left edge, 13 + 20 =
    // 33.
    line->setPoints({QPointF(100, 20), QPointF(200, 33)});
    c->prepareForEditing();
    return c;
}

BaseChartCompositorObject *object(ChartCompositorObjectsContainer &c, const char *id)
{
    return c.rootNode()->findSubObjectWithIdentifier(QString::fromLatin1(id));
}

struct ChangeCounter : ChartCompositorObjectsContainerChangesDelegate
{
    int reports = 0;
    int types = 0;
    void chartCompositorObjectsContainerDidChange(ChartCompositorObjectsContainer *, int changeTypes,
                                                  const QList<BaseChartCompositorObject *> &) override
    {
        ++reports;
        // Bits from all reports are gathered, so a test asks for a kind of change with a bitwise
        // and, not by equality.
        types |= changeTypes;
    }
};

struct SelectionRecorder : ChartsEditorDelegate
{
    QList<QList<BaseChartCompositorObject *>> selections;
    void chartsEditorDidChangeSelectedObjectsFromToNewSelectedObjects(
        ChartsEditor *, const QList<BaseChartCompositorObject *> &,
        const QList<BaseChartCompositorObject *> &newSelection) override
    {
        // Keeps one entry per report, so the size of the list tells how often the selection was
        // announced.
        selections << newSelection;
    }
};

// Encodes a real PNG in memory, so the picture tests pass through actual decoding with an exact
// pixel size.
QByteArray pngOfSize(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

BaseConfiguration *editorConfiguration(ChartsEditor &editor)
{
    const auto list = editor.configurationsToDisplay();
    // Null means that the editor offers no options for the selection, or that the first set is not
    // a BaseConfiguration.
    return list.isEmpty() ? nullptr : dynamic_cast<BaseConfiguration *>(list.first());
}

} // namespace

class TestChartsEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addAndRemoveAreOneUndoStepEach()
    {
        auto c = chart();
        ChangeCounter counter;
        c->addDelegate(&counter);
        const int before = c->objectsCount();
        // Ownership passes to the container. The plain pointer is compared again after undo and
        // redo, which works because the same object has to come back, not a copy of it.
        auto *line = c->addObject(std::make_unique<EditorLineGeneratorChartCompositorObject>(c.get(), QStringLiteral("l")));
        QCOMPARE(c->objectsCount(), before + 1);
        QCOMPARE(counter.reports, 1);
        QVERIFY(counter.types & ChartCompositorObjectsContainer::StructureChange);
        // Two objects leave in one call, from before + 1 to before - 1, and a single undo must
        // bring both back.
        c->removeObjects({line, object(*c, "a")});
        QCOMPARE(c->objectsCount(), before - 1);
        QVERIFY(!c->containsObject(line));
        c->undoStack()->undo(); // the removal
        QCOMPARE(c->objectsCount(), before + 1);
        QVERIFY(c->containsObject(line));
        // Put back where it was: the box is again the first object.
        QCOMPARE(c->rootNode()->subObjects().front().get(), object(*c, "a"));
        c->undoStack()->undo(); // the addition
        QCOMPARE(c->objectsCount(), before);
        c->undoStack()->redo();
        QVERIFY(c->containsObject(line));
        // The counter was created after the chart and is destroyed before it, so it is taken off
        // the delegate list first.
        c->removeDelegate(&counter);
    }

    void orderingKeepsTheBackgroundBehind()
    {
        auto c = chart();
        ChartsEditor editor;
        editor.setChartCompositorObjectsContainer(c);
        BackgroundGeneratorChartCompositorObject *background =
            editor.getOrUpdateBackgroundGeneratorChartCompositorObjectForEdit();
        // The boxes cover 0 to 660 across and 0 to 70 down. A margin of 40 on each side gives a
        // frame starting at -40, -40 that is 660 + 80 = 740 wide and 70 + 80 = 150 high.
        QVERIFY(background);
        // Around everything else, with its margin.
        QCOMPARE(background->frame(), QRectF(-40, -40, 740, 150));
        // Asking again returns the same object, so a chart does not collect several backgrounds.
        QCOMPARE(editor.getOrUpdateBackgroundGeneratorChartCompositorObjectForEdit(), background);
        BaseChartCompositorObject *a = object(*c, "a"), *b = object(*c, "b");
        c->bringSubObjectsToFront({a});
        for (const auto &o : c->rootNode()->subObjects())
            if (o.get() != a)
                QVERIFY(a->zOrder() > o->zOrder());
        // Back means behind the other objects but still in front of the background.
        c->sendSubObjectsToBack({b});
        QVERIFY(b->zOrder() < a->zOrder());
        QVERIFY(b->zOrder() > background->zOrder());
        // Even when sent to the back itself, the background stays at its one fixed depth and does
        // not sink further.
        c->sendSubObjectsToBack({background});
        QCOMPARE(background->zOrder(), BackgroundGeneratorChartCompositorObject::BackgroundZOrder);
        ChartRenderer renderer(c.get());
        // The first object in the list is the rearmost one. Box a lies in this rectangle as well
        // and must come after the background.
        QCOMPARE(renderer.objectsInRect(QRectF(0, 0, 10, 10)).first(), background);
    }

    void selectionKeepsOnlyObjectsOfTheChart()
    {
        auto c = chart();
        ChartsEditor editor;
        SelectionRecorder recorder;
        editor.addDelegate(&recorder);
        editor.setChartCompositorObjectsContainer(c);
        auto stranger = std::make_unique<ChartCompositorPersonItemObject>(QStringLiteral("x"));
        BaseChartCompositorObject *a = object(*c, "a");
        // The list holds an object of no chart, a twice, and the root node; just one a may remain.
        editor.setSelectedObjects({a, stranger.get(), a, c->rootNode()});
        QCOMPARE(editor.selectedObjects(), QList<BaseChartCompositorObject *>{a});
        // Selecting what is already selected is not reported, so the count stays at 1. Setting the
        // chart earlier was not reported either.
        editor.setSelectedObjects({a});
        QCOMPARE(recorder.selections.size(), 1);
        // A removed object leaves the selection, and an undo does not bring the selection back.
        editor.deleteSelectedObjects();
        QVERIFY(editor.selectedObjects().isEmpty());
        // Deleting emptied the selection, and that is the second report.
        QCOMPARE(recorder.selections.size(), 2);
        editor.setIsInReadOnlyMode(true);
        // In read-only mode even an object that belongs to the chart is not selected.
        editor.setSelectedObjects({object(*c, "b")});
        QVERIFY(editor.selectedObjects().isEmpty());
        editor.removeDelegate(&recorder);
    }

    void optionSetsFollowTheSelection_data()
    {
        QTest::addColumn<QStringList>("kinds"); // what is selected
        QTest::addColumn<bool>("hasOptions");
        QTest::newRow("nothing") << QStringList() << false;
        QTest::newRow("one box") << QStringList{"box"} << true;
        // Objects of one kind share an option set. A box together with a line has none, and
        // neither has the connector that belongs to the built chart.
        QTest::newRow("two boxes") << QStringList{"box", "box2"} << true;
        QTest::newRow("box and line") << QStringList{"box", "line"} << false;
        QTest::newRow("text") << QStringList{"text"} << true;
        QTest::newRow("built line") << QStringList{"shape"} << false;
    }
    void optionSetsFollowTheSelection()
    {
        QFETCH(QStringList, kinds);
        QFETCH(bool, hasOptions);
        auto c = chart();
        ChartsEditor editor;
        editor.setChartCompositorObjectsContainer(c);
        auto *line = c->addObject(std::make_unique<EditorLineGeneratorChartCompositorObject>(c.get(), QStringLiteral("l")));
        auto *text = c->addObject(std::make_unique<EditorTextGeneratorChartCompositorObject>(c.get(), QStringLiteral("t")));
        QList<BaseChartCompositorObject *> selection;
        // Turns the words of the row into objects. The line and the text were added after the four
        // objects of the chart, so index 3 is still the built connector.
        for (const QString &k : kinds)
            selection << (k == "box" ? object(*c, "a") : k == "box2" ? object(*c, "b") : k == "line" ? line
                          : k == "text" ? text : c->rootNode()->subObjects()[3].get());
        editor.setSelectedObjects(selection);
        QCOMPARE(!editor.configurationsToDisplay().isEmpty(), hasOptions);
    }

    void anOptionChangeIsOneUndoStepForAllSelected()
    {
        auto c = chart();
        ChartsEditor editor;
        editor.setChartCompositorObjectsContainer(c);
        auto *a = static_cast<ChartCompositorPersonItemObject *>(object(*c, "a"));
        auto *b = static_cast<ChartCompositorPersonItemObject *>(object(*c, "b"));
        editor.setSelectedObjects({a, b});
        // Attached after the selection was made, so it counts only option sets that are rebuilt
        // because of the change or its undo.
        QSignalSpy rebuilt(&editor, &ChartsEditor::configurationsToDisplayChanged);
        BaseConfiguration *options = editorConfiguration(editor);
        QVERIFY(options);
        // The first box's colour (the style's for its sex) is shown.
        QCOMPARE(options->value("boxFillColor").value<QColor>(), c->chartCompositorStyle().boxFillColorForGender(0));
        // Counted now so that one option change for two boxes can be shown to add exactly one
        // step.
        const int steps = c->undoStack()->count();
        options->setValue("boxFillColor", QColor(Qt::green));
        QCOMPARE(a->boxFillColor(), QColor(Qt::green));
        QCOMPARE(b->boxFillColor(), QColor(Qt::green));
        QCOMPARE(c->undoStack()->count(), steps + 1);
        c->undoStack()->undo();
        // An invalid colour means that the box has none of its own, so undo must clear it and not
        // store the style's colour in the box.
        QVERIFY(!a->boxFillColor().isValid());
        // The panel shows the value again without being made anew.
        QCOMPARE(options->value("boxFillColor").value<QColor>(), c->chartCompositorStyle().boxFillColorForGender(0));
        QCOMPARE(rebuilt.count(), 0);
        // The same pointer as before: a panel bound to this option set stays bound to it through
        // the change and the undo.
        QCOMPARE(editorConfiguration(editor), options);
    }

    void theFirstBackgroundFillIsUndoneToTheColour()
    {
        auto c = chart();
        ChartsEditor editor;
        editor.setChartCompositorObjectsContainer(c);
        BackgroundGeneratorChartCompositorObject *background = editor.getOrUpdateBackgroundGeneratorChartCompositorObjectForEdit();
        editor.setSelectedObjects({background});
        BaseConfiguration *options = editorConfiguration(editor);
        // No fill is stored yet, so the option shows the plain background colour of the chart's
        // style.
        QCOMPARE(options->value("fill").value<ChartFillSettings>().solidColor(),
                 c->chartCompositorStyle().predominantBackgroundColor());
        ChartFillSettings fill;
        fill.setFillType(ChartFillSettings::LinearGradientFill);
        options->setValue("fill", QVariant::fromValue(fill));
        QVERIFY(background->hasFillSettings());
        c->undoStack()->undo();
        // Undo has to take the stored fill away altogether. Leaving a plain fill with the old
        // colour would look alike but count as a setting.
        QVERIFY(!background->hasFillSettings());
    }

    void aTextGrowsWithItsText()
    {
        auto c = chart();
        ChartsEditor editor;
        editor.setChartCompositorObjectsContainer(c);
        auto *text = static_cast<EditorTextGeneratorChartCompositorObject *>(
            c->addObject(std::make_unique<EditorTextGeneratorChartCompositorObject>(c.get(), QStringLiteral("t"))));
        QCOMPARE(text->frame().topLeft(), QPointF(0, 0));
        // A new text brings some content of its own and is already measured when it has been
        // added; an empty frame could not be clicked or compared.
        QVERIFY(text->frame().width() > 10);
        editor.setSelectedObjects({text});
        const QRectF before = text->frame();
        editorConfiguration(editor)->setValue("text", QStringLiteral("A much longer caption for the chart"));
        QVERIFY(text->frame().width() > before.width());
        // The text grows to both sides equally, so its centre stays where it was.
        QCOMPARE(text->frame().center(), before.center());
        c->undoStack()->undo();
        // A single undo takes back the frame together with the text that caused it to grow.
        QCOMPARE(text->frame(), before);
    }

    void alignModesNeedEnoughObjects_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("modes");
        QTest::newRow("one") << 1 << 0;
        // Two objects can be lined up in six ways. Distributing needs a third object between the
        // outer two, so the last two modes appear only then.
        QTest::newRow("two") << 2 << 6;
        QTest::newRow("three") << 3 << 8;
    }
    void alignModesNeedEnoughObjects()
    {
        QFETCH(int, selected);
        QFETCH(int, modes);
        auto c = chart();
        ChartsEditor editor;
        editor.setChartCompositorObjectsContainer(c);
        QList<BaseChartCompositorObject *> objects{object(*c, "a"), object(*c, "b"), object(*c, "c")};
        // Takes the first objects of the list, in order: a, then a and b, then all three.
        editor.setSelectedObjects(objects.mid(0, selected));
        QCOMPARE(editor.allPossibleAlignModeEnumsForCurrentSelection().size(), modes);
        for (int mode : editor.allPossibleAlignModeEnumsForCurrentSelection()) {
            QVERIFY(!ChartsEditor::localizedStringForAlignMode(mode).isEmpty());
            QVERIFY(!ChartsEditor::iconForAlignMode(mode).isNull());
        }
    }

    void aligning_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<QPointF>>("origins");
        // Each row lists the top left corners of a, b and c. Only the coordinate the mode works on
        // changes; here x becomes the smallest left edge, 0, and y is kept.
        QTest::newRow("left") << int(ChartsEditor::AlignLeftEdges)
                              << QList<QPointF>{{0, 0}, {0, 13}, {0, 30}};
        // The rightmost edge is 660. The boxes 100 wide start at 560, and c, which is 60 wide,
        // stays at 600.
        QTest::newRow("right") << int(ChartsEditor::AlignRightEdges)
                               << QList<QPointF>{{560, 0}, {560, 13}, {600, 30}};
        // The lowest edge is 30 + 40 = 70, so boxes 40 high start at 30.
        QTest::newRow("bottom") << int(ChartsEditor::AlignBottomEdges)
                                << QList<QPointF>{{0, 30}, {200, 30}, {600, 30}};
        // The middle of the range 0 to 70 is 35, less half a box height of 20 gives 15.
        QTest::newRow("centres vertically") << int(ChartsEditor::AlignVerticalCentres)
                                            << QList<QPointF>{{0, 15}, {200, 15}, {600, 15}};
        // 660 wide with 260 of boxes: two gaps of 200.
        QTest::newRow("distribute") << int(ChartsEditor::DistributeHorizontally)
                                    << QList<QPointF>{{0, 0}, {300, 13}, {600, 30}};
    }
    void aligning()
    {
        QFETCH(int, mode);
        QFETCH(QList<QPointF>, origins);
        auto c = chart();
        ChartsEditor editor;
        editor.setChartCompositorObjectsContainer(c);
        QList<BaseChartCompositorObject *> objects{object(*c, "a"), object(*c, "b"), object(*c, "c")};
        const int steps = c->undoStack()->count();
        // Works on the objects passed in; nothing has been selected in this test.
        editor.performAlignMode(mode, objects);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(objects[i]->frame().topLeft(), origins[i]);
        // Moving several boxes makes a single undo step.
        QCOMPARE(c->undoStack()->count(), steps + 1);
        c->undoStack()->undo();
        QCOMPARE(objects[1]->frame().topLeft(), QPointF(200, 13));
    }

    void realignmentModes()
    {
        auto c = chart();
        // b lies at y 13: off the grid; nothing is paginated and nothing was added.
        QCOMPARE(c->possibleRealignmentModeEnumNumbers(),
                 QList<int>{ChartCompositorObjectsContainer::SnapToGridRealignmentMode});
        c->performRealignmentMode(ChartCompositorObjectsContainer::SnapToGridRealignmentMode);
        // The nearest grid line to 13 is 10. The x of 200 is on the grid already and stays.
        QCOMPARE(object(*c, "b")->frame().topLeft(), QPointF(200, 10));
        // With nothing left off the grid the mode is no longer offered, so the list of modes
        // follows the current state of the chart.
        QVERIFY(c->possibleRealignmentModeEnumNumbers().isEmpty());
        // A line drawn far outside the chart can be brought in.
        auto *line = static_cast<EditorLineGeneratorChartCompositorObject *>(
            c->addObject(std::make_unique<EditorLineGeneratorChartCompositorObject>(c.get(), QStringLiteral("l"))));
        line->setPoints(QPointF(2000, 2000), QPointF(2050, 2010));
        QVERIFY(c->possibleRealignmentModeEnumNumbers().contains(
            ChartCompositorObjectsContainer::MoveAddedObjectsIntoChartRealignmentMode));
        c->performRealignmentMode(ChartCompositorObjectsContainer::MoveAddedObjectsIntoChartRealignmentMode);
        // The rectangle is the area the three boxes cover; touching it is enough, no exact place
        // is required.
        QVERIFY(QRectF(0, 0, 660, 70).intersects(line->frame()));
        // The line is moved as a whole. From 2000, 2000 to 2050, 2010 is a step of 50, 10, and it
        // must keep that length and direction.
        QCOMPARE(line->toPoint() - line->fromPoint(), QPointF(50, 10));
        // A mode that is not possible does nothing.
        const int steps = c->undoStack()->count();
        // Nothing is paginated here, so fitting pages is not possible, and not even an empty undo
        // step may be left behind.
        c->performRealignmentMode(ChartCompositorObjectsContainer::FitPagesToChartRealignmentMode);
        QCOMPARE(c->undoStack()->count(), steps);
        for (int mode : c->allRealignmentModeEnumNumbers())
            QVERIFY(!ChartCompositorObjectsContainer::localizedNameOfRealignmentMode(mode).isEmpty());
    }

    void theGridTakesBoxesInsideGroups()
    {
        auto c = std::make_shared<ChartCompositorObjectsContainer>();
        auto *group = c->rootNode()->addNewSubObject<ChartCompositorGroupObject>(QStringLiteral("g"));
        auto *box = group->addNewSubObject<ChartCompositorPersonItemObject>(QStringLiteral("b"));
        box->setFrame(QRectF(3, 13, 100, 40));
        c->prepareForEditing();
        // The only box lies inside a group, so the search for objects off the grid has to go below
        // the top level. Box 3, 13 then snaps to 0, 10.
        QVERIFY(c->possibleRealignmentModeEnumNumbers().contains(ChartCompositorObjectsContainer::SnapToGridRealignmentMode));
        c->performRealignmentMode(ChartCompositorObjectsContainer::SnapToGridRealignmentMode);
        QCOMPARE(box->frame().topLeft(), QPointF(0, 10));
    }

    void pageChangesAreUndoableAndRescale()
    {
        auto c = chart();
        auto *info = c->printInfo();
        c->scalePrintInfoToFitAllObjects(false, 0);
        QVERIFY(info->isPaginated());
        // Kept to check that undo returns to exactly this scale.
        const double oneAcross = info->scale();
        info->setValue(ChartCompositorObjectsContainerPrintInfo::UserPagesAcrossKey, 3);
        // The chart is a strip 660 wide and 70 high. Spread over three pages across it can be
        // drawn larger, and one row of pages is still enough, hence three page rectangles.
        QVERIFY(info->scale() > oneAcross);
        QCOMPARE(info->pageRectsForChartBounds(c->boundsOfTopLevelObjects()).size(), 3);
        c->undoStack()->undo();
        QCOMPARE(info->userPagesAcross(), 1);
        // Only the number of pages was set, yet the scale that was worked out from it comes back
        // in the same undo step.
        QCOMPARE(info->scale(), oneAcross);
        c->undoStack()->redo();
        QCOMPARE(info->userPagesAcross(), 3);
    }

    void lineFramesMoveTheirPoints()
    {
        // A line can be placed and moved without belonging to a container.
        EditorLineGeneratorChartCompositorObject line(nullptr, QStringLiteral("l"));
        line.setPoints(QPointF(10, 10), QPointF(110, 60));
        line.moveByDelta(QPointF(5, -5));
        QCOMPARE(line.fromPoint(), QPointF(15, 5));
        // After the move the line runs from 15, 5 to 115, 55, so its frame is 100 wide. Making it
        // 200 wide scales the end point to 15 + 200 = 215 and leaves y at 55.
        const QRectF f = line.frame();
        // Twice as wide: the end point moves right, the start stays.
        line.setFrame(f.adjusted(0, 0, 100, 0));
        QCOMPARE(line.fromPoint(), QPointF(15, 5));
        QCOMPARE(line.toPoint(), QPointF(215, 55));
    }

    void picturesPassTheLimits_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("png") << pngOfSize(40, 30) << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("text") << QByteArray("not a picture at all") << false;
        // One pixel over the limit on a single side is enough to be refused, however small the
        // picture is otherwise.
        QTest::newRow("too wide") << pngOfSize(EditorImageGeneratorChartCompositorObject::MaximumImageSide + 1, 1)
                                  << false;
        QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
        // Well-formed SVG is turned down like any other data that is not accepted.
        QTest::newRow("svg") << svg << false;
    }
    void picturesPassTheLimits()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, accepted);
        EditorImageGeneratorChartCompositorObject image(nullptr, QStringLiteral("i"));
        QCOMPARE(image.setImageData(data), accepted);
        // The return value and the stored picture must agree: refused data leaves no picture
        // behind.
        QCOMPARE(image.image().isNull(), !accepted);
        // An accepted picture takes its pixel size as the size of its frame.
        if (accepted)
            QCOMPARE(image.frame().size(), QSizeF(40, 30));
    }

    void editedObjectsSurviveStoring()
    {
        auto c = chart();
        ChartsEditor editor;
        editor.setChartCompositorObjectsContainer(c);
        auto *line = static_cast<EditorLineGeneratorChartCompositorObject *>(
            c->addObject(std::make_unique<EditorLineGeneratorChartCompositorObject>(c.get(), QStringLiteral("l"))));
        line->setPoints(QPointF(1, 2), QPointF(30, 40));
        // Only one end gets an arrow head, so the check on the copy would notice the two flags
        // being swapped.
        line->setArrowHeadAtEnd(true);
        line->setLineWidth(3);
        auto *text = static_cast<EditorTextGeneratorChartCompositorObject *>(
            c->addObject(std::make_unique<EditorTextGeneratorChartCompositorObject>(c.get(), QStringLiteral("t"))));
        // Has tags and a line break in it, to show that the text is stored as plain characters and
        // comes back unchanged.
        text->setText(QStringLiteral("<b>not markup</b>\nsecond line"));
        text->setHorizontalAlignment(Qt::AlignRight);
        auto *image = static_cast<EditorImageGeneratorChartCompositorObject *>(
            c->addObject(std::make_unique<EditorImageGeneratorChartCompositorObject>(c.get(), QStringLiteral("i"))));
        QVERIFY(image->setImageData(pngOfSize(8, 6)));
        image->setOpacity(0.5);
        image->setBorderWidth(2);
        static_cast<ChartCompositorPersonItemObject *>(object(*c, "a"))->setBoxFillColor(Qt::yellow);
        BackgroundGeneratorChartCompositorObject *background = editor.getOrUpdateBackgroundGeneratorChartCompositorObjectForEdit();
        background->setColor(Qt::darkBlue);
        ChartFillSettings gradient;
        gradient.setFillType(ChartFillSettings::RadialGradientFill);
        // The background now has both a plain colour and a fill. The fill is what the copy is
        // checked for.
        background->setFillSettings(gradient);

        Error error;
        auto copy = ChartCompositorObjectsContainer::deserializeFromData(c->serialize(), &error);
        // On failure the detail from the error is printed, which tells more than a bare false.
        QVERIFY2(!error, qPrintable(error.userInfo().value("detail").toString()));
        QCOMPARE(copy->objectsCount(), c->objectsCount());
        // The copy has objects of its own, so each is found by its identifier; the pointers from
        // above still lead into the original chart.
        auto *l = static_cast<EditorLineGeneratorChartCompositorObject *>(copy->rootNode()->findSubObjectWithIdentifier("l"));
        QCOMPARE(l->toPoint(), QPointF(30, 40));
        QVERIFY(l->arrowHeadAtEnd() && !l->arrowHeadAtStart());
        QCOMPARE(l->frame(), line->frame());
        auto *t = static_cast<EditorTextGeneratorChartCompositorObject *>(copy->rootNode()->findSubObjectWithIdentifier("t"));
        QCOMPARE(t->text(), text->text());
        QCOMPARE(t->horizontalAlignment(), int(Qt::AlignRight));
        auto *i = static_cast<EditorImageGeneratorChartCompositorObject *>(copy->rootNode()->findSubObjectWithIdentifier("i"));
        QCOMPARE(i->image().size(), QSize(8, 6));
        QCOMPARE(i->opacity(), 0.5);
        QCOMPARE(static_cast<ChartCompositorPersonItemObject *>(copy->rootNode()->findSubObjectWithIdentifier("a"))->boxFillColor(),
                 QColor(Qt::yellow));
        // This identifier was not chosen by the test, so it is read from the original background.
        const auto *b = static_cast<BackgroundGeneratorChartCompositorObject *>(
            copy->rootNode()->findSubObjectWithIdentifier(background->identifier()));
        QVERIFY(b && b->hasFillSettings());
        QCOMPARE(b->fillSettings(), gradient);
        // Everything draws.
        QImage canvas(800, 200, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        // No pixels are compared. The point is that a restored chart with each kind of object in
        // it can be drawn to the end.
        ChartRenderer(copy.get()).draw(&painter);
    }
};

ALR_TEST_MAIN(TestChartsEditor)
#include "tst_chartseditor.moc"
