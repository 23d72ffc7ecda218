// A person's sources side by side against the test service: the local citations and the
// person's FamilySearch source references with their menus, the tags popover, attaching from
// the source box picker or a new description, copying to the tree in one undo step, removing
// after a question and a reason, and editing a local source in the main window.

#include "app/MainWindow.h"
#include "controls/AquaSelectionInfoTableView.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Source.h"
#include "core/model/SourceRelation.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "familysearch/FamilySearchBaseSectionedView.h"
#include "familysearch/FamilySearchEditSourceReferenceTagsWidget.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewSourceReferencesView.h"
#include "panes/SheetRegistry.h"
#include <QTabBar>
#include "familysearch/FamilySearchSelectSourceDescriptionWidget.h"
#include "familysearch/FamilySearchSourceReferencesContentView.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/PathPaneContainerController.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"
#include "FamilySearchTestAlerts.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPlainTextEdit>

namespace {


// Fixture for one test: the sample tree with a person tied to KW7S-GP1, one local citation on that
// person, a signed-in session and a view in a bare host widget. The view starts without a
// container. Each test sets one and then calls waitForLists() before it reads rows.
struct SourcesWindow : FamilySearchWindow
{
    // The host owns the view as its Qt parent. The QPointer only observes it and turns null if the
    // view is deleted first, which is what the destructor tests for.
    std::unique_ptr<QWidget> host;
    QPointer<FamilySearchSourceReferencesContentView> view;
    Person *person = nullptr;
    Source *citedSource = nullptr;

    // The tree is prepared before commitSetUp(), so the tests start from a settled state. The view
    // is created last because it takes the manager, and it is already signed in by then.
    SourcesWindow()
        : FamilySearchWindow(Options{true, Sample, QStringLiteral("Sources")})
    {
        // Takes whichever person the context lists first. The tests rely only on the ID and the
        // citation set here, not on who that is.
        person = static_cast<Person *>(context->allPersonsInContext().front());
        person->setFamilySearchID(QStringLiteral("KW7S-GP1"));
        citedSource = static_cast<Source *>(context->createNewSourceAndAssignDefaultTemplate(true));
        citedSource->setTitle(QStringLiteral("Family bible"));
        // The relation, not the source alone, is what puts "Family bible" among the person's
        // citations. It is also the source's only relation, which the undo check in
        // bothListsWithTheirMenus counts on.
        SourceRelation::createSourceRelation(person, citedSource);
        commitSetUp();
        signInDirectly();
        manager()->stopBackgroundScanners();
        host = std::make_unique<QWidget>();
        host->resize(900, 520);
        view = new FamilySearchSourceReferencesContentView(QRect(0, 0, 900, 520), manager(), host.get());
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }
    // Order matters: open popovers close first, then the view is torn down while its host still
    // exists, then the host deletes it. All of this runs before the base class destructor, so what
    // the base holds is still there during the teardown.
    ~SourcesWindow() override
    {
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        if (view)
            view->teardown();
        host.reset();
    }
    // Polls until neither the view nor its reference handler is busy, for at most 200 rounds of 20
    // ms, about 4 seconds. It does not report running out of time; the caller's next comparison
    // fails instead. The last 30 ms let queued updates reach the tables.
    void waitForLists() const
    {
        for (int i = 0; i < 200 && (view->isUpdating() || view->sourceReferencesHandler()->isBusy()); ++i)
            runEventLoop(20);
        runEventLoop(30);
    }
};

// Opens a row's menu through its context button and picks an item by name (or none); answers
// the items' names.
QStringList useMenu(AquaSelectionInfoTableView *table, int row, const QString &pick = {})
{
    // Filled inside the hook while the click is being handled. If no menu comes up, the list stays
    // empty and a comparison with expected names fails.
    QStringList items;
    // The hook gets the finished menu and answers with the chosen action, so no popup waits for
    // input. Separators are recorded as "-", which lets a test check grouping as well as order.
    ControlsMenuPresenter::setHookForTesting([&](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
            if (!pick.isEmpty() && a->objectName() == pick)
                chosen = a;
        }
        // The action is triggered here, so its directly connected slots run before useMenu()
        // returns. A name that is not in the menu triggers nothing and raises no error; the tests
        // notice through the effect that fails to appear.
        if (chosen)
            chosen->trigger();
        return chosen;
    });
    // The cell rectangle is in viewport coordinates, which is why the click goes to the viewport
    // and not to the table. The local cell's button geometry is used for both tables, so their
    // context buttons have to sit at the same place in a row.
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      FamilySearchSourceReferencesLocalSourceRelationCellView::contextButtonRect(cell).center());
    // The hook captures locals of this function by reference, so it must be gone before they are.
    ControlsMenuPresenter::setHookForTesting({});
    return items;
}

// Reads the display text of column 0 in row order, so a comparison of the whole list checks the
// order too.
QStringList rowTitles(AquaSelectionInfoTableView *table)
{
    QStringList titles;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        titles << table->model()->index(row, 0).data().toString();
    return titles;
}

// Continues the reason sheet that shows, with or without a reason.
bool giveReason(const QString &reason)
{
    // The sheet may open some time after the action, and its window is not known here, so all
    // top-level widgets are searched for a visible reason field, for up to 100 rounds of 20 ms,
    // about 2 seconds.
    QPlainTextEdit *text = nullptr;
    for (int i = 0; i < 100 && !text; ++i) {
        for (QWidget *w : QApplication::topLevelWidgets())
            for (QPlainTextEdit *t : w->findChildren<QPlainTextEdit *>(QStringLiteral("reasonTextView")))
                if (t->isVisible())
                    text = t;
        if (!text)
            runEventLoop(20);
    }
    if (!text)
        return false;
    QTest::keyClicks(text, reason);
    // Climbs from the text field to the nearest ancestor that contains the continue button, so
    // that the button belongs to the same sheet as the field.
    for (QWidget *up = text->parentWidget(); up; up = up->parentWidget())
        if (auto *button = up->findChild<QPushButton *>(QStringLiteral("continueWithReasonButton"))) {
            // True means that the button was found and clicked, not that the service took the
            // change. Callers check the outcome themselves.
            button->click();
            runEventLoop(50);
            return true;
        }
    return false;
}

// Finds an open floating widget of type T, first among those registered without a window, then
// under each top-level widget. It retries for about 2 seconds and then answers null, so the result
// needs a check before use.
template<typename T>
T *openWidget()
{
    for (int i = 0; i < 100; ++i) {
        for (BaseFloatingWidget *w : BaseFloatingWidget::currentWidgetsInWindow(nullptr))
            if (auto *found = qobject_cast<T *>(w))
                return found;
        for (QWidget *top : QApplication::topLevelWidgets())
            for (BaseFloatingWidget *w : BaseFloatingWidget::currentWidgetsInWindow(top))
                if (auto *found = qobject_cast<T *>(w))
                    return found;
        runEventLoop(20);
    }
    return nullptr;
}

} // namespace

// Each test slot builds its own SourcesWindow, so none depends on edits made by another. Only the
// settings from initTestCase are shared.
class TestFamilySearchSourceReferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots, so the in-memory keychain is in place before
    // the first fixture signs in.
    void initTestCase()
    {
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // The empty-list text that aPersonKnownOnlyByIDCannotTakeALocalSource compares depends on
        // this setting.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("showHelpTextInEmptyList"), true);
    }

    // The view gets just an ID, so there is no local object to hang a citation on: the local list
    // stays empty and its attach button is off. The service's references still load, and attaching
    // one of them stays possible.
    void aPersonKnownOnlyByIDCannotTakeALocalSource()
    {
        SourcesWindow w;
        w.view->setFamilySearchIDIfNoLocalSourceContainer(QStringLiteral("KW7S-GP1"));
        w.waitForLists();
        QCOMPARE(w.view->localSourcesTableView()->model()->rowCount(), 0);
        QCOMPARE(w.view->localSourcesTableView()->emptyListInformativeString(),
                 QStringLiteral("This person is not in your family tree."));
        QVERIFY(!w.view->attachLocalSourceButton()->isEnabled());
        QVERIFY(w.view->attachExistingFamilySearchSourceButton()->isEnabled());
        QCOMPARE(rowTitles(w.view->familySearchSourceReferencesTableView()),
                 (QStringList{"Voss parish register 1880-1900", "Solvang farm history"}));
        // This role carries the tags as display text. One tag gives "Name"; the tags test later
        // expects "Name, Birth" from the same cell.
        QCOMPARE(w.view->familySearchSourceReferencesTableView()->model()->index(0, 0).data(Qt::UserRole + 1).toString(),
                 QStringLiteral("Name"));
    }

    void bothListsWithTheirMenus()
    {
        SourcesWindow w;
        w.view->setLocalSourceContainer(w.person);
        w.waitForLists();
        TestSupport::grabToPng(w.host.get(), QStringLiteral("familysearch-sourcereferences-light"));
        TestSupport::setDarkAppearance(true);
        // Lets the changed appearance be painted before the grab. The light appearance is restored
        // afterwards because the setting would outlast this test.
        runEventLoop(50);
        TestSupport::grabToPng(w.host.get(), QStringLiteral("familysearch-sourcereferences-dark"));
        TestSupport::setDarkAppearance(false);
        QVERIFY(rowTitles(w.view->localSourcesTableView()).contains(QStringLiteral("Family bible")));
        QVERIFY(w.view->attachLocalSourceButton()->isEnabled());
        // The row is looked up by title because the sample person may have other citations. The
        // number is used again for the deletion below, which works because the undo in between
        // brings the list back to its former length.
        const int bible = int(rowTitles(w.view->localSourcesTableView()).indexOf(QStringLiteral("Family bible")));
        QCOMPARE(useMenu(w.view->localSourcesTableView(), bible),
                 (QStringList{"editLocalSource", "copyLocalSourceToFamilySearchAndAttach", "-", "deleteSourceRelation"}));
        // The web page only for an http or https address (SD-3's is neither).
        QCOMPARE(useMenu(w.view->familySearchSourceReferencesTableView(), 0),
                 (QStringList{"editTags", "copySourceReferenceToLocal", "addToSourceBox", "-", "showAgent", "showWebsite", "-",
                              "deleteSourceReference"}));
        QCOMPARE(useMenu(w.view->familySearchSourceReferencesTableView(), 1),
                 (QStringList{"editTags", "copySourceReferenceToLocal", "addToSourceBox", "-", "showAgent", "-",
                              "deleteSourceReference"}));

        // Copying a reference into the tree is one undo step, and is offered once.
        const int citations = w.view->localSourcesTableView()->model()->rowCount();
        useMenu(w.view->familySearchSourceReferencesTableView(), 0, QStringLiteral("copySourceReferenceToLocal"));
        // Compared with the count taken before the copy, so the check holds however many citations
        // the sample tree brings.
        QTRY_COMPARE(w.view->localSourcesTableView()->model()->rowCount(), citations + 1);
        QVERIFY(rowTitles(w.view->localSourcesTableView()).contains(QStringLiteral("Voss parish register 1880-1900")));
        QVERIFY(!useMenu(w.view->familySearchSourceReferencesTableView(), 0).contains(QStringLiteral("copySourceReferenceToLocal")));
        // A single undo must take back the whole copy: the count returns to its old value and the
        // register's title is gone.
        w.context->undo();
        w.context->processPendingChanges();
        // Going through null makes the second call a real change of container, so the lists are
        // filled afresh from the undone tree.
        w.view->setLocalSourceContainer(nullptr);
        w.view->setLocalSourceContainer(w.person);
        w.waitForLists();
        QTRY_COMPARE(w.view->localSourcesTableView()->model()->rowCount(), citations);
        QVERIFY(!rowTitles(w.view->localSourcesTableView()).contains(QStringLiteral("Voss parish register 1880-1900")));

        // Deleting a citation is one undo step too.
        useMenu(w.view->localSourcesTableView(), bible, QStringLiteral("deleteSourceRelation"));
        QTRY_COMPARE(w.view->localSourcesTableView()->model()->rowCount(), citations - 1);
        w.context->undo();
        w.context->processPendingChanges();
        // Checks the model, not the table: after the undo the source has exactly the one relation
        // the fixture gave it.
        QVERIFY(w.citedSource->sourceContainerRelations().size() == 1);
    }

    // Covers both ways out of the popover: Done without a change must send nothing, and Done after
    // ticking a tag must send one POST once a reason is given.
    void tagsAreSentOnlyWhenChanged()
    {
        SourcesWindow w;
        w.view->setLocalSourceContainer(w.person);
        w.waitForLists();
        const QString path = FamilySearchRoutes::path(FamilySearchRoutes::PersonSourceReferences, QStringLiteral("KW7S-GP1"));
        useMenu(w.view->familySearchSourceReferencesTableView(), 0, QStringLiteral("editTags"));
        FamilySearchEditSourceReferenceTagsWidget *tags = openWidget<FamilySearchEditSourceReferenceTagsWidget>();
        QVERIFY(tags);
        QVERIFY(tags->checkBoxForTag(QStringLiteral("http://gedcomx.org/Name"))->isChecked());
        TestSupport::grabToPng(tags->contentView(), QStringLiteral("familysearch-sourcereference-tags"));
        QTest::mouseClick(tags->doneButton(), Qt::LeftButton);
        // The absence of a request cannot be waited for, so a fixed pause gives a stray POST time
        // to arrive before the count is read.
        runEventLoop(200);
        QCOMPARE(w.requestsTo(path, "POST"), 0);

        useMenu(w.view->familySearchSourceReferencesTableView(), 0, QStringLiteral("editTags"));
        // The popover is fetched again because the earlier pointer belongs to the one already
        // finished with Done.
        QTRY_VERIFY((tags = openWidget<FamilySearchEditSourceReferenceTagsWidget>()));
        QCheckBox *birth = tags->checkBoxForTag(QStringLiteral("http://gedcomx.org/Birth"));
        // Clicks near the left edge at half height, where the box itself is drawn. The centre of a
        // wide check box can lie beyond its label, where a click does not toggle it.
        QTest::mouseClick(birth, Qt::LeftButton, {}, QPoint(8, birth->height() / 2));
        QVERIFY(birth->isChecked());
        // The popover edits a copy of the reference, so the new tag shows there before anything is
        // sent.
        QVERIFY(tags->sourceReferenceCopy().tags().contains(QStringLiteral("http://gedcomx.org/Birth")));
        QTest::mouseClick(tags->doneButton(), Qt::LeftButton);
        QVERIFY(giveReason(QStringLiteral("Birth is in the register")));
        // The total is 1 because the unchanged round above added 0.
        QTRY_COMPARE(w.requestsTo(path, "POST"), 1);
        w.waitForLists();
        // Looks at what the service stored: the original Name plus the added Birth make 2 tags.
        // The table is checked separately afterwards.
        const QJsonObject stored = w.service->sourceReferencesOfPerson(QStringLiteral("KW7S-GP1")).at(0).toObject();
        QCOMPARE(stored.value(QStringLiteral("tags")).toArray().size(), 2);
        QTRY_COMPARE(w.view->familySearchSourceReferencesTableView()->model()->index(0, 0).data(Qt::UserRole + 1).toString(),
                     QStringLiteral("Name, Birth"));
    }

    void removingAReferenceAsksFirst()
    {
        SourcesWindow w;
        w.view->setLocalSourceContainer(w.person);
        w.waitForLists();
        useMenu(w.view->familySearchSourceReferencesTableView(), 1, QStringLiteral("deleteSourceReference"));
        QVERIFY(answerAlert(QStringLiteral("Cancel")));
        // Cancel must leave both references in place, which also gives the deletion below its
        // starting count: 2 before, 1 after.
        QCOMPARE(w.service->sourceReferencesOfPerson(QStringLiteral("KW7S-GP1")).size(), 2);
        useMenu(w.view->familySearchSourceReferencesTableView(), 1, QStringLiteral("deleteSourceReference"));
        QVERIFY(answerAlert(QStringLiteral("Delete")));
        QVERIFY(giveReason(QStringLiteral("Not this family")));
        // The service is checked first, then the table, which must drop the row as well. The title
        // left over shows that row 1 went and not row 0.
        QTRY_COMPARE(w.service->sourceReferencesOfPerson(QStringLiteral("KW7S-GP1")).size(), 1);
        QTRY_COMPARE(rowTitles(w.view->familySearchSourceReferencesTableView()), QStringList{"Voss parish register 1880-1900"});
    }

    void attachingFromThePickerAndANewDescription()
    {
        SourcesWindow w;
        w.view->setLocalSourceContainer(w.person);
        w.waitForLists();
        QTest::mouseClick(w.view->attachExistingFamilySearchSourceButton(), Qt::LeftButton);
        FamilySearchSelectSourceDescriptionWidget *picker = openWidget<FamilySearchSelectSourceDescriptionWidget>();
        QVERIFY(picker);
        QTRY_VERIFY(!picker->isUpdating());
        QTRY_COMPARE(picker->sourceDescriptionsTableView()->model()->rowCount(), 8); // 3 folders, 5 descriptions
        TestSupport::grabToPng(picker->contentView(), QStringLiteral("familysearch-sourcedescription-picker"));
        // A folder row chooses nothing.
        QTableView *table = picker->sourceDescriptionsTableView();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
        QVERIFY(!picker->selectedSourceDescription());
        // The commit button follows the selection: off for a folder, on once a description is
        // selected.
        QVERIFY(!picker->commitButton()->isEnabled());
        // The filter narrows through the handler.
        QTest::keyClicks(picker->searchField(), QStringLiteral("census"));
        QTRY_COMPARE(table->model()->rowCount(), 2);
        // After filtering, the description is at row 1 of 2. Its ID is checked before committing,
        // so a changed row order fails here and not later as a wrong attachment.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
        QVERIFY(picker->selectedSourceDescription());
        QCOMPARE(picker->selectedSourceDescription()->familySearchID(), QStringLiteral("SD-2"));
        QVERIFY(picker->commitButton()->isEnabled());
        QTest::mouseClick(picker->commitButton(), Qt::LeftButton);
        QVERIFY(giveReason(QStringLiteral("Census lists him")));
        // The person starts with 2 references, so the attached census makes 3.
        QTRY_COMPARE(w.service->sourceReferencesOfPerson(QStringLiteral("KW7S-GP1")).size(), 3);
        QTRY_VERIFY(rowTitles(w.view->familySearchSourceReferencesTableView()).contains(QStringLiteral("Voss census 1900")));

        // A new description: a cancelled form unlocks at once.
        auto field = [](const char *name) -> QWidget * {
            // Finds a widget of the new-description form by name. A visible note field marks the
            // form as open, and the climb from it reaches the nearest ancestor with a visible
            // match. It answers null when no form shows, which the cancel check below uses to see
            // that the form has closed.
            for (QWidget *top : QApplication::topLevelWidgets())
                for (QPlainTextEdit *note : top->findChildren<QPlainTextEdit *>(QStringLiteral("noteTextView")))
                    if (note->isVisible())
                        for (QWidget *up = note->parentWidget(); up; up = up->parentWidget())
                            for (QWidget *found : up->findChildren<QWidget *>(QLatin1String(name)))
                                if (found->isVisible())
                                    return found;
            return nullptr;
        };
        QTest::mouseClick(w.view->attachNewFamilySearchSourceButton(), Qt::LeftButton);
        QTRY_VERIFY(field("titleTextField"));
        // The button stays locked while its form is open, so a second form cannot be started from
        // it.
        QVERIFY(!w.view->attachNewFamilySearchSourceButton()->isEnabled());
        QTest::mouseClick(qobject_cast<QPushButton *>(field("cancelButton")), Qt::LeftButton);
        QTRY_VERIFY(!field("titleTextField"));
        QVERIFY(w.view->attachNewFamilySearchSourceButton()->isEnabled());
        QTest::mouseClick(w.view->attachNewFamilySearchSourceButton(), Qt::LeftButton);
        QTRY_VERIFY(field("titleTextField"));
        QTest::keyClicks(qobject_cast<QLineEdit *>(field("titleTextField")), QStringLiteral("Letter of 1950"));
        QTest::mouseClick(qobject_cast<QPushButton *>(field("doneButton")), Qt::LeftButton);
        QVERIFY(giveReason(QStringLiteral("A letter")));
        QTRY_VERIFY(rowTitles(w.view->familySearchSourceReferencesTableView()).contains(QStringLiteral("Letter of 1950")));
        // Saving must unlock the button just as cancelling does, though only after the request is
        // through, hence the retrying check.
        QTRY_VERIFY(w.view->attachNewFamilySearchSourceButton()->isEnabled());
    }

    // Reaches the same content view by way of the status sheet, and checks that the sheet hands
    // its person on as the local container.
    void theStatusSheetShowsTheSourcesSection()
    {
        SourcesWindow w;
        SheetRequest request;
        request.managedObjectContext = w.context;
        request.objects.push_back(w.person);
        QVERIFY(SheetRegistryHelper::openSheet(QStringLiteral("FamilySearchSectionedViewSheet"), request, w.window.get()));
        FamilySearchBaseSectionedView *sectioned = nullptr;
        // Waits up to about 4 seconds for a visible sectioned view that has the sources section,
        // since other sectioned views may lack it.
        for (int i = 0; i < 200 && !sectioned; ++i) {
            for (QWidget *top : QApplication::topLevelWidgets())
                for (FamilySearchBaseSectionedView *v : top->findChildren<FamilySearchBaseSectionedView *>())
                    if (v->isVisible() && v->sectionViewForClassName(QStringLiteral("FamilySearchPersonStatusSectionedViewSourceReferencesView")))
                        sectioned = v;
            if (!sectioned)
                runEventLoop(20);
        }
        QVERIFY(sectioned);
        // The user picks the Sources tab.
        QTabBar *tabs = sectioned->sectionViewsSegmentedControl();
        QVERIFY(tabs);
        // The tab is found by its title, so the test does not depend on the order of the sections.
        // -1 means there is no such tab.
        int index = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Sources"))
                index = i;
        QVERIFY(index >= 0);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        auto *section = qobject_cast<FamilySearchPersonStatusSectionedViewSourceReferencesView *>(sectioned->frontSectionView());
        QTRY_VERIFY(section);
        FamilySearchSourceReferencesContentView *content = section->sourceReferencesContentView();
        QTRY_COMPARE(content->familySearchSourceReferencesTableView()->model()->rowCount(), 2);
        QCOMPARE(content->localSourceContainer(), w.person);
        runEventLoop(100);
        TestSupport::grabToPng(sectioned->window(), QStringLiteral("familysearch-status-sources-light"));
        TestSupport::setDarkAppearance(true);
        runEventLoop(50);
        TestSupport::grabToPng(sectioned->window(), QStringLiteral("familysearch-status-sources-dark"));
        TestSupport::setDarkAppearance(false);
        // Editing a local source closes the sheet and opens the source in the main window.
        for (int i = 0; i < 100 && content->isUpdating(); ++i)
            runEventLoop(20);
        // The sheet may be hidden or deleted when it closes. The guarded pointer makes both count
        // as closed and avoids reading a dead object.
        QPointer<FamilySearchBaseSectionedView> guard(sectioned);
        const int bible = int(rowTitles(content->localSourcesTableView()).indexOf(QStringLiteral("Family bible")));
        useMenu(content->localSourcesTableView(), bible, QStringLiteral("editLocalSource"));
        QTRY_VERIFY(!guard || !guard->isVisible());
        QTRY_COMPARE(w.window->pathPaneContainerController()->currentPaneController()->functionPaneNameOfOwnDescription(),
                     QStringLiteral("EditSourcePane"));
    }

    void editingALocalSourceOpensItInTheMainWindow()
    {
        SourcesWindow w;
        w.view->setLocalSourceContainer(w.person);
        w.waitForLists();
        const int bible = int(rowTitles(w.view->localSourcesTableView()).indexOf(QStringLiteral("Family bible")));
        useMenu(w.view->localSourcesTableView(), bible, QStringLiteral("editLocalSource"));
        QTRY_COMPARE(w.window->pathPaneContainerController()->currentPaneController()->functionPaneNameOfOwnDescription(),
                     QStringLiteral("EditSourcePane"));
        // The pane's name alone would also match an editor for some other source, so the object it
        // was opened with is compared too. Both sides are cast to BaseObject to compare pointers
        // of the same type.
        QCOMPARE(w.window->pathPaneContainerController()->currentPaneController()->functionPaneDescription()
                     ->attribute(QStringLiteral("rootObject")).value<BaseObject *>(),
                 static_cast<BaseObject *>(w.citedSource));
    }
};

// The test class is declared in this .cpp file, so its generated moc code has to be included here
// for Q_OBJECT to link.
ALR_TEST_MAIN(TestFamilySearchSourceReferences)
#include "tst_familysearchsourcereferences.moc"
