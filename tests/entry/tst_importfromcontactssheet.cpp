/*
 * Checks the sheet that imports persons from a contacts file, and the popover for choosing a
 * contact. Each test points the shared contact store to a fixture file, opens the sheet on a fresh
 * context holding the sample tree, and finds rows by their type in the controller's row list.
 * Roles are filled either through the popover or directly on the controller, and the tests then
 * look at the rows, the import button or the object announced after the import. Events are
 * processed after such changes, before rows and cells are looked at.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "EntryTestSupport.h"

#include "app/MainWindow.h"
#include "controls/AquaSelectionTableView.h"
#include "core/contacts/ImportFromContactsController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "entry/ContactSelectionWidget.h"
#include "entry/ImportFromContactsSheet.h"
#include "entry/ImportFromContactsSheetCellView.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

QString fixture(const char *name)
{
    return TestSupport::fixturePath(QStringLiteral("contacts/") + QString::fromLatin1(name));
}

// Returns the index of a row of the given type, or -1 if there are too few. The skip counter goes
// down just for rows of that type, because && leaves it untouched for the others: with skip 3 the
// fourth matching row is returned.
int rowOfType(ImportFromContactsSheet *sheet, const QString &type, int skip = 0)
{
    const auto &rows = sheet->importFromContactsController()->tableViewDictionaries();
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows.at(size_t(i)).type == type && skip-- == 0)
            return i;
    return -1;
}

} // namespace

// The contacts import sheet and its contact popover.
class TestImportFromContactsSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // The sheet works on a raw pointer to this context, so the context has to outlive the sheet
    // and its window. cleanup() keeps to that order.
    std::unique_ptr<ManagedObjectContext> m_context;

    std::shared_ptr<ImportFromContactsSheet> open(const char *file)
    {
        // The store is shared by the whole process, so its file is set before the sheet is
        // created; otherwise the contacts of the previous test could still be in use.
        ContactStore::sharedContactStore().setFilePath(fixture(file));
        auto sheet = std::make_shared<ImportFromContactsSheet>(m_context.get());
        sheet->openAsSheetModalForWindow(m_window.get());
        QCoreApplication::processEvents();
        return sheet;
    }

private slots:
    void init()
    {
        m_window = EntryTestSupport::shownWindow(QSize(900, 700));
        QVERIFY(m_window);
        m_context = std::make_unique<ManagedObjectContext>();
        QVERIFY(SampleTreeFixture::importSampleTree(m_context.get()));
    }
    void cleanup()
    {
        // Closes floating widgets such as the popover while their window still exists. The window
        // goes next, then the context. Light appearance is restored last, so that a dark
        // screenshot run does not affect later tests.
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        m_window.reset();
        m_context.reset();
        TestSupport::setDarkAppearance(false);
    }

    void rowsSelectNothingAndSelectRowsOpenThePopover()
    {
        auto sheet = open("family-40.vcf");
        QVERIFY(!sheet->importButton()->isEnabled());
        QCOMPARE(sheet->heightOfRowType(QStringLiteral("person")), 30);
        QCOMPARE(sheet->heightOfRowType(QStringLiteral("section")), 24);
        QCOMPARE(sheet->heightOfRowType(QStringLiteral("select")), 28);
        QVERIFY(sheet->isGroupRow(0));
        // The sheet answers a proposed selection with the rows that may be selected, which here is
        // none. For a select row the same call also opens the popover, so the tests use it in
        // place of a click; the group row opens nothing.
        QVERIFY(sheet->selectionIndexesForProposedSelection({0}).isEmpty());
        QVERIFY(!sheet->contactSelectionWidget());
        const int select = rowOfType(sheet.get(), QStringLiteral("select"));
        QVERIFY(sheet->selectionIndexesForProposedSelection({select}).isEmpty());
        ContactSelectionWidget *widget = sheet->contactSelectionWidget();
        QVERIFY(widget && widget->isOpen());
        // The company is not listed.
        QCOMPARE(int(widget->filteredContacts().size()), 4);
        QVERIFY(!widget->commitButton()->isEnabled());
        // A contact has to be chosen before the popover can be committed, hence the button is
        // checked before and after this call.
        widget->proposeSelection({0});
        QVERIFY(widget->commitButton()->isEnabled());
        widget->commit(widget->commitButton());
        QCoreApplication::processEvents();
        // Choosing oneself proposed the related persons.
        QVERIFY(sheet->importButton()->isEnabled());
        // Asks for the fourth person row, so at least four persons must be listed after one
        // choice. Row 0 is a group row, which is why a found index is greater than 0.
        QCOMPARE(rowOfType(sheet.get(), QStringLiteral("person"), 3) > 0, true);
        sheet->close();
    }

    // A name matches if it contains each of the search words, in any order, inside longer words
    // and whatever the case. "ülle ürg" finds one contact, while "anna lena" finds none, as one
    // matching word is not enough. Extra spaces add no empty word, and an empty search keeps the
    // four contacts.
    void searchKeepsNamesWithEveryWord_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("count");
        QTest::newRow("two words anywhere, any case") << "mÜll ANN" << 1;
        QTest::newRow("inside longer words") << "ülle ürg" << 1;
        QTest::newRow("one word only") << "anna lena" << 0;
        QTest::newRow("double spaces") << "müller  anna" << 1;
        QTest::newRow("empty") << "" << 4;
    }
    void searchKeepsNamesWithEveryWord()
    {
        QFETCH(QString, search);
        QFETCH(int, count);
        auto sheet = open("family-40.vcf");
        sheet->selectionIndexesForProposedSelection({rowOfType(sheet.get(), QStringLiteral("select"))});
        ContactSelectionWidget *widget = sheet->contactSelectionWidget();
        QVERIFY(widget);
        // The list is compared straight afterwards, so filtering has to happen during setText()
        // and not after a delay.
        widget->searchField()->setText(search);
        QCOMPARE(int(widget->filteredContacts().size()), count);
        sheet->close();
    }

    // A click on a select row opens the popover with the keyboard in its search field: what is
    // typed filters the contacts at once.
    void clickedSelectRowOpensThePopoverReadyForTyping()
    {
        auto sheet = open("family-40.vcf");
        AquaSelectionTableView *table = sheet->tableView();
        const int select = rowOfType(sheet.get(), QStringLiteral("select"));
        QVERIFY(select > 0);
        // visualRect() is relative to the viewport, so the row is scrolled into view first to make
        // the click land on it.
        table->scrollTo(table->model()->index(select, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(select, 0)).center());
        QCoreApplication::processEvents();
        ContactSelectionWidget *widget = sheet->contactSelectionWidget();
        QVERIFY(widget && widget->isOpen());
        // The focus may arrive some time after the popover opens, so the test waits for it. The
        // keys then go to whatever widget has the focus, which proves that the user can type
        // without clicking the search field.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(widget->searchField()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mÜll ann"));
        QCOMPARE(widget->searchField()->text(), QStringLiteral("mÜll ann"));
        QCOMPARE(int(widget->filteredContacts().size()), 1);
        sheet->close();
    }

    void genderAndRemoveGoToTheController()
    {
        auto sheet = open("family-30.vcf");
        ImportFromContactsController *controller = sheet->importFromContactsController();
        // Fills the role directly and leaves out the popover, which other tests cover.
        controller->setContactForRole(ImportFromContactsController::PartnerRole,
                                      controller->allContacts().at(1));
        QCoreApplication::processEvents();
        const int row = rowOfType(sheet.get(), QStringLiteral("person"));
        ImportFromContactsSheetCellView *cell = sheet->cellViewAtRow(row);
        QVERIFY(cell && cell->genderPopupButton());
        cell->genderPopupButton()->setCurrentIndex(cell->genderPopupButton()->findData(Person::Female));
        // The index was set from code, so the test calls the sheet's handler itself. It must store
        // the new gender in the controller under the contact shown in that cell.
        sheet->genderChangedForCellView(cell);
        QCOMPARE(controller->genderForContactPerson(controller->allContacts().at(1)),
                 int(Person::Female));
        // Removing empties the partner role. No person is left to import, so the import button is
        // disabled again.
        cell->removeButton()->click();
        QCoreApplication::processEvents();
        QVERIFY(!controller->contactForRole(ImportFromContactsController::PartnerRole));
        QVERIFY(!sheet->importButton()->isEnabled());
        sheet->close();
    }

    void importOpensTheFirstPersonsEditPane()
    {
        auto sheet = open("family-21.vcf");
        ImportFromContactsController *controller = sheet->importFromContactsController();
        controller->setContactForRole(ImportFromContactsController::SelfRole,
                                      controller->allContacts().at(0));
        QCoreApplication::processEvents();
        BaseObject *shown = nullptr;
        // Just its address matters: it is the key under which the observer is added and removed.
        int observer = 0;
        NotificationCenter::defaultCenter().addObserver(
            &observer, MainWindow::ShowEditForObjectNotificationName,
            [&shown](const Notification &n) {
                shown = n.userInfo.value(QStringLiteral("object")).value<BaseObject *>();
            });
        sheet->importButton()->click();
        // Checking the result right after the click means that the notification has to be sent
        // during the click. The observer is removed before the function ends, because its lambda
        // refers to the local variable shown.
        NotificationCenter::defaultCenter().removeObserver(&observer);
        QVERIFY(shown);
        // The notification carries a base object, and the cast relies on the import announcing a
        // person. In this file the contact chosen as oneself is Jürgen.
        QCOMPARE(static_cast<Person *>(shown)->firstName(), QStringLiteral("Jürgen"));
        QVERIFY(!sheet->isOpen());
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        // Set before the sheet is opened, so that it is built in the wanted appearance. cleanup()
        // switches back to light.
        TestSupport::setDarkAppearance(dark);
        auto sheet = open("family-40.vcf");
        ImportFromContactsController *controller = sheet->importFromContactsController();
        controller->setContactForRole(ImportFromContactsController::SelfRole,
                                      controller->allContacts().at(0));
        // Gives the rows added for the chosen contact time to be laid out and painted before the
        // picture is taken.
        QTest::qWait(30);
        const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(!TestSupport::grabToPng(sheet->sheet(), "entry-import-contacts-sheet-" + suffix)
                     .isEmpty());
        sheet->selectionIndexesForProposedSelection({rowOfType(sheet.get(), QStringLiteral("select"))});
        ContactSelectionWidget *widget = sheet->contactSelectionWidget();
        QVERIFY(widget);
        widget->proposeSelection({1});
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(widget->contentView(), "entry-contact-popover-" + suffix)
                     .isEmpty());
        sheet->close();
    }
};

ALR_TEST_MAIN(TestImportFromContactsSheet)
#include "tst_importfromcontactssheet.moc"
