/*
 * Drives the report panes through a real main window: most tests build a ShownWindow, open a pane,
 * wait for its report and then check widgets, menus, configuration values or written files. Real
 * panes are opened by their function identifier. The two fake panes are opened by a pane
 * description and share one fake builder, whose output is steered by static members. Since those
 * statics outlive a test, a test that changes one has to put it back. Configuration class and fake
 * panes are registered once before the first test, and the defaults are cleared before each one.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "app/tst_mainwindow_fixture.h"
#include "charts_reports/BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController.h"
#include "charts_reports/FamilyGroupReportPane.h"
#include "charts_reports/NarrativeReportPane.h"
#include "charts_reports/PersonAnalysisListReportPane.h"
#include "charts_reports/MapReportPane.h"
#include "charts_reports/PersonReportPane.h"
#include "charts_reports/SharedSubView_TypeSelection.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "controls/AquaSelectionTableView.h"
#include "controls/ButtonBarButton.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/Family.h"
#include "core/model/SavedReport.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/reports/ReportConfigurations.h"
#include "core/reports/ReportCreator.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/DocumentPrinting.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/PathPaneContainerController.h"
#include "core/reports/ReportViewConfiguration.h"
#include "panes/ShareService.h"
#include "platform/NotificationCenter.h"

#include <QTemporaryDir>
#include <QSignalSpy>
#include <QPrinter>
#include <QMenu>
#include <QPageLayout>
#include <QPushButton>
#include <QSlider>

using namespace MainWindowFixture;

namespace {

// A builder whose report is a fixed list of paragraphs (none for an empty report), with a
// data mode and a text to speak.
class FakeReportBuilder : public BaseReportBuilder
{
public:
    // Static because the pane creates the builder itself, so a test has no instance to set up. The
    // value is read while a report is built, so a change shows only after the next rebuild.
    static inline int paragraphs = 3;
    // Returned whatever the number of paragraphs, so a narrative pane that refuses to speak an
    // empty report cannot have decided that from this text.
    static inline QString speech = QStringLiteral("Once upon a time");
    // Has to be set before the pane is opened if the very first build is to fail.
    static inline bool fails = false;
    QString builderClassName() const override { return QStringLiteral("FakeReportBuilder"); }
    QString reportName() const override { return QStringLiteral("Fake Report"); }
    QString reportMaskIconName() const override { return QStringLiteral("PersonReportMaskIcon"); }
    // The same string registers the factory in registerFakes and is returned by the configuration
    // class itself; all three places have to agree.
    QString configurationClassName() const override { return QStringLiteral("FakeReportBuilderConfiguration"); }
    QString narrativeReportStringToUseForSpeech() const override { return speech; }
    // The CSV test depends on this answer, as it expects a "CSV Table…" entry in the Save As menu
    // of the fake analysis pane.
    bool itemContainerIsSuitableForCSVExport() const override { return true; }
    // Reads the statics and the configured data mode at the moment of the build, so the text of
    // the nodes tells a test which settings the report was made with. On failure only the error is
    // set; container and items stay as the result was constructed. The context is not used.
    ReportBuildResult buildReport(ManagedObjectContext *) override
    {
        ReportBuildResult result;
        if (fails) {
            // The failed-build test compares the text on the error badge with this message, so
            // change both together.
            result.error = Error(QStringLiteral("Test"), 1, QStringLiteral("Nothing to report"));
            return result;
        }
        result.container = std::make_unique<ReportNodesContainer>();
        const int mode = configuration() ? configuration()->value(QStringLiteral("dataMode")).toInt() : 0;
        // Zero paragraphs still leaves a container, only one without nodes. That is an empty
        // report and not a failed one, and the panes treat the two differently.
        for (int i = 0; i < paragraphs; ++i)
            result.container->addNode(ReportNode::paragraph(QStringLiteral("Mode %1 line %2").arg(mode).arg(i)));
        result.items = std::make_shared<ReportBuilderItemsContainer>();
        result.items->headerRow = {QStringLiteral("Name"), QStringLiteral("Note")};
        // The first cell begins with an equals sign so that the formula guard of the CSV writer
        // has something to act on; the second holds a comma and quotes, which CSV has to escape.
        result.items->rows = {{QStringLiteral("=SUM(A1)"), QStringLiteral("Smith, \"Jr\"")}};
        return result;
    }
};

// Adds the data mode to the person-based options, so that the type column has a property to read
// and write.
class FakeReportBuilderConfiguration : public BasePersonBasedReportBuilderConfiguration
{
public:
    QString configurationClassName() const override { return QStringLiteral("FakeReportBuilderConfiguration"); }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override
    {
        // The inherited properties are kept and the new one goes behind them; returning only
        // dataMode would drop the options of the base class.
        auto list = BasePersonBasedReportBuilderConfiguration::propertyDescriptions();
        // The default of 10 is the first entry in allDataModes of the fake analysis pane, which is
        // why that pane starts with row 0 selected.
        list.append({QStringLiteral("dataMode"), 10});
        return list;
    }
};

// Makes the fake configuration available by name. The check before registering lets the function
// be called again without registering the class twice.
void registerFakes()
{
    if (!ConfigurationController::isConfigurationClassRegistered(QStringLiteral("FakeReportBuilderConfiguration")))
        ConfigurationController::registerConfigurationClass(
            QStringLiteral("FakeReportBuilderConfiguration"), [] { return new FakeReportBuilderConfiguration; });
}

// Analysis pane with a fixed set of data modes, including separators and one mode without a title,
// to exercise the type column. It collects errors in a list so that tests can count them.
class FakeAnalysisPane : public PersonAnalysisListReportPane
{
    Q_OBJECT
public:
    using PersonAnalysisListReportPane::PersonAnalysisListReportPane;
    // This name also ends up in the file name proposed for the CSV export, which the test expects
    // to be "Analysis.csv".
    static QString displayNameWithDescription(const FunctionPaneDescription &) { return QStringLiteral("Analysis"); }
    std::unique_ptr<BaseReportBuilder> makeReportBuilder() const override
    {
        return std::make_unique<FakeReportBuilder>();
    }
    // The invalid variants mark separators. Without them the modes are 10, 11, 12 and 20, so list
    // row 3 stands for mode 20 and not for the entry at index 3 here.
    QVariantList allDataModes() const override { return {10, QVariant(), 11, 12, QVariant(), 20}; }
    QString titleOfDataMode(int mode) const override
    {
        // Mode 12 has an empty title on purpose: the type column has to keep its row and show an
        // empty text there.
        return mode == 12 ? QString() : QStringLiteral("Mode %1").arg(mode);
    }
    QString descriptionOfDataMode(int mode) const override { return QStringLiteral("About %1").arg(mode); }
    // Does not call the base class, so an error raised during a test is recorded here and nowhere
    // else.
    void presentError(const Error &error) override { presented.append(error); }
    // Errors in the order in which they were presented, the oldest first.
    QList<Error> presented;
};

// Narrative pane over the same fake builder, used to check when a report can be spoken.
class FakeNarrativePane : public NarrativeReportPane
{
    Q_OBJECT
public:
    using NarrativeReportPane::NarrativeReportPane;
    static QString displayNameWithDescription(const FunctionPaneDescription &) { return QStringLiteral("Story"); }
    std::unique_ptr<BaseReportBuilder> makeReportBuilder() const override
    {
        return std::make_unique<FakeReportBuilder>();
    }
};

// Flattens a menu into one list with "-" for each separator, so that a single comparison checks
// texts, order and grouping. The menu must not be null.
QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests in the order of their declaration, except for
// initTestCase, init and the slots ending in _data, which prepare them. The functions above the
// private slots section are helpers and are not run as tests.
class TestReportPanes : public QObject
{
    Q_OBJECT

    template <typename Pane> Pane *currentPane(ShownWindow &shown)
    {
        // Gives null when the current pane is of another class. The cast relies on Q_OBJECT in the
        // pane class, which is why the fakes carry the macro.
        return qobject_cast<Pane *>(shown.window->pathPaneContainerController()->currentPaneController());
    }
    // Waits until the pane's report is built.
    static bool waitForReport(BaseReportViewerFunctionPaneController *pane)
    {
        // Keeps the event loop running while it polls, for at most 5 seconds, and gives false on
        // timeout. A null pane counts as not ready, so a failed lookup ends in a failed check and
        // not in a crash. The creator must also be idle, since a layout by itself does not say
        // that no rebuild is under way.
        return QTest::qWaitFor([pane] {
            return pane && pane->reportView() && pane->reportView()->layout()
                   && !pane->reportCreator()->isRebuilding();
        }, 5000);
    }
    // Selects the function and lets the window settle briefly. This does not wait for the report,
    // so callers that look at it have to call waitForReport as well.
    void openFunction(ShownWindow &shown, const QString &identifier)
    {
        shown.window->selectFunctionWithIdentifier(identifier);
        ShownWindow::settle(200);
    }

private slots:
    // The environment is isolated first, before anything is registered or any window exists. The
    // registrations last for the whole run and are not repeated for each test.
    void initTestCase()
    {
        TestSupport::isolateEnvironment();
        registerFakes();
        registerFunctionPane<FakeAnalysisPane>(QStringLiteral("FakeAnalysisPane"));
        registerFunctionPane<FakeNarrativePane>(QStringLiteral("FakeNarrativePane"));
    }
    void init()
    {
        // Clearing has to come before the next line, as it would otherwise wipe the animation
        // setting again. With animations off, the checks on widths and panels need not wait for
        // movements to end.
        clearDefaults();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    // Checks that the pane starts with the start person of the tree, enables its controls once the
    // report is there, and shares its width with the person list.
    void personReportOpensFromTheSidebarWithItsSubject()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(pane);
        QVERIFY(waitForReport(pane));
        QVERIFY(pane->nodesContainerHasContent());
        Person *start = shown.context->startPerson();
        QVERIFY(start);
        QCOMPARE(pane->selectedPerson(), start);
        QVERIFY(pane->displayName().contains(start->fullName()));
        QVERIFY(pane->zoomSlider()->isEnabled());
        QVERIFY(pane->saveAsPopupButton()->isEnabled());
        // A built report can go to the report editor.
        QVERIFY(pane->editButton()->isEnabled());
        // The person list sits at the right, 259 points wide; hidden, it leaves the report the
        // whole width and waits just beyond the right edge.
        FunctionPaneContainerView *container = pane->functionPaneContainerView();
        QVERIFY(pane->listColumn());
        QCOMPARE(pane->listColumn()->selectedObjects(), ObjectList{start});
        // The 260 are the 259 points of the list and one point between it and the report. In a
        // container 1000 wide the report would get 740.
        QCOMPARE(pane->reportViewController()->view()->width(), container->width() - 260);
        QCOMPARE(pane->listColumn()->view()->width(), 259);
        container->toggleSubViewControllerHiddenWithName(QStringLiteral("SectionedPersonListSubViewController"));
        // Gives the toggle time to finish before the new widths are compared.
        QTest::qWait(400);
        QCOMPARE(pane->reportViewController()->view()->width(), container->width());
        QCOMPARE(pane->listColumn()->view()->x(), container->width());
        // The second toggle brings the list back, so the test leaves it as it found it.
        container->toggleSubViewControllerHiddenWithName(QStringLiteral("SectionedPersonListSubViewController"));
    }

    // Compares the whole Save As menu for a report of a real builder. Being an exact comparison,
    // it also shows that no "CSV Table…" entry is offered for the family group report.
    void saveAsMenuFollowsTheBuilder()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("FamilyGroupReport"));
        auto *pane = currentPane<FamilyGroupReportPane>(shown);
        QVERIFY(pane);
        QVERIFY(waitForReport(pane));
        // The caller owns the menu returned here, so it is held in a unique_ptr; the other tests
        // do the same.
        std::unique_ptr<QMenu> menu(pane->menuForButtonBarPopUpButton(pane->saveAsPopupButton()));
        QVERIFY(menu);
        QCOMPARE(menuTexts(menu.get()), QStringList({QStringLiteral("PDF Document…"), QStringLiteral("-"),
                                                     QStringLiteral("Plain Text…"), QStringLiteral("Rich Text (RTF)…"),
                                                     QStringLiteral("-"), QStringLiteral("Stored Report…")}));
        std::unique_ptr<QMenu> share(pane->menuForButtonBarPopUpButton(pane->sharePopupButton()));
        QVERIFY(menuTexts(share.get()).contains(QStringLiteral("Print…")));
        // No chart identifiers: no chart-options pop-up.
        QVERIFY(pane->chartsInReportConfigurationsPopupButton()->isHidden());
        QVERIFY(pane->displayName().startsWith(QStringLiteral("Family Group")));
    }

    // Follows the chart options from a report without charts to one with an ancestor chart: the
    // pop-up appears with the chart, and its menu opens a panel.
    void chartsInsideTheReportHaveTheirOptions()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        QVERIFY(pane->chartsInReportConfigurationsPopupButton()->isHidden());
        // Changing the value in the live configuration is all it takes to start a rebuild; nobody
        // calls rebuild here. The following wait covers that new build.
        pane->reportCreator()->reportBuilder()->configuration()->setValue(
            QStringLiteral("includeAncestorChart"), true);
        QVERIFY(waitForReport(pane));
        QVERIFY(!pane->chartsInReportConfigurationsPopupButton()->isHidden());
        std::unique_ptr<QMenu> menu(
            pane->menuForButtonBarPopUpButton(pane->chartsInReportConfigurationsPopupButton()));
        const QStringList texts = menuTexts(menu.get());
        QCOMPARE(texts.first(), QStringLiteral("Ancestor chart"));
        QVERIFY(texts.contains(QStringLiteral("Chart Options…")));
        // The first entry only names the chart the following entries belong to, so it must not be
        // clickable.
        QVERIFY(!menu->actions().first()->isEnabled());
        TestSupport::grabToPng(shown.window.get(), QStringLiteral("reportpane_PersonReport_chart_light"));
        // Looks the entry up by its text and not by its position, so further entries in the menu
        // do not disturb the test.
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Chart Options…"))
                action->trigger();
        ShownWindow::settle(100);
        BaseFloatingWidget *widget = BaseFloatingWidget::currentTopmostWidgetInWindow(shown.window.get());
        QVERIFY(widget && widget->popover());
        TestSupport::grabToPng(widget->popover(), QStringLiteral("reportpane_PersonReport_chartoptions_light"));
        // Closes the panel while its window still exists, since the window goes away at the end of
        // this function.
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
    }

    // Each row pairs a report title with the file name it has to turn into when the extension is
    // pdf.
    void proposedFileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("slash") << "Smith/Jones" << "Smith-Jones.pdf";
        QTest::newRow("backslash and colon") << "A\\B:C" << "A-B-C.pdf";
        // A title that already ends in the extension must not get it twice, as in
        // "Report.pdf.pdf".
        QTest::newRow("ends in pdf") << "Report.pdf" << "Report.pdf";
        // Both dots are dropped and not just the first, since a name that begins with a dot is a
        // hidden file on Unix systems.
        QTest::newRow("leading dots") << "..hidden" << "hidden.pdf";
        // Tab and line break each become a space, while the null character at the end vanishes
        // without leaving one. It is appended as a QChar because a null inside the literal would
        // end the string there.
        QTest::newRow("control characters") << QString("Tab\tNew\nLine") + QChar(0) << "Tab New Line.pdf";
        // Without any title there still has to be a usable name before the extension.
        QTest::newRow("empty") << "" << "Unnamed.pdf";
    }
    void proposedFileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        // The function is static, so this test needs no window and no pane.
        QCOMPARE(BaseReportFunctionPaneController::proposedFileNameForTitle(title, QStringLiteral("pdf")), expected);
    }

    // Triggers the first share entry and follows the file it writes: where it lies, which
    // extension it has, and whether its content really begins as a PDF.
    void shareWritesIntoThePrivateFolderAndOpens()
    {
        QList<QUrl> opened;
        // Records the URL in place of opening it in another application. Returning true tells the
        // service that the opening worked.
        ShareService::setUrlOpener([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        std::unique_ptr<QMenu> share(pane->menuForButtonBarPopUpButton(pane->sharePopupButton()));
        const QStringList texts = menuTexts(share.get());
        // Print comes last in the share menu, set apart from the entries before it by a separator.
        QCOMPARE(texts.last(), QStringLiteral("Print…"));
        QCOMPARE(texts.at(texts.size() - 2), QStringLiteral("-"));
        share->actions().first()->trigger();
        // The file is opened some time after the action returns, so the test has to wait for the
        // first URL.
        QVERIFY(QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, 5000));
        const QString file = opened.first().toLocalFile();
        QVERIFY(file.startsWith(ShareService::privateSharingFolder()));
        QVERIFY(file.endsWith(QStringLiteral(".pdf")));
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Every PDF file starts with these five bytes, so this tells a real PDF from an empty file
        // or one of another format.
        QVERIFY(pdf.read(5) == "%PDF-");
        // The opener refers to the local list, so it has to be taken out before that list goes out
        // of scope.
        ShareService::setUrlOpener({});
    }

    // Names configuration classes with some of the properties their panels must offer. The lists
    // are samples, so a class may describe more than is listed here.
    void optionSetsDescribeTheirControls_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("someProperties");
        QTest::newRow("person report") << "PersonReportBuilderConfiguration"
                                       << QStringList{"includeNotes", "includeSources"};
        QTest::newRow("theme") << "ReportNodesCompositorConfiguration" << QStringList{"accentColor"};
        QTest::newRow("style") << "ReportStylerConfiguration" << QStringList{"fontFamily", "fontSize"};
        QTest::newRow("page style") << "ReportPageBackgroundRendererConfiguration"
                                    << QStringList{"pageSetup", "headerText", "showsPageNumbers"};
        QTest::newRow("csv") << "ReportCSVWriterConfiguration"
                             << QStringList{"separator", "guardFormulas"};
        QTest::newRow("view") << "ReportViewConfiguration" << QStringList{"pageGap"};
    }
    void optionSetsDescribeTheirControls()
    {
        QFETCH(QString, className);
        QFETCH(QStringList, someProperties);
        // The creator is not used after its construction. The cast states which constructor is
        // meant, and no context is needed to look at the options.
        ReportCreator creator(static_cast<ManagedObjectContext *>(nullptr));
        // The view options are registered by this explicit call, which has to come before the row
        // "view" asks for the class by name.
        ReportViewConfiguration::registerConfigurationClass();
        BaseConfiguration *configuration = ConfigurationController::createConfigurationOfClass(className);
        QVERIFY2(configuration, qPrintable(className));
        const QStringList described = configuration->propertyNamesToRequestControlConfigurations();
        for (const QString &property : someProperties) {
            // A property has to pass twice: it must be listed as one that wants a control, and a
            // control description must exist for it.
            QVERIFY2(described.contains(property), qPrintable(property));
            QVERIFY(configuration->userInterfaceControlConfigurationForPropertyName(property));
        }
        // Balances the creation above. Configurations are counted by use, so the test hands its
        // use back and does not delete the object.
        configuration->returnConfiguration();
    }

    // Sets a zoom in one pane class, visits another and comes back. The second class must start at
    // its own factor of 1.0, and the first must find its 2.5 again.
    void zoomFactorIsRememberedPerPaneClass()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        pane->reportView()->setZoomFactor(2.5, true);
        // The slider works in percent, so a factor of 2.5 stands at 250.
        QCOMPARE(pane->zoomSlider()->value(), 250);
        openFunction(shown, QStringLiteral("FamilyGroupReport"));
        auto *family = currentPane<FamilyGroupReportPane>(shown);
        QVERIFY(waitForReport(family));
        QCOMPARE(family->reportView()->zoomFactor(), 1.0);
        openFunction(shown, QStringLiteral("PersonReport"));
        // The pane is looked up again because the pointer from before the switch may belong to a
        // pane that is gone.
        pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        QCOMPARE(pane->reportView()->zoomFactor(), 2.5);
    }

    // Changing the subject has to reach three places: the history, the display name and the
    // configuration of the builder.
    void choosingAnotherSubjectTakesOneHistoryStep()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        FunctionPaneDescriptionsContainer *path = shown.path();
        const bool couldGoBack = path->canGoBackInHistory();
        Person *other = nullptr;
        // Goes through all persons and keeps the last one that differs from the current subject.
        // With a single person in the tree nothing is found and the check below fails.
        for (BaseObject *object : shown.context->allObjectsOfEntity(QStringLiteral("Person")))
            if (object != pane->selectedPerson())
                other = static_cast<Person *>(object);
        QVERIFY(other);
        pane->setSelectedPerson(other);
        QVERIFY(path->canGoBackInHistory());
        Q_UNUSED(couldGoBack)
        QVERIFY(pane->displayName().contains(other->fullName()));
        QVERIFY(waitForReport(pane));
        // The configuration holds the person by its unique ID and not as a pointer, hence the
        // comparison of strings.
        QCOMPARE(pane->reportCreator()->reportBuilder()->configuration()->value(QStringLiteral("person")).toString(),
                 other->uniqueID());
    }

    // Opens a pane whose description still refers to a person that has been deleted in the
    // meantime. The order matters: the description is filled first, then the person is deleted,
    // and only then is the pane shown.
    void deletedSubjectFallsBackToTheStartPerson()
    {
        ShownWindow shown;
        Person *start = shown.context->startPerson();
        Person *doomed = nullptr;
        for (BaseObject *object : shown.context->allObjectsOfEntity(QStringLiteral("Person")))
            if (object != start)
                doomed = static_cast<Person *>(object);
        auto description = FunctionPaneDescription::create(QStringLiteral("PersonReportPane"), shown.context.get());
        // Stored as a BaseObject pointer and not as a Person pointer, since a QVariant
        // distinguishes the two types.
        description->setAttribute(QStringLiteral("personObject"), QVariant::fromValue<BaseObject *>(doomed));
        shown.context->deleteObject(doomed);
        // Completes the deletion before the pane is opened. From here on the test no longer
        // touches the deleted person and compares with the start person only.
        shown.context->processPendingChanges();
        shown.window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
        ShownWindow::settle(200);
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(pane);
        QCOMPARE(pane->selectedPerson(), start);
    }

    void clickingANodeOfAnObjectWithoutEditPaneDoesNothing()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        // The length of the path before the click; opening an edit pane would make it longer.
        const int depth = int(shown.path()->functionPaneDescriptions().size());
        // Calls the handler directly, in place of a mouse click, with an ID made up for this test.
        pane->reportViewMouseDownOnNodeRepresentingObjectWithUniqueIDAndEntityName(
            pane->reportView(), QStringLiteral("alr://nowhere/Person/999"), QStringLiteral("Person"));
        ShownWindow::settle();
        QCOMPARE(int(shown.path()->functionPaneDescriptions().size()), depth);
        // The very same pane object must still be shown, so replacing it by a new pane of the same
        // class would fail too.
        QCOMPARE(currentPane<PersonReportPane>(shown), pane);
    }

    // Changes the paper to A4 landscape and follows the new format from the page setup to the
    // view, the creator, the layout and finally the PDF.
    void pageSetupChangesLayTheReportOutAgain()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        PathPaneDocument *document = shown.window->pathPaneContainerController()->document();
        QVERIFY(document);
        auto *printing = new DocumentPrinting(nullptr, document);
        QPageLayout landscape(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20),
                              QPageLayout::Point);
        // The checks that follow do not wait, so the new format has to reach the view and its
        // layout within this call.
        printing->setPrintInfo(landscape);
        const ReportPageFormat format = pane->reportView()->pageFormat();
        // Landscape is recognised by its sides alone: A4 measures about 842 by 595 points this
        // way, and 595 by 842 in portrait.
        QVERIFY(format.pageSize.width() > format.pageSize.height());
        QCOMPARE(pane->reportCreator()->pageFormat(), format);
        QVERIFY(pane->reportView()->layout());
        QCOMPARE(pane->reportView()->layout()->pageFormat, format);
        // The PDF is written for the same paper.
        QByteArray pdf;
        // The callback fills a local variable that is checked right afterwards, so the PDF has to
        // be delivered before this call returns.
        pane->createPDFDataFromReportNodesContainer(pane->reportView()->reportNodesContainer(),
                                                    [&pdf](const QByteArray &data, const QString &, const Error &) { pdf = data; });
        QVERIFY(pdf.startsWith("%PDF-"));
        // The test created this object itself and removes it before the window and its document
        // go.
        delete printing;
    }

    // Print draws the report's pages on the printer as Save as PDF writes them: the same text
    // on the same pages, after the print panel and on the paper of the page setup.
    void printingDrawsTheTextOfThePages()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        PathPaneDocument *document = shown.window->pathPaneContainerController()->document();
        QVERIFY(document);
        // Uses the printing object of the document if there is one. Otherwise the test creates its
        // own, and the unique_ptr removes it at the end.
        auto *printing = DocumentPrinting::forDocument(document);
        std::unique_ptr<DocumentPrinting> own;
        if (!printing) {
            own = std::make_unique<DocumentPrinting>(nullptr, document);
            printing = own.get();
        }
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("printed.pdf"));
        int panels = 0;
        // Stands in for the print panel: it sends the output to a PDF file and returns true, as if
        // the user had accepted. The counter shows that the panel is asked exactly once.
        printing->setPrintPanel([&](QPrinter *printer, QWidget *) {
            ++panels;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(output);
            return true;
        });
        // The spy is connected before printing starts, so the signal cannot slip by; the wait
        // below then looks for its arrival.
        QSignalSpy printed(printing, &DocumentPrinting::didPrint);
        QVERIFY(pane->printNowWithoutDocument());
        QTRY_COMPARE(printed.size(), 1);
        QCOMPARE(panels, 1);
        QByteArray saved;
        pane->createPDFDataFromReportNodesContainer(pane->reportView()->reportNodesContainer(),
                                                    [&saved](const QByteArray &data, const QString &, const Error &) { saved = data; });
        const QString savedPath = dir.filePath(QStringLiteral("saved.pdf"));
        QFile file(savedPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(saved);
        // Closing writes out what is still buffered, so that the text extraction further down
        // reads the complete file.
        file.close();
        const QStringList pages = TestSupport::pdfPageTexts(output);
        // Without the tool that extracts the text there is nothing to compare, so the test is
        // skipped and not failed.
        if (pages.isEmpty())
            QSKIP("pdftotext missing");
        // The signal carries the number of printed pages as its first argument.
        QCOMPARE(pages.size(), printed.first().first().toInt());
        QCOMPARE(pages, TestSupport::pdfPageTexts(savedPath));
        // Runs of white space are reduced to single spaces, because the text taken from the PDF
        // does not keep the original spacing.
        QVERIFY(pages.first().contains(pane->reportView()->reportNodesContainer()->nodes().first().plainText().simplified()));
        // Rounded to whole units, so that tiny differences between the two page sizes do not
        // count.
        QCOMPARE(TestSupport::pdfWords(output).pageSize.toSize(), TestSupport::pdfWords(savedPath).pageSize.toSize());
        // Cancelled in the panel, nothing is printed.
        printing->setPrintPanel([](QPrinter *, QWidget *) { return false; });
        // The result is true even when the panel is cancelled: it tells that there was a report to
        // print, not that pages came out. Without a report it is false, as the failed-build test
        // shows.
        QVERIFY(pane->printNowWithoutDocument());
        ShownWindow::settle(50);
        // Still the one signal of the first run, so a cancelled panel must not report a print.
        QCOMPARE(printed.size(), 1);
        printing->setPrintPanel({});
    }

    void pageSetupNotificationOfAnotherPaneIsIgnored()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        // These options belong to no pane, so their page setup request concerns nobody here.
        ReportPageBackgroundRendererConfiguration other;
        // Neither the other configuration nor a missing document printing crash or open anything.
        other.openPageSetup();
        // This time the options are those of the pane itself, reached through its compositor and
        // styler.
        pane->reportCreator()->nodesCompositor()->styler()->pageBackgroundRendererConfiguration()->openPageSetup();
        QCOMPARE(currentPane<PersonReportPane>(shown), pane);
    }

    // Opens the option panels from their buttons and checks that each is set up for its own
    // options.
    void optionButtonsToggleTheirPanels()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        pane->openReportNodesCompositorConfiguration(pane->reportNodesCompositorConfigurationButton());
        QVERIFY(pane->reportNodesCompositorConfigurationView());
        QCOMPARE(pane->reportNodesCompositorConfigurationView()->displayIntent(), 2);
        QVERIFY(BaseFloatingWidget::currentTopmostWidgetInWindow(shown.window.get()));
        // A second click on the same button closes the panel instead of opening it again.
        pane->openReportNodesCompositorConfiguration(pane->reportNodesCompositorConfigurationButton());
        QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(shown.window.get()));
        // Lets the closing of the first panel come to an end before the next one is opened.
        QTest::qWait(300);
        pane->openReportStylerConfiguration(pane->reportStylerConfigurationButton());
        QCOMPARE(pane->reportStylerConfigurationView()->displayIntent(), 0);
        pane->openReportPageBackgroundRendererConfiguration(pane->reportPageBackgroundRendererConfigurationButton());
        // The page style panel shows two configuration objects together in one view.
        QCOMPARE(pane->reportPageBackgroundRendererConfigurationView()->configurationUserInterfaceObjectsToDisplay().size(), 2);
    }

    // A pane that is to open in a window of its own must not share its options with the pane it
    // came from, or a change in one would show in the other.
    void deferredWindowGetsCopiesOfTheOptionSets()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        const FunctionPaneDescriptionPtr copy = pane->functionPaneDescriptionForDeferredWindow();
        BaseConfiguration *live = pane->reportCreator()->nodesCompositor()->configuration();
        // The configuration is found by class name and usage identifier together, so both have to
        // match those of the live pane.
        BaseConfiguration *copied = copy->configurationOfClass(live->configurationClassName(),
                                                               pane->reportCreator()->usageIdentifier());
        QVERIFY(copied);
        QVERIFY(copied != live);
        // Being another object is not enough; the copy must also have its own store for its
        // values.
        QVERIFY(copied->hasLocalStore());
    }

    // Saves a report as the save sheet would and reads it back from the context: title, date,
    // thumbnail and nodes.
    void saveAsReportStoresTitleAndThumbnail()
    {
        ShownWindow shown;
        openFunction(shown, QStringLiteral("PersonReport"));
        auto *pane = currentPane<PersonReportPane>(shown);
        QVERIFY(waitForReport(pane));
        CustomSaveSheetController sheet(QStringLiteral("My Report"));
        // The copy comes with a single owner, but a QVariant needs a type that can be copied, so
        // ownership moves to a shared_ptr. The test keeps its share to compare the nodes later.
        std::shared_ptr<ReportNodesContainer> copy(pane->reportView()->reportNodesContainer()->copy().release());
        sheet.setUserData(QVariant::fromValue(copy));
        // No sheet is shown. The title and the nodes to save both travel in the sheet object.
        pane->saveChanges(&sheet);
        const auto saved = shown.context->allObjectsOfEntity(QStringLiteral("SavedReport"));
        QCOMPARE(int(saved.size()), 1);
        auto *report = static_cast<SavedReport *>(saved.front());
        QCOMPARE(report->title(), QStringLiteral("My Report"));
        // The date has to be from within the last minute, which leaves room for a slow run.
        QVERIFY(report->value(QStringLiteral("date")).toDateTime().secsTo(QDateTime::currentDateTime()) < 60);
        QVERIFY(!report->thumbnailImage().isNull());
        QVERIFY(report->reportNodesContainer());
        QCOMPARE(report->reportNodesContainer()->nodesCount(), copy->nodesCount());
    }

    // Checks the type column in both directions: a selected row is written to the configuration,
    // and a changed configuration moves the selection.
    void typeColumnListsDataModesAndWritesTheChoice()
    {
        ShownWindow shown;
        // The fake pane is opened through a description made from its registered name, without
        // going through a function identifier.
        shown.window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
            FunctionPaneDescription::create(QStringLiteral("FakeAnalysisPane"), shown.context.get()));
        ShownWindow::settle(200);
        auto *pane = currentPane<FakeAnalysisPane>(shown);
        QVERIFY(pane);
        QVERIFY(waitForReport(pane));
        SharedSubView_TypeSelection *column = pane->typeView();
        QVERIFY(column);
        // Null entries are separators and are not listed; numbers select like strings.
        QCOMPARE(column->typeRepresentedObjects(), QVariantList({10, 11, 12, 20}));
        // Row 0 is mode 10, the default of the fake configuration.
        QCOMPARE(column->selectedRow(), 0);
        QCOMPARE(column->viewForRow(2)->textField()->text(), QString());
        QCOMPARE(column->viewForRow(1)->subTitleLabel()->text(), QStringLiteral("About 11"));
        // The user's choice is written and rebuilds the report.
        column->tableView()->selectRow(3);
        // Row 3 was selected just before, and the rows are 10, 11, 12 and 20, so the configuration
        // must now hold 20.
        BaseConfiguration *configuration = pane->reportCreator()->reportBuilder()->configuration();
        QCOMPARE(configuration->value(QStringLiteral("dataMode")).toInt(), 20);
        QVERIFY(waitForReport(pane));
        // Each paragraph begins with the mode it was built with, so this proves that the report
        // was rebuilt and not only the option written.
        QVERIFY(pane->reportView()->reportNodesContainer()->nodes().first().plainText().startsWith(QStringLiteral("Mode 20")));
        // A change made elsewhere moves the selection; a kind not listed selects nothing new.
        configuration->setValue(QStringLiteral("dataMode"), 11);
        // Mode 11 is the second listed mode, hence row 1.
        QCOMPARE(column->selectedRow(), 1);
        // Mode 99 is not in the list. The selection stays on row 1, and the column must not write
        // its own mode 11 back over the 99.
        configuration->setValue(QStringLiteral("dataMode"), 99);
        QCOMPARE(column->selectedRow(), 1);
        QCOMPARE(configuration->value(QStringLiteral("dataMode")).toInt(), 99);
        // Splitter offsets stop at their bounds.
        QCOMPARE(ReportColumnLayout::clampedOffset(-500), -200);
        // The bounds are not symmetrical: 500 is cut to 70, while -500 is cut to -200.
        QCOMPARE(ReportColumnLayout::clampedOffset(500), 70);
        // The column sits right of the report, 259 points wide by default.
        QCOMPARE(column->view()->width(), 259);
    }

    // Runs the CSV export twice, once cancelled and once confirmed, and watches the use count of
    // the options to see that each run hands them back.
    void csvExportAsksForItsOptionsFirst()
    {
        ShownWindow shown;
        shown.window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
            FunctionPaneDescription::create(QStringLiteral("FakeAnalysisPane"), shown.context.get()));
        ShownWindow::settle(200);
        auto *pane = currentPane<FakeAnalysisPane>(shown);
        QVERIFY(waitForReport(pane));
        std::unique_ptr<QMenu> menu(pane->menuForButtonBarPopUpButton(pane->saveAsPopupButton()));
        QVERIFY(menuTexts(menu.get()).contains(QStringLiteral("CSV Table…")));
        QStringList proposed;
        QByteArray written;
        const QString target = TestSupport::temporaryHome() + QStringLiteral("/out.csv");
        // Takes the place of the save panel: it notes the proposed name and answers at once with a
        // file in the temporary home.
        BaseReportFunctionPaneController::setSavePanelRunner(
            [&](QWidget *, const QString &name, const QString &, const std::function<void(const QString &)> &done) {
                proposed << name;
                done(target);
            });
        // Takes a use of the shared options, which lets the test watch their count. That use is
        // given back at the end.
        BaseConfiguration *options =
            ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
                QStringLiteral("ReportCSVWriterConfiguration"), nullptr,
                ConfigurationController::KeptForUserStoreType, QString());
        // Taken after the test's own use was added, so the count has to return to exactly this
        // value after each export.
        const int uses = options->usageCount();
        // Waits for the sheet and clicks the button with the given title. It returns nothing,
        // because QTRY_VERIFY leaves a function with a plain return when it fails.
        auto pressInSheet = [pane](const QString &title) {
            QTRY_VERIFY(pane->csvOptionsView());
            QWidget *sheet = pane->csvOptionsView()->window();
            for (QPushButton *button : sheet->findChildren<QPushButton *>())
                if (button->text() == title)
                    button->click();
        };
        // Cancelling writes nothing and gives the options back.
        pane->saveAsCSV();
        // The sheet comes up only after saveAsCSV has returned, so its view has to be waited for.
        QTRY_VERIFY(pane->csvOptionsView());
        TestSupport::grabToPng(pane->csvOptionsView()->window(), QStringLiteral("reportpane_csvsheet_light"));
        pressInSheet(QStringLiteral("Cancel"));
        QTRY_VERIFY(!pane->csvOptionsView());
        QCOMPARE(options->usageCount(), uses);
        // After a cancel the save panel must not even have been asked for a name.
        QVERIFY(proposed.isEmpty());
        // Exporting writes the rows with the formula guard, under the report's name.
        pane->saveAsCSV();
        pressInSheet(QStringLiteral("Export"));
        // The save panel follows once the sheet has been confirmed, so the proposal arrives with a
        // delay.
        QTRY_COMPARE(proposed.size(), 1);
        QCOMPARE(proposed.first(), QStringLiteral("Analysis.csv"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        written = file.readAll();
        QVERIFY(written.contains("Name,Note"));
        // The guard puts an apostrophe before the equals sign, so a spreadsheet takes the cell as
        // text. The cell may be written with or without quotes around it.
        QVERIFY(written.contains("\"'=SUM(A1)\"") || written.contains("'=SUM(A1)"));
        QTRY_COMPARE(options->usageCount(), uses);
        options->returnConfiguration();
        // The runner refers to local variables, so it is removed before they go out of scope.
        BaseReportFunctionPaneController::setSavePanelRunner({});
        // Lets events that are still waiting arrive while the window and the pane exist.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Follows a pane through a failed build, a failed hand-over to the editor and a successful
    // rebuild, and checks the badge and the buttons at each stage.
    void aFailedBuildShowsItsBadgeLater()
    {
        ShownWindow shown;
        // Set before the pane is opened, because opening it starts the first build.
        FakeReportBuilder::fails = true;
        shown.window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
            FunctionPaneDescription::create(QStringLiteral("FakeAnalysisPane"), shown.context.get()));
        ShownWindow::settle(50);
        auto *pane = currentPane<FakeAnalysisPane>(shown);
        QVERIFY(pane);
        // The badge passes through a pending state before its layer exists. Either state is
        // accepted here, and the next line waits for the layer itself.
        QTRY_VERIFY(pane->isErrorBadgePending() || pane->currentErrorBadgeLayer());
        QTRY_VERIFY(pane->currentErrorBadgeLayer());
        QCOMPARE(pane->currentErrorBadgeLayer()->errorString(), QStringLiteral("Nothing to report"));
        // Without a report the exports and the zoom are off; the options still open.
        QVERIFY(!pane->saveAsPopupButton()->isEnabled());
        QVERIFY(!pane->zoomSlider()->isEnabled());
        QVERIFY(pane->reportBuilderConfigurationButton()->isEnabled());
        QVERIFY(!pane->printNowWithoutDocument());
        // A hand-over that brings no report gives the bar back and says why.
        pane->editReport();
        // The bar is blocked as soon as editReport is called and released when the hand-over ends,
        // so this check must come before any waiting.
        QVERIFY(pane->forceDisableBottomBarButtons());
        QVERIFY(!pane->reportBuilderConfigurationButton()->isEnabled());
        // The error arrives in the overridden presentError of the fake pane, exactly once.
        QTRY_COMPARE(pane->presented.size(), 1);
        QVERIFY(!pane->forceDisableBottomBarButtons());
        QVERIFY(pane->reportBuilderConfigurationButton()->isEnabled());
        // The next rebuild takes the badge away.
        FakeReportBuilder::fails = false;
        // The badge has to go as soon as the rebuild starts, so the next line checks it without
        // waiting for the new report.
        pane->rebuild();
        QVERIFY(!pane->currentErrorBadgeLayer());
        QVERIFY(waitForReport(pane));
        QVERIFY(pane->saveAsPopupButton()->isEnabled());
    }

    // Compares a narrative without paragraphs to one with two: only the second may be spoken.
    void narrativeSpeakButtonFollowsTheReport()
    {
        ShownWindow shown;
        // Has to be set before the pane is opened, as the first build reads it.
        FakeReportBuilder::paragraphs = 0;
        shown.window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
            FunctionPaneDescription::create(QStringLiteral("FakeNarrativePane"), shown.context.get()));
        ShownWindow::settle(200);
        auto *pane = currentPane<FakeNarrativePane>(shown);
        QVERIFY(pane);
        QVERIFY(waitForReport(pane));
        QVERIFY(pane->supportsSpeech());
        // The builder still offers its text here, so the answer must come from the empty report.
        QVERIFY(!pane->hasStringToSpeak());
        QCOMPARE(pane->speechLocale(), QStringLiteral("en"));
        FakeReportBuilder::paragraphs = 2;
        pane->rebuild();
        QVERIFY(waitForReport(pane));
        QVERIFY(pane->hasStringToSpeak());
        // What is spoken is the text of the builder and not the paragraphs of the report.
        QCOMPARE(pane->stringToSpeak(), FakeReportBuilder::speech);
        // Back to the initial value, since the static would otherwise change the reports of later
        // tests.
        FakeReportBuilder::paragraphs = 3;
    }

    // Captures both reports with each of their option panels in light and dark appearance. A
    // missing report or panel fails the test; the pictures themselves are not compared.
    void screenshots()
    {
        for (bool dark : {false, true}) {
            // The appearance is set before the window is created, so all its widgets start out in
            // it.
            setDarkAppearance(dark);
            ShownWindow shown(true, QSize(1180, 820));
            for (const char *function : {"PersonReport", "FamilyGroupReport"}) {
                openFunction(shown, QString::fromLatin1(function));
                // The common base class is enough here, so the same code serves both panes.
                auto *pane = currentPane<BaseReportViewerFunctionPaneController>(shown);
                QVERIFY(waitForReport(pane));
                ShownWindow::settle(100);
                TestSupport::grabToPng(shown.window.get(), QStringLiteral("reportpane_%1_%2")
                                                               .arg(QString::fromLatin1(function), dark ? "dark" : "light"));
                // Each entry pairs the part of the file name with the call that opens the panel.
                // The theme panel of the person report in dark ends up as
                // reportpane_PersonReport_theme_dark.
                for (const auto &[name, open] :
                     QList<QPair<QString, std::function<void()>>>{
                         {QStringLiteral("options"), [pane] { pane->openReportBuilderConfiguration(pane->reportBuilderConfigurationButton()); }},
                         {QStringLiteral("theme"), [pane] { pane->openReportNodesCompositorConfiguration(pane->reportNodesCompositorConfigurationButton()); }},
                         {QStringLiteral("style"), [pane] { pane->openReportStylerConfiguration(pane->reportStylerConfigurationButton()); }},
                         {QStringLiteral("pagestyle"), [pane] { pane->openReportPageBackgroundRendererConfiguration(pane->reportPageBackgroundRendererConfigurationButton()); }}}) {
                    // Closes the panel of the previous round first; otherwise the topmost widget
                    // found below might still be the old one.
                    BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
                    QTest::qWait(300);
                    open();
                    ShownWindow::settle(100);
                    BaseFloatingWidget *widget = BaseFloatingWidget::currentTopmostWidgetInWindow(shown.window.get());
                    QVERIFY2(widget && widget->popover(), qPrintable(name));
                    TestSupport::grabToPng(widget->popover(), QStringLiteral("reportpane_%1_%2_%3")
                                                                  .arg(QString::fromLatin1(function), name, dark ? "dark" : "light"));
                }
                BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
            }
        }
        // The appearance applies to the whole application, so it is set back to light for the
        // tests that follow.
        setDarkAppearance(false);
    }

    // Shows the map report over an imported tree, in light and dark. The tree is imported into the
    // open window before the pane is selected, so the report is built from the full data.
    void mapReportOverTheSampleTree()
    {
        for (bool dark : {false, true}) {
            setDarkAppearance(dark);
            ShownWindow shown(false, QSize(1180, 820));
            QVERIFY(SampleTreeFixture::importSampleTree(shown.context.get()));
            // Brings the imported objects into effect before the pane starts to build.
            shown.context->processPendingChanges();
            openFunction(shown, QStringLiteral("MapReport"));
            auto *pane = currentPane<MapReportPane>(shown);
            QVERIFY(pane);
            QVERIFY(waitForReport(pane));
            ShownWindow::settle(100);
            TestSupport::grabToPng(shown.window.get(), QStringLiteral("reportpane_MapReport_%1").arg(dark ? "dark" : "light"));
        }
        setDarkAppearance(false);
    }

    // Repeats the window pictures over a generated tree. The limit of 5 seconds in waitForReport
    // applies here too, so a report that takes longer over this many persons fails the test.
    void screenshotsOverALargeTree()
    {
        for (bool dark : {false, true}) {
            setDarkAppearance(dark);
            ShownWindow shown(false, QSize(1180, 820));
            SyntheticTreeOptions options;
            // This number also appears in the names of the pictures, so a change here has to be
            // made there as well.
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(shown.context.get(), options);
            for (const char *function : {"PersonReport", "FamilyGroupReport"}) {
                openFunction(shown, QString::fromLatin1(function));
                auto *pane = currentPane<BaseReportViewerFunctionPaneController>(shown);
                QVERIFY(waitForReport(pane));
                QVERIFY(pane->nodesContainerHasContent());
                ShownWindow::settle(100);
                TestSupport::grabToPng(shown.window.get(), QStringLiteral("reportpane_10000_%1_%2")
                                                               .arg(QString::fromLatin1(function), dark ? "dark" : "light"));
            }
        }
        setDarkAppearance(false);
    }
};

// Creates the main function with an application object and runs the tests. As the classes with
// Q_OBJECT are declared in a source file and not in a header, the generated moc code has to be
// included below them.
QTEST_MAIN(TestReportPanes)
#include "tst_reportpanes.moc"
