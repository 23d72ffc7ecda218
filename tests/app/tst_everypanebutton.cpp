/*
 * Clicks through controls in the running program and reports those that have no visible effect.
 * Before each use the tests record a picture of the window, the number of modal windows closed so
 * far and the number of top-level widgets; afterwards they compare these and ask whether a
 * floating widget was showing. A control counts as silent only if none of the four signs appears.
 * Silent ones are gathered by name and reported together at the end, so one failure does not hide
 * the others. After each use, popovers are closed and a pause keeps them from being credited to
 * the next control.
 */
#include "PaneTour.h"

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "familysearch/FamilySearchPersonSearchContentView.h"
#include "familysearch/FamilySearchPersonSearchPane.h"
#include "familysearch/FamilySearchPersonSearchResultsView.h"
#include "familysearch/FamilySearchPersonSearchResultsViewCellView.h"
#include "familysearch/FamilySearchPersonSearchSearchParameterView.h"
#include "familysearch/FamilySearchPersonSearchSearchParametersView.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace PaneTour;

// Every enabled button of every pane's bottom bar, used in the running program over the sample
// tree: each changes something a person sees.
class TestEveryPaneButton : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalCloser> m_closer;

private slots:
    // The resource is registered by hand, as Qt requires when resources sit in a static library.
    // The closer has to exist before the first click, because a modal window would otherwise hold
    // up the test in its own event loop; its counter also serves as one of the signs of an effect.
    void initTestCase()
    {
        Q_INIT_RESOURCE(arborlore_sample_tree);
        m_closer = std::make_unique<ModalCloser>();
    }

    // Every enabled button of every pane's bottom bar changes something a person sees: the
    // pane, a popover, a menu or sheet, another window. One row per sidebar category.
    void everyBottomBarButtonDoesSomething_data()
    {
        QTest::addColumn<QString>("category");
        // Each string is both the name of the test row and the category whose functions are
        // visited.
        for (const char *category : {"Edit", "Charts", "View", "Reports", "ListReports", "Publish"})
            QTest::newRow(category) << QString::fromLatin1(category);
    }
    void everyBottomBarButtonDoesSomething()
    {
        QFETCH(QString, category);
        DocumentControllerFixture run;
        MainWindow *window = openWindow(run, sampleTreePath());
        QVERIFY(window);
        const QStringList identifiers = sidebarFunctions(window, category);
        // Without this check an unknown or empty category would pass, as there would be no button
        // to try.
        QVERIFY(!identifiers.isEmpty());
        QStringList silent;
        for (const QString &identifier : std::as_const(identifiers)) {
            // Goes to another function first and then to the wanted one, so that choosing it is a
            // real change even if it was already selected, and the pane starts afresh.
            auto open = [&] {
                window->selectFunctionWithIdentifier(QStringLiteral("EditFunctionsPlaceholder"));
                settle(window, 60);
                window->selectFunctionWithIdentifier(identifier);
                settle(window, 300);
                return window->pathPaneContainerController()->currentPaneController();
            };
            BaseFunctionPaneController *pane = open();
            // The number is taken once from the fresh pane, while the buttons themselves are
            // fetched again on each pass, because a click may rebuild the bar. If the bar has
            // become shorter, the loop ends early.
            const int count = int(bottomBarButtons(window).size());
            for (int i = 0; i < count; ++i) {
                // A button that went elsewhere leaves the next one to a fresh pane.
                if (window->pathPaneContainerController()->currentPaneController() != pane)
                    pane = open();
                const QList<ButtonBarButton *> buttons = bottomBarButtons(window);
                if (i >= buttons.size())
                    break;
                ButtonBarButton *button = buttons.at(i);
                // A button without a label is named by its object name and position: for an object
                // name "shareButton" at index 2 the entry ends in "shareButton2".
                const QString name = identifier + QStringLiteral(" › ")
                                     + (button->label().isEmpty() ? button->objectName() + QString::number(i) : button->label());
                // The state before the click, taken after the previous button's popovers and
                // windows have been cleared away.
                const QImage before = window->grab().toImage();
                const int modalsBefore = m_closer->closed;
                const int windowsBefore = int(QApplication::topLevelWidgets().size());
                QTest::mouseClick(button, Qt::LeftButton);
                runEventLoop(200);
                // Asked before the clean-up below. It also covers a popover that has already
                // closed again, which the picture alone would miss: the image is then the same as
                // before, yet the button did something.
                const bool widget = BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(window);
                const bool changed = window->grab().toImage() != before;
                if (!widget && !changed && m_closer->closed == modalsBefore
                    && QApplication::topLevelWidgets().size() == windowsBefore)
                {
                    silent << name;
                    TestSupport::grabToPng(window, QStringLiteral("silent-%1-%2").arg(identifier, button->label()));
                }
                // Puts the screen back for the next button: floating widgets go first, then every
                // visible window except the document's own.
                BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top != window && top->isVisible() && top->isWindow())
                        top->close();
                // Waits 20 ms longer than a widget counts as very recent; with a shorter pause
                // this button's popover would make a silent next button look effective.
                runEventLoop(BaseFloatingWidget::VeryRecentlyMilliseconds + 20);
            }
        }
        QVERIFY2(silent.isEmpty(), qPrintable(QLatin1Char('\n') + silent.join(QLatin1Char('\n'))));
        QVERIFY(run.stop());
    }

    // The FamilySearch person search, reached signed in at the test service from the overview's
    // Search over the sample tree and a 10 000-person tree: typing a criterion, the add and
    // remove buttons, the key, gender and sort pop-ups and every result's buttons each change
    // something a person sees.
    void everyControlOfTheFamilySearchSearchDoesSomething_data()
    {
        QTest::addColumn<int>("persons");
        QTest::newRow("sample tree") << 0;
        QTest::newRow("10000 persons") << 10000;
    }
    void everyControlOfTheFamilySearchSearchDoesSomething()
    {
        QFETCH(int, persons);
        // Switched before the document is opened and the login is made, so that the sign-in works
        // with the in-memory store.
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        // Each tree starts from an empty search (the pane keeps its criteria between uses).
        for (const char *suffix : {"_SearchKeys", "_SearchValues", "_SortingMode"})
            UserDefaults::standardUserDefaults().removeObjectForKey(
                FamilySearchPersonSearchPane::PrefixKeyForSavingSearchKeyValues + QLatin1String(suffix));
        // The service listens and puts its settings into the user defaults before the document is
        // opened, so that the login and searches below are answered by it. Declared before the
        // run, it also outlives it.
        FakeFamilySearchService service;
        QVERIFY(service.listen());
        service.applySettings(UserDefaults::standardUserDefaults());
        DocumentControllerFixture run;
        MainWindow *window = openWindow(
            run, persons ? makeSyntheticDatabase(databasesFolder(), QStringLiteral("Large Tree"), persons) : sampleTreePath());
        QVERIFY(window);
        FamilySearchDocumentManager *manager = window->coreDataPackageController()->familySearchDocumentManager();
        // The callback only reports that the login has ended and ignores the error; the token
        // check after the wait decides whether it succeeded.
        bool signedIn = false;
        manager->loginWithAccessToken(service.issueToken(), [&signedIn](const Error &) { signedIn = true; });
        QTRY_VERIFY(signedIn);
        QVERIFY(manager->hasValidAccessToken());
        window->selectFunctionWithIdentifier(QStringLiteral("FamilySearchIntegration"));
        settle(window);
        // Found by object name, so the lookup does not depend on the label's wording.
        ButtonBarButton *search = nullptr;
        for (ButtonBarButton *button : bottomBarButtons(window))
            if (button->objectName() == QLatin1String("searchPaneButton"))
                search = button;
        QVERIFY(search);
        QTest::mouseClick(search, Qt::LeftButton);
        settle(window);
        auto *pane = qobject_cast<FamilySearchPersonSearchPane *>(window->pathPaneContainerController()->currentPaneController());
        QVERIFY(pane);
        FamilySearchPersonSearchContentView *content = pane->searchContentView();

        QStringList silent;
        // Runs one use of a control between two recordings of the window and notes the name if
        // nothing changed. The control is looked up inside the function passed in, so most uses
        // see the rows as they are at that moment.
        auto check = [&](const QString &name, const std::function<void()> &use) {
            const QImage before = window->grab().toImage();
            const int modalsBefore = m_closer->closed;
            const int windowsBefore = int(QApplication::topLevelWidgets().size());
            use();
            // Typing starts a query only after a delay; 300 ms on top of it leave time for the
            // answer to be shown.
            runEventLoop(FamilySearchPersonsSearchHandler::QueryDelayMilliseconds + 300);
            const bool widget = BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(window);
            if (!widget && window->grab().toImage() == before && m_closer->closed == modalsBefore
                && QApplication::topLevelWidgets().size() == windowsBefore) {
                silent << name;
                TestSupport::grabToPng(window, QStringLiteral("silent-familysearch-search-%1").arg(name));
            }
            BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
            runEventLoop(BaseFloatingWidget::VeryRecentlyMilliseconds + 20);
        };
        // Fetched anew on each call, because adding and removing criteria changes the list.
        auto rows = [&] { return content->searchParametersView()->searchParameterViews(); };
        // Gives null for a key without a row. The callers use the result directly, so the search
        // must start with rows for the given name, surname and gender.
        auto rowWithKey = [&](const char *key) -> FamilySearchPersonSearchSearchParameterView * {
            for (FamilySearchPersonSearchSearchParameterView *row : rows())
                if (row->searchKey() == QLatin1String(key))
                    return row;
            return nullptr;
        };
        // The names are captured as copies by "key = key", since structured bindings cannot be
        // captured plainly before C++20.
        for (const auto &[key, text] : {std::pair{"givenName", "Anna"}, std::pair{"surname", "Berg"}})
            check(QLatin1String(key), [&, key = key, text = text] {
                QLineEdit *field = rowWithKey(key)->valueTextField();
                field->setFocus();
                QTest::keyClicks(field, QLatin1String(text));
            });
        // The two criteria together must match two persons at the test service. The checks of the
        // result buttons further down need these rows.
        QTRY_COMPARE(content->resultsView()->cellViews().size(), 2);
        check(QStringLiteral("add"), [&] {
            QTest::mouseClick(content->searchParametersView()->addFurtherSearchKeyValueButton(), Qt::LeftButton);
        });
        // A pop-up counts as an effect as soon as it shows; no entry is chosen, so the criteria
        // stay as they are.
        check(QStringLiteral("gender"), [&] {
            rowWithKey("gender")->valuePopupButton()->showPopup();
        });
        check(QStringLiteral("key"), [&] { rows().first()->keyPopupButton()->showPopup(); });
        check(QStringLiteral("remove"), [&] { QTest::mouseClick(rows().last()->removeButton(), Qt::LeftButton); });
        check(QStringLiteral("sort"), [&] { content->sortingModePopupButtonToAddToOuterView()->showPopup(); });
        // The size is read on each pass and the cell is looked up at the click, because the
        // results may be rebuilt in between. With two results the names run context0, action0,
        // context1, action1.
        for (int row = 0; row < content->resultsView()->cellViews().size(); ++row) {
            check(QStringLiteral("context%1").arg(row), [&] {
                QTest::mouseClick(content->resultsView()->cellViewAtRow(row)->contextButton(), Qt::LeftButton);
            });
            check(QStringLiteral("action%1").arg(row), [&] {
                QTest::mouseClick(content->resultsView()->cellViewAtRow(row)->actionButton(), Qt::LeftButton);
            });
        }
        // The bottom bar comes last, since its buttons may lead away from the pane whose rows and
        // results were used above.
        for (ButtonBarButton *button : bottomBarButtons(window))
            check(button->label().isEmpty() ? button->objectName() : button->label(),
                  [&] { QTest::mouseClick(button, Qt::LeftButton); });
        QVERIFY2(silent.isEmpty(), qPrintable(QLatin1Char('\n') + silent.join(QLatin1Char('\n'))));
        // Shows that the search really went to the test service and that the results did not come
        // from elsewhere.
        QVERIFY(service.requestsForPath(FamilySearchRoutes::Search).size() >= 1);
        // Signs out while the document and the service still exist, before the run is stopped.
        manager->logout();
        QVERIFY(run.stop());
    }

    void cleanupTestCase() { m_closer.reset(); }
};

ALR_TEST_MAIN(TestEveryPaneButton)
#include "tst_everypanebutton.moc"
