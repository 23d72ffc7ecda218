#include "core/panes/FunctionPaneClassRegistry.h"
#include "panes/FunctionPaneRegistration.h"
#include "research/WebSearchPane.h"
#include "support/TestSupport.h"

#include "PaneTestFixtures.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ButtonBarSpacer.h"
#include "core/panes/BaseOptionsController.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/BaseOptionsFunctionPaneController.h"
#include "panes/ExternalViewWidget.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/NibCache.h"
#include "panes/OptionsPresenter.h"
#include "panes/PaneFloatingWidgets.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Used both to register the builder and as the pane's nib name, so the two cannot drift apart.
const QString kOptionsNib = QStringLiteral("OptionsTestPaneOptions");
// Serves as the settings key and as the check box's object name, which is how the tests find the
// box with findChild.
const QString kShowBirthDates = QStringLiteral("showBirthDates");

// A pane about the person and family its description names ("person", "family").
class PersonAwareTestPane : public TestPane
{
    Q_OBJECT
public:
    using TestPane::TestPane;
    // Asks for the charts and reports button; the two getters below supply what that button's
    // targets are opened about.
    bool hasBottomBarButtonForChartsAndViews() const override { return true; }
    QVariant personToUseForChartAndReportBottomBarButtons() const override
    {
        return functionPaneDescription()->attribute(QStringLiteral("person"));
    }
    QVariant familyToUseForChartAndReportBottomBarButtons() const override
    {
        return functionPaneDescription()->attribute(QStringLiteral("family"));
    }
};

class SpeakingTestPane : public TestPane
{
    Q_OBJECT
public:
    using TestPane::TestPane;
    bool supportsSpeech() const override { return true; }
    QString stringToSpeak() const override { return text; }
    QString speechLocale() const override { return QStringLiteral("en"); }
    // A plain field with no change signal, so a test that edits it must call
    // stringToSpeakChanged() afterwards for the button and running speech to follow.
    QString text = QStringLiteral("Ada Lovelace was born in 1815 in London.");
};

// Hands its content view over for printing.
class PrintingTestPane : public TestPane
{
    Q_OBJECT
public:
    using TestPane::TestPane;
    // Tied to the content view, so the pane offers nothing to print until that view exists.
    bool hasObjectForPrinting() const override { return contentView() != nullptr; }
    QObject *objectForPrinting() const override { return contentView(); }
    // Differs from the FitPagination the window reports for a pane without this override, which
    // lets the printing test tell a forwarded answer from the default.
    int verticalPagination() const override { return AutoPagination; }
};

class OptionsTestPane : public BaseOptionsFunctionPaneController
{
    Q_OBJECT
public:
    using BaseOptionsFunctionPaneController::BaseOptionsFunctionPaneController;
    static QString displayNameWithDescription(const FunctionPaneDescription &)
    {
        return QStringLiteral("Family Tree");
    }
    QString optionsNibName() const override { return kOptionsNib; }
    QString sectionIdentifierForHelp() const override { return QString(); }
    // Counts calls, so a test can prove that opening the popover twice prepares the presenter
    // once.
    void prepareOptionPresenterForPresentation(OptionsPresenter *) override { ++prepared; }
    int prepared = 0;

protected:
    bool manuallyCreateContentView() override
    {
        // The label is created without a parent and handed straight to the base class.
        setContentView(new QLabel(QStringLiteral("Family tree of Ada Lovelace")));
        return true;
    }
};

// Differs from its base in the nib name alone, so a missing button or popover can only come from
// that.
class NoOptionsTestPane : public OptionsTestPane
{
    Q_OBJECT
public:
    using OptionsTestPane::OptionsTestPane;
    QString optionsNibName() const override { return QString(); }
};

// Everything a bottom bar can carry from the base classes: options, charts and speech.
class ShowcaseTestPane : public OptionsTestPane
{
    Q_OBJECT
public:
    using OptionsTestPane::OptionsTestPane;
    // Static, so it hides the inherited function instead of overriding it; which one runs depends
    // on the type it is called through.
    static QString displayNameWithDescription(const FunctionPaneDescription &)
    {
        return QStringLiteral("Ada Lovelace");
    }
    bool hasBottomBarButtonForChartsAndViews() const override { return true; }
    bool supportsSpeech() const override { return true; }
    QString stringToSpeak() const override
    {
        return QStringLiteral("Ada Lovelace, born 10 December 1815 in London.");
    }

protected:
    bool manuallyCreateContentView() override
    {
        auto *view = new QWidget;
        auto *form = new QFormLayout(view);
        form->setContentsMargins(32, 72, 32, 32);
        form->addRow(QStringLiteral("Given names"), new QLineEdit(QStringLiteral("Ada"), view));
        form->addRow(QStringLiteral("Surname"), new QLineEdit(QStringLiteral("Lovelace"), view));
        form->addRow(QStringLiteral("Birth"),
                     new QLineEdit(QStringLiteral("10 December 1815, London"), view));
        setContentView(view);
        return true;
    }
};

// Hands out a reference to a function-local static, so the builder can increment the count and a
// test can reset it by assigning 0. It is never reset between tests, so a test that relies on it
// must do so itself.
int &optionsViewsBuilt()
{
    static int built = 0;
    return built;
}

// The options nib: one check box bound to the controller's "showBirthDates".
NibContents buildOptionsView(QObject *owner)
{
    // Counted on entry, so every build shows up, with or without a controller.
    ++optionsViewsBuilt();
    // A null owner or one of another type gives a null presenter, then a null controller; the view
    // is still built, but its box stays unbound and unchecked.
    auto *presenter = qobject_cast<OptionsPresenter *>(owner);
    BaseOptionsController *controller = presenter ? presenter->optionsController() : nullptr;
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    auto *box = new QCheckBox(QStringLiteral("Show birth dates"), view);
    box->setObjectName(kShowBirthDates);
    if (controller) {
        // The stored value is loaded before the signal is connected, so filling in the box does
        // not write the setting back. With nothing stored it starts as false.
        box->setChecked(controller->valueForKey(kShowBirthDates, false).toBool());
        // The controller is the connection's context object, so Qt drops the connection when the
        // controller is destroyed and the lambda never uses a dead pointer, even if the box lives
        // longer.
        QObject::connect(box, &QCheckBox::toggled, controller, [controller](bool on) {
            controller->setValueForKey(on, kShowBirthDates);
        });
    }
    layout->addWidget(box);
    view->resize(220, 60);
    NibContents contents;
    // The view has no parent here; the caller receives it through the returned contents.
    contents.contentView = view;
    return contents;
}

// The further-views menu as the names of the panes its items open, "-" for a separator.
QStringList menuEntries(QMenu *menu)
{
    QStringList entries;
    for (QAction *action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->data().toString());
    return entries;
}

// Finds an item by the pane name in its data instead of by its translated text. Gives null when no
// item opens that pane, so callers must be sure it is there before triggering it.
QAction *menuItemFor(QMenu *menu, const QString &paneName)
{
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->data().toString() == paneName)
            return action;
    }
    return nullptr;
}

// Order and separators both count, since the whole list is compared. It holds 12 pane names and 3
// separators; mid(2) drops "InteractiveTreePane" and the "-" after it, leaving 13 entries that
// begin with "TreeChartPane".
const QStringList kFullMenu = {"InteractiveTreePane", "-", "TreeChartPane", "HourglassChartPane",
                               "AncestorChartPane", "DescendantChartPane", "FanChartPane",
                               "GenogramChartPane", "RelationshipChartPane",
                               "VirtualTreeDiagramPane", "-", "PersonReportPane",
                               "FamilyGroupReportPane", "-", "WebSearchPane"};
// The stand-ins this test registers, and the chart and report panes the program has.
const QStringList kRegisteredTargets = {"InteractiveTreePane",  "TreeChartPane",
                                        "RelationshipChartPane", "FamilyGroupReportPane",
                                        "AncestorChartPane",    "DescendantChartPane",
                                        "HourglassChartPane",   "PersonReportPane",
                                        "FanChartPane",         "GenogramChartPane",
                                        "VirtualTreeDiagramPane", "WebSearchPane"};

// Ends every alert that appears (the missing-voice alert runs application-modally).
class AlertDismisser : public QObject
{
public:
    // A modal alert blocks the code that opened it but runs its own event loop, so a timer can
    // still fire and click the first button. Keep an instance in scope for as long as an alert may
    // appear; its timer stops with it.
    AlertDismisser()
    {
        connect(&m_timer, &QTimer::timeout, this, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->buttons().first()->click();
        });
        // Repeats every 10 ms, so several alerts in a row are each dismissed. A tick with no
        // message box open does nothing.
        m_timer.start(10);
    }

private:
    QTimer m_timer;
};

} // namespace

// Qt Test runs the private slots in the order declared here, with init() and cleanup() around each
// one and around each row from a matching _data slot.
class TestPaneServices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void chartsMenuOfRealPanes_data();
    void chartsMenuOfRealPanes();
    void unregisteredTargetsStayDisabled();
    void familyAndRelationshipShortcuts();
    void bottomBarOrderSurvivesAnAppearanceChange();
    void windowPrintsWhatItsPaneOffers();
    void speakButtonInTheBottomBar();
    void leavingAPaneStopsItsSpeech();
    void optionsButtonTogglesThePopover();
    void optionsAreKeptAsPaneSettings();
    void paneWithoutOptionsNibHasNoButton();
    void optionsOpenWhileThePaneGoes_data();
    void optionsOpenWhileThePaneGoes();
    void screenshotOfABottomBar();

private:
    // Looked up through the window on every call, so it must not be used once a test has reset
    // m_window.
    PathPaneContainerController *controller() const
    {
        return m_window->pathPaneContainerController();
    }
    // Presents a pane by its registered name and returns the one that is then current. The
    // attributes are set before presenting, so the pane can already read them while it is being
    // built.
    BaseFunctionPaneController *present(const QString &paneName, const QVariantMap &attributes = {})
    {
        auto description = makeDescription(paneName);
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            description->setAttribute(it.key(), it.value());
        controller()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
        return controller()->currentPaneController();
    }
    // Gives null for a null pane or one without an outer view, so a test can check the bar in a
    // single step.
    static ButtonBar *barOf(BaseFunctionPaneController *pane)
    {
        return pane && pane->pathPaneContainerControllerOuterPaneView()
                   ? pane->pathPaneContainerControllerOuterPaneView()->bottomButtonBar()
                   : nullptr;
    }

    // Declared before the window, which holds a raw pointer to it; members are destroyed in
    // reverse order, so the window goes first.
    std::unique_ptr<FakeDocument> m_document;
    std::unique_ptr<TestPaneWindow> m_window;
};

void TestPaneServices::initTestCase()
{
    // The same class is registered under two names, so the differing menus of the charts test come
    // from the pane name and not from the class.
    registerFunctionPane<PersonAwareTestPane>(QStringLiteral("InteractiveTreePane"));
    registerFunctionPane<PersonAwareTestPane>(QStringLiteral("EditPersonTestPane"));
    // Plain panes stand in for the chart and report targets, so the tests can open them and
    // compare their attributes without building real charts.
    registerFunctionPane<TestPane>(QStringLiteral("TreeChartPane"));
    registerFunctionPane<TestPane>(QStringLiteral("RelationshipChartPane"));
    registerFunctionPane<TestPane>(QStringLiteral("FamilyGroupReportPane"));
    registerFunctionPane<SpeakingTestPane>(QStringLiteral("SpeakingTestPane"));
    registerFunctionPane<PrintingTestPane>(QStringLiteral("PrintingTestPane"));
    registerFunctionPane<OptionsTestPane>(QStringLiteral("OptionsTestPane"));
    registerFunctionPane<NoOptionsTestPane>(QStringLiteral("NoOptionsTestPane"));
    registerFunctionPane<ShowcaseTestPane>(QStringLiteral("ShowcaseTestPane"));
    // Registered once; the builder then runs when a pane with this nib name needs its options
    // view.
    NibCache::registerNib(kOptionsNib, buildOptionsView);
}

void TestPaneServices::init()
{
    // Without animations, widgets and panes reach their end state sooner, which the immediate
    // checks after opening and closing rely on.
    setAnimations(false);
    PaneFloatingWidgets::setHooks(nullptr, nullptr);
    // Clears settings left by earlier tests or rows. Without it the options test could find its
    // box already checked and fail on its first look.
    for (const QString &key : UserDefaults::standardUserDefaults().allKeys())
        UserDefaults::standardUserDefaults().removeObjectForKey(key);
    m_document = std::make_unique<FakeDocument>();
    m_window = std::make_unique<TestPaneWindow>(m_document.get());
    m_window->show();
    // Waits until the window is really on screen, since tests check the visibility of buttons
    // inside it.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestPaneServices::cleanup()
{
    // Popovers are closed while their window still exists; only then is the window destroyed, and
    // after it the document it points to. A test may already have reset the window, in which case
    // the second step does nothing.
    BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
    m_window.reset();
    m_document.reset();
    QCoreApplication::processEvents();
}

void TestPaneServices::chartsMenuOfRealPanes_data()
{
    QTest::addColumn<QString>("paneName");
    QTest::addColumn<QVariant>("person");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QVariantMap>("treeChartAttributes");

    // The pane's "person" attribute is expected to reach the tree chart as "personObject". The
    // interactive tree's own menu leaves out the entry that would open itself, hence the shortened
    // list.
    QTest::newRow("interactive tree pane")
        << "InteractiveTreePane" << QVariant(QStringLiteral("Ada Lovelace")) << kFullMenu.mid(2)
        << QVariantMap{{"personObject", "Ada Lovelace"}};
    // The opened pane chooses its own person.
    QTest::newRow("pane without a person")
        << "EditPersonTestPane" << QVariant() << kFullMenu << QVariantMap();
}

void TestPaneServices::chartsMenuOfRealPanes()
{
    QFETCH(QString, paneName);
    QFETCH(QVariant, person);
    QFETCH(QStringList, entries);
    QFETCH(QVariantMap, treeChartAttributes);

    // An invalid person leaves the key out altogether, so the second row tests a pane with no
    // person attribute instead of one with an empty value.
    QVariantMap attributes;
    if (person.isValid())
        attributes.insert(QStringLiteral("person"), person);
    BaseFunctionPaneController *pane = present(paneName, attributes);
    QVERIFY(pane);
    QCOMPARE(pane->className(), paneName);
    ButtonBar *bar = barOf(pane);
    QVERIFY(bar);
    ButtonBarPopUpButton *button = pane->bottomBarButtonForChartsAndReports();
    QVERIFY(button);
    // The button must really sit in the bar's center group, not merely exist on the pane.
    QVERIFY(bar->centerViews().contains(button));
    QVERIFY(button->isVisible());
    QCOMPARE(button->label(), L10n::app("_BasePersonAwareEditPane_FurtherViewsButton"));

    QMenu *menu = button->fallbackMenu();
    QVERIFY(menu);
    QCOMPARE(menuEntries(menu), entries);
    // Compared in both directions: a registered target must be enabled and any other must be
    // disabled.
    for (QAction *item : menu->actions()) {
        if (!item->isSeparator())
            QCOMPARE(item->isEnabled(), kRegisteredTargets.contains(item->data().toString()));
    }

    // The tree chart opens on the path, about the pane's person.
    const int before = controller()->functionPaneDescriptionContainer()->count();
    // Triggering the item must add exactly one description to the path; a count that stayed the
    // same would mean the pane had been replaced instead.
    menuItemFor(menu, QStringLiteral("TreeChartPane"))->trigger();
    QCOMPARE(controller()->functionPaneDescriptionContainer()->count(), before + 1);
    BaseFunctionPaneController *opened = controller()->currentPaneController();
    QVERIFY(opened);
    QCOMPARE(opened->className(), QStringLiteral("TreeChartPane"));
    QCOMPARE(opened->functionPaneDescription()->attributes(), treeChartAttributes);
}

void TestPaneServices::unregisteredTargetsStayDisabled()
{
    // A build without the web search: its menu item stays disabled and opens nothing.
    const bool registered = FunctionPaneClassRegistry::classNamed(QStringLiteral("WebSearchPane"));
    // Done before the pane and its menu are created, so both start out without the class.
    FunctionPaneClassRegistry::unregisterClass(QStringLiteral("WebSearchPane"));
    BaseFunctionPaneController *pane =
        present(QStringLiteral("EditPersonTestPane"), {{"person", "Ada Lovelace"}});
    QMenu *menu = pane->bottomBarButtonForChartsAndReports()->fallbackMenu();
    QAction *webSearch = menuItemFor(menu, QStringLiteral("WebSearchPane"));
    QVERIFY(webSearch);
    QVERIFY(!webSearch->isEnabled());
    // Qt ignores trigger() on a disabled action, so the shortcut is also called directly below to
    // reach the opening code without the menu's guard. The count of 1 is the presented pane
    // itself.
    webSearch->trigger();
    pane->paneShortcutActions()->showWebSearch();
    QCOMPARE(controller()->functionPaneDescriptionContainer()->count(), 1);
    QCOMPARE(controller()->currentPaneController(), pane);
    // The registry lasts for the whole run, so the class is put back for later tests, but only if
    // it was there at the start.
    if (registered)
        registerFunctionPane<WebSearchPane>(QStringLiteral("WebSearchPane"));
}

void TestPaneServices::familyAndRelationshipShortcuts()
{
    BaseFunctionPaneController *pane = present(QStringLiteral("EditPersonTestPane"),
                                               {{"person", "Ada Lovelace"}, {"family", "Byron"}});
    pane->paneShortcutActions()->createFamilyGroupReport();
    BaseFunctionPaneController *report = controller()->currentPaneController();
    QCOMPARE(report->className(), QStringLiteral("FamilyGroupReportPane"));
    // The whole map is compared, so a stray key fails as well: the report receives the family but
    // not the person, although the pane has both.
    QCOMPARE(report->functionPaneDescription()->attributes(),
             (QVariantMap{{"familyObject", "Byron"}}));

    // Going back may build a new controller, so the pane is fetched again and the old pointer is
    // not used.
    m_window->goBackInHistory();
    pane = controller()->currentPaneController();
    QCOMPARE(pane->className(), QStringLiteral("EditPersonTestPane"));
    // A database without a start person leaves the start key out.
    pane->paneShortcutActions()->createRelationshipChart();
    BaseFunctionPaneController *chart = controller()->currentPaneController();
    QCOMPARE(chart->className(), QStringLiteral("RelationshipChartPane"));
    QCOMPARE(chart->functionPaneDescription()->attributes(),
             (QVariantMap{{"targetPersonObject", "Ada Lovelace"}}));
}

void TestPaneServices::bottomBarOrderSurvivesAnAppearanceChange()
{
    if (!PaneSpeech::isSpeechAvailable())
        QSKIP("built without a speech engine");
    BaseFunctionPaneController *pane = present(QStringLiteral("ShowcaseTestPane"));
    ButtonBar *bar = barOf(pane);
    QVERIFY(bar);
    // Valid because the pane presented by this name is a ShowcaseTestPane, which derives from the
    // options controller.
    auto *options = static_cast<BaseOptionsFunctionPaneController *>(pane);
    // Run before and after the change to compare the same layout: charts button, a 16 spacer,
    // speak button in the center, options button on the right. A failing QCOMPARE in here records
    // the failure and leaves only the lambda.
    const auto check = [&] {
        const QList<QWidget *> center = bar->centerViews();
        QCOMPARE(center.size(), 3);
        QCOMPARE(center[0], pane->bottomBarButtonForChartsAndReports());
        auto *spacer = qobject_cast<ButtonBarSpacer *>(center[1]);
        QVERIFY(spacer);
        QCOMPARE(spacer->spacing(), 16);
        QCOMPARE(center[2], pane->speakButtonBarButton());
        QCOMPARE(bar->rightViews(), QList<QWidget *>{options->optionsButton()});
    };
    check();
    // QPointer turns null if a button is deleted, so a rebuilt button cannot pass as the old one
    // by landing at the same address.
    QPointer<QWidget> charts = pane->bottomBarButtonForChartsAndReports();
    QPointer<QWidget> speak = pane->speakButtonBarButton();
    NotificationCenter::defaultCenter().postNotification(
        QStringLiteral("CommonColorsHelper_UserInterfaceAppearanceDidChange"), nullptr);
    check();
    // The same buttons, made once.
    QCOMPARE(pane->bottomBarButtonForChartsAndReports(), charts.data());
    QCOMPARE(pane->speakButtonBarButton(), speak.data());
}

void TestPaneServices::windowPrintsWhatItsPaneOffers()
{
    // A pane that offers nothing comes first, to pin down the window's defaults before they are
    // overridden.
    present(QStringLiteral("ListTestPane"));
    QVERIFY(!m_window->hasObjectForPrinting());
    QVERIFY(!m_window->objectForPrinting());
    QVERIFY(!m_window->handlesPrintingWithoutDocument());
    QVERIFY(!m_window->printNowWithoutDocument());
    QCOMPARE(m_window->verticalPagination(), int(ViewForPrintingProtocol::FitPagination));

    BaseFunctionPaneController *pane = present(QStringLiteral("PrintingTestPane"));
    QVERIFY(m_window->hasObjectForPrinting());
    auto *view = qobject_cast<QWidget *>(m_window->objectForPrinting());
    QVERIFY(view);
    QCOMPARE(view, pane->contentView());
    // The pane overrides only the vertical setting, so the horizontal one must keep its default.
    QCOMPARE(m_window->horizontalPagination(), int(ViewForPrintingProtocol::FitPagination));
    QCOMPARE(m_window->verticalPagination(), int(ViewForPrintingProtocol::AutoPagination));
}

void TestPaneServices::speakButtonInTheBottomBar()
{
    if (!PaneSpeech::isSpeechAvailable())
        QSKIP("built without a speech engine");
    // Must exist before speech starts, because the alert would otherwise hold the test inside the
    // press.
    AlertDismisser dismisser;
    auto *pane = qobject_cast<SpeakingTestPane *>(present(QStringLiteral("SpeakingTestPane")));
    QVERIFY(pane);
    // The same button object is used to the end of the test, so its glow and enabled state are
    // seen changing in place.
    ButtonBarButton *speak = pane->speakButtonBarButton();
    QVERIFY(speak);
    QVERIFY(barOf(pane)->centerViews().contains(speak));
    QCOMPARE(speak->label(), L10n::app("_NarrativeReportPane_SpeakButton"));
    QVERIFY(speak->isEnabled());

    // Pressed twice: starts, then stops; it glows only in between.
    QVERIFY(speak->performAction(speak));
    QVERIFY(pane->paneSpeech()->isSpeaking());
    QVERIFY(speak->glows());
    QVERIFY(speak->performAction(speak));
    QVERIFY(!pane->paneSpeech()->isSpeaking());
    QVERIFY(!speak->glows());

    // The text empties while speaking.
    speak->performAction(speak);
    QVERIFY(pane->paneSpeech()->isSpeaking());
    // Clearing the text alone changes nothing; the call after it makes the pane read the string
    // again, stop and disable the button. A press is then refused, shown by performAction()
    // returning false.
    pane->text.clear();
    pane->stringToSpeakChanged();
    QVERIFY(!pane->paneSpeech()->isSpeaking());
    QVERIFY(!speak->glows());
    QVERIFY(!speak->isEnabled());
    QVERIFY(!speak->performAction(speak));
    QVERIFY(!pane->paneSpeech()->isSpeaking());

    // New text must enable the button again, so the disabled state is not final.
    pane->text = QStringLiteral("Ada Lovelace died in 1852.");
    pane->stringToSpeakChanged();
    QVERIFY(speak->isEnabled());
}

void TestPaneServices::leavingAPaneStopsItsSpeech()
{
    if (!PaneSpeech::isSpeechAvailable())
        QSKIP("built without a speech engine");
    AlertDismisser dismisser;
    BaseFunctionPaneController *pane = present(QStringLiteral("SpeakingTestPane"));
    pane->startStopSpeak();
    // Tracks the synthesizer itself, since the pane that would answer isSpeaking() may be gone
    // after the switch.
    QPointer<QObject> synthesizer = pane->paneSpeech()->speechSynthesizer();
    QVERIFY(synthesizer);
    present(QStringLiteral("ListTestPane"));
    QCOMPARE(controller()->currentPaneController()->className(), QStringLiteral("ListTestPane"));
    // Retries for a while, because the deletion may need the event loop to run first.
    QTRY_VERIFY(!synthesizer);
}

void TestPaneServices::optionsButtonTogglesThePopover()
{
    // Other tests build the view too, so the count starts again here.
    optionsViewsBuilt() = 0;
    auto *pane =
        qobject_cast<OptionsTestPane *>(present(QStringLiteral("OptionsTestPane")));
    QVERIFY(pane);
    ButtonBarButton *button = pane->optionsButton();
    QVERIFY(button);
    QCOMPARE(barOf(pane)->rightViews(), QList<QWidget *>{button});
    QCOMPARE(button->label(), L10n::app("_BaseOptionsFunctionPaneController_OptionsButton"));
    QCOMPARE(button->toolTip(),
             L10n::app("_BaseOptionsFunctionPaneController_OptionsButtonToolTip"));

    QVERIFY(button->performAction(button));
    QList<BaseFloatingWidget *> open = BaseFloatingWidget::currentWidgetsInWindow(m_window.get());
    QCOMPARE(open.size(), 1);
    QVERIFY(qobject_cast<ExternalViewWidget *>(open.first()));
    // The popover must be anchored to the button that opened it.
    QCOMPARE(open.first()->attachedToView(), button);
    QWidget *view = open.first()->contentView();
    QVERIFY(view);
    QVERIFY(view->findChild<QCheckBox *>(kShowBirthDates));
    QCOMPARE(PaneFloatingWidgets::currentWidgetCountInWindow(m_window.get()), 1);

    // The click while it is open closes it without reopening it.
    QVERIFY(button->performAction(button));
    QVERIFY(BaseFloatingWidget::currentWidgetsInWindow(m_window.get()).isEmpty());

    // Later it opens again with the same view, built once.
    QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
    // The wait before this outlasts the time in which a popover counts as only just closed;
    // without it this press could be taken for the closing click and open nothing.
    button->performAction(button);
    open = BaseFloatingWidget::currentWidgetsInWindow(m_window.get());
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first()->contentView(), view);
    // Two openings, one build and one preparation: the pane keeps its presenter and view while the
    // popover comes and goes.
    QCOMPARE(optionsViewsBuilt(), 1);
    QCOMPARE(pane->prepared, 1);
    open.first()->close();
}

void TestPaneServices::optionsAreKeptAsPaneSettings()
{
    auto *pane = qobject_cast<OptionsTestPane *>(present(QStringLiteral("OptionsTestPane")));
    QVERIFY(pane);
    auto widget = pane->openOptionsWidget(pane->optionsButton());
    QVERIFY(widget);
    auto *box = widget->contentView()->findChild<QCheckBox *>(kShowBirthDates);
    QVERIFY(box);
    QVERIFY(!box->isChecked());
    // Toggling the box writes through the controller at once; no separate save step is called
    // before the stored value is read.
    box->setChecked(true);
    widget->close();
    // The stored key is the pane's class name, an underscore and the option key, so panes of
    // different classes can use the same option key without sharing a value.
    QCOMPARE(UserDefaults::standardUserDefaults().objectForKey(
                 QStringLiteral("OptionsTestPane_showBirthDates")),
             QVariant(true));

    // A new pane of the class starts with it.
    present(QStringLiteral("ListTestPane"));
    pane = qobject_cast<OptionsTestPane *>(present(QStringLiteral("OptionsTestPane")));
    QVERIFY(pane);
    // Read without a default, so true can only come from the stored setting.
    QCOMPARE(pane->optionsController()->valueForKey(kShowBirthDates), QVariant(true));
    // The popover was closed a moment ago, so this again lets the just-closed period pass before
    // opening.
    QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
    widget = pane->openOptionsWidget(pane->optionsButton());
    QVERIFY(widget);
    QVERIFY(widget->contentView()->findChild<QCheckBox *>(kShowBirthDates)->isChecked());
    widget->close();
}

void TestPaneServices::paneWithoutOptionsNibHasNoButton()
{
    auto *pane =
        qobject_cast<BaseOptionsFunctionPaneController *>(present("NoOptionsTestPane"));
    QVERIFY(pane);
    QVERIFY(!pane->optionsButton());
    ButtonBar *bar = barOf(pane);
    QVERIFY(bar);
    QVERIFY(bar->rightViews().isEmpty());
    // Opening directly must also give nothing, so a missing button is not the only thing that
    // keeps the popover away.
    QVERIFY(!pane->openOptionsWidget(nullptr));
    QVERIFY(BaseFloatingWidget::currentWidgetsInWindow(m_window.get()).isEmpty());
}

void TestPaneServices::optionsOpenWhileThePaneGoes_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("another pane") << false;
    QTest::newRow("the window closes") << true;
}

void TestPaneServices::optionsOpenWhileThePaneGoes()
{
    QFETCH(bool, closeWindow);
    // Guarded pointers let the test see the pane and its view disappear without keeping either
    // alive.
    QPointer<BaseFunctionPaneController> pane = present(QStringLiteral("OptionsTestPane"));
    auto *options = qobject_cast<OptionsTestPane *>(pane.data());
    QVERIFY(options);
    // Held weakly on purpose: a shared pointer kept here would itself prolong the widget's life
    // and spoil the check at the end.
    std::weak_ptr<ExternalViewWidget> widget = options->openOptionsWidget(options->optionsButton());
    QVERIFY(!widget.expired());
    QPointer<QWidget> view = widget.lock()->contentView();
    if (closeWindow) {
        // Destroys the window with the popover still open. The window pointer is null from here
        // on, so the lookup by window is made only in the other branch.
        m_window.reset();
    } else {
        present(QStringLiteral("ListTestPane"));
        QVERIFY(BaseFloatingWidget::currentWidgetsInWindow(m_window.get()).isEmpty());
    }
    QCoreApplication::processEvents();
    QTRY_VERIFY(!pane);
    // Either outcome is accepted, since something else may still hold the widget after it has
    // closed.
    QTRY_VERIFY(widget.expired() || !widget.lock()->isOpen());
    // The options view went with the pane's options controller.
    QTRY_VERIFY(!view);
}

// Checks only that an image file was written; its content is not compared.
void TestPaneServices::screenshotOfABottomBar()
{
    BaseFunctionPaneController *pane = present(QStringLiteral("ShowcaseTestPane"));
    QVERIFY(pane);
    m_window->resize(760, 420);
    // Gives the resized window time to lay out and paint before it is grabbed.
    spinEventLoop(60);
    const QString path = TestSupport::grabToPng(m_window.get(), "panes_bottom_bar_services");
    QVERIFY(QFile::exists(path));
}

ALR_TEST_MAIN(TestPaneServices)
#include "tst_paneservices.moc"
