// The person search pane as a user drives it, signed in at the test service: the criteria rows
// (add, remove, change a key, the gender pop-up), the row layout, the list's texts and spinner,
// one query for a typed name, the sort pop-up, a result's context and its action, which opens
// the person's status sheet with the comparison in front, where the person joins the tree.

#include "FamilySearchSignedInWindow.h"
#include "controls/AquaSelectionInfoTableView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ControlsSpinner.h"
#include "core/familysearch/FamilySearchPersonsSearchHandler.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/web/KeychainManager.h"
#include "editor/widgets/PersonContextWidget.h"
#include "familysearch/FamilySearchOverviewHandlerPane.h"
#include "familysearch/FamilySearchPersonCompareContentView.h"
#include "familysearch/FamilySearchPersonSearchContentView.h"
#include "familysearch/FamilySearchPersonSearchPane.h"
#include "familysearch/FamilySearchPersonSearchResultsView.h"
#include "familysearch/FamilySearchPersonSearchResultsViewCellView.h"
#include "familysearch/FamilySearchPersonSearchSearchParameterView.h"
#include "familysearch/FamilySearchPersonSearchSearchParametersView.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewCompareView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>

using namespace FamilySearchTesting;

namespace {

using Row = FamilySearchPersonSearchSearchParameterView;

// Expected texts are looked up by key in the localisation table, so the comparisons don't depend
// on wording copied into the tests.
QString coreText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

// The pane stores its criteria in the user defaults, which outlive a window. Unless they are
// removed, a test would open with the rows and texts of the one before it, and the checks that
// count on four empty rows would fail.
void forgetSavedCriteria()
{
    // The pane's prefix plus each suffix gives the three stored entries: keys, values and sorting
    // mode.
    for (const char *suffix : {"_SearchKeys", "_SearchValues", "_SortingMode"})
        UserDefaults::standardUserDefaults().removeObjectForKey(FamilySearchPersonSearchPane::PrefixKeyForSavingSearchKeyValues
                                                                + QLatin1String(suffix));
}

// The overview's Search, as the user reaches it: the FamilySearch function, then the button.
FamilySearchPersonSearchPane *openSearchPane(SignedInWindow &w)
{
    // Answers null when a step doesn't succeed in time. QVERIFY can't be used here because it
    // returns without a value, so each caller checks the pane itself.
    w.window->selectFunctionWithIdentifier(QStringLiteral("FamilySearchIntegration"));
    PathPaneContainerController *path = w.window->pathPaneContainerController();
    // Up to 500 turns of 10 ms, about five seconds, for the overview to become the current pane.
    for (int i = 0; i < 500 && !qobject_cast<FamilySearchOverviewHandlerPane *>(path->currentPaneController()); ++i)
        runEventLoop(10);
    ButtonBarButton *search = nullptr;
    for (int i = 0; i < 200 && !search; ++i) {
        // Looking the button up by object name can also find hidden ones; only a visible one can
        // take the click.
        for (ButtonBarButton *button : w.window->findChildren<ButtonBarButton *>(QStringLiteral("searchPaneButton")))
            if (button->isVisible())
                search = button;
        if (!search)
            runEventLoop(10);
    }
    // The search button may be found and still be disabled. A click would then do nothing and the
    // wait below would run out for no reason.
    if (!search || !search->isEnabled())
        return nullptr;
    QTest::mouseClick(search, Qt::LeftButton);
    for (int i = 0; i < 500 && !qobject_cast<FamilySearchPersonSearchPane *>(path->currentPaneController()); ++i)
        runEventLoop(10);
    // The cast gives null if the wait ended with another pane in front.
    auto *pane = qobject_cast<FamilySearchPersonSearchPane *>(path->currentPaneController());
    if (pane)
        runEventLoop(400); // the pane's slide
    return pane;
}

// The list is asked for anew on each call. Clicks on add, remove or a key pop-up change the rows,
// so a list or row pointer taken before such a click may be out of date after it.
QList<Row *> rows(FamilySearchPersonSearchPane *pane)
{
    return pane->searchContentView()->searchParametersView()->searchParameterViews();
}

// At most one row can match, since a key used by one row can't be chosen in another. Null means
// that no row has the key.
Row *rowWithKey(FamilySearchPersonSearchPane *pane, const QString &key)
{
    for (Row *row : rows(pane))
        if (row->searchKey() == key)
            return row;
    return nullptr;
}

// Opens the pop-up and clicks the item with that text; answers whether the item could be chosen.
bool choose(QComboBox *popup, const QString &title)
{
    // Choosing a key can destroy the row together with this pop-up. The guarded pointer turns null
    // then, which the clean-up at the end relies on.
    QPointer<QComboBox> guard(popup);
    popup->showPopup();
    // The row of a key pop-up goes once its key changed: nothing of it is touched afterwards.
    QPointer<QAbstractItemView> list = popup->view();
    // The list is a window of its own; a click sent before it is on screen might not reach an
    // item.
    if (!QTest::qWaitForWindowExposed(list->window()))
        return false;
    // findText answers -1 for a text the pop-up doesn't hold. The list is closed again before
    // giving up, so that it doesn't cover the window for the next step.
    const int index = popup->findText(title);
    if (index < 0) {
        popup->hidePopup();
        return false;
    }
    // An item further down a long list may lie outside the visible part. Scrolling first makes
    // sure that the rectangle taken next is one that can be clicked.
    list->scrollTo(list->model()->index(index, 0));
    const QRect rect = list->visualRect(list->model()->index(index, 0));
    // The click goes to the viewport, because visualRect answers in viewport coordinates and an
    // item view takes its mouse events there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    runEventLoop(30);
    // If the click chose nothing, as on a disabled item, the list may still be open and has to be
    // closed here. Both pointers are tested first because the row may be gone.
    if (guard && list && list->window()->isVisible())
        guard->hidePopup();
    // True means that the item was found and clicked, which also holds for a disabled one. Callers
    // check the effect of the choice themselves.
    return true;
}

// Reads the state from the pop-up's standard item model. A text that isn't in the list answers
// false, just as a disabled item does.
bool itemEnabled(QComboBox *popup, const QString &title)
{
    auto *model = qobject_cast<QStandardItemModel *>(popup->model());
    const int index = popup->findText(title);
    return model && index >= 0 && model->item(index)->isEnabled();
}

// A real mouse click, not a call of the slot, so a disabled button stays without effect, as it
// would for a user.
void clickAdd(FamilySearchPersonSearchPane *pane)
{
    QTest::mouseClick(pane->searchContentView()->searchParametersView()->addFurtherSearchKeyValueButton(), Qt::LeftButton);
    runEventLoop(10);
}

// The row pointer must not be used after this call; callers take the next row from a fresh list.
void clickRemove(Row *row)
{
    QTest::mouseClick(row->removeButton(), Qt::LeftButton);
    runEventLoop(10); // the row goes once its click has returned
}

// Only for rows with a text field: a gender row has none, and its null field would be used here.
// The text arrives key by key, so the field changes once per character, as in real typing.
void typeInto(Row *row, const QString &text)
{
    QLineEdit *field = row->valueTextField();
    field->setFocus();
    QTest::keyClicks(field, text);
}

} // namespace

// Each test opens its own signed-in window, so the service's request counts start afresh. What
// outlives a window, namely the saved criteria and floating widgets, is reset in init and cleanup.
class TestFamilySearchPersonSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first window exists, so that signing in works with the in-memory store
    // from the beginning.
    void initTestCase() { KeychainManager::sharedKeychainManager().useInMemoryBackend(); }
    void init() { forgetSavedCriteria(); }
    // Qt Test runs this after every test and data row, even when a check has ended it early, so an
    // open floating widget doesn't stay behind for the next one.
    void cleanup() { BaseFloatingWidget::closeAllCurrentWidgetsInWindow(); }

    // The limits and their neighbours: one row can't be removed, a tenth is the last that can be
    // added, and two and nine rows still allow both.
    void addAndRemoveFollowTheRowCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("removeEnabled");
        QTest::addColumn<bool>("addEnabled");
        QTest::newRow("one row") << 1 << false << true;
        QTest::newRow("two rows") << 2 << true << true;
        QTest::newRow("nine rows") << 9 << true << true;
        QTest::newRow("ten rows") << 10 << true << false;
    }
    // Starts from the four rows of a fresh pane and gets to the wanted count by clicks alone:
    // three removals for one row, six additions for ten.
    void addAndRemoveFollowTheRowCount()
    {
        QFETCH(int, count);
        QFETCH(bool, removeEnabled);
        QFETCH(bool, addEnabled);
        SignedInWindow w;
        FamilySearchPersonSearchPane *pane = openSearchPane(w);
        QVERIFY(pane);
        FamilySearchPersonsSearchHandler *handler = pane->searchContentView()->searchHandler();
        QCOMPARE(rows(pane).size(), 4);
        // Only one of the two loops does anything for a given count. Both ask for the rows anew at
        // every turn because each click changes them.
        while (rows(pane).size() > count)
            clickRemove(rows(pane).last());
        while (rows(pane).size() < count)
            clickAdd(pane);
        QCOMPARE(rows(pane).size(), count);
        // The handler holds the keys and the rows show them. Both must agree in number and, in the
        // loop below, in order.
        QCOMPARE(handler->currentSearchKeys().size(), count);
        for (Row *row : rows(pane)) {
            QCOMPARE(row->removeButtonIsEnabled(), removeEnabled);
            QCOMPARE(row->searchKey(), handler->currentSearchKeys().at(rows(pane).indexOf(row)));
        }
        QPushButton *add = pane->searchContentView()->searchParametersView()->addFurtherSearchKeyValueButton();
        QCOMPARE(add->isEnabled(), addEnabled);
        if (!addEnabled) {
            // A click on the disabled button must not bring an eleventh row.
            QTest::mouseClick(add, Qt::LeftButton);
            QCOMPARE(rows(pane).size(), count);
        }
        // The rows stay one under the other, the add button under the last, the list below.
        for (int i = 1; i < rows(pane).size(); ++i)
            QCOMPARE(rows(pane).at(i)->y(), rows(pane).at(i - 1)->geometry().bottom() + 1 + 6);
        QVERIFY(add->y() > rows(pane).last()->geometry().bottom());
        QCOMPARE(pane->searchContentView()->resultsView()->y(),
                 pane->searchContentView()->searchParametersView()->geometry().bottom() + 1);
        // Rows without a value are no criteria, so adding and removing them must not have sent a
        // query.
        QVERIFY(w.service->searchQueries.isEmpty());
    }

    void aKeyInUseIsDisabledInTheOtherRows()
    {
        SignedInWindow w;
        FamilySearchPersonSearchPane *pane = openSearchPane(w);
        QVERIFY(pane);
        FamilySearchPersonsSearchHandler *handler = pane->searchContentView()->searchHandler();
        Row *first = rows(pane).at(0);
        QComboBox *keys = first->keyPopupButton();
        // The menu is brought up to date by hand, because its items are read here without opening
        // the pop-up.
        first->rebuildKeyMenu();
        QCOMPARE(keys->currentText(), FamilySearchPersonsSearchHandler::localizedStringForSearchKey(QStringLiteral("givenName")));
        // A row's own key has to stay enabled; only the keys of the other rows are blocked.
        QVERIFY(itemEnabled(keys, keys->currentText()));
        for (const char *used : {"surname", "birthLikeDate", "birthLikePlace"})
            QVERIFY2(!itemEnabled(keys, FamilySearchPersonsSearchHandler::localizedStringForSearchKey(QLatin1String(used))), used);
        QVERIFY(itemEnabled(keys, FamilySearchPersonsSearchHandler::localizedStringForSearchKey(QStringLiteral("deathLikeDate"))));
        // Choosing a key another row holds changes nothing.
        QVERIFY(choose(keys, FamilySearchPersonsSearchHandler::localizedStringForSearchKey(QStringLiteral("surname"))));
        QCOMPARE(handler->currentSearchKeys().first(), QStringLiteral("givenName"));
        // A free key takes the row's place; the others' menus follow.
        QVERIFY(choose(keys, FamilySearchPersonsSearchHandler::localizedStringForSearchKey(QStringLiteral("deathLikeDate"))));
        // The change may arrive after the click has returned, so it is waited for. From here on
        // the first row is fetched again, as the old row and its pop-up may no longer exist.
        QTRY_COMPARE(handler->currentSearchKeys().first(), QStringLiteral("deathLikeDate"));
        QCOMPARE(rows(pane).first()->searchKey(), QStringLiteral("deathLikeDate"));
        QComboBox *second = rows(pane).at(1)->keyPopupButton();
        rows(pane).at(1)->rebuildKeyMenu();
        QVERIFY(!itemEnabled(second, FamilySearchPersonsSearchHandler::localizedStringForSearchKey(QStringLiteral("deathLikeDate"))));
        // givenName became free when the first row gave it up, so the second row may now take it.
        QVERIFY(itemEnabled(second, FamilySearchPersonsSearchHandler::localizedStringForSearchKey(QStringLiteral("givenName"))));
        // Separators stand between the key groups.
        int separators = 0;
        // QComboBox marks its separators with this text in the accessible description role. Each
        // match counts as 1, and two separators mean three groups of keys.
        for (int i = 0; i < second->count(); ++i)
            separators += second->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
        QCOMPARE(separators, 2);
    }

    // The cases give 4, 5, 7, 2 and 1 rows. The loop has to be right after rows have come and
    // gone, not only for the rows the pane opened with.
    void tabGoesRoundEveryRowAndBack_data()
    {
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("removed");
        QTest::newRow("as opened") << 0 << 0;
        QTest::newRow("a gender row added") << 1 << 0;
        QTest::newRow("three rows added") << 3 << 0;
        QTest::newRow("two rows removed") << 0 << 2;
        QTest::newRow("one row left") << 0 << 3;
    }
    void tabGoesRoundEveryRowAndBack()
    {
        QFETCH(int, added);
        QFETCH(int, removed);
        SignedInWindow w;
        FamilySearchPersonSearchPane *pane = openSearchPane(w);
        QVERIFY(pane);
        for (int i = 0; i < added; ++i)
            clickAdd(pane);
        for (int i = 0; i < removed; ++i)
            clickRemove(rows(pane).first());
        QCOMPARE(rows(pane).size(), 4 + added - removed);
        // Keyboard focus belongs to the active window; without this, QApplication::focusWidget()
        // could be null.
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        // The loop a user expects: each row's key pop-up, then its field (or the gender pop-up).
        QList<QWidget *> loop;
        for (Row *row : rows(pane)) {
            loop << row->keyPopupButton();
            // A gender row has no text field, so its value pop-up takes the place. The cast gives
            // both branches a common type, which two unrelated widget pointers don't have.
            loop << (row->valueTextField() ? static_cast<QWidget *>(row->valueTextField()) : row->valuePopupButton());
        }
        QVERIFY(!loop.contains(nullptr));
        // Starting in the first row's field means starting at position 1 of the loop, which the
        // index sums below build on.
        QTest::mouseClick(rows(pane).first()->valueTextField(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), loop.at(1));
        const qsizetype n = loop.size();
        // Forward: once round and back to where it started, through the first row again.
        for (qsizetype i = 1; i <= n; ++i) {
            // With four rows n is 8: the first Tab leads to position 2, the seventh to (1 + 7) % 8
            // = 0, the first key pop-up, and the eighth back to 1.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), loop.at((1 + i) % n));
        }
        QCOMPARE(QApplication::focusWidget(), loop.at(1));
        // Backward: from the first row's key pop-up to the last row's value.
        for (qsizetype i = 1; i <= n; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            // In C++ the remainder of a negative number is negative, so 2 * n is added first. With
            // n = 8 the steps give 16 % 8 = 0, then 15 % 8 = 7, the last row's value, and at the
            // end 9 % 8 = 1.
            QCOMPARE(QApplication::focusWidget(), loop.at((1 - i + 2 * n) % n));
        }
        QCOMPARE(QApplication::focusWidget(), loop.at(1));
        // Typing after a round still goes into the field that has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
        QCOMPARE(rows(pane).first()->valueTextField()->text(), QStringLiteral("Ann"));
        if (added == 1)
            TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-person-search-tab-loop"));
    }

    // A row is 64 narrower than the view until it reaches 500: 420 gives 356, 563 gives 499, 564
    // gives exactly 500, and 1100 stays at 500.
    void rowsAreAtMost500Wide_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rowWidth");
        QTest::newRow("narrow") << 420 << 356;
        QTest::newRow("just under") << 563 << 499;
        QTest::newRow("at 564") << 564 << 500;
        QTest::newRow("wide") << 1100 << 500;
    }
    void rowsAreAtMost500Wide()
    {
        QFETCH(int, width);
        QFETCH(int, rowWidth);
        SignedInWindow w;
        FamilySearchPersonSearchPane *pane = openSearchPane(w);
        QVERIFY(pane);
        FamilySearchPersonSearchContentView *content = pane->searchContentView();
        // No events are run between this and the checks, so the rows must already have their new
        // places when resize returns.
        content->resize(width, 700);
        for (Row *row : rows(pane)) {
            QCOMPARE(row->width(), rowWidth);
            // The row is centred with whole numbers, each half rounded down: 563 gives 281 - 249 =
            // 32, and 1100 gives 550 - 250 = 300.
            QCOMPARE(row->x(), width / 2 - rowWidth / 2);
            QCOMPARE(row->height(), 24);
            // Every control of a row lies inside it.
            for (QWidget *control : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (control->isVisible())
                    QVERIFY2(row->rect().contains(control->geometry()), qPrintable(control->objectName()));
            // right() is the last pixel column inside, so the remove button ends flush with the
            // row.
            QCOMPARE(row->removeButton()->geometry().right(), rowWidth - 1);
        }
        QCOMPARE(content->searchParametersView()->width(), width);
        // The separator is the lowest pixel line of the view and spans its full width, also where
        // the rows stop at 500.
        QCOMPARE(content->searchParametersView()->bottomSeparator()->geometry(),
                 QRect(0, content->searchParametersView()->height() - 1, width, 1));
    }

    void typingANameSendsOneQueryAndTheListSaysWhy()
    {
        SignedInWindow w;
        FamilySearchPersonSearchPane *pane = openSearchPane(w);
        QVERIFY(pane);
        FamilySearchPersonSearchResultsView *results = pane->searchContentView()->resultsView();
        AquaSelectionInfoTableView *table = results->tableView();
        QCOMPARE(table->emptyListInformativeString(), coreText("_PersonSearch_PleaseEnterSearchListPlaceholder"));
        QVERIFY(!results->progressIndicatorIsVisible());

        // The slow answer keeps the search busy for half a second, long enough to look at the
        // spinner before the result replaces it.
        w.service->answerDelayMilliseconds = 500;
        typeInto(rowWithKey(pane, QStringLiteral("surname")), QStringLiteral("Smith"));
        QCOMPARE(w.requestsTo(FamilySearchRoutes::Search), 0); // not per keystroke
        // The request goes out only after a pause in typing, so the five keys of the name lead to
        // one query with the whole text.
        QTRY_COMPARE(w.requestsTo(FamilySearchRoutes::Search), 1);
        // Busy: the spinner and no text.
        QVERIFY(results->progressIndicatorIsVisible());
        QVERIFY(table->progressIndicator()->isAnimating());
        QVERIFY(table->emptyListInformativeString().isEmpty());
        QTRY_VERIFY(!results->progressIndicatorIsVisible());
        QCOMPARE(table->emptyListInformativeString(), coreText("_PersonSearch_NoResultsListPlaceholder"));
        QCOMPARE(w.service->searchQueries, QStringList{QStringLiteral("surname:\"Smith\"")});
        // Waiting longer than the query delay shows that no late second query follows.
        runEventLoop(FamilySearchPersonsSearchHandler::QueryDelayMilliseconds + 200);
        QCOMPARE(w.requestsTo(FamilySearchRoutes::Search), 1);

        // Emptied again: back to asking for criteria, no query.
        QLineEdit *field = rowWithKey(pane, QStringLiteral("surname"))->valueTextField();
        // Selecting everything first makes the deletion a single change from the full name to an
        // empty field.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // Checked without waiting: the text has to change with the edit itself, not after the
        // query delay.
        QCOMPARE(table->emptyListInformativeString(), coreText("_PersonSearch_PleaseEnterSearchListPlaceholder"));
        runEventLoop(FamilySearchPersonsSearchHandler::QueryDelayMilliseconds + 200);
        QCOMPARE(w.requestsTo(FamilySearchRoutes::Search), 1);
    }

    void theGenderPopUpHoldsOnlyItsValues()
    {
        SignedInWindow w;
        FamilySearchPersonSearchPane *pane = openSearchPane(w);
        QVERIFY(pane);
        FamilySearchPersonsSearchHandler *handler = pane->searchContentView()->searchHandler();
        clickAdd(pane); // the first free key is the gender
        Row *gender = rowWithKey(pane, QStringLiteral("gender"));
        QVERIFY(gender);
        QVERIFY(!gender->valueTextField());
        // With no text field, the gender row also has no view to offer for keyboard navigation.
        QVERIFY(!gender->keyViewForKeyboardNavigation());
        QComboBox *values = gender->valuePopupButton();
        QVERIFY(values && values->isVisible());
        QCOMPARE(values->count(), 4);
        // The item data holds the value used in the query, whatever the language of the visible
        // title. A new gender row starts with Unknown.
        QCOMPARE(values->currentData().toString(), QStringLiteral("Unknown"));
        QVERIFY(choose(values, L10n::core(QStringLiteral("_Common_Female"), QStringLiteral("CoreCommon"))));
        QCOMPARE(handler->currentSearchValueForKey(QStringLiteral("gender")), QStringLiteral("Female"));
        QCOMPARE(gender->searchValue(), QStringLiteral("Female"));
        // A value the pop-up does not hold leaves it as it is.
        gender->setSearchValue(QStringLiteral("Other"));
        QCOMPARE(values->currentData().toString(), QStringLiteral("Female"));
        QCOMPARE(gender->searchValue(), QStringLiteral("Female"));
        // A gender alone searches nothing; with a name it goes into the query.
        runEventLoop(FamilySearchPersonsSearchHandler::QueryDelayMilliseconds + 100);
        // The wait above is longer than the query delay, so a query for the gender alone would
        // have been counted by now.
        QCOMPARE(w.requestsTo(FamilySearchRoutes::Search), 0);
        typeInto(rowWithKey(pane, QStringLiteral("surname")), QStringLiteral("Berg"));
        QTRY_COMPARE(w.service->searchQueries.size(), 1);
        // Typed text is put in quotes, the gender is not, and a space separates the criteria.
        QCOMPARE(w.service->searchQueries.first(), QStringLiteral("surname:\"Berg\" gender:Female"));
        QTRY_COMPARE(pane->searchContentView()->resultsView()->cellViews().size(), 2);
    }

    // The same steps run with a small and a very large tree. The column is an int, hence the casts
    // here and back to the tree type in the test.
    void searchOpenCompareAndAddToTheTree_data()
    {
        QTest::addColumn<int>("tree");
        QTest::newRow("sample tree") << int(SignedInWindow::Sample);
        QTest::newRow("10 000 persons") << int(SignedInWindow::Large);
    }
    void searchOpenCompareAndAddToTheTree()
    {
        QFETCH(int, tree);
        SignedInWindow w{SignedInWindow::Tree(tree)};
        // The person must not be in the tree yet; otherwise finding them at the end would not
        // prove that they were added.
        QVERIFY(!w.context->personForFamilySearchID(QStringLiteral("KW7S-AB1")));
        FamilySearchPersonSearchPane *pane = openSearchPane(w);
        QVERIFY(pane);
        FamilySearchPersonSearchResultsView *results = pane->searchContentView()->resultsView();
        typeInto(rowWithKey(pane, QStringLiteral("givenName")), QStringLiteral("Anna"));
        typeInto(rowWithKey(pane, QStringLiteral("surname")), QStringLiteral("Berg"));
        QTRY_COMPARE(results->cellViews().size(), 2);
        QCOMPARE(w.service->searchQueries.last(), QStringLiteral("givenName:\"Anna\" surname:\"Berg\""));
        // The number is remembered, not assumed to be one, because a pause between the two names
        // could already have sent a query for the first.
        const int queries = w.requestsTo(FamilySearchRoutes::Search);
        FamilySearchPersonSearchResultsViewCellView *anna = results->cellViewAtRow(0);
        QCOMPARE(anna->nameLabel()->text(), QStringLiteral("Anna Berg"));
        QVERIFY(anna->detailsLabel()->text().contains(QStringLiteral("3 May 1901")));
        QCOMPARE(anna->familySearchIDLabel()->text(), QStringLiteral("KW7S-AB1"));
        QCOMPARE(anna->actionButton()->text(),
                 L10n::app(QStringLiteral("_FamilySearchPersonSearchPane_ActionButtonTitle"), QStringLiteral("FamilySearch")));
        QVERIFY(anna->actionButton()->isVisible());

        // The sort pop-up and its label sit in the bottom bar.
        QLabel *label = pane->sortingLabel();
        QVERIFY(label && label->isVisible());
        // The content view owns the sorting logic and hands out its pop-up, which the pane places
        // outside that view.
        QComboBox *sorting = pane->searchContentView()->sortingModePopupButtonToAddToOuterView();
        QVERIFY(sorting->isVisible());
        QVERIFY(choose(sorting, FamilySearchPersonsSearchHandler::localizedStringForSortingMode(
                                    FamilySearchPersonsSearchHandler::SortByDeathDate)));
        // The two results change places when sorted by death date. Going back to relevance has to
        // restore the first order, so both directions are shown to work.
        QTRY_COMPARE(results->cellViewAtRow(0)->familySearchIDLabel()->text(), QStringLiteral("KW7S-AB2"));
        QVERIFY(choose(sorting, FamilySearchPersonsSearchHandler::localizedStringForSortingMode(
                                    FamilySearchPersonsSearchHandler::SortByRelevance)));
        QTRY_COMPARE(results->cellViewAtRow(0)->familySearchIDLabel()->text(), QStringLiteral("KW7S-AB1"));
        QCOMPARE(w.requestsTo(FamilySearchRoutes::Search), queries); // sorting asks nothing
        // Sorting may have replaced the cells, so the one for the first row is fetched again
        // before its buttons are used.
        anna = results->cellViewAtRow(0);
        runEventLoop(200);
        QVERIFY(!TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-person-search-%1").arg(tree)).isEmpty());
        if (tree == SignedInWindow::Sample) {
            TestSupport::setDarkAppearance(true);
            runEventLoop(100);
            QVERIFY(!TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-person-search-dark")).isEmpty());
            // Switched back at once, so that the remaining steps and pictures have the light
            // appearance.
            TestSupport::setDarkAppearance(false);
            runEventLoop(100);
        }

        // The context button shows the person's context; a second click closes it.
        QTest::mouseClick(anna->contextButton(), Qt::LeftButton);
        QTRY_VERIFY(anna->contextWidget() && anna->contextWidget()->isOpen());
        QCOMPARE(anna->contextWidget()->familySearchID(), QStringLiteral("KW7S-AB1"));
        if (tree == SignedInWindow::Sample)
            QVERIFY(!TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-person-search-context")).isEmpty());
        QTest::mouseClick(anna->contextButton(), Qt::LeftButton);
        // The widget may be deleted or merely closed after the second click; either counts as
        // gone.
        QTRY_VERIFY(!anna->contextWidget() || !anna->contextWidget()->isOpen());

        // The action opens the status sheet with Compare in front.
        QTest::mouseClick(anna->actionButton(), Qt::LeftButton);
        FamilySearchPersonStatusSectionedView *status = nullptr;
        // The sheet isn't reachable from the pane here, so it is looked for among all widgets of
        // the application, for up to about five seconds.
        for (int i = 0; i < 500 && !status; ++i) {
            for (QWidget *widget : QApplication::allWidgets())
                if (auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(widget); view && view->isVisible())
                    status = view;
            if (!status)
                runEventLoop(10);
        }
        QVERIFY(status);
        QTRY_VERIFY(qobject_cast<FamilySearchPersonStatusSectionedViewCompareView *>(status->frontSectionView()));
        auto *compare = qobject_cast<FamilySearchPersonStatusSectionedViewCompareView *>(status->frontSectionView());
        QCOMPARE(compare->compareContentView()->familySearchPersonID(), QStringLiteral("KW7S-AB1"));
        QPushButton *add = nullptr;
        // The button is fetched again at every try, since it may appear, or become enabled, only
        // once the comparison has loaded. The inner parentheses keep the assignment apart from the
        // null check.
        QTRY_VERIFY((add = compare->compareContentView()->personMatchStateViewActionButton()) && add->isVisible()
                    && add->isEnabled());
        QCOMPARE(add->text(), coreText("_FamilySearchCompare_NotInTree_Button"));
        if (tree == SignedInWindow::Sample)
            QVERIFY(!TestSupport::grabToPng(status->window(), QStringLiteral("familysearch-person-search-compare")).isEmpty());
        QTest::mouseClick(add, Qt::LeftButton);
        Person *added = nullptr;
        // The person joins the tree some time after the click; until then the lookup by ID answers
        // null and is repeated.
        QTRY_VERIFY((added = w.context->personForFamilySearchID(QStringLiteral("KW7S-AB1"))));
        QCOMPARE(added->firstName(), QStringLiteral("Anna"));
        QCOMPARE(added->lastName(), QStringLiteral("Berg"));
        QCOMPARE(added->familySearchID(), QStringLiteral("KW7S-AB1"));
        status->window()->close();
        runEventLoop(100);

        // The search is kept for the next visit.
        w.window->pathPaneContainerController()->removeLastFunctionPane();
        runEventLoop(300);
        // A new pane in the same window. init doesn't run in between, so the criteria can come
        // back from the user defaults.
        pane = openSearchPane(w);
        QVERIFY(pane);
        QCOMPARE(rowWithKey(pane, QStringLiteral("surname"))->valueTextField()->text(), QStringLiteral("Berg"));
        // Relevance was the last mode chosen above, after death date, so it is the one that must
        // have been kept.
        QCOMPARE(pane->searchContentView()->searchHandler()->sortingMode(), int(FamilySearchPersonsSearchHandler::SortByRelevance));
    }
};

// The moc include that follows is needed because the class with Q_OBJECT is declared in a source
// file, not in a header.
ALR_TEST_MAIN(TestFamilySearchPersonSearch)
#include "tst_familysearchpersonsearch.moc"
