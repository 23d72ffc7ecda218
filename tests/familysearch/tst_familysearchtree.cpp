// The interactive tree grown by FamilySearch persons: partners and children a linked person
// has only on FamilySearch, placed as local relatives are, with their life dates; their cards
// answer clicks and menus. Signed in against the test service over the sample tree.

#include "controls/ControlsMenuPresenter.h"
#include "controls/PlaceholderView.h"
#include "core/dates/DateParser.h"
#include "core/edit/InteractiveTreeEditFamilySearchPersonController.h"
#include "core/model/Family.h"
#include "core/trees/InteractiveTreeViewBaseBuilder.h"
#include "core/trees/InteractiveTreeViewBaseInfo.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "core/trees/InteractiveTreeViewRenderer.h"
#include "core/web/KeychainManager.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/widgets/PersonContextWidget.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewOverviewView.h"
#include "support/TestSupport.h"
#include "treeviews/InteractiveTreePane.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView_EditControllerContentView.h"
#include "FamilySearchTestWindow.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// The %1 takes a person's FamilySearch ID, so the reads of one person can be counted by exact
// path. familiesReads() counts the reads of all persons by the path's ending instead.
const QString FamiliesPath = QStringLiteral("/platform/tree/persons/%1/families");

// Looks through the widgets of the whole application, because the sheet need not be a child of the
// test's window. Hidden ones are skipped and null means none is open, so the same call can be
// polled both for the sheet's opening and for its closing.
FamilySearchPersonStatusSectionedView *openStatusView()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(widget); view && view->isVisible())
            return view;
    return nullptr;
}

// Each step passes a null on and the result is then an empty string, so this can be polled with
// QTRY_COMPARE while the sheet is still being filled.
QString headerName(FamilySearchPersonStatusSectionedView *view)
{
    auto *overview = view ? qobject_cast<FamilySearchPersonStatusSectionedViewOverviewView *>(view->sectionViewForClassName(
                                QStringLiteral("FamilySearchPersonStatusSectionedViewOverviewView")))
                          : nullptr;
    QLabel *label = overview ? overview->nameAndStatusView()->personNameLabel() : nullptr;
    return label ? label->text() : QString();
}

// Clicks the first visible Done button below the given window. QFAIL marks the test as failed but
// returns only from this helper, so the caller's next lines still run.
void pressDone(QWidget *sheetWindow)
{
    for (QPushButton *button : sheetWindow->findChildren<QPushButton *>())
        if (button->objectName() == QLatin1String("doneButton") && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            // Leaves the loop at once: the click can close the sheet, and the list being walked
            // holds plain pointers to its buttons.
            return;
        }
    QFAIL("no Done button");
}

// Chooses the function in the window and waits for its pane. Null is returned if the pane never
// becomes the current one, which callers check with QVERIFY before they use it.
InteractiveTreePane *openInteractiveTree(FamilySearchWindow &w)
{
    w.window->selectFunctionWithIdentifier(QStringLiteral("InteractiveTree"));
    InteractiveTreePane *pane = nullptr;
    // Up to 100 looks with 30 ms of event loop after each miss, so about three seconds at most.
    // The assignment sits in the condition so that the loop ends as soon as the pane is found.
    for (int i = 0; i < 100 && !(pane = w.current<InteractiveTreePane>()); ++i)
        runEventLoop(30);
    // A further 150 ms for work the new pane has queued, before a test changes its tree.
    runEventLoop(150);
    return pane;
}

// Null for a null tree and also for a tree whose viewer is of another type, so callers need a
// single check.
InteractiveTreeViewFlatViewer *flatViewer(InteractiveTreeView *tree)
{
    return tree ? qobject_cast<InteractiveTreeViewFlatViewer *>(tree->viewer()) : nullptr;
}

// Right-clicks the card and answers the titles of its menu; chooses the entry titled choose.
QStringList rightClickCard(InteractiveTreeView *tree, InteractiveTreeViewBaseInfo *info, const QString &choose = {})
{
    // Filled by the hook below while the click is handled. It stays empty when there is no viewer
    // or card, or when the click brings up no menu.
    QStringList titles;
    InteractiveTreeViewFlatViewer *viewer = flatViewer(tree);
    if (!viewer || !info)
        return titles;
    // The click is sent to the viewer widget, so the card's place has to be turned into the
    // viewer's own coordinates, with pan and zoom taken into account.
    const QPoint point = viewer->screenPointOfInfo(info).toPoint();
    // Stands in for the menu on screen, which would otherwise wait for a user. The lambda captures
    // locals by reference and is therefore valid only until this function returns.
    ControlsMenuPresenter::setHookForTesting([&](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // Titles are noted before the enabled check, so a disabled entry is listed too but is
            // never chosen. Separators are left out of the list.
            titles << action->text();
            if (action->text() == choose && action->isEnabled())
                chosen = action;
        }
        // Triggered only after the loop, so the list of titles is complete before the action's
        // effects begin.
        if (chosen)
            chosen->trigger();
        return chosen;
    });
    QTest::mouseClick(viewer, Qt::RightButton, {}, point);
    // Has to be cleared before the return: the hook refers to titles and choose, which are gone
    // afterwards.
    ControlsMenuPresenter::setHookForTesting({});
    return titles;
}

// Finds the card by its ID, or answers null. The kind is compared before the static_cast, which
// checks nothing itself. The container keeps ownership, so the pointer is good only while that
// info stays in it; the tests look a card up again after the tree has changed.
InteractiveTreeViewFamilySearchPersonInfo *familySearchCard(InteractiveTreeView *tree, const QString &familySearchID)
{
    if (tree)
        for (const auto &info : tree->infoContainer()->infos())
            if (info->kind() == InteractiveTreeViewBaseInfo::FamilySearchPersonKind
                && static_cast<InteractiveTreeViewFamilySearchPersonInfo *>(info.get())->familySearchID() == familySearchID)
                return static_cast<InteractiveTreeViewFamilySearchPersonInfo *>(info.get());
    return nullptr;
}

// The FamilySearch IDs of the FamilySearch cards in a row of the tree, sorted.
QStringList familySearchCardsInGeneration(InteractiveTreeView *tree, int generation)
{
    // Generation 0 is the row of the root, positive numbers are the rows below it and negative
    // ones those above. A root that is itself a FamilySearch person counts in row 0. The tree must
    // not be null here.
    QStringList ids;
    for (const auto &info : tree->infoContainer()->infos())
        if (info->kind() == InteractiveTreeViewBaseInfo::FamilySearchPersonKind && info->generation() == generation)
            ids << static_cast<InteractiveTreeViewFamilySearchPersonInfo *>(info.get())->familySearchID();
    // Sorting makes the result independent of the order in which the infos were built. Expected
    // lists must be written in the same order, for example KW7S-C02, KW7S-C03, KW7S-TST.
    ids.sort();
    return ids;
}

// Two cards that overlap, named, or an empty string.
QString overlappingCards(InteractiveTreeView *tree)
{
    // Only cards are compared. Other infos, such as the connections of a family, may run close to
    // or under cards without being an error.
    std::vector<const InteractiveTreeViewBaseInfo *> cards;
    for (const auto &info : tree->infoContainer()->infos())
        if (info->isCard())
            cards.push_back(info.get());
    // Starting j at i + 1 compares each pair once and no card with itself. The first overlapping
    // pair ends the search, and its two names appear in the failure message of the QCOMPARE with
    // an empty string.
    for (size_t i = 0; i < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            if (cards[i]->rect().intersects(cards[j]->rect()))
                return InteractiveTreeViewRenderer::nameLine(cards[i]) + QStringLiteral(" / ")
                       + InteractiveTreeViewRenderer::nameLine(cards[j]);
    return {};
}

// A fact's date of a person of the test service's tree ("Birth", "Death").
QString fixtureDate(const QString &familySearchID, const QString &fact)
{
    // Reads the test service's own data, so expected dates are not written down a second time. A
    // person or fact that is missing there gives empty JSON values and so an empty string, which
    // treeDates() then leaves out.
    const QJsonObject person = FakeFamilySearchService::fixture(QStringLiteral("tree"))
                                   .value(QStringLiteral("persons")).toObject().value(familySearchID).toObject();
    for (const QJsonValue &value : person.value(QStringLiteral("facts")).toArray())
        if (value.toObject().value(QStringLiteral("type")).toString().endsWith(QLatin1Char('/') + fact))
            return value.toObject().value(QStringLiteral("date")).toObject().value(QStringLiteral("original")).toString();
    return {};
}

// What a local card shows for these stored dates, put together the tree's way.
QString treeDates(const QString &birth, const QString &death)
{
    // A missing date leaves no gap or stray sign: with a birth alone the result is "* " and the
    // date, with both the parts are joined by two spaces, and with neither it is empty. The dates
    // go through DateParser, so the result follows the format set at that moment.
    QStringList parts;
    if (!birth.isEmpty())
        parts << QStringLiteral("* ") + DateParser::displayStringForDateString(birth);
    if (!death.isEmpty())
        parts << QStringLiteral("† ") + DateParser::displayStringForDateString(death);
    return parts.join(QStringLiteral("  "));
}

// Creates a person without any family. With the default empty ID the person is not linked to
// FamilySearch, which several tests rely on for a relative that is known only locally.
Person *newPerson(ManagedObjectContext *context, const QString &first, const QString &last, int gender,
                  const QString &familySearchID = {})
{
    Person *person = context->createNewPerson();
    person->setFirstName(first);
    person->setLastName(last);
    person->setGender(gender);
    person->setFamilySearchID(familySearchID);
    return person;
}

// The tree of the window rooted at the person, with the options given.
InteractiveTreeView *showTree(InteractiveTreePane *pane, ManagedObjectContext *context, Person *root, int extent,
                              bool partners = true, int down = 4)
{
    // The options and the pending model changes go in before the root is set, so the tree for the
    // new root is built from them. The event loop then runs for 100 ms. What comes from the
    // service arrives later and has to be polled for by the caller.
    InteractiveTreeView *tree = pane->interactiveTreeView();
    InteractiveTreeViewConfiguration *configuration = tree->configuration();
    configuration->setMaximumFamilySearchExtentLevel(extent);
    configuration->setValue(InteractiveTreeViewConfiguration::ShowPartnersKey, partners);
    configuration->setValue(InteractiveTreeViewConfiguration::GenerationsDownKey, down);
    context->processPendingChanges();
    tree->setRootObject(interactiveTreeSelectionValue(root));
    runEventLoop(100);
    return tree;
}

// Counts the reads of relatives for whichever person, by the ending of the path. Zero proves that
// the tree has asked nothing of the service about relatives.
int familiesReads(FamilySearchWindow &w)
{
    int reads = 0;
    for (const FakeFamilySearchService::RecordedRequest &request : w.service->requests)
        if (request.path.endsWith("/families"))
            ++reads;
    return reads;
}

} // namespace

// Apart from the test of PersonContextWidget, the tests follow one path: open a window and its
// tree pane, create local persons with FamilySearch IDs, root the tree with showTree(), and only
// then sign in. The cards arrive asynchronously, so a test first polls for them with QTRY macros,
// lets the event loop run a little longer, and then checks positions and texts. Each test builds
// its own window and persons, so none depends on what another has created.
class TestFamilySearchTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. The keychain backend in memory keeps the test sign-in apart from
    // stored credentials, and with animations off the positions of cards can be read after a short
    // wait.
    void initTestCase()
    {
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        DateParser::initDateParser(); // as the program does at start-up
    }
    // Runs after every test function and every data row, also when a check has failed and left the
    // test early. The hook, open floating widgets and the dark appearance are shared by the whole
    // process and would otherwise reach the next test.
    void cleanup()
    {
        ControlsMenuPresenter::setHookForTesting({});
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        TestSupport::setDarkAppearance(false);
    }

    // The columns row0, row1 and row2 hold the sorted FamilySearch cards expected in the root's
    // row and in the two rows below. The extent says how many steps from a local person relatives
    // are read from FamilySearch, while down limits the rows the tree shows.
    void linkedPersonShowsFamilySearchPartnersAndChildren_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("extent");
        QTest::addColumn<bool>("partners");
        QTest::addColumn<int>("down");
        QTest::addColumn<QStringList>("row0");
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QStringList>("row2");
        // IDs that must have no card anywhere in the tree, which the lists per row alone would not
        // show for rows above the root or further down.
        QTest::addColumn<QStringList>("absent");
        // Aksel (KW7S-P01): Sigrid (P02) and their three children; his parents GP1 and GP2.
        QTest::newRow("partner and children") << "KW7S-P01" << 1 << true << 4 << QStringList{"KW7S-P02"}
                                              << QStringList{"KW7S-C02", "KW7S-C03", "KW7S-TST"} << QStringList{}
                                              << QStringList{};
        // Two levels: his parents there are read too, for his sister Ragna (P03) beside him.
        QTest::newRow("a sister two levels away") << "KW7S-P01" << 2 << true << 4 << QStringList{"KW7S-P02", "KW7S-P03"}
                                                  << QStringList{"KW7S-C02", "KW7S-C03", "KW7S-TST"} << QStringList{}
                                                  << QStringList{};
        // Hiding partners takes away only Sigrid's card; the three children still appear below
        // Aksel.
        QTest::newRow("partners not shown") << "KW7S-P01" << 1 << false << 4 << QStringList{}
                                            << QStringList{"KW7S-C02", "KW7S-C03", "KW7S-TST"} << QStringList{}
                                            << QStringList{"KW7S-P02"};
        // With an extent of 0 the link alone must not cause any read, even when signed in.
        QTest::newRow("no FamilySearch generations") << "KW7S-P01" << 0 << true << 4 << QStringList{} << QStringList{}
                                                     << QStringList{} << QStringList{"KW7S-P02", "KW7S-TST"};
        // Henrik (GP1): two extent levels reach his grandchildren; the children's row holds
        // Aksel's partner too.
        QTest::newRow("two generations") << "KW7S-GP1" << 2 << true << 4 << QStringList{"KW7S-GP2"}
                                         << QStringList{"KW7S-P01", "KW7S-P02", "KW7S-P03"}
                                         << QStringList{"KW7S-C02", "KW7S-C03", "KW7S-TST"} << QStringList{};
        // The extent would reach the grandchildren, as in the row before, but one generation down
        // ends the tree at the children.
        QTest::newRow("one generation down") << "KW7S-GP1" << 2 << true << 1 << QStringList{"KW7S-GP2"}
                                             << QStringList{"KW7S-P01", "KW7S-P02", "KW7S-P03"} << QStringList{}
                                             << QStringList{"KW7S-TST"};
        // Only Henrik's relatives are read here. Aksel and Ragna come from that one answer, while
        // Sigrid and the grandchildren are known only from reading Aksel's, so they are missing.
        QTest::newRow("one extent level stops at the children") << "KW7S-GP1" << 1 << true << 4
                                                                << QStringList{"KW7S-GP2"}
                                                                << QStringList{"KW7S-P01", "KW7S-P03"}
                                                                << QStringList{} << QStringList{"KW7S-P02", "KW7S-TST"};
        // Viggo (P04): a daughter with no other parent named, and no partner.
        QTest::newRow("a child of one parent") << "KW7S-P04" << 1 << true << 4 << QStringList{}
                                               << QStringList{"KW7S-C04"} << QStringList{} << QStringList{};
    }

    void linkedPersonShowsFamilySearchPartnersAndChildren()
    {
        QFETCH(QString, link);
        QFETCH(int, extent);
        QFETCH(bool, partners);
        QFETCH(int, down);
        QFETCH(QStringList, row0);
        QFETCH(QStringList, row1);
        QFETCH(QStringList, row2);
        QFETCH(QStringList, absent);
        FamilySearchWindow w(true);
        InteractiveTreePane *pane = openInteractiveTree(w);
        QVERIFY(pane);
        // A person alone in the tree, linked to the FamilySearch person.
        Person *person = newPerson(w.context, QStringLiteral("Linked"), QStringLiteral("Person"), Person::Male, link);
        // The tree is shown before signing in, so the checks that follow can prove that a linked
        // person causes no read while signed out.
        InteractiveTreeView *tree = showTree(pane, w.context, person, extent, partners, down);

        // Signed out: the local tree alone, and nothing asked of the service.
        QVERIFY(familySearchCardsInGeneration(tree, 0).isEmpty());
        QVERIFY(familySearchCardsInGeneration(tree, 1).isEmpty());
        QCOMPARE(familiesReads(w), 0);

        w.signInDirectly();
        // A request that must not happen cannot be polled for, so the test gives it 300 ms to
        // appear and then counts.
        if (extent == 0) {
            runEventLoop(300);
            QCOMPARE(familiesReads(w), 0);
        }
        // The answers arrive one after another, so the rows are polled. An expected empty row
        // passes at once, before anything could have arrived, and is therefore not proved until
        // the second comparison further down.
        QTRY_COMPARE(familySearchCardsInGeneration(tree, 1), row1);
        QTRY_COMPARE(familySearchCardsInGeneration(tree, 2), row2);
        QTRY_COMPARE(familySearchCardsInGeneration(tree, 0), row0);
        // Time for late answers. The rows are compared again without polling, so a card that is
        // added or dropped afterwards is noticed.
        runEventLoop(200);
        QCOMPARE(familySearchCardsInGeneration(tree, 0), row0);
        QCOMPARE(familySearchCardsInGeneration(tree, 1), row1);
        QCOMPARE(familySearchCardsInGeneration(tree, 2), row2);
        for (const QString &id : absent)
            QVERIFY2(!familySearchCard(tree, id), qPrintable(id));
        // Each person is read once, and only those whose relatives the extent reaches.
        for (const FakeFamilySearchService::RecordedRequest &request : w.service->requests)
            if (request.path.endsWith("/families"))
                QCOMPARE(w.service->requestsForPath(QString::fromUtf8(request.path)).size(), 1);
        // An exact count: one read for the linked person with an extent of 1 or 2, none with 0.
        QCOMPARE(w.service->requestsForPath(FamiliesPath.arg(link)).size(), extent > 0 ? 1 : 0);
        // With one extent level the children are shown from their parent's answer, and their own
        // relatives must not be asked for.
        for (const QString &id : row1)
            if (extent < 2)
                QCOMPARE(w.service->requestsForPath(FamiliesPath.arg(id)).size(), 0);

        // Placed as local relatives are: partners beside the person, children in the rows
        // below, no card over another; each card with its name and dates.
        InteractiveTreeViewBaseInfo *root = tree->rootObjectInfo();
        // The root stays the local person itself; signing in must not replace it with a
        // FamilySearch card.
        QVERIFY(root && root->object() == person);
        QCOMPARE(overlappingCards(tree), QString());
        // The same top means the same row, and a left edge beyond the root's right edge means
        // beside it. This holds for Ragna too, who stands in row 0 as a sister.
        for (const QString &id : row0) {
            InteractiveTreeViewBaseInfo *card = familySearchCard(tree, id);
            QCOMPARE(card->rect().top(), root->rect().top());
            QVERIFY(card->rect().left() > root->rect().right());
        }
        // For generation 1 a card's top must lie below the root's bottom edge. For generation 2 it
        // must lie more than one RowPitch below that edge, so grandchildren cannot pass by
        // standing in the children's row.
        for (int generation = 1; generation <= 2; ++generation)
            for (const QString &id : generation == 1 ? row1 : row2)
                QVERIFY(familySearchCard(tree, id)->rect().top()
                        > root->rect().bottom() + (generation - 1) * InteractiveTreeViewLayoutMetrics::RowPitch);
        // The expected names are taken from the service's data: the first name of the person and
        // the first form of it.
        const QJsonObject persons = FakeFamilySearchService::fixture(QStringLiteral("tree")).value(QStringLiteral("persons")).toObject();
        for (const QString &id : row0 + row1 + row2) {
            InteractiveTreeViewFamilySearchPersonInfo *card = familySearchCard(tree, id);
            const QString name = persons.value(id).toObject().value(QStringLiteral("names")).toArray().first().toObject()
                                     .value(QStringLiteral("nameForms")).toArray().first().toObject()
                                     .value(QStringLiteral("fullText")).toString();
            QCOMPARE(InteractiveTreeViewRenderer::nameLine(card), name);
            QCOMPARE(InteractiveTreeViewRenderer::datesLine(card),
                     treeDates(fixtureDate(id, QStringLiteral("Birth")), fixtureDate(id, QStringLiteral("Death"))));
        }

        // Signing out takes them away again.
        w.manager()->logout();
        // Only the first check polls. Once the children are gone, the partner must be gone as
        // well, without a further wait.
        QTRY_VERIFY(familySearchCardsInGeneration(tree, 1).isEmpty());
        QVERIFY(familySearchCardsInGeneration(tree, 0).isEmpty());
    }

    // A FamilySearch relative gets no card when a local person carries the same ID. This is
    // followed through three states: both relatives linked, the partner's link removed, and a link
    // added to a person outside the family.
    void localRelativesLinkedToFamilySearchAreNotShownTwice()
    {
        FamilySearchWindow w(true);
        InteractiveTreePane *pane = openInteractiveTree(w);
        QVERIFY(pane);
        // Aksel and Sigrid in the tree with one of their three children, each linked.
        Person *aksel = newPerson(w.context, QStringLiteral("Aksel"), QStringLiteral("Solvang"), Person::Male,
                                  QStringLiteral("KW7S-P01"));
        Person *sigrid = newPerson(w.context, QStringLiteral("Sigrid"), QStringLiteral("Brenne"), Person::Female,
                                   QStringLiteral("KW7S-P02"));
        Person *tovan = newPerson(w.context, QStringLiteral("Tovan"), QStringLiteral("Solvang"), Person::Male,
                                  QStringLiteral("KW7S-TST"));
        // Only one of the three children is in the local family, so the tree has to merge both
        // sources: Tovan from the database, the other two from FamilySearch.
        Family *family = w.context->createNewFamilyWithMan(aksel, sigrid);
        family->addChildToFamily(tovan);
        InteractiveTreeView *tree = showTree(pane, w.context, aksel, 1);
        w.signInDirectly();

        // The two children only FamilySearch knows join the local family beside Tovan.
        QTRY_COMPARE(familySearchCardsInGeneration(tree, 1), (QStringList{"KW7S-C02", "KW7S-C03"}));
        // Gives wrong duplicates time to appear before their absence is checked.
        runEventLoop(200);
        QVERIFY(!familySearchCard(tree, QStringLiteral("KW7S-P02")));
        QVERIFY(!familySearchCard(tree, QStringLiteral("KW7S-TST")));
        QCOMPARE(familySearchCardsInGeneration(tree, 0), QStringList{});
        QCOMPARE(overlappingCards(tree), QString());
        // The info of the local family itself, found by its object. The FamilySearch children must
        // hang from this one and not from a separate connection.
        const InteractiveTreeViewBaseInfo *connection = nullptr;
        for (const auto &info : tree->infoContainer()->infos())
            if (info->kind() == InteractiveTreeViewBaseInfo::LocalFamilyConnectionKind && info->object() == family)
                connection = info.get();
        QVERIFY(connection);
        const QRectF tovanCard = tree->infoContainer()->infoForObject(tovan)->rect();
        for (const QString &id : {QStringLiteral("KW7S-C02"), QStringLiteral("KW7S-C03")}) {
            // The card's centre has to lie within the connection's width, since the line down to a
            // child meets the card there. The half unit on either side allows for rounding.
            const QRectF card = familySearchCard(tree, id)->rect();
            QCOMPARE(card.top(), tovanCard.top());
            QVERIFY(card.center().x() >= connection->rect().left() - 0.5
                    && card.center().x() <= connection->rect().right() + 0.5);
        }
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-tree-children-beside-local-ones"));

        // A local partner not linked: FamilySearch's partner of Aksel stands beside him with
        // the children they have there, the local family keeps its own child.
        sigrid->setFamilySearchID(QString());
        // Makes the tree learn of the removed link now. Sigrid's local card and the FamilySearch
        // card of KW7S-P02 then stand for different persons, so both are shown.
        w.context->processPendingChanges();
        QTRY_VERIFY(familySearchCard(tree, QStringLiteral("KW7S-P02")));
        QCOMPARE(familySearchCardsInGeneration(tree, 1), (QStringList{"KW7S-C02", "KW7S-C03"}));
        QCOMPARE(familySearchCard(tree, QStringLiteral("KW7S-P02"))->rect().top(), tree->rootObjectInfo()->rect().top());
        QCOMPARE(overlappingCards(tree), QString());
        // Linking a local child elsewhere in the database to C02 takes its FamilySearch card away.
        newPerson(w.context, QStringLiteral("Liv"), QStringLiteral("Solvang"), Person::Female, QStringLiteral("KW7S-C02"));
        // The new person belongs to no family and has no place in this tree. That the ID is used
        // anywhere in the database is enough to drop the card, and the other child's card must
        // stay.
        w.context->processPendingChanges();
        QTRY_VERIFY(!familySearchCard(tree, QStringLiteral("KW7S-C02")));
        QVERIFY(familySearchCard(tree, QStringLiteral("KW7S-C03")));
    }

    void siblingsJoinTheLocalParentsFamily()
    {
        FamilySearchWindow::Options options;
        // Wide enough for Aksel, his partner, his sister and the row of children in one picture.
        options.size = QSize(1700, 900);
        FamilySearchWindow w(options);
        InteractiveTreePane *pane = openInteractiveTree(w);
        QVERIFY(pane);
        // Henrik and Maren with their son Aksel in the tree, Henrik and Aksel linked.
        Person *henrik = newPerson(w.context, QStringLiteral("Henrik"), QStringLiteral("Solvang"), Person::Male,
                                   QStringLiteral("KW7S-GP1"));
        // Maren has no FamilySearch ID, so Henrik's link is the only way to the sister on the
        // parents' side.
        Person *maren = newPerson(w.context, QStringLiteral("Maren"), QStringLiteral("Lid"), Person::Female);
        Person *aksel = newPerson(w.context, QStringLiteral("Aksel"), QStringLiteral("Solvang"), Person::Male,
                                  QStringLiteral("KW7S-P01"));
        Family *parents = w.context->createNewFamilyWithMan(henrik, maren);
        parents->addChildToFamily(aksel);
        // One extent level, whereas the data row for the same sister needs two. There Henrik is
        // himself read from FamilySearch; here he is a local person and the count starts at him as
        // well.
        InteractiveTreeView *tree = showTree(pane, w.context, aksel, 1);
        w.signInDirectly();

        // Ragna, a child of Henrik only FamilySearch knows, stands beside Aksel (after his
        // partner) under the local parents' bar; one extent level is enough for a local parent.
        QTRY_VERIFY(familySearchCard(tree, QStringLiteral("KW7S-P03")));
        runEventLoop(200);
        QCOMPARE(familySearchCardsInGeneration(tree, 0), (QStringList{"KW7S-P02", "KW7S-P03"}));
        // The parents' row stays purely local. Henrik's FamilySearch partner KW7S-GP2 gets no card
        // beside him, although Maren is not linked to that ID.
        QCOMPARE(familySearchCardsInGeneration(tree, -1), QStringList{});
        const QRectF ragna = familySearchCard(tree, QStringLiteral("KW7S-P03"))->rect();
        QCOMPARE(ragna.top(), tree->rootObjectInfo()->rect().top());
        QVERIFY(ragna.left() > familySearchCard(tree, QStringLiteral("KW7S-P02"))->rect().right());
        // The connection of the local parents, looked up by their family object. It must reach
        // from Aksel's centre to Ragna's, which shows that she was added to this family and not
        // drawn under a second bar.
        const InteractiveTreeViewBaseInfo *bar = nullptr;
        for (const auto &info : tree->infoContainer()->infos())
            if (info->kind() == InteractiveTreeViewBaseInfo::LocalFamilyConnectionKind && info->object() == parents)
                bar = info.get();
        QVERIFY(bar);
        QVERIFY(bar->rect().left() <= tree->rootObjectInfo()->rect().center().x() + 0.5);
        QVERIFY(bar->rect().right() >= ragna.center().x() - 0.5);
        QCOMPARE(overlappingCards(tree), QString());
        // Only for the picture: zooms out so that the whole tree is visible. The positions were
        // checked before this.
        tree->viewer()->sizeToFitZoomForAllContent();
        runEventLoop(50);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-tree-sibling-beside-local-ones"));

        // Siblings are not shown: neither is she.
        tree->configuration()->setValue(InteractiveTreeViewConfiguration::ShowSiblingsKey, false);
        // The option is changed on the tree already shown, which must follow by itself. Sigrid
        // stays, because she is a partner and not a sibling.
        QTRY_VERIFY(!familySearchCard(tree, QStringLiteral("KW7S-P03")));
        QVERIFY(familySearchCard(tree, QStringLiteral("KW7S-P02")));
    }

    // Empty expectations mean that only the comparison with a local card applies. For the second
    // row the exact texts are known: 4 May 1921 in dd.MM.yyyy is 04.05.1921. Sigrid's line has no
    // death part.
    void familySearchCardsShowLifeDatesAsLocalCardsDo_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("partner");
        QTest::newRow("the standard format") << "" << "" << "";
        QTest::newRow("day.month.year") << "dd.MM.yyyy" << "* 04.05.1921  † 09.01.1990" << "* 03.04.1955";
    }

    void familySearchCardsShowLifeDatesAsLocalCardsDo()
    {
        QFETCH(QString, format);
        QFETCH(QString, parent);
        QFETCH(QString, partner);
        FamilySearchWindow w(true);
        // The format belongs to DateParser and so to the whole process. It is remembered here, and
        // the new one is set before the tree is shown so that its cards are made with it.
        const QString standard = DateParser::defaultStringFromDateFormat();
        if (!format.isEmpty())
            DateParser::setDefaultStringFromDateFormat(format);
        InteractiveTreePane *pane = openInteractiveTree(w);
        QVERIFY(pane);
        Person *aksel = newPerson(w.context, QStringLiteral("Aksel"), QStringLiteral("Solvang"), Person::Male,
                                  QStringLiteral("KW7S-P01"));
        // A local person with the dates FamilySearch has for Henrik, shown beside Aksel.
        Person *local = newPerson(w.context, QStringLiteral("Local"), QStringLiteral("Dates"), Person::Male);
        // The dates are stored in the same written form as in the service's data, so that a
        // difference between the two cards can only come from how they are displayed.
        local->setBirthDate(QStringLiteral("4 May 1921"));
        local->setDeathDate(QStringLiteral("9 January 1990"));
        w.context->createNewFamilyWithMan(local, nullptr)->addChildToFamily(newPerson(w.context, QStringLiteral("Child"),
                                                                                      QStringLiteral("Dates"), 1));
        InteractiveTreeView *tree = showTree(pane, w.context, aksel, 1);
        w.signInDirectly();
        QTRY_VERIFY(familySearchCard(tree, QStringLiteral("KW7S-GP1")) && familySearchCard(tree, QStringLiteral("KW7S-P02")));
        // The texts are copied now, because Henrik's and Sigrid's cards leave the tree when its
        // root changes further down.
        const QString henrik = InteractiveTreeViewRenderer::datesLine(familySearchCard(tree, QStringLiteral("KW7S-GP1")));
        const QString sigrid = InteractiveTreeViewRenderer::datesLine(familySearchCard(tree, QStringLiteral("KW7S-P02")));
        if (!parent.isEmpty()) {
            QCOMPARE(henrik, parent);
            QCOMPARE(sigrid, partner);
        }
        // Holds in both formats and rules out two empty lines, which would also compare as equal
        // below.
        QVERIFY(henrik.contains(QStringLiteral("1921")) && henrik.contains(QStringLiteral("1990")));
        // The same stored dates read the same on a local card.
        tree->setRootObject(interactiveTreeSelectionValue(local));
        // Lets the tree rebuild itself around the local person before his card is looked up.
        runEventLoop(100);
        QCOMPARE(InteractiveTreeViewRenderer::datesLine(tree->infoContainer()->infoForObject(local)), henrik);
        // Later tests compare dates too and expect the standard format.
        DateParser::setDefaultStringFromDateFormat(standard);
    }

    void familySearchRelativesAnswerClicksAndMenus()
    {
        FamilySearchWindow w(true);
        InteractiveTreePane *pane = openInteractiveTree(w);
        QVERIFY(pane);
        Person *aksel = newPerson(w.context, QStringLiteral("Aksel"), QStringLiteral("Solvang"), Person::Male,
                                  QStringLiteral("KW7S-P01"));
        InteractiveTreeView *tree = showTree(pane, w.context, aksel, 1);
        w.signInDirectly();
        QTRY_VERIFY(familySearchCard(tree, QStringLiteral("KW7S-C03")) && familySearchCard(tree, QStringLiteral("KW7S-P02")));
        runEventLoop(200);
        InteractiveTreeViewFlatViewer *viewer = flatViewer(tree);
        QVERIFY(viewer);

        // The partner's menu opens the status sheet of her ID.
        InteractiveTreeViewBaseInfo *sigrid = familySearchCard(tree, QStringLiteral("KW7S-P02"));
        // Compares the whole menu as well as choosing from it: a card without a local person
        // offers this one entry and nothing else.
        QCOMPARE(rightClickCard(tree, sigrid, QStringLiteral("FamilySearch Status…")),
                 QStringList{QStringLiteral("FamilySearch Status…")});
        // Assigned inside the polling macro below, so it holds the sheet as soon as one is
        // visible.
        FamilySearchPersonStatusSectionedView *view = nullptr;
        QTRY_VERIFY(view = openStatusView());
        // The sheet works from the ID alone: there is no local person behind the card, and none
        // may be created by opening it.
        QVERIFY(!view->familySearchPersonStatusHandler()->localPerson());
        QCOMPARE(view->familySearchPersonStatusHandler()->familySearchIDToUseOnFamilySearch(), QStringLiteral("KW7S-P02"));
        // The name is polled because it may reach the header after the sheet has become visible.
        QTRY_COMPARE(headerName(view), QStringLiteral("Sigrid Brenne"));
        pressDone(view->window());
        QTRY_VERIFY(!openStatusView());

        // A click on a child selects it; the edit column shows its name, dates and ID.
        QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
        InteractiveTreeViewBaseInfo *edvard = familySearchCard(tree, QStringLiteral("KW7S-C03"));
        // The focus position is counted from the root's centre, hence the difference of the two
        // centres. This brings Edvard's card to the middle of the view, so the simulated click
        // lands inside the widget.
        viewer->setCameraFocusPosition(edvard->rect().center() - tree->rootObjectInfo()->rect().center());
        QVERIFY(!viewer->screenPointOfInfo(edvard).isNull());
        QTest::mouseClick(viewer, Qt::LeftButton, {}, viewer->screenPointOfInfo(edvard).toPoint());
        QTRY_COMPARE(tree->selectedObjects(), QVariantList{QStringLiteral("KW7S-C03")});
        // The edit column beside the tree, which follows the selection. Its controller is
        // exchanged some time after the click, so the type and then the title are polled.
        auto *page = pane->sectionedPersonListView()->editContentView();
        QTRY_VERIFY(qobject_cast<InteractiveTreeEditFamilySearchPersonController *>(page->editController()));
        QTRY_COMPARE(page->editControllerView()->currentPlaceholderView()->title(), QStringLiteral("Edvard Solvang"));
        // Looks only for the year, so the check does not depend on the date format.
        QVERIFY(page->editControllerView()->currentPlaceholderView()->message().contains(QStringLiteral("1990")));
        QVERIFY(page->editControllerView()->currentPlaceholderView()->message().contains(QStringLiteral("KW7S-C03")));

        // A double click makes the child the root: Edvard with his FamilySearch parents above.
        QTest::mouseDClick(viewer, Qt::LeftButton, {}, viewer->screenPointOfInfo(edvard).toPoint());
        QTRY_VERIFY(tree->rootObjectInfo() && tree->rootObjectInfo()->kind() == InteractiveTreeViewBaseInfo::FamilySearchPersonKind);
        // The kind was checked just before, which makes this cast valid. The root is now a
        // FamilySearch person and has no local object behind it.
        QCOMPARE(static_cast<InteractiveTreeViewFamilySearchPersonInfo *>(tree->rootObjectInfo())->familySearchID(),
                 QStringLiteral("KW7S-C03"));
        // Edvard's own relatives have to be read first, so his parents' row is polled.
        QTRY_COMPARE(familySearchCardsInGeneration(tree, -1), (QStringList{"KW7S-P01", "KW7S-P02"}));
        QCOMPARE(overlappingCards(tree), QString());
    }

    // Here the root is given as a bare ID and the database has no person for it. The window is
    // signed in first, because without the service there would be nothing to show.
    void familySearchRootShowsItsPartnerAndChildren()
    {
        FamilySearchWindow w(true);
        w.signInDirectly();
        auto widget = std::make_shared<PersonContextWidget>(QStringLiteral("KW7S-P01"), w.package.get());
        widget->showAtPoint(w.window->rect().center(), w.window.get());
        InteractiveTreeView *tree = nullptr;
        // The popover creates its tree some time after it is shown. The extra parentheses keep the
        // assignment one expression inside the macro.
        QTRY_VERIFY((tree = widget->interactiveTreeView()));
        QTRY_VERIFY(familySearchCard(tree, QStringLiteral("KW7S-P02")));
        QTRY_COMPARE(familySearchCardsInGeneration(tree, 1), (QStringList{"KW7S-C02", "KW7S-C03", "KW7S-TST"}));
        QTRY_COMPARE(familySearchCardsInGeneration(tree, -1), (QStringList{"KW7S-GP1", "KW7S-GP2"}));
        runEventLoop(300);
        InteractiveTreeViewBaseInfo *root = tree->rootObjectInfo();
        // The root must be the very card found by the ID, so the person is not in the tree a
        // second time.
        QCOMPARE(root, familySearchCard(tree, QStringLiteral("KW7S-P01")));
        const QRectF partner = familySearchCard(tree, QStringLiteral("KW7S-P02"))->rect();
        QCOMPARE(partner.top(), root->rect().top());
        QVERIFY(partner.left() > root->rect().right());
        QCOMPARE(overlappingCards(tree), QString());
        // KW7S-P01 has a birth date and no death date, so the line ends after the first part.
        QCOMPARE(InteractiveTreeViewRenderer::datesLine(root), treeDates(QStringLiteral("14 October 1952"), {}));
        TestSupport::grabToPng(widget->popover(), QStringLiteral("familysearch-tree-context-of-a-parent"));
        widget->close();
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // Takes one picture for each appearance and compares no pixels; the test fails only if the
    // pane or the awaited cards do not appear.
    void screenshots()
    {
        QFETCH(bool, dark);
        // Set before the window is created, so that its widgets start out in this appearance.
        // cleanup() sets it back.
        TestSupport::setDarkAppearance(dark);
        FamilySearchWindow::Options options;
        options.size = QSize(1700, 900);
        FamilySearchWindow w(options);
        InteractiveTreePane *pane = openInteractiveTree(w);
        QVERIFY(pane);
        Person *aksel = newPerson(w.context, QStringLiteral("Aksel"), QStringLiteral("Solvang"), Person::Male,
                                  QStringLiteral("KW7S-P01"));
        // Gives the local card a dates line too, so it can be compared by eye with the
        // FamilySearch cards around it.
        aksel->setBirthDate(QStringLiteral("14 October 1952"));
        InteractiveTreeView *tree = showTree(pane, w.context, aksel, 1);
        w.signInDirectly();
        // One card from the row above and one from the row below show that both directions have
        // arrived before the picture is taken.
        QTRY_VERIFY(familySearchCard(tree, QStringLiteral("KW7S-GP1")) && familySearchCard(tree, QStringLiteral("KW7S-TST")));
        runEventLoop(200);
        // Asks for a repaint and lets the event loop carry it out, so the picture shows the final
        // state.
        tree->viewer()->update();
        runEventLoop(50);
        TestSupport::grabToPng(w.window.get(), dark ? QStringLiteral("familysearch-tree-relatives-dark")
                                                    : QStringLiteral("familysearch-tree-relatives-light"));
    }
};

// The test class is declared in this source file and uses Q_OBJECT, so the code moc generates for
// it has to be included here, after the class.
ALR_TEST_MAIN(TestFamilySearchTree)
#include "tst_familysearchtree.moc"
