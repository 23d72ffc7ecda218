/*
 * Builds the table through the static functions of MainWindow and compares it with fixed
 * identifiers, numbers and texts, so a row added to the program has to be added to the numbers
 * here as well. The tests of structure, lookup and user choices pass no context and no observer,
 * while the tests of counts make a context of their own and hand over an observer on it. User
 * choices live in the user defaults, and a second table built in the same test shows whether a
 * choice was kept. Counts go from a change in the context through processPendingChanges() to the
 * observer, from there to the row, and on to its proxy among the favourites.
 */
#include "support/TestSupport.h"

#include "app/MainWindow.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "panes/FavoritesPaneCategory.h"
#include "panes/PaneCategoryCountObserver.h"
#include "panes/PaneCategoryProxyFunction.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"

// The function table: seven categories with their rows, lookups, favourites, the user's
// choices, and the live counts.
class TestFunctionTable : public QObject
{
    Q_OBJECT

private:
    // Leaves out the proxies, which stand for rows of other categories, so that a sum over the
    // categories counts a row once. Of the eleven entries in the untouched favourites this leaves
    // one, the overview row.
    static int ownRowCount(const PaneCategory &category)
    {
        int n = 0;
        for (const auto &f : category.functions())
            if (!qobject_cast<PaneCategoryProxyFunction *>(f.get()))
                ++n;
        return n;
    }
    // Null when the identifier is unknown or leads to something other than a real row. The pointer
    // does not own the row, so the table has to stay alive for as long as it is used.
    static PaneCategoryFunction *row(const PaneCategoryContainerPtr &table, const QString &identifier)
    {
        return qobject_cast<PaneCategoryFunction *>(
            MainWindow::functionWithIdentifier(identifier, table->categories()).get());
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Without it a colour, an
    // order or a favourite stored by one test would change the table that the next one builds.
    void init()
    {
        UserDefaults &d = UserDefaults::standardUserDefaults();
        for (const QString &key : d.allKeys())
            d.removeObjectForKey(key);
    }

    void categoriesAndRowsWithoutContext()
    {
        const auto table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
        QStringList identifiers;
        QList<int> rows;
        for (const auto &c : table->categories()) {
            identifiers << c->identifier();
            rows << ownRowCount(*c);
        }
        QCOMPARE(identifiers, (QStringList{"Edit", "Charts", "View", "Reports", "ListReports", "Publish",
                                           "Favorites"}));
        // In the order of the identifiers above, so Edit has 17 rows and Charts 18. The sum is 17
        // + 18 + 6 + 15 + 15 + 4 + 1 = 76, which is checked on its own below: whoever changes a
        // number here has to change the total too.
        QCOMPARE(rows, (QList<int>{17, 18, 6, 15, 15, 4, 1}));
        int total = 0;
        for (int n : rows)
            total += n;
        QCOMPARE(total, 76);
        for (const auto &c : table->categories()) {
            // Orders count from 1: Edit at index 0 has order 1, and Favorites at index 6 has order
            // 7.
            QCOMPARE(c->order(), int(table->categories().indexOf(c)) + 1);
            QCOMPARE(c->type(), c->identifier() == "Favorites" ? 1 : 0);
            QVERIFY(!c->icon().isNull());
            // Row 1 is the overview: auxiliary, fixed, with spacing after.
            auto *first = qobject_cast<PaneCategoryFunction *>(c->functions().first().get());
            QVERIFY(first->isAuxiliaryFunction());
            QVERIFY(!first->canBeDisabled() && !first->canBeReordered() && !first->canBeFavorite());
            QVERIFY(first->hasSpacingAfter());
            QCOMPARE(first->iconName(), QStringLiteral("PlaceholderPaneMaskIcon"));
            for (const auto &f : c->functions()) {
                QVERIFY(f->functionPaneDescription());
                QCOMPARE(f->functionPaneDescription()->managedObjectContext(), nullptr);
                // -1 means not counted yet, as against 0 for counted and none found. The value is
                // read through functionForProperties() because this loop also meets proxies, whose
                // count and icon belong to the row they stand for.
                QCOMPARE(f->functionForProperties()->countToDisplay(), -1);
                QVERIFY2(!f->functionForProperties()->icon().isNull(),
                         qPrintable(f->functionIdentifier()));
            }
        }
        QVERIFY(qobject_cast<FavoritesPaneCategory *>(table->categories().last().get()));
        // Index 2 is the View category. The name of its overview pane begins with Views, so it
        // cannot be put together from the identifier.
        QCOMPARE(qobject_cast<PaneCategoryFunction *>(table->categories().at(2)->functions().first().get())
                     ->functionPaneDescription()->functionPaneName(),
                 QStringLiteral("ViewsPlaceholderPane"));
    }

    void categoryColors()
    {
        const auto table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
        const PaneCategoryPtr edit = table->categories().first();
        // Built from fractions like the expected value, because QColor keeps 16 bits for each
        // part: 0.45 becomes about 29491 of 65535, while an 8-bit 115 becomes 29555, and the two
        // would not compare equal.
        QCOMPARE(edit->colorForLightAppearance(), QColor::fromRgbF(0.2f, 0.45f, 0.75f));
        QCOMPARE(edit->colorForDarkAppearance(), QColor::fromRgbF(0.25f, 0.8f, 1.0f));
        QCOMPARE(table->categories().last()->colorForDarkAppearance(), QColor::fromRgbF(1, 1, 1));
        // A colour the user chose is kept in the defaults and read by a new table too.
        QSignalSpy changed(edit.get(), &PathPaneCategory::colorChanged);
        edit->setUserColorForLightAppearance(QColor(10, 20, 30));
        edit->setUserColorForDarkAppearance(QColor(10, 20, 30));
        // Both appearances were given the same colour, so the result does not depend on which one
        // the test runs in. The two calls together must send the signal once.
        QCOMPARE(edit->color(), QColor(10, 20, 30));
        QCOMPARE(changed.count(), 1);
        const auto again = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
        QCOMPARE(again->categories().first()->colorForLightAppearance(), QColor(10, 20, 30));
        // An invalid colour takes the user's choice back, and the built-in one shows again.
        edit->setUserColorForLightAppearance(QColor());
        QCOMPARE(edit->colorForLightAppearance(), QColor::fromRgbF(0.2f, 0.45f, 0.75f));
    }

    void lookupByIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        // An empty name means that the identifier must not be found. Identifiers and pane names
        // are two separate sets: NewVirtualTree leads to VirtualTreeDiagramPane, so neither can be
        // worked out from the other.
        QTest::addColumn<QString>("paneName");
        QTest::newRow("tree information") << "FamilyTreeInformation" << "EditFamilyTreeInformationPane";
        QTest::newRow("class-like name is not an identifier") << "EditFamilyTreeInformation" << "";
        QTest::newRow("virtual tree") << "NewVirtualTree" << "VirtualTreeDiagramPane";
        QTest::newRow("maps") << "Maps" << "MapsDiagramPane";
        QTest::newRow("familysearch") << "FamilySearchIntegration" << "FamilySearchLoginHandlerPane";
        QTest::newRow("books") << "Books" << "BooksPane";
        QTest::newRow("unknown") << "NoSuchFunction" << "";
    }
    void lookupByIdentifier()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, paneName);
        const auto table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
        const auto f = MainWindow::functionWithIdentifier(identifier, table->categories());
        // Ends the test here for the rows that expect nothing, since the checks below use the
        // result.
        if (paneName.isEmpty()) {
            QVERIFY(!f);
            return;
        }
        QVERIFY(f);
        QCOMPARE(f->functionPaneDescription()->functionPaneName(), paneName);
        QVERIFY(qobject_cast<PaneCategoryFunction *>(f.get())); // a row, not a favourite proxy
    }

    void lookupByPaneName()
    {
        const auto table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
        const auto person = MainWindow::functionWithFunctionPaneName("EditPersonPane", table->categories());
        QVERIFY(person);
        // Compares pointers, so the search must give the table's own row and not an equal one: the
        // third row of Edit, at index 2.
        QCOMPARE(person.get(), table->categories().first()->functions().at(2).get());
        // An edit pane of an object that has no row of its own.
        QVERIFY(!MainWindow::functionWithFunctionPaneName("EditPersonEventPane", table->categories()));
        // A favourite is found in its own category before the favourites' proxy.
        const auto tree = MainWindow::functionWithFunctionPaneName("InteractiveTreePane", table->categories());
        // A proxy has the same pane description as its target, so this pane name fits two entries.
        // The result depends on Edit standing before Favorites in the table.
        QCOMPARE(tree->category()->identifier(), QStringLiteral("Edit"));
    }

    void favoritesInOrder()
    {
        const auto table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
        const PaneCategoryPtr favorites = table->categories().last();
        QStringList order;
        for (const auto &f : favorites->orderedFunctions())
            order << f->functionIdentifier();
        // The overview row comes first, followed by ten proxies that carry the identifiers of
        // their targets. These eleven entries are the starting point for the sizes checked in
        // userChoicesAreKept.
        QCOMPARE(order, (QStringList{"FavoritesFunctionsPlaceholder", "InteractiveTree", "EditPerson", "EditPlace",
                                     "HourglassChart", "AncestorChart", "FanChart", "NewVirtualTree",
                                     "PersonReport", "KinshipReport", "PersonListReport"}));
        auto *tree = qobject_cast<PaneCategoryProxyFunction *>(favorites->functions().at(1).get());
        QVERIFY(tree);
        QCOMPARE(tree->targetFunction(), row(table, "InteractiveTree"));
        QVERIFY(tree->emphasized() && tree->hasSpacingAfter());
        // Index 4 is the hourglass chart in the order above. It shows that emphasis and spacing
        // belong to single entries and not to the category as a whole.
        auto *hourglass = qobject_cast<PaneCategoryProxyFunction *>(favorites->functions().at(4).get());
        QVERIFY(!hourglass->emphasized() && !hourglass->hasSpacingAfter());
        // The proxy hands out the very description of its target, not a copy.
        QCOMPARE(tree->functionPaneDescription(), tree->targetFunction()->functionPaneDescription());
    }

    void userChoicesAreKept()
    {
        auto table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
        const PaneCategoryPtr favorites = table->categories().last();
        QSignalSpy rebuilt(favorites.get(), &PaneCategory::functionsChanged);
        row(table, "EditPerson")->setFavorite(false);
        // At least once, since the number of rebuilds for one change is not laid down here; what
        // matters is that listeners hear of it.
        QVERIFY(rebuilt.count() >= 1);
        // Eleven entries less the proxy of EditPerson.
        QCOMPARE(favorites->functions().size(), 10);
        row(table, "EditStory")->setFavorite(true);
        row(table, "EditStory")->setFavoriteOrder(7);
        // The new favourite is moved without a new table being built: it is expected at index 6,
        // behind the overview row and five other favourites.
        QCOMPARE(favorites->functions().at(6)->functionIdentifier(), QStringLiteral("EditStory"));

        const PaneCategoryPtr edit = table->categories().first();
        // Names two of the rows only; the checks on the new table show where the others go.
        edit->setUserFunctionOrder({"Search", "EditPerson"});
        row(table, "ChangeLog")->setEnabled(false);
        row(table, "EditFamily")->setEmphasized(true);
        // The placeholder row cannot be switched off.
        row(table, "EditFunctionsPlaceholder")->setEnabled(false);

        // A new table has to take the choices from the defaults, as it shares no rows with the old
        // one. The variables favorites and edit still hold categories of the first table, so the
        // checks from here on go through table.
        table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
        const auto ordered = table->categories().first()->orderedFunctions();
        // The overview row keeps the first place although the user's order does not name it. Then
        // come the named rows, Search and EditPerson, and after them the rest, beginning with
        // InteractiveTree.
        QCOMPARE(ordered.at(0)->functionIdentifier(), QStringLiteral("EditFunctionsPlaceholder"));
        QCOMPARE(ordered.at(1)->functionIdentifier(), QStringLiteral("Search"));
        QCOMPARE(ordered.at(2)->functionIdentifier(), QStringLiteral("EditPerson"));
        QCOMPARE(ordered.at(3)->functionIdentifier(), QStringLiteral("InteractiveTree"));
        // No row is lost by a partial order or by switching one off: ChangeLog is disabled but
        // still among the 17.
        QCOMPARE(ordered.size(), 17);
        QVERIFY(!row(table, "ChangeLog")->enabled());
        QVERIFY(row(table, "EditFamily")->emphasized());
        QVERIFY(row(table, "EditFunctionsPlaceholder")->enabled());
        QVERIFY(!row(table, "EditPerson")->favorite());
        // Eleven entries, less EditPerson, plus EditStory.
        QCOMPARE(table->categories().last()->functions().size(), 11);
        // A complete reset brings the table's favourites back.
        qobject_cast<FavoritesPaneCategory *>(table->categories().last().get())
            ->rebuildFunctionProxiesForChangedFavoriteFlagOrForCompleteReset(true);
        // The size is 11 before and after the reset, because one favourite comes back and one
        // goes. The two checks after this one tell the difference.
        QCOMPARE(table->categories().last()->functions().size(), 11);
        QVERIFY(row(table, "EditPerson")->favorite());
        QVERIFY(!row(table, "EditStory")->favorite());
    }

    void availability()
    {
        const auto table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
        QStringList readWriteOnly;
        for (const auto &c : table->categories())
            for (const auto &f : c->functions())
                if (auto *r = qobject_cast<PaneCategoryFunction *>(f.get()))
                    if (r->onlyAvailableInReadWriteDatabaseMode())
                        readWriteOnly << r->functionIdentifier();
        // Proxies fail the cast above, so a favourite is not listed a second time. The order is
        // that of the categories and their rows.
        QCOMPARE(readWriteOnly, (QStringList{"FamilySearchIntegration", "ResearchAssistant",
                                             "DatabaseMaintenance", "Books"}));
        PaneCategoryFunction *lds = row(table, "LDSOrdinancesListReport");
        // Of the three combinations tried, the row is available in the last alone; the second and
        // third differ just in the third flag, which therefore decides.
        QVERIFY(!lds->isAvailable(false, false, false));
        QVERIFY(!lds->isAvailable(false, true, false));
        QVERIFY(lds->isAvailable(false, true, true));
        QVERIFY(row(table, "FamilySearchIntegration")->displayCountToDisplayInIcon());
    }

    void countsFollowInsertAndDelete()
    {
        ManagedObjectContext context;
        context.createNewPerson();
        context.createNewPerson();
        context.createNewFamily();
        // Done before the observer exists, so the first numbers have to come from its query and
        // not from a change it was told about.
        context.processPendingChanges();
        // Declared after the context and before the table, so that on leaving the table is
        // destroyed first and the context last. Building the table registers its counted rows with
        // this observer.
        PaneCategoryCountObserver observer(&context);
        const auto table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(&context, &observer);
        QCOMPARE(observer.registeredItemCount(), 13); // 12 counted rows and the overdue count
        PaneCategoryFunction *persons = row(table, "EditPerson");
        QCOMPARE(persons->functionPaneDescription()->managedObjectContext(), &context);
        // Registering alone counts nothing; the number appears with initialQueryCounts().
        QCOMPARE(persons->countToDisplay(), -1);
        observer.initialQueryCounts();
        QCOMPARE(persons->countToDisplay(), 2);
        QCOMPARE(persons->combinedCountAndSpecialCountTextString(), QStringLiteral("2 Persons"));
        QCOMPARE(row(table, "EditFamily")->combinedCountAndSpecialCountTextString(), QStringLiteral("1 Family"));
        // Zero takes the plural form, and just 1 takes the singular, as with the family above.
        QCOMPARE(row(table, "EditPlace")->combinedCountAndSpecialCountTextString(), QStringLiteral("0 Places"));
        // The FamilySearch row is counted by the window, never by the observer.
        QCOMPARE(row(table, "FamilySearchIntegration")->countToDisplay(), -1);

        // Set up after the first query, so that it records the change from 2 to 3 alone and must
        // stand at 1.
        QSignalSpy spy(persons, &PaneCategoryBaseFunction::combinedCountAndSpecialCountTextStringChanged);
        Person *third = context.createNewPerson();
        context.processPendingChanges();
        QCOMPARE(persons->countToDisplay(), 3);
        QCOMPARE(spy.count(), 1);
        context.removePerson(third);
        context.processPendingChanges();
        QCOMPARE(persons->countToDisplay(), 2);
        // The proxy of a favourite announces its target's count.
        auto *proxy = qobject_cast<PaneCategoryProxyFunction *>(
            table->categories().last()->functionWithIdentifier("EditPerson").get());
        // A proxy answers to its target's identifier, so it has to be asked for within the
        // favourites category; row() would find the real row in Edit. The signal must be passed on
        // once, for the change from 2 to 3 persons.
        QSignalSpy proxySpy(proxy, &PaneCategoryBaseFunction::combinedCountAndSpecialCountTextStringChanged);
        context.createNewPerson();
        context.processPendingChanges();
        QCOMPARE(proxySpy.count(), 1);
        QCOMPARE(proxy->functionForProperties()->countToDisplay(), 3);
    }

    void overdueToDos_data()
    {
        QTest::addColumn<int>("dueInDays"); // relative to today; 999: no due date
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("overdue");
        // -1 puts the due date one day before the fixed today, which is overdue unless the to-do
        // is done. A to-do due today is not overdue yet, and one without a date cannot become so.
        QTest::newRow("due yesterday, open") << -1 << false << 1;
        QTest::newRow("due yesterday, done") << -1 << true << 0;
        QTest::newRow("due today") << 0 << false << 0;
        QTest::newRow("no due date") << 999 << false << 0;
    }
    void overdueToDos()
    {
        QFETCH(int, dueInDays);
        QFETCH(bool, done);
        QFETCH(int, overdue);
        // A fixed day instead of the clock, given to the observer below, so that the result does
        // not depend on when the test runs.
        const QDate today(2026, 3, 10);
        ManagedObjectContext context;
        BaseObject *toDo = context.createNewToDo();
        if (dueInDays != 999)
            QVERIFY(toDo->setValue("dueDate", today.addDays(dueInDays)));
        if (done) {
            // Being done is not a flag of the to-do: it is linked to a status object, which is
            // recognised by its identifier.
            BaseObject *status = context.insertNewObject("ConclusionToDoStatusType");
            status->setValue("identifier", QStringLiteral("_ToDoStatus_Done"));
            toDo->setToOne("statusConclusionType", status);
        }
        context.processPendingChanges();
        PaneCategoryCountObserver observer(&context);
        // Has to come before initialQueryCounts(), as the overdue count is worked out there from
        // the provider's day.
        observer.setCurrentDateProvider([today] { return today; });
        const auto table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(&context, &observer);
        observer.initialQueryCounts();
        PaneCategoryFunction *toDos = row(table, "EditToDo");
        // The total takes in to-dos that are done; just the special count leaves them out.
        QCOMPARE(toDos->countToDisplay(), 1);
        QCOMPARE(toDos->specialCountToDisplay(), overdue);
        // With nothing overdue the second part of the text is dropped rather than shown as 0.
        QCOMPARE(toDos->combinedCountAndSpecialCountTextString(),
                 overdue ? QStringLiteral("1 To-Do, 1 overdue") : QStringLiteral("1 To-Do"));
    }

    void overdueCountFollowsStatusAndDay()
    {
        // Not const, because the provider further down captures it by reference: changing this
        // variable moves the observer's day. It is declared before the observer and so outlives
        // it.
        QDate today(2026, 3, 10);
        ManagedObjectContext context;
        BaseObject *toDo = context.createNewToDo();
        toDo->setValue("dueDate", today);
        context.processPendingChanges();
        PaneCategoryCountObserver observer(&context);
        observer.setCurrentDateProvider([&today] { return today; });
        const auto table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(&context, &observer);
        observer.initialQueryCounts();
        PaneCategoryFunction *toDos = row(table, "EditToDo");
        QCOMPARE(toDos->specialCountToDisplay(), 0);
        // The next day the same to-do is overdue, without any change to the tree.
        today = today.addDays(1);
        // The observer asks the provider again and sees a later day. The to-do was due on the day
        // before, so the special count goes from 0 to 1.
        observer.checkForDayChange();
        QCOMPARE(toDos->specialCountToDisplay(), 1);
        // Marking it done takes it out.
        BaseObject *status = context.insertNewObject("ConclusionToDoStatusType");
        status->setValue("identifier", QStringLiteral("_ToDoStatus_Done"));
        toDo->setToOne("statusConclusionType", status);
        // This time the count falls because of a change in the tree, not because of the date, so
        // it has to arrive without another call to the observer.
        context.processPendingChanges();
        QCOMPARE(toDos->specialCountToDisplay(), 0);
    }

    void observerStopsWithItsContext()
    {
        // On the heap, so that it can be deleted while the observer and the table still exist.
        auto *context = new ManagedObjectContext;
        PaneCategoryCountObserver observer(context);
        const auto table = MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(context, &observer);
        observer.initialQueryCounts();
        delete context;
        // Nothing tells the observer explicitly; it must notice the deletion by itself and drop
        // its pointer, or the query below would work on a destroyed context.
        QCOMPARE(observer.managedObjectContext(), nullptr);
        observer.requeryAllCounts(); // nothing to count, nothing breaks
    }
};

ALR_TEST_MAIN(TestFunctionTable)
#include "tst_functiontable.moc"
