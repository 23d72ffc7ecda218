// The change log pane in a main window over a saved database: the placeholder of an empty log,
// the words, kind and state filters typed and picked as a user does, newest or oldest first,
// reveal, delete, the purges with their question, the expanded entries and scroll position
// coming back through the path, a read-only database, and the change-log popover of the
// person pane.

#include "app/MainWindow.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ControlsMenuPresenter.h"
#include "controls/PlaceholderView.h"
#include "core/database/DatabaseChangesController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "editor/panes/BaseEditFunctionPaneController.h"
#include "freeform/FreeformControlsBorderedNSTextField.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/widgets/PopoverWindow.h"
#include "panes/PathPaneContainerController.h"
#include "research/ChangeLogPane.h"
#include "research/ChangeLogWidget.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"
#include "platform/UserDefaults.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Spins a nested event loop for the given milliseconds, so timers, posted events and animations of
// the window run while the test stands still. It waits for a time and not for a condition; callers
// that need a condition call it in short slices and look again after each.
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Finds the first message box now on screen, or null when there is none, so a caller can poll it
// until the question comes up.
QMessageBox *openAlert()
{
    // Boxes that have a parent widget are found as descendants of the top-level windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        for (QMessageBox *box : w->findChildren<QMessageBox *>())
            if (box->isVisible())
                return box;
    // findChildren leaves out the widget it is called on, so a box without a parent needs this
    // second pass over the top-level widgets themselves.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// A database package with a tree in it, a window over it, and the change log opened from its
// sidebar function.
struct LogWindow
{
    // Sample imports the fixture's tree, Large generates 10000 persons, and Empty leaves the new
    // database as it is.
    enum Tree { Sample, Large, Empty };
    // Brings everything up in dependency order: the package, its context, the tree, the optional
    // read-only switch, then the window and the log pane. A QVERIFY that fails in here returns
    // from the constructor at that point, leaving the later members null.
    explicit LogWindow(Tree tree = Empty, bool readOnly = false)
    {
        package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("Log.alrpkg"))));
        // open, save and setIsInReadOnlyMode are all checked with a negation: a result that tests
        // true means failure.
        QVERIFY(!package->open());
        context = package->managedObjectContext();
        if (tree == Sample) {
            QVERIFY(SampleTreeFixture::importSampleTree(context));
        } else if (tree == Large) {
            // Keeps the 10000 generated persons from being registered as undo steps. Registration
            // is switched on again before the window exists, so the edits of the test itself are
            // undoable.
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context, options);
            context->setUndoRegistrationEnabled(true);
        }
        // Pending changes are processed first and the undo group closed after them, so the setup
        // does not share a group with the first edit of a test.
        context->processPendingChanges();
        context->closeUndoGroup();
        if (readOnly) {
            // The tree is written to disk first and the mode switched afterwards; the window is
            // then built over a package that is already read-only.
            QVERIFY(!package->save());
            QVERIFY(!package->setIsInReadOnlyMode(true));
        }
        window = std::make_unique<MainWindow>(context, package.get(), QStringLiteral("Log"));
        window->resize(1100, 720);
        window->initializeContent();
        window->show();
        // The tests ask isVisible() and click at widget coordinates, which needs a window that is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        openLog();
    }
    // Takes things down in the reverse order of their making, with the window still alive while
    // its floating widgets close.
    ~LogWindow()
    {
        // The hook is static and would outlive this object, so a purge of one test could otherwise
        // pick menu items in the next.
        ControlsMenuPresenter::setHookForTesting({});
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        // Null when a check in the constructor failed before the window was made.
        if (window)
            window->teardown();
        // The window was given the context and the package as plain pointers, so it has to go
        // before the package does.
        window.reset();
        package.reset();
    }
    // Selects the function in the sidebar and waits until its pane and outline exist, at most 100
    // rounds of 30 ms, about three seconds. Besides the constructor, the undo and redo test calls
    // it to come back from the person editor.
    void openLog()
    {
        window->selectFunctionWithIdentifier(QStringLiteral("ChangeLog"));
        for (int i = 0; i < 100 && !(pane() && pane()->outlineView()); ++i)
            runEventLoop(30);
        QVERIFY(pane() && pane()->outlineView());
        // Time for the new pane to settle before the first click or check.
        runEventLoop(150);
    }
    // Null while another kind of pane is current, which the reveal test uses to see that the log
    // has been left. It is looked up anew on each call because navigation can put a different pane
    // object in place.
    ChangeLogPane *pane() const
    {
        return qobject_cast<ChangeLogPane *>(window->pathPaneContainerController()->currentPaneController());
    }
    // A user change, one undo step, and the pane's refresh after it.
    void edit(const std::function<void()> &change)
    {
        change();
        // Processing comes before closing the group, so that what the change set off belongs to
        // the same undo step.
        context->processPendingChanges();
        context->closeUndoGroup();
        // The pane refreshes with a delay after a change. The 80 ms on top let that timer fire and
        // the model reset before the caller reads its rows.
        runEventLoop(ChangeLogPane::RefreshDelayMSecs + 80);
    }
    // Creates the person and sets both names inside one edit, so a new person makes one entry in
    // the log; 40 calls give the 40 rows the reveal test counts on.
    Person *person(const QString &first, const QString &last = {})
    {
        Person *p = nullptr;
        edit([&] {
            p = context->createNewPerson();
            p->setFirstName(first);
            p->setLastName(last);
        });
        return p;
    }
    // One name for each top-level entry, in the order of the model and with repeats. The name is
    // the one stored in the entry: after Cleo becomes Cleopatra, her older entries still say Cleo.
    QStringList listedNames() const
    {
        QStringList names;
        for (BaseObject *e : pane()->outlineModel()->entries())
            names << e->value(QStringLiteral("objectName")).toString();
        return names;
    }
    // For checks that care about who is listed and not about order or number of entries. Expected
    // lists must be in the order of sort(), which compares character codes: "Zoe Smith" comes
    // before "Zoë Ångström" since e is less than ë.
    QStringList distinctListedNames() const
    {
        QStringList names = listedNames();
        names.removeDuplicates();
        names.sort();
        return names;
    }
    // Replaces the words in the search field by real key events and waits until the delayed search
    // has run.
    void typeSearch(const QString &text)
    {
        QLineEdit *field = pane()->searchField();
        QVERIFY(field && field->isVisible());
        field->selectAll();
        // Clears what was selected, so an empty text leaves an empty field and thereby ends the
        // search.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        runEventLoop(ChangeLogPane::SearchDelayMSecs + 80);
    }
    // Picks the row of an options pop-up with the keyboard, as a user does.
    void pickOption(const char *popUpName, int row)
    {
        ButtonBarButton *options = pane()->optionsButton();
        QVERIFY(options && options->isVisible());
        QTest::mouseClick(options, Qt::LeftButton);
        runEventLoop(60);
        QComboBox *box = nullptr;
        // The options open in a popover with a top-level window of its own, so the pop-up is
        // searched for by object name below each top-level widget. Hidden ones are passed over.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *found = w->findChild<QComboBox *>(QString::fromLatin1(popUpName)); found && found->isVisible())
                box = found;
        QVERIFY(box);
        box->setFocus();
        // Home goes to row 0 whatever was chosen before, then each Down moves on by one: row 2 is
        // Home, Down, Down.
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        // Down passes over rows that cannot be selected, so the row reached is checked and not
        // assumed.
        QCOMPARE(box->currentIndex(), row);
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        // A click right after the popover closed would only close it again.
        runEventLoop(BaseFloatingWidget::VeryRecentlyMilliseconds + 100);
    }
    // Clicks the middle of a row with the mouse; pass ControlModifier to add the row to the
    // selection instead of replacing it.
    void clickRow(const QModelIndex &index, Qt::KeyboardModifiers modifiers = {})
    {
        QTreeView *view = pane()->outlineView();
        // Must come before visualRect(): the rectangle is in viewport coordinates, and a row out
        // of view would put the click outside the viewport.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(index).center());
    }
    // Chooses the purge menu's item at that position and answers its question.
    void purge(int itemIndex, bool confirm)
    {
        ButtonBarPopUpButton *button = pane()->purgePopupButton();
        QVERIFY(button && button->isVisible() && button->isEnabled());
        // The hook receives the menu of the button and triggers the wanted item itself. It stays
        // installed after this method returns, until the next purge or the destructor replaces it,
        // so itemIndex is captured by value.
        ControlsMenuPresenter::setHookForTesting([itemIndex](QMenu *menu, const QPoint &, QWidget *) {
            QList<QAction *> items;
            // Separators are not counted. In the menu all, separator, deleted, separator, year,
            // month, week, day, hour, position 1 is the deleted objects and position 6 is the
            // hour.
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    items << a;
            // value() gives null for a position past the end; nothing is triggered then, and the
            // check for the alert below fails.
            QAction *chosen = items.value(itemIndex);
            if (chosen)
                chosen->trigger();
            return chosen;
        });
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        QMessageBox *box = nullptr;
        // The question may come up a little after the click, so it is polled for, up to 40 times
        // 20 ms.
        for (int i = 0; i < 40 && !(box = openAlert()); ++i)
            runEventLoop(20);
        QVERIFY(box);
        // When confirming, the first button serves if none has the accept role. When declining
        // there is no such fallback, and a box without a reject button fails the check.
        QAbstractButton *answer = confirm ? box->buttons().value(0) : nullptr;
        for (QAbstractButton *b : box->buttons())
            if (confirm ? box->buttonRole(b) == QMessageBox::AcceptRole
                        : box->buttonRole(b) == QMessageBox::RejectRole)
                answer = b;
        QVERIFY(answer);
        answer->click();
        runEventLoop(ChangeLogPane::RefreshDelayMSecs + 80);
    }

    // Declared first and so destroyed last: the folder is removed after the package that lives in
    // it is gone.
    QTemporaryDir dir;
    std::unique_ptr<CoreDataPackageController> package;
    // Comes from the package and is not deleted here; it must not be used once the package is
    // reset.
    ManagedObjectContext *context = nullptr;
    std::unique_ptr<MainWindow> window;
};

} // namespace

// Each test builds its own LogWindow and so starts from a fresh database in its own folder; a slot
// ending in _data supplies the rows for the test of the same name. What outlives a LogWindow, such
// as settings and appearance, is put back in cleanup().
class TestChangeLogPane : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after every test function and every data row, also when a check failed and
    // the test returned early.
    void cleanup()
    {
        // Needed after the placeholder test, which ends with the dark appearance still on.
        TestSupport::setDarkAppearance(false);
        // The options are settings of the pane class; each test starts with the defaults.
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        for (const QString &key : defaults.allKeys())
            if (key.startsWith(QLatin1String("ChangeLogPane")))
                defaults.removeObjectForKey(key);
    }
    void emptyLogShowsThePlaceholderUntilTheFirstChange();
    void searchWordsAreValues_data();
    void searchWordsAreValues();
    void typingRefiltersOnceTheWordsAreIn();
    void kindAndStateFilters();
    void sortingFollowsTheOption();
    void revealOpensTheEditorAndTheViewComesBack();
    void deleteRemovesSelectedItems();
    void purgesAskFirst();
    void readOnlyHasNoPurgeOrDelete();
    void personPaneButtonShowsTheObjectsChanges();
    void editorEditUndoAndRedoEachHaveTheirEntry();
    void searchFindsValuesAndSaysWhenNothingMatches_data();
    void searchFindsValuesAndSaysWhenNothingMatches();
    void opensOverALargeTree();
};

// Follows the pane from an empty log to its first entry, taking pictures of both states in light
// and dark.
void TestChangeLogPane::emptyLogShowsThePlaceholderUntilTheFirstChange()
{
    LogWindow w(LogWindow::Sample);
    ChangeLogPane *pane = w.pane();
    // The import of the tree is not in the log.
    QVERIFY(pane->outlineModel()->entries().empty());
    QVERIFY(pane->currentPlaceholderView() && pane->currentPlaceholderView()->isVisible());
    QVERIFY(!pane->outlineView()->isVisible());
    // Purging needs entries, while reveal and delete need a selection; an empty log offers
    // neither.
    QVERIFY(!pane->purgePopupButton()->isEnabled());
    QVERIFY(!pane->revealButton()->isEnabled());
    QVERIFY(!pane->deleteButton()->isEnabled());
    runEventLoop(900); // the placeholder has faded in
    TestSupport::grabToPng(w.window.get(), QStringLiteral("changelog_empty_light"));
    TestSupport::setDarkAppearance(true);
    runEventLoop(100);
    TestSupport::grabToPng(w.window.get(), QStringLiteral("changelog_empty_dark"));
    TestSupport::setDarkAppearance(false);

    Person *p = w.context->startPerson();
    QVERIFY(p);
    // Changes one attribute of a person who is already in the tree, which must give exactly one
    // entry. LogWindow::edit is not used because it would wait for the refresh, and the state
    // before the refresh is checked too.
    p->setFirstName(p->firstName() + QStringLiteral("ine"));
    w.context->processPendingChanges();
    w.context->closeUndoGroup();
    // Refreshed a little later, once for the burst.
    QVERIFY(pane->currentPlaceholderView());
    runEventLoop(ChangeLogPane::RefreshDelayMSecs + 80);
    QVERIFY(!pane->currentPlaceholderView());
    QVERIFY(pane->outlineView()->isVisible());
    QCOMPARE(pane->outlineModel()->rowCount(), 1);
    QVERIFY(pane->purgePopupButton()->isEnabled());
    pane->outlineView()->expandAll();
    runEventLoop(30);
    TestSupport::grabToPng(w.window.get(), QStringLiteral("changelog_entries_light"));
    TestSupport::setDarkAppearance(true);
    runEventLoop(50);
    TestSupport::grabToPng(w.window.get(), QStringLiteral("changelog_entries_dark"));
}

// Each row has the typed words and the names they must leave in the list, sorted as
// distinctListedNames() returns them.
void TestChangeLogPane::searchWordsAreValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("two words, any case and accents")
        << "zoe ANGSTROM" << QStringList{QStringLiteral("Zoë Ångström")};
    // The plain e finds ë as well, so both persons are listed.
    QTest::newRow("one word") << "zoe" << QStringList{QStringLiteral("Zoe Smith"), QStringLiteral("Zoë Ångström")};
    // Every word has to occur, in any order: Zoë Ångström has "zoe" but no "smith" and drops out.
    QTest::newRow("words in any order") << "smith zoe" << QStringList{QStringLiteral("Zoe Smith")};
    // Quotes, percent signs and AND can have a meaning of their own in a query; this row and the
    // next three check that they are taken as plain text.
    QTest::newRow("double quote") << "\"hi\"" << QStringList{QStringLiteral("Said \"hi\"")};
    QTest::newRow("percent sign") << "100%" << QStringList{QStringLiteral("Quite 100%")};
    // As a wildcard the sign would match all five persons; as text it matches one.
    QTest::newRow("percent alone") << "%" << QStringList{QStringLiteral("Quite 100%")};
    QTest::newRow("AND is a word") << "AND" << QStringList{QStringLiteral("Tom AND Jerry")};
    QTest::newRow("nothing") << "xyz" << QStringList{};
    // Spaces hold no word, so nothing is filtered and all five persons stay.
    QTest::newRow("spaces only") << "   "
                                 << QStringList{QStringLiteral("Quite 100%"), QStringLiteral("Said \"hi\""),
                                                QStringLiteral("Tom AND Jerry"), QStringLiteral("Zoe Smith"),
                                                QStringLiteral("Zoë Ångström")};
}

// Sets up the same five persons for each row, then types the words of that row.
void TestChangeLogPane::searchWordsAreValues()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    LogWindow w;
    w.person(QStringLiteral("Zoë"), QStringLiteral("Ångström"));
    w.person(QStringLiteral("Zoe"), QStringLiteral("Smith"));
    w.person(QStringLiteral("Said"), QStringLiteral("\"hi\""));
    w.person(QStringLiteral("Quite"), QStringLiteral("100%"));
    // First and last name are joined by a space, which gives the listed name "Tom AND Jerry".
    w.person(QStringLiteral("Tom"), QStringLiteral("AND Jerry"));
    w.typeSearch(typed);
    QCOMPARE(w.distinctListedNames(), found);
    // The placeholder has to be there exactly when the list is empty, so this holds for rows with
    // and without matches.
    QCOMPARE(w.pane()->currentPlaceholderView() != nullptr, found.isEmpty());
}

// Checks that the search runs once after a burst of keys and not for each key.
void TestChangeLogPane::typingRefiltersOnceTheWordsAreIn()
{
    LogWindow w;
    w.person(QStringLiteral("Zoë"), QStringLiteral("Ångström"));
    w.person(QStringLiteral("Zoe"), QStringLiteral("Smith"));
    w.person(QStringLiteral("Tom"), QStringLiteral("Smith"));
    QLineEdit *field = w.pane()->searchField();
    int resets = 0;
    // A rebuild of the list shows as a reset of the model, so counting resets counts the searches
    // carried out.
    connect(w.pane()->outlineModel(), &QAbstractItemModel::modelReset, this, [&] { ++resets; });
    // Typed directly and not through typeSearch(), which would wait until the search is over.
    // Eight keys must give a single reset.
    QTest::keyClicks(field, QStringLiteral("smith zo"));
    // Still the whole log while the keys come in, then the matching entries at once.
    QCOMPARE(w.distinctListedNames().size(), 3);
    QCOMPARE(resets, 0);
    runEventLoop(ChangeLogPane::SearchDelayMSecs + 80);
    QCOMPARE(resets, 1);
    // "zo" is an unfinished word and still matches Zoe. Zoë Ångström lacks "smith" and Tom Smith
    // lacks "zo".
    QCOMPARE(w.distinctListedNames(), QStringList{QStringLiteral("Zoe Smith")});
    // A change to the tree while the words stand is filtered like the rest.
    w.person(QStringLiteral("Zora"), QStringLiteral("Smithson"));
    QCOMPARE(w.distinctListedNames(),
             (QStringList{QStringLiteral("Zoe Smith"), QStringLiteral("Zora Smithson")}));
}

// Sets up entries of persons, families and a source, with one of the two families deleted again,
// then combines the two filters.
void TestChangeLogPane::kindAndStateFilters()
{
    LogWindow w;
    Person *a = w.person(QStringLiteral("Ann"));
    Person *b = w.person(QStringLiteral("Bob"));
    Family *kept = nullptr;
    Family *gone = nullptr;
    w.edit([&] { kept = w.context->createNewFamilyWithMan(a, b); });
    w.edit([&] { gone = w.context->createNewFamilyWithMan(b, nullptr); });
    // Read before the family is removed, because the object should not be asked for its ID
    // afterwards.
    const QString goneID = gone->uniqueID();
    w.edit([&] { w.context->removeFamily(gone); });
    w.edit([&] { w.context->createNewSourceAndAssignDefaultTemplate(false)->setValue(QStringLiteral("title"), QStringLiteral("Census")); });

    // Collects the kinds in the list as a set. Comparing with a set of one kind also fails for an
    // empty list, so these checks cannot pass by finding nothing.
    auto listedKinds = [&] {
        QSet<QString> kinds;
        for (BaseObject *e : w.pane()->outlineModel()->entries())
            kinds.insert(e->value(QStringLiteral("objectEntityName")).toString());
        return kinds;
    };
    w.pickOption("typesPopUp", 2); // families
    QCOMPARE(listedKinds(), QSet<QString>{QStringLiteral("Family")});
    // The families filter still stands, so the two filters apply together and leave the entries of
    // the removed family.
    w.pickOption("statesPopUp", 2); // already deleted
    // Without this the loop below would pass on an empty list.
    QVERIFY(!w.pane()->outlineModel()->entries().empty());
    for (BaseObject *e : w.pane()->outlineModel()->entries())
        QCOMPARE(e->value(QStringLiteral("objectUniqueID")).toString(), goneID);
    w.pickOption("statesPopUp", 1); // still present
    // The state is that of the object now and not at the time of the entry: the creation of the
    // removed family is hidden here along with its removal.
    for (BaseObject *e : w.pane()->outlineModel()->entries())
        QCOMPARE(e->value(QStringLiteral("objectUniqueID")).toString(), kept->uniqueID());
    // The filter for present objects is still on here and for the persons below; the source and
    // both persons exist, so they stay listed.
    w.pickOption("typesPopUp", 3); // sources
    QCOMPARE(listedKinds(), QSet<QString>{QStringLiteral("Source")});
    w.pickOption("typesPopUp", 1); // persons
    QCOMPARE(listedKinds(), QSet<QString>{QStringLiteral("Person")});
    // Kept for the next pane of the class.
    QCOMPARE(w.pane()->preferenceValue(ChangeLogPane::IncludedEntryTypesKey).toInt(), 1);
    w.pickOption("typesPopUp", 0);
    w.pickOption("statesPopUp", 0);
}

void TestChangeLogPane::sortingFollowsTheOption()
{
    LogWindow w;
    w.person(QStringLiteral("First"));
    // Puts some time between the two entries, as their order goes by date.
    runEventLoop(20);
    w.person(QStringLiteral("Second"));
    // Nothing has been picked yet, so this is the default order, newest first.
    QCOMPARE(w.listedNames(), (QStringList{QStringLiteral("Second"), QStringLiteral("First")}));
    w.pickOption("sortingPopUp", 1);
    QCOMPARE(w.listedNames(), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    w.pickOption("sortingPopUp", 0);
    QCOMPARE(w.listedNames(), (QStringList{QStringLiteral("Second"), QStringLiteral("First")}));
}

// Leaves the log through the reveal button and returns through the history, comparing the open
// entries and the scroll position before and after.
void TestChangeLogPane::revealOpensTheEditorAndTheViewComesBack()
{
    LogWindow w;
    QList<Person *> persons;
    // Forty entries make the list longer than the view, so that it can scroll. Newest come first,
    // so row 30 is the person made as number 39 - 30 = 9, "Person09".
    for (int i = 0; i < 40; ++i)
        persons << w.person(QStringLiteral("Person%1").arg(i, 2, 10, QLatin1Char('0')));
    ChangeLogPane *pane = w.pane();
    QCOMPARE(pane->outlineModel()->rowCount(), 40);
    QTreeView *view = pane->outlineView();
    // Kept to check at the end that the same entry object is again in row 30.
    BaseObject *entry = pane->outlineModel()->entries()[30];
    view->collapseAll();
    view->expand(pane->outlineModel()->index(30, 0));
    w.clickRow(pane->outlineModel()->index(30, 0));
    QVERIFY(pane->revealButton()->isEnabled());
    // A sub-entry cannot be revealed.
    w.clickRow(pane->outlineModel()->index(0, 0, pane->outlineModel()->index(30, 0)));
    QVERIFY(!pane->revealButton()->isEnabled());
    // Reveal works on the selection, so the entry itself has to be selected again after the
    // sub-entry.
    w.clickRow(pane->outlineModel()->index(30, 0));
    // Two entries opened, the list scrolled to the middle.
    view->expand(pane->outlineModel()->index(3, 0));
    // Done after the clicks and the expanding, since clickRow() scrolls and an opened entry
    // changes the maximum.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    const int scrolled = view->verticalScrollBar()->value();
    // A fresh list stands at 0, so a position of 0 would make the comparison at the end prove
    // nothing.
    QVERIFY(scrolled > 0);
    QTest::mouseClick(pane->revealButton(), Qt::LeftButton);
    // pane() turns null as soon as another kind of pane is current.
    for (int i = 0; i < 100 && w.pane(); ++i)
        runEventLoop(30);
    BaseFunctionPaneController *editor = w.window->pathPaneContainerController()->currentPaneController();
    QVERIFY(editor);
    QCOMPARE(editor->className(), QStringLiteral("EditPersonPane"));

    // Back through the history: the same entries open, the same place.
    QVERIFY(w.window->canGoBackInHistory());
    w.window->goBackInHistory();
    for (int i = 0; i < 100 && !(w.pane() && w.pane()->outlineView()); ++i)
        runEventLoop(30);
    // Waits past the refresh delay as well, so the restored state is checked after any refresh
    // that follows the opening.
    runEventLoop(ChangeLogPane::RefreshDelayMSecs + 150);
    // Pane, view and model are fetched again; the pointers from before the navigation may belong
    // to a pane that is gone.
    pane = w.pane();
    QVERIFY(pane);
    view = pane->outlineView();
    QVERIFY(view->isExpanded(pane->outlineModel()->index(3, 0)));
    QVERIFY(view->isExpanded(pane->outlineModel()->index(30, 0)));
    // Row 10 was left closed, which rules out that the view simply opened everything.
    QVERIFY(!view->isExpanded(pane->outlineModel()->index(10, 0)));
    QCOMPARE(view->verticalScrollBar()->value(), scrolled);
    QCOMPARE(pane->outlineModel()->entries()[30], entry);
}

// Deletes a whole entry and a single sub-entry of another one in the same step.
void TestChangeLogPane::deleteRemovesSelectedItems()
{
    LogWindow w;
    // Three edits give three entries, from the newest: "Cleopatra Nile", "Cleo Nile" and "Cleo".
    Person *p = w.person(QStringLiteral("Cleo"));
    w.edit([&] { p->setLastName(QStringLiteral("Nile")); });
    w.edit([&] { p->setFirstName(QStringLiteral("Cleopatra")); });
    ChangeLogPane *pane = w.pane();
    QCOMPARE(pane->outlineModel()->rowCount(), 3);
    QTreeView *view = pane->outlineView();
    // A sub-entry can be clicked only while its entry is open.
    view->expandAll();
    // The newest entry and a sub-entry of the oldest.
    const QModelIndex newest = pane->outlineModel()->index(0, 0);
    const QModelIndex oldest = pane->outlineModel()->index(2, 0);
    const int oldestSubs = pane->outlineModel()->rowCount(oldest);
    QVERIFY(oldestSubs >= 1);
    w.clickRow(newest);
    // Control adds to the selection; a plain click would drop the newest entry from it.
    w.clickRow(pane->outlineModel()->index(0, 0, oldest), Qt::ControlModifier);
    QCOMPARE(int(pane->selectedItems().size()), 2);
    QVERIFY(pane->deleteButton()->isEnabled());
    QTest::mouseClick(pane->deleteButton(), Qt::LeftButton);
    runEventLoop(ChangeLogPane::RefreshDelayMSecs + 80);
    // Of three entries one is gone. The entry that lost a sub-entry stays.
    QCOMPARE(pane->outlineModel()->rowCount(), 2);
    // Counted in the context too, so the entry has left the database and not just the list.
    QCOMPARE(w.context->countForEntity(QStringLiteral("ChangeLogEntry")), 2);
    const QStringList names = w.listedNames();
    QCOMPARE(names, (QStringList{QStringLiteral("Cleo Nile"), QStringLiteral("Cleo")}));
    // The oldest entry moved up from row 2 to row 1 when the newest was deleted.
    QCOMPARE(pane->outlineModel()->rowCount(pane->outlineModel()->index(1, 0)), oldestSubs - 1);
    // The person is unchanged and the deletion is not an undo step.
    QCOMPARE(p->firstName(), QStringLiteral("Cleopatra"));
}

// Runs three of the purges one after the other on four entries: three new persons and the removal
// of one of them.
void TestChangeLogPane::purgesAskFirst()
{
    LogWindow w;
    Person *old = w.person(QStringLiteral("Old"));
    Person *recent = w.person(QStringLiteral("Recent"));
    Person *gone = w.person(QStringLiteral("Gone"));
    w.edit([&] { w.context->removePerson(gone); });
    // Old's entry dates from two hours ago.
    const ObjectList entries = w.context->allObjectsOfEntity(QStringLiteral("ChangeLogEntry"));
    // Backdates the entry by 7200 seconds, past the limit of one hour. Undo recording is off
    // meanwhile, and the count of four below shows that this made no entry of its own.
    for (BaseObject *e : entries)
        if (e->value(QStringLiteral("objectUniqueID")).toString() == old->uniqueID())
            w.context->withoutUndoRecording([&] {
                e->setValue(QStringLiteral("date"), QDateTime::currentDateTimeUtc().addSecs(-7200));
            });
    w.context->processPendingChanges();
    runEventLoop(ChangeLogPane::RefreshDelayMSecs + 80);
    QCOMPARE(w.pane()->outlineModel()->rowCount(), 4);

    // The menu: all, deleted objects, then year, month, week, day, hour.
    QMenu *menu = w.pane()->purgeMenu();
    QVERIFY(menu);
    QStringList titles;
    for (QAction *a : menu->actions())
        titles << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Seven purges and two separators.
    QCOMPARE(titles.size(), 9);
    QCOMPARE(titles.at(1), QStringLiteral("-"));
    QCOMPARE(titles.at(3), QStringLiteral("-"));

    // Position 6 is the last item when separators are left out. Declining must leave all four
    // entries.
    w.purge(6, false); // older than an hour, declined
    QCOMPARE(w.pane()->outlineModel()->rowCount(), 4);
    w.purge(6, true); // older than an hour
    // Old's entry is gone. Gone still has two entries, creation and removal, which count as one
    // distinct name.
    QCOMPARE(w.distinctListedNames(), (QStringList{QStringLiteral("Gone"), QStringLiteral("Recent")}));
    w.purge(1, true); // of deleted objects
    // Both entries of the removed person go, including the one from when it was created.
    QCOMPARE(w.distinctListedNames(), QStringList{QStringLiteral("Recent")});
    QCOMPARE(DatabaseChangesController::objectToPresentForEdit(w.pane()->outlineModel()->entries()[0]),
             recent);
    w.purge(0, true); // everything
    QCOMPARE(w.pane()->outlineModel()->rowCount(), 0);
    QVERIFY(w.pane()->currentPlaceholderView());
    QVERIFY(!w.pane()->purgePopupButton()->isEnabled());
    // The purges removed entries and no persons: Old and Recent are still in the tree.
    QCOMPARE(w.context->personCountInContext(), 2);
}

// A read-only database keeps reveal and search. The purge and delete buttons may be missing or
// hidden, and either passes.
void TestChangeLogPane::readOnlyHasNoPurgeOrDelete()
{
    LogWindow w(LogWindow::Empty, true);
    ChangeLogPane *pane = w.pane();
    QVERIFY(pane->revealButton() && pane->revealButton()->isVisible());
    QVERIFY(!pane->purgePopupButton() || !pane->purgePopupButton()->isVisible());
    QVERIFY(!pane->deleteButton() || !pane->deleteButton()->isVisible());
    QVERIFY(pane->searchField() && pane->searchField()->isVisible());
}

// Opens the popover from the button in the person editor and closes it with the same button.
void TestChangeLogPane::personPaneButtonShowsTheObjectsChanges()
{
    // The presenter is set for the pane class and not for one window, so it is taken away again at
    // the end of the test.
    ChangeLogWidget::installAsChangeLogPresenter();
    LogWindow w;
    Person *p = w.person(QStringLiteral("Dana"));
    w.edit([&] { p->setLastName(QStringLiteral("Reed")); });
    // Goes to the person's editor through the path, without a click in the log.
    w.window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
        objectEditFunctionPaneDescription(p));
    BaseFunctionPaneController *editor = nullptr;
    for (int i = 0; i < 100; ++i) {
        editor = w.window->pathPaneContainerController()->currentPaneController();
        if (editor && editor->className() == QLatin1String("EditPersonPane"))
            break;
        runEventLoop(30);
    }
    QVERIFY(editor);
    runEventLoop(100);
    ButtonBarButton *button = editor->changeLogButtonForBottomBar();
    QVERIFY(button && button->isVisible());
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    runEventLoop(100);
    ChangeLogWidget *widget = nullptr;
    // The popover is looked up among the floating widgets of this window and told apart by its
    // type.
    for (BaseFloatingWidget *f : BaseFloatingWidget::currentWidgetsInWindow(w.window.get()))
        if (auto *c = qobject_cast<ChangeLogWidget *>(f))
            widget = c;
    QVERIFY(widget);
    QCOMPARE(widget->objectForChanges(), p);
    // At least the creation and the last name set afterwards.
    QVERIFY(widget->changesCount() >= 2);
    QVERIFY(widget->popover());
    TestSupport::grabToPng(widget->popover(), QStringLiteral("changelog_popover"));
    // A second click on the button closes it.
    QTest::mouseClick(button, Qt::LeftButton);
    runEventLoop(100);
    QVERIFY(BaseFloatingWidget::currentWidgetsInWindow(w.window.get()).isEmpty());
    BaseFunctionPaneController::setChangeLogPresenter(nullptr);
}

namespace {

// The sub-entry rows of an entry as the outline shows them: "key: old  →  new".
QStringList shownChanges(ChangeLogPane *pane, int row)
{
    // Sub-entries are children of the entry's first column: column 0 has the key and column 1 the
    // text with the old and new value.
    ChangeLogPane_OutlineModel *model = pane->outlineModel();
    const QModelIndex entry = model->index(row, 0);
    QStringList out;
    for (int i = 0; i < model->rowCount(entry); ++i)
        out << model->index(i, 0, entry).data().toString() + QStringLiteral(": ")
                   + model->index(i, 1, entry).data().toString();
    return out;
}

} // namespace

// A name typed in the person editor, then Undo and Redo of the window: three entries, each
// with its values before and after, and the gender picked in the editor shown by its name.
void TestChangeLogPane::editorEditUndoAndRedoEachHaveTheirEntry()
{
    LogWindow w;
    Person *p = w.person(QStringLiteral("Ada"));
    // Set from code before the editor opens, so it is an entry of its own, older than the typed
    // change.
    w.edit([&] { p->setGender(Person::Male); });
    w.window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
        objectEditFunctionPaneDescription(p));
    BaseEditFunctionPaneController *editor = nullptr;
    // Waits for the editor to become current; the cast gives null for as long as the log is still
    // there.
    for (int i = 0; i < 100 && !editor; ++i) {
        editor = qobject_cast<BaseEditFunctionPaneController *>(
            w.window->pathPaneContainerController()->currentPaneController());
        runEventLoop(30);
    }
    QVERIFY(editor);
    // Typing and leaving a field depend on keyboard focus, which needs an active window.
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    // Switches the editor to editing, since the search below accepts only fields that are not
    // read-only.
    QTest::mouseClick(editor->editButtonBarButton(), Qt::LeftButton);
    runEventLoop(200);
    FreeformControlsBorderedNSTextField *field = nullptr;
    // The field is recognized by its content: visible, writable and holding "Ada".
    for (auto *candidate : w.window->findChildren<FreeformControlsBorderedNSTextField *>())
        if (candidate->isVisible() && !candidate->isReadOnly() && candidate->toPlainText() == QStringLiteral("Ada"))
            field = candidate;
    QVERIFY(field);
    // Sent to the viewport, which is the part of a scrolling text widget that receives the mouse.
    QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    // Selects the old name so that the typed one replaces it; otherwise "Ida" would be inserted
    // into "Ada".
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Ida"));
    // Leaves the field, after which the person must have the new name.
    QTest::keyClick(field, Qt::Key_Tab);
    runEventLoop(200);
    QCOMPARE(p->firstName(), QStringLiteral("Ida"));
    // Edit › Undo and Edit › Redo of the window.
    w.window->undo();
    runEventLoop(200);
    QCOMPARE(p->firstName(), QStringLiteral("Ada"));
    w.window->redo();
    runEventLoop(200);
    QCOMPARE(p->firstName(), QStringLiteral("Ida"));

    // The editor is still the current pane, so the log is opened again from the sidebar.
    w.openLog();
    ChangeLogPane *pane = w.pane();
    // Newest first: the redo, the undo, the edit, the gender, the new person.
    QCOMPARE(pane->outlineModel()->rowCount(), 5);
    QCOMPARE(shownChanges(pane, 0), QStringList{QStringLiteral("firstName: Ada  →  Ida")});
    // Undo does not take the entry of the edit away; it adds one with the two values swapped.
    QCOMPARE(shownChanges(pane, 1), QStringList{QStringLiteral("firstName: Ida  →  Ada")});
    QCOMPARE(shownChanges(pane, 2), QStringList{QStringLiteral("firstName: Ada  →  Ida")});
    QCOMPARE(shownChanges(pane, 3), QStringList{QStringLiteral("gender: (empty)  →  Male")});
    pane->outlineView()->expandAll();
    runEventLoop(50);
    TestSupport::grabToPng(w.window.get(), QStringLiteral("changelog_undo_redo"));
}

// The words are searched in the changed values as well as in the names. Each row gives the words
// and the persons whose entries match.
void TestChangeLogPane::searchFindsValuesAndSaysWhenNothingMatches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("a value before or after") << "abt 1852" << QStringList{QStringLiteral("Zoe Smith")};
    // One word comes from the name and the other from the date of the birth event.
    QTest::newRow("a name and a value") << "smith 1852" << QStringList{QStringLiteral("Zoe Smith")};
    // The gender is set as an enum value but found by the name shown for it.
    QTest::newRow("a gender by its name") << "female" << QStringList{QStringLiteral("Tom Jones")};
    QTest::newRow("nothing") << "1999" << QStringList{};
}

// Zoe gets a birth date and Tom a gender, so each of the two has one value the other lacks.
void TestChangeLogPane::searchFindsValuesAndSaysWhenNothingMatches()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    LogWindow w;
    Person *zoe = w.person(QStringLiteral("Zoe"), QStringLiteral("Smith"));
    Person *tom = w.person(QStringLiteral("Tom"), QStringLiteral("Jones"));
    w.edit([&] {
        zoe->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate(QStringLiteral("abt 1852"));
    });
    w.edit([&] { tom->setGender(Person::Female); });
    w.typeSearch(typed);
    QCOMPARE(w.distinctListedNames(), found);
    // Runs for the first data row. Tom now gets the same date with a capital A, which must match
    // "abt" and list him beside Zoe.
    if (typed == QLatin1String("abt 1852")) {
        // A change made while the words stand is searched by its values too.
        w.edit([&] {
            tom->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))->setDate(QStringLiteral("Abt 1852"));
        });
        QCOMPARE(w.distinctListedNames(), (QStringList{QStringLiteral("Tom Jones"), QStringLiteral("Zoe Smith")}));
    }
    PlaceholderView *placeholder = w.pane()->currentPlaceholderView();
    QCOMPARE(placeholder != nullptr, found.isEmpty());
    if (placeholder) {
        // The log has entries: the pane says that none matches, not that there are none.
        QCOMPARE(placeholder->title(), QStringLiteral("No Matching Changes"));
        // Lets the placeholder fade in before the picture is taken.
        runEventLoop(900);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("changelog_nothing_matches"));
        // Cleared words bring the log back.
        w.typeSearch(QString());
        QVERIFY(!w.pane()->currentPlaceholderView());
        QCOMPARE(w.distinctListedNames().size(), 2);
    }
}

// Opens the log over 10000 persons. The generated tree must leave the log empty, and one change
// must then give one entry that the search finds.
void TestChangeLogPane::opensOverALargeTree()
{
    LogWindow w(LogWindow::Large);
    QVERIFY(w.pane()->currentPlaceholderView());
    Person *p = w.context->anyPersonInContext();
    w.edit([&] { p->setFirstName(QStringLiteral("Changed")); });
    QCOMPARE(w.pane()->outlineModel()->rowCount(), 1);
    // Typed in lower case while the stored name is "Changed".
    w.typeSearch(QStringLiteral("changed"));
    QCOMPARE(w.pane()->outlineModel()->rowCount(), 1);
}

ALR_TEST_MAIN(TestChangeLogPane)
#include "tst_changelogpane.moc"
