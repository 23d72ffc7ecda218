/*
 * Exercises the search, sorting and scope bars over a sectioned list, along with a stand-alone
 * scope bar, a scope pop-up button and the sheet that edits scopes. Most tests build a Fixture,
 * put one of these widgets on its controller or context, act through clicks, menu actions or
 * direct calls, and compare the controller, the widget and the host's preferences. The preferences
 * map carries a choice from one bar to the next, so it has to be filled before a bar is built.
 * Scopes added, renamed or deleted directly in the context are followed by processPendingChanges
 * before the outcome is checked. The tests of scope deletion also share one user default, which
 * they remove again.
 */
#include "InspectorTestSupport.h"
#include "ListViewTestSupport.h"
#include "support/TestSupport.h"

#include "core/lists/SectionedListController.h"
#include "core/lists/SectionedListSearchOptions.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Scope.h"
#include "lists/inspector/SectionedListSearchView.h"
#include "lists/inspector/SectionedListSortAndSectioningView.h"
#include "lists/scopes/ScopeSelectionPopupButton.h"
#include "lists/scopes/ScopeSelectionView.h"
#include "lists/scopes/ScopesEditSheet.h"
#include "lists/scopes/SectionedListScopeSelectionView.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include <QAbstractButton>

#include <QMenu>
#include <QTest>

namespace {

// Flattens a menu into strings so that a test can compare it in one step: a separator becomes "-"
// and a checked item gets a trailing "*", as in "Ascending*".
QStringList menuTitles(QMenu *menu)
{
    QStringList titles;
    for (QAction *a : menu->actions())
        titles << (a->isSeparator() ? QStringLiteral("-")
                                    : a->text() + (a->isChecked() ? QStringLiteral("*") : QString()));
    return titles;
}

// Holds two persons, Ann Lee and Bo Ray, and a controller that lists them. The controller is
// declared after the context and is therefore destroyed before it.
struct Fixture
{
    ManagedObjectContext context;
    std::unique_ptr<SectionedListController> controller;
    Fixture()
    {
        ListViewTestSupport::prepareContext(context, QStringLiteral("BARS"));
        ListViewTestSupport::addPerson(context, QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        ListViewTestSupport::addPerson(context, QStringLiteral("Bo"), QStringLiteral("Ray"), 0);
        // The persons are processed before the controller is created, so it starts with both of
        // them.
        context.processPendingChanges();
        controller = std::make_unique<SectionedListController>(
            &context, QStringLiteral("Person"), SectionedListController::FetchListControllerMode);
    }
    // The controller is torn down while the context it works on is still alive.
    ~Fixture() { controller->teardown(); }
    // Returns a scope for persons that lives in the context, so callers don't delete it. Its
    // insertion is already processed, which lets a bar built next find it.
    Scope *addScope(const QString &name)
    {
        Scope *scope = Scope::createScopeWithName(name, QStringLiteral("Person"), &context);
        context.processPendingChanges();
        return scope;
    }
};

} // namespace

class TestSectionedListBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::isolateEnvironment(); }

    // Search bar

    void typingAndClearingFollowTheOptions()
    {
        Fixture f;
        SectionedListSearchView bar(QRect(0, 0, 300, 28), f.controller->searchOptions(), &f.context);
        QVERIFY(bar.clearButton()->isHidden());
        // The fraction is 0.5 while the field is empty and 1.0 once it holds text.
        QCOMPARE(bar.contentView()->searchIconFraction(), 0.5);
        bar.textField()->setText(QStringLiteral("An"));
        // Setting the field's text does not reach the options by itself, as
        // anotherFieldsEditIsIgnored shows, so the edit is reported by hand.
        bar.controlTextDidChange(bar.textField());
        QCOMPARE(f.controller->searchOptions()->searchString(), QStringLiteral("An"));
        QVERIFY(!bar.clearButton()->isHidden());
        QCOMPARE(bar.contentView()->searchIconFraction(), 1.0);
        // "An" matches Ann Lee but not Bo Ray.
        QCOMPARE(f.controller->numberOfListedObjects(), 1);
        bar.clearSearchString();
        QCOMPARE(f.controller->searchOptions()->searchString(), QString(""));
        // A null and an empty QString compare as equal, so the comparison above can't tell them
        // apart. This check pins that clearing leaves an empty string and not a null one.
        QVERIFY(!f.controller->searchOptions()->searchString().isNull());
        QVERIFY(bar.clearButton()->isHidden());
        QCOMPARE(bar.contentView()->searchIconFraction(), 0.5);
        bar.teardown();
        // A second teardown must do no harm, and the destructor still follows.
        bar.teardown();
    }

    // Qt Test runs the slot of the same name without "_data" once for each row added here.
    void optionsChangedElsewhereShowInTheField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << "Ray" << "Ray";
        QTest::newRow("null") << QString() << "";
    }
    void optionsChangedElsewhereShowInTheField()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        Fixture f;
        SectionedListSearchView bar(QRect(0, 0, 300, 28), f.controller->searchOptions(), &f.context);
        // Starting from "x" makes the next call a real change in both rows, including the null
        // one.
        f.controller->searchOptions()->setSearchString(QStringLiteral("x"));
        f.controller->searchOptions()->setSearchString(text);
        QCOMPARE(bar.searchString(), shown);
        // The clear button is hidden exactly when the field shows nothing.
        QCOMPARE(bar.clearButton()->isHidden(), shown.isEmpty());
    }

    void barOverOptionsWithTextShowsIt()
    {
        Fixture f;
        f.controller->searchOptions()->setSearchString(QStringLiteral("Lee"));
        // The text is set before the bar exists, so no change notice can reach it; the constructor
        // has to read the options itself.
        SectionedListSearchView bar(QRect(0, 0, 300, 28), f.controller->searchOptions(), &f.context);
        QCOMPARE(bar.searchString(), QStringLiteral("Lee"));
        QVERIFY(!bar.clearButton()->isHidden());
    }

    void anotherFieldsEditIsIgnored()
    {
        Fixture f;
        SectionedListSearchView bar(QRect(0, 0, 300, 28), f.controller->searchOptions(), &f.context);
        QLineEdit other;
        other.setText(QStringLiteral("zzz"));
        bar.textField()->setText(QStringLiteral("q"));
        // The bar's own field holds "q", but the report names a different field. Neither "q" nor
        // "zzz" may end up in the options.
        bar.controlTextDidChange(&other);
        QVERIFY(f.controller->searchOptions()->searchString().isEmpty());
    }

    void minimalHeightAndRaisedFrame()
    {
        // The three results fit the field height plus 4 with a floor of 22: 20 gives 24, while 17
        // would give 21 and 10 would give 14, so both are lifted to 22.
        QCOMPARE(SectionedListSearchView::minimalHeightForFieldHeight(17), 22);
        QCOMPARE(SectionedListSearchView::minimalHeightForFieldHeight(10), 22);
        QCOMPARE(SectionedListSearchView::minimalHeightForFieldHeight(20), 24);
        Fixture f;
        SectionedListSearchView bar(QRect(0, 0, 300, 28), f.controller->searchOptions(), &f.context);
        // A height of 5 is below the minimum, so the bar raises it instead of taking the frame as
        // given.
        bar.setFrame(QRect(0, 0, 300, 5));
        QCOMPARE(bar.height(), bar.minimalHeight());
        QCOMPARE(bar.textField()->x(), 30);
        // The field starts at 30 and is 300 - 78 = 222 wide, so it ends at 252 and leaves 48
        // pixels on the right.
        QCOMPARE(bar.textField()->width(), 300 - 78);
    }

    // Sort and sectioning bar

    void nothingStoredKeepsTheDefaultAscending()
    {
        Fixture f;
        RecordingInspectorHost host;
        // Read before the bar is built, because its constructor may change the controller's
        // choice.
        const QString defaultName = f.controller->currentObjectAttributeInformation().name();
        SectionedListSortAndSectioningView bar(QRect(0, 0, 300, 28), &host, f.controller.get());
        QCOMPARE(f.controller->currentObjectAttributeInformation().name(), defaultName);
        QVERIFY(!f.controller->useReversedSorting());
        QCOMPARE(bar.textField()->text(), defaultName);
    }

    void storedChoicesComeBack()
    {
        Fixture f;
        RecordingInspectorHost host;
        const auto infos = f.controller->objectAttributeInformations();
        QVERIFY(infos.size() > 1);
        // Both values must be stored before the bar is built, since it applies them to the
        // controller in its constructor.
        host.preferences.insert(SectionedListSortAndSectioningView::SectioningNameKey, infos.at(1).name());
        host.preferences.insert(SectionedListSortAndSectioningView::UseReversedSortingKey, true);
        SectionedListSortAndSectioningView bar(QRect(0, 0, 300, 28), &host, f.controller.get());
        QCOMPARE(f.controller->currentObjectAttributeInformation().name(), infos.at(1).name());
        QVERIFY(f.controller->useReversedSorting());
        QCOMPARE(bar.sortIconName(), QStringLiteral("SectionedListSortReversedIcon"));
    }

    void sortButtonTwiceRestoresEverything()
    {
        Fixture f;
        RecordingInspectorHost host;
        SectionedListSortAndSectioningView bar(QRect(0, 0, 300, 28), &host, f.controller.get());
        // A copy of the order before any click. Comparing it at the end proves that the objects
        // return to their places, not just that the flag flips back.
        const ObjectList before = f.controller->allObjectsInList();
        bar.sortButton()->click();
        QVERIFY(f.controller->useReversedSorting());
        QCOMPARE(host.preferences.value(SectionedListSortAndSectioningView::UseReversedSortingKey), QVariant(true));
        QCOMPARE(bar.sortIconName(), QStringLiteral("SectionedListSortReversedIcon"));
        bar.sortButton()->click();
        QVERIFY(!f.controller->useReversedSorting());
        // Going back to ascending writes false. A removed key would give an invalid variant here
        // and fail the comparison.
        QCOMPARE(host.preferences.value(SectionedListSortAndSectioningView::UseReversedSortingKey), QVariant(false));
        QCOMPARE(bar.sortIconName(), QStringLiteral("SectionedListSortNormalIcon"));
        QCOMPARE(f.controller->allObjectsInList(), before);
    }

    void menuMarksAndOrderItems()
    {
        Fixture f;
        RecordingInspectorHost host;
        SectionedListSortAndSectioningView bar(QRect(0, 0, 300, 28), &host, f.controller.get());
        QAction *active = nullptr;
        // Besides the menu, which the caller owns, the call hands back the action of the current
        // sectioning through its pointer argument. That argument may be null, as
        // separatorPrecedesAnInformationThatAsksForOne does it.
        std::unique_ptr<QMenu> menu(bar.menuForSectioning(&active));
        QVERIFY(active);
        QCOMPARE(active->text(), f.controller->currentObjectAttributeInformation().name());
        const QStringList titles = menuTitles(menu.get());
        // The order items come last, after a separator, however many sectioning items stand before
        // them.
        QCOMPARE(titles.mid(titles.size() - 3), (QStringList{"-", "Ascending*", "Descending"}));
        // The marked order item changes nothing; the other flips the order.
        menu->actions().at(menu->actions().size() - 2)->trigger();
        QVERIFY(!f.controller->useReversedSorting());
        menu->actions().last()->trigger();
        QVERIFY(f.controller->useReversedSorting());
        // A sectioning item is chosen and remembered.
        QAction *other = menu->actions().at(1);
        other->trigger();
        // The items carry the attribute names as their text, so one string serves to check both
        // the controller and the stored preference.
        QCOMPARE(f.controller->currentObjectAttributeInformation().name(), other->text());
        QCOMPARE(host.preferences.value(SectionedListSortAndSectioningView::SectioningNameKey).toString(),
                 other->text());
    }

    void separatorPrecedesAnInformationThatAsksForOne()
    {
        // The menu depends on the attribute informations alone, so this test needs no persons and
        // no Fixture.
        ManagedObjectContext context;
        auto infos = SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
            QStringLiteral("Person"));
        // The flag is set on the local list before the controller receives it.
        infos[0].setPrependSeparatorInSectioningMenu(true);
        SectionedListController controller(&context, QStringLiteral("Person"),
                                           SectionedListController::FetchListControllerMode, infos);
        // Without a host there are no preferences to read or write, and the bar still has to work.
        SectionedListSortAndSectioningView bar(QRect(0, 0, 300, 28), nullptr, &controller);
        std::unique_ptr<QMenu> menu(bar.menuForSectioning(nullptr));
        // The flag sits on the first information, so its separator opens the menu.
        QVERIFY(menu->actions().first()->isSeparator());
        // No Fixture does this here, so the controller is torn down by hand.
        controller.teardown();
    }

    // The bar is 28 high, so y 14 is its middle. The points at x 27, y 5 and y 22 lie just outside
    // the clickable label or further out, and must be refused.
    void clicksOutsideTheLabelStripOpenNothing_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("opens");
        QTest::newRow("sort strip") << QPoint(27, 14) << false;
        QTest::newRow("top border") << QPoint(100, 5) << false;
        QTest::newRow("bottom border") << QPoint(100, 22) << false;
        QTest::newRow("label") << QPoint(100, 14) << true;
    }
    void clicksOutsideTheLabelStripOpenNothing()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, opens);
        Fixture f;
        SectionedListSortAndSectioningView bar(QRect(0, 0, 300, 28), nullptr, f.controller.get());
        // Only the rectangle is tested; no menu opens, which would block the test.
        QCOMPARE(bar.menuClickRect().contains(point), opens);
    }

    // Scope bar

    void storedScopeOfADeletedScopeShowsAllObjects()
    {
        Fixture f;
        Scope *scope = f.addScope(QStringLiteral("Lees"));
        // The id is taken while the scope still exists, because it is needed after the deletion.
        const QString id = scope->uniqueID();
        f.context.deleteObject(scope);
        f.context.processPendingChanges();
        RecordingInspectorHost host;
        host.preferences.insert(SectionedListScopeSelectionView::ScopeUniqueIDKey, id);
        // The last argument lets the bar pick a scope on its own when none is stored, as the next
        // test shows. Here the only scope is gone, so nothing can be picked.
        SectionedListScopeSelectionView bar(QRect(0, 0, 300, 28), &host, f.controller.get(), true);
        QVERIFY(!f.controller->scope());
        QCOMPARE(bar.textField()->text(), QStringLiteral("No Scope"));
        // Failing to find the scope doesn't overwrite the stored id.
        QCOMPARE(host.preferences.value(SectionedListScopeSelectionView::ScopeUniqueIDKey).toString(), id);
    }

    void selectAnyScopeAndTheNoScopeMarker()
    {
        Fixture f;
        RecordingInspectorHost host;
        {
            // The inner blocks destroy each bar before the next one is built over the same
            // controller and host.
            SectionedListScopeSelectionView bar(QRect(0, 0, 300, 28), &host, f.controller.get(), true);
            QVERIFY(!f.controller->scope());
        }
        Scope *scope = f.addScope(QStringLiteral("Lees"));
        {
            SectionedListScopeSelectionView bar(QRect(0, 0, 300, 28), &host, f.controller.get(), true);
            // Nothing was chosen before, so the bar takes the one scope there is. This also shows
            // that the first bar, which found no scopes, did not store "no scope" as a choice.
            QCOMPARE(f.controller->scope(), scope);
            QCOMPARE(bar.selectedScope(), scope);
            bar.selectScope(nullptr);
            QCOMPARE(host.preferences.value(SectionedListScopeSelectionView::ScopeUniqueIDKey).toString(),
                     SectionedListScopeSelectionView::NoScopeSelectedValue);
            QVERIFY(!bar.selectedScope());
        }
        SectionedListScopeSelectionView bar(QRect(0, 0, 300, 28), &host, f.controller.get(), true);
        // The marker stored by selectScope(nullptr) separates "chose no scope" from "never chose".
        // Without it, this third bar would pick "Lees" again.
        QVERIFY(!f.controller->scope());
    }

    void menuListsScopesNoScopeAndEditEntry_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("with edit") << true << QStringList{"Lees*", "-", "No Scope", "-", "Edit Scopes…"};
        // Without the edit entry the separator that would precede it stays, so the menu ends in
        // "-".
        QTest::newRow("without edit") << false << QStringList{"Lees*", "-", "No Scope", "-"};
    }
    void menuListsScopesNoScopeAndEditEntry()
    {
        QFETCH(bool, edit);
        QFETCH(QStringList, items);
        Fixture f;
        f.addScope(QStringLiteral("Lees"));
        // With no host and the last argument true, the bar selects "Lees" by itself, which is why
        // that item carries the mark.
        SectionedListScopeSelectionView bar(QRect(0, 0, 300, 28), nullptr, f.controller.get(), true);
        bar.setShowEditScopesMenuEntry(edit);
        QAction *active = nullptr;
        std::unique_ptr<QMenu> menu(bar.menuForScopes(&active));
        QCOMPARE(menuTitles(menu.get()), items);
        QCOMPARE(active, menu->actions().first());
    }

    void followsRenamingAndDeletionOfTheChosenScope()
    {
        Fixture f;
        Scope *scope = f.addScope(QStringLiteral("Lees"));
        RecordingInspectorHost host;
        // With false as the last argument the bar does not choose a scope itself, so the test
        // selects one explicitly.
        SectionedListScopeSelectionView bar(QRect(0, 0, 300, 28), &host, f.controller.get(), false);
        bar.selectScope(scope);
        QCOMPARE(bar.textField()->text(), QStringLiteral("Lees"));
        scope->setScopeName(QStringLiteral("Family Lee"));
        f.context.processPendingChanges();
        // The bar picks up the new name without being told; the controller keeps the same scope
        // object.
        QCOMPARE(bar.textField()->text(), QStringLiteral("Family Lee"));
        QCOMPARE(f.controller->scope(), scope);
        f.context.deleteObject(scope);
        f.context.processPendingChanges();
        QVERIFY(!f.controller->scope());
        // When the chosen scope is deleted under a living bar, the "no scope" marker replaces its
        // id. This differs from a bar that finds an outdated id at construction and leaves it
        // stored.
        QCOMPARE(host.preferences.value(SectionedListScopeSelectionView::ScopeUniqueIDKey).toString(),
                 SectionedListScopeSelectionView::NoScopeSelectedValue);
    }

    void standAloneBarReportsAndRemembers()
    {
        Fixture f;
        // The factory returns null when it gets no context, and on the next line when the entity
        // name is empty.
        QVERIFY(!ScopeSelectionView::create(QRect(0, 0, 300, 28), nullptr, QStringLiteral("Person"), false, nullptr));
        QVERIFY(!ScopeSelectionView::create(QRect(0, 0, 300, 28), nullptr, QString(), false, &f.context));
        Scope *scope = f.addScope(QStringLiteral("Lees"));
        RecordingInspectorHost host;
        auto bar = ScopeSelectionView::create(QRect(0, 0, 300, 28), &host, QStringLiteral("Person"), true, &f.context);
        QVERIFY(bar);
        // The fourth argument is true and nothing is stored, so the only scope is selected at
        // creation.
        QCOMPARE(bar->selectedScope(), scope);
        // Counts the notifications, so the test can tell a missing one from a repeated one.
        struct Delegate : ScopeSelectionViewDelegateProtocol
        {
            int calls = 0;
            void selectedScopeDidChange(ScopeSelectionView *) override { ++calls; }
        } delegate;
        bar->setScopeSelectionViewDelegate(&delegate);
        bar->setScopeSelectionViewDelegate(&delegate);
        // Setting the same delegate twice leads to one notification in total, not two.
        QCOMPARE(delegate.calls, 1);
        bar->setSelectedScope(nullptr);
        QCOMPARE(delegate.calls, 2);
        QCOMPARE(host.preferences.value(SectionedListScopeSelectionView::ScopeUniqueIDKey).toString(),
                 SectionedListScopeSelectionView::NoScopeSelectedValue);
        // The scope is selected again so that its deletion hits the current selection and the bar
        // has to fall back to none.
        bar->setSelectedScope(scope);
        f.context.deleteObject(scope);
        f.context.processPendingChanges();
        QVERIFY(!bar->selectedScope());
        QCOMPARE(bar->textField()->text(), QStringLiteral("No Scope"));
        // The delegate is declared after the bar and is destroyed before it, so the bar must let
        // go of it first.
        bar->setScopeSelectionViewDelegate(nullptr);
    }

    void popUpButtonRemovesTheValueForNoScope()
    {
        Fixture f;
        Scope *scope = f.addScope(QStringLiteral("Lees"));
        RecordingInspectorHost host;
        // Stored before the button is configured, because configuring looks up the id and selects
        // the scope.
        host.preferences.insert(SectionedListScopeSelectionView::ScopeUniqueIDKey, scope->uniqueID());
        struct Delegate : ScopeSelectionPopupButtonDelegateProtocol
        {
            // Refuses the edit entry, so the menu has four actions, as many as the scope bar's
            // menu has without that entry.
            bool scopeSelectionPopupButtonShouldShowEditScopesMenuEntry(ScopeSelectionPopupButton *) override
            {
                return false;
            }
        } delegate;
        ScopeSelectionPopupButton button;
        button.configureWithSectionedListController(f.controller.get(), &host, &delegate);
        QCOMPARE(f.controller->scope(), scope);
        QCOMPARE(button.text(), QStringLiteral("Lees"));
        QVERIFY(button.menu());
        QCOMPARE(button.menu()->actions().size(), 4);
        button.selectScope(nullptr);
        // Unlike the scope bar, which stores a marker for "no scope", the button removes the key
        // altogether. Code that reads this preference has to cope with both.
        QVERIFY(!host.preferences.contains(SectionedListScopeSelectionView::ScopeUniqueIDKey));
        QCOMPARE(button.text(), QStringLiteral("No Scope"));
        // The button is torn down while the controller, the host and the delegate it was
        // configured with still exist.
        button.teardown();
    }

    // Scopes sheet

    void sheetShowsTheFirstScopeAndFollowsTheName()
    {
        Fixture f;
        f.addScope(QStringLiteral("Alpha"));
        f.addScope(QStringLiteral("Beta"));
        auto sheet = std::make_shared<ScopesEditSheet>(QStringLiteral("Person"), &f.context, nullptr);
        QWidget window;
        window.resize(900, 600);
        window.show();
        sheet->openAsSheetModalForWindow(&window, {});
        // With two scopes present, the sheet starts on "Alpha" without a selection by the test.
        QCOMPARE(sheet->scope()->scopeNameToDisplay(), QStringLiteral("Alpha"));
        QCOMPARE(sheet->scopesPopUpButton()->count(), 2);
        QVERIFY(!sheet->saveButton()->isEnabled());
        sheet->scopeNameTextField()->setText(QStringLiteral("Alpha 2"));
        QVERIFY(sheet->saveButton()->isEnabled());
        sheet->scopeNameTextField()->setText(QStringLiteral("Alpha"));
        // Typing the old name back disables saving again, so the button depends on a comparison
        // with the saved name and not on whether the field was ever touched.
        QVERIFY(!sheet->saveButton()->isEnabled());
        sheet->scopeNameTextField()->setText(QString());
        // Kept from before the save, so that the check below looks at the scope that was edited,
        // whatever the sheet shows afterwards.
        Scope *edited = sheet->scope();
        sheet->saveScope();
        // An emptied name is saved as a null string, and isNull() would reject one that is merely
        // empty.
        QVERIFY(edited->scopeName().isNull());
        sheet->teardown();
    }

    void sheetWithoutScopesIsEmpty()
    {
        Fixture f;
        auto sheet = std::make_shared<ScopesEditSheet>(QStringLiteral("Person"), &f.context, nullptr);
        QWidget window;
        window.show();
        sheet->openAsSheetModalForWindow(&window, {});
        // With no scopes, the sheet must open with nothing selected, an empty field and saving
        // disabled, and must propose no scope on closing.
        QVERIFY(!sheet->scope());
        QCOMPARE(sheet->scopesPopUpButton()->count(), 0);
        QVERIFY(sheet->scopeNameTextField()->text().isEmpty());
        QVERIFY(!sheet->saveButton()->isEnabled());
        QVERIFY(!sheet->scopeToSelectAfterSheetHasClosed());
        sheet->teardown();
    }

    void newScopeStaysAfterCancelAndChangesAreCoalesced()
    {
        Fixture f;
        auto sheet = std::make_shared<ScopesEditSheet>(QStringLiteral("Person"), &f.context, nullptr);
        QWidget window;
        window.show();
        sheet->openAsSheetModalForWindow(&window, {});
        // Baseline for the update counter, taken after opening because opening may update the
        // sheet too.
        const int updatesBefore = sheet->updateCount();
        sheet->newScope();
        f.context.processPendingChanges();
        Scope *made = sheet->scope();
        QVERIFY(made);
        QCOMPARE(sheet->scopesPopUpButton()->count(), 1);
        made->setScopeName(QStringLiteral("a"));
        // Each rename is processed separately, so the sheet is told of two changes and not one
        // merged change.
        f.context.processPendingChanges();
        made->setScopeName(QStringLiteral("b"));
        f.context.processPendingChanges();
        // Sampled right after the second rename, before the delayed update has run.
        const int immediate = sheet->updateCount();
        // Runs the event loop long enough for the delayed update to fire; a plain sleep would not
        // let it happen.
        QTest::qWait(250);
        // Two renames add one late update: the sheet gathers changes that come close together.
        QCOMPARE(sheet->updateCount(), immediate + 1);
        QVERIFY(immediate > updatesBefore);
        sheet->cancel();
        // Cancelling does not take back a scope made by newScope. It stays in the context, and the
        // sheet proposes it for selection.
        QCOMPARE(Scope::availableScopesForEntityName(QStringLiteral("Person"), &f.context).size(), size_t(1));
        QCOMPARE(sheet->scopeToSelectAfterSheetHasClosed(), made);
        sheet->teardown();
    }

    void deletingMovesOnAtOnceAndEmptiesThePopUp()
    {
        Fixture f;
        f.addScope(QStringLiteral("Only"));
        // With the question suppressed, deleteScope goes ahead at once. The default has to be set
        // before that call.
        UserDefaults::standardUserDefaults().setBool(ScopesEditSheet::SuppressDeleteScopeAlertKey, true);
        auto sheet = std::make_shared<ScopesEditSheet>(QStringLiteral("Person"), &f.context, nullptr);
        QWidget window;
        window.show();
        sheet->openAsSheetModalForWindow(&window, {});
        sheet->deleteScope();
        // There is no processPendingChanges between the deletion and these checks, so the sheet
        // has to move on by itself within deleteScope.
        QVERIFY(!sheet->scope());
        QCOMPARE(sheet->scopesPopUpButton()->count(), 0);
        QVERIFY(!sheet->saveButton()->isEnabled());
        // User defaults outlive the Fixture; a key left behind would keep the question from
        // opening in other tests.
        UserDefaults::standardUserDefaults().removeObjectForKey(ScopesEditSheet::SuppressDeleteScopeAlertKey);
        sheet->teardown();
    }

    void cancelledDeleteQuestionStoresNothing_data()
    {
        QTest::addColumn<int>("response");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("suppressed");
        // The responses are cast to int to match the column type. Ticking the suppression box
        // counts only together with the delete button; after a cancel it is forgotten.
        QTest::newRow("delete") << int(AlertPresenter::FirstButtonReturn) << true << true;
        QTest::newRow("cancel") << int(AlertPresenter::SecondButtonReturn) << false << false;
    }
    void cancelledDeleteQuestionStoresNothing()
    {
        QFETCH(int, response);
        QFETCH(bool, deleted);
        QFETCH(bool, suppressed);
        Fixture f;
        Scope *scope = f.addScope(QStringLiteral("Only"));
        // Makes sure the question opens, whatever earlier tests stored.
        UserDefaults::standardUserDefaults().removeObjectForKey(ScopesEditSheet::SuppressDeleteScopeAlertKey);
        auto sheet = std::make_shared<ScopesEditSheet>(QStringLiteral("Person"), &f.context, nullptr);
        QWidget window;
        window.show();
        sheet->openAsSheetModalForWindow(&window, {});
        // This only opens the question; the scope is deleted or kept once a button has been
        // clicked.
        sheet->deleteScope();
        QVERIFY(sheet->deleteAlert() && sheet->deleteAlert()->isOpen());
        // The box is ticked in both rows, so the button is the only thing that differs between
        // them.
        sheet->deleteAlert()->setSuppressionButtonChecked(true);
        sheet->deleteAlert()->buttonForResponse(response)->click();
        // Keeps checking while events are processed, because the alert need not be closed by the
        // time click() returns.
        QTRY_VERIFY(!sheet->deleteAlert()->isOpen());
        QCOMPARE(scope->isDeleted(), deleted);
        QCOMPARE(UserDefaults::standardUserDefaults().boolForKey(ScopesEditSheet::SuppressDeleteScopeAlertKey),
                 suppressed);
        UserDefaults::standardUserDefaults().removeObjectForKey(ScopesEditSheet::SuppressDeleteScopeAlertKey);
        sheet->teardown();
    }
};

// As the class is declared in this source file, its moc output is included right after the
// generated main function.
QTEST_MAIN(TestSectionedListBars)
#include "tst_sectionedlistbars.moc"
