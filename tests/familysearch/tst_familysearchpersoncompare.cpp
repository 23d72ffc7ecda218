// Comparing a person of the tree with a FamilySearch person against the test service, as a
// user does it in the compare sheet: the match bar and its link, copying values into the tree
// (one undo step) and to FamilySearch (after a reason, with a standard place chosen), moving a
// link another person holds, adding a FamilySearch person to the tree, a nested comparison,
// and merging two FamilySearch persons in the merge sheet.

#include "core/dates/DateParser.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchPersonCompareHandler.h"
#include "core/familysearch/FamilySearchPersonMergeHandler.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "controls/AquaSelectionInfoTableView.h"
#include "familysearch/FamilySearchCompareTableBaseRowView.h"
#include "familysearch/FamilySearchCompareTableCellView.h"
#include "familysearch/FamilySearchCompareTableHeaderView.h"
#include "familysearch/FamilySearchCompareTableUserActionButton.h"
#include "familysearch/FamilySearchCompareTableUserActionsView.h"
#include "familysearch/FamilySearchCompareTableView.h"
#include "familysearch/FamilySearchPersonCompareContentView.h"
#include "familysearch/FamilySearchPersonCompareSheet.h"
#include "familysearch/FamilySearchBaseSectionedView.h"
#include "familysearch/FamilySearchPersonMergeSheet.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewCompareView.h"
#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "panes/SheetRegistry.h"
#include "familysearch/FamilySearchProgressPlaceholderView.h"
#include "familysearch/FamilySearchSelectPlaceSheet.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

// The shown window that holds a widget of that name (a sheet's own window, not its parent's).
QWidget *visibleWindowWith(const char *objectName)
{
    // findChildren() goes down through parented windows as well, so a sheet whose parent is the
    // main window is reached from there; child->window() then stops at the nearest window above
    // the child. Hidden widgets are passed over, so null means that nothing of that name is on
    // screen. Callers use this to wait for a sheet to appear and to wait for it to go.
    for (QWidget *top : QApplication::topLevelWidgets())
        for (QWidget *child : top->findChildren<QWidget *>(QLatin1String(objectName)))
            if (child->isVisible())
                return child->window();
    return nullptr;
}

// Moves the mouse onto a widget of a sheet: sent to the widget's own window, since the window
// under the pointer may be the one the sheet covers.
void hover(QWidget *widget, const QPoint &pos)
{
    // windowHandle() is null until a window has a native window, so the widget must belong to a
    // window that has been shown. The position is given in the widget's own coordinates and mapped
    // to the window's.
    QWindow *window = widget->window()->windowHandle();
    QTest::mouseMove(window, widget->mapTo(widget->window(), pos));
}

// A message box may be a top-level widget itself or be found as a child of another one, so both
// ways are tried. Null means that no box is visible, which lets callers poll for its arrival and
// for its end.
QMessageBox *openAlert()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
        for (QMessageBox *box : w->findChildren<QMessageBox *>())
            if (box->isVisible())
                return box;
    }
    return nullptr;
}

// The title must equal the button's text exactly. The return after the click matters: without it
// the loop would go on over the buttons of a box that the click may have closed, and the function
// would end in QFAIL.
void pressAlertButton(QMessageBox *box, const QString &title)
{
    for (QAbstractButton *button : box->buttons())
        if (button->text() == title) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button %1").arg(title)));
}

// Answers the reason sheet: types the reason (when one is given) and presses the button.
void answerReasonSheet(const QString &reason, const char *button = "continueWithReasonButton")
{
    QWidget *sheet = nullptr;
    // The assignment stands inside the polled condition, so the sheet is looked up anew at each
    // try and the pointer is set when the wait ends. The double parentheses mark the assignment as
    // meant.
    QTRY_VERIFY((sheet = visibleWindowWith("reasonTextView")));
    // With an empty reason nothing is typed and the field stays as the sheet opened it. That is
    // how the rows that go on without a reason or cancel use this helper.
    if (!reason.isEmpty())
        QTest::keyClicks(sheet->findChild<QPlainTextEdit *>(QStringLiteral("reasonTextView")), reason);
    QTest::mouseClick(sheet->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    // Waiting until the sheet is gone keeps a later visibleWindowWith("reasonTextView") from
    // finding this one again.
    QTRY_VERIFY(!visibleWindowWith("reasonTextView"));
}

// A database (the sample tree or 10 000 persons) signed in at the test service, with a window.
struct CompareFixture
{
    // Members are destroyed in reverse order of declaration, so the directory stands first: it is
    // removed after the window, the package stored in it and the service have gone.
    QTemporaryDir dir;
    std::unique_ptr<FakeFamilySearchService> service = std::make_unique<FakeFamilySearchService>();
    std::unique_ptr<CoreDataPackageController> package;
    ManagedObjectContext *context = nullptr;
    QWidget window;
    Person *aksel = nullptr;
    Person *henrik = nullptr;

    explicit CompareFixture(bool large = false)
    {
        QVERIFY(service->listen());
        service->applySettings(UserDefaults::standardUserDefaults());
        package = std::make_unique<CoreDataPackageController>(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Compare.alrpkg"))));
        QVERIFY(package->open().isNull());
        context = package->managedObjectContext();
        if (large) {
            // The large tree is generated with undo registration off, so 10 000 persons do not
            // pile up on the undo stack. It must be on again before the tests change anything, as
            // several of them undo their change.
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context, options);
            context->setUndoRegistrationEnabled(true);
        } else {
            QVERIFY(SampleTreeFixture::importSampleTree(context));
        }
        // Aksel Solvang as the tree has him: born in 1952 in Bergen, his father linked.
        aksel = context->createNewPerson();
        aksel->setFirstName(QStringLiteral("Aksel"));
        aksel->setLastName(QStringLiteral("Solvang"));
        aksel->setGender(Person::Male);
        aksel->setBirthDate(QStringLiteral("1952"));
        aksel->setBirthPlace(QStringLiteral("Bergen"));
        henrik = context->createNewPerson();
        henrik->setFirstName(QStringLiteral("Henrik"));
        henrik->setLastName(QStringLiteral("Solvang"));
        henrik->setGender(Person::Male);
        // This ID is what pairs the two fathers in the compare table: the row's identifier names
        // the tree side and the service side, as in row.parent.l:KW7S-GP1r:KW7S-GP1. Without the
        // link the tests that look up that row would not find it.
        henrik->setFamilySearchID(QStringLiteral("KW7S-GP1"));
        // The second parent is null, so the tree has no mother for Aksel. The service's mother
        // therefore gets a row with no cell on the left.
        Family *family = context->createNewFamilyWithMan(henrik, nullptr);
        family->addChildToFamily(aksel);
        // The order counts: pending changes are taken in first, then their group is closed, then
        // the stack is emptied. A test that later expects exactly one step, or undoes once, then
        // deals with its own change and not with the making of these persons.
        context->processPendingChanges();
        context->closeUndoGroup();
        context->undoStack()->clear();
        // The login answers through a callback that sets this flag, and QTRY_VERIFY runs the event
        // loop until it has. The flag is captured by reference, so the constructor must not go on
        // before the answer is there.
        bool done = false;
        package->familySearchDocumentManager()->loginWithAccessToken(service->issueToken(), [&](const Error &error) {
            QVERIFY(error.isNull());
            done = true;
        });
        QTRY_VERIFY(done);
        package->familySearchDocumentManager()->stopBackgroundScanners();
        // The window must be exposed before a test starts, because the sheets are opened over it
        // and mouse events are sent to real native windows.
        window.resize(1200, 820);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    ~CompareFixture()
    {
        // A check that fails returns early from its test and can leave popups and alerts open.
        // They are closed here, while the package still exists, so that openAlert() and openList()
        // in the next test do not pick up a leftover.
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(top))
                box->close();
        package.reset();
    }
    FamilySearchDocumentManager *manager() const { return package->familySearchDocumentManager(); }

    // A null person compares a FamilySearch person that has no counterpart in the tree. The sheet
    // is returned with its handler finished, so callers can read the table at once.
    std::shared_ptr<FamilySearchPersonCompareSheet> open(Person *person, const QString &id, bool closeAfterPin = false)
    {
        auto sheet = FamilySearchPersonCompareSheet::openForLocalPerson(person, id, manager(), &window, QSize(1000, 700), closeAfterPin);
        // QTRY_VERIFY leaves its function with a bare return, which open() cannot have because it
        // returns a sheet. The lambda gives the macro a void function to leave.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(sheet->personCompareContentView()->personCompareHandler()->state() == FamilySearchBaseHandler::StateFinished, 10000); }();
        // Events still queued when the handler reports its finished state are delivered before a
        // test reads cells or sizes.
        QCoreApplication::processEvents();
        return sheet;
    }
    // The path has to match as a whole, and requests with other methods are left out, so loading a
    // person does not count as sending it. The order is that of the service's record, which makes
    // first() the earliest match.
    QList<FakeFamilySearchService::RecordedRequest> posts(const QString &path) const
    {
        QList<FakeFamilySearchService::RecordedRequest> found;
        for (const auto &r : service->requests)
            if (r.request.method == "POST" && r.path == path.toLatin1())
                found << r;
        return found;
    }
};

FamilySearchCompareTableView *tableOf(const std::shared_ptr<FamilySearchPersonCompareSheet> &sheet)
{
    return sheet->personCompareContentView()->compareTableView();
}

// Hovers the cell and clicks its button.
void clickCellButton(FamilySearchCompareTableView *table, const QString &cellID, const QString &buttonID)
{
    // The steps build on one another: scroll to the cell, move the pointer in, wait until the cell
    // has noticed it, then look up the button and wait for it to show. A button looked up or
    // clicked earlier could be missing or still hidden.
    FamilySearchCompareTableCellView *cell = table->findCellViewForIdentifier(cellID);
    QVERIFY2(cell, qPrintable(cellID));
    table->enclosingScrollArea()->ensureWidgetVisible(cell);
    // The pointer goes to the corner of the window first. If it already rested where the cell is,
    // moving it there again would be no real movement and the cell might never see the mouse
    // enter.
    hover(cell->window(), QPoint(1, 1));
    hover(cell, QPoint(cell->width() / 2, cell->height() / 2));
    QTRY_VERIFY(cell->mouseIsInside());
    FamilySearchCompareTableUserActionButton *button = cell->findButtonForIdentifier(buttonID);
    QVERIFY2(button, qPrintable(buttonID));
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Returns null while no list is visible, so the same call serves to wait for the list after a
// button was pressed and to wait for its end after an entry was chosen.
FamilySearchCompareTableUserActionsView *openList()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *list = top->findChild<FamilySearchCompareTableUserActionsView *>(); list && list->isVisible())
            return list;
    return nullptr;
}

QJsonObject postedPerson(const FakeFamilySearchService::RecordedRequest &request)
{
    // This is the whole body of the request, with the attribution beside the persons array;
    // callers reach into it themselves. A body that is not a JSON object gives an empty object,
    // whose values read as empty strings and fail the comparison that expects text.
    return QJsonDocument::fromJson(request.request.body).object();
}

// A GEDCOM X fact of the service (type without its prefix); empty parts are left out.
QJsonObject serviceFact(const char *type, const QString &id, const QString &value, const QString &date,
                        const QString &place = QString())
{
    // For example, type Occupation with id F-OCC, value Fisherman and date 1975 gives an object
    // with type, id, value and a date whose original is 1975. It has no place key at all, rather
    // than an empty one.
    QJsonObject fact{{QStringLiteral("type"), QStringLiteral("http://gedcomx.org/") + QLatin1String(type)}};
    if (!id.isEmpty())
        fact.insert(QStringLiteral("id"), id);
    if (!value.isEmpty())
        fact.insert(QStringLiteral("value"), value);
    // Dates and places are objects with the text under "original". serviceValues() reads the date
    // back along the same path.
    if (!date.isEmpty())
        fact.insert(QStringLiteral("date"), QJsonObject{{QStringLiteral("original"), date}});
    if (!place.isEmpty())
        fact.insert(QStringLiteral("place"), QJsonObject{{QStringLiteral("original"), place}});
    return fact;
}

// The service's person with these facts besides its own (as if another user had added them).
void giveFacts(FakeFamilySearchService *service, const QString &id, const QJsonArray &more)
{
    // The person is taken as the service holds it now, changed as a copy and stored back. The new
    // facts go after the existing ones, so the birth the comparison relies on stays. Call this
    // before the sheet opens, since the sheet loads the person then.
    QJsonObject person = service->currentPerson(id);
    QJsonArray facts = person.value(QStringLiteral("facts")).toArray();
    for (const QJsonValue &fact : more)
        facts.append(fact);
    person.insert(QStringLiteral("facts"), facts);
    service->changedPersons.insert(id, person);
}

// A tree's events or facts of a type, each as "value|date|place".
QStringList treeValues(const Person *person, const QString &typeIdentifier)
{
    // Events and facts are kept in two lists, and the tests ask for types of both kinds, such as
    // _PersonEvent_Burial and _PersonFact_Occupation. Walking both lets one helper serve them all.
    QStringList values;
    for (const ObjectList *list : {&person->events(), &person->facts()})
        for (BaseObject *object : *list) {
            const auto *type = static_cast<const ConclusionType *>(object->toOne(QStringLiteral("conclusionType")));
            // An object without a conclusion type is skipped rather than followed through a null
            // pointer.
            if (!type || type->identifier() != typeIdentifier)
                continue;
            // A missing place becomes an empty last part, so the two bars are still there: an
            // occupation with a date and no place reads "Fisherman|1975|", and a burial without a
            // value begins with a bar.
            const BaseObject *place = object->toOne(QStringLiteral("assignedPlace"));
            values << QStringList{object->value(QStringLiteral("value")).toString(),
                                  object->value(QStringLiteral("date")).toString(),
                                  place ? place->objectDescription() : QString()}.join(QLatin1Char('|'));
        }
    return values;
}

// The service's facts of a type, each as "id|value|date".
QStringList serviceValues(FakeFamilySearchService *service, const QString &id, const QString &type)
{
    // The type is compared in full, prefix included, unlike the short type that serviceFact()
    // takes. A changed occupation reads "F-OCC|Teacher|1975"; parts the service does not have come
    // out empty.
    QStringList values;
    for (const QJsonValue &value : service->currentPerson(id).value(QStringLiteral("facts")).toArray()) {
        const QJsonObject fact = value.toObject();
        if (fact.value(QStringLiteral("type")).toString() == type)
            values << QStringList{fact.value(QStringLiteral("id")).toString(), fact.value(QStringLiteral("value")).toString(),
                                  fact.value(QStringLiteral("date")).toObject().value(QStringLiteral("original")).toString()}
                          .join(QLatin1Char('|'));
    }
    return values;
}

// The tree's values as the test begins: no undo step of their own.
void commitTree(CompareFixture &f)
{
    // The changes must be gathered and their group closed before the stack is cleared; otherwise
    // they could land on it afterwards and be counted with the copy under test. The tests call
    // this after preparing the tree and before opening the sheet.
    f.context->processPendingChanges();
    f.context->closeUndoGroup();
    f.context->undoStack()->clear();
}

// Hovers the cell and answers its button of that identifier (null when there is none).
FamilySearchCompareTableUserActionButton *hoveredCellButton(FamilySearchCompareTableView *table, const QString &cellID,
                                                            const QString &buttonID)
{
    // Unlike clickCellButton(), this neither clicks nor fails the test, so a caller can examine a
    // button that is disabled. Null stands for a missing cell as well as for a missing button.
    FamilySearchCompareTableCellView *cell = table->findCellViewForIdentifier(cellID);
    if (!cell)
        return nullptr;
    table->enclosingScrollArea()->ensureWidgetVisible(cell);
    hover(cell->window(), QPoint(1, 1));
    hover(cell, QPoint(cell->width() / 2, cell->height() / 2));
    // A plain loop takes the place of QTRY_VERIFY, whose bare return does not fit a function that
    // returns a pointer. It waits at most 200 times 10 ms, about two seconds, and then goes on to
    // the lookup in either case.
    for (int i = 0; i < 200 && !cell->mouseIsInside(); ++i)
        QTest::qWait(10);
    return cell->findButtonForIdentifier(buttonID);
}

} // namespace

// Each test builds its own CompareFixture, and Qt Test runs a test once for each row of its _data
// function. Every row therefore starts with a new tree, a new service and an empty undo stack, and
// no test depends on what another has done.
class TestFamilySearchPersonCompare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other tests. The in-memory keychain has to be chosen
    // before the first fixture signs in, so that the run does not need the keychain of the
    // machine.
    void initTestCase()
    {
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    void compareShowsBothSidesAndLinks_data()
    {
        // The rows vary one thing at a time against the first: the third repeats it in a large
        // database, the second has the sheet close itself once the link is made.
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("closeAfterPin");
        QTest::newRow("sample tree") << false << false;
        QTest::newRow("sample tree, closing after the link") << false << true;
        QTest::newRow("10 000 persons") << true << false;
    }

    void compareShowsBothSidesAndLinks()
    {
        QFETCH(bool, large);
        QFETCH(bool, closeAfterPin);
        CompareFixture f(large);
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"), closeAfterPin);
        FamilySearchPersonCompareContentView *view = sheet->personCompareContentView();
        FamilySearchCompareTableView *table = view->compareTableView();
        // Both sides carry the same name, so the titles alone cannot tell them apart; the ID in
        // the right subtitle shows that this side is the service's person.
        QCOMPARE(table->headerView()->leftTitle(), QStringLiteral("Aksel Solvang"));
        QCOMPARE(table->headerView()->rightTitle(), QStringLiteral("Aksel Solvang"));
        QVERIFY(table->headerView()->rightSubTitle().contains(QStringLiteral("KW7S-P01")));
        // The groups, each a heading.
        for (const char *group : {"group.names", "group.vital", "group.parents", "group.family", "group.sources"})
            QVERIFY2(table->findRowViewForIdentifier(QLatin1String(group)), group);
        // The births differ and are highlighted; the names agree. The service's date is written
        // as dates are written.
        QCOMPARE(table->findCellViewForIdentifier(QStringLiteral("cell.right.birth"))->mainText(), QStringLiteral("14 Oct 1952"));
        // A cell's background view is the highlight of a difference, and it is null where the
        // sides agree. The tree has 1952 for the birth and the service a full date, so the birth
        // is marked while the equal names are not.
        QVERIFY(table->findCellViewForIdentifier(QStringLiteral("cell.left.birth"))->backgroundView());
        QVERIFY(!table->findCellViewForIdentifier(QStringLiteral("cell.left.name"))->backgroundView());
        // The linked father pairs with the FamilySearch father; the unknown mother stands alone.
        auto *father = qobject_cast<FamilySearchCompareTableSideBySideRowView *>(
            table->findRowViewForIdentifier(QStringLiteral("row.parent.l:KW7S-GP1r:KW7S-GP1")));
        // qobject_cast gives null for a missing row as well as for a row of another class, so the
        // first operand covers both before the cells are read.
        QVERIFY(father && father->leftCellView() && father->rightCellView());
        QVERIFY(father->centerUserActionButton());
        auto *mother = qobject_cast<FamilySearchCompareTableSideBySideRowView *>(
            table->findRowViewForIdentifier(QStringLiteral("row.parent.r:KW7S-GP2")));
        // The identifier has an r: part and no l: part because the tree has no person to pair with
        // this mother. The left cell must then be null, not an empty cell.
        QVERIFY(mother && !mother->leftCellView() && mother->rightCellView());

        // The match bar: not linked, and the button links.
        QVERIFY(view->isPersonMatchStateViewShown());
        QCOMPARE(view->personMatchStateViewTitle()->text(), QStringLiteral("Not linked"));
        QCOMPARE(view->personMatchStateViewInformative()->text(), QStringLiteral("Link these persons"));
        // isHidden() asks whether the button itself was hidden. !isVisible() would also hold if
        // one of its parents were hidden, and would prove less.
        QVERIFY(view->personMatchStateViewCancelButton()->isHidden());
        if (!large)
            TestSupport::grabToPng(sheet->sheet(), QStringLiteral("familysearch-compare-sheet"));
        QTest::mouseClick(view->personMatchStateViewActionButton(), Qt::LeftButton);
        // The ID is compared straight after the click, without waiting: linking is expected to be
        // done when the click returns.
        QCOMPARE(f.aksel->familySearchID(), QStringLiteral("KW7S-P01"));
        // In this row the sheet closes by itself after linking, so the checks of the changed bar
        // and of the undo are left to the other rows.
        if (closeAfterPin) {
            QTRY_VERIFY(!sheet->isOpen());
            return;
        }
        QVERIFY(sheet->isOpen());
        QCOMPARE(view->personMatchStateViewTitle()->text(), QStringLiteral("Linked"));
        QCOMPARE(view->personMatchStateViewActionButton()->text(), QStringLiteral("Unlink"));
        // One undo step takes the link back.
        f.context->undo();
        // The fixture left the undo stack empty, so this one undo can only have met the link. It
        // runs with the sheet still open.
        QVERIFY(f.aksel->familySearchID().isEmpty());
        sheet->close();
    }

    void matchBarIsAddedOnceAndRemovedWhole()
    {
        CompareFixture f;
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"));
        FamilySearchPersonCompareContentView *view = sheet->personCompareContentView();
        QScrollArea *area = view->compareTableViewScrollArea();
        // The bar takes its height from the scroll area. In a content view 600 high, a bar of 40
        // leaves 560; were the same bar put in twice, 520 would be left and the later comparison
        // with withBar would fail.
        const int withBar = area->height();
        const int full = view->contentView()->height();
        QCOMPARE(withBar, full - view->personMatchStateView()->height());
        // A second report while it shows changes nothing.
        view->familySearchPersonCompareHandlerHasUpdatedPersonMatchStateOrMode(view->personCompareHandler());
        // A change of layout may be carried out later from the event queue. Running the queue
        // first means that a second shrinking would have happened by the time the height is
        // compared.
        QCoreApplication::processEvents();
        QCOMPARE(area->height(), withBar);
        // The placeholder covers the table while the handler works.
        f.service->answerDelayMilliseconds = 400;
        // The delay set above makes the service slow enough for the working state to be seen.
        // stop() and start() make the handler load once more, and the placeholder must be up as
        // soon as start() returns.
        view->stop();
        view->start();
        QVERIFY(view->progressPlaceholderView() && view->progressPlaceholderView()->isVisible());
        QVERIFY(!view->contentView()->isVisible());
        // The placeholder view is dropped when the handler is done, so the wait is for a null
        // pointer and not for a hidden widget.
        QTRY_VERIFY_WITH_TIMEOUT(!view->progressPlaceholderView(), 10000);
        QVERIFY(view->contentView()->isVisible());
        sheet->close();
    }

    void copyingABirthIntoTheTreeIsOneUndoStep_data()
    {
        // Each row gives both values expected afterwards, so the part that was not chosen is
        // checked as well: copying the date alone must leave the place at Bergen, and copying the
        // place alone must leave the date at 1952.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("place");
        QTest::newRow("date and place") << "copyToTree.dateAndPlace" << "14 October 1952" << "Bergen, Norway";
        QTest::newRow("date only") << "copyToTree.date" << "14 October 1952" << "Bergen";
        QTest::newRow("place only") << "copyToTree.place" << "1952" << "Bergen, Norway";
    }

    void copyingABirthIntoTheTreeIsOneUndoStep()
    {
        QFETCH(QString, entry);
        QFETCH(QString, date);
        QFETCH(QString, place);
        CompareFixture f;
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"));
        FamilySearchCompareTableView *table = tableOf(sheet);
        // The QPointer turns null if the cell is destroyed. The comparison after the copy thus
        // proves that the table refreshed the existing cell and did not build a new one in its
        // place.
        QPointer<FamilySearchCompareTableCellView> leftBirth = table->findCellViewForIdentifier(QStringLiteral("cell.left.birth"));
        clickCellButton(table, QStringLiteral("cell.right.birth"), QStringLiteral("copyToTree"));
        FamilySearchCompareTableUserActionsView *list = nullptr;
        // A birth offers more than one thing to copy, so its button opens a list of choices. A
        // fact such as the occupation, tested further down, is copied by the button directly.
        QTRY_VERIFY((list = openList()));
        FamilySearchCompareTableUserActionView *chosen = nullptr;
        // The entry is found by its identifier, not by its place in the list or its wording. If
        // the list lacks it, chosen stays null and the check below ends the test before the click.
        for (FamilySearchCompareTableUserActionView *v : list->userActionViews())
            if (v->userAction()->identifier() == entry)
                chosen = v;
        QVERIFY(chosen);
        QTest::mouseClick(chosen, Qt::LeftButton);
        QTRY_VERIFY(!openList());
        // The birth date is read from cached values, so they are brought up to date before each
        // reading, here and again after the undo. Otherwise the comparison could meet the date
        // from before the change.
        f.aksel->updateCachedDateValues();
        QCOMPARE(f.aksel->cachedBirthDate(), date);
        QCOMPARE(f.aksel->birthPlace(), place);
        // The table shows the tree's new value in the same cell.
        QCOMPARE(table->findCellViewForIdentifier(QStringLiteral("cell.left.birth")), leftBirth.data());
        // The cell shows a date in its display form while the tree keeps the text as copied, so
        // the expected text goes through DateParser instead of being compared directly.
        QCOMPARE(leftBirth->mainText(), DateParser::displayStringForDateString(date));
        // One undo takes it all back.
        f.context->undo();
        f.aksel->updateCachedDateValues();
        QCOMPARE(f.aksel->cachedBirthDate(), QStringLiteral("1952"));
        QCOMPARE(f.aksel->birthPlace(), QStringLiteral("Bergen"));
        sheet->close();
    }

    void otherFactsAreCopiedIntoTheTreeInOneUndoStep_data()
    {
        // The expected lists are complete, in the form treeValues() gives. A list of one entry
        // therefore also says that nothing was added beside it.
        QTest::addColumn<QJsonArray>("serviceFacts");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("treeDate"); // the tree's event or fact of the type beforehand, none when empty
        QTest::addColumn<QStringList>("copied");
        QTest::newRow("an occupation the tree lacks")
            << QJsonArray{serviceFact("Occupation", "F-OCC", "Fisherman", "1975")}
            << "_PersonFact_Occupation" << "" << QStringList{"Fisherman|1975|"};
        // Here the tree already has a burial with the date 2020. The copy has to change that
        // event: a second burial beside it would give two entries and fail.
        QTest::newRow("a burial over the tree's")
            << QJsonArray{serviceFact("Burial", "", "", "3 May 2020", "Bergen, Norway")}
            << "_PersonEvent_Burial" << "2020" << QStringList{"|3 May 2020|Bergen, Norway"};
        QTest::newRow("a residence the tree lacks")
            << QJsonArray{serviceFact("Residence", "", "", "1980", "Oslo, Norway")}
            << "_PersonEvent_Residence" << "" << QStringList{"|1980|Oslo, Norway"};
    }
    void otherFactsAreCopiedIntoTheTreeInOneUndoStep()
    {
        QFETCH(QJsonArray, serviceFacts);
        QFETCH(QString, type);
        QFETCH(QString, treeDate);
        QFETCH(QStringList, copied);
        CompareFixture f;
        // The one row with a date beforehand is the burial, which is an event, so adding an event
        // is enough here. The other rows begin with no entry of their type.
        if (!treeDate.isEmpty())
            f.aksel->addNewEventWithConclusionTypeIdentifier(type)->setDate(treeDate);
        commitTree(f);
        // Taken after commitTree() and before the copy, this is what the undo has to bring back:
        // an empty list where the tree lacked the fact, and the burial with its date of 2020 in
        // the other row.
        const QStringList before = treeValues(f.aksel, type);
        giveFacts(f.service.get(), QStringLiteral("KW7S-P01"), serviceFacts);
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"));
        FamilySearchCompareTableView *table = tableOf(sheet);
        // The row's identifier is made of the type and the position within it, for example
        // fact._PersonFact_Occupation.0 for the first occupation. The cells on both sides put
        // cell.left. or cell.right. before it.
        const QString row = QStringLiteral("fact.") + type + QStringLiteral(".0");
        QVERIFY(table->findRowViewForIdentifier(QStringLiteral("group.facts.") + type));
        QPointer<FamilySearchCompareTableCellView> left = table->findCellViewForIdentifier(QStringLiteral("cell.left.") + row);
        // The left cell has to exist even where the tree has no such fact. It is this cell that
        // takes up the copied value below.
        QVERIFY(left);
        const QString serviceText = table->findCellViewForIdentifier(QStringLiteral("cell.right.") + row)->mainText();
        // The pictures are taken in one row only, since they show the same part of the sheet and
        // the other rows would write over them under the same names.
        if (qstrcmp(QTest::currentDataTag(), "an occupation the tree lacks") == 0) {
            // The other facts scrolled into view, in the light and the dark look.
            QScrollArea *area = table->enclosingScrollArea();
            QVERIFY(area);
            FamilySearchCompareTableBaseRowView *otherFacts = table->findRowViewForIdentifier(QStringLiteral("group.facts"));
            QVERIFY(otherFacts);
            // The heading is placed 80 pixels below the upper edge, so that a little of what
            // precedes it stays in the picture.
            area->verticalScrollBar()->setValue(otherFacts->y() - 80);
            TestSupport::grabToPng(sheet->sheet(), QStringLiteral("familysearch-compare-other-facts"));
            TestSupport::setDarkAppearance(true);
            TestSupport::grabToPng(sheet->sheet(), QStringLiteral("familysearch-compare-other-facts-dark"));
            // The appearance and the scroll position are put back, because the test goes on with
            // this same sheet and the appearance is not tied to it.
            TestSupport::setDarkAppearance(false);
            area->verticalScrollBar()->setValue(0);
        }
        clickCellButton(table, QStringLiteral("cell.right.") + row, QStringLiteral("copyToTree"));
        QCOMPARE(treeValues(f.aksel, type), copied);
        // The same cell shows the tree's new value, now equal to the service's.
        QCOMPARE(table->findCellViewForIdentifier(QStringLiteral("cell.left.") + row), left.data());
        // The right cell's text was read before the copy, so this compares the tree's new value
        // with what the service's side showed then. With both sides equal, the highlight must go
        // too.
        QCOMPARE(left->mainText(), serviceText);
        QVERIFY(!left->backgroundView());
        // commitTree() left the stack at zero, so the count is that of the copy alone. In the
        // burial row the new date and the new place together must make one step, and the undo then
        // returns both.
        QCOMPARE(f.context->undoStack()->count(), 1);
        f.context->undo();
        QCOMPARE(treeValues(f.aksel, type), before);
        sheet->close();
    }

    void otherFactsAreCopiedToFamilySearchAfterAReason_data()
    {
        // With nothing on the service, the posted fact must have no ID and no date, as the tree's
        // occupation has only a value. With one there, the ID F-OCC says which fact is changed,
        // and its date of 1975 must be sent along since the tree has none to replace it.
        QTest::addColumn<QJsonArray>("serviceFacts");
        QTest::addColumn<QString>("postedID");
        QTest::addColumn<QString>("postedDate");
        QTest::newRow("added") << QJsonArray() << "" << "";
        QTest::newRow("over the service's, keeping its date")
            << QJsonArray{serviceFact("Occupation", "F-OCC", "Fisherman", "1975")} << "F-OCC" << "1975";
    }
    void otherFactsAreCopiedToFamilySearchAfterAReason()
    {
        QFETCH(QJsonArray, serviceFacts);
        QFETCH(QString, postedID);
        QFETCH(QString, postedDate);
        CompareFixture f;
        // The fact is given a value and no date. That is what makes the second row meaningful: a
        // date found in the request can only come from the service's own fact.
        f.aksel->addNewFactWithConclusionTypeIdentifier(QStringLiteral("_PersonFact_Occupation"), QStringLiteral("Teacher"));
        commitTree(f);
        giveFacts(f.service.get(), QStringLiteral("KW7S-P01"), serviceFacts);
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"));
        FamilySearchCompareTableView *table = tableOf(sheet);
        const QString row = QStringLiteral("fact._PersonFact_Occupation.0");
        clickCellButton(table, QStringLiteral("cell.left.") + row, QStringLiteral("copyToFamilySearch"));
        answerReasonSheet(QStringLiteral("Census of 1980"));
        const QString path = FamilySearchRoutes::path(FamilySearchRoutes::Person, QStringLiteral("KW7S-P01"));
        // The wait also guards the lines below: first() needs a list that is not empty, and the
        // request leaves some time after the reason sheet has closed.
        QTRY_COMPARE(f.posts(path).size(), 1);
        const QJsonObject fact = postedPerson(f.posts(path).first()).value(QStringLiteral("persons")).toArray().first()
                                     .toObject().value(QStringLiteral("facts")).toArray().first().toObject();
        QCOMPARE(fact.value(QStringLiteral("type")).toString(), QStringLiteral("http://gedcomx.org/Occupation"));
        QCOMPARE(fact.value(QStringLiteral("value")).toString(), QStringLiteral("Teacher"));
        // A key that is missing reads as an empty string, so in the row "added" this checks that
        // no ID was sent.
        QCOMPARE(fact.value(QStringLiteral("id")).toString(), postedID);
        QCOMPARE(fact.value(QStringLiteral("date")).toObject().value(QStringLiteral("original")).toString(), postedDate);
        // The service holds one occupation, the tree's, and the table shows it in the same row.
        const QStringList held = serviceValues(f.service.get(), QStringLiteral("KW7S-P01"), QStringLiteral("http://gedcomx.org/Occupation"));
        // One entry in the second row means that the service's Fisherman was replaced and not
        // joined by a Teacher.
        QCOMPARE(held.size(), 1);
        // The text is searched from the bar before the value, leaving out the ID, because in the
        // row "added" the test does not know in advance which ID the new fact has. With F-OCC the
        // entry reads "F-OCC|Teacher|1975".
        QVERIFY(held.first().contains(QStringLiteral("|Teacher|") + postedDate));
        QTRY_COMPARE(table->findCellViewForIdentifier(QStringLiteral("cell.right.") + row)->mainText(), QStringLiteral("Teacher"));
        QCOMPARE(f.context->undoStack()->count(), 0); // the tree is untouched
        sheet->close();
    }

    void aFactTypeWithoutACounterpartIsNotCopied_data()
    {
        // The two rows are the two directions: a fact of the service that has no type in the tree,
        // and a fact of the tree that has no type on the service.
        QTest::addColumn<bool>("onTheService"); // else in the tree
        QTest::newRow("the service's military service") << true;
        QTest::newRow("the tree's other fact") << false;
    }
    void aFactTypeWithoutACounterpartIsNotCopied()
    {
        QFETCH(bool, onTheService);
        CompareFixture f;
        QString row;
        if (onTheService) {
            giveFacts(f.service.get(), QStringLiteral("KW7S-P01"),
                      QJsonArray{serviceFact("MilitaryService", "", "Navy", "1972")});
            // A type without a counterpart has no shared identifier, so its row is named by kind:
            // and the type's name in lower case.
            row = QStringLiteral("fact.kind:military service.0");
        } else {
            f.aksel->addNewFactWithConclusionTypeIdentifier(QStringLiteral("_PersonFact_Other"), QStringLiteral("Left-handed"));
            // The name shown for the tree's type may depend on the language, so the row's name is
            // built from the type itself and not written out.
            row = QStringLiteral("fact.kind:%1.0").arg(
                f.context->findConclusionTypeForIdentifier(QStringLiteral("_PersonFact_Other"))->localizedTypeNameStringForDisplay().toLower());
        }
        commitTree(f);
        // The counts are taken after the tree has been prepared, so they include the fact added
        // above and can be compared directly at the end.
        const int facts = int(f.aksel->facts().size());
        const int events = int(f.aksel->events().size());
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"));
        FamilySearchCompareTableView *table = tableOf(sheet);
        const QString cell = (onTheService ? QStringLiteral("cell.right.") : QStringLiteral("cell.left.")) + row;
        FamilySearchCompareTableUserActionButton *button =
            hoveredCellButton(table, cell, onTheService ? QStringLiteral("copyToTree") : QStringLiteral("copyToFamilySearch"));
        QVERIFY2(button, qPrintable(cell));
        QTRY_VERIFY(button->isVisible());
        // The button is shown but disabled, with a tooltip that begins with the refusal. Visible
        // and enabled are checked apart, as a hidden button would leave the user without the
        // explanation.
        QVERIFY(!button->isEnabled());
        QVERIFY(button->toolTip().startsWith(QStringLiteral("Cannot be copied")));
        TestSupport::grabToPng(table->window(), QStringLiteral("familysearch-compare-fact-without-counterpart"));
        QTest::mouseClick(button, Qt::LeftButton);
        // The absence of something cannot be waited for, so the test allows 200 ms in which a
        // reason sheet or a request could still turn up before it checks that there is none.
        QTest::qWait(200);
        QVERIFY(!visibleWindowWith("reasonTextView"));
        QVERIFY(f.posts(FamilySearchRoutes::path(FamilySearchRoutes::Person, QStringLiteral("KW7S-P01"))).isEmpty());
        QCOMPARE(int(f.aksel->facts().size()), facts);
        QCOMPARE(int(f.aksel->events().size()), events);
        QCOMPARE(f.context->undoStack()->count(), 0);
        sheet->close();
    }

    void copyingToFamilySearchAsksForAReason_data()
    {
        // The three rows press the three buttons of the reason sheet. Going on without a reason
        // still sends the change, and cancelling sends nothing.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("posts");
        QTest::newRow("with a reason") << "continueWithReasonButton" << "From the church book" << 1;
        QTest::newRow("without") << "continueWithoutReasonButton" << "" << 1;
        QTest::newRow("cancelled") << "cancelButton" << "" << 0;
    }

    void copyingToFamilySearchAsksForAReason()
    {
        QFETCH(QString, button);
        QFETCH(QString, reason);
        QFETCH(int, posts);
        CompareFixture f;
        // The first names are made to differ, as the service has Aksel. The later appearance of
        // Axel on the right then shows that the service took the tree's name.
        f.aksel->setFirstName(QStringLiteral("Axel"));
        f.context->processPendingChanges();
        f.context->closeUndoGroup();
        // The new first name stays on the undo stack here, so the count is taken after its group
        // is closed and compared with itself at the end, not with zero.
        const int steps = f.context->undoStack()->count();
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"));
        FamilySearchCompareTableView *table = tableOf(sheet);
        clickCellButton(table, QStringLiteral("cell.left.name"), QStringLiteral("copyToFamilySearch"));
        // The byte array made by toLatin1() lives until the end of this full statement, so the
        // pointer stays valid for the whole call.
        answerReasonSheet(reason, button.toLatin1().constData());
        const QString path = FamilySearchRoutes::path(FamilySearchRoutes::Person, QStringLiteral("KW7S-P01"));
        QTRY_COMPARE(f.posts(path).size(), posts);
        if (posts) {
            const QJsonObject body = postedPerson(f.posts(path).first());
            // In the row without a reason the expected message is empty, which also fits a request
            // that carries no message.
            QCOMPARE(body.value(QStringLiteral("attribution")).toObject().value(QStringLiteral("changeMessage")).toString(), reason);
            // The service's new name comes back into the same cell.
            QTRY_COMPARE(table->findCellViewForIdentifier(QStringLiteral("cell.right.name"))->mainText(), QStringLiteral("Axel Solvang"));
        }
        QCOMPARE(f.context->undoStack()->count(), steps); // the tree is untouched
        sheet->close();
    }

    void aPlaceForFamilySearchIsChosenAmongItsStandardPlaces_data()
    {
        // Row 1 is the second standard place, since rows count from zero. The cancel row selects a
        // place first, so it shows that cancelling counts even with a selection made.
        QTest::addColumn<int>("row"); // -1 none selected
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("normalized"); // empty: no POST or no normalized place
        QTest::addColumn<int>("posts");
        QTest::newRow("second place") << 1 << false << "Bergen, Noord-Holland, Netherlands" << 1;
        // Select without a chosen row still sends the birth, with the place as the tree writes it
        // and no normalized value.
        QTest::newRow("select without a row") << -1 << false << "" << 1;
        QTest::newRow("cancel") << 0 << true << "" << 0;
    }

    void aPlaceForFamilySearchIsChosenAmongItsStandardPlaces()
    {
        QFETCH(int, row);
        QFETCH(bool, cancel);
        QFETCH(QString, normalized);
        QFETCH(int, posts);
        CompareFixture f;
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"));
        clickCellButton(tableOf(sheet), QStringLiteral("cell.left.birth"), QStringLiteral("copyToFamilySearch"));
        QWidget *placeWindow = nullptr;
        // The place is asked for before the reason. This sheet may take longer to appear than
        // others, so it is given ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT((placeWindow = visibleWindowWith("placesTableView")), 10000);
        auto *places = placeWindow->findChild<AquaSelectionInfoTableView *>(QStringLiteral("placesTableView"));
        QCOMPARE(places->model()->rowCount(), 2);
        QVERIFY(placeWindow->findChild<QLabel *>(QStringLiteral("explanationLabel"))->text().contains(QStringLiteral("Bergen")));
        if (row >= 0) {
            // visualRect() is in the coordinates of the viewport, and an item view takes its
            // clicks there, so both the position and the receiver are the viewport's.
            const QRect cellRect = places->visualRect(places->model()->index(row, 0));
            QTest::mouseClick(places->viewport(), Qt::LeftButton, {}, cellRect.center());
        }
        TestSupport::grabToPng(placeWindow, QStringLiteral("familysearch-select-place-sheet"));
        QTest::mouseClick(placeWindow->findChild<QPushButton *>(cancel ? QStringLiteral("cancelButton") : QStringLiteral("selectButton")),
                          Qt::LeftButton);
        // After a cancelled place nothing is left to send, and the reason is not asked for.
        // Waiting for its sheet in that row would fail the test.
        if (posts)
            answerReasonSheet(QStringLiteral("Birth record"));
        const QString path = FamilySearchRoutes::path(FamilySearchRoutes::Person, QStringLiteral("KW7S-P01"));
        QTRY_COMPARE(f.posts(path).size(), posts);
        // The number of requests is looked at once more a little later, so that a second request,
        // or one sent in spite of the cancel, is noticed.
        QTest::qWait(100);
        QCOMPARE(f.posts(path).size(), posts);
        if (!posts)
            return;
        const QJsonObject fact = postedPerson(f.posts(path).first()).value(QStringLiteral("persons")).toArray().first().toObject()
                                     .value(QStringLiteral("facts")).toArray().first().toObject();
        const QJsonObject place = fact.value(QStringLiteral("place")).toObject();
        // The tree's own wording stays in "original", and the chosen standard place goes beside it
        // under "normalized". Choosing a place must not rewrite what the tree says.
        QCOMPARE(place.value(QStringLiteral("original")).toString(), QStringLiteral("Bergen"));
        QCOMPARE(place.value(QStringLiteral("normalized")).toArray().first().toObject().value(QStringLiteral("value")).toString(), normalized);
        // The birth is sent as a whole: the date must come along with the place, in the tree's
        // wording of 1952.
        QCOMPARE(fact.value(QStringLiteral("date")).toObject().value(QStringLiteral("original")).toString(), QStringLiteral("1952"));
    }

    void linkingAnIDAnotherPersonHoldsAsksFirst_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("move the link") << true;
        QTest::newRow("keep it") << false;
    }

    void linkingAnIDAnotherPersonHoldsAsksFirst()
    {
        QFETCH(bool, agree);
        CompareFixture f;
        // Another person already holds the ID that Aksel is about to get. The name is the same on
        // purpose, so the two can be told apart in the checks by their pointers alone.
        Person *other = f.context->createNewPerson();
        other->setFirstName(QStringLiteral("Aksel"));
        other->setLastName(QStringLiteral("Solvang"));
        other->setFamilySearchID(QStringLiteral("KW7S-P01"));
        f.context->processPendingChanges();
        // Closing the group here makes the other person a step of its own. The single undo further
        // down then takes back the moving of the link and leaves that person in the tree.
        f.context->closeUndoGroup();
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"));
        QTest::mouseClick(sheet->personCompareContentView()->personMatchStateViewActionButton(), Qt::LeftButton);
        QMessageBox *box = nullptr;
        // The click returns while the alert is open, so the alert is looked for by polling and
        // answered from here.
        QTRY_VERIFY((box = openAlert()));
        QVERIFY(box->text().contains(QStringLiteral("already linked to KW7S-P01")));
        pressAlertButton(box, agree ? QStringLiteral("Move Link") : QStringLiteral("Cancel"));
        QTRY_VERIFY(!openAlert());
        // The two checks together keep the rule that one person at a time holds the ID: moving
        // gives it to Aksel and empties the other, and Cancel leaves both as they were.
        QCOMPARE(f.aksel->familySearchID(), agree ? QStringLiteral("KW7S-P01") : QString());
        QCOMPARE(other->familySearchID(), agree ? QString() : QStringLiteral("KW7S-P01"));
        if (agree) {
            // One undo has to restore both persons. If it gave the ID back to one without taking
            // it from the other, both would hold it.
            f.context->undo();
            QCOMPARE(other->familySearchID(), QStringLiteral("KW7S-P01"));
            QVERIFY(f.aksel->familySearchID().isEmpty());
        }
        sheet->close();
    }

    void aFamilySearchPersonNotInTheTreeIsAddedInOneStep()
    {
        CompareFixture f;
        // The count is compared with itself plus one, so the test does not depend on how many
        // persons the sample tree has.
        const int persons = int(f.context->allObjectsOfEntity(QStringLiteral("Person")).size());
        auto sheet = f.open(nullptr, QStringLiteral("KW7S-C03"));
        FamilySearchPersonCompareContentView *view = sheet->personCompareContentView();
        FamilySearchCompareTableView *table = view->compareTableView();
        // With no person of the tree there is nothing to show on the left, and a grey background
        // stands there instead. Its x of 0 means that it starts at the left edge.
        QVERIFY(table->grayedOutBackground());
        QCOMPARE(table->grayedOutBackground()->x(), 0);
        QCOMPARE(view->personMatchStateViewTitle()->text(), QStringLiteral("Not in your tree"));
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("familysearch-compare-sheet-not-in-tree"));
        QTest::mouseClick(view->personMatchStateViewActionButton(), Qt::LeftButton);
        QCOMPARE(int(f.context->allObjectsOfEntity(QStringLiteral("Person")).size()), persons + 1);
        // The view was opened with a null person, so a person here shows that the open sheet has
        // taken over the new one and needs no reopening.
        Person *added = view->localPerson();
        QVERIFY(added);
        QCOMPARE(added->fullName(), QStringLiteral("Edvard Solvang"));
        QCOMPARE(added->familySearchID(), QStringLiteral("KW7S-C03"));
        QTRY_VERIFY(!table->grayedOutBackground());
        QCOMPARE(view->personMatchStateViewTitle()->text(), QStringLiteral("Linked"));
        f.context->undo();
        // The undo must remove the whole person, with name and link, in one step. After it the
        // pointer added is not used any more.
        QCOMPARE(int(f.context->allObjectsOfEntity(QStringLiteral("Person")).size()), persons);
        sheet->close();
    }

    // A relative's gender icon takes the appearance's colour, also when the appearance changes
    // while the sheet is open: light ink on the dark look, dark ink on the light one.
    void genderIconsFollowAnAppearanceChange_data()
    {
        QTest::addColumn<bool>("startDark");
        QTest::newRow("light to dark") << false;
        QTest::newRow("dark to light") << true;
    }
    void genderIconsFollowAnAppearanceChange()
    {
        QFETCH(bool, startDark);
        // The appearance is set before the sheet is built, so the first look at the icon tests how
        // it is drawn from the start; the switch further down tests the redrawing.
        TestSupport::setDarkAppearance(startDark);
        // The guard runs however the test is left, also by a failed check, so a dark look cannot
        // spill over into the next test. Being declared before the fixture, it runs after the
        // sheet and the window have gone.
        const auto backToLight = qScopeGuard([] { TestSupport::setDarkAppearance(false); });
        CompareFixture f;
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"));
        FamilySearchCompareTableView *table = tableOf(sheet);
        QPointer<FamilySearchCompareTableCellView> father =
            table->findCellViewForIdentifier(QStringLiteral("cell.left.parent.l:KW7S-GP1r:KW7S-GP1"));
        QVERIFY(father);
        table->enclosingScrollArea()->ensureWidgetVisible(father);
        QCoreApplication::processEvents();
        // An empty frame would leave the loops below without a pixel to look at, so it is ruled
        // out first.
        QVERIFY(!father->iconFrame().isEmpty());
        // The icon's strongest colour against the background of its frame, as the window shows
        // it; empty when it is light on dark (or dark on light) as wanted, else what was seen.
        const auto wrongInk = [&](bool dark) {
            QWidget *window = father->window();
            const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The frame is in logical pixels and the grabbed image in device pixels. At a ratio of
            // 2, an icon of 16 by 16 at (10, 20) is looked for as 32 by 32 at (20, 40).
            const qreal ratio = shot.devicePixelRatio();
            const QRect frame(father->mapTo(window, father->iconFrame().topLeft()) * ratio, father->iconFrame().size() * ratio);
            // The frame's upper left pixel stands for the background, which holds as long as the
            // icon does not reach into that corner.
            const QColor background = shot.pixelColor(frame.topLeft());
            QColor ink = background;
            // QRect's bottom() and right() are the last row and column inside the rectangle, so
            // the loops include them.
            for (int y = frame.top(); y <= frame.bottom(); ++y)
                for (int x = frame.left(); x <= frame.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (qAbs(c.lightness() - background.lightness()) > qAbs(ink.lightness() - background.lightness()))
                        ink = c;
                }
            // The sign tells the direction: on a background of lightness 30, ink of 200 gives 170,
            // right for the dark look; on 255, ink of 60 gives -195, right for the light one. At
            // 40 or less, as with a missing icon, where ink equals background and gives 0, the
            // answer is the failure text.
            const int contrast = ink.lightness() - background.lightness();
            if (qAbs(contrast) > 40 && (dark ? contrast > 0 : contrast < 0))
                return QString();
            return QStringLiteral("background %1, icon %2").arg(background.name(), ink.name());
        };
        QString seen = wrongInk(startDark);
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
        TestSupport::grabToPng(father->window(), QStringLiteral("familysearch-compare-gender-icons-%1-before").arg(startDark ? "dark" : "light"));
        TestSupport::setDarkAppearance(!startDark);
        QCoreApplication::processEvents();
        // The QPointer is checked again because the change of appearance may have rebuilt the
        // table. The test wants the same cell to be redrawn in the new colour.
        QVERIFY(father);
        seen = wrongInk(!startDark);
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
        TestSupport::grabToPng(father->window(), QStringLiteral("familysearch-compare-gender-icons-%1-after").arg(startDark ? "light" : "dark"));
        sheet->close();
    }

    void aRelativeOpensANestedComparison()
    {
        CompareFixture f;
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"));
        FamilySearchCompareTableView *table = tableOf(sheet);
        auto *father = qobject_cast<FamilySearchCompareTableSideBySideRowView *>(
            table->findRowViewForIdentifier(QStringLiteral("row.parent.l:KW7S-GP1r:KW7S-GP1")));
        QVERIFY(father);
        table->enclosingScrollArea()->ensureWidgetVisible(father);
        QTest::mouseClick(father->centerUserActionButton(), Qt::LeftButton);
        FamilySearchPersonCompareContentView *nested = nullptr;
        // The lambda runs again at each try until a visible compare view turns up that is not the
        // one of the first sheet. All windows are searched, since the nested view may be in a
        // sheet of its own.
        QTRY_VERIFY([&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                for (auto *v : top->findChildren<FamilySearchPersonCompareContentView *>())
                    if (v != sheet->personCompareContentView() && v->isVisible())
                        nested = v;
            return nested != nullptr;
        }());
        // Both sides must be handed on: the father of the tree and the father of the service, as
        // they stood in the row whose button was pressed.
        QCOMPARE(nested->localPerson(), f.henrik);
        QCOMPARE(nested->familySearchPersonID(), QStringLiteral("KW7S-GP1"));
        QTRY_COMPARE(nested->compareTableView()->headerView()->rightTitle(), QStringLiteral("Henrik Solvang"));
        // Henrik got his FamilySearch ID in the fixture, so this comparison starts as linked
        // although Aksel's is not.
        QCOMPARE(nested->personMatchStateViewTitle()->text(), QStringLiteral("Linked"));
        // The nested window is closed first, before the sheet it was opened from.
        nested->window()->close();
        sheet->close();
    }

    void mergingTwoFamilySearchPersons()
    {
        CompareFixture f;
        // Aksel is linked to another FamilySearch person than the one compared.
        f.aksel->setFamilySearchID(QStringLiteral("KW7S-P04"));
        f.context->processPendingChanges();
        auto sheet = f.open(f.aksel, QStringLiteral("KW7S-P01"));
        FamilySearchPersonCompareContentView *view = sheet->personCompareContentView();
        QCOMPARE(view->personMatchStateViewTitle()->text(), QStringLiteral("Linked to another FamilySearch person"));
        // The bar's second button is there in this state and hidden in the plain unlinked one,
        // which compareShowsBothSidesAndLinks() checks.
        QVERIFY(view->personMatchStateViewCancelButton()->isVisible());
        QTest::mouseClick(view->personMatchStateViewCancelButton(), Qt::LeftButton);
        FamilySearchPersonMergeSheet *merge = sheet->openMergeSheet();
        QVERIFY(merge);
        QTRY_VERIFY_WITH_TIMEOUT(merge->personMergeView()->mergeHandler()->state() == FamilySearchBaseHandler::StateFinished, 10000);
        // The person the tree is linked to survives, and the one being compared is the duplicate.
        // The direction matters: turned round, the merge would do away with the ID that the tree
        // holds.
        QCOMPARE(merge->personMergeView()->survivorFamilySearchPersonID(), QStringLiteral("KW7S-P04"));
        QCOMPARE(merge->personMergeView()->duplicateFamilySearchPersonID(), QStringLiteral("KW7S-P01"));
        FamilySearchCompareTableView *mergeTable = merge->personMergeView()->compareTableView();
        QTRY_COMPARE(mergeTable->headerView()->leftTitle(), QStringLiteral("Viggo Brenne"));
        QCOMPARE(mergeTable->headerView()->rightTitle(), QStringLiteral("Aksel Solvang"));
        // Merge is not available at once, so the test waits for the button; a click on a disabled
        // button would do nothing.
        QTRY_VERIFY(merge->mergeButton()->isEnabled());
        TestSupport::grabToPng(merge->sheet(), QStringLiteral("familysearch-merge-sheet"));

        // Merge: the service's question, then the reason; pressed again meanwhile, nothing.
        QTest::mouseClick(merge->mergeButton(), Qt::LeftButton);
        // The button must be off as soon as the click returns. merge() is then called directly,
        // past the disabled button, to show that the sheet itself also ignores a second start
        // while the first is under way.
        QVERIFY(!merge->mergeButton()->isEnabled());
        merge->merge();
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = openAlert()));
        QVERIFY(box->informativeText().contains(QStringLiteral("2 differences")));
        pressAlertButton(box, QStringLiteral("Merge"));
        answerReasonSheet(QStringLiteral("Same person"));
        const QString path = FamilySearchRoutes::path(FamilySearchRoutes::PersonMerge, QStringLiteral("KW7S-P04"));
        QTRY_COMPARE(f.posts(path).size(), 1);
        // Both sheets close; the tree's link follows the survivor.
        QTRY_VERIFY(!sheet->isOpen());
        // The service notes a merge as duplicate to survivor, so KW7S-P01 now leads to KW7S-P04.
        QCOMPARE(f.service->mergedPersons.value(QStringLiteral("KW7S-P01")), QStringLiteral("KW7S-P04"));
        // Counted again after the sheets have closed: had the second call of merge() gone through,
        // there would be two requests by now.
        QCOMPARE(f.posts(path).size(), 1);
        QCOMPARE(postedPerson(f.posts(path).first()).value(QStringLiteral("attribution")).toObject()
                     .value(QStringLiteral("changeMessage")).toString(), QStringLiteral("Same person"));
    }

    void mergeSheetAnswers_data()
    {
        // The rows stop at three successive points: in the sheet itself, at the question that
        // follows Merge, and at the reason that follows the question.
        QTest::addColumn<QString>("step"); // where the user stops
        QTest::newRow("cancel the sheet") << "sheet";
        QTest::newRow("decline the question") << "question";
        QTest::newRow("cancel the reason") << "reason";
    }

    void mergeSheetAnswers()
    {
        QFETCH(QString, step);
        CompareFixture f;
        // The delegate counts the merges reported to it. It is declared before the sheet, which is
        // given a plain pointer to it, so it outlives the sheet at the end of the test.
        struct Delegate : FamilySearchPersonMergeSheetDelegate
        {
            int merged = 0;
            void familySearchPersonMergeSheetDidMergeFamilySearchPersonID(FamilySearchPersonMergeSheet *, const QString &,
                                                                          const QString &) override
            {
                ++merged;
            }
        } delegate;
        auto merge = std::make_shared<FamilySearchPersonMergeSheet>(QStringLiteral("KW7S-P04"), QStringLiteral("KW7S-C04"), f.manager());
        merge->setDelegate(&delegate);
        merge->openAsSheetModalForWindow(&f.window);
        FamilySearchPersonMergeHandler *handler = merge->personMergeView()->mergeHandler();
        QTRY_VERIFY_WITH_TIMEOUT(handler->state() == FamilySearchBaseHandler::StateFinished, 10000);
        QTRY_VERIFY(merge->mergeButton()->isEnabled());
        if (step == QLatin1String("sheet")) {
            QTest::mouseClick(merge->cancelButton(), Qt::LeftButton);
            QTRY_VERIFY(!merge->isOpen());
            // The handler is read after the sheet has closed; the shared pointer still held here
            // keeps the sheet alive for that.
            QVERIFY(!handler->isBusy());
        } else {
            QTest::mouseClick(merge->mergeButton(), Qt::LeftButton);
            QMessageBox *box = nullptr;
            QTRY_VERIFY((box = openAlert()));
            if (step == QLatin1String("question")) {
                pressAlertButton(box, QStringLiteral("Cancel"));
            } else {
                pressAlertButton(box, QStringLiteral("Merge"));
                // This row answers the question with Merge and then cancels the reason, so it goes
                // one step further than the row before and must still send nothing.
                answerReasonSheet(QString(), "cancelButton");
            }
            // Nothing was sent, and Merge can be pressed again.
            QTRY_VERIFY(merge->mergeButton()->isEnabled());
            QVERIFY(merge->isOpen());
            merge->close();
        }
        // Checked for all three rows: neither was the delegate told of a merge nor did a merge
        // request reach the service.
        QCOMPARE(delegate.merged, 0);
        QCOMPARE(f.posts(FamilySearchRoutes::path(FamilySearchRoutes::PersonMerge, QStringLiteral("KW7S-P04"))).size(), 0);
    }

    void theStatusSheetShowsTheCompareSection_data()
    {
        QTest::addColumn<bool>("local");
        QTest::newRow("linked person") << true;
        QTest::newRow("FamilySearch person alone") << false;
    }

    void theStatusSheetShowsTheCompareSection()
    {
        QFETCH(bool, local);
        CompareFixture f;
        SheetRequest request;
        request.managedObjectContext = f.context;
        // The status sheet can be asked for in two ways: with a linked person of the tree among
        // the objects, or with a bare FamilySearch ID among the arguments.
        if (local) {
            f.aksel->setFamilySearchID(QStringLiteral("KW7S-P01"));
            f.context->processPendingChanges();
            request.objects.push_back(f.aksel);
        } else {
            request.arguments.insert(QStringLiteral("familySearchPersonID"), QStringLiteral("KW7S-C03"));
        }
        QVERIFY(SheetRegistryHelper::openSheet(QStringLiteral("FamilySearchSectionedViewSheet"), request, &f.window));
        FamilySearchPersonStatusSectionedView *status = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            // A view counts when it is visible and already has the compare section, as the
            // sections need not be there when the sheet opens. Without the second condition the
            // tab could be looked for too early.
            for (QWidget *top : QApplication::topLevelWidgets())
                for (auto *v : top->findChildren<FamilySearchPersonStatusSectionedView *>())
                    if (v->isVisible() && v->sectionViewForClassName(QStringLiteral("FamilySearchPersonStatusSectionedViewCompareView")))
                        status = v;
            return status != nullptr;
        }(), 10000);
        // The user picks the Compare tab.
        QTabBar *tabs = status->sectionViewsSegmentedControl();
        int index = -1;
        // The loop tests tabs for null in its condition, so a missing tab bar leaves the index at
        // -1 and ends at the check below instead of in a crash.
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Compare"))
                index = i;
        QVERIFY(index >= 0);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        auto *section = qobject_cast<FamilySearchPersonStatusSectionedViewCompareView *>(status->frontSectionView());
        QTRY_VERIFY(section);
        FamilySearchPersonCompareContentView *compare = section->compareContentView();
        QTRY_VERIFY_WITH_TIMEOUT(compare->personCompareHandler()->state() == FamilySearchBaseHandler::StateFinished, 10000);
        // The geometry is relative to the section, so equality with the section's own rectangle
        // means that the compare view fills it without a margin.
        QCOMPARE(compare->geometry(), section->rect());
        QCOMPARE(compare->familySearchPersonID(), local ? QStringLiteral("KW7S-P01") : QStringLiteral("KW7S-C03"));
        QTRY_COMPARE(compare->compareTableView()->headerView()->rightTitle(),
                     local ? QStringLiteral("Aksel Solvang") : QStringLiteral("Edvard Solvang"));
        QCOMPARE(compare->personMatchStateViewTitle()->text(), local ? QStringLiteral("Linked") : QStringLiteral("Not in your tree"));
        TestSupport::grabToPng(status->window(), local ? QStringLiteral("familysearch-status-compare") : QStringLiteral("familysearch-status-compare-not-in-tree"));
        // A linked person has nothing to add to the tree, so this row ends here. The rest follows
        // the person that is known by its ID alone.
        if (local) {
            status->window()->close();
            return;
        }
        // Added to the tree from here, the person becomes the status sheet's.
        QTest::mouseClick(compare->personMatchStateViewActionButton(), Qt::LeftButton);
        FamilySearchPersonStatusHandler *handler = status->familySearchPersonStatusHandler();
        // The status handler holds either a person of the tree or the ID of one that is missing
        // there. After the adding it must have moved from the second to the first, so the person
        // is set and the ID is empty.
        QVERIFY(handler->localPerson());
        QCOMPARE(handler->localPerson()->familySearchID(), QStringLiteral("KW7S-C03"));
        QVERIFY(handler->familySearchIDIfLocalPersonIsNotPresent().isEmpty());
        status->window()->close();
    }

    void aMergeTheServiceRefusesIsNotOffered()
    {
        CompareFixture f;
        // The refusal is set before the sheet opens, because the sheet asks the service by itself:
        // the alert is expected without any press on Merge.
        f.service->refuseMerges = true;
        auto merge = std::make_shared<FamilySearchPersonMergeSheet>(QStringLiteral("KW7S-P04"), QStringLiteral("KW7S-C04"), f.manager());
        merge->openAsSheetModalForWindow(&f.window);
        QMessageBox *box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = openAlert()), 10000);
        // The wording may stand in the alert's main text or in its informative text, and either is
        // accepted.
        QVERIFY(box->text().contains(QStringLiteral("does not allow")) || box->informativeText().contains(QStringLiteral("does not allow")));
        box->close();
        // Closing the alert must not free the button: a merge that the service has refused stays
        // unavailable for as long as the sheet is open.
        QVERIFY(!merge->mergeButton()->isEnabled());
        merge->close();
    }
};

// The test class is declared in a source file and has Q_OBJECT, so the code that moc makes for it
// has to be included below, after the class is complete.
ALR_TEST_MAIN(TestFamilySearchPersonCompare)
#include "tst_familysearchpersoncompare.moc"
