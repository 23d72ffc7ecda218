/*
 * Checks the pane that edits the ordered list of formats used to read typed dates. Each accepted
 * edit, whether by cell, button or drag, goes to the list in DateParser, which is shared by the
 * process, and the tests read it back from there. The order matters, because an ambiguous date is
 * read by the first format that fits; changing it makes open databases work out their sorting
 * dates again, with a progress window for large ones. While a database is being converted the list
 * is locked, but the language of written dates is not. init() sets three known formats before the
 * pane loads, and most expected rows and orders build on these.
 */
#include "support/TestSupport.h"

#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Event.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"
#include "welcome/PreferencePaneDateFormats.h"
#include "welcome/PreferenceWindowController.h"

#include <QApplication>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// DateParser keeps each format as a map, so plain strings are wrapped under the format key here,
// and formatStrings() takes them out again.
QVariantList formats(const QStringList &strings)
{
    QVariantList list;
    for (const QString &s : strings)
        list.append(QVariantMap{{DateParser::FormatStringKey, s}});
    return list;
}

// Reads nothing but the format string, so a comparison through this helper ignores other entries a
// map may have.
QStringList formatStrings(const QVariantList &list)
{
    QStringList out;
    for (const QVariant &v : list)
        out << v.toMap().value(DateParser::FormatStringKey).toString();
    return out;
}

// Row of the first selected format, or -1 when nothing is selected.
int selectedRow(PreferencePaneDateFormats &pane)
{
    const QModelIndexList rows = pane.parseDateFormatsTableView()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

} // namespace

class TestPreferencePaneDateFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void showsAndEditsFormats();
    void drags_data();
    void drags();
    void dropsOutsideTheListAreRefused();
    void progressWindowAboveFiveThousandPersons_data();
    void progressWindowAboveFiveThousandPersons();
    void changesOverALargeTree();
    void nothingChangesDuringAConversion();
    void language();
    void registeredWithTheStandardPanes();

private:
    std::unique_ptr<PreferencePaneDateFormats> m_pane;
};

void TestPreferencePaneDateFormats::initTestCase()
{
    DateParser::initDateParser();
}

void TestPreferencePaneDateFormats::init()
{
    // Language and formats are global and survive a test, so both are set again here, before the
    // pane reads them.
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "en");
    DateParser::setParseDateFormats(formats({"d.M.y", "d/M/y", "y-M-d"}));
    m_pane = std::make_unique<PreferencePaneDateFormats>();
    m_pane->setNibName("PreferencePaneDateFormats");
    m_pane->loadNib();
}

void TestPreferencePaneDateFormats::cleanup()
{
    // Removes the handler set by nothingChangesDuringAConversion(), which would otherwise keep the
    // list locked in the tests that follow.
    PreferencePaneDateFormats::setIsAnyDatabaseCurrentlyMigratingHandler({});
    m_pane->teardown();
    m_pane.reset();
}

void TestPreferencePaneDateFormats::showsAndEditsFormats()
{
    PreferencePaneDateFormats_Model *model = m_pane->model();
    QCOMPARE(model->rowCount(), 3);
    // Column 0 holds the position counted from one, column 1 the format itself and column 2 a
    // sample date written with it. Row 1 is "d/M/y", so it shows "2." and 23/3/1890.
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("2."));
    QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("23/3/1890"));
    // No row has been selected yet, so there is nothing to remove.
    QVERIFY(!m_pane->removeButton()->isEnabled());

    // An edit is saved, and the sample follows the stored format.
    QVERIFY(model->setData(model->index(0, 1), "dd.MM.yyyy", Qt::EditRole));
    QCOMPARE(formatStrings(DateParser::parseDateFormats()).front(), QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("23.03.1890"));

    // A new format starts as "y" at the end of the list and is selected, which in turn enables the
    // remove button.
    m_pane->add();
    QCOMPARE(formatStrings(DateParser::parseDateFormats()),
             (QStringList{"dd.MM.yyyy", "d/M/y", "y-M-d", "y"}));
    QCOMPARE(selectedRow(*m_pane), 3);
    QVERIFY(m_pane->removeButton()->isEnabled());
    m_pane->parseDateFormatsTableView()->selectRow(1);
    // Removes the selected row 1, "d/M/y", and leaves the order of the others alone.
    m_pane->remove();
    QCOMPARE(formatStrings(DateParser::parseDateFormats()), (QStringList{"dd.MM.yyyy", "y-M-d", "y"}));

    m_pane->setStandard();
    QCOMPARE(DateParser::parseDateFormats(), DateParser::standardParseDateFormats());
    QCOMPARE(model->rowCount(), int(DateParser::standardParseDateFormats().size()));
}

void TestPreferencePaneDateFormats::drags_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("aboveRow");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("selected");
    // aboveRow counts the gaps while the dragged row is still in its place. Dragging row 0 to gap
    // 3 takes it out first, so it ends at row 2; dragging row 2 to gap 0 needs no such shift.
    QTest::newRow("first to the end") << 0 << 3 << QStringList{"d/M/y", "y-M-d", "d.M.y"} << 2;
    QTest::newRow("last to the top") << 2 << 0 << QStringList{"y-M-d", "d.M.y", "d/M/y"} << 0;
    // A drop that changes nothing is still accepted, and the row stays selected.
    QTest::newRow("onto its own place") << 1 << 1 << QStringList{"d.M.y", "d/M/y", "y-M-d"} << 1;
}

void TestPreferencePaneDateFormats::drags()
{
    QFETCH(int, index);
    QFETCH(int, aboveRow);
    QFETCH(QStringList, order);
    QFETCH(int, selected);
    PreferencePaneDateFormats_Model *model = m_pane->model();
    // mimeData() hands over a new object, which the caller has to delete.
    std::unique_ptr<QMimeData> data(model->mimeData({model->index(index, 0)}));
    QVERIFY(model->dropMimeData(data.get(), Qt::MoveAction, aboveRow, 0, QModelIndex()));
    QCOMPARE(formatStrings(DateParser::parseDateFormats()), order);
    QCOMPARE(selectedRow(*m_pane), selected);
}

void TestPreferencePaneDateFormats::dropsOutsideTheListAreRefused()
{
    PreferencePaneDateFormats_Model *model = m_pane->model();
    // Builds a drag by hand, with the row number as text under the pane's own type, so that rows a
    // real drag could never carry can be tried.
    auto dataFor = [](const QByteArray &index) {
        auto *data = new QMimeData;
        data->setData(PreferencePaneDateFormats::DateIndexPasteboardType, index);
        return std::unique_ptr<QMimeData>(data);
    };
    const QStringList before = formatStrings(DateParser::parseDateFormats());
    // Three formats mean rows 0 to 2 and gaps 0 to 3. Row 3, row -1 and gap 4 are therefore just
    // outside, and "zero" is no number at all.
    QVERIFY(!model->dropMimeData(dataFor("3").get(), Qt::MoveAction, 0, 0, {}));
    QVERIFY(!model->dropMimeData(dataFor("-1").get(), Qt::MoveAction, 0, 0, {}));
    QVERIFY(!model->dropMimeData(dataFor("0").get(), Qt::MoveAction, 4, 0, {}));
    QVERIFY(!model->dropMimeData(dataFor("zero").get(), Qt::MoveAction, 1, 0, {}));
    // Onto a row rather than between rows.
    QVERIFY(!model->dropMimeData(dataFor("0").get(), Qt::MoveAction, -1, -1, model->index(1, 0)));
    QMimeData foreign;
    // A valid row number as plain text is still refused, because the pane's own type is missing.
    foreign.setText("0");
    QVERIFY(!model->dropMimeData(&foreign, Qt::MoveAction, 1, 0, {}));
    // The direct call checks the range too and does not rely on the model having done so.
    QVERIFY(!m_pane->acceptDropOfIndex(0, 99));
    QCOMPARE(formatStrings(DateParser::parseDateFormats()), before);
}

void TestPreferencePaneDateFormats::progressWindowAboveFiveThousandPersons_data()
{
    QTest::addColumn<int>("persons");
    QTest::addColumn<int>("windows");
    // The limit itself shows no window; the first person above it does.
    QTest::newRow("5000") << 5000 << 0;
    QTest::newRow("5001") << 5001 << 1;
}

void TestPreferencePaneDateFormats::progressWindowAboveFiveThousandPersons()
{
    QFETCH(int, persons);
    QFETCH(int, windows);
    QTemporaryDir dir;
    // Two open databases: the count is over all of them.
    std::vector<CoreDataPackageController::Pointer> controllers;
    for (int d = 0; d < 2; ++d) {
        auto controller = CoreDataPackageController::getOrCreatePackageControllerForURL(
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("Tree%1.alrpkg").arg(d))));
        QVERIFY(!controller->open());
        // 5001 persons are split into 2500 and 2501, so neither database passes 5000 alone and a
        // window appears only if the two are added up.
        const int count = d == 0 ? persons / 2 : persons - persons / 2;
        ManagedObjectContext *context = controller->managedObjectContext();
        // Keeps thousands of insertions out of the undo history.
        context->setUndoRegistrationEnabled(false);
        for (int i = 0; i < count; ++i)
            context->insertNew<Person>(QStringLiteral("Person"));
        controllers.push_back(controller);
    }
    m_pane->add();
    QCOMPARE(m_pane->progressWindowsShown(), windows);
    // Controllers stay registered until removed, and would add their persons to the count in later
    // tests.
    for (const auto &controller : controllers)
        CoreDataPackageController::removePackageController(controller.get());
}

void TestPreferencePaneDateFormats::changesOverALargeTree()
{
    DateParser::setParseDateFormats(formats({"M/d/y", "d/M/y"}));
    // The list was changed behind the pane's back, yet the model already shows two rows without
    // being loaded again.
    QCOMPARE(m_pane->model()->rowCount(), 2);
    QTemporaryDir dir;
    auto controller = CoreDataPackageController::getOrCreatePackageControllerForURL(
        QUrl::fromLocalFile(dir.filePath("Large.alrpkg")));
    QVERIFY(!controller->open());
    SyntheticTreeOptions options;
    options.personCount = 10000;
    SyntheticTreeGenerator::generate(controller->managedObjectContext(), options);
    // A typed date that the new order reads the other way round.
    auto *event = static_cast<Event *>(
        controller->managedObjectContext()->anyObjectOfEntity(QStringLiteral("PersonEvent")));
    // Read as M/d/y this is 4 March 1890. Once d/M/y stands first, the same text means 3 April
    // 1890.
    event->setDate(QStringLiteral("3/4/1890"));
    QCOMPARE(event->dateForSorting(), QDate(1890, 3, 4));
    QVERIFY(m_pane->acceptDropOfIndex(1, 0));
    QCOMPARE(formatStrings(DateParser::parseDateFormats()).front(), QStringLiteral("d/M/y"));
    // The event is not touched again, so its sorting date must have been worked out anew before
    // acceptDropOfIndex() returned.
    QCOMPARE(event->dateForSorting(), QDate(1890, 4, 3));
    QCOMPARE(m_pane->progressWindowsShown(), 1);
    CoreDataPackageController::removePackageController(controller.get());
}

void TestPreferencePaneDateFormats::nothingChangesDuringAConversion()
{
    PreferencePaneDateFormats::setIsAnyDatabaseCurrentlyMigratingHandler([] { return true; });
    const QVariantList before = DateParser::parseDateFormats();
    m_pane->add();
    // A row is selected so that remove() would have something to take away if it were not blocked.
    m_pane->parseDateFormatsTableView()->selectRow(0);
    m_pane->remove();
    QVERIFY(!m_pane->setFormatStringForRow(0, "y"));
    // The same drag succeeds in drags(), so only the running conversion can be the reason for the
    // refusal.
    QVERIFY(!m_pane->acceptDropOfIndex(0, 3));
    m_pane->setStandard();
    QCOMPARE(DateParser::parseDateFormats(), before);
    QCOMPARE(m_pane->model()->rowCount(), 3);
    // The language of written dates may still change.
    QComboBox *popup = m_pane->standardStringFromDateLanguagePopupButton();
    m_pane->standardStringFromDateLanguagePopupButtonChanged(popup->findData("fr"));
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(
                 DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier),
             QStringLiteral("fr"));
}

void TestPreferencePaneDateFormats::language()
{
    QComboBox *popup = m_pane->standardStringFromDateLanguagePopupButton();
    QCOMPARE(popup->count(), 3);
    QCOMPARE(popup->itemText(popup->findData("de")), QStringLiteral("Deutsch"));
    QCOMPARE(popup->currentData().toString(), QStringLiteral("en"));
    m_pane->standardStringFromDateLanguagePopupButtonChanged(popup->findData("de"));
    QCOMPARE(DateParser::currentLanguageIdentifier(), QStringLiteral("de"));
    QCOMPARE(m_pane->model()->index(0, 2).data().toString(), QStringLiteral("23.3.1890"));
    // A stored language the list does not offer leaves the pop-up as it was.
    popup->setCurrentIndex(popup->findData("fr"));
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "xx");
    // The stored "xx" matches no entry. The pop-up was put on "fr" beforehand, so a fall back to
    // another language would be noticed.
    m_pane->updateStandardStringFromDateLanguagePopupButton();
    QCOMPARE(popup->currentData().toString(), QStringLiteral("fr"));
}

void TestPreferencePaneDateFormats::registeredWithTheStandardPanes()
{
    QTemporaryDir dir;
    // The window gets a defaults file of its own, apart from the standard defaults the other tests
    // use.
    UserDefaults defaults(dir.filePath("defaults.ini"));
    AppearanceController appearance(qApp);
    for (int dark = 0; dark <= 1; ++dark) {
        // The appearance and the shared colours are switched before the window is built, so the
        // pane is created with the right ones.
        appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark
                                               : AppearanceController::ForceLight);
        CommonColorsHelper::userInterfaceAppearanceChanged();
        PreferenceWindowController controller(&defaults);
        controller.registerStandardPanes();
        // The cast checks that the identifier leads to this class and not just to some pane.
        auto *pane = dynamic_cast<PreferencePaneDateFormats *>(
            controller.prefPaneWithIdentifier("PreferencePaneDateFormats"));
        QVERIFY(pane);
        controller.open();
        controller.selectPrefPaneWithIdentifier("PreferencePaneDateFormats", false);
        QVERIFY(QTest::qWaitForWindowExposed(controller.window()));
        pane->parseDateFormatsTableView()->selectRow(1);
        // Only checks that a picture was taken; its contents are not compared.
        QVERIFY(!TestSupport::grabToPng(controller.window(),
                                        dark ? "date-formats-pane-dark" : "date-formats-pane-light")
                     .isEmpty());
        controller.teardown();
    }
    appearance.teardown();
}

ALR_TEST_MAIN(TestPreferencePaneDateFormats)
#include "tst_preferencepanedateformats.moc"
