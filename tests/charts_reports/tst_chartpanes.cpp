/*
 * Drives the chart panes through a real main window and checks what a user would get: the person
 * at the root, zoom, popovers, exported and printed files, stored charts and screenshots. Before
 * each test a new window is made over the sample tree, and tests that need another tree replace
 * it. Charts are built after the call that asks for them has returned, so the tests poll the root
 * person's ID or a file on disk instead of reading it at once. Sheets and file panels are either
 * answered by static runner functions or operated through their visible labels.
 */
#include "support/TestSupport.h"

#include "app/tst_mainwindow_fixture.h"
#include "ChartPaneTestSupport.h"

#include "charts_reports/AncestorChartPane.h"
#include "charts_reports/BaseChartViewerFunctionPaneControllerChartView.h"
#include "charts_reports/DescendantChartPane.h"
#include "charts_reports/FanChartPane.h"
#include "charts_reports/HourglassChartPane.h"
#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/charts/BaseChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartsBitmapCGContextViewerConfiguration.h"
#include "core/charts/ChartsCreator.h"
#include "core/charts/SliderValueMapper.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/UnavailableFunctionPane.h"
#include "panes/CustomSaveSheetController.h"
#include "panes/ShareService.h"
#include "panes/DocumentPrinting.h"
#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"
#include "lists/inspector/SectionedPersonListSubViewController.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "controls/ButtonBarButton.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/RoyalLinesTreeGenerator.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneClassRegistry.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/ButtonsOptionsWidget.h"
#include "panes/ButtonsOptionsWidgetButton.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"

#include <QDir>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QPushButton>
#include <QProcess>
#include <QLineEdit>
#include <QLabel>
#include <QComboBox>
#include <QCheckBox>
#include <QEventLoop>
#include <QMenu>
#include <QPrinter>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QSlider>

using namespace MainWindowFixture;
using ChartPaneTestSupport::importSampleTree;
using ChartPaneTestSupport::personWithGrandparents;
using ChartPaneTestSupport::runEventLoop;
using ChartPaneTestSupport::waitForChart;

namespace {

// Gives the expected text by the key in the ChartPanes table. Comparing with this, and not with a
// literal, keeps the checks independent of the wording in the table.
QString chartText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ChartPanes"));
}

// A null widget gives an empty list and no crash. A popover that did not open still fails its
// test, because each data row names titles that must be present.
QStringList buttonTitles(ButtonsOptionsWidget *widget)
{
    QStringList titles;
    if (widget)
        for (ButtonsOptionsWidgetButton *button : widget->buttons())
            titles << button->text();
    return titles;
}



// Each step may be missing: a null pane, a pane without a creator or a creator without a builder
// gives null. The dynamic_cast also gives null when the builder's configuration is not a
// person-based one, so a caller that did not check the result must know which chart it has opened.
BasePersonBasedChartBuilderConfiguration *builderConfiguration(BaseChartViewerFunctionPaneController *pane)
{
    ChartsCreator *creator = pane ? pane->chartsCreator() : nullptr;
    return creator && creator->chartBuilder()
               ? dynamic_cast<BasePersonBasedChartBuilderConfiguration *>(creator->chartBuilder()->configuration())
               : nullptr;
}

// Reads the ID from the chart that is drawn, not from the pane's selection, so it changes only
// when a rebuild has reached the view. Without a container or a root it gives an empty string,
// which simply fails to match, and so it can be polled with QTRY_COMPARE during a rebuild. The
// pane and its view must exist, and the unchecked cast needs a chart whose root is a person box.
QString rootPersonID(BaseChartViewerFunctionPaneController *pane)
{
    auto container = pane->chartsView()->chartCompositorObjectsContainer();
    auto *root = container ? static_cast<ChartCompositorPersonItemObject *>(container->findObjectToUseAsRoot())
                           : nullptr;
    return root ? root->personUniqueID() : QString();
}


// The window of the options sheet the pane opened, once it is shown.
QWidget *visibleOptionsSheet()
{
    QWidget *found = nullptr;
    // The sheet may appear some time after the call that asks for it, so the search is repeated
    // for up to five seconds. The lambda writes its result to found by reference.
    const bool shown = QTest::qWaitFor([&] {
        // The sheet is known by the configuration view inside it, not by a window title. Testing
        // for visibility leaves out views that exist but are closed, and testing the display
        // intent leaves out views embedded elsewhere. If several views match, the last one found
        // counts.
        for (QWidget *top : QApplication::topLevelWidgets())
            for (ConfigurationView *view : top->findChildren<ConfigurationView *>())
                if (view->isVisible() && view->displayIntent() == ConfigurationView::PopoverOrSheetDisplayIntent)
                    found = view->window();
        return found != nullptr;
    }, 5000);
    return shown ? found : nullptr;
}

// The control of the sheet whose label reads title.
template <typename T>
T *controlTitled(QWidget *sheet, const QString &title)
{
    // The label and its control are tied together only by their parent: the first T below the
    // label's parent is taken. This works as long as a label does not share its parent with an
    // earlier control of the same type that belongs to another label. Hidden labels are passed
    // over, and null means that no visible label has this text with such a control.
    for (QLabel *label : sheet->findChildren<QLabel *>())
        if (label->text() == title && label->isVisible())
            if (T *control = label->parentWidget()->findChild<T *>())
                return control;
    return nullptr;
}

// A check box carries its title itself, so it is compared directly and no label is needed. Null is
// returned when no visible box has exactly this text.
QCheckBox *checkBoxTitled(QWidget *sheet, const QString &title)
{
    for (QCheckBox *box : sheet->findChildren<QCheckBox *>())
        if (box->text() == title && box->isVisible())
            return box;
    return nullptr;
}

// The text must match exactly and the button must be visible. Callers pass the localized title, so
// the position of the button in the sheet does not matter.
QPushButton *buttonTitled(QWidget *sheet, const QString &title)
{
    for (QPushButton *button : sheet->findChildren<QPushButton *>())
        if (button->text() == title && button->isVisible())
            return button;
    return nullptr;
}

// Types as a user would, with real focus and key events. A QVERIFY that fails in here returns from
// this helper only, so a caller that must not go on has to ask QTest::currentTestFailed()
// afterwards.
void typeInto(QLineEdit *field, const QString &text)
{
    QVERIFY(field);
    // Only the active window gives its widgets keyboard focus, so the sheet is activated and
    // waited for before the click. Without this the check for focus below could time out.
    field->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(field->window()));
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    // The typed text has to replace what is there: with 1 in the field, typing 2 without the
    // selection would give 12 or 21.
    field->selectAll();
    QTest::keyClicks(field, text);
    // Leaving the field takes the number (Return would press the sheet's default button).
    QTest::keyClick(field, Qt::Key_Tab);
}

// The export options take their labels from the CoreCharts table through L10n::core, while the
// panes' own texts come from another table through L10n::app. A key looked up with the wrong
// helper would not give the label on screen.
QString coreChartText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
}

// The person of the tree with the most descendants.
Person *personWithMostDescendants(ManagedObjectContext &context)
{
    // Stays null only when the tree has no person without a family of origin, so callers check the
    // result.
    Person *best = nullptr;
    // Starting below zero lets a person without any descendants be chosen when nobody has more.
    int most = -1;
    for (BaseObject *o : context.allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        // Persons with a family of origin are skipped. Where that family has a parent recorded,
        // the parent has at least one descendant more: a child with 5 descendants gives the parent
        // 6 or more, so the largest count is not lost and many walks are saved.
        if (!p->familiesWithPersonAsChild().empty())
            continue;
        // Holds each descendant once, even when reached through two lines, as happens when cousins
        // marry. It also ends the walk if the data should contain a loop.
        QSet<BaseObject *> seen;
        QList<BaseObject *> queue{p};
        // The queue grows while it is read, so the loop uses an index and asks for the size again
        // each time; an iterator could be invalidated by the append. For p with children A and B,
        // and C as child of A, the queue becomes p, A, B, C and seen holds 3, as p itself is not
        // counted.
        for (int i = 0; i < queue.size(); ++i)
            for (BaseObject *c : static_cast<Person *>(queue[i])->allChildren())
                if (!seen.contains(c)) {
                    seen.insert(c);
                    queue << c;
                }
        // Only a larger count replaces the best, so of two persons with the same number the one
        // that comes first in the context is kept.
        if (int(seen.size()) > most) {
            most = int(seen.size());
            best = p;
        }
    }
    return best;
}

} // namespace

// Qt Test runs each private slot between init and cleanup, and a slot ending in _data supplies the
// rows for the slot of the same name. m_shown owns the window and its database context, so
// pointers to panes, persons and configurations end with it: after m_shown is replaced, they must
// be fetched again. On such a replacement the new window is made before the old one is destroyed.
class TestChartPanes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownWindow> m_shown;

    // Gives null when the function does not lead to a chart pane. The result of the wait for the
    // chart is not passed on, so a pane also comes back when its chart has not become ready in
    // time; a test that needs content has to check for it.
    BaseChartViewerFunctionPaneController *openChart(const QString &function)
    {
        return ChartPaneTestSupport::openChart(*m_shown, function);
    }

    // The appearance, and a synthetic tree of that many persons instead of the sample tree.
    void showAppearanceAndTree(bool dark, int persons)
    {
        setDarkAppearance(dark);
        // With 0 persons the window that init made, with the sample tree, stays in use and only
        // the appearance changes. The appearance is set before this check so that it applies in
        // both cases.
        if (persons <= 0)
            return;
        // The sample tree cannot simply be added to, so a new window with its own context takes
        // the synthetic persons. Panes opened before this call are gone afterwards.
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
        SyntheticTreeOptions options;
        options.personCount = persons;
        SyntheticTreeGenerator::generate(m_shown->context.get(), options);
        m_shown->context->processPendingChanges();
    }

    // A tree without persons has no chart to build: the pane waits to show its badge.
    BaseChartViewerFunctionPaneController *openChartOfAnEmptyTree()
    {
        // This window gets no import, unlike the one from init, which it replaces. A pane that the
        // test had open before must not be used after this call.
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("AncestorChart"));
        // The pane is fetched directly and not through openChart, whose settling and waiting could
        // use up the time in which the badge is still pending.
        auto *pane = qobject_cast<BaseChartViewerFunctionPaneController *>(
            m_shown->window->pathPaneContainerController()->currentPaneController());
        // Returning while the badge is pending is what lets the callers choose: one waits for the
        // badge to come, another rebuilds before it does. Null means that there was no chart pane
        // or that the badge did not become pending within five seconds.
        if (!pane || !QTest::qWaitFor([pane] { return pane->isErrorBadgePending(); }, 5000))
            return nullptr;
        return pane;
    }

private Q_SLOTS:
    void init()
    {
        // Defaults and appearance are put back before the window is made, so that the window
        // starts from them and not from what an earlier test has left.
        clearDefaults();
        setDarkAppearance(false);
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
        // The import checks itself with QVERIFY. A failure there marks init as failed, and Qt Test
        // then does not run the test function on an empty tree.
        importSampleTree(*m_shown->context);
    }
    void cleanup()
    {
        // The runners are static and their lambdas refer to local variables of the test, such as
        // its temporary folder. Left in place, they would be called by a later test when those
        // variables no longer exist.
        BaseChartFunctionPaneController::setSavePanelRunner({});
        BaseChartFunctionPaneController::setOptionsSheetRunner({});
        // The window goes while the application is still in this test, and the turn of the event
        // loop then delivers what its closing has queued, so that it does not arrive during the
        // next test.
        m_shown.reset();
        QCoreApplication::processEvents();
    }

    // The registry finds classes by a string, so a missing registration does not show when
    // compiling. This goes through the names and makes one pane of each.
    void everyChartPaneIsRegistered()
    {
        for (const char *name : {"AncestorChartPane", "DescendantChartPane", "HourglassChartPane",
                                 "TreeChartPane", "DoubleAncestorChartPane", "FanChartPane",
                                 "RelationshipChartPane", "SociogramChartPane", "GenogramChartPane",
                                 "FractalHVTreeChartPane", "FractalCircularTreeChartPane",
                                 "FractalSymmetricalTreeChartPane", "FractalFractalTreeChartPane",
                                 "FractalHTreeChartPane"}) {
            const FunctionPaneClass *paneClass = FunctionPaneClassRegistry::classNamed(QString::fromLatin1(name));
            QVERIFY2(paneClass, name);
            QCOMPARE(paneClass->paneUnderCategoryBarLayoutMode(), 1);
            auto description = FunctionPaneDescription::create(QString::fromLatin1(name), m_shown->context.get());
            // createPane answers a plain QObject, and the cast proves that it is a chart pane. The
            // pane is made without a window, and the test owns it and deletes it. The name is
            // passed to QVERIFY2 because a loop, unlike data rows, does not say by itself which
            // entry has failed.
            QObject *pane = paneClass->createPane(description);
            QVERIFY2(qobject_cast<BaseChartViewerFunctionPaneController *>(pane), name);
            delete pane;
        }
    }

    // Opening the chart without choosing anybody must lead to the start person. This is checked in
    // the chart's root and in its title, which is the localized chart name, a space and the
    // person's full name.
    void sidebarOpensTheAncestorChartOfTheStartPerson()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        QVERIFY(pane);
        QCOMPARE(pane->className(), QStringLiteral("AncestorChartPane"));
        QVERIFY(pane->hasAnyMeaningfulContentInObjectsContainer());
        Person *start = m_shown->context->startPerson();
        QVERIFY(start);
        auto root = static_cast<ChartCompositorPersonItemObject *>(
            pane->chartsView()->chartCompositorObjectsContainer()->findObjectToUseAsRoot());
        QVERIFY(root);
        QCOMPARE(root->personUniqueID(), start->uniqueID());
        QCOMPARE(pane->chartsView()->chartCompositorObjectsContainer()->title(),
                 L10n::core("_ChartName_Ancestor", "CoreCharts") + QLatin1Char(' ') + start->fullName());
        QVERIFY(pane->sizeToFitButton()->isEnabled());
        QVERIFY(pane->saveAsPopupButton()->isEnabled());
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("chartpanes-ancestor-light"));
    }

    // The smallest zoom is a float widened to double, which gives 0.05000000074505806 and not
    // 0.05. QCOMPARE tolerates a relative difference of about 1e-12, while these two differ by
    // about 1.5e-8, so the row has to widen the float in the same way.
    void sliderMapsToZoomFactors_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<double>("slider");
        QTest::addColumn<double>("zoom");
        QTest::newRow("0 is the minimum") << "AncestorChartPane" << 0.0 << double(0.05f);
        QTest::newRow("0.5 is natural size") << "AncestorChartPane" << 0.5 << 1.0;
        QTest::newRow("1 is the maximum") << "AncestorChartPane" << 1.0 << 5.0;
        QTest::newRow("fan chart maximum") << "FanChartPane" << 1.0 << 20.0;
    }
    void sliderMapsToZoomFactors()
    {
        QFETCH(QString, pane);
        QFETCH(double, slider);
        QFETCH(double, zoom);
        // The panes are made by hand, without a window, because only their zoom limits are needed.
        // The fan chart has its own class here since its largest zoom is 20 and not 5.
        auto description = FunctionPaneDescription::create(pane, m_shown->context.get());
        std::unique_ptr<BaseChartViewerFunctionPaneController> chart;
        if (pane == QLatin1String("FanChartPane"))
            chart = std::make_unique<FanChartPane>(description);
        else
            chart = std::make_unique<AncestorChartPane>(description);
        // The mapper gets the pane's smallest zoom, natural size and the pane's largest zoom,
        // which the slider values 0, 0.5 and 1 must give back. Natural size therefore stays in the
        // middle for a fan chart too, though the upper half then covers 1 to 20.
        const SliderValueMapper mapper(chart->minimumZoomFactor(), 1.0, chart->maximumZoomFactor());
        QCOMPARE(mapper.valueForSliderValue(slider), zoom);
        QCOMPARE(chart->minimumZoomFactor(), 0.05000000074505806);
        chart->teardown();
    }

    void theBarSliderZoomsTheChart()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        QVERIFY(pane && pane->zoomSlider());
        // The slider widget counts in whole steps up to 1000, a thousandth of the mapper's range
        // each. 500 stands for 0.5 and gives zoom 1.0; the other way round, zoom 5.0 is the
        // maximum and must move the slider to 1000. Both directions are checked, as either side
        // can start a change.
        pane->zoomSlider()->setValue(500);
        QCOMPARE(pane->chartsView()->zoomFactor(), 1.0);
        pane->chartsView()->setZoomFactor(5.0);
        QCOMPARE(pane->zoomSlider()->value(), 1000);
        QCOMPARE(pane->chartsView()->maximumZoomFactor(), 5.0);
    }

    void choosingAnotherPersonRebuildsAndGoesIntoHistory()
    {
        auto *pane = qobject_cast<BasePersonSelectChartViewerFunctionPaneController *>(
            openChart(QStringLiteral("AncestorChart")));
        QVERIFY(pane);
        FunctionPaneDescriptionsContainer *path = m_shown->path();
        // The first, automatic selection took no snapshot.
        const qsizetype before = path->functionPaneDescriptionsHistory().size();
        Person *other = personWithGrandparents(*m_shown->context);
        QVERIFY(other && other != m_shown->context->startPerson());
        // Chosen in the person list beside the chart.
        SectionedPersonListSubViewController *list = pane->sectionedPersonListSubViewController();
        QVERIFY(list);
        // The history grows within this call, so it is compared at once, while the chart is
        // rebuilt later and its root is polled. The choice must also reach the description and the
        // builder's configuration, which are read only after the new root has appeared.
        list->setSelectedObjects({other});
        QCOMPARE(path->functionPaneDescriptionsHistory().size(), before + 1);
        QTRY_COMPARE(rootPersonID(pane), other->uniqueID());
        QCOMPARE(pane->functionPaneDescription()->attribute("personObject").value<BaseObject *>(),
                 static_cast<BaseObject *>(other));
        QCOMPARE(builderConfiguration(pane)->person(), other->uniqueID());
        QVERIFY(pane->functionPaneDescription()->displayTitle().endsWith(other->fullName()));
        // The same person again takes no snapshot.
        pane->didSelectObjects({other});
        QCOMPARE(path->functionPaneDescriptionsHistory().size(), before + 1);
    }

    void firstPersonFallsBack_data()
    {
        QTest::addColumn<QString>("candidate"); // "deleted", "none"
        QTest::newRow("deleted person") << "deleted";
        QTest::newRow("no person") << "none";
    }
    void firstPersonFallsBack()
    {
        QFETCH(QString, candidate);
        ManagedObjectContext *context = m_shown->context.get();
        auto description = FunctionPaneDescription::create(QStringLiteral("AncestorChartPane"), context);
        // The description is given the person first and the person is deleted afterwards, so the
        // pane starts from an attribute whose object is gone. The start person still exists,
        // because personWithGrandparents does not return the start person.
        if (candidate == QLatin1String("deleted")) {
            Person *gone = personWithGrandparents(*context);
            // The variant has to hold the base class pointer, the type with which the attribute is
            // read elsewhere in these tests, hence the cast before it is stored.
            description->setAttribute("personObject", QVariant::fromValue(static_cast<BaseObject *>(gone)));
            context->deleteObject(gone);
            context->processPendingChanges();
        }
        AncestorChartPane pane(description);
        // Asks the pane directly, without a window and without building a chart. In both rows, a
        // deleted person and no person at all, the answer must be the start person alone.
        const ObjectList initial = pane.objectsToSelectInitially();
        QCOMPARE(initial.size(), 1);
        QCOMPARE(initial.front(), static_cast<BaseObject *>(context->startPerson()));
        pane.teardown();
    }

    // Follows the badge from pending to shown to removed. While it is pending, neither the badge
    // nor any chart content is there and saving is disabled.
    void aFailedBuildShowsItsBadgeLater()
    {
        auto *pane = openChartOfAnEmptyTree();
        QVERIFY(pane);
        QVERIFY(!pane->currentErrorBadgeLayer());
        QVERIFY(!pane->hasAnyMeaningfulContentInObjectsContainer());
        QVERIFY(!pane->saveAsPopupButton()->isEnabled());
        // The badge has one second to appear, and it is polled so that the test does not depend on
        // the exact delay.
        QVERIFY(QTest::qWaitFor([pane] { return pane->currentErrorBadgeLayer() != nullptr; }, 1000));
        QVERIFY(!pane->currentErrorBadgeLayer()->errorString().isEmpty());
        ShownWindow::settle(300);
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("chartpanes-badge-light"));

        // A rebuild removes the badge.
        auto *ada = static_cast<Person *>(m_shown->context->createNewPerson());
        ada->setValue("firstName", QStringLiteral("Ada"));
        m_shown->context->processPendingChanges();
        // The new person is known to the context only as a pending change until it is processed
        // above. Choosing her starts a rebuild, and her ID at the root shows that it has
        // succeeded, so the badge is looked at only after that.
        pane->selectPersonInCurrentPane(ada);
        QTRY_COMPARE(rootPersonID(pane), ada->uniqueID());
        QVERIFY(!pane->currentErrorBadgeLayer());
        QVERIFY(pane->saveAsPopupButton()->isEnabled());
    }

    void aRebuildWithinTheDelayShowsNoBadge()
    {
        auto *pane = openChartOfAnEmptyTree();
        QVERIFY(pane);
        auto *ada = static_cast<Person *>(m_shown->context->createNewPerson());
        m_shown->context->processPendingChanges();
        pane->selectPersonInCurrentPane(ada);
        // Checked with no turn of the event loop in between: choosing a person has to cancel the
        // pending badge at once, not when the rebuild ends.
        QVERIFY(!pane->isErrorBadgePending());
        // Waits 100 ms longer than the badge's delay, so that a timer which had not been stopped
        // would have fired by now.
        QTest::qWait(BaseChartViewerFunctionPaneController::ErrorBadgeDelayMs + 100);
        QVERIFY(!pane->currentErrorBadgeLayer());
    }

    // Two rules are behind the rows: a chart does not offer itself for the person clicked, and
    // choosing the person in the current pane is not offered for the one already selected there.
    // The second column decides which of the two kinds of person is clicked.
    void personPopoverOffersTheOtherCharts_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("clickSelected");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("present");
        const QString select = chartText("_BaseChartFunctionPaneController_SelectPersonInCurrentPane");
        const QString ancestor = chartText("_BaseChartFunctionPaneController_AncestorChartButtton");
        const QString descendant = chartText("_BaseChartFunctionPaneController_DescendantChartButtton");
        const QString hourglass = chartText("_BaseChartFunctionPaneController_HourglassChartButtton");
        const QString tree = chartText("_BaseChartFunctionPaneController_InteractiveTreeButtton");
        QTest::newRow("ancestor, another person") << "AncestorChart" << false << QStringList{ancestor}
                                                  << QStringList{select, tree, descendant, hourglass};
        QTest::newRow("ancestor, the selected person") << "AncestorChart" << true
                                                       << QStringList{ancestor, select}
                                                       << QStringList{tree, descendant};
        QTest::newRow("descendant chart") << "DescendantChart" << false << QStringList{descendant}
                                          << QStringList{select, ancestor, hourglass};
        QTest::newRow("hourglass chart") << "HourglassChart" << true << QStringList{hourglass, select}
                                         << QStringList{ancestor, descendant};
    }
    void personPopoverOffersTheOtherCharts()
    {
        QFETCH(QString, function);
        QFETCH(bool, clickSelected);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, present);
        auto *pane = openChart(function);
        QVERIFY(pane);
        // The pane has opened on the start person, and personWithGrandparents gives somebody else,
        // so the two branches are sure to click different persons. The second one can be null,
        // which the next check reports.
        Person *clicked = clickSelected ? pane->firstSelectedPersonOfPane() : personWithGrandparents(*m_shown->context);
        QVERIFY(clicked);
        pane->showOptionsForClickedPerson(clicked, pane->chartsView()->viewport(), QPoint(200, 200));
        // All titles are collected once and then searched, so the order of the buttons is left
        // open.
        const QStringList titles = buttonTitles(pane->personOptionsWidget());
        for (const QString &title : absent)
            QVERIFY2(!titles.contains(title), qPrintable(title));
        for (const QString &title : present)
            QVERIFY2(titles.contains(title), qPrintable(title));
        QCOMPARE(pane->personOptionsWidget()->title(), clicked->fullName());
    }

    void popoverShortcutsOpenTheirCharts()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        Person *other = personWithGrandparents(*m_shown->context);
        pane->showOptionsForClickedPerson(other, pane->chartsView()->viewport(), QPoint(100, 100));
        ButtonsOptionsWidgetButton *descendant = nullptr;
        // The button is found by its title, since its position depends on the chart and on the
        // person clicked.
        for (ButtonsOptionsWidgetButton *button : pane->personOptionsWidget()->buttons())
            if (button->text() == chartText("_BaseChartFunctionPaneController_DescendantChartButtton"))
                descendant = button;
        QVERIFY(descendant);
        descendant->click();
        ShownWindow::settle();
        QCOMPARE(m_shown->lastPaneName(), QStringLiteral("DescendantChartPane"));
        // The click has replaced the ancestor chart, so the current pane is fetched again and the
        // old pointer is not used any more. The person clicked, and not the start person, must be
        // at the root of the new chart.
        auto *opened = qobject_cast<BaseChartViewerFunctionPaneController *>(
            m_shown->window->pathPaneContainerController()->currentPaneController());
        QVERIFY(opened);
        QTRY_COMPARE(rootPersonID(opened), other->uniqueID());
    }

    void selectHereRebuildsForTheClickedPerson()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        Person *other = personWithGrandparents(*m_shown->context);
        pane->showOptionsForClickedPerson(other, pane->chartsView()->viewport(), QPoint(100, 100));
        // Relies on the button for choosing the person being the first one. It is there because
        // the person clicked is not the one the pane has selected.
        pane->personOptionsWidget()->buttons().first()->click();
        QTRY_COMPARE(rootPersonID(pane), other->uniqueID());
    }

    void threeImagesMakeANumberedFolder()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        QVERIFY(pane);
        QTemporaryDir dir;
        // Takes the place of the options sheet: it writes the values a user would have entered and
        // then reports button 0, which goes on with the export. Three pages across and one down
        // make 3 pictures, and format 0 must come out as PNG.
        BaseChartFunctionPaneController::setOptionsSheetRunner(
            [](BaseChartFunctionPaneController *, BaseConfiguration *configuration, const QStringList &,
               std::function<void(qint64)> done) {
                using C = ChartsBitmapCGContextViewerConfiguration;
                configuration->setValue(C::PaginateKey, true);
                configuration->setValue(C::PagesAcrossKey, 3);
                configuration->setValue(C::PagesDownKey, 1);
                configuration->setValue(C::ExportFormatKey, 0);
                done(0);
            });
        QString proposed;
        BaseChartFunctionPaneController::setSavePanelRunner(
            [&](QWidget *, const QString &name, const QString &, std::function<void(const QString &)> done) {
                proposed = name;
                // The name chosen has no extension. With several pages it becomes a folder, and
                // the pictures inside are numbered from 1.
                done(dir.filePath(QStringLiteral("Family")));
            });
        pane->saveAsImage();
        // Writing goes on after saveAsImage has returned, so the test waits for the highest
        // number. The full listing then shows that there is no fourth picture or other file, and
        // one picture is decoded to show that it has content.
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("Family/3.png")); }, 10000));
        QCOMPARE(QDir(dir.filePath("Family")).entryList(QDir::Files, QDir::Name),
                 (QStringList{"1.png", "2.png", "3.png"}));
        QVERIFY(!QImage(dir.filePath("Family/2.png")).isNull());
        QVERIFY(proposed.startsWith(L10n::core("_ChartName_Ancestor", "CoreCharts")));
    }

    void aFolderThatCannotBeMadeIsReported()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        BaseChartFunctionPaneController::setOptionsSheetRunner(
            [](BaseChartFunctionPaneController *, BaseConfiguration *configuration, const QStringList &,
               std::function<void(qint64)> done) {
                configuration->setValue(ChartsBitmapCGContextViewerConfiguration::PaginateKey, true);
                configuration->setValue(ChartsBitmapCGContextViewerConfiguration::PagesAcrossKey, 2);
                done(0);
            });
        BaseChartFunctionPaneController::setSavePanelRunner(
            [](QWidget *, const QString &, const QString &, std::function<void(const QString &)> done) {
                // On Linux no folder can be made under /proc, not even by root, so the export
                // fails whatever rights the test runs with.
                done(QStringLiteral("/proc/no-such-place/Family"));
            });
        pane->saveAsImage();
        // The error is set after saveAsImage has returned, so it is polled. Closing all windows
        // then also closes whatever window tells the user about it, so that it does not stay open
        // into the next test.
        QVERIFY(QTest::qWaitFor([pane] { return !pane->lastExportError().isNull(); }, 10000));
        QApplication::closeAllWindows();
    }

    // Save as Image shows the writer's options: the user picks JPEG, turns pagination on (which
    // enables the page counts), asks for two pages across and saves: two pictures come out.
    void theImageSheetShowsTheWritersOptions()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        QVERIFY(pane);
        QTemporaryDir dir;
        BaseChartFunctionPaneController::setSavePanelRunner(
            [&](QWidget *, const QString &, const QString &, std::function<void(const QString &)> done) {
                // Only the file panel is replaced here. The options sheet is the real one, because
                // init and cleanup leave no runner for it.
                done(dir.filePath(QStringLiteral("Pages")));
            });
        pane->saveAsImage();
        QWidget *sheet = visibleOptionsSheet();
        QVERIFY(sheet);
        auto *format = controlTitled<QComboBox>(sheet, coreChartText("_ChartWriter_ExportFormat"));
        QVERIFY(format);
        QStringList formats;
        for (int i = 0; i < format->count(); ++i)
            formats << format->itemText(i);
        // The order matters beyond the looks of the list: further down, one press of the Down key
        // has to lead from PNG to JPEG.
        QCOMPARE(formats, (QStringList{"PNG", "JPEG", "TIFF", "SVG"}));
        QVERIFY(controlTitled<QLineEdit>(sheet, coreChartText("_ChartWriter_Scale")));
        QVERIFY(controlTitled<QLineEdit>(sheet, coreChartText("_ChartWriter_Margin")));
        auto *across = controlTitled<QLineEdit>(sheet, coreChartText("_ChartWriter_PagesAcross"));
        auto *down = controlTitled<QLineEdit>(sheet, coreChartText("_ChartWriter_PagesDown"));
        QCheckBox *paginate = checkBoxTitled(sheet, coreChartText("_ChartWriter_Paginate"));
        QVERIFY(across && down && paginate);
        QVERIFY(!paginate->isChecked());
        // The page counts mean nothing without pagination, so both fields must be disabled until
        // the box is checked.
        QVERIFY(!across->isEnabled() && !down->isEnabled());
        // A click without a position goes to the middle of the widget, which can lie to the right
        // of the text when the box is stretched across the sheet, and a check box does not react
        // there. 8 pixels from the left edge, at half the height, hits the box itself.
        QTest::mouseClick(paginate, Qt::LeftButton, {}, QPoint(8, paginate->height() / 2));
        QTRY_VERIFY(across->isEnabled() && down->isEnabled());
        typeInto(across, QStringLiteral("2"));
        // A check that fails inside typeInto ends only that helper, so the test has to stop here
        // by itself.
        if (QTest::currentTestFailed())
            return;
        // The combo box is looked up again, here and in the comparison below, so the test does not
        // depend on the sheet keeping the same widgets after an option has changed.
        format = controlTitled<QComboBox>(sheet, coreChartText("_ChartWriter_ExportFormat"));
        QVERIFY(format);
        format->setFocus();
        QTest::keyClick(format, Qt::Key_Down);
        QCOMPARE(controlTitled<QComboBox>(sheet, coreChartText("_ChartWriter_ExportFormat"))->currentText(),
                 QStringLiteral("JPEG"));
        // Changing the format must not lose the page count entered before it.
        QCOMPARE(controlTitled<QLineEdit>(sheet, coreChartText("_ChartWriter_PagesAcross"))->text(),
                 QStringLiteral("2"));
        TestSupport::grabToPng(sheet, "chartpanes-export-image-sheet");
        QPushButton *save = buttonTitled(sheet, L10n::core("_Common_Save", "CoreCommon"));
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        // Two pages across and the untouched count down must give two pictures, with the extension
        // jpg for the JPEG format. The wait is for the second one.
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("Pages/2.jpg")); }, 20000));
        QCOMPARE(QDir(dir.filePath("Pages")).entryList(QDir::Files, QDir::Name), (QStringList{"1.jpg", "2.jpg"}));
        QVERIFY(!QImage(dir.filePath("Pages/1.jpg")).isNull());
    }

    // A wide descendant chart saved as PDF through the sheet, cut into four landscape A4 pages
    // across: pdfinfo reads four pages of that size. The next save panel opens in that folder.
    void aWideChartIsCutIntoPages()
    {
        // The page count and size are read by pdfinfo, a separate program, so the test does not
        // rely on the code that wrote the file. Without the program there is nothing to compare
        // with and the test is skipped.
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdfinfo.isEmpty())
            QSKIP("pdfinfo is not installed");
        const QString royal = QStringLiteral(ARBORLORE_SHARED_TESTDATA_DIR "/gedcom/royal92.ged");
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
        // The shared tree is used when it is there, otherwise a synthetic one of 1500 persons.
        // Either way the tree has to be wide enough for the check on the bounds below.
        if (QFile::exists(royal)) {
            GedcomImporter importer(m_shown->context.get());
            importer.setShouldImportMedia(false);
            QVERIFY(!importer.importFileAtPath(royal));
        } else {
            SyntheticTreeOptions options;
            options.personCount = 1500;
            SyntheticTreeGenerator::generate(m_shown->context.get(), options);
        }
        m_shown->context->processPendingChanges();
        auto *pane = qobject_cast<BasePersonSelectChartViewerFunctionPaneController *>(
            openChart(QStringLiteral("DescendantChart")));
        QVERIFY(pane);
        Person *founder = personWithMostDescendants(*m_shown->context);
        QVERIFY(founder);
        pane->selectPersonInCurrentPane(founder);
        // The root's ID tells that the chosen person has arrived, and the wait after it that
        // nothing is scheduled or building any more, so the bounds belong to the finished chart.
        QTRY_COMPARE(rootPersonID(pane), founder->uniqueID());
        waitForChart(pane);
        const QRectF bounds = pane->chartsView()->chartCompositorObjectsContainer()->boundsOfTopLevelObjects();
        // A condition for the rest of the test rather than a result: a chart less than twice as
        // wide as high would say little about cutting it across. The message gives the measured
        // size.
        QVERIFY2(bounds.width() > 2 * bounds.height(),
                 qPrintable(QStringLiteral("not a wide chart: %1 x %2").arg(bounds.width()).arg(bounds.height())));
        QTemporaryDir dir;
        QStringList proposed;
        BaseChartFunctionPaneController::setSavePanelRunner(
            [&](QWidget *, const QString &name, const QString &, std::function<void(const QString &)> done) {
                proposed << name;
                done(dir.filePath(QStringLiteral("wide.pdf")));
            });
        pane->saveAsPDF();
        QWidget *sheet = visibleOptionsSheet();
        QVERIFY(sheet);
        QCheckBox *paginate = checkBoxTitled(sheet, coreChartText("_ChartWriter_Paginate"));
        QVERIFY(paginate);
        QTest::mouseClick(paginate, Qt::LeftButton, {}, QPoint(8, paginate->height() / 2));
        QCheckBox *landscape = checkBoxTitled(sheet, coreChartText("_ChartWriter_Landscape"));
        // Landscape becomes available only with pagination on, so it is waited for after the click
        // on the first box.
        QTRY_VERIFY(landscape && landscape->isEnabled());
        QTest::mouseClick(landscape, Qt::LeftButton, {}, QPoint(8, landscape->height() / 2));
        typeInto(controlTitled<QLineEdit>(sheet, coreChartText("_ChartWriter_PagesAcross")), QStringLiteral("4"));
        TestSupport::grabToPng(sheet, "chartpanes-export-pdf-sheet");
        QTest::mouseClick(buttonTitled(sheet, L10n::core("_Common_Save", "CoreCommon")), Qt::LeftButton);
        const QString path = dir.filePath(QStringLiteral("wide.pdf"));
        // A missing file has size 0, so one condition covers both a file not yet made and one
        // still empty. A new QFileInfo is made on each try because an existing one may keep the
        // old size.
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(path).size() > 0; }, 30000));
        QProcess info;
        info.start(pdfinfo, {path});
        QVERIFY(info.waitForFinished(30000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))), qPrintable(text));
        // A4 is 297 x 210 mm, which at 72 points to the inch is 841.89 x 595.28 points in
        // landscape. The pattern accepts 841 or 842 for the width, with or without decimals, so it
        // does not matter how the number is rounded.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(text));
        // The first page, to look at.
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        // These pictures are only for looking at. Without the program nothing is made, and its
        // result is not checked.
        if (!pdftoppm.isEmpty())
            QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("2"), path,
                                         TestSupport::outputDirectory() + QStringLiteral("/chartpanes-wide-pdf-page")});
        // The next save panel proposes the same folder.
        pane->saveAsPDF();
        sheet = visibleOptionsSheet();
        QVERIFY(sheet);
        QTest::mouseClick(buttonTitled(sheet, L10n::core("_Common_Save", "CoreCommon")), Qt::LeftButton);
        // The runner notes a name each time the panel opens, so a second entry shows that the
        // second panel has come.
        QTRY_COMPARE(proposed.size(), 2);
        // A proposal without a folder would be resolved against the working directory and would
        // not match, so this also shows that the full path is proposed.
        QCOMPARE(QFileInfo(proposed.last()).absolutePath(), QFileInfo(path).absolutePath());
    }

    // Fit (the bottom bar's button) shows the whole chart between the bars above and below it,
    // for the H-V fractal tree as for the ancestor chart.
    void fitShowsTheWholeChartBetweenTheBars_data()
    {
        // The large rows use 3000 persons and 12 generations, which Fit has to make much smaller
        // than the sample charts.
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("largeTree"); // a chart that Fit shows small
        QTest::newRow("ancestor chart") << QStringLiteral("AncestorChart") << false;
        QTest::newRow("H-V fractal tree") << QStringLiteral("FractalHVTreeChart") << false;
        QTest::newRow("descendant chart") << QStringLiteral("DescendantChart") << false;
        QTest::newRow("large H-V fractal tree") << QStringLiteral("FractalHVTreeChart") << true;
        QTest::newRow("12 generations of descendants") << QStringLiteral("DescendantChart") << true;
    }
    void fitShowsTheWholeChartBetweenTheBars()
    {
        QFETCH(QString, function);
        QFETCH(bool, largeTree);
        if (largeTree)
            showAppearanceAndTree(false, 3000);
        auto *pane = openChart(function);
        QVERIFY(pane);
        // Only panes with a person list are given another person; the others keep the one they
        // opened with. In the large tree the descendant chart takes the person with the most
        // descendants, while the H-V tree takes the last person of the context.
        if (auto *select = qobject_cast<BasePersonSelectChartViewerFunctionPaneController *>(pane))
            if (Person *subject = largeTree ? (function == QLatin1String("DescendantChart")
                                                   ? personWithMostDescendants(*m_shown->context)
                                                   : static_cast<Person *>(m_shown->context->allPersonsInContext().back()))
                                            : personWithGrandparents(*m_shown->context)) {
                select->selectPersonInCurrentPane(subject);
                QTRY_COMPARE(rootPersonID(pane), subject->uniqueID());
                waitForChart(pane);
            }
        if (largeTree)
            if (BaseConfiguration *options = builderConfiguration(pane)) {
                options->setValue(QStringLiteral("generations"), 12);
                // A changed option reaches the creator only when the event loop runs. Waiting for
                // the chart at once could find the creator idle with the old chart still shown.
                QTest::qWait(300);
                waitForChart(pane);
            }
        ChartsCoreAnimationViewer *view = pane->chartsView();
        // Starts from a zoom at which the chart does not fit by chance, so that the click on the
        // button has something to do.
        view->setZoomFactor(3);
        QVERIFY(pane->sizeToFitButton() && pane->sizeToFitButton()->isEnabled());
        QTest::mouseClick(pane->sizeToFitButton(), Qt::LeftButton);
        ShownWindow::settle(300);
        // The bounds are in the chart's own space. Converting two opposite corners gives the
        // rectangle on screen, which can be compared with the viewport.
        const QRectF bounds = view->chartCompositorObjectsContainer()->boundsOfTopLevelObjects();
        const QRectF shown(view->convertPointFromContainerSpace(bounds.topLeft()),
                           view->convertPointFromContainerSpace(bounds.bottomRight()));
        BaseChartViewerFunctionPaneControllerChartView *column = pane->chartsViewController();
        QVERIFY(column);
        // The viewport reaches under the bars, so their heights are taken off. A viewport 700 high
        // with margins of 50 and 40 leaves the range from 50 to 660.
        const QRectF clear = QRectF(view->viewport()->rect())
                                 .adjusted(0, column->topLayoutMargin(), 0, -column->bottomLayoutMargin());
        // Lying inside is not enough, as a tiny chart would pass too. The check that follows
        // therefore asks for more than 60 percent of the width or the height, or for a zoom of 2,
        // at which a small chart may stay without filling that much.
        QVERIFY2(clear.contains(shown), qPrintable(QStringLiteral("(%1,%2 %3x%4) outside (%5,%6 %7x%8)")
                                                       .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                                       .arg(clear.x()).arg(clear.y()).arg(clear.width()).arg(clear.height())));
        // Fitted: the chart fills the clear area in one direction.
        QVERIFY(shown.width() > clear.width() * 0.6 || shown.height() > clear.height() * 0.6
                || qFuzzyCompare(view->zoomFactor(), 2.0));
        TestSupport::grabToPng(m_shown->window.get(), "chartpanes-fit-" + function);
    }

    // In the dark appearance the boxes that stand for a person drawn elsewhere in a collapsed
    // pedigree are drawn light on the dark background (looked at in the screenshot; their
    // contrast is measured in the renderer's test).
    void darkReferenceBoxesScreenshot()
    {
        setDarkAppearance(true);
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
        // Few couples over many generations make the lines meet again: going back, a pedigree has
        // 2, 4, 8 and 16 places, but three couples are only six persons. Some must then stand in
        // several places, which is what gives a collapsed chart its reference boxes.
        RoyalLinesTreeOptions options;
        options.generations = 8;
        options.couplesPerGeneration = 3;
        const auto generations = RoyalLinesTreeGenerator::generate(m_shown->context.get(), options);
        m_shown->context->processPendingChanges();
        auto *pane = qobject_cast<BasePersonSelectChartViewerFunctionPaneController *>(
            openChart(QStringLiteral("AncestorChart")));
        QVERIFY(pane);
        // Somebody from the last generation has all the others above, so the shared ancestors come
        // into the chart.
        Person *subject = generations.last().first();
        pane->selectPersonInCurrentPane(subject);
        QTRY_COMPARE(rootPersonID(pane), subject->uniqueID());
        waitForChart(pane);
        int links = 0;
        auto container = pane->chartsView()->chartCompositorObjectsContainer();
        // Walks the whole tree of chart objects with a stack of its own instead of recursion. The
        // pointers are only borrowed: the container owns the objects, and the local variable must
        // outlive the loop.
        std::vector<BaseChartCompositorObject *> stack{container->rootNode()};
        while (!stack.empty()) {
            BaseChartCompositorObject *o = stack.back();
            stack.pop_back();
            links += o->kind() == BaseChartCompositorObject::LinkKind ? 1 : 0;
            for (const auto &sub : o->subObjects())
                stack.push_back(sub.get());
        }
        // Without any link object the screenshot would show no reference box and prove nothing.
        QVERIFY(links > 0);
        pane->chartsView()->setZoomFactor(0.8);
        ShownWindow::settle(300);
        TestSupport::grabToPng(m_shown->window.get(), "chartpanes-dark-reference-boxes");
        // A check that fails above returns before this, but init sets the light appearance again
        // for the next test in any case.
        setDarkAppearance(false);
    }

    void cancellingTheOptionsSheetGivesTheConfigurationBack()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        BaseConfiguration *seen = nullptr;
        int usesWhileOpen = 0;
        // Looks at the use count of the configuration while the sheet has it, then reports button
        // 1, the one that cancels.
        BaseChartFunctionPaneController::setOptionsSheetRunner(
            [&](BaseChartFunctionPaneController *, BaseConfiguration *configuration, const QStringList &,
                std::function<void(qint64)> done) {
                // The test's own use keeps the configuration alive for the check below, when
                // the sheet has given its use back.
                seen = configuration;
                seen->increaseUsageCountOfConfiguration();
                usesWhileOpen = configuration->usageCount();
                done(1);
            });
        bool panelOpened = false;
        BaseChartFunctionPaneController::setSavePanelRunner(
            [&](QWidget *, const QString &, const QString &, std::function<void(const QString &)>) {
                panelOpened = true;
            });
        pane->saveAsPDF();
        QVERIFY(seen);
        // The count has to be read before the test gives back its own use, because after that the
        // configuration may no longer exist. If it was 3 while the sheet was open, it must be 2
        // here: only the sheet's use has gone.
        const int usesAfterwards = seen->usageCount();
        seen->returnConfiguration();
        // Compared only after the test's use is returned, so a failure here does not leave that
        // use behind.
        QCOMPARE(usesAfterwards, usesWhileOpen - 1);
        // A file panel might also open a little later, so the events are let through before it is
        // taken as not opened.
        ShownWindow::settle();
        QVERIFY(!panelOpened);
    }

    void sharingWritesThePdfAndHandsItOn()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        QList<QUrl> opened;
        // Takes the place of the system's opener and notes each address, so no other application
        // is started. Answering true reports the file as opened.
        ShareService::setUrlOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        QMenu *menu = pane->menuForButtonBarPopUpButton(pane->sharePopupButton());
        QVERIFY(menu);
        // The services, a separator, and Print last.
        QCOMPARE(menu->actions().last()->text(), chartText("_BaseChartFunctionPaneController_PrintMenuItem"));
        // Print is the last entry and the separator stands directly before it, at size minus 2,
        // whatever the number of services above.
        QVERIFY(menu->actions().at(menu->actions().size() - 2)->isSeparator());
        menu->actions().first()->trigger(); // open with the default application
        QTRY_COMPARE(opened.size(), 1);
        // Taken back as soon as the address has arrived, since the function refers to the local
        // list and cleanup resets only the runners of the chart panes.
        ShareService::setUrlOpener({});
        const QString path = opened.first().toLocalFile();
        QVERIFY(path.startsWith(ShareService::privateSharingFolder()));
        // The shared file is named after the chart, with the number 1 added to the title. Its
        // first bytes must be those of a PDF, so an empty or foreign file fails.
        QCOMPARE(QFileInfo(path).fileName(), pane->functionPaneDescription()->displayTitle() + " 1.pdf");
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
    }

    void printingGoesThroughTheOptionsSheetToThePrinter()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        QStringList buttons;
        // Reports button 0 and keeps the titles, so that the test can check afterwards that the
        // button pressed was Print.
        BaseChartFunctionPaneController::setOptionsSheetRunner(
            [&](BaseChartFunctionPaneController *, BaseConfiguration *, const QStringList &titles,
                std::function<void(qint64)> done) {
                buttons = titles;
                done(0);
            });
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("printed.pdf"));
        DocumentPrinting printing;
        // Stands for the print dialog: it sends the output to a PDF file and answers true, as if
        // the user had accepted.
        printing.setPrintPanel([&](QPrinter *printer, QWidget *) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(output);
            return true;
        });
        // Made before printing starts, otherwise a signal sent early would be missed.
        QSignalSpy printed(&printing, &DocumentPrinting::didPrint);
        // The pane answers the document's Print itself.
        QVERIFY(pane->handlesPrintingWithoutDocument());
        pane->setPrintingForTests(&printing);
        QVERIFY(pane->printNowWithoutDocument());
        QCOMPARE(buttons.first(), L10n::core("_Common_Print", "CoreCommon"));
        QTRY_COMPARE(printed.size(), 1);
        QCOMPARE(printed.first().first().toInt(), 1);
        QVERIFY(QFileInfo(output).size() > 0);
        // The chart's names are text on the printed page, which is the printer's paper.
        const QStringList pages = TestSupport::pdfPageTexts(output);
        // When no page texts could be read, these checks are left out, and the size of the file
        // remains the only proof. Otherwise there must be one page with more than 40 characters of
        // text, of the size set for the printer. Both sizes are compared in whole points.
        if (!pages.isEmpty()) {
            QCOMPARE(pages.size(), 1);
            QVERIFY2(pages.first().size() > 40, qPrintable(pages.first()));
            QCOMPARE(TestSupport::pdfWords(output).pageSize.toSize(),
                     printing.printInfo()->pageLayout().fullRectPoints().size());
        }
        // The pane has only a pointer to the local printing object, so it is taken back before
        // that object ends. The pane itself ends in the next step, when the window is replaced.
        pane->setPrintingForTests(nullptr);

        // Without a chart the document prints in its own way.
        auto *empty = openChartOfAnEmptyTree();
        QVERIFY(empty);
        // False tells the caller that nothing was printed here, which leaves the document to do
        // it.
        QVERIFY(!empty->printNowWithoutDocument());
    }

    void readOnlyDatabasesStoreNothing()
    {
        // Set before the chart is opened, so that the pane builds its menus and bar for a database
        // that cannot be changed.
        m_shown->context->setReadOnly(true);
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        QMenu *menu = pane->menuForButtonBarPopUpButton(pane->saveAsPopupButton());
        QVERIFY(menu);
        // In a writable database the same menu has four entries. Here the entry for storing the
        // chart and the separator are gone and the two remaining ones write files only.
        QCOMPARE(menu->actions().size(), 2);
        for (QAction *action : menu->actions())
            QVERIFY(!action->isSeparator());
        QVERIFY(!pane->editButton());
        m_shown->context->setReadOnly(false);
    }

    void aStoredChartHasTheTitleAndADate()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        QMenu *menu = pane->menuForButtonBarPopUpButton(pane->saveAsPopupButton());
        QCOMPARE(menu->actions().size(), 4);
        // Counted first, so the test only depends on one more chart being stored and not on how
        // many the database had.
        const qsizetype before = m_shown->context->countForEntity(QStringLiteral("SavedChart"));
        pane->saveAsChart();
        QVERIFY(QTest::qWaitFor([pane] { return pane->saveSheet() != nullptr; }, 10000));
        const QString title = pane->saveSheet()->saveName();
        QCOMPARE(title, pane->functionPaneDescription()->displayTitle());
        // One second is taken off for a stored date that has lost its fraction: 10:00:05.7 kept as
        // 10:00:05 would otherwise lie before the start.
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        pane->saveSheet()->saveChanges();
        QCOMPARE(m_shown->context->countForEntity(QStringLiteral("SavedChart")), before + 1);
        BaseObject *saved = nullptr;
        for (BaseObject *o : m_shown->context->allObjectsOfEntity(QStringLiteral("SavedChart")))
            saved = o;
        QVERIFY(saved);
        QCOMPARE(saved->value("title").toString(), title);
        QVERIFY(saved->value("date").toDateTime() >= started);
        Error error;
        // The stored bytes are read back into a chart, so the test covers writing and reading
        // together. No error and some content in the root are both needed, since an empty chart
        // could also be read without an error.
        auto restored = ChartCompositorObjectsContainer::deserializeFromData(
            saved->value("chartCompositorObjectsContainerData").toByteArray(), &error);
        QVERIFY(error.isNull());
        QVERIFY(restored && restored->hasAnyContentInRootNode());
        QVERIFY(!QImage::fromData(saved->value("thumbnailData").toByteArray()).isNull());
    }

    void mainWindowPanesKeepTheirOptionsPerDatabase()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        BasePersonBasedChartBuilderConfiguration *configuration = builderConfiguration(pane);
        QVERIFY(configuration);
        QVERIFY(pane->isVisibleInMainWindow());
        // Kept by the configuration controller for the database, not by the description.
        QVERIFY(!pane->functionPaneDescription()->configurationOfClass(configuration->configurationClassName()));

        // A window of its own starts from copies: changing them leaves this pane alone.
        const FunctionPaneDescriptionPtr deferred = pane->functionPaneDescriptionForDeferredWindow();
        BaseConfiguration *copy = deferred->configurationOfClass(configuration->configurationClassName());
        // It has to be another object with the same values: a shared one would let the new window
        // change this pane, and a fresh one would lose the user's options.
        QVERIFY(copy && copy != configuration);
        QCOMPARE(copy->value("generations"), configuration->value("generations"));
        copy->setValue(QStringLiteral("generations"), 2);
        // Proves something only because the original number of generations is not 2 to begin with.
        QVERIFY(configuration->value("generations").toInt() != 2);
    }

    void editHandsTheChartToTheEditor()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        pane->updateBottomBarButtons();
        QVERIFY(pane->editButton() && pane->editButton()->isEnabled());
        // Taken before the editor opens, since this pane may no longer exist afterwards.
        const QString title = pane->functionPaneDescription()->displayTitle();
        pane->editChart();
        // The editor opens some time after editChart has returned, so the name of the pane is
        // polled.
        QVERIFY(QTest::qWaitFor([this] { return m_shown->lastPaneName() == QLatin1String("EditChartPane"); }, 10000));
        const auto last = m_shown->path()->lastFunctionPaneDescription();
        // The chart travels to the editor as data in the description and not as a pointer to this
        // pane's objects, so it does not depend on the pane that made it.
        QVERIFY(!last->attribute("chartCompositorObjectsContainerData").toByteArray().isEmpty());
        QCOMPARE(last->attribute("displayTitle").toString(), title);
    }

    void teardownDuringABuildIsSafe()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        // Twelve generations give the builder more to do, so that the build is likely to be under
        // way when the pane is replaced.
        builderConfiguration(pane)->setValue(QStringLiteral("generations"), 12);
        pane->rebuild();
        // One turn of the event loop gives the build a chance to start. The pane is left right
        // after that and its pointer is not used again; the test passes when the next chart pane
        // has come up.
        QCoreApplication::processEvents();
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("DescendantChart"));
        ShownWindow::settle();
        QCOMPARE(m_shown->lastPaneName(), QStringLiteral("DescendantChartPane"));
    }

    void findMovesTheChartToThePersonChosen()
    {
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        Person *subject = personWithGrandparents(*m_shown->context);
        pane->selectPersonInCurrentPane(subject);
        QTRY_COMPARE(rootPersonID(pane), subject->uniqueID());
        ButtonBarButton *find = pane->findPersonButton();
        QVERIFY(find && find->isEnabled());
        pane->openFindPerson(find);
        PersonSelectionWidget *picker = pane->findPersonWidget();
        QVERIFY(picker);
        const auto boxes = pane->chartsView()->chartCompositorObjectsContainer()
                               ->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable();
        // The picker must offer the persons drawn in the chart and not the whole database, so its
        // number is compared with the boxes.
        QCOMPARE(qsizetype(picker->personsToDisplay().size()), boxes.size());
        runEventLoop(1200);
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("chartpanes-find"));
        QVERIFY(pane->functionPaneDescription()->displayTitle().endsWith(subject->fullName()));

        // The farthest box comes into view, at natural size.
        BaseChartCompositorObject *farthest = nullptr;
        // Takes the box whose right edge lies farthest out, the one least likely to be in view
        // already.
        for (BaseChartCompositorObject *box : boxes)
            if (!farthest || box->frame().right() > farthest->frame().right())
                farthest = box;
        Person *wanted = static_cast<Person *>(m_shown->context->objectForUniqueID(
            static_cast<ChartCompositorPersonItemObject *>(farthest)->personUniqueID(), "Person"));
        // Reports the choice directly, as the picker would after a click on a person.
        pane->findPersonWidgetDidCommit(wanted, pane->chartsView()->chartCompositorObjectsContainer());
        ChartsCoreAnimationViewer *viewer = pane->chartsView();
        // Converts the corners of the viewport into the chart's space. It is a function and not a
        // value because the view may still be moving, so each try has to measure again.
        const auto visible = [viewer] {
            return QRectF(viewer->convertPointToContainerSpace(QPointF(0, 0)),
                          viewer->convertPointToContainerSpace(QPointF(viewer->viewport()->rect().bottomRight())));
        };
        QTRY_VERIFY(visible().contains(farthest->frame()));
        QCOMPARE(viewer->zoomFactor(), 1.0);
        // A second click on the button closes the picker.
        pane->openFindPerson(find);
        ShownWindow::settle(300);
        QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(m_shown->window.get()));
    }

    void thePersonListLiesBesideTheChart()
    {
        auto *pane = qobject_cast<BasePersonSelectChartViewerFunctionPaneController *>(
            openChart(QStringLiteral("AncestorChart")));
        QVERIFY(pane);
        SectionedPersonListSubViewController *list = pane->sectionedPersonListSubViewController();
        QVERIFY(list && list->view());
        const QRect bounds = pane->functionPaneContainerView()->rect();
        // The splitter's position is where the chart ends, and one point goes to the line between
        // the two. With bounds 1000 wide the position is 740 and the list 1000 - 740 - 1 = 259
        // wide.
        QCOMPARE(list->view()->width(), bounds.width() - pane->personListSplitterPosition(bounds) - 1);
        QCOMPARE(pane->personListSplitterPosition(bounds), bounds.width() - 260);
        // The list shows the chart's person.
        QCOMPARE(pane->firstSelectedPersonOfPane(), m_shown->context->startPerson());

        // Dragging stops at a list 459 points wide on the left and 189 on the right.
        FunctionPaneContainerViewSplitterView *splitter =
            pane->functionPaneContainerView()->splitterForIdentifier(QStringLiteral("personListSplitter"));
        QVERIFY(splitter);
        // Both drags go much farther than there is room, so they end at the limits whatever the
        // width of the window. The distances of 460 and 190 include the splitter's one point.
        pane->splitterHasBeenDraggedByDelta(splitter, -1000, bounds);
        QCOMPARE(bounds.width() - pane->personListSplitterPosition(bounds), 460);
        pane->splitterHasBeenDraggedByDelta(splitter, 5000, bounds);
        QCOMPARE(bounds.width() - pane->personListSplitterPosition(bounds), 190);
    }

    // The other person charts open from the sidebar on the start person, saved for looking at.
    void personChartScreenshots_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("persons"); // 0: the sample tree
        QTest::newRow("descendant") << "DescendantChart" << false << 0;
        QTest::newRow("hourglass") << "HourglassChart" << false << 0;
        // Three charts, two appearances and two sizes of tree make 12 rows, in addition to the two
        // above.
        for (const char *function : {"TreeChart", "DoubleAncestorChart", "FanChart"})
            for (bool dark : {false, true})
                for (int persons : {0, 10000})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(function, dark ? "dark" : "light").arg(persons)))
                        << QString::fromLatin1(function) << dark << persons;
    }
    void personChartScreenshots()
    {
        QFETCH(QString, function);
        QFETCH(bool, dark);
        QFETCH(int, persons);
        // For 0 persons this keeps the window from init, otherwise it replaces it, so it has to
        // come before the chart is opened.
        showAppearanceAndTree(dark, persons);
        auto *pane = openChart(function);
        QVERIFY(pane && pane->hasAnyMeaningfulContentInObjectsContainer());
        QCOMPARE(pane->className(), function + QStringLiteral("Pane"));
        Person *start = m_shown->context->startPerson();
        QVERIFY(start);
        QCOMPARE(rootPersonID(pane), start->uniqueID());
        // A person with grandparents shows every part of the chart.
        Person *subject = personWithGrandparents(*m_shown->context);
        QVERIFY(subject);
        pane->selectPersonInCurrentPane(subject);
        QTRY_COMPARE(rootPersonID(pane), subject->uniqueID());
        pane->sizeToFit();
        // Gives the fitting and the change of title time to finish, so the picture does not catch
        // them halfway.
        runEventLoop(1200);
        // The light sample keeps the short name, such as chartpanes-treechart. Any other
        // combination adds both parts, such as chartpanes-treechart-dark-sample or
        // chartpanes-treechart-light-10000, so no row overwrites another's picture.
        const QString name = persons || dark ? QStringLiteral("chartpanes-%1-%2-%3")
                                                   .arg(function.toLower(), dark ? "dark" : "light",
                                                        persons ? "10000" : "sample")
                                             : QStringLiteral("chartpanes-%1").arg(function.toLower());
        TestSupport::grabToPng(m_shown->window.get(), name);
    }

    // The ancestor pane, its popovers and the person popover, light and dark, over the sample
    // tree and a tree of 10 000 persons, saved for looking at.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("persons"); // 0: the sample tree
        QTest::newRow("light sample") << false << 0;
        QTest::newRow("dark sample") << true << 0;
        QTest::newRow("light 10000") << false << 10000;
        QTest::newRow("dark 10000") << true << 10000;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, persons);
        showAppearanceAndTree(dark, persons);
        const QString tag = QStringLiteral("%1-%2").arg(dark ? "dark" : "light").arg(persons ? "10000" : "sample");
        auto *pane = openChart(QStringLiteral("AncestorChart"));
        QVERIFY(pane);
        Person *subject = personWithGrandparents(*m_shown->context);
        QVERIFY(subject);
        pane->selectPersonInCurrentPane(subject);
        QTRY_COMPARE(rootPersonID(pane), subject->uniqueID());
        pane->sizeToFit();
        runEventLoop(1200); // the title fades to the new person's name
        TestSupport::grabToPng(m_shown->window.get(), "chartpanes-ancestor-" + tag);

        // Popovers are windows of their own, so each visible top-level window other than the main
        // one is saved. Those up to 40 points wide are left out. If two should match, the later
        // one overwrites the earlier, as they share the name.
        const auto grabPopover = [&](const QString &name) {
            ShownWindow::settle(300);
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != m_shown->window.get() && top->width() > 40)
                    TestSupport::grabToPng(top, name);
        };
        // Must run between two popovers, otherwise the next picture could show the one before.
        const auto closePopovers = [&] {
            BaseFloatingWidget::closeCurrentWidgetsInWindow(m_shown->window.get());
            ShownWindow::settle(300);
        };
        pane->openChartBuilderConfiguration(pane->chartBuilderConfigurationButton());
        QVERIFY(pane->chartBuilderConfigurationView());
        grabPopover("chartpanes-builder-popover-" + tag);
        // A second click on the button closes its popover.
        pane->openChartBuilderConfiguration(pane->chartBuilderConfigurationButton());
        ShownWindow::settle(300);
        QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(m_shown->window.get()));
        closePopovers();
        pane->openChartCompositorStyleConfiguration(pane->chartCompositorStyleConfigurationButton());
        grabPopover("chartpanes-style-popover-" + tag);
        closePopovers();
        // Checked first because the button is not enabled for each state of the pane, and the call
        // below does not go through a click that would respect that.
        QVERIFY(pane->chartCompositorConfigurationButton()->isEnabled());
        pane->openChartCompositorConfiguration(pane->chartCompositorConfigurationButton());
        QVERIFY(pane->chartCompositorConfigurationView());
        QCOMPARE(pane->chartCompositorConfigurationView()->displayIntent(), 2);
        grabPopover("chartpanes-theme-popover-" + tag);
        closePopovers();

        // The tree has not changed since the subject was chosen, so the same search finds the same
        // person again. That is the person at the root, whose box gives the place for the popover.
        Person *clicked = personWithGrandparents(*m_shown->context);
        const QRectF box = pane->chartsView()->chartCompositorObjectsContainer()->findObjectToUseAsRoot()->frame();
        // The popover is placed in the coordinates of the viewport, while the box is in the
        // chart's space, so its centre is converted after the chart has been fitted.
        const QPoint at = pane->chartsView()->convertPointFromContainerSpace(box.center()).toPoint();
        pane->showOptionsForClickedPerson(clicked, pane->chartsView()->viewport(), at);
        grabPopover("chartpanes-person-popover-" + tag);
        closePopovers();
        setDarkAppearance(false);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code that moc generates for it has to
// be included at the end, after the class is complete. Without it the slots would not be found and
// the program would not link.
ALR_TEST_MAIN(TestChartPanes)
#include "tst_chartpanes.moc"
