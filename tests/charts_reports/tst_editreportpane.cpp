/*
 * Exercises the stand-alone report editor in a real window: selection, inspector, undo, file
 * import, leaving and storing. Each test gets a fresh window and reaches the editor in one of
 * three ways: from a generated report, from a stored one, or with a small report whose node
 * indexes are known. Changes go through the editor controller, the inspector's fields or the
 * pane's buttons, and are checked in the pane's node container, which also holds the undo history.
 * What is stored is checked separately through the SavedReport objects of the window's context.
 * Opening and leaving need the event loop, so the helpers wait for a loaded report and the tests
 * settle before they look for a question box.
 */
#include "support/TestSupport.h"

#include "app/tst_mainwindow_fixture.h"
#include "ChartPaneTestSupport.h"

#include "charts_reports/BaseReportViewerFunctionPaneController.h"
#include "charts_reports/EditReportInspectorFunctionPaneContainerSubViewController.h"
#include "charts_reports/EditReportPane.h"
#include "charts_reports/SavedReportsPane.h"
#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedReport.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/reports/ReportConfigurations.h"
#include "core/reports/ReportCreator.h"
#include "core/reports/ReportEditorController.h"
#include "core/reports/ReportNodesContainer.h"
#include "corewidgets/ReportEditorView.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QUndoStack>

using namespace MainWindowFixture;
using ChartPaneTestSupport::answerAlert;
using ChartPaneTestSupport::answerAlertWithCommonText;
using ChartPaneTestSupport::runEventLoop;
using ChartPaneTestSupport::visibleMessageBox;

namespace {

// Looks up the pane's own texts in the ReportPanes table, so the expected messages follow the
// language in use.
QString reportText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ReportPanes"));
}

// Objects marked as deleted are skipped, so the size of the list is the number of reports that
// really remain.
QList<SavedReport *> savedReports(ManagedObjectContext &context)
{
    QList<SavedReport *> reports;
    for (BaseObject *o : context.allObjectsOfEntity(QStringLiteral("SavedReport")))
        if (!o->isDeleted())
            reports << static_cast<SavedReport *>(o);
    return reports;
}

} // namespace

class TestEditReportPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownWindow> m_shown;

    // Null while another kind of pane is on top, so the waiting conditions below can call it at
    // any time.
    EditReportPane *currentEditor() const
    {
        return qobject_cast<EditReportPane *>(m_shown->window->pathPaneContainerController()->currentPaneController());
    }

    // Shows a report as a user would, by choosing its function, and returns its pane once it can
    // be edited. Null means a different pane came up or the report wasn't ready within 20 seconds.
    BaseReportViewerFunctionPaneController *openReport(const QString &function = QStringLiteral("PersonReport"))
    {
        m_shown->window->selectFunctionWithIdentifier(function);
        ShownWindow::settle(200);
        auto *pane = qobject_cast<BaseReportViewerFunctionPaneController *>(
            m_shown->window->pathPaneContainerController()->currentPaneController());
        // The layout alone isn't enough: the creator may still be rebuilding the report, and the
        // editor would then get unfinished content.
        if (!pane || !QTest::qWaitFor([pane] {
                return pane->reportView() && pane->reportView()->layout() && !pane->reportCreator()->isRebuilding();
            }, 20000))
            return nullptr;
        return pane;
    }

    // Builds the report first and then uses the report pane's own edit action, so the editor lies
    // above that pane in the path. Closing it leads back to the report.
    EditReportPane *openEditorFromReport(const QString &function = QStringLiteral("PersonReport"))
    {
        BaseReportViewerFunctionPaneController *report = openReport(function);
        // editReport is called directly below and not by a click, so the button's state is checked
        // here; otherwise a disabled button would go unnoticed.
        if (!report || !report->editButton() || !report->editButton()->isEnabled())
            return nullptr;
        report->editReport();
        if (!QTest::qWaitFor([this] { return currentEditor() && currentEditor()->reportNodesContainer(); }, 20000))
            return nullptr;
        ShownWindow::settle(200);
        return currentEditor();
    }

    // Opens a report by its stored object. The path is modified to present it and the earlier
    // report pane stays beneath, which is where the leaving test expects to return.
    EditReportPane *openEditorForSavedReport(SavedReport *saved)
    {
        auto description = FunctionPaneDescription::create(QStringLiteral("EditReportPane"), m_shown->context.get());
        description->setAttribute(QStringLiteral("savedReport"), QVariant::fromValue(static_cast<BaseObject *>(saved)));
        m_shown->window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
            description);
        if (!QTest::qWaitFor([this] { return currentEditor() && currentEditor()->reportNodesContainer(); }, 10000))
            return nullptr;
        ShownWindow::settle(200);
        return currentEditor();
    }

    // A report of known nodes in the editor: a heading, two paragraphs, a table and a spacer.
    EditReportPane *openEditorForKnownReport()
    {
        // The order matters because the tests select by index: 0 is the heading, 1 and 2 the
        // paragraphs "One" and "Two", 3 the table and 4 the spacer.
        ReportNodesContainer report;
        report.setNodes({ReportNode::heading(QStringLiteral("Title")), ReportNode::paragraph(QStringLiteral("One")),
                         ReportNode::paragraph(QStringLiteral("Two")),
                         ReportNode::table({{QStringLiteral("a"), QStringLiteral("b")}}, 1), ReportNode::spacer(10)});
        auto description = FunctionPaneDescription::create(QStringLiteral("EditReportPane"), m_shown->context.get());
        // The description carries only serialized nodes and no savedReport, so the editor treats
        // this as a report that hasn't been stored yet.
        description->setAttribute(QStringLiteral("nodesContainerData"), report.serialize());
        m_shown->window->pathPaneContainerController()->appendFunctionPaneWithFunctionPaneDescription(description);
        if (!QTest::qWaitFor([this] { return currentEditor() && currentEditor()->reportNodesContainer(); }, 10000))
            return nullptr;
        ShownWindow::settle(200);
        return currentEditor();
    }

    // Finds the right-hand column by name among the pane's sub views; the result is null if the
    // column is missing or of another type.
    EditReportInspectorFunctionPaneContainerSubViewController *inspector(EditReportPane *pane) const
    {
        return qobject_cast<EditReportInspectorFunctionPaneContainerSubViewController *>(
            pane->functionPaneContainerView()->functionPaneSubViewControllerWithName(EditReportPane::InspectorColumnName));
    }

private Q_SLOTS:
    void init()
    {
        clearDefaults();
        m_shown = ChartPaneTestSupport::windowWithTree(false, 0);
    }
    void cleanup()
    {
        // The chooser is set on the class and not on one pane, so a replacement would outlive its
        // test if it weren't cleared.
        EditReportPane::setFileChooser({});
        // A question left open by a failed test is dismissed before its window is destroyed.
        if (QMessageBox *box = visibleMessageBox())
            box->reject();
        m_shown.reset();
        QCoreApplication::processEvents();
    }

    void theReportPaneHandsItsReportToTheEditor()
    {
        EditReportPane *pane = openEditorFromReport();
        QVERIFY(pane);
        // Two panes: the report and the editor above it. The finish button depends on this, as the
        // last part of the test shows.
        QCOMPARE(m_shown->path()->count(), 2);
        QVERIFY(pane->reportNodesContainer()->nodesCount() > 0);
        QVERIFY(pane->reportEditorView()->layout());
        QCOMPARE(pane->reportEditorView()->zoomFactor(), EditReportPane::InitialZoomFactor);
        QCOMPARE(pane->zoomSlider()->value(), 90);
        QVERIFY(!pane->reportHasBeenChangedAfterSave());
        QVERIFY(!pane->undoButton()->isEnabled());
        QVERIFY(!pane->deleteButton()->isEnabled());
        QVERIFY(pane->addNodesPopupButton()->isEnabled());
        // The window's undo commands must reach the report's own history, so the pane hands out
        // the container's undo manager and not a separate one.
        QCOMPARE(pane->undoManagerToUseWhenPaneIsVisible(), pane->reportNodesContainer()->undoManager());
        QVERIFY(pane->additionalViewsForNavigationButtonBarLeftToStandardButtons().contains(
            pane->finishButtonBarButton()));
        QCOMPARE(inspector(pane)->placeholderLabel()->text(),
                 L10n::core("_Reports_Editor_Configurations_PleaseSelectObjectsToEditPlaceholder", "CoreReports"));
        // Alone in its path: no finish button.
        auto alone = pane->functionPaneDescription()->copy();
        // A copy of the description becomes the whole path. This leaves the present editor, and
        // since its report was never stored the question comes even without a change.
        m_shown->window->pathPaneContainerController()->replaceAllFunctionPanesWithFunctionPaneDescription(alone);
        QVERIFY(answerAlertWithCommonText("_Common_Discard"));
        // The old editor is current until the replacement is done, so the wait is for an editor
        // that is a different object.
        QTRY_VERIFY(currentEditor() && currentEditor() != pane);
        QCOMPARE(m_shown->path()->count(), 1);
        QVERIFY(!currentEditor()->additionalViewsForNavigationButtonBarLeftToStandardButtons().contains(
            currentEditor()->finishButtonBarButton()));
    }

    void theSelectionDrivesTheBarsAndTheInspector()
    {
        EditReportPane *pane = openEditorFromReport();
        QVERIFY(pane);
        ReportEditorController *controller = pane->editorController();
        // A click on the pages selects the node under it.
        ReportEditorView *view = pane->reportEditorView();
        // Holding the shared pointer keeps these pages alive even if the view makes a new layout
        // during the test.
        const std::shared_ptr<ReportLayout> pages = view->layout();
        const ReportPlacedItem item = pages->page(0)->items.front();
        // -1 means that no suitable point has been found yet; the search and the check after it
        // both rely on this.
        int page = -1;
        QPointF point;
        QPoint click;
        // Tries the visible area in steps of 4 pixels until a point falls on the first placed
        // item's node on page 0. The outer loop ends by itself because page is then no longer
        // negative.
        for (int y = 0; y < view->viewport()->height() && page < 0; y += 4)
            for (int x = 0; x < view->viewport()->width(); x += 4)
                if (view->pagePointForViewportPoint(QPoint(x, y), &page, &point) && page == 0 &&
                    pages->nodeIndexAtPoint(0, point) == item.nodeIndex) {
                    click = QPoint(x, y);
                    break;
                } else {
                    // The lookup may have filled in a page although the node was wrong. Without
                    // the reset the outer loop would stop at the end of this row and take it for a
                    // hit.
                    page = -1;
                }
        QVERIFY(page == 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, click);
        QCOMPARE(controller->selectedNodeIndexes(), QList<int>{item.nodeIndex});
        QVERIFY(pane->deleteButton()->isEnabled());
        // A panel is expected exactly when the clicked node's kind has options, so the check holds
        // whatever kind the report starts with.
        QCOMPARE(inspector(pane)->configurationView() != nullptr,
                 ReportEditorNodeConfiguration::kindHasOptions(pane->reportNodesContainer()->nodes().at(item.nodeIndex).kind));
        // Every selection rebuilds the centre group; across nodes delete is off and the centre empty.
        using C = ReportEditorController;
        const auto centreLabels = [pane] {
            QStringList labels;
            for (ButtonBarButton *button : pane->operationButtons())
                labels << button->label();
            return labels;
        };
        controller->setSelectedNodeIndexes({0, 1});
        QVERIFY(!pane->deleteButton()->isEnabled());
        QVERIFY(centreLabels().isEmpty());
        const QStringList styling{C::localizedNameForEditOperation(C::BoldOperation),
                                  C::localizedNameForEditOperation(C::ItalicOperation)};
        controller->setSelectedNodeIndexes({0});
        // The first node has nothing above it, so Move Up is missing here; node 1 below has both
        // directions.
        QCOMPARE(centreLabels(), QStringList{C::localizedNameForEditOperation(C::MoveDownOperation)} + styling);
        controller->setSelectedNodeIndexes({1});
        QCOMPARE(centreLabels(), (QStringList{C::localizedNameForEditOperation(C::MoveUpOperation),
                                              C::localizedNameForEditOperation(C::MoveDownOperation)} + styling));
        // The add menu lists exactly the allowed operations, all enabled.
        QMenu *menu = pane->menuForButtonBarPopUpButton(pane->addNodesPopupButton());
        // Each menu action carries its operation number as data. Collecting them in menu order
        // also allows a row to be found by its operation further down.
        QList<int> listed;
        for (QAction *action : menu->actions()) {
            listed << action->data().toInt();
            QVERIFY(action->isEnabled());
        }
        QCOMPARE(listed, controller->allowedEditOperationsForCurrentSelection());
        QVERIFY(listed.contains(ReportEditorController::AddPDFDataOperation));
        // A new text: one undo step, selected, the pages have the focus.
        const int count = pane->reportNodesContainer()->nodesCount();
        // The position in listed is the position in the menu, since one was filled from the other.
        menu->actions().at(listed.indexOf(ReportEditorController::AddTextOperation))->trigger();
        ShownWindow::settle();
        QCOMPARE(pane->reportNodesContainer()->nodesCount(), count + 1);
        // Node 1 was selected, so the new text went in right after it, at index 2, and took over
        // the selection.
        QCOMPARE(controller->selectedNodeIndexes(), QList<int>{2});
        QVERIFY(view->hasFocus());
        QVERIFY(pane->reportHasBeenChangedAfterSave());
        QVERIFY(pane->undoButton()->isEnabled());
        QVERIFY(inspector(pane)->configurationView());
        // The insertion is a single step: one undo brings back the old count and leaves something
        // to redo.
        pane->undo();
        QCOMPARE(pane->reportNodesContainer()->nodesCount(), count);
        QVERIFY(pane->redoButton()->isEnabled());
        TestSupport::grabToPng(m_shown->window.get(), "editreportpane-selection");
    }

    // The inspector shows the options of nodes of one kind, else one of its two explanations.
    void theInspectorExplainsWhatItCannotShow_data()
    {
        QTest::addColumn<QList<int>>("selection");
        // The key does double duty: it names the expected explanation, and when it is empty a
        // panel has to be there in its place.
        QTest::addColumn<QString>("placeholderKey"); // empty: a panel is shown
        const QString select = QStringLiteral("_Reports_Editor_Configurations_PleaseSelectObjectsToEditPlaceholder");
        const QString different = QStringLiteral("_Reports_Editor_Configurations_SelectedObjectsOfDifferentTypePlaceholder");
        QTest::newRow("nothing selected") << QList<int>() << select;
        QTest::newRow("a paragraph") << QList<int>{1} << QString();
        QTest::newRow("two paragraphs") << QList<int>{1, 2} << QString();
        // A table selected alone gets the same explanation as an empty selection, because there is
        // nothing to set for it.
        QTest::newRow("a table, which has no options") << QList<int>{3} << select;
        QTest::newRow("a heading and a paragraph") << QList<int>{0, 1} << different;
        // Mixed kinds are reported as such even though the table has no options of its own.
        QTest::newRow("a paragraph and a table") << QList<int>{2, 3} << different;
    }
    void theInspectorExplainsWhatItCannotShow()
    {
        QFETCH(QList<int>, selection);
        QFETCH(QString, placeholderKey);
        EditReportPane *pane = openEditorForKnownReport();
        QVERIFY(pane);
        // Starting from the spacer makes each row a real change of selection, including the row
        // that selects nothing.
        pane->editorController()->setSelectedNodeIndexes({4});
        pane->editorController()->setSelectedNodeIndexes(selection);
        ShownWindow::settle();
        EditReportInspectorFunctionPaneContainerSubViewController *column = inspector(pane);
        // Panel and explanation exclude each other: one of them exists and the other is null.
        QCOMPARE(column->configurationView() != nullptr, placeholderKey.isEmpty());
        QCOMPARE(column->placeholderLabel() != nullptr, !placeholderKey.isEmpty());
        if (!placeholderKey.isEmpty())
            QCOMPARE(column->placeholderLabel()->text(), L10n::core(placeholderKey, QStringLiteral("CoreReports")));
    }

    // The pages start under the top bar and go up to the inspector (no right inset).
    void theReportInsetsFollowTheLayoutMargins()
    {
        EditReportPane *pane = openEditorForKnownReport();
        QVERIFY(pane);
        auto *column = pane->functionPaneContainerView()->functionPaneSubViewControllerWithName(EditReportPane::EditColumnName);
        QVERIFY(column);
        const QMargins insets = pane->reportEditorView()->contentInsets();
        // Left, top and bottom come from the column's layout margins. The right inset is 0 because
        // the inspector begins there and the pages may run up to it.
        QCOMPARE(insets, QMargins(column->leftLayoutMargin(), column->topLayoutMargin(), 0, column->bottomLayoutMargin()));
        QVERIFY(insets.top() >= EditReportPane::TopBarHeight);
        QCOMPARE(pane->pathPaneBackgroundMode(), 12);
        // Inspector beside the pages, 249-519 wide.
        QWidget *inspectorView = inspector(pane)->contentView();
        QVERIFY(inspectorView->width() >= 249 && inspectorView->width() <= 519);
        QWidget *container = pane->functionPaneContainerView();
        // Positions are mapped into the shared container so they can be compared. One pixel lies
        // between them: pages that start at 0 and are 700 wide put the inspector at 701.
        QCOMPARE(inspectorView->mapTo(container, QPoint()).x(),
                 pane->reportEditorView()->mapTo(container, QPoint()).x() + pane->reportEditorView()->width() + 1);
    }

    void theInspectorSplitterStopsAtItsLimits_data()
    {
        // The inspector is to the right of the splitter, so a negative delta makes it wider: 319 +
        // 30 = 349. A drag of 5000 either way would go far beyond the limits and ends at 519 or
        // 249.
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("inspectorWidth");
        QTest::newRow("as it comes") << 0 << 319;
        QTest::newRow("a little wider") << -30 << 349;
        QTest::newRow("far left") << -5000 << 519;
        QTest::newRow("far right") << 5000 << 249;
    }
    void theInspectorSplitterStopsAtItsLimits()
    {
        QFETCH(int, delta);
        QFETCH(int, inspectorWidth);
        EditReportPane *pane = openEditorForKnownReport();
        QVERIFY(pane);
        FunctionPaneContainerView *view = pane->functionPaneContainerView();
        FunctionPaneContainerViewSplitterView *splitter =
            view->splitterForIdentifier(SavedObjectEditorSupport::InspectorSplitterIdentifier);
        QVERIFY(splitter);
        QVERIFY(splitter->setsRightMarginForBars());
        // Fixed bounds are used for the drag and for the measurement, so the result doesn't depend
        // on the size of the test window.
        const QRect bounds(0, 0, 1000, 600);
        // The drag handler is called directly; the width is then calculated for the same bounds,
        // without waiting for the window to lay itself out.
        pane->splitterHasBeenDraggedByDelta(splitter, delta, bounds);
        auto *column = view->functionPaneSubViewControllerWithName(EditReportPane::InspectorColumnName);
        QCOMPARE(pane->rectOfSubViewController(column, bounds, view).width(), inspectorWidth);
    }

    void filesComeInAsPicturesOrPDFPages()
    {
        EditReportPane *pane = openEditorFromReport();
        QVERIFY(pane);
        QTemporaryDir dir;
        const QString pdfPath = dir.filePath(QStringLiteral("two.pdf"));
        {
            // The inner block ends the painter and then the writer, in reverse order of their
            // declaration, so the PDF is complete before it is read.
            QPdfWriter writer(pdfPath);
            QPainter painter(&writer);
            painter.drawText(100, 100, QStringLiteral("first"));
            writer.newPage();
            painter.drawText(100, 100, QStringLiteral("second"));
        }
        const QString jpegPath = dir.filePath(QStringLiteral("p.jpg"));
        QImage jpeg(40, 30, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before it is saved.
        jpeg.fill(Qt::red);
        QVERIFY(jpeg.save(jpegPath, "JPEG"));
        const QString junkPath = dir.filePath(QStringLiteral("junk.pdf"));
        QFile junk(junkPath);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The name ends in .pdf but the content isn't one, so accepting the file by its extension
        // would be noticed.
        junk.write("not a file of any kind");
        junk.close();

        ReportNodesContainer *nodes = pane->reportNodesContainer();
        const int count = nodes->nodesCount();
        using C = ReportEditorController;
        // A PDF as a picture is its first page; a JPEG too; as PDF pages only a PDF.
        QVERIFY(pane->addFile(pdfPath, C::AddImageOperation));
        QCOMPARE(nodes->nodesCount(), count + 1);
        QVERIFY(pane->addFile(jpegPath, C::AddImageOperation));
        QCOMPARE(nodes->nodesCount(), count + 2);
        // The same picture that was just accepted is refused here, because this operation takes
        // PDF pages only.
        QVERIFY(!pane->addFile(jpegPath, C::AddPDFDataOperation));
        QVERIFY(!pane->addFile(junkPath, C::AddImageOperation));
        QVERIFY(!pane->addFile(dir.filePath(QStringLiteral("missing.pdf")), C::AddPDFDataOperation));
        // The three refused files must leave the report as it was, still with just the two
        // pictures.
        QCOMPARE(nodes->nodesCount(), count + 2);
        QVERIFY(pane->addFile(pdfPath, C::AddPDFDataOperation));
        QCOMPARE(nodes->nodesCount(), count + 5); // two pages and a break
        // Through the menu, with the chooser.
        EditReportPane::setFileChooser([jpegPath](QWidget *, bool pdfOnly, std::function<void(const QString &)> done) {
            // A failed QVERIFY leaves only this lambda. The path is then not handed over, and the
            // count after the operation fails too.
            QVERIFY(!pdfOnly);
            done(jpegPath);
        });
        pane->performEditOperation(C::AddImageOperation);
        QCOMPARE(nodes->nodesCount(), count + 6);
    }

    // Leaving: a new report always asks, a stored one only when changed; Save stores and
    // waits, Discard drops, Cancel stays.
    void leavingAsks()
    {
        BaseReportViewerFunctionPaneController *report = openReport();
        QVERIFY(report);
        // Remembered before the editor opens, since a newly stored report is expected to take its
        // title from the viewer.
        const QString viewerTitle = report->displayName();
        EditReportPane *pane = openEditorFromReport();
        QVERIFY(pane);
        pane->closeEditReport();
        ShownWindow::settle();
        QVERIFY(pane->isLeaveQuestionOpen());
        // Nothing has been changed so far; the question comes because the report exists nowhere
        // else yet, and it has the wording for new reports.
        QCOMPARE(visibleMessageBox()->text(), reportText("_EditReportPane_ShouldSaveNewReportMessage"));
        QVERIFY(answerAlertWithCommonText("_Common_CancelButton"));
        QCOMPARE(currentEditor(), pane);
        // After Cancel the path still has both panes and the editor is the same object, so no work
        // is lost.
        QCOMPARE(m_shown->path()->count(), 2);
        pane->closeEditReport();
        ShownWindow::settle();
        QVERIFY(answerAlertWithCommonText("_Common_Save"));
        // Saving may finish later than the click, so the test waits for the report pane before it
        // counts the stored reports.
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("PersonReportPane"));
        QCOMPARE(savedReports(*m_shown->context).size(), 1);
        SavedReport *saved = savedReports(*m_shown->context).first();
        QCOMPARE(saved->title(), viewerTitle);
        // A thumbnail has to be stored along with the report.
        QVERIFY(!saved->thumbnailImage().isNull());

        // Stored and unchanged: no question.
        pane = openEditorForSavedReport(saved);
        QVERIFY(pane);
        QCOMPARE(pane->savedReport(), saved);
        QCOMPARE(pane->reportEditorView()->zoomFactor(), EditReportPane::InitialZoomFactor);
        pane->closeEditReport();
        ShownWindow::settle();
        QVERIFY(!visibleMessageBox());
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("PersonReportPane"));

        // Changed: the edited texts; Discard keeps the stored report; Save keeps its title.
        const int storedCount = saved->reportNodesContainer()->nodesCount();
        pane = openEditorForSavedReport(saved);
        // One added heading is enough to make the stored report count as changed, so this time
        // closing asks.
        QVERIFY(pane->editorController()->performEditOperation(ReportEditorController::AddHeadingOperation));
        pane->closeEditReport();
        ShownWindow::settle();
        QCOMPARE(visibleMessageBox()->text(), reportText("_EditReportPane_ShouldSaveEditedReportMessage"));
        QVERIFY(answerAlertWithCommonText("_Common_Discard"));
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("PersonReportPane"));
        // The editor worked on its own copy of the nodes: after Discard the stored report has its
        // old count.
        QCOMPARE(saved->reportNodesContainer()->nodesCount(), storedCount);
        // Renamed outside the editor. The save that follows must write the nodes without putting
        // the old title back.
        saved->setTitle(QStringLiteral("Renamed in the gallery"));
        pane = openEditorForSavedReport(saved);
        QVERIFY(pane->editorController()->performEditOperation(ReportEditorController::AddHeadingOperation));
        pane->closeEditReport();
        ShownWindow::settle();
        QVERIFY(answerAlertWithCommonText("_Common_Save"));
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("PersonReportPane"));
        // One more than before and not two: the heading discarded earlier must not come back.
        QCOMPARE(saved->reportNodesContainer()->nodesCount(), storedCount + 1);
        QCOMPARE(saved->title(), QStringLiteral("Renamed in the gallery"));
        // Saving an opened report updates the same object and doesn't add a second one.
        QCOMPARE(savedReports(*m_shown->context).size(), 1);
    }

    void thePageStyleChangesTheEditedReport()
    {
        EditReportPane *pane = openEditorFromReport();
        QVERIFY(pane);
        QVERIFY(pane->pageStyleButton());
        pane->openPageStyle(pane->pageStyleButton());
        ShownWindow::settle();
        QVERIFY(pane->pageStyleView() && pane->pageStyleView()->isVisible());
        // A second click closes the popover.
        pane->openPageStyle(pane->pageStyleButton());
        ShownWindow::settle();
        QVERIFY(!pane->pageStyleView()->isVisible());
        // The value is set on the configuration behind the popover, which is closed by now, and
        // must reach the edited report at once.
        pane->pageStyleConfiguration()->setValue(ReportPageBackgroundRendererConfiguration::HeaderTextKey,
                                                 QStringLiteral("Our family"));
        QCOMPARE(pane->reportNodesContainer()->pageBackgroundRendererConfiguration().headerText,
                 QStringLiteral("Our family"));
        QVERIFY(pane->reportHasBeenChangedAfterSave());
        // A page style change is in the same undo history as the edits to nodes, so one undo
        // empties the header text again.
        pane->undo();
        QVERIFY(pane->reportNodesContainer()->pageBackgroundRendererConfiguration().headerText.isEmpty());
    }

    // Words chosen in the inspector's text become bold or italic with the top bar's buttons;
    // typing afterwards keeps every run's style.
    void chosenWordsAreStyledAndTypingKeepsTheStyle()
    {
        EditReportPane *pane = openEditorForKnownReport();
        QVERIFY(pane);
        pane->editorController()->setSelectedNodeIndexes({1});
        ShownWindow::settle();
        // The text field belongs to the panel made for the current selection, so it is looked up
        // after the node has been selected.
        auto *field = inspector(pane)->configurationView()->findChild<QPlainTextEdit *>();
        QVERIFY(field && field->isVisible());
        QTest::mouseClick(field->viewport(), Qt::LeftButton);
        field->moveCursor(QTextCursor::End);
        // The paragraph "One" becomes "One two three", which the key counts below depend on.
        QTest::keyClicks(field, QStringLiteral(" two three"));
        ShownWindow::settle();
        // "two" chosen with the keyboard, then Bold; "three" and Italic.
        const auto keys = [field](Qt::Key key, int times, Qt::KeyboardModifiers modifiers = {}) {
            for (int i = 0; i < times; ++i)
                QTest::keyClick(field, key, modifiers);
        };
        field->moveCursor(QTextCursor::Start);
        // Four steps pass "One " and three more with Shift take "two".
        keys(Qt::Key_Right, 4);
        keys(Qt::Key_Right, 3, Qt::ShiftModifier);
        QCOMPARE(field->textCursor().selectedText(), QStringLiteral("two"));
        // Looks the button up by its label each time, since the centre group is rebuilt and an
        // older pointer may no longer be valid. Null if the operation isn't offered.
        const auto button = [pane](int operation) -> ButtonBarButton * {
            for (ButtonBarButton *b : pane->operationButtons())
                if (b->label() == ReportEditorController::localizedNameForEditOperation(operation))
                    return b;
            return nullptr;
        };
        ButtonBarButton *bold = button(ReportEditorController::BoldOperation);
        QVERIFY(bold && bold->isEnabled());
        QTest::mouseClick(bold, Qt::LeftButton);
        ShownWindow::settle();
        field->moveCursor(QTextCursor::End);
        // Five steps back from the end with Shift take "three".
        keys(Qt::Key_Left, 5, Qt::ShiftModifier);
        QCOMPARE(field->textCursor().selectedText(), QStringLiteral("three"));
        QTest::mouseClick(button(ReportEditorController::ItalicOperation), Qt::LeftButton);
        ShownWindow::settle();
        // The two flags of a run are bold and italic. The space between the styled words stays a
        // plain run of its own.
        const QList<ReportTextRun> styled{{QStringLiteral("One "), false, false},
                                          {QStringLiteral("two"), true, false},
                                          {QStringLiteral(" "), false, false},
                                          {QStringLiteral("three"), false, true}};
        QCOMPARE(pane->reportNodesContainer()->nodes().at(1).runs, styled);
        // Typing inside the bold word and at the end: both keep their runs.
        field->moveCursor(QTextCursor::Start);
        // Four steps pass "One " and the fifth goes into the bold word, between "t" and "wo".
        // Typing "oo" there gives "toowo", still bold.
        keys(Qt::Key_Right, 5);
        QTest::keyClicks(field, QStringLiteral("oo"));
        field->moveCursor(QTextCursor::End);
        // At the end there is no run to the right, so the new letter takes the italic style of the
        // one before it.
        QTest::keyClicks(field, QStringLiteral("s"));
        ShownWindow::settle();
        QCOMPARE(pane->reportNodesContainer()->nodes().at(1).runs,
                 (QList<ReportTextRun>{{QStringLiteral("One "), false, false},
                                       {QStringLiteral("toowo"), true, false},
                                       {QStringLiteral(" "), false, false},
                                       {QStringLiteral("threes"), false, true}}));
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("editreportpane-styled-words"));
        // The typing is one undo step, and each styling one more.
        pane->undo();
        // Both insertions are taken back together, although the cursor was moved between them.
        ShownWindow::settle();
        QCOMPARE(pane->reportNodesContainer()->nodes().at(1).runs, styled);
        pane->undo();
        ShownWindow::settle();
        // With Italic undone the space and "three" have the same style again and are joined into
        // one run, " three".
        QCOMPARE(pane->reportNodesContainer()->nodes().at(1).runs,
                 (QList<ReportTextRun>{{QStringLiteral("One "), false, false},
                                       {QStringLiteral("two"), true, false},
                                       {QStringLiteral(" three"), false, false}}));
        pane->undo();
        ShownWindow::settle();
        // With Bold undone as well, a single plain run is left. The words typed at the start are
        // still there, as they are an earlier step.
        QCOMPARE(pane->reportNodesContainer()->nodes().at(1).runs,
                 (QList<ReportTextRun>{{QStringLiteral("One two three"), false, false}}));
    }

    // Typing into one field of the inspector is one undo step; the next field is another.
    void typingInAFieldIsOneUndoStep()
    {
        EditReportPane *pane = openEditorForKnownReport();
        QVERIFY(pane);
        pane->editorController()->setSelectedNodeIndexes({0});
        ShownWindow::settle();
        QVERIFY(inspector(pane)->configurationView());
        auto *field = inspector(pane)->configurationView()->findChild<QPlainTextEdit *>();
        QVERIFY(field && field->isVisible());
        // The field must show the node's own text before typing starts; otherwise the result below
        // would prove nothing.
        QCOMPARE(field->toPlainText(), QStringLiteral("Title"));
        QTest::mouseClick(field->viewport(), Qt::LeftButton);
        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field, QStringLiteral(" (edited)"));
        ShownWindow::settle();
        QCOMPARE(pane->reportNodesContainer()->nodes().at(0).plainText(), QStringLiteral("Title (edited)"));
        // On to the paragraph below: typing there is a step of its own.
        pane->editorController()->setSelectedNodeIndexes({1});
        ShownWindow::settle();
        // Another node brings its own panel, so the field is fetched again; the pointer to the
        // heading's field mustn't be used any more.
        field = inspector(pane)->configurationView()->findChild<QPlainTextEdit *>();
        QVERIFY(field && field->isVisible());
        QTest::mouseClick(field->viewport(), Qt::LeftButton);
        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field, QStringLiteral(" more"));
        ShownWindow::settle();
        QCOMPARE(pane->reportNodesContainer()->nodes().at(1).plainText(), QStringLiteral("One more"));
        // The bar's button is clicked here, unlike in the tests that call undo directly, so its
        // connection is tested as well.
        QTest::mouseClick(pane->undoButton(), Qt::LeftButton);
        ShownWindow::settle();
        QCOMPARE(pane->reportNodesContainer()->nodes().at(1).plainText(), QStringLiteral("One"));
        // The first undo must stop at the change of field: the paragraph is back to "One" while
        // the heading keeps its edit.
        QCOMPARE(pane->reportNodesContainer()->nodes().at(0).plainText(), QStringLiteral("Title (edited)"));
        QTest::mouseClick(pane->undoButton(), Qt::LeftButton);
        ShownWindow::settle();
        QCOMPARE(pane->reportNodesContainer()->nodes().at(0).plainText(), QStringLiteral("Title"));
        // Two undos used up the whole history, so nine typed characters in the heading and five in
        // the paragraph were exactly two steps.
        QVERIFY(!pane->undoButton()->isEnabled());
    }

    void savingTheDocumentStoresAChangedReport()
    {
        EditReportPane *pane = openEditorFromReport();
        QVERIFY(pane);
        // The handler is called directly, without a document save. An unchanged report isn't
        // stored by it, even though it is new.
        pane->coreDataPackageControllerWillSave();
        QVERIFY(savedReports(*m_shown->context).isEmpty()); // unchanged: nothing stored
        QVERIFY(pane->editorController()->performEditOperation(ReportEditorController::AddPageBreakOperation));
        pane->coreDataPackageControllerWillSave();
        // Once changed, the new report is stored without any question, and it counts as unchanged
        // from then on.
        QCOMPARE(savedReports(*m_shown->context).size(), 1);
        QVERIFY(!pane->reportHasBeenChangedAfterSave());
    }

    void theGalleryOpensStoredReports()
    {
        EditReportPane *pane = openEditorFromReport();
        QVERIFY(pane);
        // Storing it first puts one report into the gallery and also lets the function change go
        // through without a question.
        pane->saveAsSavedReport();
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("SavedReports"));
        ShownWindow::settle(300);
        auto *gallery = qobject_cast<SavedReportsPane *>(m_shown->window->pathPaneContainerController()->currentPaneController());
        QVERIFY(gallery);
        QCOMPARE(gallery->currentObjects().size(), 1);
        // The edit button depends on the selection, so the report has to be selected before the
        // button is checked.
        gallery->setSelectedObjects(gallery->currentObjects());
        QVERIFY(gallery->editButton()->isEnabled());
        gallery->edit();
        QTRY_VERIFY(currentEditor() && currentEditor()->reportNodesContainer());
        // The editor must hold the stored object itself; with a mere copy of the nodes, saving
        // would create another report.
        QVERIFY(currentEditor()->savedReport());
    }

    void aReadOnlyDatabaseAddsNothing()
    {
        EditReportPane *pane = openEditorFromReport();
        QVERIFY(pane);
        // The report is stored while writing is still possible, because the read-only part needs
        // something to open.
        pane->saveAsSavedReport();
        SavedReport *saved = pane->savedReport();
        // Just stored and unchanged, so this closes without a question that would have to be
        // answered.
        pane->closeEditReport();
        ShownWindow::settle();
        // Set before the editor is opened again, so that the new pane starts out read-only.
        m_shown->context->setReadOnly(true);
        pane = openEditorForSavedReport(saved);
        QVERIFY(pane);
        QVERIFY(pane->reportEditorView()->isReadOnly());
        QVERIFY(!pane->addNodesPopupButton()->isEnabled());
        // The disabled menu isn't the sole barrier: the controller itself must refuse the
        // operation and return false.
        QVERIFY(!pane->editorController()->performEditOperation(ReportEditorController::AddTextOperation));
    }

    void screenshots_data() { ChartPaneTestSupport::addAppearanceAndTreeRows(); }
    void screenshots()
    {
        const QString tag = ChartPaneTestSupport::showWindowForAppearanceRow(m_shown);
        // The gallery is taken while it is still empty; the later picture shows it with the stored
        // report.
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("SavedReports"));
        runEventLoop(300);
        TestSupport::grabToPng(m_shown->window.get(), "editreportpane-gallery-empty-" + tag);
        EditReportPane *pane = openEditorFromReport();
        QVERIFY(pane);
        pane->editorController()->setSelectedNodeIndexes({1});
        // The event loop runs for a moment so that the selection and the inspector are drawn
        // before the picture is taken.
        runEventLoop(300);
        TestSupport::grabToPng(m_shown->window.get(), "editreportpane-" + tag);
        // Stored before leaving, so that no question covers the gallery and there is a report to
        // show in it.
        pane->saveAsSavedReport();
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("SavedReports"));
        runEventLoop(500);
        TestSupport::grabToPng(m_shown->window.get(), "editreportpane-gallery-" + tag);
    }
};

// The test class is declared in this source file, so its moc output is included after the main
// function.
ALR_TEST_MAIN(TestEditReportPane)
#include "tst_editreportpane.moc"
