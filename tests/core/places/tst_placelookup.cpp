#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/model/Template.h"
#include "core/places/EditEventPlaceController.h"
#include "core/places/PlaceConvertToPlaceDetailController.h"
#include "core/places/PlaceLookupAddPlaceController.h"
#include "core/places/PlaceLookupBatchQueryController.h"
#include "core/places/PlaceLookupController.h"
#include "core/places/PlaceLookupControllerPinQuery.h"
#include "support/GazetteerFixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

GeographicDatabasePlace gazetteerPlace(const QString &name, qint64 population, const QString &featureCode)
{
    GeographicDatabasePlace place;
    place.name = name;
    place.population = population;
    place.featureCode = featureCode;
    return place;
}

QStringList names(const QVector<GeographicDatabasePlace> &places)
{
    QStringList result;
    for (const auto &place : places)
        result << place.name;
    return result;
}

QStringList names(const PlaceLookupResultPlaces &places)
{
    QStringList result;
    for (const auto &place : places)
        result << place->geographicPlace().name + QLatin1Char('/') + place->countryCode();
    return result;
}

class AnsweringDelegate : public PlaceLookupAddPlaceControllerDelegate
{
public:
    int answer = Question::OKAnswer;
    bool commitForm = true;
    QStringList asked;
    int formsShown = 0;
    void placeLookupAddPlaceControllerWantsToAskQuestion(PlaceLookupAddPlaceController *, const Question &question,
                                                         std::function<void(int)> completionHandler) override
    {
        asked << question.informative();
        completionHandler(answer);
    }
    void placeLookupAddPlaceControllerWantsToDisplayFreeformControlDescription(
        PlaceLookupAddPlaceController *, FreeformControlsDescriptionPtr, std::function<void(bool)> completionHandler) override
    {
        ++formsShown;
        completionHandler(commitForm);
    }
};

class BatchRecorder : public PlaceLookupBatchQueryControllerDelegate
{
public:
    int began = 0;
    int completed = 0;
    QList<BaseObject *> updated;
    std::function<void()> onUpdate;
    void placeLookupBatchQueryControllerDidBeginQuerying(PlaceLookupBatchQueryController *) override { ++began; }
    void placeLookupBatchQueryControllerDidCompleteQuerying(PlaceLookupBatchQueryController *) override { ++completed; }
    void placeLookupBatchQueryControllerDidUpdateResultsForPlaceOrPlaceDetail(PlaceLookupBatchQueryController *,
                                                                              BaseObject *object) override
    {
        updated << object;
        if (onUpdate)
            onUpdate();
    }
};

class QuestionAnswerer : public EditEventPlaceControllerUIDelegate
{
public:
    int choice = 0;
    int changes = 0;
    QStringList asked;
    void editEventPlaceControllerDidChangePlaceNameComponentsAndCoordinatesAndCanCommitToDisplay(EditEventPlaceController *) override
    {
        ++changes;
    }
    void editEventPlaceControllerWantsToAskQuestion(EditEventPlaceController *, const QString &, const QString &informative,
                                                    const QStringList &, std::function<void(int)> completionHandler) override
    {
        asked << informative;
        completionHandler(choice);
    }
};

class AssignRecorder : public EditEventPlaceControllerAssignDelegate
{
public:
    QList<Place *> assigned;
    void editEventPlaceControllerDidAssignPlace(EditEventPlaceController *, Place *place) override { assigned << place; }
};

struct Commit {
    Place *place = nullptr;
    BaseObject *detail = nullptr;
    bool cancelled = false;
    bool called = false;
};

} // namespace

class TestPlaceLookup : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_databasePath;
    PlaceLookupController *m_lookup = nullptr;

    PlaceLookupResultPlaces search(const QString &name, const QString &country = {})
    {
        ManagedObjectContext context;
        auto query = m_lookup->newPinQueryInCoreDataPackageControllerToLookUpNewPlace(&context);
        query->setQueryParameters(name, country);
        PlaceLookupResultPlaces found;
        bool done = false;
        if (!query->queryPlacesWithCompletionHandler([&](const PlaceLookupResultPlaces &results) {
                found = results;
                done = true;
            }))
            return {};
        if (!QTest::qWaitFor([&] { return done; }, 5000))
            return {};
        query->teardown();
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_databasePath = GazetteerFixture::buildFixtureDatabase(m_dir.path());
        QVERIFY(!m_databasePath.isEmpty());
        m_lookup = new PlaceLookupController(this);
        m_lookup->setGeographicDatabasePath(m_databasePath);
        QCOMPARE(m_lookup->state(), int(PlaceLookupController::Ready));
    }

    void stateFollowsTheDatabaseFile()
    {
        PlaceLookupController lookup;
        lookup.setGeographicDatabasePath(m_dir.filePath(QStringLiteral("missing.sqlite")));
        QCOMPARE(lookup.state(), int(PlaceLookupController::GeographicDatabaseNotInstalled));
        lookup.setGeographicDatabasePath(m_databasePath);
        QCOMPARE(lookup.state(), int(PlaceLookupController::Ready));
    }

    void ranking_data()
    {
        QTest::addColumn<QVector<GeographicDatabasePlace>>("places");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("exact name before more populous")
            << QVector<GeographicDatabasePlace>{gazetteerPlace(QStringLiteral("Neustadt an der Weinstraße"), 53000, QStringLiteral("PPL")),
                                                gazetteerPlace(QStringLiteral("Neustadt"), 9000, QStringLiteral("PPL"))}
            << QStringLiteral("neustadt") << QStringList{QStringLiteral("Neustadt"), QStringLiteral("Neustadt an der Weinstraße")};
        QTest::newRow("accents folded for exact")
            << QVector<GeographicDatabasePlace>{gazetteerPlace(QStringLiteral("Zürichberg"), 90000, QStringLiteral("PPL")),
                                                gazetteerPlace(QStringLiteral("Zürich"), 300000, QStringLiteral("PPLA"))}
            << QStringLiteral("Zurich") << QStringList{QStringLiteral("Zürich"), QStringLiteral("Zürichberg")};
        QTest::newRow("population, then populated places first")
            << QVector<GeographicDatabasePlace>{gazetteerPlace(QStringLiteral("Hill B"), 10, QStringLiteral("HLL")),
                                                gazetteerPlace(QStringLiteral("Hill C"), 10, QStringLiteral("PPL")),
                                                gazetteerPlace(QStringLiteral("Hill A"), 500, QStringLiteral("HLL"))}
            << QStringLiteral("hill") << QStringList{QStringLiteral("Hill A"), QStringLiteral("Hill C"), QStringLiteral("Hill B")};
    }
    void ranking()
    {
        QFETCH(QVector<GeographicDatabasePlace>, places);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        PlaceLookupController::rankPlaces(places, name);
        QCOMPARE(names(places), expected);
    }

    void searches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("all countries") << "Springfield" << "" << "Springfield/US" << 8;
        QTest::newRow("country code") << "Springfield" << "au" << "Springfield/AU" << 1;
        QTest::newRow("country by name") << "Springfield" << "Austral" << "Springfield/AU" << 1;
        QTest::newRow("accents folded") << "zurich" << "" << "Zürich/CH" << 2;
        // Query syntax is plain text: no error, no other matches.
        QTest::newRow("quotes and operators") << "\"Springfield\" OR NEAR(*)" << "" << "" << 0;
        QTest::newRow("nothing typed") << "  " << "" << "" << 0;
    }
    void searches()
    {
        QFETCH(QString, name);
        QFETCH(QString, country);
        QFETCH(QString, first);
        QFETCH(int, count);
        const PlaceLookupResultPlaces results = search(name, country);
        QCOMPARE(results.size(), count);
        if (count)
            QCOMPARE(names(results).first(), first);
    }

    void queryRunsOneAtATimeAndSelects()
    {
        ManagedObjectContext context;
        auto query = m_lookup->newPinQueryInCoreDataPackageControllerToLookUpNewPlace(&context);
        QVERIFY(!query->anyQueryParameterPresent());
        query->setQueryParameters(QStringLiteral("Springfield"), {});
        QVERIFY(query->anyQueryParameterPresent());
        int delivered = 0;
        QVERIFY(query->queryPlacesWithCompletionHandler([&](const PlaceLookupResultPlaces &) { ++delivered; }));
        QVERIFY(query->isQueryingOrQueryIncoming());
        QVERIFY(!query->queryPlacesWithCompletionHandler([&](const PlaceLookupResultPlaces &) { ++delivered; }));
        QTRY_COMPARE(delivered, 1);
        QVERIFY(!query->isQuerying());
        QVERIFY(!query->canAddSelectedPlaceAsNewPlaceOrToExistingPlace());
        query->setSelectedPlace(query->resultPlaces().at(1).get());
        QCOMPARE(query->selectedPlace(), query->resultPlaces().at(1).get());
        QVERIFY(query->canAddSelectedPlaceAsNewPlaceOrToExistingPlace());
        // Something that is not a result selects nothing.
        PlaceLookupControllerResultPlace stranger(GeographicDatabasePlace{});
        query->setSelectedPlace(&stranger);
        QVERIFY(!query->selectedPlace());
        query->teardown();
        QVERIFY(!query->queryPlacesWithCompletionHandler([](const PlaceLookupResultPlaces &) {}));
    }

    void tornDownQueryNeverAnswers()
    {
        ManagedObjectContext context;
        auto query = m_lookup->newPinQueryInCoreDataPackageControllerToLookUpNewPlace(&context);
        query->setQueryParameters(QStringLiteral("Springfield"), {});
        bool called = false;
        QVERIFY(query->queryPlacesWithCompletionHandler([&](const PlaceLookupResultPlaces &) { called = true; }));
        m_lookup->returnAndTeardownQuery(query);
        m_lookup->waitForSearchThread();
        QTest::qWait(50);
        QVERIFY(!called);
    }

    void commitWritesCoordinatesAndPlaces()
    {
        ManagedObjectContext context;
        auto *existing = static_cast<Place *>(context.createNewPlace());
        existing->setPlaceName(QStringLiteral("Zürich"));
        BaseObject *detail = existing->addNewPlaceDetail(QStringLiteral("Grossmünster"));
        const PlaceLookupResultPlaces zurich = search(QStringLiteral("Zürich"));
        QVERIFY(!zurich.isEmpty());
        AnsweringDelegate delegate;
        auto run = [&](Place *place, BaseObject *placeDetail, bool asDetail) {
            Commit commit;
            PlaceLookupAddPlaceController add(zurich.first(), place, placeDetail, asDetail, &context, &delegate);
            add.beginAddingPlaceOrPlaceDetailWithCompletionHandler([&](Place *p, BaseObject *d, bool cancelled) {
                commit = {p, d, cancelled, true};
            });
            return commit;
        };

        Commit commit = run(existing, nullptr, false);
        QVERIFY(commit.called && !commit.cancelled);
        QCOMPARE(commit.place, existing);
        QVERIFY(existing->coordinate());
        QCOMPARE(existing->coordinate()->latitude(), 47.36667);

        commit = run(nullptr, detail, false);
        QCOMPARE(commit.detail, detail);
        QVERIFY(detail->toOne(QStringLiteral("coordinate")));

        commit = run(existing, nullptr, true);
        QCOMPARE(commit.place, existing);
        QVERIFY(commit.detail && commit.detail != detail);
        QCOMPARE(existing->placeDetails().size(), size_t(2));

        // A new place of an existing name asks first: cancel, use the existing one, add anew.
        delegate.answer = Question::CancelAnswer;
        commit = run(nullptr, nullptr, false);
        QVERIFY(commit.cancelled && !commit.place);
        QCOMPARE(delegate.asked.size(), 1);
        QVERIFY(delegate.asked.first().contains(QStringLiteral("Zürich")));
        delegate.answer = Question::FirstOtherButtonAnswer;
        QCOMPARE(run(nullptr, nullptr, false).place, existing);
        delegate.answer = Question::OKAnswer;
        commit = run(nullptr, nullptr, false);
        QVERIFY(commit.place && commit.place != existing);
        QCOMPARE(commit.place->normalLocationString(), QStringLiteral("Zürich, Zurich, Switzerland"));
        QCOMPARE(commit.place->coordinate()->longitude(), 8.55);
        QCOMPARE(context.allObjectsOfEntity(QStringLiteral("Place")).size(), size_t(2));
    }

    void commitIntoReadOnlyDatabaseIsCancelled()
    {
        ManagedObjectContext context;
        auto *place = static_cast<Place *>(context.createNewPlace());
        context.setReadOnly(true);
        const PlaceLookupResultPlaces results = search(QStringLiteral("Graz"));
        QVERIFY(!results.isEmpty());
        Commit commit;
        PlaceLookupAddPlaceController add(results.first(), place, nullptr, false, &context, nullptr);
        add.beginAddingPlaceOrPlaceDetailWithCompletionHandler([&](Place *p, BaseObject *d, bool cancelled) {
            commit = {p, d, cancelled, true};
        });
        QVERIFY(commit.called && commit.cancelled && !commit.place);
        QVERIFY(!place->coordinate());
    }

    void batchQueriesPlacesWithoutCoordinates()
    {
        ManagedObjectContext context;
        auto *located = static_cast<Place *>(context.createNewPlace());
        located->setPlaceName(QStringLiteral("Berlin"));
        located->createCoordinate();
        auto *graz = static_cast<Place *>(context.createNewPlace());
        graz->setPlaceName(QStringLiteral("Graz, Steiermark"));
        auto *nowhere = static_cast<Place *>(context.createNewPlace());
        nowhere->setPlaceName(QStringLiteral("Atlantis"));
        BaseObject *detail = located->addNewPlaceDetail(QStringLiteral("Wien"));

        PlaceLookupBatchQueryController batch(&context, m_lookup);
        QCOMPARE(batch.combinedPlaceAndPlaceDetailsToQueryCoordinates(), (ObjectList{nowhere, graz, detail}));
        QVERIFY(batch.anyUnmatchedPlacesPresent());
        BatchRecorder recorder;
        batch.setDelegate(&recorder);
        QVERIFY(!batch.usedPinQueryForPlaceOrPlaceDetail(graz));
        batch.startQuerying();
        QCOMPARE(recorder.began, 1);
        QTRY_COMPARE(recorder.completed, 1);
        QCOMPARE(recorder.updated.size(), 3);
        QCOMPARE(batch.resultPlacesForPlaceOrPlaceDetail(nowhere).size(), 0);
        QVERIFY(batch.resultPlacesHaveBeenQueriedForPlaceOrPlaceDetail(nowhere));
        QCOMPARE(names(batch.resultPlacesForPlaceOrPlaceDetail(graz)), QStringList{QStringLiteral("Graz/AT")});
        QCOMPARE(names(batch.resultPlacesForPlaceOrPlaceDetail(detail)), QStringList{QStringLiteral("Wien/AT")});

        auto query = batch.usedPinQueryForPlaceOrPlaceDetail(detail);
        QVERIFY(query);
        QCOMPARE(query->mode(), int(PlaceLookupControllerPinQuery::LookUpCoordinatesForPlaceDetail));
        QCOMPARE(query->resultPlaces().size(), 1);
        QCOMPARE(batch.usedPinQueryForPlaceOrPlaceDetail(detail), query);

        QVERIFY(!batch.placeOrPlaceDetailHasBeenMarkedAsCoordinateAssigned(graz));
        batch.markPlaceOrPlaceDetailAsCoordinateAssigned(graz);
        QVERIFY(batch.placeOrPlaceDetailHasBeenMarkedAsCoordinateAssigned(graz));
        batch.teardown();
    }

    void batchSearchNameSkipsBlankParts_data()
    {
        QTest::addColumn<QString>("placeName");
        QTest::addColumn<QString>("searchName");
        QTest::newRow("plain") << "Graz, Steiermark"
                               << "Graz";
        QTest::newRow("blank inner parts") << "Graz,,,Austria"
                                           << "Graz";
        QTest::newRow("blank leading parts") << ",,Graz,Austria"
                                             << "Graz";
        QTest::newRow("one blank leading part") << ",Graz"
                                                << "Graz";
        QTest::newRow("blank parts with spaces") << " , ,Graz , Austria"
                                                 << "Graz";
        QTest::newRow("only commas") << ",,,"
                                     << "";
    }
    void batchSearchNameSkipsBlankParts()
    {
        // Files pad places to a fixed number of parts; the padding is not the place's name.
        QFETCH(QString, placeName);
        QFETCH(QString, searchName);
        ManagedObjectContext context;
        auto *place = static_cast<Place *>(context.createNewPlace());
        place->setPlaceName(placeName);
        QCOMPARE(PlaceLookupBatchQueryController::searchNameForPlaceOrPlaceDetail(place),
                 searchName);
        if (searchName.isEmpty())
            return;
        PlaceLookupBatchQueryController batch(&context, m_lookup);
        BatchRecorder recorder;
        batch.setDelegate(&recorder);
        batch.startQuerying();
        QTRY_COMPARE(recorder.completed, 1);
        QCOMPARE(names(batch.resultPlacesForPlaceOrPlaceDetail(place)),
                 QStringList{QStringLiteral("Graz/AT")});
        batch.teardown();
    }

    void stoppedBatchReportsNothingMore()
    {
        ManagedObjectContext context;
        for (int i = 0; i < 200; ++i)
            static_cast<Place *>(context.createNewPlace())->setPlaceName(i % 2 ? QStringLiteral("Springfield") : QStringLiteral("Neustadt"));
        PlaceLookupBatchQueryController batch(&context, m_lookup);
        BatchRecorder recorder;
        batch.setDelegate(&recorder);
        recorder.onUpdate = [&] {
            if (recorder.updated.size() == 3)
                batch.stopQuerying();
        };
        batch.startQuerying();
        QTRY_COMPARE(recorder.completed, 1);
        m_lookup->waitForSearchThread();
        QTest::qWait(50);
        QCOMPARE(recorder.updated.size(), 3);
        QVERIFY(!batch.isQuerying());
        QCOMPARE(batch.queriedCount(), 3);
    }

    void eventPlaceFieldsAreTheDefaultTemplatesKeys()
    {
        // Place keys have a local and an international name; the manual fields show the name
        // the key displays, in the template's order, under the key's identifier.
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        auto *parish = context.insertNew<BaseTemplateKey>(QStringLiteral("PlaceTemplateKey"));
        parish->setValue(QStringLiteral("identifier"), QStringLiteral("parish"));
        parish->setLocalName(QStringLiteral("Kirchspiel"));
        auto *county = context.insertNew<BaseTemplateKey>(QStringLiteral("PlaceTemplateKey"));
        county->setValue(QStringLiteral("identifier"), QStringLiteral("county"));
        county->setInternationalName(QStringLiteral("County"));
        auto *parishTemplate = context.insertNew<BaseTemplate>(QStringLiteral("PlaceTemplate"));
        parishTemplate->addTemplateKey(parish);
        parishTemplate->addTemplateKey(county);
        context.setDefaultPlaceTemplate(parishTemplate);
        BaseObject *event = context.insertNewObject(QStringLiteral("PersonEvent"));
        EditEventPlaceController controller(event, nullptr);
        const QList<std::pair<QString, QString>> expected{{QStringLiteral("parish"), QStringLiteral("Kirchspiel")},
                                                          {QStringLiteral("county"), QStringLiteral("County")}};
        QCOMPARE(controller.placeTemplateKeys(), expected);
    }

    void eventPlaceChoicesAreWritten()
    {
        ManagedObjectContext context;
        auto *truro = static_cast<Place *>(context.createNewPlace());
        truro->setPlaceName(QStringLiteral("Truro"));
        BaseObject *event = context.insertNewObject(QStringLiteral("PersonEvent"));
        BaseObject *detail = truro->addNewPlaceDetail(QStringLiteral("St Mary's"));
        event->setToOne(QStringLiteral("assignedPlace"), truro);
        event->setToOne(QStringLiteral("assignedPlaceDetail"), detail);
        AssignRecorder assign;
        QuestionAnswerer ui;
        EditEventPlaceController controller(event, &assign);
        controller.setUiDelegate(&ui);
        QVERIFY(controller.hadOriginallyAssignedPlace());
        QCOMPARE(controller.assignedPlaceToDisplay(), truro);
        QVERIFY(!controller.canCommit());

        // Typed by hand: a name of an existing place asks; cancelling writes nothing.
        const QString key = controller.placeTemplateKeys().first().first;
        controller.setManualKeyValue(key, QStringLiteral("truro"));
        QVERIFY(controller.canCommit());
        ui.choice = 2;
        bool failed = false;
        controller.commitCurrentPlaceNamesToDatabaseWithCompletionHandler([&](bool f) { failed = f; });
        QVERIFY(failed);
        QCOMPARE(ui.asked.size(), 1);
        QCOMPARE(context.allObjectsOfEntity(QStringLiteral("Place")).size(), size_t(1));
        // Creating a new one assigns it and drops the detail of the old place.
        ui.choice = 1;
        controller.commitCurrentPlaceNamesToDatabaseWithCompletionHandler([&](bool f) { failed = f; });
        QVERIFY(!failed);
        auto *made = static_cast<Place *>(event->toOne(QStringLiteral("assignedPlace")));
        QVERIFY(made && made != truro);
        QCOMPARE(made->normalLocationString(), QStringLiteral("truro"));
        QVERIFY(!event->toOne(QStringLiteral("assignedPlaceDetail")));
        QCOMPARE(assign.assigned, QList<Place *>{made});

        // An existing place chosen; then removing.
        controller.resetAllInformationToOriginallyAssignedPlace();
        QCOMPARE(controller.assignedPlaceToDisplay(), made);
        controller.setCurrentAssignedPlace(truro);
        QCOMPARE(controller.assignedPlaceToDisplay(), truro);
        controller.commitCurrentPlaceNamesToDatabaseWithCompletionHandler([&](bool f) { failed = f; });
        QVERIFY(!failed);
        QCOMPARE(event->toOne(QStringLiteral("assignedPlace")), truro);
        controller.setCurrentAssignedPlace(nullptr);
        controller.commitCurrentPlaceNamesToDatabaseWithCompletionHandler([&](bool f) { failed = f; });
        QVERIFY(!failed);
        QVERIFY(!event->toOne(QStringLiteral("assignedPlace")));
        QVERIFY(ui.changes > 0);

        context.setReadOnly(true);
        controller.setCurrentAssignedPlace(truro);
        QVERIFY(!controller.canCommit());
        controller.commitCurrentPlaceNamesToDatabaseWithCompletionHandler([&](bool f) { failed = f; });
        QVERIFY(failed);
        QVERIFY(!event->toOne(QStringLiteral("assignedPlace")));
    }

    void convertMovesEverythingToTheNewDetail()
    {
        ManagedObjectContext context;
        auto *town = static_cast<Place *>(context.createNewPlace());
        town->setPlaceName(QStringLiteral("Truro"));
        auto *church = static_cast<Place *>(context.createNewPlace());
        church->setPlaceName(QStringLiteral("St Mary's Church"));
        Coordinate *coordinate = church->createCoordinate();
        coordinate->setLatitude(50.26);
        BaseObject *note = context.insertNewObject(QStringLiteral("Note"));
        note->setToOne(QStringLiteral("noteContainer"), church);
        BaseObject *event = context.insertNewObject(QStringLiteral("PersonEvent"));
        event->setToOne(QStringLiteral("assignedPlace"), church);
        BaseObject *porch = church->addNewPlaceDetail(QStringLiteral("Porch"));

        PlaceConvertToPlaceDetailController converter(church);
        QVERIFY(!converter.canConvertPlaceToPlaceDetail());
        converter.setTargetPlaceToInsertPlaceDetail(church);
        QVERIFY(!converter.canConvertPlaceToPlaceDetail());
        converter.setTargetPlaceToInsertPlaceDetail(town);
        QVERIFY(converter.canConvertPlaceToPlaceDetail());

        BaseObject *made = nullptr;
        bool cancelled = true;
        converter.convertPlaceAsPlaceDetailOfTargetPlace([&](BaseObject *detail, bool c) {
            made = detail;
            cancelled = c;
        });
        QVERIFY(!cancelled && made);
        QVERIFY(church->isDeleted());
        QCOMPARE(made->value(QStringLiteral("name")).toString(), QStringLiteral("St Mary's Church"));
        QCOMPARE(made->toOne(QStringLiteral("place")), town);
        QCOMPARE(made->toOne(QStringLiteral("coordinate")), coordinate);
        QVERIFY(!note->isDeleted());
        QCOMPARE(note->toOne(QStringLiteral("noteContainer")), made);
        QCOMPARE(event->toOne(QStringLiteral("assignedPlace")), town);
        QCOMPARE(event->toOne(QStringLiteral("assignedPlaceDetail")), made);
        QCOMPARE(porch->toOne(QStringLiteral("place")), town);
        QVERIFY(!porch->isDeleted());
        // Nothing left to convert.
        QVERIFY(!converter.canConvertPlaceToPlaceDetail());
        bool secondCancelled = false;
        converter.convertPlaceAsPlaceDetailOfTargetPlace([&](BaseObject *, bool c) { secondCancelled = c; });
        QVERIFY(secondCancelled);
    }
};

QTEST_MAIN(TestPlaceLookup)
#include "tst_placelookup.moc"
