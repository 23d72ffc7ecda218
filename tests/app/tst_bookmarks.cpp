/*
 * Drives the quick access menus and the bookmarks sheet as a user would, by triggering menu
 * actions, typing in the search field and clicking table rows, then checks what came out. Each
 * test builds its own FakeDocumentMenuTarget, puts DocumentMenuActions over it and a menu
 * controller over those, so no data passes from one test to the next. Choices that open an object
 * are read back from the target's replacedAll and replacedLast lists, while bookmark changes are
 * read from the model objects and the sheet's two lists. The helpers turn menus and object lists
 * into string lists, so one comparison covers both content and order.
 */
#include "support/TestSupport.h"
#include "tst_menufixtures.h"

#include "app/DocumentMenuActions.h"
#include "app/LabelsQuickAccessController.h"
#include "app/QuickAccessController.h"
#include "app/QuickAccessControllerEditBookmarksDialog.h"
#include "core/model/Label.h"
#include "core/model/Person.h"
#include "core/model/Predicate.h"
#include "platform/L10n.h"

#include <QAction>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

namespace {

// Separators become "---" so that they keep their place in the list; the positions used with
// menu->actions().at() then match the positions in this list.
QStringList titles(const QMenu *menu)
{
    QStringList result;
    for (const QAction *action : menu->actions())
        result << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return result;
}

// Tests rely on a new person starting without a bookmark or label: each sets only the state it
// needs on the returned pointer.
Person *person(ManagedObjectContext *context, const QString &first, const QString &last)
{
    Person *p = context->createNewPerson();
    p->setFirstName(first);
    p->setLastName(last);
    return p;
}

// Keeps the order of the given list, so comparing the result also checks the sorting.
QStringList descriptions(const ObjectList &objects)
{
    QStringList result;
    for (const BaseObject *object : objects)
        result << object->objectDescription();
    return result;
}

void doubleClickRow(QTableView *table, int row)
{
    // visualRect answers in viewport coordinates, which is why the mouse events below go to the
    // viewport and not to the table itself.
    const QRect rect = table->visualRect(table->model()->index(row, 1));
    // A double click arrives after the first click of the pair.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

} // namespace

// Qt Test runs each private slot as a test, feeds it the rows of the slot of the same name ending
// in _data if there is one, and calls cleanup after every run.
class TestBookmarks : public QObject
{
    Q_OBJECT

private slots:
    // Sheets let go of themselves on the next turn of the event loop.
    void cleanup() { QTest::qWait(20); }

    void emptyDatabaseShowsZeroCountsAndEditItems()
    {
        // The order of these locals matters: actions is given the target's address and controller
        // that of actions, so reverse destruction ends the users before what they use.
        FakeDocumentMenuTarget target;
        DocumentMenuActions actions(&target);
        QuickAccessController controller(&actions);
        std::unique_ptr<QMenu> menu(controller.menuForQuickAccessController());
        QCOMPARE(titles(menu.get()), (QStringList{"Persons (0)", "Edit Bookmarked Persons…", "---",
                                                  "Families (0)", "Edit Bookmarked Families…",
                                                  "---", "Sources (0)", "Edit Bookmarked Sources…",
                                                  "---", "Places (0)", "Edit Bookmarked Places…",
                                                  "---", "Media (0)", "Edit Bookmarked Media…"}));
        // With nothing bookmarked each group is a headline, an edit item and a separator, so
        // headlines sit at multiples of three. The last group has no separator after it, which
        // makes 14 entries.
        for (int headline : {0, 3, 6, 9, 12})
            QVERIFY(!menu->actions().at(headline)->isEnabled());

        // Read-only: no edit items, the objects still open.
        Person *ada = person(target.managedObjectContext(), "Ada", "Holloway");
        ada->setIsBookmarked(true);
        target.readOnly = true;
        // The menu is built anew for each call and owned by the caller; the first one knows
        // nothing of the bookmark or of the read-only state set above.
        menu.reset(controller.menuForQuickAccessController());
        QStringList readOnlyTitles = titles(menu.get());
        // Five headlines, four separators and Ada's single item make 10; any edit item left in
        // would raise the count.
        QCOMPARE(readOnlyTitles.size(), 10);
        QCOMPARE(readOnlyTitles.at(0), QStringLiteral("Persons (1)"));
        QVERIFY(!readOnlyTitles.join(' ').contains("Edit"));
        // Without edit items, a bookmarked object follows its headline directly, hence index 1.
        QAction *adaItem = menu->actions().at(1);
        QVERIFY(adaItem->isEnabled());
        adaItem->trigger();
        // A bookmark replaces all panes, unlike an object chosen from the labels menu, which lands
        // in replacedLast.
        QCOMPARE(target.replacedAll.size(), 1);
        QCOMPARE(target.replacedAll.first()->functionPaneName(), QStringLiteral("EditPersonPane"));
        QVERIFY(target.replacedLast.isEmpty());
    }

    void bookmarkedObjectsAreSortedAndMediaTitlesCut()
    {
        FakeDocumentMenuTarget target;
        ManagedObjectContext *context = target.managedObjectContext();
        person(context, "Zoe", "Ashgrove")->setIsBookmarked(true);
        // The last names are equal, so the first names decide. By plain character codes "É"
        // (U+00C9) would come after "Z" (U+005A); Émile coming first shows that accents are
        // compared as letters.
        person(context, "Émile", "Ashgrove")->setIsBookmarked(true);
        person(context, "Not", "Bookmarked");
        const QString longTitle =
            QStringLiteral("Wedding of Thomas Holloway and Mary Ashgrove, St Giles, 1881");
        // Guards the test data: the title must be longer than the 40 characters kept, or the cut
        // would not be exercised.
        QCOMPARE(longTitle.size(), 60);
        BaseObject *media = context->insertNewObject("MediaPicture");
        media->setValue("title", longTitle);
        media->setIsBookmarked(true);
        BaseObject *shortMedia = context->insertNewObject("MediaPicture");
        shortMedia->setValue("title", QStringLiteral("Exactly forty characters long, see this."));
        // The boundary case: a title of exactly 40 characters has to appear whole, without an
        // ellipsis.
        QCOMPARE(shortMedia->objectDescription().size(), 40);
        shortMedia->setIsBookmarked(true);

        DocumentMenuActions actions(&target);
        QuickAccessController controller(&actions);
        std::unique_ptr<QMenu> menu(controller.menuForQuickAccessController());
        const QStringList all = titles(menu.get());
        QCOMPARE(all.at(0), QStringLiteral("Persons (2)"));
        QVERIFY(all.at(1).startsWith("Émile"));
        QVERIFY(all.at(2).startsWith("Zoe"));
        QVERIFY(all.contains("Media (2)"));
        QVERIFY(all.contains(longTitle.left(40) + QChar(0x2026)));
        QVERIFY(all.contains(shortMedia->objectDescription()));
        // 40 characters of the title plus the single ellipsis character make 41.
        QCOMPARE(QuickAccessController::shortenedMediaTitle(longTitle).size(), 41);
    }

    void choosingALabelledObjectReplacesOnlyTheLastPane()
    {
        FakeDocumentMenuTarget target;
        ManagedObjectContext *context = target.managedObjectContext();
        auto *label = static_cast<Label *>(context->insertNewObject("Label"));
        label->setValue("name", QStringLiteral("Research"));
        label->setValue("color", QStringLiteral("#3070c0"));
        // A label without objects is still listed, with a count of zero.
        auto *empty = static_cast<Label *>(context->insertNewObject("Label"));
        empty->setValue("name", QStringLiteral("Unused"));
        Person *ada = person(context, "Ada", "Holloway");
        ada->assignLabel(label);
        person(context, "Ben", "Holloway")->assignLabel(label);

        DocumentMenuActions actions(&target);
        LabelsQuickAccessController controller(&actions);
        std::unique_ptr<QMenu> menu(controller.menuForLabelsQuickAccessController());
        QStringList all = titles(menu.get());
        QVERIFY(all.contains("Research (2)"));
        QVERIFY(all.contains("Unused (0)"));
        QCOMPARE(all.mid(all.size() - 2),
                 (QStringList{"---", L10n::app("_LabelsQuickAccessController_EditLabels")}));

        QMenu *research = nullptr;
        QMenu *unused = nullptr;
        // The submenus are found by their text, so this test does not depend on the order of the
        // labels.
        for (QAction *action : menu->actions()) {
            if (action->text() == "Research (2)")
                research = action->menu();
            if (action->text() == "Unused (0)")
                unused = action->menu();
        }
        QVERIFY(research && unused);
        // An empty label's submenu holds one disabled entry rather than nothing.
        QCOMPARE(unused->actions().size(), 1);
        QVERIFY(!unused->actions().first()->isEnabled());
        QCOMPARE(research->actions().size(), 2);
        research->actions().first()->trigger();
        QCOMPARE(target.replacedLast.size(), 1);
        QVERIFY(target.replacedAll.isEmpty());
        QCOMPARE(target.replacedLast.first()->functionPaneName(), QStringLiteral("EditPersonPane"));

        // An object that went away opens nothing.
        QAction *ben = research->actions().at(1);
        // The action stays in the open menu after its object is removed. Triggering it must find
        // no object, so replacedLast keeps its one entry from the first choice.
        context->removePerson(
            static_cast<Person *>(QuickAccessController::representedObject(ben, context)));
        ben->trigger();
        QCOMPARE(target.replacedLast.size(), 1);

        target.readOnly = true;
        // This deletes the old menu, so research, unused and ben, which were taken from it, must
        // not be used from here on.
        menu.reset(controller.menuForLabelsQuickAccessController());
        QVERIFY(!titles(menu.get()).contains(L10n::app("_LabelsQuickAccessController_EditLabels")));
    }

    void searchWordsMustAllMatch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Sorted by description, accents compared as their letters.
        const QStringList everyone{"Anna Muller", "Jürgen Müller", "Jurgen Schmidt", "Karl Müller"};
        QTest::newRow("empty") << QString() << everyone;
        // Blank text yields no words, and with no words to match, everyone stays listed.
        QTest::newRow("spaces only") << QStringLiteral("   ") << everyone;
        QTest::newRow("one word, no accent")
            << QStringLiteral("muller")
            << QStringList{"Anna Muller", "Jürgen Müller", "Karl Müller"};
        // The double space must not produce an empty word, and the order of the words does not
        // matter. Anna Muller fails on "jurgen" and Jurgen Schmidt on "müller", which leaves one
        // person.
        QTest::newRow("two words, any case and accents")
            << QStringLiteral("MÜLLER  jurgen") << QStringList{"Jürgen Müller"};
        // "jurgen" alone would find two people; the second word rules both out.
        QTest::newRow("a word nobody has") << QStringLiteral("jurgen zzz") << QStringList{};
        // Text that looks like a query is just text.
        QTest::newRow("query-like text") << QStringLiteral("' OR 1=1") << QStringList{};
    }
    void searchWordsMustAllMatch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        FakeDocumentMenuTarget target;
        ManagedObjectContext *context = target.managedObjectContext();
        person(context, "Jürgen", "Müller");
        person(context, "Jurgen", "Schmidt");
        person(context, "Anna", "Muller");
        person(context, "Karl", "Müller");
        // Matches "muller" but must never turn up among the available persons. It also has to stay
        // in the bookmarked list for every search, since the search narrows only the available
        // side.
        person(context, "Bookmarked", "Müller")->setIsBookmarked(true);

        auto dialog = std::make_shared<QuickAccessControllerEditBookmarksDialog>(context, "Person");
        dialog->openAsSheetModalForWindow(target.window.get());
        // A failing QVERIFY or QCOMPARE returns from the function at once, so closing is left to a
        // guard. Being declared after target, it runs while the window and the context still
        // exist.
        const auto closeDialog = qScopeGuard([&dialog] {
            dialog->close();
            dialog->teardown();
        });
        QVERIFY(dialog->availablePersonsSearchField());
        dialog->availablePersonsSearchField()->setText(search);
        // Read straight after setText with no wait, so the filter has to take effect
        // synchronously.
        QCOMPARE(descriptions(dialog->availableObjects()), expected);
        QCOMPARE(descriptions(dialog->bookmarkedObjects()), QStringList{"Bookmarked Müller"});
    }

    void doubleClicksBookmarkAndRemove()
    {
        FakeDocumentMenuTarget target;
        ManagedObjectContext *context = target.managedObjectContext();
        Person *ada = person(context, "Ada", "Holloway");
        Person *ben = person(context, "Ben", "Holloway");
        ben->setIsBookmarked(true);
        context->processPendingChanges();

        DocumentMenuActions actions(&target);
        QuickAccessController controller(&actions);
        target.window->resize(700, 500);
        target.window->show();
        controller.editBookmarkedPersons();
        QuickAccessControllerEditBookmarksDialog *dialog = controller.openDialog();
        QVERIFY(dialog && dialog->isOpen());
        QCOMPARE(dialog->entityName(), QStringLiteral("Person"));
        QCOMPARE(dialog->titleForHeader(), QStringLiteral("Edit Bookmarks"));
        QCOMPARE(dialog->minSheetSize(), QSize(500, 400));
        QVERIFY(dialog->isResizable());
        QVERIFY(dialog->sheet());
        // The clicks below are aimed by the rows' geometry, so the sheet must be on screen first.
        QTRY_VERIFY(dialog->sheet()->isVisible());
        QCOMPARE(descriptions(dialog->availableObjects()), QStringList{"Ada Holloway"});
        QCOMPARE(descriptions(dialog->bookmarkedObjects()), QStringList{"Ben Holloway"});
        TestSupport::grabToPng(dialog->sheet(), "bookmarks-sheet");

        doubleClickRow(dialog->availableTableView(), 0);
        QVERIFY(ada->isBookmarked());
        QCOMPARE(descriptions(dialog->availableObjects()), QStringList{});
        QCOMPARE(descriptions(dialog->bookmarkedObjects()),
                 (QStringList{"Ada Holloway", "Ben Holloway"}));

        // Ada was sorted in ahead of Ben, so Ben is now in row 1.
        doubleClickRow(dialog->bookmarkedTableView(), 1);
        QVERIFY(!ben->isBookmarked());
        QCOMPARE(descriptions(dialog->availableObjects()), QStringList{"Ben Holloway"});
        QCOMPARE(descriptions(dialog->bookmarkedObjects()), QStringList{"Ada Holloway"});

        // The buttons move the selection.
        dialog->availableTableView()->selectRow(0);
        QVERIFY(dialog->addButton()->isEnabled());
        dialog->addButton()->click();
        QVERIFY(ben->isBookmarked());

        // The bookmarks menu follows at once.
        std::unique_ptr<QMenu> menu(controller.menuForQuickAccessController());
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Persons (2)"));

        // OK ends the sheet; the controller lets it go.
        QVERIFY(dialog->doneButton());
        // From here on dialog may point to a sheet already let go, so the wait below asks the
        // controller instead.
        dialog->doneButton()->click();
        QTRY_VERIFY(!controller.openDialog());
    }

    void editItemsOpenTheSheetForTheirEntity_data()
    {
        QTest::addColumn<int>("editRow");
        QTest::addColumn<QString>("entity");
        // In an empty database the edit item is the second entry of each group of three: 1, 4, 7,
        // 10 and 13.
        QTest::newRow("persons") << 1 << "Person";
        QTest::newRow("families") << 4 << "Family";
        QTest::newRow("sources") << 7 << "Source";
        QTest::newRow("places") << 10 << "Place";
        QTest::newRow("media") << 13 << "BaseMedia";
    }
    void editItemsOpenTheSheetForTheirEntity()
    {
        QFETCH(int, editRow);
        QFETCH(QString, entity);
        FakeDocumentMenuTarget target;
        DocumentMenuActions actions(&target);
        QuickAccessController controller(&actions);
        std::unique_ptr<QMenu> menu(controller.menuForQuickAccessController());
        menu->actions().at(editRow)->trigger();
        QVERIFY(controller.openDialog());
        QCOMPARE(controller.openDialog()->entityName(), entity);
        QCOMPARE(controller.openDialog()->context(), target.managedObjectContext());
        controller.openDialog()->close();
    }

    void filterIsAStructuredPredicate()
    {
        FakeDocumentMenuTarget target;
        Person *p = person(target.managedObjectContext(), "Jürgen", "Müller");
        const Predicate filter =
            QuickAccessControllerEditBookmarksDialog::filterPredicateForSearchString("MULLER jür");
        // Two words give an And, a single word a bare Contains, and blank text True, which accepts
        // everything.
        QCOMPARE(filter.kind(), Predicate::Kind::And);
        // "MULLER" matches "Müller" and "jür" the start of "Jürgen": case, accents and word order
        // are ignored, and part of a name is enough.
        QVERIFY(filter.evaluate(p));
        QCOMPARE(QuickAccessControllerEditBookmarksDialog::filterPredicateForSearchString("müller")
                     .kind(),
                 Predicate::Kind::Contains);
        QCOMPARE(
            QuickAccessControllerEditBookmarksDialog::filterPredicateForSearchString(" ").kind(),
            Predicate::Kind::True);
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included after it, as done
// below.
ALR_TEST_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"
