/*
 * Opens the list and genealogy report panes in a real main window and checks what they show. A
 * test makes its own ShownWindow, may fill its context by import or generation, selects a function
 * by identifier, lets the window settle and then asks for the current pane, since the selection
 * decides which pane that is. Reports are built while the event loop runs, so waitForReport stands
 * between a selection and a look at the layout. Two tests share openAll, which walks the Functions
 * table; the others examine the type column, the spoken text and the page cache.
 */
#include "support/TestSupport.h"

#include "app/tst_mainwindow_fixture.h"
#include "charts_reports/BaseReportViewerFunctionPaneController.h"
#include "charts_reports/NarrativeReportPane.h"
#include "charts_reports/PersonAnalysisListReportPane.h"
#include "charts_reports/SharedSubView_TypeSelection.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/reports/ReportCreator.h"
#include "core/reports/ReportLayout.h"
#include "corewidgets/ReportView.h"
#include "panes/PathPaneContainerController.h"

#include <QPixmapCache>
#include <QScrollBar>

using namespace MainWindowFixture;

namespace {

// The list and genealogy reports as the sidebar offers them.
const char *const Functions[] = {
    "KinshipReport", "AhnentafelReport", "DescendancyReport", "RegisterReport", "NarrativeReport",
    "TimelineReport", "TodayReport", "StatusReport", "PersonListReport", "MarriageListReport",
    "EventsListReport", "FactsListReport", "PlacesListReport", "SourcesListReport", "ToDoListReport",
    "AnniversaryListReport", "PlausibilityListReport", "DistinctivePersonsListReport",
    "PersonAnalysisListReport", "LabelsListReport", "ChangesListReport"};

} // namespace

class TestListAndGenealogyReportPanes : public QObject
{
    Q_OBJECT

    static BaseReportViewerFunctionPaneController *currentPane(ShownWindow &shown)
    {
        // The cast gives null when the current pane is no report viewer; the person list test
        // relies on that to see that the report has been left.
        return qobject_cast<BaseReportViewerFunctionPaneController *>(
            shown.window->pathPaneContainerController()->currentPaneController());
    }
    static bool waitForReport(BaseReportViewerFunctionPaneController *pane)
    {
        // A sanitizer build runs many times slower: it is given six times as long.
        return QTest::qWaitFor([pane] {
            // A null pane fails the condition instead of being dereferenced, so the wait runs out
            // and returns false. A layout alone is not enough: one from an earlier build can still
            // be in place while the next is being made.
            return pane && pane->reportView() && pane->reportView()->layout()
                   && !pane->reportCreator()->isRebuilding();
        }, TestSupport::runsUnderAddressSanitizer() ? 120000 : 20000);
    }
    // Opens every function from the sidebar and checks that it shows a report; grabs each.
    static void openAll(ShownWindow &shown, const QString &prefix)
    {
        for (const char *function : Functions) {
            shown.window->selectFunctionWithIdentifier(QString::fromLatin1(function));
            ShownWindow::settle(200);
            BaseReportViewerFunctionPaneController *pane = currentPane(shown);
            // A failed check leaves openAll at once and skips the remaining functions; the
            // identifier serves as the message, so the log names the pane.
            QVERIFY2(pane, function);
            QVERIFY2(waitForReport(pane), function);
            QVERIFY2(pane->nodesContainerHasContent(), function);
            ShownWindow::settle(100);
            TestSupport::grabToPng(shown.window.get(), prefix + QString::fromLatin1(function));
        }
    }

private slots:
    void initTestCase() { TestSupport::isolateEnvironment(); }
    void init()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    void panesOpenOverTheSampleTree()
    {
        ShownWindow shown(false, QSize(1180, 820));
        GedcomImporter importer(shown.context.get());
        importer.setShouldImportMedia(false);
        // A null result means that the import succeeded.
        QVERIFY(importer.importFileAtPath(
                            TestSupport::fixturePath(QStringLiteral("../../resources/sample/Sample Tree.ged")))
                    .isNull());
        ShownWindow::settle(100);
        openAll(shown, QStringLiteral("listgenealogy_sample_"));
    }

    void personAnalysisTypeColumnChoosesTheDataMode()
    {
        ShownWindow shown;
        shown.window->selectFunctionWithIdentifier(QStringLiteral("PersonAnalysisListReport"));
        ShownWindow::settle(200);
        auto *pane = qobject_cast<PersonAnalysisListReportPane *>(currentPane(shown));
        QVERIFY(pane);
        QVERIFY(waitForReport(pane));
        SharedSubView_TypeSelection *column = pane->typeView();
        QVERIFY(column);
        // The core's data modes without their separators.
        QVERIFY2(column->typeRepresentedObjects().size() >= 10, qPrintable(QString::number(column->typeRepresentedObjects().size())));
        // An invalid QVariant would pass unnoticed through the toInt() below as mode 0.
        QVERIFY(!column->typeRepresentedObjects().contains(QVariant()));
        column->tableView()->selectRow(4);
        // The mode comes from the row's object and not from the row number, as the two can differ
        // once separators are left out.
        const int mode = column->typeRepresentedObjects().at(4).toInt();
        QCOMPARE(pane->reportCreator()->reportBuilder()->configuration()->value(QStringLiteral("dataMode")).toInt(), mode);
        QVERIFY(waitForReport(pane));
        // This needs the second wait above: the title has to come from the report rebuilt for the
        // new mode.
        QVERIFY(pane->reportView()->reportNodesContainer()->title().endsWith(column->viewForRow(4)->textField()->text()));
        ShownWindow::settle(100);
        TestSupport::grabToPng(shown.window.get(), QStringLiteral("listgenealogy_personanalysis_mode"));
    }

    void narrativePaneSpeaksItsReport()
    {
        ShownWindow shown;
        shown.window->selectFunctionWithIdentifier(QStringLiteral("NarrativeReport"));
        ShownWindow::settle(200);
        auto *pane = qobject_cast<NarrativeReportPane *>(currentPane(shown));
        QVERIFY(pane);
        QVERIFY(waitForReport(pane));
        QVERIFY(pane->hasStringToSpeak());
        QVERIFY(!pane->stringToSpeak().isEmpty());
        // Only the title followed by a line break is ruled out, that is, the heading read as a
        // line of its own; its words may still occur within a sentence.
        QVERIFY(!pane->stringToSpeak().contains(pane->reportView()->reportNodesContainer()->title() + u'\n'));
    }

    void personListKeepsFewPagesAndLeavingGivesThemBack()
    {
        ShownWindow shown(false, QSize(1180, 820));
        SyntheticTreeOptions options;
        options.personCount = 3000;
        SyntheticTreeGenerator::generate(shown.context.get(), options);
        shown.window->selectFunctionWithIdentifier(QStringLiteral("PersonListReport"));
        ShownWindow::settle(200);
        BaseReportViewerFunctionPaneController *pane = currentPane(shown);
        QVERIFY(pane);
        QVERIFY(waitForReport(pane));
        ReportView *view = pane->reportView();
        // A weak pointer, because a shared one would itself keep the layout alive and the expiry
        // check at the end could not succeed.
        std::weak_ptr<ReportLayout> layout = view->layout();
        const int pages = view->layout()->pageCount();
        // With fewer pages the limit on kept pages would hardly be put to the test.
        QVERIFY2(pages > 3 * ReportLayout::PageCacheSize, qPrintable(QString::number(pages)));
        // Paging down through the whole report, as a reader does with the keyboard: the view
        // shows each page and only a few stay laid out.
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        const int start = view->verticalScrollBar()->value();
        // The press count is bounded so that a view that stops scrolling ends the loop: 100 pages
        // allow at most 400 presses. The limit is checked after each press, which also catches an
        // excess that is gone again by the last page.
        for (int i = 0; i < 4 * pages && view->verticalScrollBar()->value() < view->verticalScrollBar()->maximum(); ++i) {
            QTest::keyClick(view, Qt::Key_PageDown);
            QCoreApplication::processEvents();
            QVERIFY(view->layout()->keptPageCount() <= ReportLayout::PageCacheSize);
        }
        // Tells a loop that reached the bottom from one that ran out of presses.
        QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
        QVERIFY(view->verticalScrollBar()->value() > start);
        ShownWindow::settle(100);
        // A layout that kept no page at all would also have passed the limit above.
        QVERIFY(view->layout()->keptPageCount() > 0);
        TestSupport::grabToPng(shown.window.get(), QStringLiteral("listgenealogy_personlist_lastpage"));
        // What the pane's controls drew into Qt's pixmap cache while it was shown.
        const QString drawnKey = QStringLiteral("listgenealogy_drawnWhileShown");
        QPixmap drawn(64, 64);
        drawn.fill(Qt::red);
        QVERIFY(QPixmapCache::insert(drawnKey, drawn));
        // Back on the overview of the list reports, the report's pages and nodes are gone, and
        // so is what the pixmap cache kept.
        shown.window->selectFunctionWithIdentifier(QStringLiteral("ListReportsFunctionsPlaceholder"));
        ShownWindow::settle(300);
        // From here on pane and view are not used again, as leaving the report may have deleted
        // them; only the weak pointer can still be asked.
        QVERIFY(!currentPane(shown));
        QTRY_VERIFY(layout.expired());
        QPixmap found;
        QTRY_VERIFY(!QPixmapCache::find(drawnKey, &found));
    }

    void panesOpenOverALargeTree()
    {
        ShownWindow shown(false, QSize(1180, 820));
        SyntheticTreeOptions options;
        options.personCount = 10000;
        SyntheticTreeGenerator::generate(shown.context.get(), options);
        openAll(shown, QStringLiteral("listgenealogy_10000_"));
    }
};

QTEST_MAIN(TestListAndGenealogyReportPanes)
#include "tst_listandgenealogyreportpanes.moc"
