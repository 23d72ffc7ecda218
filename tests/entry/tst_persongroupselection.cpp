/*
 * Drives the person chooser, its header, its sheet and the relatives sheet in a shown window and
 * checks geometry, button states and the resulting selection. init() makes a new window before
 * each test and cleanup() takes it down, so a chooser from makeChooser() lives as long as its
 * test. The tests mostly work on a SmallTree: they set a list's selection, make the delegate call
 * for that list by hand and then read the buttons. Recorder plays the delegates and counts what
 * they are told. screenshots() uses larger trees and saves pictures.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "EntryTestSupport.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "editor/widgets/PersonContextWidget.h"
#include "entry/EntrySheetRegistrations.h"
#include "entry/PersonGroupSelectionHeaderView.h"
#include "entry/PersonGroupSelectionSheet.h"
#include "entry/PersonGroupSelectionView.h"
#include "entry/PersonRelativesSelectionSheet.h"
#include "entry/PersonRelativesSelectionView.h"
#include "lists/inspector/SectionedListSearchView.h"
#include "lists/inspector/SegmentedInspectorSectionedBaseListContentView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "panes/ExternalViewWidget.h"
#include "platform/L10n.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace {

// Indexes into centerActionButtons(), from 0 to 5 in the order of the buttons in the column.
// layoutFollowsTheBounds() checks gaps for that same order: one button, two, two and one, so
// AddAll and RemoveAll stand together, and so do Descendants and Ancestors. A button put in
// between needs its place here too, or buttons[Context] would name another one.
enum { AddRemoveSelected, AddAll, RemoveAll, Descendants, Ancestors, Context };

// Ada and Ben have Cleo and Dan; Cleo with Eli has Fay.
struct SmallTree
{
    ManagedObjectContext context;
    // Keyed by first name. QHash::value() returns a null pointer for a key that is missing, so a
    // misspelt name in a test gives a null person and no error at this point.
    QHash<QString, Person *> p;
    SmallTree()
    {
        context.setDatabaseIdentifier(QStringLiteral("small-tree"));
        context.addStandardObjectsIfMissing();
        context.withoutUndoRecording([&] {
            for (const char *name : {"Ada", "Ben", "Cleo", "Dan", "Eli", "Fay"}) {
                Person *person = context.createNewPerson();
                person->setFirstName(QString::fromLatin1(name));
                person->setLastName(QStringLiteral("Lind"));
                p.insert(QString::fromLatin1(name), person);
            }
            // The man comes first in the arguments: Ben, then Ada. Cleo is a child in this family
            // and a parent in the next one, with Eli, which gives the tree its three generations:
            // Ada, Cleo, Fay.
            Family *f = context.createNewFamilyWithMan(p.value("Ben"), p.value("Ada"));
            f->addChildToFamily(p.value("Cleo"));
            f->addChildToFamily(p.value("Dan"));
            context.createNewFamilyWithMan(p.value("Eli"), p.value("Cleo"))
                ->addChildToFamily(p.value("Fay"));
        });
        context.processPendingChanges();
    }
};

// Returns null when the page in front is of another kind or when there is none, because
// qobject_cast checks the class and passes null through. The caller has to test the result before
// it reads the list.
SegmentedInspectorSectionedBaseListContentView *shownPage(SegmentedInspectorView *inspector)
{
    return qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(
        inspector->selectedSegmentedInspectorContentView());
}

// One object for three delegate roles, so a test can hand the same recorder to a chooser, a
// relatives sheet or a chooser sheet. The counters are not reset between two sheets of one test,
// which is why sheetSelectsAndCancels() expects sheetCloses to be still 1 after its second sheet.
class Recorder : public PersonGroupSelectionViewDelegateProtocol,
                 public PersonRelativesSelectionViewDelegateProtocol,
                 public PersonGroupSelectionSheetDelegateProtocol
{
public:
    int selectionChanges = 0;
    int commits = 0;
    int sheetCloses = 0;
    ObjectList committed;
    ObjectList readOnClose;
    void selectionChanged(PersonGroupSelectionView *) override { ++selectionChanges; }
    void personRelativesSelectionCommited(PersonRelativesSelectionView *view) override
    {
        ++commits;
        committed = view->selectedRelatives();
    }
    void personRelativesSelectionCanceled(PersonRelativesSelectionView *) override {}
    void personGroupSelectionSheetWillClose(PersonGroupSelectionSheet *sheet) override
    {
        ++sheetCloses;
        // Asks the sheet for its persons from inside the callback. This checks that the selection
        // can still be read at the moment the sheet says it will close, and keeps it for the test
        // to compare afterwards.
        readOnClose = sheet->selectedPersons();
    }
};

} // namespace

// The person chooser, its header, its sheet and the relatives sheet.
class TestPersonGroupSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    // The window is the chooser's parent and deletes it in cleanup(), so the bare pointer needs no
    // delete and is good until the test ends. The window is resized to the chooser's size, and the
    // events are run so that a test reads the geometry of a finished layout.
    PersonGroupSelectionView *makeChooser(ManagedObjectContext *context, QSize size = {1000, 600})
    {
        auto *chooser = new PersonGroupSelectionView(QRect(QPoint(), size), context, m_window.get());
        m_window->resize(size);
        chooser->show();
        QCoreApplication::processEvents();
        return chooser;
    }

private slots:
    void init()
    {
        m_window = EntryTestSupport::shownWindow(QSize(1000, 600));
        QVERIFY(m_window);
    }
    // Runs after a test even when one of its checks failed and returned early. Floating widgets
    // are closed first, while the window is still there; then the window goes and takes its child
    // widgets along. The factory is static and may hold a lambda with references to a finished
    // test's locals, as in contextButtonTogglesItsWidget(), so it is emptied before another
    // chooser can call it. The light appearance comes back for tests that ended dark.
    void cleanup()
    {
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        m_window.reset();
        PersonGroupSelectionView::setPersonContextWidgetFactory({});
        TestSupport::setDarkAppearance(false);
    }

    void layoutFollowsTheBounds()
    {
        SmallTree tree;
        PersonGroupSelectionView *chooser = makeChooser(&tree.context);
        // Both headers get the height of the one that needs more at this width, so the two lists
        // start on the same line even if one header would do with less.
        const int d = std::max(chooser->availablePersonsHeaderView()->sizeForWidth(374).height(),
                               chooser->selectedPersonsHeaderView()->sizeForWidth(374).height());
        // C = 250 and L = 374; the lists leave a line below the headers and at the bottom.
        QCOMPARE(chooser->availablePersonsHeaderView()->geometry(), QRect(0, 0, 374, d));
        QCOMPARE(chooser->selectedPersonsHeaderView()->geometry(), QRect(626, 0, 374, d));
        // The list starts one line below the header and ends one line above the bottom. With a
        // header height of 32, y is 33 and the height 600 - 32 - 2 = 566, so the list ends at 599.
        QCOMPARE(chooser->availablePersonsSegmentedInspectorView()->geometry(),
                 QRect(0, d + 1, 374, 600 - d - 2));
        QCOMPARE(chooser->selectedPersonsSegmentedInspectorView()->geometry(),
                 QRect(626, d + 1, 374, 600 - d - 2));
        const QList<QPushButton *> &buttons = chooser->centerActionButtons();
        QCOMPARE(buttons.size(), 6);
        for (QPushButton *button : buttons) {
            // The buttons run from 384 to 614: they begin 10 pixels after the left list's edge at
            // 374 and are 230 wide, which is the 250 of the centre less 20.
            QCOMPARE(button->x(), 384);
            QCOMPARE(button->width(), 230);
        }
        // Groups [1], [2, 3], [4, 5], [6], centred as a stack.
        QCOMPARE(buttons[1]->y() - buttons[0]->geometry().bottom() - 1, 40);
        // QRect::bottom() is y + height - 1, so the further 1 taken off turns the difference into
        // the free pixels between two buttons. A button at y 100 with height 30 has bottom() 129;
        // the next at y 140 gives 140 - 129 - 1 = 10.
        QCOMPARE(buttons[2]->y() - buttons[1]->geometry().bottom() - 1, 10);
        QCOMPARE(buttons[3]->y() - buttons[2]->geometry().bottom() - 1, 40);
        const int top = buttons.first()->y();
        const int bottom = 600 - buttons.last()->geometry().bottom() - 1;
        QVERIFY(std::abs(top - bottom) <= 1);
    }

    void headerMovesItsTitleWhenItNoLongerFits()
    {
        // At 400 pixels the title stands in the middle, at 200, and the count ends 10 pixels
        // before the right edge, at 390. At 170 pixels the centred title would come too near the
        // count, so it gives up the middle and ends 10 pixels before the count begins.
        PersonGroupSelectionHeaderView header(QRect(0, 0, 400, 32));
        header.setHeaderText(QStringLiteral("Available persons"));
        header.setCountText(QStringLiteral("(12)"));
        QRect title = header.headerTextRect();
        QVERIFY(std::abs(title.center().x() - 200) <= 1);
        QCOMPARE(header.countTextRect().right() + 1, 400 - 10);
        header.resize(170, 32);
        title = header.headerTextRect();
        QCOMPARE(title.right() + 1, header.countTextRect().x() - 10);
    }

    void oneSelectionAtATimeAndButtonTitles()
    {
        SmallTree tree;
        PersonGroupSelectionView *chooser = makeChooser(&tree.context);
        PersonGroupSelectionController *controller = chooser->personGroupSelectionController();
        // Ada and Ben start in the right list. No row is selected in either list yet, so the first
        // button is off and shows its title for adding.
        controller->selectPersons({tree.p.value("Ada"), tree.p.value("Ben")});
        QCoreApplication::processEvents();
        const QList<QPushButton *> &buttons = chooser->centerActionButtons();
        QVERIFY(!buttons[AddRemoveSelected]->isEnabled());
        QCOMPARE(buttons[AddRemoveSelected]->text(),
                 L10n::core("_PersonGroupSelection_AddSelectedPersons", "CorePersonGroupSelection"));

        SegmentedInspectorView *left = chooser->availablePersonsSegmentedInspectorView();
        SegmentedInspectorView *right = chooser->selectedPersonsSegmentedInspectorView();
        left->setSelectedObjects({tree.p.value("Cleo")});
        // The test makes the delegate call itself after it has set the list's selection, and
        // passes the same persons. The button checks below rest on this call having run.
        chooser->segmentedInspectorViewDidSelectObjects(left, {tree.p.value("Cleo")});
        QVERIFY(buttons[Descendants]->isEnabled());
        QCOMPARE(buttons[Descendants]->text(),
                 L10n::core("_PersonGroupSelection_AddDescendantsOfPerson", "CorePersonGroupSelection"));

        // A selection on the right clears the one on the left, so that the buttons have one list
        // to act on. Their titles then change from adding to removing.
        right->setSelectedObjects({tree.p.value("Ada")});
        chooser->segmentedInspectorViewDidSelectObjects(right, {tree.p.value("Ada")});
        QVERIFY(left->selectedObjects().empty());
        QCOMPARE(buttons[AddRemoveSelected]->text(),
                 L10n::core("_PersonGroupSelection_RemoveSelectedPersons", "CorePersonGroupSelection"));
        QCOMPARE(buttons[Ancestors]->text(),
                 L10n::core("_PersonGroupSelection_RemoveAncestorsOfPerson", "CorePersonGroupSelection"));
        // Two selected: the one-person buttons go off and keep their last titles.
        right->setSelectedObjects({tree.p.value("Ada"), tree.p.value("Ben")});
        chooser->segmentedInspectorViewDidSelectObjects(right, right->selectedObjects());
        QVERIFY(buttons[AddRemoveSelected]->isEnabled());
        for (int i : {Descendants, Ancestors, Context})
            QVERIFY(!buttons[i]->isEnabled());
        QCOMPARE(buttons[Ancestors]->text(),
                 L10n::core("_PersonGroupSelection_RemoveAncestorsOfPerson", "CorePersonGroupSelection"));
        chooser->addRemoveSelectedPersons();
        QVERIFY(controller->selectedPersons().empty());
    }

    void shortcutsThatChangeNothing()
    {
        SmallTree tree;
        PersonGroupSelectionView *chooser = makeChooser(&tree.context);
        PersonGroupSelectionController *controller = chooser->personGroupSelectionController();
        SegmentedInspectorView *left = chooser->availablePersonsSegmentedInspectorView();
        SegmentedInspectorView *right = chooser->selectedPersonsSegmentedInspectorView();
        chooser->segmentedInspectorViewDidDoubleClickObject(left, tree.p.value("Dan"));
        QCOMPARE(controller->selectedPersons(), ObjectList{tree.p.value("Dan")});
        // A double click on the right, Delete on the left and an empty drop change nothing.
        chooser->segmentedInspectorViewDidDoubleClickObject(right, tree.p.value("Dan"));
        QVERIFY(!chooser->segmentedInspectorViewShouldAllowDeletion(left));
        chooser->segmentedInspectorViewDeleteSelectedObjects(left, {tree.p.value("Ada")});
        chooser->droppedObjectsOnSegmentedInspectorView({}, right);
        // A drop from anywhere but the other list is refused.
        chooser->droppedObjectsOnSegmentedInspectorView({tree.p.value("Eli")}, right);
        QCOMPARE(controller->selectedPersons(), ObjectList{tree.p.value("Dan")});
        QVERIFY(chooser->segmentedInspectorViewShouldAllowDeletion(right));
        chooser->segmentedInspectorViewDeleteSelectedObjects(right, {tree.p.value("Dan")});
        QVERIFY(controller->selectedPersons().empty());
    }

    void addAllTakesOnlyWhatTheSearchShows()
    {
        SmallTree tree;
        // Fay gets a last name of her own so that one of the six persons matches the search. The
        // change is processed before the chooser is built, which then lists her under the new
        // name.
        tree.p.value("Fay")->setLastName(QStringLiteral("Olsen"));
        tree.context.processPendingChanges();
        PersonGroupSelectionView *chooser = makeChooser(&tree.context);
        Recorder recorder;
        chooser->setPersonGroupSelectionViewDelegate(&recorder);
        SegmentedInspectorSectionedBaseListContentView *page =
            shownPage(chooser->availablePersonsSegmentedInspectorView());
        QVERIFY(page);
        // The list may fill and filter in a later turn of the event loop, so both sizes are waited
        // for. Seeing 6 first shows that the later 1 comes from the search and not from a list
        // that was still filling.
        QTRY_COMPARE(page->allObjectsInList().size(), size_t(6));
        auto *search = page->findChild<SectionedListSearchView *>();
        QVERIFY(search);
        search->textField()->setFocus();
        QTest::keyClicks(search->textField(), QStringLiteral("Olsen"));
        QTRY_COMPARE(page->allObjectsInList().size(), size_t(1));
        chooser->addAllPersons();
        QCOMPARE(chooser->selectedPersons(), ObjectList{tree.p.value("Fay")});
        // Reported by the controller and once more by the action.
        QCOMPARE(recorder.selectionChanges, 2);
        // The search is still set, and none of the five persons left is called Olsen, so a count
        // of the matching rows would be 0. The header counts the available persons, 6 - 1 = 5,
        // whatever the search hides.
        QCOMPARE(chooser->availablePersonsHeaderView()->countText(), QStringLiteral("(5)"));
        QCOMPARE(chooser->selectedPersonsHeaderView()->countText(), QStringLiteral("(1)"));
        chooser->removeAllPersons();
        QVERIFY(chooser->selectedPersons().empty());
    }

    void relativesSheetAppliesItsSetToTheListOfTheSelection()
    {
        SmallTree tree;
        PersonGroupSelectionView *chooser = makeChooser(&tree.context);
        SegmentedInspectorView *left = chooser->availablePersonsSegmentedInspectorView();
        left->setSelectedObjects({tree.p.value("Ada")});
        chooser->segmentedInspectorViewDidSelectObjects(left, left->selectedObjects());
        chooser->addRemoveDescendantsOfSelectedPerson();
        auto sheet = std::static_pointer_cast<PersonRelativesSelectionSheet>(chooser->relativesSheet());
        QVERIFY(sheet && sheet->isOpen());
        PersonRelativesSelectionView *view = sheet->personRelativesSelectionView();
        QCOMPARE(view->selectedRelatives().size(), size_t(4));
        view->commit();
        QVERIFY(!sheet->isOpen());
        QCOMPARE(chooser->selectedPersons().size(), size_t(4));
        // An empty result changes nothing.
        left->setSelectedObjects({tree.p.value("Eli")});
        chooser->segmentedInspectorViewDidSelectObjects(left, left->selectedObjects());
        chooser->addRemoveAncestorsOfSelectedPerson();
        sheet = std::static_pointer_cast<PersonRelativesSelectionSheet>(chooser->relativesSheet());
        view = sheet->personRelativesSelectionView();
        view->includePartnersCheckBoxButton()->click();
        QVERIFY(view->selectedRelatives().empty());
        view->commit();
        QCOMPARE(chooser->selectedPersons().size(), size_t(4));
    }

    void contextButtonTogglesItsWidget()
    {
        SmallTree tree;
        int made = 0;
        PersonGroupSelectionView::setPersonContextWidgetFactory(
            [&made, this](Person *, std::function<void(Person *)>) -> std::shared_ptr<BaseFloatingWidget> {
                ++made;
                // The widget shows a view it does not own: the window keeps it.
                auto *content = new QLabel(QStringLiteral("context"), m_window.get());
                content->resize(120, 60);
                return std::make_shared<ExternalViewWidget>(content);
            });
        PersonGroupSelectionView *chooser = makeChooser(&tree.context);
        SegmentedInspectorView *left = chooser->availablePersonsSegmentedInspectorView();
        left->setSelectedObjects({tree.p.value("Ada")});
        chooser->segmentedInspectorViewDidSelectObjects(left, left->selectedObjects());
        QPushButton *button = chooser->centerActionButtons()[Context];
        QVERIFY(button->isEnabled());
        chooser->showPersonContextWidget(button);
        QCOMPARE(made, 1);
        // The second click only closes it; so does one within 0.25 s after it closed.
        chooser->showPersonContextWidget(button);
        QCOMPARE(made, 1);
        chooser->showPersonContextWidget(button);
        QCOMPARE(made, 1);
        // Waits past the period in which a click counts as the one that closed the widget: 250 +
        // 100 = 350 ms. Without the wait the next click would be swallowed like the one before,
        // and the count would stay at 1.
        QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 100);
        chooser->showPersonContextWidget(button);
        QCOMPARE(made, 2);
    }

    void registeredContextWidgetShowsThePerson()
    {
        // The registration comes before the chooser is built and gives it a context widget to
        // open. The empty tool tip shows this; contextButtonIsOffWithoutTheWidget() finds a text
        // there when no factory is set.
        EntrySheetRegistrations::registerSheets();
        SmallTree tree;
        PersonGroupSelectionView *chooser = makeChooser(&tree.context);
        QPushButton *button = chooser->centerActionButtons()[Context];
        QVERIFY(button->toolTip().isEmpty());
        SegmentedInspectorView *left = chooser->availablePersonsSegmentedInspectorView();
        left->setSelectedObjects({tree.p.value("Cleo")});
        chooser->segmentedInspectorViewDidSelectObjects(left, left->selectedObjects());
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(50);
        auto *widget = qobject_cast<PersonContextWidget *>(
            BaseFloatingWidget::currentTopmostWidgetInWindow(m_window.get()));
        QVERIFY(widget);
        QCOMPARE(widget->person(), tree.p.value("Cleo"));
        QVERIFY(widget->interactiveTreeView());
        for (bool dark : {false, true}) {
            TestSupport::setDarkAppearance(dark);
            QTest::qWait(50);
            QVERIFY(!TestSupport::grabToPng(widget->popover(),
                                            QStringLiteral("entry-person-chooser-context-%1")
                                                .arg(dark ? "dark" : "light"))
                         .isEmpty());
        }
        // A click on a person in the context closes it; the chooser's lists stay as they were.
        QVERIFY(widget->personContextWidgetDelegate());
        widget->personContextWidgetDelegate()->personContextWidgetDidSelectPerson(widget, tree.p.value("Ada"));
        QTest::qWait(50);
        QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(m_window.get()));
        QVERIFY(chooser->selectedPersons().empty());
    }

    void contextButtonIsOffWithoutTheWidget()
    {
        SmallTree tree;
        PersonGroupSelectionView *chooser = makeChooser(&tree.context);
        SegmentedInspectorView *left = chooser->availablePersonsSegmentedInspectorView();
        left->setSelectedObjects({tree.p.value("Ada")});
        chooser->segmentedInspectorViewDidSelectObjects(left, left->selectedObjects());
        QVERIFY(!chooser->centerActionButtons()[Context]->isEnabled());
        QVERIFY(!chooser->centerActionButtons()[Context]->toolTip().isEmpty());
    }

    void relativesStepsFollowTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("stepsMode");
        QTest::addColumn<int>("otherMode");
        // The numbers are the mode the sheet is opened with and then two indexes of the mode
        // pop-up. The row for ancestors opens in mode 1, goes to 4, where the steps can be set,
        // and then to 0, where they cannot.
        QTest::newRow("ancestors") << 1 << 4 << 0;
        QTest::newRow("descendants") << 0 << 2 << 1;
    }
    void relativesStepsFollowTheMode()
    {
        QFETCH(int, mode);
        QFETCH(int, stepsMode);
        QFETCH(int, otherMode);
        SmallTree tree;
        Recorder recorder;
        auto sheet = std::make_shared<PersonRelativesSelectionSheet>(tree.p.value("Cleo"), mode,
                                                                     &recorder);
        sheet->openAsSheetModalForWindow(m_window.get());
        PersonRelativesSelectionView *view = sheet->personRelativesSelectionView();
        QVERIFY(view);
        QVERIFY(!view->maxRelationshipStepsSlider()->isEnabled());
        view->modePopUpButton()->setCurrentIndex(stepsMode);
        // Setting the index from code does not send activated(), the signal QComboBox keeps for a
        // choice made by the user, so the test calls modeChanged() itself.
        view->modeChanged();
        QVERIFY(view->maxRelationshipStepsSlider()->isEnabled());
        QVERIFY(view->maxRelationshipStepsTextField()->isEnabled());
        QVERIFY(view->maxRelationshipStepsLabel()->isEnabled());
        // The slider and the field move the same option.
        view->maxRelationshipStepsSlider()->setValue(3);
        QCOMPARE(view->maxRelationshipStepsTextField()->value(), 3);
        QCOMPARE(view->personRelativesSelectionController()->maxStepsFromDirectLine(), 3);
        // Choosing the mode already set does nothing.
        const int reportsBefore = view->statusTextField()->text().size();
        view->modeChanged();
        QCOMPARE(view->statusTextField()->text().size(), reportsBefore);
        view->modePopUpButton()->setCurrentIndex(otherMode);
        view->modeChanged();
        QVERIFY(!view->maxRelationshipStepsSlider()->isEnabled());
        QVERIFY(!view->maxRelationshipStepsLabel()->isEnabled());
        sheet->close();
    }

    void relativesSheetButtonsAndEscape()
    {
        SmallTree tree;
        Recorder recorder;
        auto sheet = std::make_shared<PersonRelativesSelectionSheet>(tree.p.value("Fay"), 1,
                                                                     &recorder);
        sheet->openAsSheetModalForWindow(m_window.get());
        QCoreApplication::processEvents();
        PersonRelativesSelectionView *view = sheet->personRelativesSelectionView();
        QVERIFY(view->headerTextField()->text().contains(QStringLiteral("Fay Lind")));
        // The message has a place for the number, filled in here with the 5 persons the view finds
        // for Fay in mode 1. Taking the text from L10n keeps the test free of the wording.
        QCOMPARE(view->statusTextField()->text(),
                 L10n::core("_PersonRelativesSelection_SelectedPersonsMessage_Count",
                            "CorePersonRelativesSelection")
                     .arg(5));
        const auto &buttons = sheet->rightAlignedBottomButtons();
        QCOMPARE(buttons.size(), 2);
        QWidget *bar = buttons.first()->parentWidget();
        // Two widths show that the buttons keep to the right edge when the sheet is resized. In a
        // bar 800 wide the first button ends at 800 - 15 = 785, and the second ends 8 pixels
        // before the first begins, so the list runs from right to left.
        for (int width : {800, 1100}) {
            sheet->sheet()->resize(width, sheet->sheet()->height());
            QCoreApplication::processEvents();
            QCOMPARE(buttons.first()->geometry().right() + 1, bar->width() - 15);
            QCOMPARE(buttons.last()->geometry().right() + 1, buttons.first()->x() - 8);
        }
        // Escape cancels: nothing reaches the delegate.
        QTest::keyClick(sheet->sheet(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->isOpen());
        QCOMPARE(recorder.commits, 0);
        // Select sends the set, also an empty one, before the sheet closes.
        auto again = std::make_shared<PersonRelativesSelectionSheet>(tree.p.value("Ada"), 1,
                                                                     &recorder);
        again->openAsSheetModalForWindow(m_window.get());
        again->personRelativesSelectionView()->includePartnersCheckBoxButton()->click();
        again->personRelativesSelectionView()->commitButton()->click();
        QCOMPARE(recorder.commits, 1);
        // The recorder's list is empty from the start, so this check needs the count of 1 above
        // it: together they show that a set was reported and that it was empty.
        QVERIFY(recorder.committed.empty());
        QVERIFY(!again->isOpen());
    }

    void sheetSelectsAndCancels()
    {
        SmallTree tree;
        Recorder recorder;
        // Both sheets of this test share one recorder. Its count goes to 1 with the first and must
        // stay there for the second: cancelling closes the sheet without the call to the delegate.
        auto sheet = std::make_shared<PersonGroupSelectionSheet>(&tree.context);
        sheet->setPersonGroupSelectionSheetDelegate(&recorder);
        sheet->openAsSheetModalForWindow(m_window.get());
        sheet->setSelectedPersons({tree.p.value("Ben")});
        QVERIFY(sheet->sheet()->minimumWidth() >= 1024);
        sheet->selectButton()->click();
        QCOMPARE(recorder.sheetCloses, 1);
        QCOMPARE(recorder.readOnClose, ObjectList{tree.p.value("Ben")});
        QVERIFY(!sheet->isOpen());
        auto cancelled = std::make_shared<PersonGroupSelectionSheet>(&tree.context);
        cancelled->setPersonGroupSelectionSheetDelegate(&recorder);
        cancelled->openAsSheetModalForWindow(m_window.get());
        cancelled->cancelButton()->click();
        QCOMPARE(recorder.sheetCloses, 1);
        QVERIFY(!cancelled->isOpen());
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("persons");
        QTest::newRow("sample light") << false << 0;
        QTest::newRow("sample dark") << true << 0;
        QTest::newRow("10000 light") << false << 10000;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, persons);
        TestSupport::setDarkAppearance(dark);
        m_window->resize(1400, 900);
        ManagedObjectContext context;
        context.setDatabaseIdentifier(QStringLiteral("shots"));
        if (persons == 0) {
            QVERIFY(SampleTreeFixture::importSampleTree(&context));
        } else {
            context.setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = persons;
            SyntheticTreeGenerator::generate(&context, options);
        }
        auto sheet = std::make_shared<PersonGroupSelectionSheet>(&context);
        sheet->openAsSheetModalForWindow(m_window.get());
        PersonGroupSelectionView *chooser = sheet->personGroupSelectionView();
        const ObjectList all = context.allPersonsInContext();
        // The tree must have at least eight persons: the first five become the selection, and the
        // one at index 7 is picked below. As 7 lies outside the range 0 to 4, that person is still
        // in the left list.
        sheet->setSelectedPersons({all.begin(), all.begin() + 5});
        QCoreApplication::processEvents();
        SegmentedInspectorView *left = chooser->availablePersonsSegmentedInspectorView();
        left->setSelectedObjects({all.at(7)});
        chooser->segmentedInspectorViewDidSelectObjects(left, left->selectedObjects());
        QTest::qWait(50);
        const QString suffix = QStringLiteral("%1-%2").arg(persons ? QStringLiteral("10000")
                                                                    : QStringLiteral("sample"),
                                                           dark ? QStringLiteral("dark")
                                                                : QStringLiteral("light"));
        QVERIFY(!TestSupport::grabToPng(sheet->sheet(), "entry-person-chooser-" + suffix).isEmpty());
        chooser->addRemoveAncestorsOfSelectedPerson();
        auto relatives =
            std::static_pointer_cast<PersonRelativesSelectionSheet>(chooser->relativesSheet());
        QVERIFY(relatives && relatives->isOpen());
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(relatives->sheet(), "entry-relatives-sheet-" + suffix)
                     .isEmpty());
        relatives->close();
        sheet->close();
    }
};

ALR_TEST_MAIN(TestPersonGroupSelection)
#include "tst_persongroupselection.moc"
