/*
 * Tests the report editor's controller on small reports: what can be selected, which operations a
 * selection allows, and how edits change the nodes. A test attaches a container to a controller,
 * selects nodes by index and then calls performEditOperation or writes to an inspector
 * configuration. Accepted edits are checked in the container and as steps on the undo stack, while
 * refused ones must return false and leave the nodes alone. The text run functions are also tested
 * directly, without a controller.
 */
#include "core/reports/ReportEditorController.h"
#include "core/reports/ReportNodesContainer.h"

#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QUndoStack>

// Makes the run type known to Qt's meta-type system, which the QList<ReportTextRun> columns of the
// data tables go through.
Q_DECLARE_METATYPE(ReportTextRun)

// A small report: a heading, two paragraphs, a table and a spacer.
static std::unique_ptr<ReportNodesContainer> smallReport()
{
    auto container = std::make_unique<ReportNodesContainer>();
    container->setTitle(QStringLiteral("Report"));
    // The tests address these nodes by index: 0 heading, 1 and 2 paragraphs, 3 table, 4 spacer.
    // Adding or moving one here shifts the indexes and the count of 5 they expect.
    container->setNodes({ReportNode::heading(QStringLiteral("Title")), ReportNode::paragraph(QStringLiteral("One")),
                         ReportNode::paragraph(QStringLiteral("Two")),
                         ReportNode::table({{QStringLiteral("a"), QStringLiteral("b")}}, 1), ReportNode::spacer(10)});
    return container;
}

class TestReportEditorController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateEnvironment(); }
    // The renderer is static and so shared by all controllers. Qt Test calls this after every test
    // function and data row, so a renderer set in one does not reach the next.
    void cleanup() { ReportEditorController::setPDFPageRenderer({}); }

    void selectionKeepsValidIndexesInOrder()
    {
        // Declared before the controller and therefore destroyed after it, because the controller
        // is given only a plain pointer.
        auto report = smallReport();
        ReportEditorController controller;
        controller.setReportNodesContainer(report.get());
        QCOMPARE(report->editorController(), &controller);
        // Created after the report is attached, so the count below covers nothing but the
        // selection call.
        QSignalSpy changed(&controller, &ReportEditorController::selectionChanged);
        // The second 2 is dropped, 99 and -1 lie outside the five nodes, and the rest is sorted,
        // which leaves {1, 2} and a single signal.
        controller.setSelectedNodeIndexes({2, 1, 2, 99, -1});
        QCOMPARE(controller.selectedNodeIndexes(), QList<int>({1, 2}));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!controller.selectionInformation().isSelectionInOneNode);
        QVERIFY(controller.allSelectedNodesOfSameType());
        controller.setSelectedNodeIndexes({0, 1});
        QVERIFY(!controller.allSelectedNodesOfSameType());
        // Read-only: nothing can be selected or done.
        controller.setIsInReadOnlyMode(true);
        // Switching the mode on drops the selection {0, 1} made just before; the call below shows
        // that a new one is refused too.
        QVERIFY(controller.selectedNodeIndexes().isEmpty());
        controller.setSelectedNodeIndexes({1});
        QVERIFY(controller.selectedNodeIndexes().isEmpty());
        QVERIFY(controller.allowedEditOperationsForCurrentSelection().isEmpty());
        QVERIFY(!controller.performEditOperation(ReportEditorController::AddTextOperation));
        QCOMPARE(report->nodesCount(), 5);
    }

    // Typed text keeps the runs around it; what is typed takes the style before it.
    void typingKeepsTheRuns_data()
    {
        QTest::addColumn<QList<ReportTextRun>>("runs");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<ReportTextRun>>("expected");
        // A run is a text with two style flags, the first of them for bold. Here each of the three
        // runs has a different style, so a wrongly assigned letter shows up.
        const QList<ReportTextRun> mixed{{"Born in ", false, false}, {"Bristol", true, false}, {" in 1850", false, true}};
        QTest::newRow("unchanged") << mixed << "Born in Bristol in 1850" << mixed;
        // The texts agree up to the end of "Bristol", so the extra letter may equally be taken as
        // typed right after the word. Both readings make it bold.
        QTest::newRow("inside the bold word")
            << mixed << "Born in Bristoll in 1850"
            << QList<ReportTextRun>{{"Born in ", false, false}, {"Bristoll", true, false}, {" in 1850", false, true}};
        // The new text falls on the border between a bold and a non-bold run, and the run before
        // the border wins.
        QTest::newRow("after the bold word takes its style")
            << mixed << "Born in Bristol, UK in 1850"
            << QList<ReportTextRun>{{"Born in ", false, false}, {"Bristol, UK", true, false}, {" in 1850", false, true}};
        // The capital B changes too, so "B" gives way to "He was b". Nothing stands before it to
        // take a style from, hence the first run's style.
        QTest::newRow("at the very start takes the first style")
            << mixed << "He was born in Bristol in 1850"
            << QList<ReportTextRun>{{"He was born in ", false, false}, {"Bristol", true, false}, {" in 1850", false, true}};
        // The emptied run disappears instead of staying as a run without text. Both spaces remain,
        // since each belongs to a neighbouring run.
        QTest::newRow("the bold word deleted")
            << mixed << "Born in  in 1850"
            << QList<ReportTextRun>{{"Born in ", false, false}, {" in 1850", false, true}};
        // Common to both texts are "Born in B" at the start and " 1850" at the end, so "ristol in"
        // becomes "ath". The kept B is bold, and the new letters follow it.
        QTest::newRow("a change across two runs")
            << mixed << "Born in Bath 1850"
            << QList<ReportTextRun>{{"Born in ", false, false}, {"Bath", true, false}, {" 1850", false, true}};
        QTest::newRow("everything replaced")
            << mixed << "x" << QList<ReportTextRun>{{"x", false, false}};
        // With no run to take a style from, the text becomes one plain run.
        QTest::newRow("into an empty text") << QList<ReportTextRun>{} << "New" << QList<ReportTextRun>{{"New", false, false}};
    }
    void typingKeepsTheRuns()
    {
        QFETCH(QList<ReportTextRun>, runs);
        QFETCH(QString, typed);
        QFETCH(QList<ReportTextRun>, expected);
        // The function gets only the old runs and the complete new text, so it has to find the
        // changed stretch by comparing the two.
        QCOMPARE(ReportEditorNodeConfiguration::runsAfterTyping(runs, typed), expected);
    }

    void stylingToggles_data()
    {
        // Positions count characters and the end is exclusive: "Born" is 0 to 4, "Bristol" is 8 to
        // 15, and the text has 15 characters.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QList<ReportTextRun>>("expected");
        // Over "Born in Bristol" with "Bristol" bold, making bold.
        QTest::newRow("a plain word becomes bold")
            << 0 << 4 << QList<ReportTextRun>{{"Born", true, false}, {" in ", false, false}, {"Bristol", true, false}};
        // Bold is taken away only when the whole range has it. The two runs then have the same
        // style and are joined into one.
        QTest::newRow("all bold already: plain again")
            << 8 << 15 << QList<ReportTextRun>{{"Born in Bristol", false, false}};
        // The range covers "in Bri", part plain and part bold, so all of it turns bold and joins
        // the "stol" that already was.
        QTest::newRow("partly bold: all bold")
            << 5 << 11 << QList<ReportTextRun>{{"Born ", false, false}, {"in Bristol", true, false}};
        QTest::newRow("nothing chosen") << 3 << 3
                                        << QList<ReportTextRun>{{"Born in ", false, false}, {"Bristol", true, false}};
        // The end 99 is cut to 15, which leaves "tol". That is bold throughout and so becomes
        // plain.
        QTest::newRow("beyond the text is clamped")
            << 12 << 99
            << QList<ReportTextRun>{{"Born in ", false, false}, {"Bris", true, false}, {"tol", false, false}};
    }
    void stylingToggles()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QList<ReportTextRun>, expected);
        const QList<ReportTextRun> runs{{"Born in ", false, false}, {"Bristol", true, false}};
        QCOMPARE(ReportEditorNodeConfiguration::runsWithStyleToggled(runs, start, end, ReportEditorNodeConfiguration::BoldStyle),
                 expected);
        // Through the controller: one undo step on the selected paragraph; nothing chosen is refused.
        auto report = std::make_unique<ReportNodesContainer>();
        report->setNodes({ReportNode::paragraph(runs)});
        ReportEditorController controller;
        controller.setReportNodesContainer(report.get());
        controller.setSelectedNodeIndexes({0});
        // Only the row with an empty range expects its input back. There the operation must return
        // false and add no undo step.
        const bool changes = expected != runs;
        // The character range travels as a QPoint, with x as the start and y as the end.
        QCOMPARE(controller.performEditOperation(ReportEditorController::BoldOperation, QPoint(start, end)), changes);
        QCOMPARE(report->nodes().at(0).runs, expected);
        QCOMPARE(report->undoManager()->count(), changes ? 1 : 0);
    }

    void allowedOperationsFollowTheSelection_data()
    {
        QTest::addColumn<QList<int>>("selection");
        // Lists are compared with their order, so these must name the operations in the order the
        // controller gives them: moves first, then bold and italic.
        QTest::addColumn<QList<int>>("additional");
        QTest::addColumn<bool>("deletes");
        using C = ReportEditorController;
        QTest::newRow("none") << QList<int>() << QList<int>() << false;
        // Words of a heading's or paragraph's text can be styled; a table's or spacer's not.
        QTest::newRow("first") << QList<int>{0}
                               << QList<int>{C::MoveDownOperation, C::BoldOperation, C::ItalicOperation} << true;
        // Node 2 has neighbours on both sides. Node 0 cannot move up, and node 4, the last of the
        // five, cannot move down.
        QTest::newRow("middle") << QList<int>{2}
                                << QList<int>{C::MoveUpOperation, C::MoveDownOperation, C::BoldOperation,
                                              C::ItalicOperation}
                                << true;
        QTest::newRow("table") << QList<int>{3} << QList<int>{C::MoveUpOperation, C::MoveDownOperation} << true;
        QTest::newRow("last") << QList<int>{4} << QList<int>{C::MoveUpOperation} << true;
        // Two nodes allow no move, styling or deletion, even though both are paragraphs.
        QTest::newRow("across nodes") << QList<int>{1, 2} << QList<int>() << false;
    }
    void allowedOperationsFollowTheSelection()
    {
        QFETCH(QList<int>, selection);
        QFETCH(QList<int>, additional);
        QFETCH(bool, deletes);
        auto report = smallReport();
        ReportEditorController controller;
        controller.setReportNodesContainer(report.get());
        controller.setSelectedNodeIndexes(selection);
        QCOMPARE(controller.allowedAdditionalEditOperationsForCurrentSelection(), additional);
        QCOMPARE(controller.canDeleteSelection(), deletes);
        // Whatever is selected, the same nodes can be added.
        using C = ReportEditorController;
        // The PDF operation is absent because no renderer is set while this test runs.
        QCOMPARE(controller.allowedEditOperationsForCurrentSelection(),
                 (QList<int>{C::AddTextOperation, C::AddHeadingOperation, C::AddImageOperation, C::AddPageBreakOperation,
                             C::AddSpacerOperation}));
        // A refused deletion leaves all five nodes; an accepted one removes the single selected
        // node, which makes four.
        QCOMPARE(controller.performEditOperation(C::DeleteOperation), deletes);
        QCOMPARE(report->nodesCount(), deletes ? 4 : 5);
    }

    void theAddOperationsListPDFOnlyWithARenderer()
    {
        auto report = smallReport();
        ReportEditorController controller;
        controller.setReportNodesContainer(report.get());
        QVERIFY(!controller.allowedEditOperationsForCurrentSelection().contains(
            ReportEditorController::AddPDFDataOperation));
        // The data starts as a PDF does, so it is the lack of a renderer that makes this fail.
        QVERIFY(!controller.performEditOperation(ReportEditorController::AddPDFDataOperation, QByteArray("%PDF")));
        // Data starting with %PDF yields two pages, anything else an empty list, which the
        // controller must treat as unreadable.
        ReportEditorController::setPDFPageRenderer([](const QByteArray &data) {
            return data.startsWith("%PDF") ? QList<QImage>{QImage(20, 30, QImage::Format_RGB32),
                                                           QImage(20, 30, QImage::Format_RGB32)}
                                           : QList<QImage>();
        });
        QVERIFY(controller.allowedEditOperationsForCurrentSelection().contains(
            ReportEditorController::AddPDFDataOperation));
        // Runs while the renderer is set, so that the name of the PDF operation is checked as
        // well.
        for (int operation : controller.allowedEditOperationsForCurrentSelection())
            QVERIFY(!ReportEditorController::localizedNameForEditOperation(operation).isEmpty());
        // Unreadable data changes nothing; two pages come in with a break between them.
        QVERIFY(!controller.performEditOperation(ReportEditorController::AddPDFDataOperation, QByteArray("junk")));
        QCOMPARE(report->nodesCount(), 5);
        controller.setSelectedNodeIndexes({0});
        QVERIFY(controller.performEditOperation(ReportEditorController::AddPDFDataOperation, QByteArray("%PDF-1.4")));
        // Two pictures and the break between them make 5 + 3 = 8 nodes. They follow the selected
        // node 0 at indexes 1 to 3, and only the first of them ends up selected.
        QCOMPARE(report->nodesCount(), 8);
        QCOMPARE(report->nodes().at(1).kind, ReportNode::Image);
        QCOMPARE(report->nodes().at(2).kind, ReportNode::PageBreak);
        QCOMPARE(report->nodes().at(3).kind, ReportNode::Image);
        QCOMPARE(controller.selectedNodeIndexes(), QList<int>{1});
    }

    void editsAreUndoableSteps()
    {
        auto report = smallReport();
        const QList<ReportNode> original = report->nodes();
        ReportEditorController controller;
        controller.setReportNodesContainer(report.get());
        QUndoStack *stack = controller.undoStack();
        QVERIFY(stack);
        // A text goes after the selection and is selected.
        controller.setSelectedNodeIndexes({1});
        QVERIFY(controller.performEditOperation(ReportEditorController::AddTextOperation));
        QCOMPARE(report->nodesCount(), 6);
        QCOMPARE(report->nodes().at(2).kind, ReportNode::Paragraph);
        QCOMPARE(controller.selectedNodeIndexes(), QList<int>{2});
        // A null picture is refused; a large one is scaled into the limit.
        QVERIFY(!controller.performEditOperation(ReportEditorController::AddImageOperation, QVariant::fromValue(QImage())));
        // The new text at index 2 is still selected after the refusal, so the picture goes in at
        // 3.
        QVERIFY(controller.performEditOperation(ReportEditorController::AddImageOperation,
                                                QVariant::fromValue(QImage(9000, 100, QImage::Format_RGB32))));
        QCOMPARE(report->nodes().at(3).image.width(), ReportEditorController::MaximumPictureSide);
        // The picture is selected after its insertion, so the move acts on it: it changes places
        // with the text, and the selection goes along to index 2.
        QVERIFY(controller.performEditOperation(ReportEditorController::MoveUpOperation));
        QCOMPARE(report->nodes().at(2).kind, ReportNode::Image);
        QCOMPARE(controller.selectedNodeIndexes(), QList<int>{2});
        QVERIFY(controller.performEditOperation(ReportEditorController::DeleteOperation));
        QCOMPARE(report->nodesCount(), 6);
        // Four steps for text, picture, move and deletion; the refused null picture left none.
        QCOMPARE(stack->count(), 4);
        // Undo all the way gives the nodes back exactly; the selection keeps to the nodes.
        controller.setSelectedNodeIndexes({5});
        while (stack->canUndo())
            stack->undo();
        QCOMPARE(report->nodes(), original);
        QVERIFY(controller.selectedNodeIndexes().isEmpty());
        // Only the first step is repeated, the added text, which gives 5 + 1 nodes.
        stack->redo();
        QCOMPARE(report->nodesCount(), 6);
    }

    void inspectorOptionsWriteToAllSelectedNodes()
    {
        auto report = smallReport();
        ReportEditorController controller;
        controller.setReportNodesContainer(report.get());
        QSignalSpy options(&controller, &ReportEditorController::configurationsToDisplayChanged);
        controller.setSelectedNodeIndexes({1, 2});
        QCOMPARE(controller.configurationsToDisplay().size(), 1);
        auto *configuration = dynamic_cast<ReportEditorNodeConfiguration *>(controller.configurationsToDisplay().first());
        QVERIFY(configuration);
        // With several nodes selected, the value shown is that of the first one.
        QCOMPARE(configuration->value(QStringLiteral("text")).toString(), QStringLiteral("One"));
        configuration->setValue(QStringLiteral("text"), QVariant(QStringLiteral("Changed")));
        QCOMPARE(report->nodes().at(1).plainText(), QStringLiteral("Changed"));
        QCOMPARE(report->nodes().at(2).plainText(), QStringLiteral("Changed"));
        // Both paragraphs changed through one setValue call, and a single undo step has to cover
        // them together.
        QCOMPARE(controller.undoStack()->count(), 1);
        controller.undoStack()->undo();
        QCOMPARE(report->nodes().at(2).plainText(), QStringLiteral("Two"));
        // The same configuration object is read after the undo, so it must still be valid and give
        // the node's present text, not the one written through it.
        QCOMPARE(configuration->value(QStringLiteral("text")).toString(), QStringLiteral("One"));
        // Different kinds or a table: no options.
        controller.setSelectedNodeIndexes({0, 1});
        QVERIFY(controller.configurationsToDisplay().isEmpty());
        controller.setSelectedNodeIndexes({3});
        QVERIFY(controller.configurationsToDisplay().isEmpty());
        controller.setSelectedNodeIndexes({0});
        QCOMPARE(controller.configurationsToDisplay().size(), 1);
        // The selection was set four times. A lower bound is used so that further signals, for
        // instance from the edit or the undo, do no harm.
        QVERIFY(options.count() >= 4);
    }

    void thePageStyleIsAnUndoableStep()
    {
        auto report = smallReport();
        ReportEditorController controller;
        controller.setReportNodesContainer(report.get());
        QSignalSpy nodes(&controller, &ReportEditorController::nodesChanged);
        ReportPageBackgroundRendererValues values = report->pageBackgroundRendererConfiguration();
        // Values equal to the current ones are refused. The signal count of 1 further down shows
        // that this call announced nothing.
        QVERIFY(!controller.setPageBackgroundRendererValues(values));
        values.headerText = QStringLiteral("Family");
        values.drawsBorder = true;
        QVERIFY(controller.setPageBackgroundRendererValues(values));
        QCOMPARE(report->pageBackgroundRendererConfiguration(), values);
        QCOMPARE(nodes.count(), 1);
        // Header text and border were set in one call, so one undo step holds them both.
        controller.undoStack()->undo();
        QVERIFY(report->pageBackgroundRendererConfiguration().headerText.isEmpty());
    }
};

QTEST_MAIN(TestReportEditorController)
#include "tst_reporteditorcontroller.moc"
