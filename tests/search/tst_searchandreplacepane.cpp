/*
 * Checks the search-and-replace options view, some of its widgets and the whole pane, from typed
 * text down to changed last names. The smaller tests build a controller and an options view by
 * hand over three persons, and those that change the controller call relay() before they look at
 * the view. The last test opens a package on disk, fills it with a tree and drives a main window,
 * first with a given list of persons and then as if from the menu. The tests share the user
 * defaults, so init() takes away the key that would let Apply skip its question.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "app/tst_mainwindow_fixture.h"

#include "app/MainWindow.h"
#include "core/database/DatabasesManager.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescription.h"
#include "core/query/SearchAndReplaceController.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"
#include "search/SearchAndReplaceButton.h"
#include "search/SearchAndReplaceObjectSelectTextField.h"
#include "search/SearchAndReplacePane.h"
#include "search/SearchAndReplacePaneObjectsListMultiColumnListView.h"
#include "search/SearchAndReplacePaneOptionsGroupView.h"
#include "search/SearchAndReplacePaneOptionsView.h"
#include "search/SearchAndReplacePane_ObjectsListSubViewController.h"
#include "search/SearchAndReplacePopUpButton.h"
#include "search/SearchAndReplaceSearchField.h"

#include <QTemporaryDir>
#include <QToolButton>

namespace {

// A controller over a few persons and the options view for it, in a window of its own.
struct OptionsFixture
{
    // Members are destroyed in reverse order of declaration, so the context goes last, after the
    // controller that was built on it. Keep it on top.
    ManagedObjectContext context;
    std::unique_ptr<SearchAndReplaceController> controller;
    QWidget window;
    // The window is its Qt parent, yet the destructor deletes it by hand so that teardown() can
    // run first. A deleted child leaves its parent, so the window does not delete it a second
    // time.
    SearchAndReplacePaneOptionsView *view = nullptr;
    // The tests rely on the order: 0 is Miller, 1 is Millerson, 2 is Smith.
    QList<Person *> persons;

    explicit OptionsFixture(int width = 800, bool showEntities = true)
    {
        // Two names share a beginning and the third does not: "mil" and "mill" fit Miller and
        // Millerson when case is ignored, "smith" fits the last one alone.
        for (const char *name : {"Miller", "Millerson", "Smith"}) {
            persons.append(context.createNewPerson());
            persons.back()->setLastName(QString::fromLatin1(name));
        }
        context.processPendingChanges();
        controller = std::make_unique<SearchAndReplaceController>(&context);
        // The entity setting and the action are chosen before the view is made, because no relay()
        // follows in here that would bring a later change to it.
        controller->setShowEntityNameControl(showEntities);
        controller->selectSearchAndReplaceActionWithIdentifier(QStringLiteral("Person_LastName"),
                                                               QStringLiteral("Person"));
        window.resize(width, 400);
        view = new SearchAndReplacePaneOptionsView(QRect(0, 0, width, 300), controller.get(),
                                                   nullptr, &window);
        // type() gives a field the keyboard focus, and a widget can hold that only while it is
        // visible.
        window.show();
    }
    ~OptionsFixture()
    {
        // The body of the destructor runs before any member is destroyed, so the view is torn down
        // while its controller and context are still there.
        view->teardown();
        delete view;
    }
    // Sends a press and a release for each character, so the text takes the path of real typing:
    // it waits in the view first and reaches the controller later.
    void type(SearchAndReplaceSearchField *field, const QString &text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // The controller's reports reach the view as the pane relays them.
    void relay() { view->updateControls(); }
};

} // namespace

class TestSearchAndReplacePane : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    // Qt Test calls this before every test function and again before each data row, so two rows of
    // one test never share a directory.
    void init()
    {
        DatabasesManager::startup();
        m_dir = std::make_unique<QTemporaryDir>();
        // One test sets this key and another ticks the box that stores it. Left in place, it would
        // keep applyAsksAndFollowsValidity() from getting its question, depending on the order of
        // the tests or on an earlier run.
        UserDefaults::standardUserDefaults().removeObjectForKey(
            SearchAndReplacePaneOptionsView::SuppressApplyAlertKey);
    }
    void cleanup() { m_dir.reset(); }

    void groupLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("groupWidth");
        QTest::addColumn<int>("searchX");
        QTest::addColumn<int>("replaceX");
        // Margins and gap are 20 each: 20 + 220 + 20 + 220 + 20 = 500, so the second group starts
        // at 20 + 220 + 20 = 260.
        QTest::newRow("500") << 500 << 220 << 20 << 260;
        // The content of 1000 is centred, so it starts at (2000 - 1000) / 2 = 500. Two groups of
        // 490 and a gap of 20 fill it, which puts the second one at 500 + 490 + 20 = 1010.
        QTest::newRow("2000 caps the content at 1000") << 2000 << 490 << 500 << 1010;
    }
    void groupLayout()
    {
        QFETCH(int, width);
        QFETCH(int, groupWidth);
        QFETCH(int, searchX);
        QFETCH(int, replaceX);
        OptionsFixture f(width);
        f.view->resize(width, 300);
        // Without animation the frames are final when the call returns, so they can be compared at
        // once.
        f.view->layoutAnimated(false);
        QCOMPARE(SearchAndReplacePaneOptionsView::groupWidthForWidth(width), groupWidth);
        QCOMPARE(f.view->searchGroupView()->geometry(),
                 QRect(searchX, 20, groupWidth, f.view->searchGroupView()->height()));
        QCOMPARE(f.view->replaceGroupView()->x(), replaceX);
        // Both groups get the same height, which is why the required height can be worked out from
        // the search group alone, with 20 above and 20 below.
        QCOMPARE(f.view->replaceGroupView()->height(), f.view->searchGroupView()->height());
        QCOMPARE(f.view->requiredHeightForWidth(width),
                 20 + f.view->searchGroupView()->height() + 20);
    }

    void actionPopUpSitsUnderTheHeaderWithoutEntities()
    {
        OptionsFixture with(800, true);
        OptionsFixture without(800, false);
        QVERIFY(with.view->entitiesPopUpButton());
        QVERIFY(!without.view->entitiesPopUpButton());
        // The layout call returns the height the header takes. Without entities the action pop-up
        // starts exactly there; with the entities pop-up present it has to start lower.
        const int header =
            without.view->searchGroupView()->layoutHeaderSubViewsAndReturnHeightForWidth(300, false,
                                                                                         false);
        QCOMPARE(without.view->searchActionPopUpButton()->y(), header);
        QVERIFY(with.view->searchActionPopUpButton()->y() > header);
    }

    void typedTextCommitsOnceAfterASecond()
    {
        OptionsFixture f;
        f.type(f.view->searchTextField(), QStringLiteral("mil"));
        // Right after the typing the text is pending in the view, and the controller must not know
        // of it yet.
        QVERIFY(f.controller->searchString().isEmpty());
        // 600 ms is less than the second a commit takes, so "mil" is still pending when the other
        // field gets its text. A single delay that remembered just the last field would lose it
        // here.
        QTest::qWait(600);
        // Typing in the other field does not drop the search field's pending text.
        f.type(f.view->replaceTextField(), QStringLiteral("X"));
        QVERIFY(f.view->hasPendingTextCommit());
        QTRY_COMPARE_WITH_TIMEOUT(f.controller->searchString(), QStringLiteral("mil"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(f.controller->replaceString(), QStringLiteral("X"), 2000);
        // "mil" is found in Miller and Millerson but not in Smith, which makes two objects.
        QCOMPARE(f.controller->objectsToSearchAndReplace().size(), size_t(2));
    }

    void returnRightAfterTypingAppliesTheNewText()
    {
        // With the question suppressed, Return replaces straight away and the names can be
        // compared without answering a dialog.
        UserDefaults::standardUserDefaults().setBool(
            SearchAndReplacePaneOptionsView::SuppressApplyAlertKey, true);
        OptionsFixture f;
        f.controller->setSearchString(QStringLiteral("mill"));
        f.controller->setSelectedObjects({f.persons[0], f.persons[1]});
        f.relay();
        f.type(f.view->replaceTextField(), QStringLiteral("Mull"));
        // Return comes well within the second, so the view has to commit the pending "Mull" before
        // it replaces. Otherwise the replacement would still be empty and Miller would turn into
        // "er" instead of "Muller".
        QTest::keyClick(f.view->replaceTextField(), Qt::Key_Return);
        QCOMPARE(f.persons[0]->lastName(), QStringLiteral("Muller"));
        QCOMPARE(f.persons[1]->lastName(), QStringLiteral("Mullerson"));
        QCOMPARE(f.persons[2]->lastName(), QStringLiteral("Smith"));
    }

    void applyAsksAndFollowsValidity()
    {
        OptionsFixture f;
        // Nothing is searched for and nothing is selected yet, so there is nothing to apply.
        QVERIFY(!f.view->applyButton()->isEnabled());
        f.controller->setSearchString(QStringLiteral("smith"));
        f.controller->setReplaceString(QStringLiteral("Smyth"));
        f.controller->setSelectedObjects({f.persons[2]});
        f.relay();
        QVERIFY(f.view->applyButton()->isEnabled());
        // This opens the question and returns. The count in its text comes from the one selected
        // person, and the name must stay "Smith" until the question is answered.
        f.view->applyAction();
        QVERIFY(f.view->openApplyQuestion());
        QCOMPARE(f.view->openApplyQuestion()->messageText(),
                 QStringLiteral("Replace in 1 object?"));
        QCOMPARE(f.persons[2]->lastName(), QStringLiteral("Smith"));
        // The box is ticked before the button is clicked, so that the answer carries the tick with
        // it; the defaults are checked for it afterwards.
        f.view->openApplyQuestion()->setSuppressionButtonChecked(true);
        f.view->openApplyQuestion()->buttonForResponse(AlertPresenter::FirstButtonReturn)->click();
        QTRY_COMPARE(f.persons[2]->lastName(), QStringLiteral("Smyth"));
        QVERIFY(UserDefaults::standardUserDefaults().boolForKey(
            SearchAndReplacePaneOptionsView::SuppressApplyAlertKey));

        // An invalid regular expression disables Apply and shows the field red.
        f.controller->setTextComparisonMode(SearchAndReplaceController::RegularExpression);
        // The open bracket is never closed, so this is no valid regular expression. The mode is
        // set first because the same text would be an ordinary one to look for in a plain text
        // comparison.
        f.controller->setSearchString(QStringLiteral("(sm"));
        f.relay();
        QVERIFY(!f.view->applyButton()->isEnabled());
        QVERIFY(f.view->searchTextField()->showsInvalidInput());
    }

    void controlsFollowTheActionType()
    {
        OptionsFixture f;
        QVERIFY(f.view->searchTextField() && f.view->searchTextComparisonPopUpButton() &&
                f.view->searchTextOptionsPopUpButton());
        // Set while a text action is chosen. It has to outlive the two changes to actions without
        // a text field, as the end of this test checks.
        f.controller->setSearchString(QStringLiteral("mil"));
        f.controller->selectSearchAndReplaceActionWithIdentifier(
            QStringLiteral("Person_EventPlace"), QStringLiteral("Person"));
        f.relay();
        // Waits instead of checking at once, since the old field may go away only when the event
        // loop runs.
        QTRY_VERIFY(!f.view->searchTextField());
        QVERIFY(f.view->searchObjectButton() && f.view->replaceObjectButton());
        QCOMPARE(f.view->searchObjectButton()->entityName(), QStringLiteral("Place"));
        // Kept for the end of the test, where the text controls must need more height than the
        // object controls do.
        const int objectHeight = f.view->requiredHeightForWidth(800);
        f.controller->selectSearchAndReplaceActionWithIdentifier(QStringLiteral("Person_Gender"),
                                                                 QStringLiteral("Person"));
        f.relay();
        QTRY_VERIFY(!f.view->searchObjectButton());
        QCOMPARE(f.view->searchSelectionPopUpButton()->count(), 4);
        QCOMPARE(f.view->replaceActionPopUpButton()->count(), 1);
        // A field made anew shows the controller's text.
        f.controller->selectSearchAndReplaceActionWithIdentifier(QStringLiteral("Person_LastName"),
                                                                 QStringLiteral("Person"));
        f.relay();
        QCOMPARE(f.view->searchTextField()->text(), QStringLiteral("mil"));
        QVERIFY(f.view->requiredHeightForWidth(800) > objectHeight);
    }

    void applyButtonDimsOutsideTheActiveWindow()
    {
        SearchAndReplaceButton button(QStringLiteral("Apply"));
        button.show();
        // A window becomes active through events from the window system. None are handled between
        // show() and here, so the button is still in an inactive window.
        QVERIFY(!button.isActiveWindow());
        QCOMPARE(button.fillAlpha(), 0.3);
        QCOMPARE(button.titleAlpha(), 0.5);
        // Being disabled and being in an inactive window do not add up: the fill stays at 0.3 and
        // is not dimmed a second time.
        button.setEnabled(false);
        QCOMPARE(button.fillAlpha(), 0.3);
    }

    void objectFieldKeepsOrClearsItsObject()
    {
        ManagedObjectContext context;
        BaseObject *place = context.insertNewObject(QStringLiteral("Place"));
        place->setValue(QStringLiteral("placeName"), QStringLiteral("Heidelberg"));
        context.processPendingChanges();
        QWidget window;
        auto *fieldView = new SearchAndReplaceObjectSelectTextField(&context, &window);
        SearchAndReplaceObjectSelectTextField &field = *fieldView;
        window.show();
        QList<BaseObject *> reported;
        // Keeps what is reported in order, null included, so that a report too many or too few
        // shows up in the comparison below.
        field.setObjectSelectedAction([&](BaseObject *o) { reported.append(o); });
        field.setEntityName(QStringLiteral("Place"));
        field.setSelectedObject(place);
        QCOMPARE(field.text(), place->objectDescription());
        QVERIFY(!field.clearButton()->isHidden());
        // The names differ in case alone, so this counts as no change of entity and must neither
        // drop the object nor report anything.
        field.setEntityName(QStringLiteral("place")); // the same name keeps it
        QCOMPARE(field.selectedObject(), place);
        field.clearButton()->click();
        QCOMPARE(field.selectedObject(), nullptr);
        QVERIFY(field.text().isEmpty());
        // Setting the place gives the first report and the clear button the second, with null. The
        // extra brackets are needed because the preprocessor would otherwise split the macro's
        // argument at the comma inside the braces.
        QCOMPARE(reported, (QList<BaseObject *>{place, nullptr}));
        field.setSelectedObject(place);
        // An object of one entity makes no sense in a field for another, so a real change of the
        // name drops it.
        field.setEntityName(QStringLiteral("Source"));
        QCOMPARE(field.selectedObject(), nullptr);
        // No picker for this entity: a click does nothing.
        field.setEntityName(QStringLiteral("Story"));
        field.selectBaseObject(&field);
        QVERIFY(!field.openPicker());
    }

    void searchGroupArrowReachesBeyondItsEdge()
    {
        SearchAndReplacePaneOptionsGroupView group;
        group.resize(300, 200);
        group.setShowArrow(true);
        group.layoutHeaderSubViewsAndReturnHeightForWidth(300, true, false);
        // The outline of the group ends half a pixel inside its width, at 299.5, and the arrow
        // adds its full width to that. The shape is therefore wider than the 300 of the group.
        QCOMPARE(group.currentShape().boundingRect().right(),
                 300 - 0.5 + SearchAndReplacePaneOptionsGroupView::ArrowWidth);
        SearchAndReplacePaneOptionsGroupView plain;
        plain.resize(300, 200);
        plain.layoutHeaderSubViewsAndReturnHeightForWidth(300, true, false);
        QVERIFY(plain.currentShape().boundingRect().right() <= 300);
        const QList<QPolygonF> triangles =
            SearchAndReplacePopUpButton::trianglesForFrame(QRectF(0, 0, 100, 24));
        // The two triangles mirror each other about the middle of the frame: with a height of 24
        // the middle is 12, and these points lie 5 above and 5 below it, both 9 from the right
        // edge.
        QCOMPARE(triangles[0][0], QPointF(91, 7));
        QCOMPARE(triangles[1][0], QPointF(91, 17));
    }

    void paneFromResultsAndFromTheMenu_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<bool>("dark");
        QTest::newRow("sample light") << "sample" << false;
        QTest::newRow("sample dark") << "sample" << true;
        QTest::newRow("10000 light") << "synthetic" << false;
    }
    void paneFromResultsAndFromTheMenu()
    {
        QFETCH(QString, tree);
        QFETCH(bool, dark);
        auto package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir->filePath(tree + ".alrpkg")));
        // open() returns an error, so a null one means that it worked; save() in the package
        // follows the same rule.
        QVERIFY(package->open().isNull());
        ManagedObjectContext *context = package->managedObjectContext();
        QVERIFY(SampleTreeFixture::fillScreenshotTree(context, tree));
        MainWindowFixture::setDarkAppearance(dark);
        auto window = std::make_unique<MainWindow>(context, nullptr, QStringLiteral("Tree"));
        window->resize(1280, 800);
        window->initializeContent();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // From the search results: exactly those objects, all checked, no entity pop-up.
        ObjectList persons = context->allObjectsOfEntity(QStringLiteral("Person"));
        // Cuts a long list to 25 but leaves a shorter one alone, as a plain resize(25) would fill
        // it up with null objects. The type is spelled out because size() and 25 differ in type
        // and std::min could not deduce one.
        persons.resize(std::min<size_t>(persons.size(), 25));
        FunctionPaneDescriptionPtr description =
            FunctionPaneDescription::create(SearchAndReplacePane::ClassName, context);
        description->setAttribute(SearchAndReplacePane::ObjectsKey, QVariant::fromValue(persons));
        description->setAttribute(SearchAndReplacePane::EntityNameKey, QStringLiteral("Person"));
        window->pathPaneContainerController()->appendFunctionPaneWithFunctionPaneDescription(
            description);
        QTRY_VERIFY(qobject_cast<SearchAndReplacePane *>(window->visiblePane()));
        auto *pane = qobject_cast<SearchAndReplacePane *>(window->visiblePane());
        QVERIFY(pane->settingsRestored());
        SearchAndReplaceController *controller = pane->searchAndReplaceController();
        // The description did not ask for the entity control, so the pane must do without it.
        QVERIFY(!controller->showEntityNameControl());
        controller->selectSearchAndReplaceActionWithIdentifier(QStringLiteral("Person_LastName"),
                                                               QStringLiteral("Person"));
        // In this mode "*" stands for any text, so none of the given persons drops out whatever
        // the name, and the list, the checks and the controller's selection must agree on one
        // count.
        controller->setTextComparisonMode(SearchAndReplaceController::Like);
        controller->setSearchString(QStringLiteral("*"));
        SectionedMultiColumnListView *list =
            pane->objectsListView()->sectionedMultiColumnListView();
        QTRY_COMPARE(list->sectionedListController()->allObjectsInList().size(), persons.size());
        QCOMPARE(size_t(list->checkedObjects().size()), persons.size());
        QCOMPARE(size_t(controller->selectedObjects().size()), persons.size());
        // The checks in the list are the controller's selection: taking them away has to empty it
        // and bring the count in the display name to 0.
        pane->uncheckAllObjects();
        QVERIFY(controller->selectedObjects().isEmpty());
        QVERIFY(pane->objectsListSubViewController()->subViewDisplayName().startsWith(
            QStringLiteral("0 of ")));
        pane->checkAllObjects();
        // This just sets up the replacement for the picture. Apply is not called, so no name in
        // the tree changes.
        controller->setReplaceActionKey(SearchAndReplaceController::AppendKey);
        controller->setReplaceString(QStringLiteral(" (checked)"));
        QTest::qWait(300);
        TestSupport::grabToPng(
            window.get(),
            QStringLiteral("search-and-replace-text-%1-%2").arg(tree, dark ? "dark" : "light"));
        // The key ends in the name of the entity, so the last action is remembered for each entity
        // separately.
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(
                     QStringLiteral("SearchAndReplacePane_SearchAndReplacePane_"
                                    "LastSearchAndReplaceActionIdentifier_Person")),
                 QStringLiteral("Person_LastName"));

        // From the menu: the entity pop-up, and the last entity and action come back.
        controller->selectSearchAndReplaceActionWithIdentifier(QStringLiteral("Person_EventPlace"),
                                                               QStringLiteral("Person"));
        // The new description carries nothing but the flag for the entity control. Person and
        // Person_EventPlace, chosen a moment ago in the first pane, can therefore come only from
        // what was remembered.
        FunctionPaneDescriptionPtr fromMenu =
            FunctionPaneDescription::create(SearchAndReplacePane::ClassName, context);
        fromMenu->setAttribute(SearchAndReplacePane::ShowEntityNameControlKey, true);
        window->pathPaneContainerController()->appendFunctionPaneWithFunctionPaneDescription(
            fromMenu);
        // The first pane has the same class, so the cast alone would succeed before the new pane
        // is there.
        QTRY_VERIFY(window->visiblePane() != pane &&
                    qobject_cast<SearchAndReplacePane *>(window->visiblePane()));
        auto *menuPane = qobject_cast<SearchAndReplacePane *>(window->visiblePane());
        QVERIFY(menuPane->searchAndReplaceController()->showEntityNameControl());
        QCOMPARE(menuPane->searchAndReplaceController()->entityName(), QStringLiteral("Person"));
        QCOMPARE(
            menuPane->searchAndReplaceController()->searchAndReplaceAction()->actionIdentifier(),
            QStringLiteral("Person_EventPlace"));
        QTest::qWait(300);
        TestSupport::grabToPng(
            window.get(),
            QStringLiteral("search-and-replace-object-%1-%2").arg(tree, dark ? "dark" : "light"));

        // The window goes before the package closes, because its panes show objects of the
        // package's context.
        window->teardown();
        window.reset();
        // The appearance is not tied to the window and would stay dark for whatever runs next.
        MainWindowFixture::setDarkAppearance(false);
        package->close();
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the moc output has to be included below it.
ALR_TEST_MAIN(TestSearchAndReplacePane)
#include "tst_searchandreplacepane.moc"
