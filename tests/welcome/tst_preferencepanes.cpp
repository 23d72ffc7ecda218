/*
 * Tests the other preference panes against the user defaults, and against the code that uses those
 * settings: colours, new citations, person names, the PDF writers and the statistics service.
 * Small tests create one pane, load its interface and operate its controls; the later ones open
 * the whole preference window to check that choices survive closing, reopening and a new
 * controller. The defaults are shared by the process, so init() empties them before each test and
 * data row. Combo boxes are mostly operated in two steps, setting the index and then emitting
 * activated(), since Qt does not send that signal for a change made by code.
 */
#include "support/TestSupport.h"

#include "app/MainWindow.h"
#include "panes/PaneCategory.h"
#include "panes/PaneCategoryContainer.h"
#include "core/database/DatabasesManager.h"
#include "core/database/Question.h"
#include "core/history/HistoryDatabase.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonNameFormat.h"
#include "core/model/SourceRelation.h"
#include "core/charts/ChartsPDFCGContextViewerConfiguration.h"
#include "core/reports/ReportNodesContainer.h"
#include "core/reports/ReportPageFormat.h"
#include "core/reports/ReportWriters.h"
#include "core/edit/EditSourceRelationsInPopoverController.h"
#include "entry/MapKitWidget.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"
#include "stats/StatsEndpoint.h"
#include "stats/TovaneStats.h"
#include "stats/TovaneStatsDelegateProtocol.h"
#include "welcome/PreferencePaneColors.h"
#include "welcome/PreferencePaneDefaultValues.h"
#include "welcome/PreferencePaneEditControllersConfigurations.h"
#include "welcome/PreferencePaneFamilySearch.h"
#include "welcome/PreferencePaneGeneral.h"
#include "welcome/PreferencePaneMaps.h"
#include "welcome/PreferencePaneNameFormat.h"
#include "welcome/PreferencePanePDF.h"
#include <QScopeGuard>
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "welcome/PreferencePaneRegistry.h"
#include "welcome/PreferenceWindowController.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using C = CommonColorsHelper;

namespace {
// Stands in for the application when the statistics service is created: it permits no question to
// the user and offers no window for one, so no alert can hold up the test.
class QuietStatsDelegate : public TovaneStatsDelegateProtocol
{
public:
    void updateStatisticValuesBeforeFinishedForStats(TovaneStats *) override {}
    bool isUserQuestAllowedNow() override { return false; }
    QWidget *windowForUserQuestAlert() override { return nullptr; }
};
} // namespace

class TestPreferencePanes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void generalResetRemovesOnlyTheSuppressions();
    void generalStatisticsCheckbox();
    void colorTransformerIsStrict_data();
    void colorTransformerIsStrict();
    void colorKeyChangedElsewhereClearsTheCache();
    void resetColorsRestoresEverything();
    void defaultValuesShowTitlesAndStoreTags();
    void newCitationTakesTheDefaults();
    void mapTypeIsStored();
    void nameFormatsAreChosenAndFollowed_data();
    void nameFormatsAreChosenAndFollowed();
    void unknownNameFormatLeavesThePopUp();
    void pdfPaneSettingsReachThePdfWriters_data();
    void pdfPaneSettingsReachThePdfWriters();
    void pdfPaneAndChartSheetNamePapersAndUnitsAlike_data();
    void pdfPaneAndChartSheetNamePapersAndUnitsAlike();
    void everyPaneKeepsItsSettingAcrossReopening();
    void popUpChoicesSurviveReopeningAndRestart_data();
    void popUpChoicesSurviveReopeningAndRestart();
    void screenshots();

private:
    // A shortcut to the shared defaults, the same object the panes and the rest of the program
    // use, not a copy for the test.
    UserDefaults &defaults() { return UserDefaults::standardUserDefaults(); }
};

void TestPreferencePanes::initTestCase()
{
    DatabasesManager::startup();
}

void TestPreferencePanes::init()
{
    for (const QString &key : defaults().allKeys())
        defaults().removeObjectForKey(key);
    // Colours already looked up are cached apart from the defaults, so removing the keys alone
    // could leave a colour from the test before.
    C::resetColorCache();
}

void TestPreferencePanes::generalResetRemovesOnlyTheSuppressions()
{
    for (const QString &key : PreferencePaneGeneral::suppressionDefaultsKeys())
        defaults().setBool(key, true);
    // These three are spelled out instead of being taken from suppressionDefaultsKeys(), so the
    // test does not depend on that list naming them.
    for (const char *key : {"SuppressDeletePersonAlert", "SuppressApplySearchAndReplaceAlert", "SuppressResetScopeAlert"})
        defaults().setBool(QString::fromLatin1(key), true);
    // A bystander: the reset may remove the suppressions but must not empty the defaults as a
    // whole.
    defaults().setString(QStringLiteral("unrelated"), QStringLiteral("kept"));
    Question question;
    question.setQuestionIdentifierToTrackDoNotAskAgain(QStringLiteral("someQuestion"));
    question.setQuestionAsDoNotAskAgain();
    // Confirms the starting state, since otherwise the check after the reset would also pass for a
    // question that was never suppressed.
    QVERIFY(question.shouldNotBeAskedAgain());

    PreferencePaneGeneral pane;
    pane.setNibName(QStringLiteral("PreferencePaneGeneral"));
    pane.loadNib();
    QVERIFY(pane.resetAllWarningsButton()->isEnabled());
    pane.resetAllWarningsButton()->click();

    for (const QString &key : PreferencePaneGeneral::suppressionDefaultsKeys())
        QVERIFY2(!defaults().hasValue(key), qPrintable(key));
    // The alerts of the interactive tree and the search panes are reset too.
    for (const char *key : {"SuppressDeletePersonAlert", "SuppressApplySearchAndReplaceAlert", "SuppressResetScopeAlert"})
        QVERIFY2(!defaults().hasValue(QString::fromLatin1(key)), key);
    QCOMPARE(defaults().stringForKey(QStringLiteral("unrelated")), QStringLiteral("kept"));
    QVERIFY(!question.shouldNotBeAskedAgain());
    // The button goes grey after the click to show that it has done its work. update() enables it
    // again, although nothing was suppressed in between.
    QVERIFY(!pane.resetAllWarningsButton()->isEnabled());
    pane.update(); // shown again
    QVERIFY(pane.resetAllWarningsButton()->isEnabled());
}

void TestPreferencePanes::generalStatisticsCheckbox()
{
    {
        // No statistics service to send to: nothing to allow.
        PreferencePaneGeneral pane;
        pane.setNibName(QStringLiteral("PreferencePaneGeneral"));
        pane.loadNib();
        QVERIFY(!pane.tovaneStatsCheckbox()->isEnabled());
    }
    QuietStatsDelegate delegate;
    // The upload address is stored before the service is created. In the block above no address
    // was set, and the checkbox was disabled.
    defaults().setString(StatsEndpoint::UploadURLKey, QStringLiteral("https://h.example/stats"));
    // The delegate is declared before the service, so it is still there when the service is
    // destroyed.
    std::unique_ptr<TovaneStats> service = TovaneStats::initWithDelegate(&delegate, false);
    QVERIFY(service);
    TovaneStats *stats = TovaneStats::sharedStats();
    // The test assumes no particular starting answer. It remembers the present one, expects the
    // first click to reverse it and the second to bring it back.
    const bool before = stats->collectingStatsAllowed();
    PreferencePaneGeneral pane;
    pane.setNibName(QStringLiteral("PreferencePaneGeneral"));
    pane.loadNib();
    QVERIFY(pane.tovaneStatsCheckbox()->isEnabled());
    QCOMPARE(pane.tovaneStatsCheckbox()->isChecked(), before);
    pane.tovaneStatsCheckbox()->click();
    QCOMPARE(stats->collectingStatsAllowed(), !before);
    pane.tovaneStatsCheckbox()->click();
    QCOMPARE(stats->collectingStatsAllowed(), before);
    service->teardown();
}

// Valid means a hash sign and exactly eight hex digits, alpha first: #80102030 has alpha 80 and
// the colour 102030. Several refused rows are texts QColor itself would accept, such as red, #fff,
// #102030 and, with nine digits, #ff1020304. Handing the text straight to QColor would therefore
// fail this test.
void TestPreferencePanes::colorTransformerIsStrict_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("argb") << "#80102030" << true;
    QTest::newRow("upper case") << "#FFAABBCC" << true;
    QTest::newRow("rgb only") << "#102030" << false;
    QTest::newRow("colour name") << "red" << false;
    QTest::newRow("short form") << "#fff" << false;
    QTest::newRow("too long") << "#ff1020304" << false;
    QTest::newRow("not hex") << "#gg102030" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPreferencePanes::colorTransformerIsStrict()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const QColor color = PreferencePaneColorsColorValueTransformer::colorFromString(text);
    QCOMPARE(color.isValid(), valid);
    if (valid)
        QCOMPARE(PreferencePaneColorsColorValueTransformer::stringFromColor(color), text.toLower());
    // What the pane refuses, the colours of persons ignore as well.
    defaults().setString(QStringLiteral("manColorLight"), text);
    // No colour pane exists in this test, so the cache is emptied by hand before the new text is
    // looked up.
    C::resetColorCache();
    QCOMPARE(C::genderColor(C::ManColor, false),
             valid ? color : C::standardGenderColor(C::ManColor, false));
}

void TestPreferencePanes::colorKeyChangedElsewhereClearsTheCache()
{
    PreferencePaneColors pane;
    pane.setNibName(QStringLiteral("PreferencePaneColors"));
    pane.loadNib();
    // This first look-up matters: it gives the cache the standard colour, which the next look-up
    // would return again if the change of the key went unnoticed.
    QCOMPARE(C::genderColor(C::WomanColor, true), C::standardGenderColor(C::WomanColor, true));
    // Written directly to the defaults, as another part of the program might do, not through the
    // pane.
    defaults().setString(QStringLiteral("womanColorDark"), QStringLiteral("#ff112233"));
    QCOMPARE(C::genderColor(C::WomanColor, true), QColor(0x11, 0x22, 0x33));
    pane.setColor(C::ChildColor, false, QColor(1, 2, 3, 128));
    // The alpha of 128 is 80 in hex and comes first, followed by 01, 02 and 03.
    QCOMPARE(defaults().stringForKey(QStringLiteral("childColorLight")), QStringLiteral("#80010203"));
    QCOMPARE(C::genderColor(C::ChildColor, false), QColor(1, 2, 3, 128));
}

void TestPreferencePanes::resetColorsRestoresEverything()
{
    PreferencePaneColors pane;
    pane.setNibName(QStringLiteral("PreferencePaneColors"));
    pane.loadNib();
    // One light and one dark colour of two different kinds are changed, so a reset that handled
    // one appearance only would show.
    pane.setColor(C::ManColor, false, Qt::green);
    pane.setColor(C::IntersexColor, true, Qt::yellow);
    {
        // This container lives only inside the block. The category colour is checked on a second
        // container built after the reset, so it is the stored colour that counts and not one held
        // by this object.
        const PaneCategoryContainerPtr container =
            MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
        container->categories().first()->setUserColorForLightAppearance(Qt::magenta);
    }
    // The accent colour mode must be unset here, because the check after the reset is that the key
    // has been written.
    QVERIFY(!defaults().hasValue(BaseDecoratedEditContentController_EditAccentColorModeUserDefaultsKey));

    pane.resetColors();

    QCOMPARE(C::genderColor(C::ManColor, false), C::standardGenderColor(C::ManColor, false));
    QCOMPARE(C::genderColor(C::IntersexColor, true), C::standardGenderColor(C::IntersexColor, true));
    // The reset stores 0 explicitly instead of removing the key, so the presence of the key is
    // checked apart from its value.
    QVERIFY(defaults().hasValue(BaseDecoratedEditContentController_EditAccentColorModeUserDefaultsKey));
    QCOMPARE(int(defaults().integerForKey(BaseDecoratedEditContentController_EditAccentColorModeUserDefaultsKey)), 0);
    const PaneCategoryContainerPtr container =
        MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
    const PaneCategoryPtr first = container->categories().first();
    QCOMPARE(first->colorForLightAppearance(), first->defaultColorForLightAppearance());
}

void TestPreferencePanes::defaultValuesShowTitlesAndStoreTags()
{
    // Stored before the pane loads, so that the evidence pop-up has something other than its first
    // item to show.
    defaults().setInteger(SourceRelation::DefaultEvidenceKey, 2);
    PreferencePaneDefaultValues pane;
    pane.setNibName(QStringLiteral("PreferencePaneDefaultValues"));
    pane.loadNib();
    QComboBox *quality = pane.defaultSourceRelationQualityPopup();
    QComboBox *information = pane.defaultSourceRelationInformationPopup();
    QComboBox *evidence = pane.defaultSourceRelationEvidencePopup();
    QCOMPARE(quality->count(), 3);
    QCOMPARE(information->count(), 3);
    QCOMPARE(evidence->count(), 4);
    for (QComboBox *popUp : {quality, information, evidence})
        for (int i = 0; i < popUp->count(); ++i) {
            QVERIFY2(popUp->itemText(i).startsWith(QStringLiteral("Default: ")),
                     qPrintable(popUp->itemText(i)));
            // The prefix has nine characters including its final space, so a longer text proves
            // that a title follows it.
            QVERIFY(popUp->itemText(i).size() > 9);
            // The stored number is the item's data. Here it equals the position, so the third
            // quality is stored as 2.
            QCOMPARE(popUp->itemData(i).toInt(), i);
        }
    QCOMPARE(evidence->currentData().toInt(), 2);
    quality->setCurrentIndex(2);
    Q_EMIT quality->activated(2);
    QCOMPARE(int(defaults().integerForKey(SourceRelation::DefaultQualityKey)), 2);
    // A choice in one pop-up must not write the settings of the others, which would turn an unset
    // default into a chosen one.
    QVERIFY(!defaults().hasValue(SourceRelation::DefaultInformationKey));
}

void TestPreferencePanes::newCitationTakesTheDefaults()
{
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    Person *person = context.createNewPerson();
    BaseObject *source = context.insertNewObject(QStringLiteral("Source"));
    // Three different numbers are used, so that a mix-up between the three fields cannot go
    // unnoticed.
    defaults().setInteger(SourceRelation::DefaultQualityKey, 1);
    defaults().setInteger(SourceRelation::DefaultInformationKey, 2);
    defaults().setInteger(SourceRelation::DefaultEvidenceKey, 3);
    // The new person and source are processed before the controller starts on them.
    context.processPendingChanges();
    EditSourceRelationsInPopoverController controller(&context, nullptr);
    controller.setNewContentProviderWithRootObject(person, {}, true);
    auto *citation = static_cast<SourceRelation *>(controller.addSourceRelationWithSource(source));
    QVERIFY(citation);
    QCOMPARE(citation->quality(), 1);
    QCOMPARE(citation->information(), 2);
    QCOMPARE(citation->evidence(), 3);
    // The controller works on the context, so it is torn down while the context still exists. The
    // context is declared earlier and is therefore destroyed later.
    controller.teardown();
}

void TestPreferencePanes::mapTypeIsStored()
{
    defaults().setInteger(MapKitWidget::DefaultMapTypeKey, 77); // no such type
    PreferencePaneMaps pane;
    pane.setNibName(QStringLiteral("PreferencePaneMaps"));
    pane.loadNib();
    QComboBox *popUp = pane.mapTypePopUp();
    // An unknown stored number leaves the first item selected instead of none.
    QCOMPARE(popUp->currentIndex(), 0);
    popUp->setCurrentIndex(1);
    Q_EMIT popUp->activated(1);
    // What is stored is the item's data and not its position, so the expected number is read from
    // the item.
    QCOMPARE(int(defaults().integerForKey(MapKitWidget::DefaultMapTypeKey)), popUp->itemData(1).toInt());
    // Moves the pop-up away without activated(), so nothing is stored. update() then has to fetch
    // the choice from the defaults and go back to item 1.
    popUp->setCurrentIndex(0);
    pane.update();
    QCOMPARE(popUp->currentIndex(), 1);
}

// The formats differ in what they leave out as well as in order. Format 1 drops the prefix, format
// 2 drops prefix and suffix and adds a comma, and format 3 drops the middle name.
void TestPreferencePanes::nameFormatsAreChosenAndFollowed_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("first middle last") << 0 << "Dr. John Henry Miller Jr.";
    QTest::newRow("last first middle") << 1 << "Miller John Henry Jr.";
    QTest::newRow("last, first middle") << 2 << "Miller, John Henry";
    QTest::newRow("first last") << 3 << "Dr. John Miller Jr.";
}

void TestPreferencePanes::nameFormatsAreChosenAndFollowed()
{
    QFETCH(int, format);
    QFETCH(QString, name);
    ManagedObjectContext context;
    // The person is created before the formats are chosen, so the later comparisons also show that
    // an existing person follows a change of the setting.
    Person *person = context.insertNew<Person>(QStringLiteral("Person"));
    person->setNamePrefix(QStringLiteral("Dr."));
    person->setFirstName(QStringLiteral("John"));
    person->setNameMiddle(QStringLiteral("Henry"));
    person->setLastName(QStringLiteral("Miller"));
    person->setNameSuffix(QStringLiteral("Jr."));
    // Unset: the standard formats.
    QCOMPARE(person->fullName(), QStringLiteral("Dr. John Henry Miller Jr."));
    QCOMPARE(person->fullNameForSorting(), QStringLiteral("Miller, John Henry"));

    PreferencePaneNameFormat pane;
    pane.setNibName(QStringLiteral("PreferencePaneNameFormat"));
    pane.loadNib();
    for (QComboBox *popUp : {pane.nameFormatPopupButton(), pane.nameFormatForSortingPopupButton()}) {
        QCOMPARE(popUp->count(), 4);
        // The item is found by its data, so the test does not rely on the order in which the
        // formats are listed.
        const int index = popUp->findData(format);
        QVERIFY(index >= 0);
        popUp->setCurrentIndex(index);
        Q_EMIT popUp->activated(index);
    }
    QCOMPARE(int(defaults().integerForKey(PersonNameFormat::DisplayDefaultsKey)), format);
    QCOMPARE(int(defaults().integerForKey(PersonNameFormat::SortingDefaultsKey)), format);
    QCOMPARE(person->fullName(), name);
    // Both settings were given the same format, so the sorting name now equals the display name,
    // unlike the two standard formats checked at the start.
    QCOMPARE(person->fullNameForSorting(), name);
}

void TestPreferencePanes::unknownNameFormatLeavesThePopUp()
{
    defaults().setInteger(PersonNameFormat::DisplayDefaultsKey, 42);
    // The sorting format is valid, which shows that a bad display format does not keep the other
    // pop-up from loading its own.
    defaults().setInteger(PersonNameFormat::SortingDefaultsKey, 1);
    PreferencePaneNameFormat pane;
    pane.setNibName(QStringLiteral("PreferencePaneNameFormat"));
    pane.loadNib();
    QCOMPARE(pane.nameFormatPopupButton()->currentIndex(), 0);
    QCOMPARE(pane.nameFormatForSortingPopupButton()->currentData().toInt(), 1);
    ManagedObjectContext context;
    Person *person = context.insertNew<Person>(QStringLiteral("Person"));
    person->setFirstName(QStringLiteral("Ann"));
    person->setLastName(QStringLiteral("Lee"));
    QCOMPARE(person->fullName(), QStringLiteral("Ann Lee")); // 42 is no format
}

// Sizes and expected margins are in points, 72 to the inch of 2.54 cm. A margin of 2.5 cm is 2.5 *
// 72 / 2.54, about 70.87 points, and 1 cm is about 28.35. In the last row 0.1 is raised to 0.3 cm,
// about 8.5 points.
void TestPreferencePanes::pdfPaneSettingsReachThePdfWriters_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("typedMargin");
    QTest::addColumn<QSizeF>("pageSize");
    QTest::addColumn<double>("margin");
    QTest::newRow("letter, 2.5 cm") << int(QPageSize::Letter) << "2.5" << QSizeF(612, 792) << 2.5 * 72 / 2.54;
    QTest::newRow("A3, 1 cm") << int(QPageSize::A3) << "1" << QSizeF(842, 1191) << 72 / 2.54;
    // Less than the page format accepts: the smallest margin the field offers.
    QTest::newRow("A4, too small") << int(QPageSize::A4) << "0.1" << QSizeF(595, 842) << 0.3 * 72 / 2.54;
}

// Paper and margins chosen in the PDF pane, with the keyboard, are what a report's PDF (read
// back with pdftotext) is laid out on while no page setup was chosen, and what a chart cut
// onto pages starts from.
void TestPreferencePanes::pdfPaneSettingsReachThePdfWriters()
{
    QFETCH(int, paper);
    QFETCH(QString, typedMargin);
    QFETCH(QSizeF, pageSize);
    QFETCH(double, margin);
    {
        // Goes through the registry, so the test also covers that the pane can be created by its
        // name. The pane is gone at the end of the block, and the writers below can know the
        // choices only from what was stored.
        std::unique_ptr<PreferencePane> created = PreferencePaneRegistry::createPane("PreferencePanePDF");
        auto *pane = qobject_cast<PreferencePanePDF *>(created.get());
        QVERIFY(pane);
        pane->setNibName(QStringLiteral("PreferencePanePDF"));
        pane->loadNib();
        pane->update();
        pane->contentView()->show();
        // Key strokes need a window that is really on screen, so the test waits for it before
        // giving a control the focus.
        QVERIFY(QTest::qWaitForWindowExposed(pane->contentView()));
        // Until the user chooses: A4 and 1.5 cm.
        QCOMPARE(pane->paperSizePopUp()->currentText(), QStringLiteral("A4"));
        QCOMPARE(pane->marginField()->value(), 1.5);
        QComboBox *popUp = pane->paperSizePopUp();
        popUp->setFocus();
        // Home goes to the first paper and Down then moves one item at a time. The loop is limited
        // by the number of items, so a paper that is not offered fails the comparison below
        // instead of looping for ever.
        QTest::keyClick(popUp, Qt::Key_Home);
        for (int steps = 0; popUp->currentData().toInt() != paper && steps < popUp->count(); ++steps)
            QTest::keyClick(popUp, Qt::Key_Down);
        QCOMPARE(popUp->currentData().toInt(), paper);
        // The typing goes to the line edit inside the spin box, and Return commits it, which is
        // also when a value that is too small gets corrected.
        QLineEdit *field = pane->marginField()->findChild<QLineEdit *>();
        QVERIFY(field);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typedMargin);
        QTest::keyClick(field, Qt::Key_Return);
        pane->contentView()->hide();
    }

    // The printer's own layout is A4 with margins of 10 points. In the first two rows both paper
    // and margins differ from the expected ones, so a format that kept the printer's values would
    // be noticed.
    const QPageLayout printersOwn(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    const ReportPageFormat format = ReportPageFormat::pageFormatForPrintInfo(printersOwn, false);
    ReportNodesContainer c;
    c.addNode(ReportNode::heading(QStringLiteral("Margins")));
    // Sixty long paragraphs fill more than one page and reach the right margin. Without wide lines
    // the right-hand check would pass for any margin.
    for (int i = 0; i < 60; ++i)
        c.addNode(ReportNode::paragraph(QStringLiteral("Line %1 of a report that runs over more "
                                                       "than one page, wide enough to reach the "
                                                       "right-hand margin of its page.").arg(i)));
    QByteArray pdf;
    ReportPDFWriter writer({ReportBaseWrapper(&c)}, 0, format);
    // The bytes are used straight after this call, so the test counts on the callback having run
    // by the time startExport() returns.
    writer.startExport([&](const Error &error, const QByteArray &data) {
        QVERIFY(error.isNull());
        pdf = data;
    });
    const QString path = TestSupport::outputDirectory() + QStringLiteral("/pdf-preferences.pdf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const TestSupport::PdfWords words = TestSupport::pdfWords(path);
    // A negative count means the PDF could not be read back for want of the tool. The test is then
    // skipped rather than failed, and the chart checks below are left out too.
    if (words.wordCount < 0)
        QSKIP("pdftotext is not installed");
    QVERIFY(words.wordCount > 100);
    // Both sizes are rounded to whole points, because paper sizes in a PDF can carry fractions.
    QCOMPARE(words.pageSize.toSize(), pageSize.toSize());
    // The text starts at the margin (a little inside for the glyphs' own side bearings) and
    // keeps it on the right.
    QVERIFY2(words.bounds.left() >= margin - 1 && words.bounds.left() <= margin + 4,
             qPrintable(QString::number(words.bounds.left())));
    // There is no upper limit on this side: wrapped lines end where a word ends, so the gap may be
    // wider than the margin but not narrower.
    QVERIFY2(pageSize.width() - words.bounds.right() >= margin - 1,
             qPrintable(QString::number(pageSize.width() - words.bounds.right())));

    // Created after the choices were stored and given no settings of its own, so its page layout
    // shows the values a chart starts from.
    ChartsPDFCGContextViewerConfiguration chartWriter;
    const QPageLayout chartPage = chartWriter.pageLayout();
    QCOMPARE(chartPage.fullRect(QPageLayout::Point).size().toSize(), pageSize.toSize());
    QVERIFY(qAbs(chartPage.margins(QPageLayout::Point).left() - margin) < 0.01);
}

// The stored margin is the same in both rows, the 1.5 cm that applies until the user chooses.
// Divided by 2.54 it is 0.5906 inches, shown as 0.59. Both locales are English, so the unit
// changes while the paper names stay the same.
void TestPreferencePanes::pdfPaneAndChartSheetNamePapersAndUnitsAlike_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("shownMargin");
    QTest::newRow("metric") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "cm" << 1.5;
    QTest::newRow("inches") << QLocale(QLocale::English, QLocale::UnitedStates) << "in" << 0.59;
}

// The PDF preferences and the sheet of a chart cut onto pages give a paper one name and show
// margins in the user's unit.
void TestPreferencePanes::pdfPaneAndChartSheetNamePapersAndUnitsAlike()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, unit);
    QFETCH(double, shownMargin);
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // put back.
    const QLocale before;
    QLocale::setDefault(locale);
    // The guard restores the locale on each way out, including the early return of a failed
    // comparison. Otherwise later tests would run with this row's units.
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    // Created after the locale is set, so that it starts out with the right unit.
    PreferencePanePDF pane;
    pane.setNibName(QStringLiteral("PreferencePanePDF"));
    pane.loadNib();
    pane.update();
    QStringList papers;
    for (int i = 0; i < pane.paperSizePopUp()->count(); ++i)
        papers << pane.paperSizePopUp()->itemText(i);
    QCOMPARE(papers, (QStringList{"A4", "A3", "US Letter", "US Legal", "Tabloid"}));
    QCOMPARE(pane.marginField()->suffix(), QStringLiteral(" ") + unit);
    QCOMPARE(pane.marginField()->value(), shownMargin);

    ChartsPDFCGContextViewerConfiguration chartWriter;
    QString marginTitle;
    QStringList chartPapers;
    for (const ConfigurationPropertyDescription &property : chartWriter.propertyDescriptions()) {
        // A property need not have a control. Calling an empty function would throw, so such
        // properties are passed over.
        if (!property.makeControlConfiguration)
            continue;
        const auto control = property.makeControlConfiguration(&chartWriter);
        if (property.name == ChartsPDFCGContextViewerConfiguration::PageMarginKey)
            marginTitle = control->title();
        // Both conditions are needed: the control must be a pop-up, and the property must be the
        // page size, as other properties may have pop-ups too.
        if (auto *popup = dynamic_cast<PopupConfigurationUserInterfaceControlConfiguration *>(control.get());
            popup && property.name == ChartsPDFCGContextViewerConfiguration::PageSizeKey)
            for (const auto &item : popup->popupItems())
                chartPapers << item.title();
    }
    // Compares whole lists, so the order of the papers has to agree as well as their names.
    QCOMPARE(chartPapers, papers);
    QVERIFY2(marginTitle.contains(QStringLiteral("(") + unit + QStringLiteral(")")), qPrintable(marginTitle));
}

// Each pane of the window opens, takes a change, and shows it again after the window was closed
// and opened again.
void TestPreferencePanes::everyPaneKeepsItsSettingAcrossReopening()
{
    PreferenceWindowController controller;
    controller.registerStandardPanes();
    controller.open();
    // Collects the panes that were really shown. The loop alone would also pass if a pane were not
    // registered, so the names expected are looked up afterwards.
    QStringList shown;
    for (PreferencePane *pane : controller.panes()) {
        controller.selectPrefPaneWithIdentifier(pane->nibName(), false);
        QCOMPARE(controller.currentPane(), pane);
        QVERIFY(pane->contentView()->isVisible());
        shown << pane->nibName();
    }
    for (const char *identifier : {"PreferencePaneGeneral", "PreferencePaneColors",
                                   "PreferencePaneMaps", "PreferencePaneNameFormat",
                                   "PreferencePanePDF",
                                   "PreferencePaneFamilySearch", "PreferencePaneDefaultValues"})
        QVERIFY2(shown.contains(QLatin1String(identifier)), identifier);

    controller.selectPrefPaneWithIdentifier(QStringLiteral("PreferencePaneMaps"), false);
    auto *maps = static_cast<PreferencePaneMaps *>(controller.currentPane());
    maps->mapTypePopUp()->setCurrentIndex(1);
    Q_EMIT maps->mapTypePopUp()->activated(1);
    controller.window()->close();
    // The control is changed while the window is closed and without activated(), so the stored
    // choice stays. Reopening has to read the defaults again; a pane that just kept its old
    // controls would show item 0.
    maps->mapTypePopUp()->setCurrentIndex(0);
    controller.open();
    // Closing the window does not discard the panes: the same pane object is current again, which
    // is also why the pointer may still be used.
    QCOMPARE(controller.currentPane(), maps);
    QCOMPARE(maps->mapTypePopUp()->currentIndex(), 1);
    controller.teardown();
}

namespace {
// A pop-up of each pane whose choice goes to the user defaults.
QComboBox *settingPopUp(PreferencePane *pane)
{
    if (auto *maps = qobject_cast<PreferencePaneMaps *>(pane))
        return maps->mapTypePopUp();
    if (auto *names = qobject_cast<PreferencePaneNameFormat *>(pane))
        return names->nameFormatPopupButton();
    if (auto *values = qobject_cast<PreferencePaneDefaultValues *>(pane))
        return values->defaultSourceRelationQualityPopup();
    if (auto *editor = qobject_cast<PreferencePaneEditControllersConfigurations *>(pane))
        return editor->headerImagesPopupButton(QStringLiteral("Place"));
    return nullptr;
}

// The next item that is not a separator.
int nextChoice(QComboBox *popUp)
{
    for (int step = 1; step < popUp->count(); ++step) {
        const int index = (popUp->currentIndex() + step) % popUp->count();
        // QComboBox marks the separators it inserts with this text in the accessible description
        // role, which is how they are told from items with an empty title.
        if (popUp->itemData(index, Qt::AccessibleDescriptionRole).toString() != QLatin1String("separator"))
            return index;
    }
    return -1;
}
} // namespace

void TestPreferencePanes::popUpChoicesSurviveReopeningAndRestart_data()
{
    QTest::addColumn<QString>("identifier");
    // These are the panes settingPopUp() has an answer for; another name would fail at the check
    // for a null pop-up.
    for (const char *identifier : {"PreferencePaneMaps", "PreferencePaneNameFormat",
                                   "PreferencePaneDefaultValues", "PreferencePaneEditControllersConfigurations"})
        QTest::newRow(identifier) << QString::fromLatin1(identifier);
}

void TestPreferencePanes::popUpChoicesSurviveReopeningAndRestart()
{
    QFETCH(QString, identifier);
    auto controller = std::make_unique<PreferenceWindowController>();
    controller->registerStandardPanes();
    controller->open();
    controller->selectPrefPaneWithIdentifier(identifier, false);
    QComboBox *popUp = settingPopUp(controller->currentPane());
    QVERIFY(popUp);
    // Taking an item other than the current one means that a pane which forgot the choice and fell
    // back to its first state would be found out.
    const int chosen = nextChoice(popUp);
    QVERIFY(chosen >= 0);
    // The title is compared rather than the index, so the test checks what the user sees in the
    // rebuilt pop-up.
    const QString title = popUp->itemText(chosen);
    popUp->setCurrentIndex(chosen);
    Q_EMIT popUp->activated(chosen);

    // Closing and opening the window again.
    controller->window()->close();
    controller->open();
    // The reopened window must come back to the pane it was closed on; the pop-up is looked up
    // again from whatever pane is current.
    QCOMPARE(controller->currentPane()->nibName(), identifier);
    QCOMPARE(settingPopUp(controller->currentPane())->currentText(), title);
    // The old window is taken down before the next one is made. The assignment below creates the
    // new controller first and destroys the old one after that, so without this step the two would
    // overlap.
    controller->teardown();

    // A new start of the program: new panes over the same defaults.
    controller = std::make_unique<PreferenceWindowController>();
    controller->registerStandardPanes();
    controller->open();
    controller->selectPrefPaneWithIdentifier(identifier, false);
    QCOMPARE(settingPopUp(controller->currentPane())->currentText(), title);
    controller->teardown();
}

// Opens each registered pane in light and in dark appearance and saves a picture of it. The checks
// are that the window appears and that a picture results; how it looks is left to the reader of
// the pictures.
void TestPreferencePanes::screenshots()
{
    // A few events of the user's own for the history pane.
    const QString history = HistoryDatabase::customHistoryEventsFilePath();
    // Opening a QFile for writing does not create missing folders, so the folder is made first.
    QDir().mkpath(QFileInfo(history).absolutePath());
    QFile file(history);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("12 Mar 1851\t\tFamily arrives in New York\t_HDB_Custom\thttps://example.org/arrival\n"
               "1862\t1865\tFarm at Millbrook\t_HDB_Custom\t\n");
    // Closing writes out the buffered bytes before a history pane reads the file.
    file.close();
    AppearanceController appearance(qApp);
    for (int dark = 0; dark <= 1; ++dark) {
        appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark
                                               : AppearanceController::ForceLight);
        // The appearance changed, so the shared colours are told before any pane is built and
        // painted with them.
        C::userInterfaceAppearanceChanged();
        // Each appearance gets a new controller, so no pane carries over controls made for the
        // other one.
        PreferenceWindowController controller;
        controller.registerStandardPanes();
        controller.open();
        for (PreferencePane *pane : controller.panes()) {
            controller.selectPrefPaneWithIdentifier(pane->nibName(), false);
            QVERIFY(QTest::qWaitForWindowExposed(controller.window()));
            // The picture's name is made of the pane and the appearance, such as
            // preferences-PreferencePaneMaps-dark, so the two rounds do not overwrite each other.
            QVERIFY(!TestSupport::grabToPng(controller.window(),
                                            QStringLiteral("preferences-%1-%2")
                                                .arg(pane->nibName(), dark ? "dark" : "light"))
                         .isEmpty());
        }
        controller.teardown();
    }
    // Comes after both rounds, when the controllers that were shown under it are gone.
    appearance.teardown();
}

ALR_TEST_MAIN(TestPreferencePanes)
#include "tst_preferencepanes.moc"
