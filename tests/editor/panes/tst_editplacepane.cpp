// The place pane in a main window: opened from the sidebar over the sample tree and a large
// tree, the map column lent to the place editor (pin, placeholder, dimming, the pool), the
// column and splitter arithmetic of both layouts, the coordinate popover; and pictures.

#include "app/tst_mainwindow_fixture.h"
#include "controls/PlaceholderView.h"
#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneClass.h"
#include "core/places/PlaceLookupController.h"
#include "corewidgets/MKMapViewFactory.h"
#include "corewidgets/MapCanvasView.h"
#include "editor/panes/EditPlacePane.h"
#include "editor/widgets/CoordinateWidget.h"
#include "freeform/FreeformControlsLabelControl.h"
#include "panes/BaseFloatingWidget.h"
#include "entry/EntrySheetRegistrations.h"
#include "panes/SheetRegistry.h"
#include "entry/PlaceConvertToPlaceDetailSheet.h"
#include "panes/BaseSheetWindow.h"
#include "core/ProgressWindowProtocol.h"
#include "platform/widgets/AlertPresenter.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/UserDefaults.h"
#include "support/GazetteerFixture.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

// Called between an action and the checks that depend on it, so the waiting length is set in one
// place for the whole file.
void settle()
{
    MainWindowFixture::ShownWindow::settle(120);
}

// Compares only the start of the name, case included, and returns the first match in the order the
// context lists its places, so a prefix has to be distinctive. Null when nothing matches; most
// tests check that before going on.
Place *placeNamed(ManagedObjectContext *context, const QString &start)
{
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Place")))
        if (static_cast<Place *>(object)->placeName().startsWith(start))
            return static_cast<Place *>(object);
    return nullptr;
}

// A main window over the sample (or a synthetic) tree with the Places function opened.
struct PlacePaneWindow
{
    // The order matters: the tree is filled first, then the context is made read-only if asked,
    // and the pane is opened last, so it is built over finished data and already in its final
    // editing state. With syntheticPersons at 0 the sample tree is imported.
    explicit PlacePaneWindow(int syntheticPersons = 0, bool readOnly = false) : shown(false, QSize(1300, 820))
    {
        context = shown.context.get();
        if (syntheticPersons > 0) {
            // The generated persons are no user action, so none of them may be registered for
            // undo. Registration is on again before the pane opens, and the tests can undo what
            // they do themselves.
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = syntheticPersons;
            SyntheticTreeGenerator::generate(context, options);
            context->setUndoRegistrationEnabled(true);
        } else {
            SampleTreeFixture::importSampleTree(context);
        }
        context->processPendingChanges();
        context->setReadOnly(readOnly);
        window = shown.window.get();
        window->selectFunctionWithIdentifier(QStringLiteral("EditPlace"));
        settle();
        settle();
    }
    // Looked up at each call, not stored. The cast gives null when the current pane is of another
    // class, and column() and map() pass that null on, so a test that checks pane() or map() first
    // fails with a clear message instead of a crash.
    EditPlacePane *pane() const
    {
        return qobject_cast<EditPlacePane *>(window->pathPaneContainerController()->currentPaneController());
    }
    EditPlacePane_MapSubView *column() const { return pane() ? pane()->mapView() : nullptr; }
    MapCanvasView *map() const { return column() ? column()->mapView() : nullptr; }
    // Goes straight to the edit controller instead of clicking in the list. Null is a valid
    // argument and leaves the pane without a place.
    void show(BaseObject *place)
    {
        pane()->placeEditController()->setNewContentProviderWithRootObject(place);
        settle();
    }

    // Owns the context and the window; the two raw pointers below only borrow from it and are good
    // for as long as this struct lives. Leaving a test's scope therefore closes the window, which
    // mapReturnsToThePool() relies on.
    MainWindowFixture::ShownWindow shown;
    ManagedObjectContext *context = nullptr;
    MainWindow *window = nullptr;
};

} // namespace

// Each test that needs the pane builds its own window and tree, so no places carry over. What does
// outlive a test is process-wide: the layout setting, the pool of map views, the sheet registry,
// the path of the lookup controller and the dark appearance. A test that changes one of these has
// to put it back.
class TestEditPlacePane : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row. The layout setting written by
    // some tests is removed here, so the next window opens in the default layout, which several
    // tests take to be the vertical one.
    void cleanup() { UserDefaults::standardUserDefaults().removeObjectForKey(EditPlacePane::VerticalLayoutDefaultsKey); }
    void verticalLayoutArithmetic_data();
    void verticalLayoutArithmetic();
    void splitterLimits();
    void opensOverTheSampleTreeWithItsPin();
    void placeholderFollowsTheCoordinate();
    void placeholderForAPlaceDetail();
    void noPlaceDimsWithoutPlaceholder();
    void mapReturnsToThePool();
    void horizontalLayoutPutsTheMapUnderTheEditor();
    void hiddenListGivesTheMapTheRightEdge_data();
    void hiddenListGivesTheMapTheRightEdge();
    void readOnlyHasNoExtraButtonsAndDisabledMenu();
    void convertingSelectsTheTargetPlace();
    void duplicatesButtonSearchesForTheSelectedPlace();
    void geoNameIDsCompletionAlertNeedsBothTexts_data();
    void geoNameIDsCompletionAlertNeedsBothTexts();
    void geoNameIDsFromTheFurtherActionsMenu();
    void aTypedDistantCoordinateClearsTheGeoNameID();
    void opensOverALargeTree();
    void coordinatePopoverWrites();
    void coordinatePopoverRefusesBadText();
    void coordinatePopoverLeavesDeletedPlaces();
    void screenshots_data();
    void screenshots();
};

// "list" is the x of the splitter between map and list, "map" the x of the one between editor and
// map. At 1000 the editor is 400 wide, the map 349 and the list 249, with one pixel for each
// splitter. The list column stays 249 wide in these rows, but the map splitter does not simply
// grow with the width: 800 gives 250, while 700 gives 300.
void TestEditPlacePane::verticalLayoutArithmetic_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("map");
    QTest::newRow("1000") << 1000 << 750 << 400;
    QTest::newRow("800") << 800 << 550 << 250;
    QTest::newRow("700") << 700 << 450 << 300;
    // 300 would leave the map 49 wide; the splitter gives way so that it keeps 100.
    QTest::newRow("600") << 600 << 350 << 249;
}

void TestEditPlacePane::verticalLayoutArithmetic()
{
    QFETCH(int, width);
    QFETCH(int, list);
    QFETCH(int, map);
    // The list splitter is placed first because the map splitter is derived from it.
    const int p = EditPlacePane::placeListSplitterPosition(true, width, 0);
    QCOMPARE(p, list);
    QCOMPARE(EditPlacePane::mapVerticalSplitterPosition(width, 0, p), map);
    // The space between the splitters less the one pixel of the left one. At 600 this is 350 - 249
    // - 1 = 100, just the minimum.
    QVERIFY(p - map - 1 >= EditPlacePane::MinimumMapWidth);
    if (width == 1000) {
        QCOMPARE(p - map - 1, 349); // the map column
        QCOMPARE(width - p - 1, 249); // the list column
    }
}

// Pure arithmetic without a window. The offset of the list splitter is limited separately for the
// two layouts: -80 becomes -50 and 90 becomes 70 in the vertical one, and -300 becomes -200 in the
// other.
void TestEditPlacePane::splitterLimits()
{
    QCOMPARE(EditPlacePane::limitedPlaceListOffset(true, -80), -50);
    QCOMPARE(EditPlacePane::limitedPlaceListOffset(true, 90), 70);
    QCOMPARE(EditPlacePane::limitedPlaceListOffset(false, -300), -200);
    // At the same width of 1000 the vertical layout puts this splitter at 750, so the two layouts
    // must not share one expected value.
    QCOMPARE(EditPlacePane::placeListSplitterPosition(false, 1000, 0), 740);
    // Without an offset the map starts at half the height. For a height of 800 an offset of -300
    // would lead to 100 and is held at 200, and one of 300 would lead to 700 and is held at 600.
    QCOMPARE(EditPlacePane::mapSplitterPosition(800, 0), 400);
    QCOMPARE(EditPlacePane::mapSplitterPosition(800, -300), 200);
    QCOMPARE(EditPlacePane::mapSplitterPosition(800, 300), 600);
    // A drag past a limit stops at it instead of drifting on.
    QCOMPARE(EditPlacePane::draggedMapSplitterOffset(0, -150, 400, 300, 450), -100);
    // From 400 a drag of 80 would reach 480; the upper limit of 450 leaves an offset of 50. In the
    // next line nothing is cut, so the earlier offset and the drag simply add up: 10 + 20 = 30.
    QCOMPARE(EditPlacePane::draggedMapSplitterOffset(0, 80, 400, 300, 450), 50);
    QCOMPARE(EditPlacePane::draggedMapSplitterOffset(10, 20, 400, 300, 450), 30);
}

void TestEditPlacePane::opensOverTheSampleTreeWithItsPin()
{
    PlacePaneWindow w;
    QVERIFY(w.pane());
    QVERIFY(w.map());
    Place *truro = placeNamed(w.context, QStringLiteral("Truro"));
    QVERIFY(truro && truro->coordinate());
    w.show(truro);
    // The pin stands for the place being edited, so there is one marker although the tree holds
    // more places.
    QCOMPARE(w.map()->markers().size(), 1);
    // The marker keeps a projected map point, which has to be turned back into degrees before
    // comparing. In the result x is the latitude and y the longitude; y + 5.051 is near zero
    // because the longitude is west, hence negative.
    const QPointF pin = MapProjection::mercatorCoordinate(w.map()->markers().first().point);
    QVERIFY(std::abs(pin.x() - 50.2632) < 1e-6);
    QVERIFY(std::abs(pin.y() + 5.051) < 1e-6);
    // The region only has to be around the pin, so the tolerance is far wider than for the pin
    // itself.
    QVERIFY(std::abs(w.map()->region().centerLatitude - 50.2632) < 0.2);
    QCOMPARE(w.map()->mapAlpha(), 1.0);
    QVERIFY(w.map()->isZoomEnabled() && w.map()->isScrollEnabled());
    QVERIFY(!w.column()->placeholderView());
    // The columns side by side: editor, map, list.
    FunctionPaneContainerView *container = w.pane()->functionPaneContainerView();
    const QRect bounds = container->rect();
    // The expected rectangle comes from the same static functions that verticalLayoutArithmetic()
    // checks with fixed numbers. The map begins one pixel after its splitter and ends just before
    // the list splitter: in a container 1000 wide, x 401 and width 349.
    const int p = EditPlacePane::placeListSplitterPosition(true, bounds.width(), 0);
    const int v = EditPlacePane::mapVerticalSplitterPosition(bounds.width(), 0, p);
    QCOMPARE(w.pane()->rectOfSubViewController(w.column(), bounds, container),
             QRect(v + 1, bounds.y(), p - v - 1, bounds.height()));
    // The controls stay at their distances from the map's top after a resize.
    w.window->resize(1200, 760);
    settle();
    // QRect::bottom() is the last row inside the rectangle, one less than y plus height, so 1 is
    // added. The offsets are thus distances from the top of the map to the lower edge of each
    // control.
    QCOMPARE(w.map()->zoomControl()->geometry().bottom() + 1, EditPlacePane_MapSubView::ZoomControlOffset);
    QCOMPARE(w.map()->compassControl()->geometry().bottom() + 1, EditPlacePane_MapSubView::CompassOffset);
    QCOMPARE(w.map()->attributionLabel()->geometry().bottom() + 1, EditPlacePane_MapSubView::AttributionOffset);
}

void TestEditPlacePane::placeholderFollowsTheCoordinate()
{
    PlacePaneWindow w;
    // A new place has no coordinate until createCoordinate() is called, which is the state this
    // test needs. Two such places are made, to switch from one to the other.
    Place *bare = static_cast<Place *>(w.context->createNewPlace());
    bare->setPlaceName(QStringLiteral("Nowhere Particular"));
    Place *other = static_cast<Place *>(w.context->createNewPlace());
    other->setPlaceName(QStringLiteral("Elsewhere"));
    w.context->processPendingChanges();
    w.show(bare);
    PlaceholderView *placeholder = w.column()->placeholderView();
    QVERIFY(placeholder);
    QCOMPARE(placeholder->title(), QStringLiteral("No Coordinates"));
    // Kept to show below that the switch to the other place leaves the text alone.
    const QString firstMessage = placeholder->message();
    QCOMPARE(placeholder->userInfo().toMap().value(QStringLiteral("place")).value<BaseObject *>(), bare);
    QCOMPARE(w.map()->mapAlpha(), EditPlacePane_MapSubView::DimmedAlpha);
    QVERIFY(!w.map()->isZoomEnabled() && !w.map()->isScrollEnabled());
    // The lookup is not available here: its button says so rather than doing nothing.
    QVERIFY(placeholder->button() && !placeholder->button()->isEnabled());
    // Another place without coordinate keeps the placeholder, only its user info changes.
    w.show(other);
    // The pointers are compared: the placeholder already on screen has to be reused, not replaced
    // by an equal one.
    QCOMPARE(w.column()->placeholderView(), placeholder);
    QCOMPARE(placeholder->message(), firstMessage);
    QCOMPARE(placeholder->userInfo().toMap().value(QStringLiteral("place")).value<BaseObject *>(), other);
    // Typing a coordinate brings the map back at once.
    Coordinate *c = other->createCoordinate();
    c->setLatitude(-33.0472);
    c->setLongitude(-71.6127);
    // There is no show() after this. The column has to learn of the new coordinate from the
    // processed changes of the context alone.
    w.context->processPendingChanges();
    settle();
    QVERIFY(!w.column()->placeholderView());
    QCOMPARE(w.map()->mapAlpha(), 1.0);
    QVERIFY(w.map()->isZoomEnabled() && w.map()->isScrollEnabled());
    QCOMPARE(w.map()->markers().size(), 1);
    // Resizing lays the placeholder out again over the whole column.
    w.show(bare);
    w.window->resize(1100, 700);
    settle();
    QVERIFY(w.column()->placeholderView());
    // The view around the placeholder is what must fill the column, so the parent is measured and
    // not the placeholder itself.
    QCOMPARE(w.column()->placeholderView()->parentWidget()->size(), w.column()->contentView()->size());
}

void TestEditPlacePane::placeholderForAPlaceDetail()
{
    PlacePaneWindow w;
    Place *bare = static_cast<Place *>(w.context->createNewPlace());
    bare->setPlaceName(QStringLiteral("Nowhere Particular"));
    // Like the place itself, the new detail has no coordinate.
    BaseObject *detail = bare->addNewPlaceDetail(QStringLiteral("The Old Mill"));
    w.context->processPendingChanges();
    EditPlaceController *controller = w.pane()->placeEditController();
    // A detail without coordinate: the message for details, the place and the detail in the
    // user info.
    w.column()->editPlaceControllerWantsAssociatedMapKitViewToUpdateForNoCoordinatePresent(controller, bare, detail);
    PlaceholderView *placeholder = w.column()->placeholderView();
    QVERIFY(placeholder);
    const QString detailMessage = placeholder->message();
    QVERIFY(!detailMessage.isEmpty());
    QVariantMap info = placeholder->userInfo().toMap();
    QCOMPARE(info.value(QStringLiteral("place")).value<BaseObject *>(), bare);
    QCOMPARE(info.value(QStringLiteral("placeDetail")).value<BaseObject *>(), detail);
    // Used here only to take the placeholder away, although the place still has no coordinate. The
    // message is chosen when a placeholder is created, so the text for a place can be seen only
    // after the one for the detail is gone.
    w.column()->editPlaceControllerWantsAssociatedMapKitViewToUpdateForCoordinatePresent(controller, bare, nullptr);
    QVERIFY(!w.column()->placeholderView());
    // From a place without coordinate to a detail without one: the placeholder stays with its
    // first message; only the user info follows.
    w.column()->editPlaceControllerWantsAssociatedMapKitViewToUpdateForNoCoordinatePresent(controller, bare, nullptr);
    placeholder = w.column()->placeholderView();
    QVERIFY(placeholder);
    const QString placeMessage = placeholder->message();
    // Without this check the comparison after the next call would prove nothing: with equal texts
    // a kept message and a changed one would look the same.
    QVERIFY(placeMessage != detailMessage);
    w.column()->editPlaceControllerWantsAssociatedMapKitViewToUpdateForNoCoordinatePresent(controller, bare, detail);
    QCOMPARE(w.column()->placeholderView(), placeholder);
    QCOMPARE(placeholder->message(), placeMessage);
    info = placeholder->userInfo().toMap();
    QCOMPARE(info.value(QStringLiteral("placeDetail")).value<BaseObject *>(), detail);
    QCOMPARE(w.map()->mapAlpha(), EditPlacePane_MapSubView::DimmedAlpha);
}

// The third state of the column. A coordinate gives a bright, movable map with a pin; a place
// without one gives a dimmed map under a placeholder; no place at all gives a dimmed, locked map
// with neither placeholder nor pin.
void TestEditPlacePane::noPlaceDimsWithoutPlaceholder()
{
    PlacePaneWindow w;
    w.show(nullptr);
    QVERIFY(!w.column()->placeholderView());
    QCOMPARE(w.map()->mapAlpha(), EditPlacePane_MapSubView::DimmedAlpha);
    QVERIFY(!w.map()->isZoomEnabled() && !w.map()->isScrollEnabled());
    QVERIFY(w.map()->markers().isEmpty());
}

void TestEditPlacePane::mapReturnsToThePool()
{
    MKMapViewFactory &pool = MKMapViewFactory::mapViewFactory();
    // Earlier tests in the same process may have left views in the pool, so the checks are
    // relative to this count.
    const int before = pool.unusedViewCount();
    // A QPointer turns null when its object is destroyed. That it is still set after the block
    // shows that the map view outlived the window it was lent to.
    QPointer<MapCanvasView> map;
    {
        PlacePaneWindow w;
        map = w.map();
        QVERIFY(map);
        // Opening the pane takes one view from the pool, or makes a new one when the pool is
        // empty. With 2 unused views before, 1 is left; with 0 it stays at 0, hence the max().
        QCOMPARE(pool.unusedViewCount(), std::max(0, before - 1));
    }
    QVERIFY(map);
    // Without a parent no widget can take the view down with it. Markers and dimming must be gone
    // as well, or the next pane would start with the look of the last one.
    QVERIFY(!map->parentWidget());
    QVERIFY(map->markers().isEmpty());
    QCOMPARE(map->mapAlpha(), 1.0);
    // The view comes back even if it was newly made: 2 before gives 2 again, 0 before gives 1.
    QCOMPARE(pool.unusedViewCount(), std::max(before, 1));
    // The next borrower gets the same view back.
    QCOMPARE(pool.getUnusedOrNewMapKitView(), map.data());
    // The check above has borrowed the view once more, so it is handed back and the pool ends as
    // it was before that check.
    pool.returnMapKitView(map);
}

void TestEditPlacePane::horizontalLayoutPutsTheMapUnderTheEditor()
{
    // Must be set before the window is built, because the pane is created in the constructor of
    // PlacePaneWindow.
    UserDefaults::standardUserDefaults().setBool(EditPlacePane::VerticalLayoutDefaultsKey, false);
    PlacePaneWindow w;
    QVERIFY(w.pane());
    FunctionPaneContainerView *container = w.pane()->functionPaneContainerView();
    const QRect bounds = container->rect();
    const int p = EditPlacePane::placeListSplitterPosition(false, bounds.width(), 0);
    const int m = EditPlacePane::mapSplitterPosition(bounds.height(), 0);
    // Here the map takes the lower part of the editor's column, from m down to the bottom and as
    // wide as the list splitter allows. Unlike in the vertical layout, the rectangle starts at the
    // splitter position itself, without the extra pixel.
    QCOMPARE(w.pane()->rectOfSubViewController(w.column(), bounds, container),
             QRect(bounds.x(), m, p, bounds.height() - m));
    QCOMPARE(w.pane()->contentInsetsToUseForEditControllerView().bottom(), 0);
    // The two layouts use different identifiers for the map splitter, and only that of the current
    // layout may exist.
    QVERIFY(container->splitterForIdentifier(EditPlacePane::MapSplitterIdentifier));
    QVERIFY(!container->splitterForIdentifier(EditPlacePane::MapVerticalSplitterIdentifier));
}

void TestEditPlacePane::hiddenListGivesTheMapTheRightEdge_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("vertical") << true;
    QTest::newRow("map under the editor") << false;
}

void TestEditPlacePane::hiddenListGivesTheMapTheRightEdge()
{
    QFETCH(bool, vertical);
    // As in the other layout tests, the setting has to be there before the window opens; cleanup()
    // removes it after each row.
    UserDefaults::standardUserDefaults().setBool(EditPlacePane::VerticalLayoutDefaultsKey, vertical);
    PlacePaneWindow w;
    QVERIFY(w.pane());
    FunctionPaneContainerView *container = w.pane()->functionPaneContainerView();
    const QString list = w.pane()->sectionedListSubViewControllerNameForSide();
    QVERIFY(container->splitterForIdentifier(EditPlacePane::PlaceListSplitterIdentifier));
    container->hideSubViewControllerWithName(list);
    settle();
    // The splitter belongs to the list and goes with it. If it stayed, the map would still end
    // there.
    QVERIFY(!container->splitterForIdentifier(EditPlacePane::PlaceListSplitterIdentifier));
    const QRect bounds = container->rect();
    const QRect map = w.pane()->rectOfSubViewController(w.column(), bounds, container);
    QCOMPARE(map.right(), bounds.right());
    // Only in this layout do editor and map share a column. In the vertical one the map lies to
    // the right of the editor, which therefore does not reach the edge.
    if (!vertical) {
        // The editor above the map reaches the right edge too.
        auto *editor = container->functionPaneSubViewControllerWithName(EditPlacePane::EditColumnClassName);
        QVERIFY(editor);
        QCOMPARE(w.pane()->rectOfSubViewController(editor, bounds, container).right(), bounds.right());
    }
    container->showSubViewControllerWithName(list);
    settle();
    QVERIFY(container->splitterForIdentifier(EditPlacePane::PlaceListSplitterIdentifier));
}

void TestEditPlacePane::readOnlyHasNoExtraButtonsAndDisabledMenu()
{
    // The first argument keeps the sample tree, the second makes the context read-only before the
    // pane is opened.
    PlacePaneWindow w(0, true);
    QVERIFY(w.pane());
    QVERIFY(w.pane()->unavailableButtons().isEmpty());
    QVERIFY(!w.pane()->associatedMapKitConfigurationButton());
    // The caller owns the menu it gets, so it is held in a unique_ptr.
    std::unique_ptr<QMenu> menu(w.pane()->menuForFurtherActionsBottomBarButton());
    // An empty menu would let the loop below pass without checking anything.
    QVERIFY(!menu->actions().isEmpty());
    for (QAction *action : menu->actions())
        QVERIFY2(action->isSeparator() || !action->isEnabled(), qPrintable(action->text()));
}

void TestEditPlacePane::convertingSelectsTheTargetPlace()
{
    // Registered before the window opens, so that the conversion further down finds its sheet.
    EntrySheetRegistrations::registerSheets();
    PlacePaneWindow w;
    QVERIFY(w.pane());
    Place *target = placeNamed(w.context, QStringLiteral("Truro"));
    QVERIFY(target);
    auto *church = static_cast<Place *>(w.context->createNewPlace());
    church->setPlaceName(QStringLiteral("St Mary's Church"));
    w.context->processPendingChanges();
    w.show(church);
    // The conversion takes no argument and works on the selected place, so the selection is
    // checked first.
    QCOMPARE(w.pane()->selectedPlace(), church);
    w.pane()->convertSelectedPlaceToPlaceDetail();
    settle();
    PlaceConvertToPlaceDetailSheet *sheet = nullptr;
    // The sheet is reached through its window: each widget is tried as a BaseSheetWindow, and the
    // sheet inside is then tried for the wanted class.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *window = qobject_cast<BaseSheetWindow *>(widget))
            if (auto *found = qobject_cast<PlaceConvertToPlaceDetailSheet *>(window->baseSheet()))
                sheet = found;
    QVERIFY(sheet);
    // Stands for the user's choice of the target in the inspector of the sheet. It has to come
    // before commit(), which uses it.
    sheet->segmentedInspectorViewDidSelectObjects(sheet->segmentedInspectorView(), {target});
    sheet->commit();
    settle();
    // The pointer can still be read here: deletion marks the object and does not free it at once.
    // The pane must have moved on to the target and not stay on the deleted place.
    QVERIFY(church->isDeleted());
    QCOMPARE(w.pane()->selectedPlace(), target);
    QCOMPARE(w.pane()->placeEditController()->place(), target);
}

// With the duplicates sheet available, the button asks for it with the selected place.
void TestEditPlacePane::duplicatesButtonSearchesForTheSelectedPlace()
{
    // The factory below fills this list by reference, so the list must outlive the registration,
    // which is taken back at the end of the test.
    QList<SheetRequest> requests;
    const QString sheetName = QStringLiteral("MergeDuplicateEntriesSheet");
    // Instead of a real sheet the factory notes the request and returns an empty pointer, so
    // nothing opens over the window and the request can be examined.
    SheetRegistry::instance().registerClass(sheetName, [&requests](const SheetRequest &request) {
        requests << request;
        return std::unique_ptr<BaseSheet>();
    });
    {
        PlacePaneWindow w;
        QVERIFY(w.pane());
        Place *truro = placeNamed(w.context, QStringLiteral("Truro"));
        QVERIFY(truro);
        w.show(truro);
        // Brings the button up to date with the place just shown before its state is read.
        w.pane()->updateBottomBarButtonStates();
        ButtonBarButton *button = w.pane()->duplicatePlacesButton();
        QVERIFY(button && button->isVisible() && button->isEnabled());
        QVERIFY(button->toolTip().isEmpty());
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.front().entityName, QStringLiteral("Place"));
        // Exactly the selected place is handed over, not the whole list of places.
        QCOMPARE(requests.front().objects, ObjectList{truro});
    }
    SheetRegistry::instance().unregisterClass(sheetName);
}

// All four combinations of present and empty texts; only the row with both expects an alert.
void TestEditPlacePane::geoNameIDsCompletionAlertNeedsBothTexts_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<bool>("shown");
    QTest::newRow("both") << "12 places matched" << "3 places had no match." << true;
    QTest::newRow("no informative") << "12 places matched" << "" << false;
    QTest::newRow("no message") << "" << "3 places had no match." << false;
    QTest::newRow("neither") << "" << "" << false;
}

void TestEditPlacePane::geoNameIDsCompletionAlertNeedsBothTexts()
{
    QFETCH(QString, message);
    QFETCH(QString, informative);
    QFETCH(bool, shown);
    PlacePaneWindow w;
    EditPlacePane *pane = w.pane();
    QVERIFY(pane);
    EditPlaceController *controller = pane->placeEditController();
    // The pane is cast to the delegate interface so that both sides of the comparison are pointers
    // of the same type.
    QCOMPARE(controller->findPlaceGeoNameIDsDelegate(), static_cast<EditPlaceControllerFindPlaceGeoNameIDsDelegate *>(pane));
    QVERIFY(pane->canEditPlaceControllerAskUserToMatchGeoNameIDs(controller));
    // The controller borrows a progress window for the matching and returns it together with the
    // two result texts. It is the return that may open the alert, so the test plays both steps
    // without matching anything.
    std::shared_ptr<ProgressWindowProtocol> progress = pane->editPlaceControllerWantsProgressWindowForFindPlaceGeoNameIDs(controller);
    QVERIFY(progress);
    pane->editPlaceControllerReturnsProgressWindowForFindPlaceGeoNameIDs(controller, progress, message, informative);
    settle();
    QCOMPARE(pane->geoNameIDsCompletionAlert() != nullptr, shown);
    // The remaining checks read from the alert, which does not exist in these rows.
    if (!shown)
        return;
    AlertPresenter *alert = pane->geoNameIDsCompletionAlert();
    QVERIFY(alert->isOpen());
    QCOMPARE(alert->messageText(), message);
    QCOMPARE(alert->informativeText(), informative);
    // While the alert is on the window, the matching does not ask.
    QVERIFY(!pane->canEditPlaceControllerAskUserToMatchGeoNameIDs(controller));
    // Closing the alert has to lift the block again, or the matching could not ask any more in
    // this window.
    alert->abort();
    settle();
    QVERIFY(pane->canEditPlaceControllerAskUserToMatchGeoNameIDs(controller));
}

void TestEditPlacePane::geoNameIDsFromTheFurtherActionsMenu()
{
    QTemporaryDir dir;
    const QString gazetteer = GazetteerFixture::buildFixtureDatabase(dir.path());
    QVERIFY(!gazetteer.isEmpty());
    // The lookup controller is shared by the whole process and the database lies in a temporary
    // directory that goes with this test, so the path is withdrawn in the last line.
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(gazetteer);
    PlacePaneWindow w;
    QVERIFY(w.pane());
    // Without a place or detail with a coordinate there is nothing to match: the item is
    // disabled.
    for (BaseObject *coordinate : w.context->allObjectsOfEntity(QStringLiteral("Coordinate")))
        w.context->deleteObject(coordinate);
    w.context->processPendingChanges();
    {
        // The menu is requested anew after each change of the data; the one fetched here is gone
        // before the second is built.
        std::unique_ptr<QMenu> menu(w.pane()->menuForFurtherActionsBottomBarButton());
        QAction *match = menu->findChild<QAction *>(QStringLiteral("_EditPlacePane_FindGeoNameIDsButton"));
        QVERIFY(match);
        QVERIFY(!match->isEnabled());
    }
    // A place about a kilometre from the fixture's Springfield, Illinois.
    auto *place = static_cast<Place *>(w.context->createNewPlace());
    place->setValue(QStringLiteral("placeName"), QStringLiteral("Springfield"));
    // createCoordinate() attaches the coordinate to the place, so the next line reaches the same
    // one through coordinate().
    place->createCoordinate()->setLatitude(39.81);
    place->coordinate()->setLongitude(-89.65);
    w.context->processPendingChanges();
    // Creating the place and its coordinate must not be part of what undo() takes back below. The
    // open group is closed and the stack emptied, which leaves the matching as the only thing to
    // undo.
    w.context->closeUndoGroup();
    w.context->undoStack()->clear();
    std::unique_ptr<QMenu> menu(w.pane()->menuForFurtherActionsBottomBarButton());
    QAction *match = menu->findChild<QAction *>(QStringLiteral("_EditPlacePane_FindGeoNameIDsButton"));
    QVERIFY(match);
    QVERIFY(match->isEnabled());
    match->trigger();
    settle();
    // The ID of the Springfield entry in the fixture database.
    QCOMPARE(place->value(QStringLiteral("geoNameID")).toString(), QStringLiteral("1"));
    AlertPresenter *alert = w.pane()->geoNameIDsCompletionAlert();
    QVERIFY(alert && alert->isOpen());
    QVERIFY(alert->informativeText().contains(QStringLiteral("got a geographic ID")));
    alert->abort();
    settle();
    // One undo has to take back the whole matching.
    w.context->undo();
    QVERIFY(place->value(QStringLiteral("geoNameID")).toString().isEmpty());
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(QString());
}

// The latitude typed into the place's coordinate popover: far from every gazetteer entry the
// geographic ID goes, back near its entry it returns.
void TestEditPlacePane::aTypedDistantCoordinateClearsTheGeoNameID()
{
    QTemporaryDir dir;
    const QString gazetteer = GazetteerFixture::buildFixtureDatabase(dir.path());
    QVERIFY(!gazetteer.isEmpty());
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(gazetteer);
    PlacePaneWindow w;
    QVERIFY(w.pane());
    auto *place = static_cast<Place *>(w.context->createNewPlace());
    place->setValue(QStringLiteral("placeName"), QStringLiteral("Springfield"));
    place->createCoordinate()->setLatitude(39.81);
    place->coordinate()->setLongitude(-89.65);
    // Set by hand, so the place starts out with the ID of the entry it lies near.
    place->setValue(QStringLiteral("geoNameID"), QStringLiteral("1"));
    w.context->processPendingChanges();
    w.show(place);
    FreeformControlsCoordinateControl *latitude = nullptr;
    // There are controls for both parts of a coordinate; mode 0 is the one for the latitude, as in
    // the CoordinateWidget constructor calls of the other tests.
    for (auto *control : w.window->findChildren<FreeformControlsCoordinateControl *>())
        if (control->isVisible() && control->coordinateMode() == 0)
            latitude = control;
    QVERIFY(latitude);
    QVERIFY(latitude->isBordered());
    // Returns a bool because QVERIFY would leave only the lambda and let the test run on. The
    // caller wraps each call in QVERIFY instead.
    auto typeLatitude = [&](const QString &value) -> bool {
        // When the control has a bordered label, that label takes the click; otherwise the control
        // itself does.
        QWidget *label = latitude->borderedLabel() ? static_cast<QWidget *>(latitude->borderedLabel()) : latitude;
        QTest::mouseClick(label, Qt::LeftButton);
        settle();
        CoordinateWidget *popover = nullptr;
        for (BaseFloatingWidget *open : BaseFloatingWidget::currentWidgetsInWindow(w.window))
            if (auto *coordinate = dynamic_cast<CoordinateWidget *>(open))
                popover = coordinate;
        if (!popover)
            return false;
        QLineEdit *field = popover->decimalTextField();
        field->setFocus();
        // The old value is selected so that the typed text replaces it instead of being added to
        // it.
        field->selectAll();
        QTest::keyClicks(field, value);
        QTest::keyClick(field, Qt::Key_Return);
        popover->close();
        // Waits out the time in which a floating widget counts as very recently closed, so that
        // the click of the next call opens the popover again.
        QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
        return true;
    };
    // The longitude stays at -89.65, so the place moves almost 30 degrees south, more than 3000
    // kilometres from its entry.
    QVERIFY(typeLatitude(QStringLiteral("10")));
    QCOMPARE(place->coordinate()->latitude(), 10.0);
    QVERIFY(place->value(QStringLiteral("geoNameID")).toString().isEmpty());
    QVERIFY(typeLatitude(QStringLiteral("39.81")));
    QCOMPARE(place->value(QStringLiteral("geoNameID")).toString(), QStringLiteral("1"));
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(QString());
}

void TestEditPlacePane::opensOverALargeTree()
{
    PlacePaneWindow w(10000);
    QVERIFY(w.pane());
    QVERIFY(w.map());
    // show() is not called in this test, so the pane must have chosen a place by itself on
    // opening.
    QVERIFY(w.pane()->placeEditController()->place());
    QVERIFY(!TestSupport::grabToPng(w.window, QStringLiteral("editplacepane-large")).isEmpty());
}

void TestEditPlacePane::coordinatePopoverWrites()
{
    ManagedObjectContext context;
    auto *place = static_cast<Place *>(context.createNewPlace());
    {
        // The new place has no coordinate yet; the first value written through the widget has to
        // create it.
        CoordinateWidget widget(place, 0);
        widget.decimalTextField()->setText(QStringLiteral("48.5S"));
        // setText() does not count as editing in a QLineEdit, so the handler is called by hand,
        // here and after the other changes.
        widget.decimalValueChanged();
        QCOMPARE(place->coordinate()->latitude(), -48.5);
        // The degrees tab follows.
        QCOMPARE(widget.hoursTextField()->text(), QStringLiteral("48"));
        QCOMPARE(widget.minutesTextField()->text(), QStringLiteral("30"));
        QCOMPARE(widget.directionPopUpButton()->currentData().toInt(), 1);
        widget.hoursTextField()->setText(QStringLiteral("95"));
        widget.valueChanged();
        // 95 degrees are held at 89. The 30 minutes and the south remain from before, so the
        // result is -(89 + 30 / 60) = -89.5.
        QCOMPARE(place->coordinate()->latitude(), -89.5);
        // The field shows numbers in the user's locale, so the expected text is formatted the same
        // way and not written as a literal.
        QCOMPARE(widget.decimalTextField()->text(), QLocale().toString(-89.5, 'g', 12));
    }
    CoordinateWidget longitude(place, 1);
    QCOMPARE(longitude.directionPopUpButton()->itemData(0).toInt(), 1); // West first
    // A decimal comma is accepted and stored as a point, as the check for 12.5 shows.
    longitude.secondsTextField()->setText(QStringLiteral("12,5"));
    longitude.hoursTextField()->setText(QStringLiteral("200"));
    // Index and data differ in this menu: index 0 is West, whose data is 1.
    longitude.directionPopUpButton()->setCurrentIndex(0);
    longitude.valueChanged();
    // 200 degrees are held at 179. Only the sign of the whole value is checked below, since west
    // makes it negative.
    QCOMPARE(place->coordinate()->componentValue(QStringLiteral("longitudeDegrees")), QVariant("179"));
    QCOMPARE(place->coordinate()->componentValue(QStringLiteral("longitudeSeconds")), QVariant("12.5"));
    QVERIFY(place->coordinate()->longitude() < 0);
}

void TestEditPlacePane::coordinatePopoverRefusesBadText()
{
    ManagedObjectContext context;
    auto *place = static_cast<Place *>(context.createNewPlace());
    place->createCoordinate()->setLongitude(12);
    context.processPendingChanges();
    CoordinateWidget widget(place, 1);
    // No number at all, too far east and too far west. Since the text is restored each time, each
    // round starts from 12 again.
    for (const char *bad : {"east-ish", "190", "-181"}) {
        widget.decimalTextField()->setText(QLatin1String(bad));
        widget.decimalValueChanged();
        QCOMPARE(place->coordinate()->longitude(), 12.0);
        QCOMPARE(widget.decimalTextField()->text(), QStringLiteral("12")); // restored
    }
}

void TestEditPlacePane::coordinatePopoverLeavesDeletedPlaces()
{
    ManagedObjectContext context;
    auto *place = static_cast<Place *>(context.createNewPlace());
    auto *kept = static_cast<Place *>(context.createNewPlace());
    context.processPendingChanges();
    CoordinateWidget widget(place, 0);
    context.deleteObject(place);
    context.processPendingChanges();
    widget.decimalTextField()->setText(QStringLiteral("10"));
    widget.decimalValueChanged();
    // The widget lets go of the place once its deletion is processed, and the text entered after
    // that has nowhere to be written.
    QVERIFY(!widget.place());
    // Opening and closing without typing leaves a place without a coordinate.
    QWidget anchor;
    // The popover needs a visible view to attach to, so a bare widget is shown and waited for.
    anchor.resize(100, 30);
    anchor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anchor));
    // Widgets that are really shown are held by a shared_ptr in this file; those driven only
    // through calls live on the stack.
    auto popover = std::make_shared<CoordinateWidget>(kept, 0);
    popover->showAttachedToView(&anchor);
    settle();
    popover->hoursTextField()->setText(QStringLiteral("0"));
    popover->valueChanged(); // makes an empty coordinate
    QVERIFY(kept->coordinate());
    popover->close();
    settle();
    // Both outcomes count as removed: the place has let go of the coordinate, or still points to
    // one that is marked as deleted.
    QVERIFY(!kept->coordinate() || kept->coordinate()->isDeleted());
}

void TestEditPlacePane::screenshots_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("dark");
    // Gives four rows, each layout in light and dark.
    for (bool vertical : {true, false})
        for (bool dark : {false, true})
            QTest::addRow("%s %s", vertical ? "vertical" : "horizontal", dark ? "dark" : "light") << vertical << dark;
}

void TestEditPlacePane::screenshots()
{
    QFETCH(bool, vertical);
    QFETCH(bool, dark);
    // Layout and appearance are both set before the window is built, so it is drawn with them from
    // the start.
    UserDefaults::standardUserDefaults().setBool(EditPlacePane::VerticalLayoutDefaultsKey, vertical);
    TestSupport::setDarkAppearance(dark);
    PlacePaneWindow w;
    const QString suffix = QStringLiteral("%1-%2").arg(vertical ? "vertical" : "horizontal", dark ? "dark" : "light");
    // placeNamed() compares only the start, so the beginning of the name is enough.
    w.show(placeNamed(w.context, QStringLiteral("Valpara")));
    QVERIFY(!TestSupport::grabToPng(w.window, QStringLiteral("editplacepane-coordinate-") + suffix).isEmpty());
    Place *bare = static_cast<Place *>(w.context->createNewPlace());
    bare->setPlaceName(QStringLiteral("Unknown Farm"));
    w.context->processPendingChanges();
    w.show(bare);
    QVERIFY(!TestSupport::grabToPng(w.window, QStringLiteral("editplacepane-placeholder-") + suffix).isEmpty());
    // The popover does not depend on where the map lies, so pictures of it in one layout will do.
    if (vertical) {
        w.show(placeNamed(w.context, QStringLiteral("Yokohama")));
        auto popover = std::make_shared<CoordinateWidget>(w.pane()->placeEditController()->place(), 0);
        popover->showAttachedToView(w.map());
        settle();
        QVERIFY(popover->popover());
        // The popover is grabbed by itself, not as part of the window.
        QVERIFY(!TestSupport::grabToPng(popover->popover(), QStringLiteral("editplacepane-popover-") + suffix).isEmpty());
        popover->close();
    }
    // The appearance holds for the whole process, and cleanup() resets only the layout setting.
    TestSupport::setDarkAppearance(false);
}

ALR_TEST_MAIN(TestEditPlacePane)
#include "tst_editplacepane.moc"
