/*
 * Drives the galleries of saved charts and saved reports through a real main window and checks
 * what their panes, buttons and badges show. Tests put charts straight into the window's context
 * with storeChart, then reach the gallery by way of openCharts, as a user would from the function
 * list. The window is shared through m_shown, which init fills and cleanup empties, so no test
 * sees another's charts. Panes react through the event loop, hence the settle calls and polling
 * checks between an action and its result.
 */
#include "support/TestSupport.h"

#include "app/tst_mainwindow_fixture.h"
#include "ChartPaneTestSupport.h"

#include "charts_reports/EditChartPane.h"
#include "charts_reports/SavedChartsPane.h"
#include "charts_reports/SavedReportsPane.h"
#include "controls/ButtonBarButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedChart.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>

using namespace MainWindowFixture;
using ChartPaneTestSupport::importSampleTree;
using ChartPaneTestSupport::answerAlert;
using ChartPaneTestSupport::answerAlertWithCommonText;
using ChartPaneTestSupport::runEventLoop;
using ChartPaneTestSupport::visibleMessageBox;

namespace {

// A stored chart of a few boxes, stored that many days ago.
SavedChart *storeChart(ManagedObjectContext &context, const QString &title, int daysAgo, const QColor &fill)
{
    // The three boxes lie 20 apart in a zigzag: x is 0, 140 and 280 with a width of 120, y is 0,
    // 60 and 0. All carry the title as text, so a chart can be told by its picture too.
    ChartCompositorObjectsContainer chart;
    for (int i = 0; i < 3; ++i) {
        auto *box = chart.rootNode()->addNewSubObject<ChartCompositorPersonItemObject>(QStringLiteral("b%1").arg(i));
        box->setFrame(QRectF(i * 140, (i % 2) * 60, 120, 40));
        box->setTextLines({title});
        box->setBoxFillColor(fill);
    }
    auto *saved = static_cast<SavedChart *>(context.insertNewObject(QStringLiteral("SavedChart")));
    saved->setChartCompositorObjectsContainer(chart);
    saved->setTitle(title);
    // The date is set back by daysAgo because the gallery sorts by it; 9 gives an older chart than
    // 1, and 0 means now.
    saved->setValue(QStringLiteral("date"), QDateTime::currentDateTime().addDays(-daysAgo));
    // Pending changes are handled here rather than later, so a gallery that is already open can
    // learn of the chart before the caller goes on.
    context.processPendingChanges();
    return saved;
}

// A double click as the mouse makes it: a click, then the second click.
void doubleClick(QListView *view, const QPoint &point)
{
    // Item views take mouse events on their viewport, and visualRect gives its rectangles in
    // viewport coordinates, so the point needs no mapping.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
}

} // namespace

// Each test starts with an empty gallery in a new window. Pointers to panes and charts are good
// for one test only, since cleanup lets go of the window that they came from.
class TestSavedGalleries : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownWindow> m_shown;

    // Selects the gallery and gives the time for the pane change to finish before asking for the
    // current pane. The result is null when some other pane is showing, as qobject_cast checks the
    // type. Charts may be stored before or after this call.
    SavedChartsPane *openCharts()
    {
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("SavedCharts"));
        ShownWindow::settle(200);
        return qobject_cast<SavedChartsPane *>(m_shown->window->pathPaneContainerController()->currentPaneController());
    }

private Q_SLOTS:
    void init()
    {
        // The deletion test leaves SuppressDeleteSavedChartAlert set; the defaults are therefore
        // cleared before every test, ahead of the window that may read them.
        clearDefaults();
        m_shown = ChartPaneTestSupport::windowWithTree(false, 0);
    }
    void cleanup()
    {
        // Qt Test runs cleanup after a failed check as well, when a question can still be open. It
        // is dismissed while its window still exists, and the events left over are handled once
        // the window is gone.
        if (QMessageBox *box = visibleMessageBox())
            box->reject();
        m_shown.reset();
        QCoreApplication::processEvents();
    }

    void anEmptyGalleryShowsItsBadgeUntilAChartIsStored()
    {
        SavedChartsPane *pane = openCharts();
        QVERIFY(pane);
        QVERIFY(pane->errorBadgeLayer());
        QVERIFY(!pane->collectionView()->isVisible());
        QVERIFY(!pane->removeButton()->isEnabled() && !pane->editButton()->isEnabled());
        storeChart(*m_shown->context, QStringLiteral("Stored elsewhere"), 0, Qt::yellow);
        // The open pane has to notice the new chart by itself, without being selected again, so
        // the check polls. The badge must have gone by the time the view shows.
        QTRY_VERIFY(pane->collectionView()->isVisible());
        QVERIFY(!pane->errorBadgeLayer());
        QCOMPARE(pane->currentObjects().size(), 1);
    }

    void theOldestComesFirstAndButtonsFollowTheSelection()
    {
        // Stored in the order 1, 9, 4 days ago, so that neither the order of storing nor its
        // reverse, nor the titles' alphabet, gives the expected 9, 4, 1.
        SavedChart *newer = storeChart(*m_shown->context, QStringLiteral("Newer"), 1, Qt::green);
        SavedChart *older = storeChart(*m_shown->context, QStringLiteral("Older"), 9, Qt::cyan);
        SavedChart *middle = storeChart(*m_shown->context, QStringLiteral("Middle"), 4, Qt::magenta);
        SavedChartsPane *pane = openCharts();
        QCOMPARE(pane->currentObjects(), (QList<BaseObject *>{older, middle, newer}));
        pane->setSelectedObjects({middle});
        QVERIFY(pane->editButton()->isEnabled() && pane->renameButton()->isEnabled() && pane->removeButton()->isEnabled());
        // Editing and renaming need exactly one chart, while removing takes several.
        pane->setSelectedObjects({middle, newer});
        QVERIFY(!pane->editButton()->isEnabled() && !pane->renameButton()->isEnabled());
        QVERIFY(pane->removeButton()->isEnabled());
        // The view's selection is the pane's.
        QCOMPARE(pane->collectionView()->selectionModel()->selectedIndexes().size(), 2);
        // A double click with two others selected opens the clicked one in the editor.
        pane->itemHasBeenDoubleClicked(older);
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("EditChartPane"));
        // The path's last description carries the chart to the editor. Both sides are BaseObject
        // pointers because QCOMPARE wants equal types.
        QCOMPARE(m_shown->path()->lastFunctionPaneDescription()->attribute("savedChart").value<BaseObject *>(),
                 static_cast<BaseObject *>(older));
    }

    void aDoubleClickOnAnItemOpensIt()
    {
        storeChart(*m_shown->context, QStringLiteral("Older"), 3, Qt::cyan);
        SavedChart *clicked = storeChart(*m_shown->context, QStringLiteral("Newer"), 1, Qt::green);
        SavedChartsPane *pane = openCharts();
        QListView *view = pane->collectionView();
        // The oldest is first, so the chart of 3 days ago has row 0 and the clicked one, of 1 day
        // ago, has row 1. Opening row 0 by mistake would fail the last check.
        const QRect item = view->visualRect(view->model()->index(1, 0));
        // An empty rectangle means the row is not laid out, and a click at its centre would prove
        // nothing.
        QVERIFY(!item.isEmpty());
        doubleClick(view, item.center());
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("EditChartPane"));
        QCOMPARE(m_shown->path()->lastFunctionPaneDescription()->attribute("savedChart").value<BaseObject *>(),
                 static_cast<BaseObject *>(clicked));
    }

    void renaming()
    {
        SavedChart *saved = storeChart(*m_shown->context, QStringLiteral("Old name"), 0, Qt::yellow);
        SavedChartsPane *pane = openCharts();
        pane->setSelectedObjects({saved});
        pane->rename();
        QVERIFY(pane->renameSheet());
        auto *field = pane->renameSheet()->saveSheet()->findChild<QLineEdit *>();
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("Old name"));
        // Text typed into the sheet must not reach the chart until saveChanges, so the cancelled
        // name is tried first.
        field->setText(QStringLiteral("Cancelled name"));
        pane->renameSheet()->cancelChanges();
        QCOMPARE(saved->title(), QStringLiteral("Old name"));
        pane->rename();
        // The field is looked up afresh, as the sheet belongs to the second rename call.
        pane->renameSheet()->saveSheet()->findChild<QLineEdit *>()->setText(QStringLiteral("New name"));
        pane->renameSheet()->saveChanges();
        QCOMPARE(saved->title(), QStringLiteral("New name"));
        // The title changes at once, but the view's model may follow later, so only this check
        // polls.
        QTRY_COMPARE(pane->collectionView()->model()->index(0, 0).data().toString(), QStringLiteral("New name"));
    }

    // The question's check box counts only when the user deletes.
    void deletingAsksUntilToldNotTo()
    {
        SavedChart *a = storeChart(*m_shown->context, QStringLiteral("A"), 2, Qt::yellow);
        SavedChart *b = storeChart(*m_shown->context, QStringLiteral("B"), 1, Qt::green);
        SavedChartsPane *pane = openCharts();
        // Answers the open question: sets the check box, then clicks the button whose text matches
        // the translated key, which keeps the test independent of the language in use. The
        // question does not block its caller, so it can be answered after
        // deleteSelectedWithSafetyQuestion has returned.
        const auto answer = [&](bool tick, const char *button) {
            QMessageBox *box = visibleMessageBox();
            QVERIFY(box);
            QVERIFY(box->checkBox());
            box->checkBox()->setChecked(tick);
            for (QAbstractButton *b : box->buttons())
                if (b->text() == L10n::core(QString::fromLatin1(button), "CoreCommon"))
                    b->click();
            ShownWindow::settle();
        };
        pane->setSelectedObjects({a});
        pane->deleteSelectedWithSafetyQuestion();
        ShownWindow::settle();
        // Ticked but cancelled: the chart stays and the default is not written.
        answer(true, "_Common_CancelButton");
        QVERIFY(!a->isDeleted());
        QVERIFY(!UserDefaults::standardUserDefaults().boolForKey("SuppressDeleteSavedChartAlert"));
        pane->deleteSelectedWithSafetyQuestion();
        ShownWindow::settle();
        answer(true, "_Common_DeleteButton");
        QVERIFY(a->isDeleted());
        QVERIFY(UserDefaults::standardUserDefaults().boolForKey("SuppressDeleteSavedChartAlert"));
        QTRY_COMPARE(pane->currentObjects().size(), 1);
        // The deleted chart must also leave the selection, or the remove button would stay enabled
        // with nothing to remove.
        QVERIFY(pane->selectedObjects().isEmpty());
        QVERIFY(!pane->removeButton()->isEnabled());
        // Asked no more.
        pane->setSelectedObjects({b});
        pane->deleteSelectedWithSafetyQuestion();
        ShownWindow::settle();
        QVERIFY(!visibleMessageBox());
        QVERIFY(b->isDeleted());
        // With the last chart gone, the badge comes back.
        QTRY_VERIFY(pane->errorBadgeLayer());
    }

    void readOnlyGalleriesOnlyShow()
    {
        SavedChart *saved = storeChart(*m_shown->context, QStringLiteral("A"), 0, Qt::yellow);
        // Set after storing the chart and before opening the pane, which then has none of the
        // three buttons.
        m_shown->context->setReadOnly(true);
        SavedChartsPane *pane = openCharts();
        QVERIFY(!pane->editButton() && !pane->removeButton() && !pane->renameButton());
        pane->setSelectedObjects({saved});
        QVERIFY(pane->selectedObjects().isEmpty());
        // Both ways of opening are tried, the direct call and real mouse events, since each could
        // bypass a check made in the other.
        pane->itemHasBeenDoubleClicked(saved);
        QListView *view = pane->collectionView();
        doubleClick(view, view->visualRect(view->model()->index(0, 0)).center());
        // That nothing happens cannot be polled for, as the check would pass at once; the events
        // get their time first.
        ShownWindow::settle();
        QCOMPARE(m_shown->lastPaneName(), QStringLiteral("SavedChartsPane"));
        QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
        m_shown->context->setReadOnly(false);
    }

    void theReportsGalleryIsTheTwin()
    {
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("SavedReports"));
        ShownWindow::settle(200);
        auto *pane = qobject_cast<SavedReportsPane *>(m_shown->window->pathPaneContainerController()->currentPaneController());
        QVERIFY(pane);
        QVERIFY(pane->errorBadgeLayer());
        // The empty gallery names the button a report pane stores reports with.
        const QString button = L10n::app(QStringLiteral("_BaseReportFunctionPaneController_SaveReportButton"),
                                         QStringLiteral("ReportPanes"));
        // The button's name is expected in curly quotes inside the badge's text, and a failure
        // prints the whole text.
        QVERIFY2(pane->errorBadgeLayer()->errorString().contains(QStringLiteral("“%1”").arg(button)),
                 qPrintable(pane->errorBadgeLayer()->errorString()));
        TestSupport::grabToPng(m_shown->window.get(), "savedgalleries-reports-empty");
    }

    void screenshots_data() { ChartPaneTestSupport::addAppearanceAndTreeRows(); }
    void screenshots()
    {
        // Runs once for each row of screenshots_data; the tag goes into the file names to tell the
        // rows' pictures apart.
        const QString tag = ChartPaneTestSupport::showWindowForAppearanceRow(m_shown);
        SavedChartsPane *pane = openCharts();
        runEventLoop(300);
        TestSupport::grabToPng(m_shown->window.get(), "savedgalleries-charts-empty-" + tag);
        // A chart stored by the chart editor, and two more.
        auto *chart = ChartPaneTestSupport::openChart(*m_shown, QStringLiteral("AncestorChart"));
        QVERIFY(chart);
        chart->editChart();
        QTRY_VERIFY(m_shown->lastPaneName() == QLatin1String("EditChartPane"));
        ShownWindow::settle(300);
        auto *editor = qobject_cast<EditChartPane *>(m_shown->window->pathPaneContainerController()->currentPaneController());
        QVERIFY(editor);
        editor->saveAsSavedChart();
        storeChart(*m_shown->context, QStringLiteral("Branch of the Kowalskis"), 3, QColor(250, 220, 160));
        storeChart(*m_shown->context, QStringLiteral("Wedding guests"), 2, QColor(200, 230, 200));
        // The chart and the editor have taken the gallery's place since, so the earlier pane
        // pointer is replaced before use.
        pane = openCharts();
        QVERIFY(pane);
        // One chart from the editor and two from storeChart.
        QCOMPARE(pane->currentObjects().size(), 3);
        pane->setSelectedObjects({pane->currentObjects().at(1)});
        runEventLoop(300);
        TestSupport::grabToPng(m_shown->window.get(), "savedgalleries-charts-" + tag);
        // Ends the row in the light appearance, so a dark row does not affect what runs next.
        setDarkAppearance(false);
    }
};

// The class has Q_OBJECT in a source file, so its moc file is included below, after the full
// definition.
ALR_TEST_MAIN(TestSavedGalleries)
#include "tst_savedgalleries.moc"
