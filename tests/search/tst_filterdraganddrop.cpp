/*
 * Feeds synthetic mouse, drag and drop events to a filter editor and checks both the filter tree
 * and the views that result. Filters reach the tree in two ways: a grip drag moves an existing
 * filter, while an encoded filter item, dropped or clicked in the menu, adds a new one. The tests
 * share the Editor fixture and build a fresh one for each run, so no filters carry over. The last
 * tests begin one step earlier: SearchPaneController turns a table cell into a filter item, and
 * the editor's predicate is then run as a fetch. Tests that aim at a particular filter view settle
 * the layout first, since their points are computed from view geometry.
 */
#include "support/TestSupport.h"

#include "search/EditCompoundFilterView.h"
#include "search/EditDropPlaceholderFilterView.h"
#include "search/EditFilterDragView.h"
#include "search/EditFiltersView.h"
#include "search/SearchPaneAddFilterContextMenuWidget.h"

#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerCompoundFilter.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"
#include "core/query/QueryObjectsControllerLeafFilter.h"
#include "core/query/SearchPaneController.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QCborArray>
#include <QCborMap>
#include <QMimeData>
#include <QMouseEvent>

using Compound = QueryObjectsControllerCompoundFilter;
using Menu = SearchPaneAddFilterContextMenuWidget;

namespace {

// Both add() and item() use this one leaf class, so tests tell filters apart by pointer or by type
// number.
const QString TextClass = QStringLiteral("QueryObjectsControllerTextFilter");

// Member order matters: members are destroyed in reverse, so the window, and with it the child
// editor view, goes before the context the view was given a pointer to. Moving context below
// window would reverse that.
struct Editor
{
    ManagedObjectContext context;
    QWidget window;
    // Owned by window through Qt parenting; it must not be deleted here.
    EditFiltersView *editor = nullptr;

    Editor()
    {
        // Has to equal the identifier in item(). An item carrying "db-2" is refused by this
        // editor.
        context.setDatabaseIdentifier(QStringLiteral("db-1"));
        window.resize(420, 600);
        editor = new EditFiltersView(QRect(0, 0, 420, 600), &context, &window);
        // Opens the scope whose root group root() and add() work on, so it must run before either
        // is used.
        editor->newScopeWithEmptyFiltersContainerForEntityName(QStringLiteral("Person"), {});
        window.show();
    }
    EditFiltersController *controller() const { return editor->editFiltersController(); }
    Compound *root() const { return controller()->rootCompoundFilter(); }
    // A null group means the root. The returned pointer is borrowed: the parent's subFilters()
    // holds the filter through a smart pointer, and the same pointer stays comparable after a drag
    // moves the filter.
    QueryObjectsControllerBaseFilter *add(int type, Compound *group = nullptr)
    {
        return controller()->addFilterWithFilterClass(TextClass, type, {}, group ? group : root());
    }
    // Lays out without animation and then lets queued events run, so that positions read
    // afterwards are final ones. Call it after adding filters and before gripCentre() or
    // bottomOf().
    void settle()
    {
        editor->layoutAnimated(false);
        QApplication::processEvents();
    }
    // The result is in editor coordinates, because mouse() sends its events to the editor and not
    // to the grip.
    QPoint gripCentre(const QueryObjectsControllerBaseFilter *filter) const
    {
        EditFilterDragView *grip = editor->filterViewForFilter(filter)->dragView();
        return grip->mapTo(editor, grip->rect().center());
    }
    // A point two pixels inside the lower edge, centred across the view: a view 400 wide and 40
    // high gives (200, 38), then mapped to the editor. It reads the geometry at the moment of the
    // call, so a call made during a drag can differ from one made before it.
    QPoint bottomOf(const QueryObjectsControllerBaseFilter *filter) const
    {
        EditBaseFilterView *view = editor->filterViewForFilter(filter);
        return view->mapTo(editor, QPoint(view->width() / 2, view->height() - 2));
    }
    // Sends straight to the editor, so no hit testing takes place and the editor itself must work
    // out which grip lies under p.
    void mouse(QEvent::Type type, const QPoint &p)
    {
        // buttons() describes the state after the event: a release leaves nothing held, while a
        // press or move still has the left button down.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, editor->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(editor, &event);
    }
    // An item this editor accepts as it stands. Type 2 is the default because the drop and click
    // tests fill the tree with other types, so a filter of type 2 there can only be the one that
    // came from the item.
    QVariantMap item(int type = 2) const
    {
        return {{Menu::FilterClassNameKey, TextClass},
                {Menu::FilterTypeKey, type},
                {Menu::SelectionKey, QVariantMap{{FilterComponentKeys::Text, QStringLiteral("Miller")}}},
                {Menu::DatabaseIdentifierKey, QStringLiteral("db-1")},
                {Menu::LocalizedTitleKey, QStringLiteral("Last name is Miller")}};
    }
    // A drag from the menu entering the editor and moving to the point; answers whether the
    // editor accepted it.
    bool dragTo(const QPoint &p, QMimeData *mime)
    {
        // The enter event already carries p, and that alone is enough to open the slot; no
        // separate move event is sent. The mime data stays with the caller and must outlive the
        // call.
        QDragEnterEvent enter(p, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        return enter.isAccepted();
    }
    // The answer tells whether the drop was taken. It can be false even after dragTo() returned
    // true, since the item's contents are judged here.
    bool dropAt(const QPoint &p, QMimeData *mime)
    {
        QDropEvent drop(QPointF(p), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor, &drop);
        return drop.isAccepted();
    }
};

// The caller owns the result; the tests put it in a unique_ptr. The item goes through the menu's
// own encoder, so a drop also exercises decoding.
QMimeData *mimeFor(const QVariantMap &item)
{
    auto *mime = new QMimeData;
    mime->setData(Menu::FilterItemMimeType, Menu::encodedFilterItem(item));
    return mime;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name. NotificationCenter is shared by the whole process, unlike Editor,
// so observers registered with this are removed inside the test that added them.
class TestFilterDragAndDrop : public QObject
{
    Q_OBJECT

private slots:
    void gripDragMovesTheFilter()
    {
        Editor e;
        auto *a = e.add(1);
        auto *b = e.add(2);
        e.settle();
        // Taken before the press, because once the drag begins the view is reparented to the
        // editor and the grip moves with it.
        const QPoint start = e.gripCentre(a);
        e.mouse(QEvent::MouseButtonPress, start);
        // Two points or less start nothing.
        e.mouse(QEvent::MouseMove, start + QPoint(0, 2));
        QVERIFY(!e.editor->isCurrentlyDragging());
        e.mouse(QEvent::MouseMove, start + QPoint(0, 6));
        QVERIFY(e.editor->isCurrentlyDragging());
        QCOMPARE(e.editor->currentlyDraggedFilterView(), e.editor->filterViewForFilter(a));
        // The dragged view floats in the editor; the slot stands in its place.
        QCOMPARE(e.editor->filterViewForFilter(a)->parentWidget(), e.editor);
        // Index 0 is the place a held, so opening the drag leaves the order of the root's views
        // unchanged.
        QCOMPARE(e.editor->rootCompoundFilterView()->indexOfSubFilterView(e.editor->dropPlaceholderFilterView()), 0);
        e.mouse(QEvent::MouseMove, e.bottomOf(b) + QPoint(0, 40));
        // The release point below is computed from b's view again, so the layout has to be at rest
        // first; otherwise the point could come from a half-moved view.
        QTRY_VERIFY(!e.editor->isLayoutPending());
        TestSupport::grabToPng(&e.window, QStringLiteral("filterdrag_grip_during"));
        e.mouse(QEvent::MouseButtonRelease, e.bottomOf(b) + QPoint(0, 40));
        QVERIFY(!e.editor->isCurrentlyDragging());
        QCOMPARE(e.root()->subFilters().size(), size_t(2));
        // The root goes from [a, b] to [b, a]. Comparing pointers shows that a was moved and not
        // replaced by a copy.
        QCOMPARE(e.root()->subFilters().at(0).get(), b);
        QCOMPARE(e.root()->subFilters().at(1).get(), a);
        // Comparing the whole list also shows that the placeholder has left the root view: a
        // remaining slot would be a third entry.
        QCOMPARE(e.editor->rootCompoundFilterView()->subFilterViews(),
                 (QList<EditBaseFilterView *>{e.editor->filterViewForFilter(b), e.editor->filterViewForFilter(a)}));
        QVERIFY(!e.editor->filterViewForFilter(a)->isDragged());
    }

    // Starts from root [a, group[type 3, inner], type 1]. Moving a into the group leaves two
    // filters in the root and three in the group, with a at index 1.
    void gripDragIntoANestedGroup()
    {
        Editor e;
        auto *a = e.add(1);
        // The cast to Compound is valid because the class asked for is Compound::ClassName; add()
        // would return a text filter instead.
        auto *group = static_cast<Compound *>(
            e.controller()->addFilterWithFilterClass(Compound::ClassName, Compound::Any, {}, e.root()));
        e.add(3, group);
        auto *inner = e.add(4, group);
        e.add(1); // below the group, so the pointer stays well inside the root
        e.settle();
        const QPoint start = e.gripCentre(a);
        e.mouse(QEvent::MouseButtonPress, start);
        // Five points is beyond the two-point threshold, so this move starts the drag and the next
        // one chooses the target.
        e.mouse(QEvent::MouseMove, start + QPoint(0, 5));
        QVERIFY(e.editor->isCurrentlyDragging());
        e.mouse(QEvent::MouseMove, e.bottomOf(inner) - QPoint(0, 4));
        // bottomOf(inner) is evaluated again here, so the release follows inner if the layout
        // changed after the move.
        e.mouse(QEvent::MouseButtonRelease, e.bottomOf(inner) - QPoint(0, 4));
        QCOMPARE(e.root()->subFilters().size(), size_t(2));
        QCOMPARE(group->subFilters().size(), size_t(3));
        // Checks the parent link as well as the group's child list, since a move has to update
        // both.
        QCOMPARE(a->parentFilter(), group);
        QCOMPARE(group->indexOfSubFilter(a), 1);
    }

    void theRootIsNeverDragged()
    {
        Editor e;
        e.add(1);
        e.settle();
        QVERIFY(!EditFiltersView::isDraggingFilterViewAllowed(e.editor->rootCompoundFilterView()));
        // Pressing beside every grip and moving starts nothing.
        e.mouse(QEvent::MouseButtonPress, QPoint(200, 580));
        e.mouse(QEvent::MouseMove, QPoint(200, 500));
        QVERIFY(!e.editor->isCurrentlyDragging());
        e.mouse(QEvent::MouseButtonRelease, QPoint(200, 500));
    }

    // "decodes" means that the decoded map is not empty. Equality after a round trip is checked in
    // aDragStartsAndEndsTheHighlight, with a full item.
    void filterItemsTravelAsCheckedMaps_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("decodes");
        const QVariantMap good{{Menu::FilterClassNameKey, TextClass}, {Menu::FilterTypeKey, 2},
                               {Menu::SelectionKey, QVariantMap{{QStringLiteral("DATE"), QDateTime(QDate(1850, 1, 1), QTime(0, 0))}}}};
        QTest::newRow("strings, numbers, dates") << Menu::encodedFilterItem(good) << true;
        QCborMap withList;
        // This is well-formed CBOR with a map at the top, so the refusal has to come from checking
        // the value's type and not from parsing. The byte string row below works the same way.
        withList.insert(QStringLiteral("FilterClassName"), QCborArray{1, 2});
        QTest::newRow("a list") << withList.toCborValue().toCbor() << false;
        QTest::newRow("not a map") << QCborValue(QStringLiteral("x")).toCbor() << false;
        QTest::newRow("garbage") << QByteArray("\xff\x01garbage") << false;
        QCborMap byteValue;
        byteValue.insert(QStringLiteral("FilterClassName"), QCborValue(QByteArray("bytes")));
        QTest::newRow("bytes") << byteValue.toCborValue().toCbor() << false;
    }
    void filterItemsTravelAsCheckedMaps()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, decodes);
        QCOMPARE(!Menu::decodedFilterItem(data).isEmpty(), decodes);
    }

    // Each row after the first replaces exactly one entry of a good item, so a refusal can be
    // traced to that entry. An empty key leaves the item as made.
    void theEditorAcceptsOnlyItsOwnDatabasesFilters_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as made") << QString() << QVariant() << true;
        QTest::newRow("other database") << Menu::DatabaseIdentifierKey << QVariant(QStringLiteral("db-2")) << false;
        QTest::newRow("unknown class") << Menu::FilterClassNameKey << QVariant(QStringLiteral("Nope")) << false;
        QTest::newRow("type not offered") << Menu::FilterTypeKey << QVariant(999) << false;
        QTest::newRow("selection not a map") << Menu::SelectionKey << QVariant(QStringLiteral("x")) << false;
    }
    void theEditorAcceptsOnlyItsOwnDatabasesFilters()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        Editor e;
        QVariantMap item = e.item();
        if (!key.isEmpty())
            item.insert(key, value);
        // Asks the editor directly first; the same item then goes through mime data, and both ways
        // must give the same answer.
        QCOMPARE(e.editor->acceptsFilterItem(item), accepted);
        std::unique_ptr<QMimeData> mime(mimeFor(item));
        // Entering is accepted for every row, even those that are refused later. For "db-2" the
        // enter gives true, the drop gives false and the root stays empty.
        QVERIFY(e.dragTo(QPoint(200, 20), mime.get()));
        QCOMPARE(e.dropAt(QPoint(200, 20), mime.get()), accepted);
        QCOMPARE(e.root()->subFilters().size(), size_t(accepted ? 1 : 0));
        // The slot must be gone after a refused drop as well as after an accepted one. A null
        // result means that no compound view contains the placeholder.
        QVERIFY(!e.editor->dropPlaceholderFilterView()->containingCompoundFilterViewAndIndex(nullptr));
    }

    void aDropAboveTheRootsMiddleInsertsFirst()
    {
        Editor e;
        e.add(1);
        e.add(3);
        e.settle();
        std::unique_ptr<QMimeData> mime(mimeFor(e.item()));
        const QPoint above(200, 2); // above the root view's frame
        QVERIFY(e.dragTo(above, mime.get()));
        // The slot already shows the future position while the drag hovers, and the drop must
        // agree with it: [1, 3] becomes [2, 1, 3].
        QCOMPARE(e.editor->rootCompoundFilterView()->indexOfSubFilterView(e.editor->dropPlaceholderFilterView()), 0);
        QVERIFY(e.dropAt(above, mime.get()));
        QCOMPARE(e.root()->subFilters().size(), size_t(3));
        QCOMPARE(e.root()->subFilters().front()->filterType(), 2);
    }

    void leavingTheEditorClosesTheSlot()
    {
        Editor e;
        e.add(1);
        e.settle();
        std::unique_ptr<QMimeData> mime(mimeFor(e.item()));
        QVERIFY(e.dragTo(QPoint(200, 300), mime.get()));
        // Confirms that the slot did open; without this the check after the leave event would pass
        // even if nothing had happened.
        QVERIFY(e.editor->dropPlaceholderFilterView()->containingCompoundFilterViewAndIndex(nullptr));
        QDragLeaveEvent leave;
        QApplication::sendEvent(e.editor, &leave);
        QVERIFY(!e.editor->dropPlaceholderFilterView()->containingCompoundFilterViewAndIndex(nullptr));
        QCOMPARE(e.root()->subFilters().size(), size_t(1));
    }

    // Both editors use the database identifier "db-1", so the item would suit either. Only the
    // window handed to the menu tells them apart. The nested group is there to show that a click
    // appends to the root and not to a subgroup.
    void aClickAppendsToTheRootOfItsOwnWindowOnly()
    {
        Editor e;
        Editor other;
        auto *group = static_cast<Compound *>(
            e.controller()->addFilterWithFilterClass(Compound::ClassName, Compound::Any, {}, e.root()));
        e.add(3, group);
        e.settle();
        auto menu = std::make_shared<Menu>(QVariantList{e.item()}, &e.window);
        int clicks = 0;
        // The lambda refers to the local clicks, so the observer has to be removed before this
        // function ends.
        NotificationCenter::defaultCenter().addObserver(this, Menu::DidClickFilterNotification,
                                                        [&clicks](const Notification &) { ++clicks; });
        menu->clickRow(0);
        NotificationCenter::defaultCenter().removeObserver(this);
        QCOMPARE(clicks, 1);
        // Checked without running the event loop, so the click must have changed the tree by the
        // time clickRow() returns.
        QCOMPARE(e.root()->subFilters().size(), size_t(2));
        QCOMPARE(e.root()->subFilters().back()->filterType(), 2);
        QCOMPARE(group->subFilters().size(), size_t(1));
        QCOMPARE(other.root()->subFilters().size(), size_t(0));
    }

    void aDragStartsAndEndsTheHighlight()
    {
        Editor e;
        // Held by a shared_ptr because the menu keeps a reference to itself while a drag runs, and
        // so can outlast its other holders until the drag ends.
        auto menu = std::make_shared<Menu>(QVariantList{e.item()}, &e.window);
        QStringList posted;
        // name is captured by value since the loop variable is gone by the time a notification
        // arrives; posted is shared by both observers, which records their order.
        for (const QString &name : {Menu::DidStartDraggingFilterNotification, Menu::DidEndDraggingFilterNotification})
            NotificationCenter::defaultCenter().addObserver(this, name, [&posted, name](const Notification &) { posted << name; });
        menu->draggingSessionWillBegin();
        QVERIFY(menu->isRetainedForDragOperation());
        std::unique_ptr<QMimeData> dragged(mimeFor(e.item()));
        QVERIFY(e.dragTo(QPoint(200, 20), dragged.get()));
        QTest::qWait(600);
        TestSupport::grabToPng(&e.window, QStringLiteral("filterdrag_menu_during"));
        QDragLeaveEvent leave;
        QApplication::sendEvent(e.editor, &leave);
        // The highlight follows the drag session and not the pointer: leaving the editor keeps it,
        // and only the end of the session clears it.
        QVERIFY(e.editor->isDragHighlighted());
        // Dropped outside any editor: the end still comes.
        menu->draggingSessionEnded();
        QApplication::processEvents(); // the widget's own reference goes on the next turn
        NotificationCenter::defaultCenter().removeObserver(this);
        QVERIFY(!menu->isRetainedForDragOperation());
        QVERIFY(!e.editor->isDragHighlighted());
        // Comparing the full list shows that each notification came exactly once, with the start
        // before the end.
        QCOMPARE(posted, (QStringList{Menu::DidStartDraggingFilterNotification, Menu::DidEndDraggingFilterNotification}));
        std::unique_ptr<QMimeData> mime(menu->mimeDataForRow(0));
        QCOMPARE(Menu::decodedFilterItem(mime->data(Menu::FilterItemMimeType)), e.item());
        // The menu has one item, so row 5 is out of range and yields null.
        QVERIFY(!menu->mimeDataForRow(5));
    }

    // Every results column a catalogue filter can express offers one: the item's filter finds
    // the object the cell belongs to and leaves out a second object of the same kind.
    void cellFiltersOfEveryColumn_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("title"); // a title ending in a space is a beginning only
        // The row name joins entity and column, for instance "Person LastName", which lets a
        // single case be picked out on the command line.
        const auto row = [](const char *entity, const char *column, const char *title) {
            QTest::addRow("%s %s", entity, column) << QString::fromLatin1(entity) << QString::fromLatin1(column)
                                                   << QString::fromUtf8(title);
        };
        row("Person", "LastName", "Last name is Miller");
        // The title holds only the year: the fixture's "3 MAR 1850" is offered as "in 1850".
        row("Person", "BirthDate", "Birth date in 1850");
        // The wording speaks of any event, and DeathPlace uses it too. Both rows still single out
        // Anna, because her events are in Boston and Salem while Bob's only one is in Cork.
        row("Person", "BirthPlace", "Event at place is Boston");
        row("Person", "DeathDate", "Death date in 1910");
        row("Person", "DeathPlace", "Event at place is Salem");
        row("Person", "Gender", "Gender is female");
        // Anna is a partner in one family. Bob appears in that family only as a child and must not
        // match, so being a child does not count.
        row("Person", "FamilyCount", "Number of families is 1");
        row("Person", "Label", "Label is Red");
        row("Family", "FamilyName", "Family name is ");
        row("Family", "MarriageDate", "Marriage date in 1875");
        row("Family", "ChildCount", "Number of children is 1");
        row("PersonEvent", "EventType", "Event type is ");
        row("PersonEvent", "Date", "Event date in 1850");
        row("PersonEvent", "Place", "At place is Boston");
        row("PersonEvent", "Description", "Event description is at home");
        row("FamilyEvent", "EventType", "Event type is ");
        row("FamilyEvent", "Place", "At place is Boston");
        row("PersonFact", "FactType", "Fact type is ");
        row("PersonFact", "Value", "Fact value is Baker");
        row("Place", "PlaceName", "Place name is Boston");
        row("Place", "LocationName", "Location name is Boston");
        // Boston has two events, Anna's birth and the marriage; Salem has one, Anna's death.
        row("Place", "EventCount", "Number of events is 2");
        row("Source", "Title", "Title is Parish register");
        row("Source", "Author", "Author is Clerk");
        // The fixture inserts these objects as MediaURL, so the BaseMedia rows also need a fetch
        // for BaseMedia to return them.
        row("BaseMedia", "Title", "Title is Portrait");
        row("BaseMedia", "Date", "Media date in 1890");
        row("BaseMedia", "Description", "Media description is studio");
        row("PersonGroup", "GroupName", "Group name is Cousins");
        row("PersonGroup", "PersonCount", "Number of persons is 2");
        row("PersonGroup", "Description", "Group description is maternal");
    }

    // One fixture serves every row. For each entity it holds a pair of objects that differ in the
    // columns tested, by another value or by having none. When changing a value, check the other
    // rows that use the same object: birth alone supplies dates, places, a type and a description.
    void cellFiltersOfEveryColumn()
    {
        QFETCH(QString, entity);
        QFETCH(QString, column);
        QFETCH(QString, title);
        Editor e;
        ManagedObjectContext &c = e.context;
        c.addStandardObjectsIfMissing();
        const auto place = [&c](const char *name) {
            auto *p = static_cast<Place *>(c.createNewPlace());
            p->setPlaceName(QString::fromLatin1(name));
            return p;
        };
        Place *boston = place("Boston"), *salem = place("Salem"), *cork = place("Cork");
        const auto person = [&c](const char *first, const char *last, int gender) {
            Person *p = c.createNewPerson();
            p->setFirstName(QString::fromLatin1(first));
            p->setLastName(QString::fromLatin1(last));
            p->setGender(gender);
            return p;
        };
        Person *anna = person("Anna", "Miller", Person::Female);
        Person *bob = person("Bob", "Smith", Person::Male);
        Person *carl = person("Carl", "Jones", Person::Male);
        PersonEvent *birth = anna->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
        birth->setDate(QStringLiteral("3 MAR 1850"));
        birth->setAssignedPlace(boston);
        birth->setValue(QStringLiteral("eventDescription"), QStringLiteral("at home"));
        PersonEvent *death = anna->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"));
        death->setDate(QStringLiteral("1910"));
        death->setAssignedPlace(salem);
        // Bob gets a birth of his own, with a different year and place, so the birth rows must
        // leave him out by comparing values and not merely because he has no event.
        PersonEvent *bobBirth = bob->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
        bobBirth->setDate(QStringLiteral("1900"));
        bobBirth->setAssignedPlace(cork);
        BaseObject *label = c.insertNewObject(QStringLiteral("Label"));
        label->setValue(QStringLiteral("name"), QStringLiteral("Red"));
        anna->assignLabel(label);
        // The first argument is the man and the second the woman, and either may be null, as this
        // family and carls show.
        Family *annas = c.createNewFamilyWithMan(nullptr, anna);
        annas->setToMany(QStringLiteral("children"), {bob});
        FamilyEvent *marriage = annas->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
        marriage->setDate(QStringLiteral("1875"));
        marriage->setAssignedPlace(boston);
        // This family has no marriage and no children, so it offers nothing for MarriageDate and
        // serves as the counterexample for ChildCount.
        Family *carls = c.createNewFamilyWithMan(carl, nullptr);
        FamilyEvent *divorce = carls->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Divorce"));
        divorce->setAssignedPlace(cork);
        BaseObject *baker = anna->addNewFactWithConclusionTypeIdentifier(QStringLiteral("_PersonFact_Occupation"),
                                                                         QStringLiteral("Baker"));
        BaseObject *nationality = bob->addNewFactWithConclusionTypeIdentifier(QStringLiteral("_PersonFact_Nationality"),
                                                                              QStringLiteral("Irish"));
        // A null key skips the second attribute, and text is then not read.
        const auto titled = [&c](const QString &entityName, const char *title, const char *key, const char *text) {
            BaseObject *o = c.insertNewObject(entityName);
            o->setValue(QStringLiteral("title"), QString::fromLatin1(title));
            if (key)
                o->setValue(QString::fromLatin1(key), QString::fromLatin1(text));
            return o;
        };
        // The trailing underscore is needed because register is a reserved word in C++.
        BaseObject *register_ = titled(QStringLiteral("Source"), "Parish register", "author", "Clerk");
        BaseObject *census = titled(QStringLiteral("Source"), "Census", nullptr, nullptr);
        BaseObject *portrait = titled(QStringLiteral("MediaURL"), "Portrait", "mediaDescription", "studio");
        portrait->setValue(QStringLiteral("date"), QStringLiteral("1890"));
        BaseObject *map = titled(QStringLiteral("MediaURL"), "Map", nullptr, nullptr);
        BaseObject *cousins = c.insertNewObject(QStringLiteral("PersonGroup"));
        cousins->setValue(QStringLiteral("name"), QStringLiteral("Cousins"));
        cousins->setValue(QStringLiteral("groupDescription"), QStringLiteral("maternal"));
        cousins->setToMany(QStringLiteral("persons"), {anna, bob});
        BaseObject *friends = c.insertNewObject(QStringLiteral("PersonGroup"));
        friends->setValue(QStringLiteral("name"), QStringLiteral("Friends"));
        c.processPendingChanges();

        // In each pair the first object must be found and the second left out. A new entity in the
        // data rows needs an entry here, since value() returns two null pointers for an unknown
        // name.
        const QHash<QString, std::pair<BaseObject *, BaseObject *>> objects = {
            {QStringLiteral("Person"), {anna, bob}},
            {QStringLiteral("Family"), {annas, carls}},
            {QStringLiteral("PersonEvent"), {birth, death}},
            {QStringLiteral("FamilyEvent"), {marriage, divorce}},
            {QStringLiteral("PersonFact"), {baker, nationality}},
            {QStringLiteral("Place"), {boston, salem}},
            {QStringLiteral("Source"), {register_, census}},
            {QStringLiteral("BaseMedia"), {portrait, map}},
            {QStringLiteral("PersonGroup"), {cousins, friends}},
        };
        const auto [found, other] = objects.value(entity);
        SearchPaneController controller(&c);
        const QVariantList items = controller.contextMenuFilterItemsForObject(found, column);
        QCOMPARE(items.size(), 1);
        const QVariantMap item = items.first().toMap();
        const QString shown = item.value(Menu::LocalizedTitleKey).toString();
        if (title.endsWith(QLatin1Char(' ')))
            QVERIFY2(shown.startsWith(title) && shown.size() > title.size(), qPrintable(shown));
        else
            QCOMPARE(shown, title);
        // Through the pasteboard and into an editor of the entity, as a drop would.
        e.editor->newScopeWithEmptyFiltersContainerForEntityName(entity, {});
        std::unique_ptr<QMimeData> mime(mimeFor(item));
        // An empty map stands for refusal, so the item has to survive both decoding and the
        // editor's own checks before it is appended.
        const QVariantMap decoded = e.editor->acceptedFilterItemFromMimeData(mime.get());
        QVERIFY(!decoded.isEmpty());
        QVERIFY(e.editor->appendFilterItemToRoot(decoded));
        FetchRequest request;
        request.entityName = entity;
        request.predicate = e.controller()->filtersContainer()->predicate();
        const ObjectList matches = c.fetch(request);
        // Tests membership and not the exact result, because further objects may rightly match:
        // for "Number of events is 2" Cork qualifies too, with Bob's birth and the divorce.
        QVERIFY(std::find(matches.begin(), matches.end(), found) != matches.end());
        QVERIFY(std::find(matches.begin(), matches.end(), other) == matches.end());
        // The second object offers its own value, or nothing where it has none.
        for (const QVariant &otherItem : controller.contextMenuFilterItemsForObject(other, column))
            QVERIFY(otherItem.toMap().value(Menu::LocalizedTitleKey).toString() != shown);
    }

    // The short path without mime data: the item goes from the controller straight into the
    // editor. The context holds one person, so a count of 1 means that the predicate matches her.
    void cellValuesBecomeFilterItems()
    {
        Editor e;
        Person *person = e.context.createNewPerson();
        person->setLastName(QStringLiteral("Miller"));
        person->setGender(Person::Female);
        e.context.processPendingChanges();
        SearchPaneController controller(&e.context);
        const QVariantList lastName = controller.contextMenuFilterItemsForObject(person, QStringLiteral("LastName"));
        QCOMPARE(lastName.size(), 1);
        const QVariantMap item = lastName.first().toMap();
        QCOMPARE(item.value(Menu::LocalizedTitleKey).toString(), QStringLiteral("Last name is Miller"));
        QVERIFY(e.editor->acceptsFilterItem(item));
        QVERIFY(e.editor->appendFilterItemToRoot(item));
        FetchRequest request;
        request.entityName = QStringLiteral("Person");
        request.predicate = e.controller()->filtersContainer()->predicate();
        QCOMPARE(e.context.countForFetchRequest(request), 1);
        QCOMPARE(controller.contextMenuFilterItemsForObject(person, QStringLiteral("Gender")).size(), 1);
        // No value, or a column no filter expresses: nothing to offer.
        QVERIFY(controller.contextMenuFilterItemsForObject(person, QStringLiteral("FirstName")).isEmpty());
        QVERIFY(controller.contextMenuFilterItemsForObject(person, QStringLiteral("HasMedia")).isEmpty());
    }
};

// The .moc include after this is required because the Q_OBJECT class is defined in a .cpp; without
// it the class's meta-object code would be missing at link time.
ALR_TEST_MAIN(TestFilterDragAndDrop)
#include "tst_filterdraganddrop.moc"
