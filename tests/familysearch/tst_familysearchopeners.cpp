// Where the rest of the program opens a person's FamilySearch status: the person editor's
// FamilySearch card, the interactive tree's person menu and the tree's edit column for a
// FamilySearch person; signed in against the test service, over the sample tree and a
// 10 000-person tree.

#include "controls/PlaceholderView.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/edit/EditPersonContentControllers.h"
#include "core/edit/InteractiveTreeEditFamilySearchPersonController.h"
#include "core/model/Family.h"
#include "core/trees/InteractiveTreeViewBaseInfo.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "editor/widgets/PersonContextWidget.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/web/KeychainManager.h"
#include "editor/panes/BaseEditFunctionPaneController.h"
#include "editor/renderer/BaseDecoratedEditContentControllerView.h"
#include "editor/renderer/EditControllerView.h"
#include "familysearch/FamilySearchCompareTableView.h"
#include "familysearch/FamilySearchPersonCompareSheet.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewOverviewView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewUploadView.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"
#include "panes/BaseSheetWindow.h"
#include "support/TestSupport.h"
#include "treeviews/InteractiveTreePane.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView_EditControllerContentView.h"
#include "FamilySearchTestWindow.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>

namespace {

// Searches the widgets of the whole application because the sheet sits in a window of its own, not
// under the main window. Hidden views are passed over, so null means "not open yet" as well as
// "closed again". Tests therefore poll it with QTRY_VERIFY in both directions.
FamilySearchPersonStatusSectionedView *openStatusView()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(widget); view && view->isVisible())
            return view;
    return nullptr;
}

// Goes through the visible top-level sheet windows and asks each for the sheet it hosts, since the
// cast to the compare sheet works on baseSheet() and not on the window. Null while no such window
// is visible.
FamilySearchPersonCompareSheet *openCompareSheet()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<BaseSheetWindow *>(top); window && window->isVisible())
            if (auto *sheet = qobject_cast<FamilySearchPersonCompareSheet *>(window->baseSheet()))
                return sheet;
    return nullptr;
}

// Reads the name out of the overview section's header. A missing view, section or label gives an
// empty string instead of a crash, so QTRY_COMPARE can call this while the sheet is still being
// built and try again.
QString headerName(FamilySearchPersonStatusSectionedView *view)
{
    auto *overview = view ? qobject_cast<FamilySearchPersonStatusSectionedViewOverviewView *>(view->sectionViewForClassName(
                                QStringLiteral("FamilySearchPersonStatusSectionedViewOverviewView")))
                          : nullptr;
    QLabel *label = overview ? overview->nameAndStatusView()->personNameLabel() : nullptr;
    return label ? label->text() : QString();
}

// Closes the sheet in front with its Done button.
void pressDone(QWidget *sheetWindow)
{
    // The visibility check matters because findChildren also returns hidden buttons with the same
    // object name.
    for (QPushButton *button : sheetWindow->findChildren<QPushButton *>())
        if (button->objectName() == QLatin1String("doneButton") && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    // QFAIL records the failure and leaves this helper; it does not end the test that called it.
    // Callers follow with their own wait for the sheet to disappear.
    QFAIL("no Done button");
}

// Cards are told apart by the class name of the controller they display, since the view class is
// shared between them. A card without a controller is skipped. The result may be a hidden card, so
// callers combine this with isShown().
BaseDecoratedEditContentControllerView *cardOfClass(QWidget *window, const QString &className)
{
    for (auto *card : window->findChildren<BaseDecoratedEditContentControllerView *>())
        if (card->editContentController() && card->editContentController()->className() == className)
            return card;
    return nullptr;
}

// Visibility is measured against the widget's own window, so the answer does not depend on whether
// that window is on screen. The size check also rules out a card that is formally visible but
// collapsed to zero width or height. Null counts as not shown, which lets the result of
// cardOfClass() be passed straight in.
bool isShown(QWidget *widget)
{
    return widget && widget->isVisibleTo(widget->window()) && widget->width() > 0 && widget->height() > 0;
}

// Collects the non-empty texts of labels that are visible relative to the given widget, so labels
// hidden inside it don't count while a hidden ancestor makes no difference. Null gives an empty
// list. Tests look for a whole label text in the list, not for a part of one.
QStringList labelTexts(QWidget *widget)
{
    QStringList texts;
    if (widget)
        for (QLabel *label : widget->findChildren<QLabel *>())
            if (label->isVisibleTo(widget) && !label->text().isEmpty())
                texts << label->text();
    return texts;
}

// Matches the complete visible title, including the "…" character that the tests' titles end with.
// Null when there is no such button; a disabled button is still returned, so a test that cares has
// to check isEnabled() itself.
QPushButton *buttonTitled(QWidget *widget, const QString &title)
{
    if (widget)
        for (QPushButton *button : widget->findChildren<QPushButton *>())
            if (button->isVisibleTo(widget) && button->text() == title)
                return button;
    return nullptr;
}

// The person editor of the main window, opened from the sidebar.
BaseEditFunctionPaneController *openPersonEditor(FamilySearchWindow &w)
{
    // Selecting the function may not put the pane in place at once, so the loop polls up to 100
    // times with 30 ms of event processing between tries, about three seconds. If the pane does
    // not come, null is returned and the caller's QVERIFY fails.
    w.window->selectFunctionWithIdentifier(QStringLiteral("EditPerson"));
    BaseEditFunctionPaneController *pane = nullptr;
    for (int i = 0; i < 100 && !(pane = w.current<BaseEditFunctionPaneController>()); ++i)
        runEventLoop(30);
    // A further 100 ms lets queued work of the new pane run before a test looks at its cards.
    runEventLoop(100);
    return pane;
}

// Follows the chain from pane to controller to content provider to root object, any of which may
// be null. The static_cast is valid because the entity name is checked first; a root of another
// entity gives null.
Person *shownPerson(BaseEditFunctionPaneController *pane)
{
    BaseEditController *controller = pane ? pane->editController() : nullptr;
    BaseObject *root = controller && controller->currentContentProvider() ? controller->currentContentProvider()->rootObject()
                                                                         : nullptr;
    return root && root->isKindOfEntity(QStringLiteral("Person")) ? static_cast<Person *>(root) : nullptr;
}

// Polls for the pane in the same way as openPersonEditor(), then runs the event loop for 150 ms so
// that the tree is laid out before positions of cards are asked for.
InteractiveTreePane *openInteractiveTree(FamilySearchWindow &w)
{
    w.window->selectFunctionWithIdentifier(QStringLiteral("InteractiveTree"));
    InteractiveTreePane *pane = nullptr;
    for (int i = 0; i < 100 && !(pane = w.current<InteractiveTreePane>()); ++i)
        runEventLoop(30);
    runEventLoop(150);
    return pane;
}

// Right-clicks the card in the tree and answers the titles of its menu; chooses the entry
// titled choose when there is one.
QStringList rightClickCard(InteractiveTreePane *pane, InteractiveTreeViewBaseInfo *info, const QString &choose = {})
{
    QStringList titles;
    InteractiveTreeView *tree = pane ? pane->interactiveTreeView() : nullptr;
    auto *viewer = tree ? qobject_cast<InteractiveTreeViewFlatViewer *>(tree->viewer()) : nullptr;
    if (!viewer || !info)
        return titles;
    // The click is sent to the viewer widget, so the card's position has to be turned into a point
    // of that viewer. QPoint::isNull() is true for (0, 0), which is treated here as having no
    // position to click.
    const QPoint point = viewer->screenPointOfInfo(info).toPoint();
    if (point.isNull())
        return titles;
    // The hook receives the menu, so the test can read the entries without a popup waiting for
    // input. It fills titles by reference, which works because the click below is delivered
    // synchronously and the hook has run by the time mouseClick returns.
    ControlsMenuPresenter::setHookForTesting([&](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // Disabled entries are listed too, but the condition below keeps them from being
            // chosen. A title in the result therefore does not mean that the entry was triggered.
            titles << action->text();
            if (action->text() == choose && action->isEnabled())
                chosen = action;
        }
        if (chosen)
            chosen->trigger();
        return chosen;
    });
    QTest::mouseClick(viewer, Qt::RightButton, {}, point);
    // The hook refers to local variables of this function, so it has to be removed before they go
    // out of scope.
    ControlsMenuPresenter::setHookForTesting({});
    return titles;
}

// The card of the FamilySearch person in the tree, or null.
InteractiveTreeViewBaseInfo *familySearchCard(InteractiveTreeView *tree, const QString &familySearchID)
{
    if (tree)
        for (const auto &info : tree->infoContainer()->infos())
            if (info->kind() == InteractiveTreeViewBaseInfo::FamilySearchPersonKind
                && static_cast<InteractiveTreeViewFamilySearchPersonInfo *>(info.get())->familySearchID() == familySearchID)
                return info.get();
    return nullptr;
}

// The downcast holds because familySearchCard() returns nothing but infos of the FamilySearch
// person kind, and a null pointer stays null through it. An absent card gives an empty name, so
// this can be polled until the card has arrived and has its name.
QString familySearchCardName(InteractiveTreeView *tree, const QString &familySearchID)
{
    auto *card = static_cast<InteractiveTreeViewFamilySearchPersonInfo *>(familySearchCard(tree, familySearchID));
    return card ? card->displayName() : QString();
}

// A person of the tree without parents in it, or null.
Person *personWithoutParents(ManagedObjectContext *context)
{
    for (BaseObject *object : context->allPersonsInContext())
        if (static_cast<Person *>(object)->familiesWithPersonAsChild().empty())
            return static_cast<Person *>(object);
    return nullptr;
}

// A person of the tree with a father in it, or null.
Person *personWithFather(ManagedObjectContext *context)
{
    for (BaseObject *object : context->allPersonsInContext()) {
        auto *person = static_cast<Person *>(object);
        const ObjectList &families = person->familiesWithPersonAsChild();
        if (!families.empty() && static_cast<Family *>(families.front())->man())
            return person;
    }
    return nullptr;
}

} // namespace

// Each test builds its own FamilySearchWindow, so links, created persons and request counts start
// afresh. The usual course is to open a pane, check what it shows signed out, call
// signInDirectly(), link a person and then wait for the result with QTRY macros, because the
// service's answers arrive through the event loop. Checks that something did not happen run the
// event loop for a fixed time first, as a QTRY would pass at once.
class TestFamilySearchOpeners : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both settings must be in place before the first window exists. The in-memory backend keeps
    // sign-in data out of the system's keychain, and without animations the sheets and cards are
    // not caught halfway in visibility checks and pictures.
    void initTestCase()
    {
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }
    // Runs after each data row, also when a QVERIFY has left the test early. It removes what
    // outlives the test's local window: the static menu hook and floating widgets that are still
    // open, which the next row would otherwise find.
    void cleanup()
    {
        ControlsMenuPresenter::setHookForTesting({});
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
    }

    // The tree is passed as an int and cast back in the test. "<local>" in sheetName is a marker,
    // not a name: the sheet is then expected to show the full name of the person in the editor.
    // That is the case without a link and also for an ID the service doesn't know, where there is
    // no FamilySearch name to show.
    void personEditorCardOpensTheStatusSheet_data()
    {
        QTest::addColumn<int>("tree");
        QTest::addColumn<QString>("linkTo");
        QTest::addColumn<QString>("idText");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sheetName");
        QTest::newRow("linked") << int(FamilySearchWindow::Sample) << "KW7S-P01" << "KW7S-P01"
                                << "Linked to this person in the FamilySearch tree." << "Aksel Solvang";
        QTest::newRow("not linked") << int(FamilySearchWindow::Sample) << "" << "Not linked"
                                    << "This person is not linked to a person in the FamilySearch tree." << "<local>";
        QTest::newRow("linked to an ID the service no longer knows")
            << int(FamilySearchWindow::Sample) << "KW7S-GONE" << "KW7S-GONE"
            << "FamilySearch does not know this ID any more: the person may have been merged or deleted." << "<local>";
        QTest::newRow("10 000 persons, linked") << int(FamilySearchWindow::Large) << "KW7S-P01" << "KW7S-P01"
                                                << "Linked to this person in the FamilySearch tree." << "Aksel Solvang";
    }

    void personEditorCardOpensTheStatusSheet()
    {
        QFETCH(int, tree);
        QFETCH(QString, linkTo);
        QFETCH(QString, idText);
        QFETCH(QString, status);
        QFETCH(QString, sheetName);
        FamilySearchWindow w(true, FamilySearchWindow::Tree(tree));
        BaseEditFunctionPaneController *pane = openPersonEditor(w);
        QVERIFY(pane);
        // The person is taken from the editor rather than from the tree, so the link set below is
        // sure to belong to the one the card describes.
        Person *person = shownPerson(pane);
        QVERIFY(person);
        const QString cardClass = QStringLiteral("EditPersonFamilySearchContentController");
        // Signed out, the editor has no FamilySearch card.
        QVERIFY(!isShown(cardOfClass(w.window.get(), cardClass)));

        w.signInDirectly();
        person->setFamilySearchID(linkTo);
        // The link is a change to the managed object, and processing it now lets observers react
        // before the card is looked for. For the "not linked" row the value set is an empty
        // string.
        w.context->processPendingChanges();
        BaseDecoratedEditContentControllerView *card = nullptr;
        // The macro evaluates the expression again at each try, so card is assigned afresh until
        // the visible one is found. The lines below use that last value.
        QTRY_VERIFY(isShown(card = cardOfClass(w.window.get(), cardClass)));
        QTRY_VERIFY2(labelTexts(card).contains(status), qPrintable(labelTexts(card).join(" | ")));
        QVERIFY(labelTexts(card).contains(idText));
        QVERIFY(labelTexts(card).contains(QStringLiteral("FamilySearch")));
        if (tree == FamilySearchWindow::Sample && linkTo == QLatin1String("KW7S-P01")) {
            // Climbs the parents to the nearest scroll area so that the card is in view when the
            // picture is taken.
            for (QWidget *up = card->parentWidget(); up; up = up->parentWidget())
                if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
                    scroll->ensureWidgetVisible(card);
                    break;
                }
            runEventLoop(50);
            TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-person-editor-card"));
        }

        // The button shows the status sheet over the card's own reading of the person.
        auto *cardController = dynamic_cast<EditPersonFamilySearchContentController *>(card->editContentController());
        QVERIFY(cardController && cardController->familySearchPersonStatusHandler());
        const QString personPath = QStringLiteral("/platform/tree/persons/") + linkTo;
        // Taken after the status label has shown up, so the card's own request is already counted.
        // For KW7S-P01 the path is /platform/tree/persons/KW7S-P01, and the number must be the
        // same once the sheet shows its name. With an empty ID the path names no person, so that
        // row skips the comparison.
        const int reads = w.service->requestsForPath(personPath).size();
        QPushButton *button = buttonTitled(card, QStringLiteral("FamilySearch Status…"));
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        FamilySearchPersonStatusSectionedView *view = nullptr;
        QTRY_VERIFY(view = openStatusView());
        // The sheet borrows the card's handler instead of creating one. The flag and the pointer
        // comparison together show that both work on the same reading.
        QVERIFY(!view->didAllocatePersonStatusHandler());
        QCOMPARE(view->familySearchPersonStatusHandler(), cardController->familySearchPersonStatusHandler());
        QTRY_COMPARE(headerName(view), sheetName == QLatin1String("<local>") ? person->fullName() : sheetName);
        // The person the card read is not read again for the sheet.
        if (!linkTo.isEmpty())
            QCOMPARE(w.service->requestsForPath(personPath).size(), reads);
        if (tree == FamilySearchWindow::Sample && linkTo == QLatin1String("KW7S-P01"))
            TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-person-editor-status-sheet"));

        // Done closes the sheet; the card keeps its handler and can open the sheet again.
        pressDone(view->window());
        QTRY_VERIFY(!openStatusView());
        // Since the handler was lent, closing the sheet must not clear it in the card's
        // controller. The second opening shows that the button still works with it.
        QVERIFY(cardController->familySearchPersonStatusHandler());
        QTest::mouseClick(buttonTitled(card, QStringLiteral("FamilySearch Status…")), Qt::LeftButton);
        QTRY_VERIFY(view = openStatusView());
        pressDone(view->window());
        QTRY_VERIFY(!openStatusView());

        // Signing out takes the card away again, and its handler with it.
        w.manager()->logout();
        QTRY_VERIFY(!isShown(cardOfClass(w.window.get(), cardClass)));
        // cardController is still used after the card has disappeared, so the test relies on the
        // controller outliving the sign-out while its handler is cleared.
        QCOMPARE(cardController->familySearchPersonStatusHandler(), nullptr);
    }

    // Follows an upload through three places: the card's handler creates the person on the
    // service, the sheet asks for the reason, and the new ID comes back into the local person and
    // onto the card. The person must start without a link, which is checked before signing in.
    void uploadFromTheEditorsSheetAsksTheUserForTheReason()
    {
        FamilySearchWindow w(true);
        BaseEditFunctionPaneController *pane = openPersonEditor(w);
        QVERIFY(pane);
        Person *person = shownPerson(pane);
        QVERIFY(person && person->familySearchID().isEmpty());
        w.signInDirectly();
        BaseDecoratedEditContentControllerView *card = nullptr;
        QTRY_VERIFY(isShown(card = cardOfClass(w.window.get(), QStringLiteral("EditPersonFamilySearchContentController"))));
        QTest::mouseClick(buttonTitled(card, QStringLiteral("FamilySearch Status…")), Qt::LeftButton);
        FamilySearchPersonStatusSectionedView *view = nullptr;
        QTRY_VERIFY(view = openStatusView());
        QVERIFY(!view->didAllocatePersonStatusHandler());
        // The tab bar is not assumed to exist when the sheet becomes visible, so it is waited for
        // before its tabs are read.
        QTRY_VERIFY(view->sectionViewsSegmentedControl());
        QTabBar *tabs = view->sectionViewsSegmentedControl();
        // The tab is found by its text, so its position may change. -1 stands for "not found" and
        // would make tabRect() useless, hence the check before the click.
        int uploadTab = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).contains(QStringLiteral("Upload")))
                uploadTab = i;
        QVERIFY(uploadTab >= 0);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(uploadTab).center());
        // Read directly after the click without waiting, so the section has to change within the
        // click itself. If the switch were made asynchronous, this line would need a QTRY.
        auto *upload = qobject_cast<FamilySearchPersonStatusSectionedViewUploadView *>(view->frontSectionView());
        QVERIFY(upload);
        QTest::mouseClick(upload->uploadButton(), Qt::LeftButton);
        // The handler the card lent asks through the sheet, which asks the user.
        QWidget *reasonSheet = nullptr;
        // The reason sheet is recognised by its visible child named reasonTextView, and the window
        // of that child is returned. The cast on the last return gives the lambda the same return
        // type on both paths; null makes the macro try again.
        QTRY_VERIFY(reasonSheet = [] {
            for (QWidget *top : QApplication::topLevelWidgets())
                for (QWidget *child : top->findChildren<QWidget *>(QStringLiteral("reasonTextView")))
                    if (child->isVisible())
                        return child->window();
            return static_cast<QWidget *>(nullptr);
        }());
        QTest::mouseClick(reasonSheet->findChild<QPushButton *>(QStringLiteral("continueWithoutReasonButton")),
                          Qt::LeftButton);
        // The count has to be awaited first, because first() on the next line needs a non-empty
        // list. The ID reaches the person in a later step, so it gets a wait of its own.
        QTRY_COMPARE(w.service->createdPersons.size(), 1);
        QTRY_COMPARE(person->familySearchID(), w.service->createdPersons.first());
        pressDone(view->window());
        QTRY_VERIFY(!openStatusView());
        // The card shows the new link.
        QTRY_VERIFY(labelTexts(card).contains(w.service->createdPersons.first()));
    }

    // An empty front means that the overview is expected, and sheetName is compared in that case.
    // With a section class in front, the test checks which section is in front instead of the
    // name.
    void treeMenuOpensTheFamilySearchSheets_data()
    {
        QTest::addColumn<QString>("linkTo");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("sheetName");
        QTest::newRow("status of a linked person") << "KW7S-P01" << "FamilySearch Status…" << ""
                                                   << "Aksel Solvang";
        QTest::newRow("status of a person not linked") << "" << "FamilySearch Status…" << "" << "<local>";
        QTest::newRow("matches") << "KW7S-P01" << "Matches on FamilySearch…"
                                 << "FamilySearchPersonStatusSectionedViewMatchesView" << "<local>";
        QTest::newRow("upload") << "" << "Upload to FamilySearch…" << "FamilySearchPersonStatusSectionedViewUploadView"
                                << "<local>";
    }

    void treeMenuOpensTheFamilySearchSheets()
    {
        QFETCH(QString, linkTo);
        QFETCH(QString, entry);
        QFETCH(QString, front);
        QFETCH(QString, sheetName);
        FamilySearchWindow w(true);
        InteractiveTreePane *pane = openInteractiveTree(w);
        QVERIFY(pane);
        // The sample tree's root card has to be a person card, because the cast of its object
        // below is valid for that kind alone.
        InteractiveTreeViewBaseInfo *root = pane->interactiveTreeView()->rootObjectInfo();
        QVERIFY(root && root->kind() == InteractiveTreeViewBaseInfo::PersonKind);
        auto *person = static_cast<Person *>(root->object());
        // Signed out, the menu has no FamilySearch entries.
        QStringList titles = rightClickCard(pane, root);
        QVERIFY(!titles.isEmpty());
        QVERIFY(!titles.contains(QStringLiteral("FamilySearch Status…")));

        w.signInDirectly();
        person->setFamilySearchID(linkTo);
        w.context->processPendingChanges();
        runEventLoop(50);
        // The root card is fetched again because signing in and linking may have rebuilt the
        // tree's infos. The person pointer stays in use, as it belongs to the context and not to
        // the tree view.
        root = pane->interactiveTreeView()->rootObjectInfo();
        titles = rightClickCard(pane, root, entry);
        QVERIFY2(titles.contains(entry), qPrintable(titles.join(" | ")));
        FamilySearchPersonStatusSectionedView *view = nullptr;
        QTRY_VERIFY(view = openStatusView());
        // Unlike the editor's card, the menu lends no handler, so the view creates its own.
        // Comparing localPerson() shows that it was made for the card that was clicked.
        QVERIFY(view->didAllocatePersonStatusHandler());
        QCOMPARE(view->familySearchPersonStatusHandler()->localPerson(), person);
        // The section asked for comes to the front once the sheet has read the person; without
        // one the overview names the person.
        QTRY_VERIFY(!view->familySearchPersonStatusHandler()->isBusy());
        if (front.isEmpty()) {
            QTRY_COMPARE(headerName(view), sheetName == QLatin1String("<local>") ? person->fullName() : sheetName);
        } else {
            // The section is awaited first: were it missing, the comparison below would look for a
            // null front section.
            QTRY_VERIFY(view->sectionViewForClassName(front));
            QTRY_COMPARE(view->frontSectionView(), view->sectionViewForClassName(front));
        }
        if (entry.startsWith(QStringLiteral("Matches")))
            TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-tree-menu-status-sheet"));
        pressDone(view->window());
        QTRY_VERIFY(!openStatusView());
    }

    void treeMenuUploadNeedsAnUnlinkedPerson()
    {
        FamilySearchWindow w(true);
        InteractiveTreePane *pane = openInteractiveTree(w);
        QVERIFY(pane);
        w.signInDirectly();
        InteractiveTreeViewBaseInfo *root = pane->interactiveTreeView()->rootObjectInfo();
        static_cast<Person *>(root->object())->setFamilySearchID(QStringLiteral("KW7S-P01"));
        w.context->processPendingChanges();
        runEventLoop(50);
        root = pane->interactiveTreeView()->rootObjectInfo();
        for (const InteractiveTreeViewInfoActionPtr &action : root->availableActions())
            if (action->identifier() == QLatin1String("familySearchUpload"))
                QVERIFY(!action->isEnabled());
        // rightClickCard() triggers enabled entries alone, so with the upload entry disabled this
        // opens the menu and chooses nothing. The 100 ms afterwards give a sheet opened by mistake
        // time to appear before the check.
        rightClickCard(pane, root, QStringLiteral("Upload to FamilySearch…"));
        runEventLoop(100);
        QVERIFY(!openStatusView());
    }

    void treeEditColumnShowsAFamilySearchPerson()
    {
        FamilySearchWindow w(true);
        InteractiveTreePane *pane = openInteractiveTree(w);
        QVERIFY(pane);
        auto *page = pane->sectionedPersonListView()->editContentView();
        QVERIFY(page);
        InteractiveTreeView *tree = pane->interactiveTreeView();

        // Signed out: the column says FamilySearch is not available, and offers nothing.
        tree->setSelectedObjects({QStringLiteral("KW7S-P01")});
        page->updateRootObjectInEditController();
        QVERIFY(page->editControllerView());
        PlaceholderView *placeholder = page->editControllerView()->currentPlaceholderView();
        QVERIFY(placeholder && placeholder->isVisibleTo(page));
        QCOMPARE(placeholder->title(), QStringLiteral("FamilySearch is not available"));
        QVERIFY(!placeholder->button() || !placeholder->button()->isVisibleTo(page));

        // Signed in: name, dates and ID as the service has them, and the status sheet a click away.
        w.signInDirectly();
        // No new selection is made here: the column has to notice the sign-in by itself. The
        // placeholder is fetched anew at each try because it may be replaced while the person is
        // being read, and the local pointer is renewed on the next line for the same reason.
        QTRY_COMPARE(page->editControllerView()->currentPlaceholderView()->title(), QStringLiteral("Aksel Solvang"));
        placeholder = page->editControllerView()->currentPlaceholderView();
        QVERIFY(placeholder->message().contains(QStringLiteral("FamilySearch ID: KW7S-P01")));
        QVERIFY(placeholder->message().contains(QStringLiteral("1952")));
        QVERIFY(placeholder->button() && placeholder->button()->isVisibleTo(page));
        QCOMPARE(placeholder->button()->text(), QStringLiteral("FamilySearch Status…"));
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-tree-edit-column"));
        auto *controller = qobject_cast<InteractiveTreeEditFamilySearchPersonController *>(page->editController());
        QVERIFY(controller);
        // Two rounds show that closing the sheet leaves the controller's handler usable: the
        // second sheet must get the same handler and show the name again.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(placeholder->button(), Qt::LeftButton);
            FamilySearchPersonStatusSectionedView *view = nullptr;
            QTRY_VERIFY(view = openStatusView());
            QCOMPARE(view->familySearchPersonStatusHandler(), controller->familySearchPersonStatusHandler());
            QTRY_COMPARE(headerName(view), QStringLiteral("Aksel Solvang"));
            pressDone(view->window());
            QTRY_VERIFY(!openStatusView());
            // The button works again once the sheet is closed.
            QVERIFY(placeholder->button()->isEnabled());
        }

        // Another FamilySearch person replaces the first in the same editor.
        tree->setSelectedObjects({QStringLiteral("KW7S-GP1")});
        page->updateRootObjectInEditController();
        // Checking the title first makes sure the new person has been read before the message is
        // searched for his dates.
        QTRY_COMPARE(page->editControllerView()->currentPlaceholderView()->title(), QStringLiteral("Henrik Solvang"));
        QVERIFY(page->editControllerView()->currentPlaceholderView()->message().contains(QStringLiteral("1990")));
    }
    void treeAddsFamilySearchParentsOfALinkedPerson()
    {
        FamilySearchWindow w(true);
        InteractiveTreePane *pane = openInteractiveTree(w);
        QVERIFY(pane);
        InteractiveTreeView *tree = pane->interactiveTreeView();
        Person *person = personWithoutParents(w.context);
        QVERIFY(person);
        person->setFamilySearchID(QStringLiteral("KW7S-P01"));
        w.context->processPendingChanges();
        // The person found need not be the tree's root, so it is made the root; that way the
        // places of the missing parents are in view.
        tree->setRootObject(interactiveTreeSelectionValue(person));
        runEventLoop(100);
        // Signed out the tree is the local one, with "add" cards for the missing parents.
        QVERIFY(!familySearchCard(tree, QStringLiteral("KW7S-GP1")));

        w.signInDirectly();
        // The FamilySearch parents stand where the tree has none, with their names.
        QTRY_COMPARE(familySearchCardName(tree, QStringLiteral("KW7S-GP1")), QStringLiteral("Henrik Solvang"));
        QCOMPARE(familySearchCardName(tree, QStringLiteral("KW7S-GP2")), QStringLiteral("Maren Lid"));
        InteractiveTreeViewBaseInfo *father = familySearchCard(tree, QStringLiteral("KW7S-GP1"));
        // The y axis points down, so a card above another has the smaller values: the father's
        // bottom edge must be less than the root's top edge.
        QVERIFY(father->rect().bottom() < tree->rootObjectInfo()->rect().top());
        // One extent level: their parents are not looked for, and the person is read once.
        runEventLoop(200);
        QCOMPARE(w.service->requestsForPath(QStringLiteral("/platform/tree/persons/KW7S-P01/families")).size(), 1);
        QCOMPARE(w.service->requestsForPath(QStringLiteral("/platform/tree/persons/KW7S-GP1/families")).size(), 0);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-tree-familysearch-parents"));

        // A FamilySearch card's menu opens the status sheet of its ID.
        QStringList titles = rightClickCard(pane, father, QStringLiteral("FamilySearch Status…"));
        QCOMPARE(titles, QStringList{QStringLiteral("FamilySearch Status…")});
        FamilySearchPersonStatusSectionedView *view = nullptr;
        QTRY_VERIFY(view = openStatusView());
        // The sheet was opened for an ID with no person of the local tree behind it, so
        // localPerson() is null and the handler has to work from the ID.
        QVERIFY(!view->familySearchPersonStatusHandler()->localPerson());
        QCOMPARE(view->familySearchPersonStatusHandler()->familySearchIDToUseOnFamilySearch(), QStringLiteral("KW7S-GP1"));
        QTRY_COMPARE(headerName(view), QStringLiteral("Henrik Solvang"));
        pressDone(view->window());
        QTRY_VERIFY(!openStatusView());

        // A click selects it, and the edit column shows the FamilySearch person.
        auto *viewer = qobject_cast<InteractiveTreeViewFlatViewer *>(tree->viewer());
        QVERIFY(viewer);
        // Waits 50 ms longer than the floating widgets' VeryRecentlyMilliseconds, so the click
        // below no longer falls into the period just after the sheet was closed.
        QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
        // father was looked up before the sheet was opened, so nothing in between may rebuild the
        // tree's infos.
        QTest::mouseClick(viewer, Qt::LeftButton, {}, viewer->screenPointOfInfo(father).toPoint());
        auto *page = pane->sectionedPersonListView()->editContentView();
        QTRY_VERIFY(qobject_cast<InteractiveTreeEditFamilySearchPersonController *>(page->editController()));
        QTRY_COMPARE(page->editControllerView()->currentPlaceholderView()->title(), QStringLiteral("Henrik Solvang"));

        // Signing out leaves the local tree.
        w.manager()->logout();
        QTRY_VERIFY(!familySearchCard(tree, QStringLiteral("KW7S-GP1")));
    }

    // Uses a child whose local father has no link to the FamilySearch father. The child's link
    // leads to KW7S-GP1 as father, the local man stands in that place, and the difference between
    // the two is what makes the menu offer a comparison.
    void treeMenuComparesADifferentlyLinkedParent()
    {
        FamilySearchWindow w(true);
        InteractiveTreePane *pane = openInteractiveTree(w);
        QVERIFY(pane);
        InteractiveTreeView *tree = pane->interactiveTreeView();
        Person *child = personWithFather(w.context);
        QVERIFY(child);
        Person *father = static_cast<Family *>(child->familiesWithPersonAsChild().front())->man();
        child->setFamilySearchID(QStringLiteral("KW7S-P01"));
        w.context->processPendingChanges();
        tree->setRootObject(interactiveTreeSelectionValue(child));
        w.signInDirectly();
        // The parents on FamilySearch are known once the child's families have been read, so the
        // menu is not examined before that request was made.
        QTRY_COMPARE(w.service->requestsForPath(QStringLiteral("/platform/tree/persons/KW7S-P01/families")).size(), 1);
        runEventLoop(100);
        const QString compare = QStringLiteral("Compare with FamilySearch Person KW7S-GP1…");
        // The local father stands where FamilySearch has KW7S-GP1, and is not linked to him.
        QTRY_VERIFY(rightClickCard(pane, tree->infoContainer()->infoForObject(father)).contains(compare));
        // No FamilySearch card doubles the local father.
        QVERIFY(!familySearchCard(tree, QStringLiteral("KW7S-GP1")));
        rightClickCard(pane, tree->infoContainer()->infoForObject(father), compare);
        FamilySearchPersonCompareSheet *sheet = nullptr;
        QTRY_VERIFY(sheet = openCompareSheet());
        // The sheet, its content view and the table may come one after another; the order of the
        // conditions keeps a null from being dereferenced while they do.
        QTRY_VERIFY(sheet->personCompareContentView() && sheet->personCompareContentView()->compareTableView()
                    && sheet->personCompareContentView()->compareTableView()->isVisible());
        TestSupport::grabToPng(sheet->personCompareContentView()->window(), QStringLiteral("familysearch-tree-compare-parent"));
        sheet->close();
        QTRY_VERIFY(!openCompareSheet());

        // Linked to him, the father offers no comparison.
        father->setFamilySearchID(QStringLiteral("KW7S-GP1"));
        w.context->processPendingChanges();
        runEventLoop(100);
        QVERIFY(!rightClickCard(pane, tree->infoContainer()->infoForObject(father)).contains(compare));
    }

    // The last ancestor in each row is the one whose request the test waits for, so it must belong
    // to the generation read last. For KW7S-TST three levels are read: the person, the parents
    // KW7S-P01 and KW7S-P02, then the four grandparents up to KW7S-GP4.
    void contextOfAFamilySearchIDShowsThreeFamilySearchGenerations_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("ancestors");
        QTest::addColumn<QStringList>("children");
        QTest::newRow("a grandchild") << "KW7S-TST" << "Tovan Solvang"
                                      << QStringList{"KW7S-P01", "KW7S-P02", "KW7S-GP1", "KW7S-GP2", "KW7S-GP3", "KW7S-GP4"}
                                      << QStringList{};
        QTest::newRow("a parent") << "KW7S-P01" << "Aksel Solvang" << QStringList{"KW7S-GP1", "KW7S-GP2"}
                                  << QStringList{"KW7S-TST", "KW7S-C02", "KW7S-C03"};
    }

    void contextOfAFamilySearchIDShowsThreeFamilySearchGenerations()
    {
        QFETCH(QString, root);
        QFETCH(QString, name);
        QFETCH(QStringList, ancestors);
        QFETCH(QStringList, children);
        FamilySearchWindow w(true);
        w.signInDirectly();
        auto widget = std::make_shared<PersonContextWidget>(root, w.package.get());
        widget->showAtPoint(w.window->rect().center(), w.window.get());
        InteractiveTreeView *tree = nullptr;
        // The popover's tree is not there at once, so the pointer is assigned inside the wait. The
        // extra parentheses mark the assignment as intended.
        QTRY_VERIFY((tree = widget->interactiveTreeView()));
        QCOMPARE(tree->configuration()->maximumFamilySearchExtentLevel(), 3);
        // The ID's person with its ancestors above, read generation by generation, and its
        // children below.
        QTRY_COMPARE(familySearchCardName(tree, root), name);
        for (const QString &id : ancestors + children)
            QTRY_VERIFY2(familySearchCard(tree, id), qPrintable(id));
        // Every read is in: nothing is rebuilt any more.
        QTRY_COMPARE(w.service->requestsForPath(QStringLiteral("/platform/tree/persons/%1/families").arg(ancestors.last())).size(), 1);
        runEventLoop(100);
        // Looked up after the last request and the pause, so the pointer belongs to the final set
        // of cards and can be compared with rootObjectInfo() below.
        InteractiveTreeViewBaseInfo *rootCard = familySearchCard(tree, root);
        for (const QString &id : ancestors)
            QVERIFY(familySearchCard(tree, id)->rect().bottom() < rootCard->rect().top());
        for (const QString &id : children)
            QVERIFY(familySearchCard(tree, id)->rect().top() > rootCard->rect().bottom());
        // The same info object is expected, not just an equal ID: the FamilySearch card itself is
        // the root of this tree, with no local person in that place.
        QCOMPARE(tree->rootObjectInfo(), rootCard);
        TestSupport::grabToPng(widget->popover(), QStringLiteral("familysearch-person-context-of-") + root);
        widget->close();
    }
};

// The test class with Q_OBJECT is defined in this source file and not in a header, so the moc
// output has to be included at its end; without it the meta-object, through which Qt Test finds
// the slots, would be missing.
ALR_TEST_MAIN(TestFamilySearchOpeners)
#include "tst_familysearchopeners.moc"
