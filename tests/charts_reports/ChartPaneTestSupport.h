#pragma once

#include "app/tst_mainwindow_fixture.h"
#include "charts_reports/BaseChartViewerFunctionPaneController.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "support/TestSupport.h"
#include "core/charts/ChartsCreator.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace ChartPaneTestSupport {

inline void importSampleTree(ManagedObjectContext &context)
{
    const QString path = TestSupport::fixturePath("../../resources/sample/Sample Tree.ged");
    GedcomImporter importer(&context);
    importer.setShouldImportMedia(false);
    QVERIFY(!importer.importFileAtPath(path));
    context.processPendingChanges();
}

// A person of the tree other than the start person with both parents and a grandparent, for
// charts with some depth.
inline Person *personWithGrandparents(ManagedObjectContext &context)
{
    for (BaseObject *o : context.allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        if (p == context.startPerson() || p->familiesWithPersonAsChild().empty())
            continue;
        auto *f = static_cast<Family *>(p->familiesWithPersonAsChild().front());
        if (f->man() && f->woman() && !f->man()->familiesWithPersonAsChild().empty())
            return p;
    }
    return nullptr;
}

// The rows of screenshot tests: light and dark, over the sample tree (0) and 10 000 persons.
inline void addAppearanceAndTreeRows()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("persons");
    QTest::newRow("light sample") << false << 0;
    QTest::newRow("dark sample") << true << 0;
    QTest::newRow("light 10000") << false << 10000;
    QTest::newRow("dark 10000") << true << 10000;
}

// A shown main window in that appearance over the sample tree (persons 0) or a synthetic tree.
inline std::unique_ptr<MainWindowFixture::ShownWindow> windowWithTree(bool dark, int persons)
{
    MainWindowFixture::setDarkAppearance(dark);
    auto shown = std::make_unique<MainWindowFixture::ShownWindow>(false, QSize(1280, 800));
    if (persons > 0) {
        SyntheticTreeOptions options;
        options.personCount = persons;
        SyntheticTreeGenerator::generate(shown->context.get(), options);
        shown->context->processPendingChanges();
    } else {
        importSampleTree(*shown->context);
    }
    return shown;
}

// In a row of addAppearanceAndTreeRows: replaces the shown window with one in the row's
// appearance over its tree, and answers the row's tag for screenshot names ("dark-10000").
inline QString showWindowForAppearanceRow(std::unique_ptr<MainWindowFixture::ShownWindow> &shown)
{
    QFETCH(bool, dark);
    QFETCH(int, persons);
    shown.reset();
    shown = windowWithTree(dark, persons);
    return QStringLiteral("%1-%2").arg(dark ? "dark" : "light", persons ? "10000" : "sample");
}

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

using MainWindowFixture::runEventLoop;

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

// The alert shown (as a sheet or a window), if any.
inline QMessageBox *visibleMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Clicks the button of the open alert with that text.
inline bool answerAlert(const QString &buttonText)
{
    QMessageBox *box = visibleMessageBox();
    if (!box)
        return false;
    for (QAbstractButton *button : box->buttons())
        if (button->text() == buttonText) {
            button->click();
            MainWindowFixture::ShownWindow::settle();
            return true;
        }
    return false;
}

// Clicks the button of the open alert titled with that text of the "CoreCommon" table.
inline bool answerAlertWithCommonText(const char *commonKey)
{
    return answerAlert(L10n::core(QString::fromLatin1(commonKey), QStringLiteral("CoreCommon")));
}

} // namespace ChartPaneTestSupport
