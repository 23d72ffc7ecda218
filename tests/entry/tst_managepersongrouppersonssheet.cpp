/*
 * Tests the sheet that moves persons between a list of available persons and the members of a
 * group, and the add-relatives sheet opened on top of it. Each test builds a Fixture with its own
 * database and an empty group, opens the sheet through open() and selects rows with selectRows().
 * Buttons, keys, drops and searches are then exercised, and results are mostly read from the
 * group's person count. The Fixture is declared before the sheet in each test, so the sheet is
 * released first and never points at a destroyed group.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "EntryTestSupport.h"

#include "controls/AquaSelectionContextualTableView.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonGroup.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "entry/ManagePersonGroupPersonsAddRelativesSheet.h"
#include "entry/ManagePersonGroupPersonsSheet.h"
#include "freeform/FreeformControlsView.h"
#include "panes/SheetRegistry.h"
#include "entry/EntrySheetRegistrations.h"
#include "platform/L10n.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace {

// A database with one group that has no members yet. The group belongs to the context and lives no
// longer than it.
struct Fixture
{
    ManagedObjectContext context;
    PersonGroup *group = nullptr;

    // Zero does not mean an empty tree: it selects the sample tree, while any other number
    // generates a synthetic one with that many persons.
    explicit Fixture(int persons = 0)
    {
        // Every fixture gets the same identifier. The drag test changes one of them to make its
        // persons count as foreign.
        context.setDatabaseIdentifier(QStringLiteral("members"));
        if (persons == 0) {
            SampleTreeFixture::importSampleTree(&context);
        } else {
            // Undo is off while generating, so a large tree such as the 10000 persons of the
            // screenshot row does not fill the undo history.
            context.setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = persons;
            SyntheticTreeGenerator::generate(&context, options);
            context.setUndoRegistrationEnabled(true);
        }
        context.withoutUndoRecording([&] {
            group = static_cast<PersonGroup *>(context.insertNewObject(QStringLiteral("PersonGroup")));
            group->setName(QStringLiteral("Emigrants"));
        });
        context.processPendingChanges();
    }
};

// Replaces the selection with the given rows of the table's current model. Clearing comes first
// because Select adds to what is already selected; with {0, 1} exactly those two rows end up
// selected.
void selectRows(AquaSelectionContextualTableView *table, const QList<int> &rows)
{
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// The members sheet of a person group and its add-relatives sheet.
class TestManagePersonGroupPersonsSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    // The caller has to keep the returned pointer for as long as it uses the sheet. Events are
    // processed once so that pending work from opening is done before a test looks at the tables.
    std::shared_ptr<ManagePersonGroupPersonsSheet> open(Fixture &f)
    {
        auto sheet = std::make_shared<ManagePersonGroupPersonsSheet>(f.group, nullptr);
        sheet->openAsSheetModalForWindow(m_window.get());
        QCoreApplication::processEvents();
        return sheet;
    }

private slots:
    void init()
    {
        m_window = EntryTestSupport::shownWindow(QSize(1300, 800));
        QVERIFY(m_window);
    }
    void cleanup()
    {
        m_window.reset();
        TestSupport::setDarkAppearance(false);
    }

    void buttonsFollowTheSelections()
    {
        Fixture f;
        auto sheet = open(f);
        QVERIFY(sheet->isOpen());
        QCOMPARE(sheet->minSheetSize(), QSize(1050, 300));
        AquaSelectionContextualTableView *available = sheet->availablePersonsTableView();
        QVERIFY(available->model()->rowCount() > 10);
        // The buttons depend on how many rows are selected: none disables adding, two enable plain
        // adding but not adding with relatives, and one enables both.
        QVERIFY(!sheet->addPersonsButton()->isEnabled());
        selectRows(available, {0, 1});
        QVERIFY(sheet->addPersonsButton()->isEnabled());
        QVERIFY(!sheet->addPersonAndRelativesButton()->isEnabled());
        selectRows(available, {2});
        QVERIFY(sheet->addPersonAndRelativesButton()->isEnabled());
        // Return adds; the selection is cleared afterwards.
        QVERIFY(sheet->keyPressed(QStringLiteral("\r"), available));
        QCOMPARE(f.group->numberOfPersons(), 1);
        QVERIFY(available->selectionModel()->selectedRows().isEmpty());
        // The return value tells whether the key was used. Other keys are left alone, and so is
        // Return in the members table.
        QVERIFY(!sheet->keyPressed(QStringLiteral("a"), available));
        QVERIFY(!sheet->keyPressed(QStringLiteral("\r"), sheet->personsInGroupTableView()));
        // Delete removes in the members table only.
        selectRows(available, {0});
        // The refusal must also leave the group untouched, so the count stays at the one person
        // added above.
        QVERIFY(!sheet->aquaSelectionContextualTableViewPerformDeleteAction(available));
        QCOMPARE(f.group->numberOfPersons(), 1);
        AquaSelectionContextualTableView *members = sheet->personsInGroupTableView();
        selectRows(members, {0});
        QVERIFY(sheet->removePersonsButton()->isEnabled());
        QVERIFY(sheet->addRelativesButton()->isEnabled());
        QVERIFY(sheet->aquaSelectionContextualTableViewPerformDeleteAction(members));
        QCOMPARE(f.group->numberOfPersons(), 0);
        sheet->close();
    }

    void emptyListTexts()
    {
        Fixture f;
        auto sheet = open(f);
        AquaSelectionContextualTableView *members = sheet->personsInGroupTableView();
        // The hint shows while the group is empty and no search is active. With a search text it
        // must vanish, as an empty result then says nothing about the group.
        QCOMPARE(members->emptyListInformativeString(),
                 L10n::core("_ManagePersonGroupPersons_NoPersonsInGroup", "CoreEdit"));
        sheet->personsInGroupSearchField()->setText(QStringLiteral("nobody at all"));
        // The group has no members, so this is zero with or without the search; the informative
        // string below is what the search changes.
        QCOMPARE(members->model()->rowCount(), 0);
        QVERIFY(members->emptyListInformativeString().isEmpty());
        sheet->availablePersonsSearchField()->setText(QStringLiteral("zzzz qqqq"));
        // Read straight after setText(), so the filter has to apply at once and not after a delay.
        QCOMPARE(sheet->availablePersonsTableView()->model()->rowCount(), 0);
        QVERIFY(sheet->availablePersonsTableView()->emptyListInformativeString().isEmpty());
        sheet->close();
    }

    void dragsGoOnlyBetweenTheTwoTables()
    {
        Fixture f;
        auto sheet = open(f);
        AquaSelectionContextualTableView *available = sheet->availablePersonsTableView();
        AquaSelectionContextualTableView *members = sheet->personsInGroupTableView();
        // The rows are passed in explicitly, so the drag data does not depend on the selection.
        std::unique_ptr<QMimeData> data(sheet->mimeDataForRows(available, {0, 1}));
        QVERIFY(data);
        // The payload must not carry printed pointers, which would mean nothing outside the object
        // graph they came from.
        QVERIFY(!data->data(ManagePersonGroupPersonsSheet::DragType).contains("0x"));
        // Onto a row, into the same table, or from elsewhere: refused.
        QVERIFY(!sheet->validateDrop(members, available, true));
        // The arguments are the target table, the drag's source and whether the drop lands on a
        // row. Here target and source are the same table.
        QVERIFY(!sheet->validateDrop(available, available, false));
        QVERIFY(!sheet->validateDrop(members, m_window.get(), false));
        // acceptDrop() has to refuse a drop onto a row by itself, without relying on an earlier
        // validateDrop() call.
        QVERIFY(!sheet->acceptDrop(members, data.get(), available, true));
        QCOMPARE(f.group->numberOfPersons(), 0);
        // Row 5 is selected although rows 0 and 1 were dragged. The count of 2 shows that the drop
        // follows the drag data, and the selection is cleared all the same.
        selectRows(available, {5});
        QVERIFY(sheet->acceptDrop(members, data.get(), available, false));
        QCOMPARE(f.group->numberOfPersons(), 2);
        QVERIFY(available->selectionModel()->selectedRows().isEmpty());
        // Persons of another database are refused.
        Fixture other;
        auto otherSheet = std::make_shared<ManagePersonGroupPersonsSheet>(other.group, nullptr);
        otherSheet->openAsSheetModalForWindow(m_window.get());
        // Both fixtures start with the identifier "members", so it has to change before the drag
        // data is made below.
        other.context.setDatabaseIdentifier(QStringLiteral("another"));
        std::unique_ptr<QMimeData> foreign(
            otherSheet->mimeDataForRows(otherSheet->availablePersonsTableView(), {3}));
        QVERIFY(!sheet->acceptDrop(members, foreign.get(), available, false));
        QCOMPARE(f.group->numberOfPersons(), 2);
        otherSheet->close();
        sheet->close();
    }

    void addRelativesSheetIsASheetOnTheSheet()
    {
        Fixture f;
        auto sheet = open(f);
        selectRows(sheet->availablePersonsTableView(), {3});
        sheet->addPersonAndRelatives();
        // The members sheet keeps this object. It can still be asked isOpen() after its button has
        // closed it.
        ManagePersonGroupPersonsAddRelativesSheet *relatives = sheet->addRelativesSheet();
        QVERIFY(relatives && relatives->isOpen());
        QCOMPARE(relatives->freeformControlsView()->width(), 500);
        QCOMPARE(relatives->bottomBarContentView()->height(), 64);
        // QRect::right() is left + width - 1, so 1 is added to get the true edge. An edge at 480
        // in a view 500 wide leaves a margin of 20, and Cancel ends 4 before Add begins.
        QCOMPARE(relatives->addButton()->geometry().right() + 1, 480);
        QCOMPARE(relatives->cancelButton()->geometry().right() + 1, relatives->addButton()->x() - 4);
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(relatives->sheet(), QStringLiteral("entry-add-relatives-sheet"))
                     .isEmpty());
        relatives->addButton()->click();
        QVERIFY(!relatives->isOpen());
        // With the options untouched, Add brings in just the selected person.
        QCOMPARE(f.group->numberOfPersons(), 1);
        // Cancel adds nothing.
        selectRows(sheet->personsInGroupTableView(), {0});
        sheet->addRelatives();
        // The sheet is fetched again after addRelatives() instead of reusing the earlier pointer,
        // which belongs to the first opening.
        sheet->addRelativesSheet()->cancelButton()->click();
        QCOMPARE(f.group->numberOfPersons(), 1);
        sheet->close();
    }

    // Opening by name checks the type of the requested object: a group is accepted, a person is
    // refused.
    void registeredByClassName()
    {
        EntrySheetRegistrations::registerSheets();
        Fixture f;
        SheetRequest request;
        request.objects = {f.group};
        QVERIFY(SheetRegistryHelper::openSheet(QStringLiteral("ManagePersonGroupPersonsSheet"),
                                               request, m_window.get()));
        request.objects = {f.context.allPersonsInContext().front()};
        QVERIFY(!SheetRegistryHelper::openSheet(QStringLiteral("ManagePersonGroupPersonsSheet"),
                                                request, m_window.get()));
        // No sheet pointer comes back from the registry, so the one left open by the first request
        // is found through its window and closed while the fixture still exists.
        BaseSheetWindow *window = m_window->findChild<BaseSheetWindow *>();
        QVERIFY(window);
        window->close();
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("persons");
        QTest::newRow("sample light") << false << 0;
        QTest::newRow("sample dark") << true << 0;
        // The count is handed to Fixture, where 0 stands for the sample tree. The large tree is
        // grabbed in the light appearance only.
        QTest::newRow("10000 light") << false << 10000;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, persons);
        TestSupport::setDarkAppearance(dark);
        Fixture f(persons);
        auto sheet = open(f);
        // Puts three persons into the group so that both tables have content, then selects another
        // row so that the picture shows a selection as well.
        selectRows(sheet->availablePersonsTableView(), {0, 2, 4});
        sheet->addPersons();
        selectRows(sheet->availablePersonsTableView(), {1});
        sheet->personsInGroupSearchField()->setText(QString());
        QTest::qWait(30);
        // For 10000 persons in the light appearance this gives
        // "entry-group-members-sheet-10000-light".
        const QString name = QStringLiteral("entry-group-members-sheet-%1-%2")
                                 .arg(persons ? QStringLiteral("10000") : QStringLiteral("sample"),
                                      dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QVERIFY(!TestSupport::grabToPng(sheet->sheet(), name).isEmpty());
        sheet->close();
    }
};

ALR_TEST_MAIN(TestManagePersonGroupPersonsSheet)
#include "tst_managepersongrouppersonssheet.moc"
