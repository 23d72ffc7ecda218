/*
 * Checks the lookup of places in a geographic database: the lookup view, its rows, the sheets
 * built around it and the widget for web images. initTestCase() builds a fixture database in a
 * temporary folder, points the shared PlaceLookupController at it and opens the window the tests
 * share. shownView() puts a view in that window, starts a search and waits for the results, after
 * which a test can select rows. Views and sheets are torn down by the test that made them, and a
 * test that points the shared controller elsewhere sets it back for the tests after it.
 */
#include "EntryTestSupport.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/places/EditEventPlaceController.h"
#include "core/places/PlaceConvertToPlaceDetailController.h"
#include "core/places/PlaceLookupBatchQueryController.h"
#include "corewidgets/MapCanvasView.h"
#include "entry/BatchPlaceLookupSheet.h"
#include "entry/BatchPlaceLookupSheetCellView.h"
#include "entry/EditEventPlaceSheet.h"
#include "entry/EditEventPlaceSheetLookupNewPlaceSection.h"
#include "entry/EditEventPlaceSheetSelectExistingPlaceSection.h"
#include "entry/PlaceConvertToPlaceDetailSheet.h"
#include "entry/PlaceLookupCellView.h"
#include "entry/PlaceLookupSheet.h"
#include "entry/PlaceLookupView.h"
#include "entry/PlaceWebLinksResultImageWidget.h"
#include "editor/renderer/EditControllerView.h"
#include "configuration/ConfigurationView.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/places/PlaceLookupControllerResultPlacePreviewEditController.h"
#include "lists/inspector/SegmentedInspectorSectionedBaseListContentView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "platform/UserDefaults.h"
#include "support/GazetteerFixture.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"
#include "welcome/ContentDownloadManagerDownloadsView.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>

namespace {

// Keeps the reports as counts and pairs. The pointers in the pairs are not owned: they are good as
// long as the test's context is.
class Recorder : public PlaceLookupViewDelegate
{
public:
    int canCommitChanges = 0;
    int doubleClicks = 0;
    QList<std::pair<Place *, BaseObject *>> added;
    void placeLookupViewDidChangeCanCommitState(PlaceLookupView *) override { ++canCommitChanges; }
    void placeLookupViewDidAddOrAlterPlace(PlaceLookupView *, Place *place, BaseObject *detail) override
    {
        added.append({place, detail});
    }
    void placeLookupViewDidDoubleClickSelectedPlace(PlaceLookupView *) override { ++doubleClicks; }
};

// Makes a database row by hand, for cells that are tested without a search. With an empty feature
// code the feature name stays empty too, which gives a place of no stated kind. The country code
// is left unset; cellFlag() fills it in itself.
GeographicDatabasePlace resultPlace(const QString &name, const QString &country, qint64 population, const QString &feature)
{
    GeographicDatabasePlace place;
    place.name = name;
    place.countryName = country;
    place.population = population;
    place.featureCode = feature;
    place.featureName = feature.isEmpty() ? QString() : QStringLiteral("populated place");
    return place;
}

} // namespace

// One window, one database and one shared controller serve the whole run, as there is no init()
// here, and what a test leaves in the user defaults stays for the next. Tests that depend on a
// stored value therefore set or remove it first.
class TestPlaceLookupView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_databasePath;
    PlaceLookupController *m_lookup = nullptr;
    std::unique_ptr<QWidget> m_window;

    // A shown view of the mode, searched for the name, with its results in.
    std::unique_ptr<PlaceLookupView> shownView(PlaceLookupView *view, const QString &name)
    {
        // Takes the view over at once, so that it is also deleted when the wait below runs out.
        // The window becomes its parent as well; a widget that is deleted first takes itself off
        // its parent, so the two owners do not clash as long as the returned pointer goes before
        // the window.
        std::unique_ptr<PlaceLookupView> owned(view);
        view->setParent(m_window.get());
        view->setGeometry(0, 0, 1000, 700);
        view->show();
        view->query()->setQueryParameters(name, {});
        // Waits for both sides: the query may have a run coming that has not begun, and the view
        // may still be taking in results. After 5000 ms the caller gets null, which it has to
        // check before it uses the view.
        if (!QTest::qWaitFor([&] { return !view->resultsAreBeingQueried() && !view->query()->isQueryingOrQueryIncoming(); }, 5000))
            return nullptr;
        return owned;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_databasePath = GazetteerFixture::buildFixtureDatabase(m_dir.path());
        QVERIFY(!m_databasePath.isEmpty());
        m_lookup = PlaceLookupController::sharedPlaceLookupController();
        // Set before the tests run, so that views made with just a context search the fixture. A
        // controller whose path leads to no database gives the downloads in place of the search,
        // as switchesBetweenDownloadsAndSearch() shows.
        m_lookup->setGeographicDatabasePath(m_databasePath);
        m_window = EntryTestSupport::shownWindow(QSize(1200, 800));
        QVERIFY(m_window);
    }

    void switchesBetweenDownloadsAndSearch()
    {
        // A controller of its own, so the shared one keeps its path while this test starts without
        // a database and supplies it later.
        PlaceLookupController lookup;
        lookup.setGeographicDatabasePath(m_dir.filePath(QStringLiteral("missing.sqlite")));
        ManagedObjectContext context;
        PlaceLookupView view(&context, &lookup);
        view.resize(900, 600);
        QVERIFY(view.contentDownloadManagerDownloadsView());
        // The view is not shown in this test, so isVisible() would be false for both parts.
        // isVisibleTo() tells whether a part would appear if the view were shown.
        QVERIFY(!view.searchContentView()->isVisibleTo(&view));
        QVERIFY(view.downloadContentView()->isVisibleTo(&view));
        lookup.setGeographicDatabasePath(m_databasePath);
        QTRY_VERIFY(!view.contentDownloadManagerDownloadsView());
        QVERIFY(view.searchContentView()->isVisibleTo(&view));
        QVERIFY(!view.downloadContentView()->isVisibleTo(&view));
        view.teardown();
    }

    void emptyListTextsAndGrid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("text");
        QTest::newRow("no parameters") << "" << false << "Type the name of a place to look it up.";
        // The fixture has no Atlantis, so this search ends with an empty list and a text different
        // from the one for no input. The grid is on in the row with matches, where the text is
        // empty.
        QTest::newRow("no matches") << "Atlantis" << false << "No place matches the search.";
        QTest::newRow("matches") << "Springfield" << true << "";
    }
    void emptyListTextsAndGrid()
    {
        QFETCH(QString, name);
        QFETCH(bool, grid);
        QFETCH(QString, text);
        ManagedObjectContext context;
        auto view = shownView(new PlaceLookupView(&context), name);
        QVERIFY(view);
        QCOMPARE(view->resultsTableView()->showGrid(), grid);
        QCOMPARE(view->resultsTableView()->emptyListInformativeString(), text);
        view->teardown();
    }

    void overlayWidthStaysWithinLimits()
    {
        // A width stored earlier would take the place of the 210 the view starts with here, so it
        // is removed first.
        UserDefaults::standardUserDefaults().removeObjectForKey(PlaceLookupView::OverlayWidthDefaultsKey);
        ManagedObjectContext context;
        auto view = shownView(new PlaceLookupView(&context), QStringLiteral("Graz"));
        QVERIFY(view);
        QCOMPARE(view->overlayWidth(), 210);
        QWidget *overlay = view->mapViewResultPlaceOverlayContainerView();
        const QPoint overlayInWindow = overlay->mapTo(m_window.get(), QPoint());
        // It is the overlay's left edge that is dragged, so a point further left makes it wider.
        // 2000 pixels to the left run into the upper limit of 500, and 2000 to the right into the
        // lower one of 200.
        view->resizeHandleHasBeenDraggedToPointInWindow(overlayInWindow - QPoint(2000, 0));
        QCOMPARE(view->overlayWidth(), 500);
        QCOMPARE(overlay->width(), 500);
        view->resizeHandleHasBeenDraggedToPointInWindow(overlay->mapTo(m_window.get(), QPoint(2000, 0)));
        QCOMPARE(view->overlayWidth(), 200);
        // mapTo() is called again because the left edge has moved with the change of width. From a
        // width of 200, a point 50 left of the edge gives 252, which is 2 more than the distance
        // alone.
        view->resizeHandleHasBeenDraggedToPointInWindow(overlay->mapTo(m_window.get(), QPoint(-50, 0)));
        QCOMPARE(view->overlayWidth(), 252);
        view->teardown();
    }

    void mapTypeFollowsTheDefault()
    {
        ManagedObjectContext context;
        auto view = shownView(new PlaceLookupView(&context), QString());
        QVERIFY(view);
        // The view is already up when the default changes, and the map type is compared right
        // after it without a wait, so the view has to apply the change at once. The 0 set at the
        // end is what later views then find stored.
        UserDefaults::standardUserDefaults().setInteger(PlaceLookupView::DefaultMapTypeDefaultsKey, MapCanvasView::MutedMapType);
        QCOMPARE(view->mapView()->mapType(), int(MapCanvasView::MutedMapType));
        UserDefaults::standardUserDefaults().setInteger(PlaceLookupView::DefaultMapTypeDefaultsKey, 0);
        QCOMPARE(view->mapView()->mapType(), 0);
        view->teardown();
    }

    void rowsPinsAndOverlayFollowTheSelection()
    {
        ManagedObjectContext context;
        auto view = shownView(new PlaceLookupView(&context), QStringLiteral("Springfield"));
        QVERIFY(view);
        Recorder recorder;
        view->addDelegate(&recorder);
        // Adding the same delegate twice must leave one entry, or it would get its reports twice.
        view->addDelegate(&recorder);
        QCOMPARE(view->delegates().size(), 1);
        PlaceLookupControllerPinQuery *query = view->query().get();
        QCOMPARE(view->mapView()->markers().size(), 8);
        QWidget *overlay = view->mapViewResultPlaceOverlayContainerView();
        QVERIFY(!overlay->isVisible());

        // A row selects its pin and shows the preview.
        view->resultsTableView()->selectRow(2);
        // Row, marker and result share one index: row 2 of the table is marker 2 on the map and
        // item 2 of the results. The 8 markers stand for the 8 matches.
        QCOMPARE(query->selectedPlace(), view->queryPlaceResults().at(2).get());
        QVERIFY(view->mapView()->markers().at(2).selected);
        QVERIFY(overlay->isVisible());
        // The map is told to keep clear of the part the overlay covers, so its right inset equals
        // the overlay's width. Once the selection is gone and the overlay hidden, the insets have
        // to return to zero.
        QCOMPARE(query->mapViewEdgeInsets().right(), overlay->width());
        QVERIFY(view->canCallCommitMethod());
        QVERIFY(recorder.canCommitChanges > 0);

        // A pin (the query's selection) selects its row.
        query->setSelectedPlace(view->queryPlaceResults().at(5).get());
        QCOMPARE(view->resultsTableView()->selectionModel()->selectedRows().first().row(), 5);

        // No selection hides the preview and resets the insets.
        view->resultsTableView()->clearSelection();
        QVERIFY(!query->selectedPlace());
        QVERIFY(!overlay->isVisible());
        QCOMPARE(query->mapViewEdgeInsets(), QMargins());
        // Has to come before the end of the test: the recorder was declared after the view and is
        // destroyed first. teardown() empties the list of delegates, so the view has no pointer to
        // it left.
        view->teardown();
        QCOMPARE(view->delegates().size(), 0);
    }

    void overlayPreviewIsAnEditorOfTheSelectedResult()
    {
        ManagedObjectContext context;
        auto view = shownView(new PlaceLookupView(&context), QStringLiteral("Springfield"));
        QVERIFY(view);
        PlaceLookupControllerResultPlacePreviewEditController *preview = view->mapViewResultPlaceOverlayEditController();
        EditControllerView *editView = view->mapViewResultPlaceOverlayEditView();
        QVERIFY(preview && editView);
        QCOMPARE(editView->editController(), preview);
        QCOMPARE(editView->style(), 2);
        QCOMPARE(preview->controlSizeMode(), 2);
        QVERIFY(preview->isReadOnly());
        QVERIFY(!preview->resultPlace());

        // The third step returns to a row shown before, which checks that the preview changes back
        // as well as forward.
        for (const int row : {1, 4, 1}) {
            view->resultsTableView()->selectRow(row);
            const PlaceLookupControllerResultPlace *result = view->queryPlaceResults().at(row).get();
            QCOMPARE(preview->resultPlace(), result);
            EditControllerContentProvider *provider = preview->currentContentProvider();
            QVERIFY(provider && provider->rootObject());
            // The object in the preview is a scratch place, so the controller must be able to lead
            // back from it to the result it was made from. The card's title is then compared with
            // that result's own name.
            QCOMPARE(preview->resultPlaceForRootObject(provider->rootObject()), result);
            QCOMPARE(int(provider->contentControllers().size()), 1);
            BaseEditContentController *card = provider->contentControllers().front().get();
            QCOMPARE(card->title(), result->nameStringForType(PlaceLookupControllerResultPlace::PlaceName, {}, false, true));
            QCOMPARE(editView->geometry(), view->mapViewResultPlaceOverlayContainerView()->rect());
        }
        // The scratch places of the preview never reach the tree.
        QCOMPARE(context.allObjectsOfEntity(QStringLiteral("Place")).size(), 0);
        view->resultsTableView()->clearSelection();
        QVERIFY(!preview->resultPlace());
        QVERIFY(!preview->currentContentProvider() || !preview->currentContentProvider()->rootObject());
        view->teardown();
    }

    void querySettingsOfferTheGazetteersLanguages()
    {
        ManagedObjectContext context;
        auto view = shownView(new PlaceLookupView(&context), QStringLiteral("Springfield"));
        QVERIFY(view);
        PlaceLookupControllerPinQueryConfiguration *configuration = view->query()->configuration();
        const QStringList languages = m_lookup->availableDisplayLanguages();
        QVERIFY(!languages.isEmpty());
        auto control = std::dynamic_pointer_cast<PopupConfigurationUserInterfaceControlConfiguration>(
            configuration->userInterfaceControlConfigurationForPropertyName(
                PlaceLookupControllerPinQueryConfiguration::DisplayLocalizationIdentifierKey));
        QVERIFY(control);
        // The pop-up has one entry ahead of the languages, so language i is item i + 1. The index
        // 1 chosen further down is therefore languages.first().
        QCOMPARE(control->popupItems().size(), languages.size() + 1);
        QCOMPARE(control->popupItems().first().representedObject().toString(), QString());
        for (qsizetype i = 0; i < languages.size(); ++i) {
            QCOMPARE(control->popupItems().at(i + 1).representedObject().toString(), languages.at(i));
            QCOMPARE(control->popupItems().at(i + 1).tag(), PopupConfigurationUserInterfaceControlConfiguration::RepresentedObjectTag);
        }
        QVERIFY(configuration->propertyNamesToRequestControlConfigurations().contains(
            PlaceLookupControllerPinQueryConfiguration::DisplayLocalizationIdentifierKey));

        // Choosing a language in the settings queries again with it.
        const QString language = languages.first();
        ConfigurationView settings({configuration}, nullptr, 0);
        // The settings view builds the pop-up itself, so the test finds it by its number of
        // entries, the languages plus one. If two boxes had that number, the last one found would
        // be taken.
        QComboBox *popUp = nullptr;
        for (QComboBox *box : settings.findChildren<QComboBox *>())
            if (box->count() == languages.size() + 1)
                popUp = box;
        QVERIFY(popUp);
        popUp->setCurrentIndex(1);
        // setCurrentIndex() from code does not send activated(), which QComboBox keeps for the
        // user's choice. The test sends it so that the settings take the new index as one chosen
        // by hand.
        Q_EMIT popUp->activated(1);
        QVERIFY(QTest::qWaitFor([&] { return !view->resultsAreBeingQueried() && !view->query()->isQueryingOrQueryIncoming(); }, 5000));
        QCOMPARE(view->query()->configuration()->displayLocalizationIdentifier(), language);
        QVERIFY(!view->queryPlaceResults().isEmpty());
        settings.teardown();
        view->teardown();
    }

    void requeryDuringARunRunsOnceAfterwards()
    {
        ManagedObjectContext context;
        auto view = shownView(new PlaceLookupView(&context), QStringLiteral("Springfield"));
        QVERIFY(view);
        // Both calls come without a return to the event loop in between. The list must end with
        // the one match for Wien: the name set last wins, and no result for Graz is left over.
        view->query()->setQueryParameters(QStringLiteral("Graz"), {});
        view->query()->setQueryParameters(QStringLiteral("Wien"), {});
        QTRY_VERIFY(!view->resultsAreBeingQueried() && !view->query()->isQueryingOrQueryIncoming());
        QCOMPARE(view->queryPlaceResults().size(), 1);
        QCOMPARE(view->queryPlaceResults().first()->geographicPlace().name, QStringLiteral("Wien"));
        view->teardown();
    }

    void commitOfReadOnlyDatabaseIsCancelled()
    {
        ManagedObjectContext context;
        auto *place = static_cast<Place *>(context.createNewPlace());
        place->setPlaceName(QStringLiteral("Graz"));
        auto view = shownView(PlaceLookupView::initWithPlace(place, &context), QStringLiteral("Graz"));
        QVERIFY(view);
        Recorder recorder;
        view->addDelegate(&recorder);
        view->resultsTableView()->selectRow(0);
        context.setReadOnly(true);
        // In rowsPinsAndOverlayFollowTheSelection() a selected row is enough to allow a commit.
        // Here a row is selected too, and the read-only context is what forbids it.
        QVERIFY(!view->canCallCommitMethod());
        bool cancelled = false;
        // Both variables start with the opposite of what is expected: the place instead of null,
        // and false instead of true. The checks can pass just if the handler has run, and has done
        // so before commitWithCompletionHandler() returns, as there is no wait.
        Place *committed = place;
        view->commitWithCompletionHandler([&](Place *p, BaseObject *, bool c) {
            committed = p;
            cancelled = c;
        });
        QVERIFY(cancelled);
        QVERIFY(!committed);
        QVERIFY(recorder.added.isEmpty());
        QVERIFY(!place->coordinate());
        view->teardown();
    }

    void tornDownViewLeavesAHandedInQuery()
    {
        ManagedObjectContext context;
        auto *place = static_cast<Place *>(context.createNewPlace());
        auto owned = m_lookup->newPinQueryInCoreDataPackageControllerToLookUpCoordinatesForPlace(&context, place);
        owned->setQueryParameters(QStringLiteral("Springfield"), {});
        // The view borrows the query: the test got it from the controller, keeps it and gives it
        // back with returnAndTeardownQuery() at the end. So the view's teardown() must not clear
        // the 8 results, and a new run must still be possible.
        auto view = shownView(PlaceLookupView::initWithPreexistingQuery(owned, place, nullptr), QStringLiteral("Springfield"));
        QVERIFY(view);
        QCOMPARE(owned->resultPlaces().size(), 8);
        view->teardown();
        QCOMPARE(owned->resultPlaces().size(), 8);
        QVERIFY(owned->queryPlacesWithCompletionHandler([](const PlaceLookupResultPlaces &) {}));
        m_lookup->returnAndTeardownQuery(owned);
    }

    void cellLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("population");
        QTest::addColumn<QString>("feature");
        QTest::addColumn<bool>("hasPopulation");
        QTest::addColumn<bool>("hasFeature");
        QTest::addColumn<bool>("halfColumns");
        QTest::newRow("all lines") << "Graz" << qint64(222326) << "PPLA" << true << true << false;
        // A population of 0 and an empty feature code get no label at all; the cell does not show
        // a zero or an empty line for them.
        QTest::newRow("no population, no kind") << "Graz" << qint64(0) << "" << false << false << false;
        QTest::newRow("long name wraps")
            << QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch Upper Village") << qint64(3000)
            << "PPL" << true << true << true;
    }
    void cellLayout()
    {
        QFETCH(QString, name);
        QFETCH(qint64, population);
        QFETCH(QString, feature);
        QFETCH(bool, hasPopulation);
        QFETCH(bool, hasFeature);
        QFETCH(bool, halfColumns);
        PlaceLookupControllerResultPlace result(resultPlace(name, QStringLiteral("United Kingdom of Great Britain"), population, feature));
        PlaceLookupCellView cell(QRect(0, 0, 300, 60));
        cell.setObjectValue(&result);
        QCOMPARE(bool(cell.populationLabel()), hasPopulation);
        QCOMPARE(bool(cell.localizedFeatureCodeLabel()), hasFeature);
        const int width = 300;
        // The height follows from the width, as a long name wraps, so the cell is asked for it
        // first and then set to both. The labels' places are read after that.
        const int height = cell.requiredHeightForWidth(width);
        cell.resize(width, height);
        QVERIFY(height > 24);
        QCOMPARE(cell.placeNameLabel()->x(), 16);
        // right() is the last pixel inside the label: with a margin of 16 in 300 pixels it is 300
        // - 16 - 1 = 283.
        QCOMPARE(cell.countryNameLabel()->geometry().right(), width - 16 - 1);
        // The long name may take up to half the width less 24, here 300 / 2 - 24 = 126 pixels, so
        // that the country name keeps room beside it.
        if (halfColumns)
            QVERIFY(cell.placeNameLabel()->width() <= width / 2 - 24);
        QVERIFY(!cell.placeNameLabel()->geometry().intersects(cell.countryNameLabel()->geometry()));
    }

    void cellFlag_data()
    {
        QTest::addColumn<QString>("countryCode");
        QTest::addColumn<bool>("hasFlag");
        QTest::newRow("known country") << "AT" << true;
        // Lower case is accepted, so the caller need not put the code in capitals. The unknown
        // code and the empty one both give a cell with no flag view, and not one with an empty
        // picture.
        QTest::newRow("lower-case code") << "gb" << true;
        QTest::newRow("unknown code") << "QQ" << false;
        QTest::newRow("no country") << "" << false;
    }
    void cellFlag()
    {
        QFETCH(QString, countryCode);
        QFETCH(bool, hasFlag);
        GeographicDatabasePlace place = resultPlace(QStringLiteral("Graz"), QStringLiteral("Austria"), 222326, QStringLiteral("PPLA"));
        place.countryCode = countryCode;
        PlaceLookupControllerResultPlace result(place);
        PlaceLookupCellView cell(QRect(0, 0, 300, 60));
        cell.setObjectValue(&result);
        cell.resize(300, cell.requiredHeightForWidth(300));
        QCOMPARE(bool(cell.countryFlagImageView()), hasFlag);
        if (!hasFlag)
            return;
        const QPixmap flag = cell.countryFlagImageView()->pixmap();
        QVERIFY(!flag.isNull());
        // An opaque flag in the middle, left of the country name and clear of the place name.
        QVERIFY(qAlpha(flag.toImage().pixel(flag.width() / 2, flag.height() / 2)) > 200);
        const QRect flagFrame = cell.countryFlagImageView()->geometry();
        QCOMPARE(flagFrame.size(), QSize(16, 12));
        QVERIFY(flagFrame.right() < cell.countryNameLabel()->x());
        QVERIFY(!flagFrame.intersects(cell.placeNameLabel()->geometry()));
        // A place in another country shows that country's flag; one without drops it.
        place.countryCode = QStringLiteral("JP");
        PlaceLookupControllerResultPlace japan(place);
        // The same cell is given one place after another, so setObjectValue() has to replace what
        // the last one left behind: first with another picture and then, for the empty code, by
        // removing the flag view altogether.
        cell.setObjectValue(&japan);
        QVERIFY(cell.countryFlagImageView());
        QVERIFY(cell.countryFlagImageView()->pixmap().toImage() != flag.toImage());
        place.countryCode.clear();
        PlaceLookupControllerResultPlace none(place);
        cell.setObjectValue(&none);
        QVERIFY(!cell.countryFlagImageView());
    }

    void lookupSheetCommitsOnDoubleClickAndCloses()
    {
        ManagedObjectContext context;
        auto *place = static_cast<Place *>(context.createNewPlace());
        place->setPlaceName(QStringLiteral("Salzburg"));
        auto sheet = std::make_shared<PlaceLookupSheet>(PlaceLookupView::initWithPlace(place, &context));
        qint64 result = -1;
        sheet->openAsSheetModalForWindow(m_window.get(), [&](qint64 r) { result = r; });
        PlaceLookupView *view = sheet->placeLookupView();
        // The view searches for the place's name by itself: the test sets no parameters, yet one
        // match for Salzburg arrives. A single match is still not selected for the user, so the
        // button stays off until the row is chosen.
        QTRY_COMPARE(view->queryPlaceResults().size(), 1);
        QCOMPARE(sheet->commitButton()->text(), QStringLiteral("Assign"));
        QVERIFY(!sheet->commitButton()->isEnabled());
        view->resultsTableView()->selectRow(0);
        QVERIFY(sheet->commitButton()->isEnabled());
        sheet->placeLookupViewDidDoubleClickSelectedPlace(view);
        QTRY_COMPARE(result, qint64(1));
        QVERIFY(place->coordinate());
        QCOMPARE(sheet->userInfo().value<BaseObject *>(), place);
        sheet->teardown();
    }

    void convertSheetNeverListsThePlace()
    {
        ManagedObjectContext context;
        auto *town = static_cast<Place *>(context.createNewPlace());
        town->setPlaceName(QStringLiteral("Truro"));
        auto *church = static_cast<Place *>(context.createNewPlace());
        church->setPlaceName(QStringLiteral("St Mary's"));
        auto sheet = std::make_shared<PlaceConvertToPlaceDetailSheet>(std::make_unique<PlaceConvertToPlaceDetailController>(church));
        qint64 result = -1;
        sheet->openAsSheetModalForWindow(m_window.get(), [&](qint64 r) { result = r; });
        QVERIFY(sheet->explanationLabel()->text().contains(QStringLiteral("St Mary's")));
        QVERIFY(!sheet->commitButton()->isEnabled());
        for (SegmentedInspectorContentView *page : sheet->segmentedInspectorView()->segmentedInspectorContentViews()) {
            sheet->segmentedInspectorView()->setSelectedSegmentedInspectorContentView(page);
            auto *list = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(page);
            QVERIFY(list);
            // The wait matters for more than timing: over an empty list the loop below would make
            // no check, and the page would pass without a row having been looked at.
            QTRY_VERIFY(!list->allObjectsInList().empty());
            for (BaseObject *listed : list->allObjectsInList())
                QVERIFY(listed != church);
        }
        sheet->segmentedInspectorViewDidSelectObjects(sheet->segmentedInspectorView(), {town});
        QVERIFY(sheet->commitButton()->isEnabled());
        sheet->segmentedInspectorViewDidSelectObjects(sheet->segmentedInspectorView(), {});
        QVERIFY(!sheet->commitButton()->isEnabled());
        sheet->segmentedInspectorViewDidSelectObjects(sheet->segmentedInspectorView(), {town});
        sheet->commit();
        QTRY_COMPARE(result, qint64(1));
        // The church is gone as a place and the sheet has a place detail to show for it. The town
        // is what the sheet reports in userInfo(). The pointer can still be asked for isDeleted()
        // after the conversion.
        QVERIFY(church->isDeleted());
        QVERIFY(sheet->resultPlaceDetail());
        QCOMPARE(sheet->userInfo().value<BaseObject *>(), town);
        sheet->teardown();
    }

    void batchSheetWithoutTheDatabaseRunsNothing()
    {
        // Points the shared controller at a file that does not exist, as the batch sheet looks
        // there for its database. The path is set back at the end, because the tests that follow
        // search through the same controller.
        m_lookup->setGeographicDatabasePath(m_dir.filePath(QStringLiteral("missing.sqlite")));
        ManagedObjectContext context;
        static_cast<Place *>(context.createNewPlace())->setPlaceName(QStringLiteral("Graz"));
        auto sheet = std::make_shared<BatchPlaceLookupSheet>(std::make_unique<PlaceLookupBatchQueryController>(&context));
        sheet->openAsSheetModalForWindow(m_window.get(), [](qint64) {});
        QVERIFY(sheet->downloadContentView()->isVisible());
        QVERIFY(!sheet->placeLookupBatchQueryController()->isQuerying());
        QVERIFY(!sheet->stopButton()->isEnabled());
        QVERIFY(sheet->progressIndicator()->isHidden());
        sheet->close();
        sheet->teardown();
        m_lookup->setGeographicDatabasePath(m_databasePath);
    }

    void batchSheetListsFindsAndAssigns()
    {
        ManagedObjectContext context;
        auto *graz = static_cast<Place *>(context.createNewPlace());
        graz->setPlaceName(QStringLiteral("Graz"));
        auto *springfield = static_cast<Place *>(context.createNewPlace());
        springfield->setPlaceName(QStringLiteral("Springfield"));
        auto *atlantis = static_cast<Place *>(context.createNewPlace());
        atlantis->setPlaceName(QStringLiteral("Atlantis"));
        BaseObject *detail = graz->addNewPlaceDetail(QStringLiteral("Wien"));
        auto sheet = std::make_shared<BatchPlaceLookupSheet>(std::make_unique<PlaceLookupBatchQueryController>(&context));
        PlaceLookupBatchQueryController *batch = sheet->placeLookupBatchQueryController();
        sheet->openAsSheetModalForWindow(m_window.get(), [](qint64) {});
        QVERIFY(sheet->searchContentView()->isVisible());
        QVERIFY(sheet->selectPlacePlaceholderView());
        // Three places and one detail make 4 queries. The count is waited for first and then the
        // end of the run, so that the labels read next are the final ones.
        QTRY_COMPARE(batch->queriedCount(), 4);
        QTRY_VERIFY(!batch->isQuerying());
        QCOMPARE(sheet->countLabel()->text(), QStringLiteral("4 of 4 looked up"));

        // Builds a cell by hand for one object and gives it the sheet it works with. The labels
        // can thus be checked without looking for the object's row in the table.
        auto cellFor = [&](BaseObject *object) {
            auto cell = std::make_unique<BatchPlaceLookupSheetCellView>(QRect(0, 0, 300, 60), sheet.get());
            cell->setObjectValue(object);
            return cell;
        };
        QCOMPARE(cellFor(graz)->foundPlacesLabel()->text(), QStringLiteral("1 place found"));
        QCOMPARE(cellFor(atlantis)->foundPlacesLabel()->text(), QStringLiteral("0 places found"));
        QCOMPARE(cellFor(springfield)->foundPlacesLabel()->text(), QStringLiteral("8 places found"));
        QCOMPARE(cellFor(detail)->placeNameIfPlaceDetailLabel()->text(), QStringLiteral("Graz"));
        QVERIFY(!cellFor(graz)->progressIndicator());

        batch->setSelectedPlaceOrPlaceDetail(graz);
        QVERIFY(sheet->placeLookupView());
        QVERIFY(!sheet->selectPlacePlaceholderView());
        // The row is worked out from the object's position in the batch controller's list, so the
        // test does not rely on the order of places and details in it.
        QCOMPARE(sheet->placeAndPlaceDetailsTableView()->selectionModel()->selectedRows().first().row(),
                 int(std::find(batch->combinedPlaceAndPlaceDetailsToQueryCoordinates().begin(),
                               batch->combinedPlaceAndPlaceDetailsToQueryCoordinates().end(), graz)
                     - batch->combinedPlaceAndPlaceDetailsToQueryCoordinates().begin()));
        QTRY_COMPARE(sheet->placeLookupView()->queryPlaceResults().size(), 1);
        QVERIFY(!sheet->commitButton()->isEnabled());
        sheet->placeLookupView()->resultsTableView()->selectRow(0);
        QVERIFY(sheet->commitButton()->isEnabled());
        // Assigning gives Graz its coordinate and marks it as done but leaves the sheet open, so
        // that further places can follow. The cell keeps its count of one place and gains a status
        // icon.
        sheet->commitSelectedPlace();
        QVERIFY(graz->coordinate());
        QVERIFY(batch->placeOrPlaceDetailHasBeenMarkedAsCoordinateAssigned(graz));
        auto assigned = cellFor(graz);
        QVERIFY(assigned->statusIconImageView());
        QCOMPARE(assigned->foundPlacesLabel()->text(), QStringLiteral("1 place found"));
        QVERIFY(sheet->isOpen());
        sheet->close();
        sheet->teardown();
    }

    void batchSheetFindsPaddedPlaces()
    {
        // Files pad places with empty parts, in front as well as inside.
        ManagedObjectContext context;
        QList<BaseObject *> places;
        // Empty parts in front of two names, between them, and in front of a single name. Each
        // must give the one match that a plain Graz gives in batchSheetListsFindsAndAssigns(), so
        // an empty part may not be searched for as if it were a name.
        for (const QString name : {",,Graz,Austria", "Graz,,,Austria", ",Graz"}) {
            auto *place = static_cast<Place *>(context.createNewPlace());
            place->setPlaceName(name);
            places << place;
        }
        auto sheet = std::make_shared<BatchPlaceLookupSheet>(std::make_unique<PlaceLookupBatchQueryController>(&context));
        PlaceLookupBatchQueryController *batch = sheet->placeLookupBatchQueryController();
        sheet->openAsSheetModalForWindow(m_window.get(), [](qint64) {});
        QTRY_COMPARE(batch->queriedCount(), 3);
        QTRY_VERIFY(!batch->isQuerying());
        for (BaseObject *place : places) {
            BatchPlaceLookupSheetCellView cell(QRect(0, 0, 300, 60), sheet.get());
            cell.setObjectValue(place);
            QCOMPARE(cell.foundPlacesLabel()->text(), QStringLiteral("1 place found"));
        }
        sheet->close();
        sheet->teardown();
    }

    void eventPlaceSheetOpensTheRememberedSection_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("front");
        QTest::newRow("none") << QVariant() << 0;
        // There are three sections, 0 to 2, so a stored 5 or -1 lies outside and the sheet opens
        // section 0, as it does when nothing is stored. A stored 2 is in range and is used.
        QTest::newRow("too large") << QVariant(5) << 0;
        QTest::newRow("negative") << QVariant(-1) << 0;
        QTest::newRow("manual") << QVariant(2) << 2;
    }
    void eventPlaceSheetOpensTheRememberedSection()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, front);
        UserDefaults::standardUserDefaults().setObject(EditEventPlaceSheet::LastSelectedFrontSectionIndexDefaultsKey, stored);
        ManagedObjectContext context;
        BaseObject *event = context.insertNewObject(QStringLiteral("PersonEvent"));
        auto sheet = std::make_shared<EditEventPlaceSheet>(std::make_shared<EditEventPlaceController>(event));
        sheet->openAsSheetModalForWindow(m_window.get(), [](qint64) {});
        QCOMPARE(sheet->sections().size(), 3);
        QCOMPARE(sheet->sections().indexOf(sheet->frontSection()), front);
        // Without an assigned place there is nothing to remove or to locate.
        QVERIFY(!sheet->removeAssignedPlaceButton()->isEnabled());
        QVERIFY(!sheet->onlyLookupCoordinateButton()->isEnabled());
        QVERIFY(!sheet->assignButton()->isEnabled());
        sheet->close();
        sheet->teardown();
    }

    void segmentedControlWidth_data()
    {
        QTest::addColumn<int>("superview");
        QTest::addColumn<int>("width");
        // With 300 as the first argument, a superview of 400 gives 400 - 32 = 368. At 600 the same
        // deduction would leave 568, but the width stops at 400.
        QTest::newRow("narrow") << 400 << 368;
        QTest::newRow("wide") << 600 << 400;
    }
    void segmentedControlWidth()
    {
        QFETCH(int, superview);
        QFETCH(int, width);
        QCOMPARE(EditEventPlaceSheet::segmentedControlWidth(300, superview), width);
    }

    void leavingTheExistingPlaceSectionResetsTheChoice()
    {
        UserDefaults::standardUserDefaults().setInteger(EditEventPlaceSheet::LastSelectedFrontSectionIndexDefaultsKey, 1);
        ManagedObjectContext context;
        auto *truro = static_cast<Place *>(context.createNewPlace());
        truro->setPlaceName(QStringLiteral("Truro"));
        auto *bodmin = static_cast<Place *>(context.createNewPlace());
        bodmin->setPlaceName(QStringLiteral("Bodmin"));
        BaseObject *event = context.insertNewObject(QStringLiteral("PersonEvent"));
        // The place is assigned before the controller is made, so the sheet opens with Truro as
        // the event's present place and the button for removing it is on.
        event->setToOne(QStringLiteral("assignedPlace"), truro);
        auto controller = std::make_shared<EditEventPlaceController>(event);
        auto sheet = std::make_shared<EditEventPlaceSheet>(controller);
        sheet->openAsSheetModalForWindow(m_window.get(), [](qint64) {});
        QVERIFY(sheet->removeAssignedPlaceButton()->isEnabled());
        auto *existing = qobject_cast<EditEventPlaceSheetSelectExistingPlaceSection *>(sheet->frontSection());
        QVERIFY(existing);
        existing->segmentedInspectorViewDidSelectObjects(existing->segmentedInspectorView(), {bodmin});
        QCOMPARE(controller->assignedPlaceToDisplay(), bodmin);
        QVERIFY(sheet->assignButton()->isEnabled());
        // Leaving the section drops the choice of Bodmin: the place to display goes back to Truro.
        // The event has Truro too, as the choice was not assigned. The new section's index is
        // stored at the same time, for the next sheet to open with.
        sheet->sectionSegmentedControlDidChange(2);
        QCOMPARE(UserDefaults::standardUserDefaults().integerForKey(EditEventPlaceSheet::LastSelectedFrontSectionIndexDefaultsKey), 2);
        QCOMPARE(controller->assignedPlaceToDisplay(), truro);
        QCOMPARE(event->toOne(QStringLiteral("assignedPlace")), truro);
        sheet->close();
        sheet->teardown();
    }

    void doubleClickInTheLookupSectionAssigns()
    {
        UserDefaults::standardUserDefaults().removeObjectForKey(EditEventPlaceSheet::LastSelectedFrontSectionIndexDefaultsKey);
        ManagedObjectContext context;
        BaseObject *event = context.insertNewObject(QStringLiteral("PersonEvent"));
        auto sheet = std::make_shared<EditEventPlaceSheet>(std::make_shared<EditEventPlaceController>(event));
        qint64 result = -1;
        sheet->openAsSheetModalForWindow(m_window.get(), [&](qint64 r) { result = r; });
        auto *lookup = qobject_cast<EditEventPlaceSheetLookupNewPlaceSection *>(sheet->frontSection());
        QVERIFY(lookup && lookup->placeLookupView());
        PlaceLookupView *view = lookup->placeLookupView();
        QCOMPARE(view->pinQueryMode(), int(PlaceLookupControllerPinQuery::LookUpEventPlace));
        view->query()->setQueryParameters(QStringLiteral("Graz"), {});
        QTRY_COMPARE(view->queryPlaceResults().size(), 1);
        view->resultsTableView()->selectRow(0);
        QVERIFY(sheet->assignButton()->isEnabled());
        lookup->placeLookupViewDidDoubleClickSelectedPlace(view);
        QTRY_COMPARE(result, qint64(1));
        auto *place = static_cast<Place *>(event->toOne(QStringLiteral("assignedPlace")));
        QVERIFY(place);
        QVERIFY(place->normalLocationString().startsWith(QStringLiteral("Graz")));
        QVERIFY(place->coordinate());
        sheet->teardown();
    }

    void webImageWidgetSizes_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("content");
        // The image is scaled in proportion, and the second argument, 40, is added to its height.
        // 1000 by 500 shrinks by 0.7 to 700 by 350, and 500 by 1000 by 0.6 to 300 by 600. 700 by
        // 800 keeps its size, so a height of 800 passes while one of 1000 is brought down to 600.
        QTest::newRow("wide") << QSize(1000, 500) << QSize(700, 40 + 350);
        QTest::newRow("tall") << QSize(500, 1000) << QSize(300, 40 + 600);
        QTest::newRow("just fits") << QSize(700, 800) << QSize(700, 40 + 800);
    }
    void webImageWidgetSizes()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, content);
        QCOMPARE(PlaceWebLinksResultImageWidget::contentSizeForImageSize(image, 40), content);
    }

    void webImageWidgetLoadsAndOffersAdding()
    {
        ManagedObjectContext context;
        auto *place = static_cast<Place *>(context.createNewPlace());
        QImage image(1000, 500, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        auto widget = std::make_shared<PlaceWebLinksResultImageWidget>(
            std::make_shared<PlaceWebLinksControllerResultImage>(image, QStringLiteral("Market square")), place);
        widget->showAttachedToView(m_window.get());
        QVERIFY(widget->addToPlaceButton()->isVisibleTo(widget->contentView()));
        // The button is there from the start but stays off until the image is in, as there is
        // nothing to add before that. The 700 by 350 below is the size webImageWidgetSizes()
        // expects for an image of 1000 by 500.
        QVERIFY(!widget->addToPlaceButton()->isEnabled());
        QCOMPARE(widget->titleLabel()->text(), QStringLiteral("Market square"));
        QTRY_VERIFY(widget->addToPlaceButton()->isEnabled());
        QCOMPARE(widget->imageView()->width(), 700);
        QCOMPARE(widget->imageView()->height(), 350);
        widget->close();
        widget->teardown();

        // Read-only: no add button; closed while loading: the image is dropped.
        context.setReadOnly(true);
        auto readOnly = std::make_shared<PlaceWebLinksResultImageWidget>(
            std::make_shared<PlaceWebLinksControllerResultImage>(image), place);
        readOnly->showAttachedToView(m_window.get());
        QVERIFY(!readOnly->addToPlaceButton()->isVisibleTo(readOnly->contentView()));
        readOnly->close();
        // Gives an image that was still on its way when the widget closed the time to arrive. A
        // closed widget must not take it in, so the picture stays empty.
        QTest::qWait(20);
        QVERIFY(!readOnly->imageView() || readOnly->imageView()->pixmap().isNull());
        readOnly->teardown();
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<bool>("dark");
        QTest::newRow("sample light") << "sample" << false;
        QTest::newRow("sample dark") << "sample" << true;
        QTest::newRow("large light") << "large" << false;
    }
    void screenshots()
    {
        QFETCH(QString, tree);
        QFETCH(bool, dark);
        TestSupport::setDarkAppearance(dark);
        const QString suffix = tree + (dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
        ManagedObjectContext context;
        QVERIFY(SampleTreeFixture::fillScreenshotTree(&context, tree));
        UserDefaults::standardUserDefaults().removeObjectForKey(EditEventPlaceSheet::LastSelectedFrontSectionIndexDefaultsKey);

        // The lookup sheet with its matches and the preview of one.
        auto lookup = std::make_shared<PlaceLookupSheet>(new PlaceLookupView(&context));
        lookup->openAsSheetModalForWindow(m_window.get(), [](qint64) {});
        lookup->placeLookupView()->query()->setQueryParameters(QStringLiteral("Springfield"), {});
        QTRY_COMPARE(lookup->placeLookupView()->queryPlaceResults().size(), 8);
        lookup->placeLookupView()->resultsTableView()->selectRow(1);
        QTest::qWait(50);
        QVERIFY(!TestSupport::grabToPng(lookup->sheet(), QStringLiteral("placelookup-results-") + suffix).isEmpty());
        // The query's settings in their popover.
        lookup->openQueryConfigurationView(lookup->settingsButton());
        QTRY_VERIFY(lookup->queryConfigurationView() && lookup->queryConfigurationView()->isVisible());
        QVERIFY(!TestSupport::grabToPng(lookup->queryConfigurationView()->window(),
                                        QStringLiteral("placelookup-settings-") + suffix)
                     .isEmpty());
        lookup->close();
        lookup->teardown();

        // Without the geographic database: the downloads list.
        PlaceLookupController missing;
        missing.setGeographicDatabasePath(m_dir.filePath(QStringLiteral("missing.sqlite")));
        PlaceLookupView downloads(&context, &missing);
        downloads.resize(1000, 600);
        QVERIFY(!TestSupport::grabToPng(&downloads, QStringLiteral("placelookup-downloads-") + suffix).isEmpty());
        downloads.teardown();

        // The batch sheet while it queries, with a row selected (the sample's places all have
        // coordinates: a few lose theirs).
        int removed = 0;
        // The counter goes up inside the condition, after the coordinate has been checked, so
        // places without one do not use up the six. Once it is 6 the first part is false and the
        // remaining places keep their coordinates.
        for (BaseObject *place : context.allObjectsOfEntity(QStringLiteral("Place")))
            if (removed < 6 && static_cast<Place *>(place)->coordinate() && ++removed)
                static_cast<Place *>(place)->removeCoordinate();
        auto batch = std::make_shared<BatchPlaceLookupSheet>(std::make_unique<PlaceLookupBatchQueryController>(&context));
        batch->openAsSheetModalForWindow(m_window.get(), [](qint64) {});
        PlaceLookupBatchQueryController *controller = batch->placeLookupBatchQueryController();
        QVERIFY(controller->anyUnmatchedPlacesPresent());
        // Waits for one finished query and not for the end of the run, so the picture can show the
        // batch at work.
        QTRY_VERIFY(controller->queriedCount() >= 1);
        controller->setSelectedPlaceOrPlaceDetail(controller->combinedPlaceAndPlaceDetailsToQueryCoordinates().front());
        QTest::qWait(50);
        QVERIFY(!TestSupport::grabToPng(batch->sheet(), QStringLiteral("placelookup-batch-") + suffix).isEmpty());
        batch->close();
        batch->teardown();

        // The event place sheet, each section.
        BaseObject *event = context.allObjectsOfEntity(QStringLiteral("PersonEvent")).front();
        auto eventSheet = std::make_shared<EditEventPlaceSheet>(std::make_shared<EditEventPlaceController>(event));
        eventSheet->openAsSheetModalForWindow(m_window.get(), [](qint64) {});
        for (int section = 0; section < 3; ++section) {
            eventSheet->sectionSegmentedControlDidChange(section);
            QTest::qWait(50);
            QVERIFY(!TestSupport::grabToPng(eventSheet->sheet(), QStringLiteral("editeventplace-%1-").arg(section) + suffix).isEmpty());
        }
        eventSheet->close();
        eventSheet->teardown();
        // There is no cleanup() after each test here, so the row that turned dark has to turn
        // light again itself.
        TestSupport::setDarkAppearance(false);
    }

    void cleanupTestCase()
    {
        // Deletes the window while the application still runs, together with the child widgets
        // that are still in it.
        m_window.reset();
    }
};

ALR_TEST_MAIN(TestPlaceLookupView)
#include "tst_placelookupview.moc"
