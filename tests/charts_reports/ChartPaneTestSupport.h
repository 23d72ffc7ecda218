#pragma once

#include "app/tst_mainwindow_fixture.h"
#include "charts_reports/BaseChartViewerFunctionPaneController.h"
#include "core/charts/ChartsCreator.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "panes/PathPaneContainerController.h"
#include "support/TestSupport.h"

#include <QEventLoop>
#include <QTimer>
#include <QtTest>

namespace ChartPaneTestSupport {

// Waits until the pane's chart has been built (or failed). The turn of the event loop first lets
// a change just made reach the creator, which schedules its rebuild only then.
inline bool waitForChart(BaseChartViewerFunctionPaneController *pane, int timeoutMs = 10000)
{
    QTest::qWait(20);
    return QTest::qWaitFor(
        [pane] {
            ChartsCreator *creator = pane ? pane->chartsCreator() : nullptr;
            return creator && !creator->isRebuildScheduled() && !creator->isBuilding() &&
                   pane->chartsView() && !pane->chartsView()->isProgressIndicatorVisible();
        },
        timeoutMs);
}

// Runs the event loop as the program does (waiting for events), so that work scheduled for
// when the loop is about to wait (the navigation bar's title) is done.
inline void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Chooses the sidebar function in the window and answers its chart pane once built.
inline BaseChartViewerFunctionPaneController *openChart(MainWindowFixture::ShownWindow &shown,
                                                         const QString &function, int timeoutMs = 10000)
{
    shown.window->selectFunctionWithIdentifier(function);
    MainWindowFixture::ShownWindow::settle();
    auto *pane = qobject_cast<BaseChartViewerFunctionPaneController *>(
        shown.window->pathPaneContainerController()->currentPaneController());
    if (pane)
        waitForChart(pane, timeoutMs);
    return pane;
}

// Fills the window's database: the sample tree (persons 0) or a synthetic tree of that many.
inline void useTree(MainWindowFixture::ShownWindow &shown, int persons)
{
    if (persons == 0) {
        GedcomImporter importer(shown.context.get());
        importer.setShouldImportMedia(false);
        QVERIFY(!importer.importFileAtPath(TestSupport::fixturePath("../../resources/sample/Sample Tree.ged")));
    } else {
        SyntheticTreeOptions options;
        options.personCount = persons;
        SyntheticTreeGenerator::generate(shown.context.get(), options);
    }
    shown.context->processPendingChanges();
}

} // namespace ChartPaneTestSupport
