#pragma once

#include "app/tst_mainwindow_fixture.h"
#include "charts_reports/BaseChartViewerFunctionPaneController.h"
#include "core/charts/ChartsCreator.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "panes/PathPaneContainerController.h"

#include <QEventLoop>
#include <QTimer>
#include <QtTest>

namespace ChartPaneTestSupport {

// Waits until the pane's chart has been built (or failed).
inline bool waitForChart(BaseChartViewerFunctionPaneController *pane, int timeoutMs = 10000)
{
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

} // namespace ChartPaneTestSupport
