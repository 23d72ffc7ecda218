/*
 * Opens the person editor in a shown main window and drives what hangs off it: the popovers for
 * oldest ancestors, youngest descendants and notes, and the alert for labels. PersonEditor builds
 * the tree and the window and clicks the sidebar row, and showDeepestPerson then selects a person
 * in the pane's list. Requests go through the edit controller to its delegates, and the tests
 * check the widgets, the person the editor ends up with and the grabbed images. settle gives the
 * event loop time where a result may arrive late.
 */
#include "app/MainWindow.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/EditNotesInPopoverController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "editor/panes/BaseEditFunctionPaneController.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditControllerViewWidget.h"
#include "editor/widgets/OldestAncestorsWidget.h"
#include "editor/widgets/YoungestDescendantsWidget.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "panes/PathPaneContainerController.h"
#include "panes/UnavailableFeatureAlert.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QTest>

using FunctionRow = MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView;

namespace {

// Alternates event processing with short waits, so that work posted or timed in one round can run
// in the next. The default of 8 rounds waits at least 8 x 15 = 120 ms, settle(20) at least 300 ms.
void settle(int rounds = 8)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(15);
    }
}

// A Qt message handler is a plain function pointer and can't capture anything, so the collected
// messages and the handler to go back to live at namespace scope.
QStringList imageWarnings;
QtMessageHandler previousHandler = nullptr;
void recordImageWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("ImageCatalog")))
        imageWarnings.append(message);
    // Every message is passed on, matching or not, so the handler installed earlier keeps getting
    // the full output.
    if (previousHandler)
        previousHandler(type, context, message);
}

// The person editor of a shown main window over the sample tree or a 10 000-person tree.
struct PersonEditor
{
    std::unique_ptr<ManagedObjectContext> context;
    std::unique_ptr<MainWindow> window;

    explicit PersonEditor(bool large)
    {
        context = std::make_unique<ManagedObjectContext>();
        if (large) {
            // Generating the 10 000 persons is kept out of the undo history; registration comes
            // back on before the window is built.
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context.get(), options);
            context->setUndoRegistrationEnabled(true);
        } else {
            SampleTreeFixture::importSampleTree(context.get());
        }
        context->processPendingChanges();
        window = std::make_unique<MainWindow>(context.get(), nullptr, QStringLiteral("Tree"));
        window->resize(1300, 820);
        window->initializeContent();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *sidebar = window->categoryAndFunctionSelectionView();
        FunctionRow *persons = nullptr;
        // Rows are matched by function identifier, not by title or position. There is no early
        // exit, so the last match in the current category would win; without a match the check
        // below fails.
        for (FunctionRow *row : sidebar->functionsContainerView()->currentCategoryView()->functionViews())
            if (row->paneCategoryBaseFunction()->functionIdentifier() == QLatin1String("EditPerson"))
                persons = row;
        QVERIFY(persons);
        QTest::mouseClick(persons, Qt::LeftButton);
        settle(20);
    }
    ~PersonEditor()
    {
        // Floating widgets close first, while the view they are attached to still exists. The
        // window is then torn down and deleted, and the context goes last because the window was
        // built on it.
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        if (window)
            window->teardown();
        window.reset();
        context.reset();
    }
    BaseEditFunctionPaneController *pane() const
    {
        return qobject_cast<BaseEditFunctionPaneController *>(
            window->pathPaneContainerController()->currentPaneController());
    }
    // The person with the most ancestors (or descendants) of the tree, shown in the editor.
    Person *showDeepestPerson(bool descendants = false)
    {
        Person *deepest = nullptr;
        // Starting at -1 lets a person with 0 rows count as a candidate, so the result is null
        // only for an empty tree. The comparison is strict, so the first of several equally deep
        // persons is kept.
        int most = -1;
        const ObjectList persons = context->allPersonsInContext();
        // On the large tree a sample of persons is enough to find a deep one.
        const size_t step = std::max<size_t>(1, persons.size() / 200);
        // With 10 000 persons the step is 10 000 / 200 = 50, which gives 200 probes at the indexes
        // 0, 50 and so on up to 9950. Below 400 persons the step is 1 and everyone is looked at.
        for (size_t i = 0; i < persons.size(); i += step) {
            std::unique_ptr<BaseRelativesEndsWidget> probe;
            if (descendants)
                probe = std::make_unique<YoungestDescendantsWidget>(static_cast<Person *>(persons[i]));
            else
                probe = std::make_unique<OldestAncestorsWidget>(static_cast<Person *>(persons[i]));
            if (probe->rows().size() > most) {
                most = int(probe->rows().size());
                deepest = static_cast<Person *>(persons[i]);
            }
        }
        // Selecting in the pane's list is what brings the person into the editor; the wait lets
        // the editor catch up before the caller uses it.
        pane()->sectionedListSubViewController()->setSelectedObjects({deepest});
        settle(10);
        return deepest;
    }
};

} // namespace

class TestEditorPopoversInWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        previousHandler = qInstallMessageHandler(recordImageWarnings);
    }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void theEditorOpensWithoutMissingImages()
    {
        // Cleared before the window is built, so warnings from opening the main window count as
        // well as those from the editor and its editing mode.
        imageWarnings.clear();
        PersonEditor editor(false);
        QVERIFY(editor.pane());
        editor.showDeepestPerson();
        editor.pane()->editController()->setIsInEditingMode(true);
        settle(10);
        QVERIFY2(imageWarnings.isEmpty(), qPrintable(imageWarnings.join(QLatin1Char('\n'))));
    }

    void relativesPopovers_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("descendants");
        QTest::addColumn<bool>("dark");
        QTest::newRow("sample-ancestors-light") << false << false << false;
        QTest::newRow("sample-ancestors-dark") << false << false << true;
        QTest::newRow("sample-descendants-light") << false << true << false;
        QTest::newRow("large-ancestors-light") << true << false << false;
        QTest::newRow("large-descendants-dark") << true << true << true;
    }
    void relativesPopovers()
    {
        QFETCH(bool, large);
        QFETCH(bool, descendants);
        QFETCH(bool, dark);
        // Set before the window exists, so that it is built in the wanted appearance, and put back
        // to light at the end for the tests that follow.
        TestSupport::setDarkAppearance(dark);
        PersonEditor editor(large);
        QVERIFY(editor.pane());
        Person *person = editor.showDeepestPerson(descendants);
        EditControllerView *view = editor.pane()->editControllerView();
        BaseEditController *controller = editor.pane()->editController();
        QElapsedTimer timer;
        timer.start();
        // The popover isn't built here: the controller calls the lambda with a delegate, and that
        // delegate opens it. The clock covers this call alone, and the time is logged without a
        // limit.
        controller->sendRequest([&](EditControllerDelegate *d) {
            return descendants
                       ? d->editControllerWantsUserInterfaceToShowYoungestDescendants(controller, person, view)
                       : d->editControllerWantsUserInterfaceToShowOldestAncestors(controller, person, view);
        });
        const qint64 ms = timer.elapsed();
        qInfo().noquote() << QStringLiteral("%1 of %2: %3 rows in %4 ms")
                                 .arg(descendants ? "descendants" : "ancestors", person->fullName())
                                 .arg(view->currentRelativesWidget()
                                          ? static_cast<BaseRelativesEndsWidget *>(view->currentRelativesWidget())->rows().size()
                                          : 0)
                                 .arg(ms);
        auto *widget = dynamic_cast<BaseRelativesEndsWidget *>(view->currentRelativesWidget());
        QVERIFY(widget && widget->isOpen());
        QVERIFY(!widget->rows().isEmpty());
        settle();
        const QString name = QStringLiteral("editor-%1-%2-%3")
                                 .arg(large ? "large" : "sample", descendants ? "descendants" : "ancestors",
                                      dark ? "dark" : "light");
        QVERIFY(!TestSupport::grabToPng(editor.window.get(), name + QStringLiteral("-window")).isEmpty());
        QVERIFY(!TestSupport::grabToPng(widget->popover(), name).isEmpty());
        // Choosing a person shows that person in the editor.
        int row = 0;
        while (row < widget->rows().size() && !widget->rows().at(row).person)
            ++row;
        Person *chosen = widget->rows().at(row).person;
        widget->tableView()->selectRow(row);
        widget->selectPerson();
        settle(20);
        QCOMPARE(controller->currentContentProvider()->rootObject(), static_cast<BaseObject *>(chosen));
        TestSupport::setDarkAppearance(false);
    }

    void notesPopoverOverTheEditor()
    {
        PersonEditor editor(false);
        Person *person = editor.showDeepestPerson();
        EditControllerView *view = editor.pane()->editControllerView();
        auto controller = std::make_shared<EditNotesInPopoverController>(editor.context.get(), nullptr);
        controller->setNewContentProviderWithRootObject(person, {}, true);
        if (person->toMany(QStringLiteral("notes")).empty()) {
            BaseObject *note = controller->addNewNote();
            note->setValue(QStringLiteral("text"), QStringLiteral("Baptised in the old chapel."));
        }
        auto widget = std::make_shared<EditControllerViewWidget>(controller);
        widget->showAttachedToView(view, QSize(), BaseFloatingWidget::Edge::Bottom);
        settle();
        QVERIFY(widget->isOpen());
        QVERIFY(!TestSupport::grabToPng(widget->popover(), QStringLiteral("editor-notes-popover")).isEmpty());
        // Editing the person from inside the popover opens the person's pane in the window.
        widget->editController()->requestEditForObject(person, false);
        settle(30);
        // pane() is asked again because the request may have put another pane in the window.
        QCOMPARE(editor.pane()->editController()->currentContentProvider()->rootObject(),
                 static_cast<BaseObject *>(person));
        widget->close();
    }

    void labelsSheetIsNotAvailableYet()
    {
        PersonEditor editor(false);
        editor.showDeepestPerson();
        QStringList shown;
        // The callback writes to a local list by reference, so the observer has to be gone before
        // this function returns.
        NotificationCenter::defaultCenter().addObserver(
            this, UnavailableFeatureAlert::ShownNotification,
            [&](const Notification &n) { shown.append(n.userInfo.value(QStringLiteral("feature")).toString()); });
        BaseEditController *controller = editor.pane()->editController();
        controller->sendRequest([&](EditControllerDelegate *d) {
            return d->editControllerWantsUserInterfaceToManageLabels(controller);
        });
        settle();
        // Removed ahead of the checks, because a failing QCOMPARE returns at once and would leave
        // the callback with a dangling reference.
        NotificationCenter::defaultCenter().removeObserver(this);
        QCOMPARE(shown, QStringList{QStringLiteral("Edit Labels")});
        QVERIFY(!TestSupport::grabToPng(editor.window.get(), QStringLiteral("editor-labels-not-available")).isEmpty());
        // The alert is closed only after the grab, and before the editor's destructor tears the
        // window down.
        for (QDialog *dialog : editor.window->findChildren<QDialog *>())
            if (dialog->isVisible())
                dialog->reject();
    }
};

ALR_TEST_MAIN(TestEditorPopoversInWindow)
#include "tst_editorpopoversinwindow.moc"
