/*
 * Checks how persons, families, places and pictures become map markers, and how the map view shows
 * them. Most tests build a small Tree, add events through its helpers and examine the list from
 * MapKitView::annotationsForObjects(), which needs no view. The others give objects to a view
 * through setObjects() and read the region, markers, selection and dimming from its inner map.
 * Screenshots use the sample tree instead, and the picture test writes its own media file into a
 * temporary package.
 */
#include "core/model/BaseMedia.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/MapCanvasView.h"
#include "entry/MapKitView.h"
#include "entry/MapKitWidget.h"
#include "support/GpsJpeg.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// A couple with their family and two places that have coordinates. There are no events at first,
// so a person yields no marker until a test adds one.
struct Tree
{
    ManagedObjectContext context;
    Person *man = nullptr, *woman = nullptr;
    Family *family = nullptr;
    Place *town = nullptr, *village = nullptr;
    Tree()
    {
        // The standard types come first, because the event helpers ask for them by identifier.
        ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
        man = context.createNewPerson();
        woman = context.createNewPerson();
        family = context.createNewFamilyWithMan(man, woman);
        town = place("Truro", 50.2632, -5.051);
        village = place("St Erme", 50.31, -5.03);
    }
    // Latitude and longitude are signed degrees, with west negative: Truro is at -5.051.
    Place *place(const char *name, double latitude, double longitude)
    {
        auto *p = static_cast<Place *>(context.createNewPlace());
        p->setPlaceName(QLatin1String(name));
        Coordinate *c = p->createCoordinate();
        c->setLatitude(latitude);
        c->setLongitude(longitude);
        return p;
    }
    // The event goes to the man; the woman stays without events, which the empty map test relies
    // on. Passing an empty date makes an event without one.
    PersonEvent *personEvent(const char *type, Place *where, const QString &date = QStringLiteral("1850"))
    {
        PersonEvent *e = man->addNewEventWithConclusionTypeIdentifier(QLatin1String(type));
        e->setAssignedPlace(where);
        e->setDate(date);
        return e;
    }
    Event *familyEvent(Place *where)
    {
        auto *e = static_cast<Event *>(family->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage")));
        e->setAssignedPlace(where);
        e->setDate(QStringLiteral("1875"));
        return e;
    }
};

} // namespace

class TestMapKitView : public QObject
{
    Q_OBJECT
private slots:
    void tints_data();
    void tints();
    void placeDetails();
    void picturesWithAGpsPosition();
    void eventWithoutDateOrTypeAddsNoLine();
    void oneMarkerShowsAtLeastTheMinimumSpan();
    void sameObjectsDoNotRebuild();
    void emptyMapIsDimmedLockedAndHinted();
    void screenshots();
};

void TestMapKitView::tints_data()
{
    QTest::addColumn<int>("what"); // 0 person, 1 family, 2 both, 3 place
    QTest::addColumn<int>("tint");
    QTest::newRow("person events") << 0 << int(MapKitViewPointAnnotation::PersonEventsTint);
    QTest::newRow("family events") << 1 << int(MapKitViewPointAnnotation::FamilyEventsTint);
    QTest::newRow("both") << 2 << int(MapKitViewPointAnnotation::MixedTint);
    // The town has no events in this row, yet a place given directly still gets a marker, with the
    // mixed tint.
    QTest::newRow("place given") << 3 << int(MapKitViewPointAnnotation::MixedTint);
}

void TestMapKitView::tints()
{
    QFETCH(int, what);
    QFETCH(int, tint);
    Tree t;
    QList<BaseObject *> objects;
    if (what == 0 || what == 2)
        t.personEvent("_PersonEvent_Birth", t.town);
    if (what == 1 || what == 2)
        t.familyEvent(t.town);
    // For "both" this picks the man, and the family is appended below, so the birth and the
    // marriage are seen together.
    objects << (what == 3 ? static_cast<BaseObject *>(t.town) : what == 1 ? static_cast<BaseObject *>(t.family)
                                                                           : static_cast<BaseObject *>(t.man));
    if (what == 2)
        objects << t.family;
    const QList<MapKitViewPointAnnotation> annotations = MapKitView::annotationsForObjects(objects);
    // Markers stand for places and not for events: in the "both" row two events in Truro share one
    // marker, which then carries two lines.
    QCOMPARE(annotations.size(), 1);
    QCOMPARE(annotations.first().tint(), tint);
    if (what == 2)
        QCOMPARE(annotations.first().eventLines.size(), 2);
}

// Both events are in Truro but give two markers, because the church has a coordinate of its own
// and the street has none.
void TestMapKitView::placeDetails()
{
    Tree t;
    BaseObject *church = t.town->addNewPlaceDetail(QStringLiteral("St Mary's"));
    auto *coordinate = static_cast<Coordinate *>(t.context.insertNewObject(QStringLiteral("Coordinate")));
    coordinate->setLatitude(50.264);
    coordinate->setLongitude(-5.052);
    church->setToOne(QStringLiteral("coordinate"), coordinate);
    BaseObject *street = t.town->addNewPlaceDetail(QStringLiteral("Boscawen Street"));
    t.personEvent("_PersonEvent_Baptism", t.town)->setAssignedPlaceDetail(church);
    t.personEvent("_PersonEvent_Residence", t.town)->setAssignedPlaceDetail(street);
    const QList<MapKitViewPointAnnotation> annotations = MapKitView::annotationsForObjects({t.man});
    QCOMPARE(annotations.size(), 2);
    QCOMPARE(annotations.at(0).title, QStringLiteral("St Mary's (Truro)"));
    // The marker refers to the church itself and not to the town, although its title names both.
    QCOMPARE(annotations.at(0).place, church);
    QCOMPARE(annotations.at(1).place, t.town); // the street has no coordinate: it folds into its place
}

void TestMapKitView::picturesWithAGpsPosition()
{
    QTemporaryDir dir;
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Tree.alrpkg"))));
    // open() reports a problem through its return value, so a false result means success.
    QVERIFY(!package.open());
    ManagedObjectContext *context = package.managedObjectContext();
    // QFile::open() does not create missing folders, so the media folder has to exist before the
    // picture is written.
    QDir().mkpath(package.mediaFolderPath());
    QFile file(package.mediaFolderPath() + QStringLiteral("/harbour.jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file takes unsigned degrees with a hemisphere letter. 5.0664 with 'W' must therefore
    // come back as -5.0664, which is why the longitude check below adds the value.
    file.write(GpsJpeg{50.1526, 5.0664, 'N', 'W'}.bytes());
    file.close();
    auto picture = [&](const char *title, const char *fileName) {
        BaseObject *m = context->insertNewObject(QStringLiteral("MediaPicture"));
        m->setValue(QStringLiteral("title"), QLatin1String(title));
        m->setValue(QStringLiteral("fileName"), QLatin1String(fileName));
        return m;
    };
    BaseObject *harbour = picture("Falmouth harbour", "harbour.jpg");
    // No such file is written, so there is no position to read. The object comes first in the list
    // and must be skipped without costing the next picture its marker.
    BaseObject *withoutPosition = picture("Portrait", "missing.jpg");
    const QList<MapKitViewPointAnnotation> annotations = MapKitView::annotationsForObjects({withoutPosition, harbour});
    QCOMPARE(annotations.size(), 1);
    QCOMPARE(annotations[0].title, QStringLiteral("Falmouth harbour"));
    QCOMPARE(annotations[0].picture, harbour);
    QCOMPARE(annotations[0].place, nullptr);
    QVERIFY(annotations[0].eventLines.isEmpty());
    QVERIFY(std::abs(annotations[0].latitude - 50.1526) < 1e-6);
    QVERIFY(std::abs(annotations[0].longitude + 5.0664) < 1e-6);
    // A picture has no events, and its marker gets the same mixed tint as a place given directly.
    QCOMPARE(annotations[0].tint(), int(MapKitViewPointAnnotation::MixedTint));

    MapKitView view;
    view.resize(500, 400);
    view.setObjects({harbour});
    QCOMPARE(view.mapView()->markers().size(), 1);
    QCOMPARE(view.mapView()->mapAlpha(), 1.0);
    // isHidden() is used because this view is never shown: isVisible() would be false for any
    // label in it and prove nothing.
    QVERIFY(view.emptyHintLabel()->isHidden());
    package.close();
}

// The event still places a marker in Truro, but with neither a date nor a type there is no text to
// list under it.
void TestMapKitView::eventWithoutDateOrTypeAddsNoLine()
{
    Tree t;
    PersonEvent *e = t.personEvent("_PersonEvent_Birth", t.town, QString());
    e->setConclusionType(nullptr);
    const QList<MapKitViewPointAnnotation> annotations = MapKitView::annotationsForObjects({t.man});
    QCOMPARE(annotations.size(), 1);
    QVERIFY(annotations.first().eventLines.isEmpty());
}

void TestMapKitView::oneMarkerShowsAtLeastTheMinimumSpan()
{
    Tree t;
    MapKitView view;
    view.resize(500, 400);
    view.setObjects({t.town});
    const CoordinateRegion region = view.mapView()->region();
    // 200 km at 50° N is about 2.8° of longitude.
    QVERIFY(region.longitudeDelta >= 2.5);
    // The upper limit rules out a map zoomed far out: 20° at this latitude is roughly 1400 km.
    QVERIFY(region.longitudeDelta < 20);
    QVERIFY(std::abs(region.centerLatitude - 50.2632) < 0.5);
}

void TestMapKitView::sameObjectsDoNotRebuild()
{
    Tree t;
    t.personEvent("_PersonEvent_Birth", t.town);
    MapKitView view;
    view.setObjects({t.man});
    // The selection serves as the witness: a rebuild drops it to -1, so finding 0 after the second
    // setObjects() shows that the markers were kept.
    view.mapView()->selectMarker(0);
    view.setObjects({t.man});
    QCOMPARE(view.mapView()->selectedMarker(), 0);
    t.personEvent("_PersonEvent_Death", t.village);
    // The object list is the same as before, but the man now has a second event. What the objects
    // yield is compared, not just the list, so the markers are rebuilt.
    view.setObjects({t.man});
    QCOMPARE(view.mapView()->markers().size(), 2);
    QCOMPARE(view.mapView()->selectedMarker(), -1);
}

void TestMapKitView::emptyMapIsDimmedLockedAndHinted()
{
    Tree t;
    MapKitView view;
    // The view has to be shown, because isVisible() on the hint label below is true only if its
    // parents are visible too.
    view.show();
    // Neither the woman nor her family has an event in this test, so there is nothing to place on
    // the map.
    view.setObjects({t.woman});
    QCOMPARE(view.mapView()->mapAlpha(), 0.1);
    QVERIFY(!view.mapView()->isScrollEnabled() && !view.mapView()->isZoomEnabled());
    QVERIFY(view.emptyHintLabel()->isVisible());
}

void TestMapKitView::screenshots()
{
    ManagedObjectContext context;
    QVERIFY(SampleTreeFixture::importSampleTree(&context));
    Person *edmund = nullptr;
    // Takes the first person with this name and ignores later ones, should the name occur more
    // than once.
    for (BaseObject *o : context.allObjectsOfEntity(QStringLiteral("Person")))
        if (static_cast<Person *>(o)->fullName() == QLatin1String("Edmund Ashgrove") && !edmund)
            edmund = static_cast<Person *>(o);
    QVERIFY(edmund);
    for (bool dark : {false, true}) {
        TestSupport::setDarkAppearance(dark);
        const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // Both views are created after the appearance is switched and destroyed at the end of each
        // round, so neither carries colours over from the other appearance.
        MapKitView view;
        view.resize(MapKitWidget::ContentSize);
        view.setObjects({edmund});
        QVERIFY(view.annotations().size() >= 3);
        view.mapView()->selectMarker(0);
        QVERIFY(!TestSupport::grabToPng(&view, QStringLiteral("mapkitview-person-") + suffix).isEmpty());
        MapKitView empty;
        empty.resize(MapKitWidget::ContentSize);
        empty.setObjects({});
        QVERIFY(!TestSupport::grabToPng(&empty, QStringLiteral("mapkitview-empty-") + suffix).isEmpty());
    }
    // The appearance applies to the whole process and this class has no cleanup(), so it is put
    // back here.
    TestSupport::setDarkAppearance(false);
}

ALR_TEST_MAIN(TestMapKitView)
#include "tst_mapkitview.moc"
