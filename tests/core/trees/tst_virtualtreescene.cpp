// The 3D tree's scene and camera without a GPU: which persons each collect mode gathers, the
// card limit, cards of a level apart, the camera's clamped inputs, look-at and picking, and the
// marking of a path.

#include "core/configuration/ConfigurationController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/trees/FindKinshipPathsController.h"
#include "core/trees/VirtualTreeCamera.h"
#include "core/trees/VirtualTreeConfiguration.h"
#include "core/trees/VirtualTreeScene.h"

#include <QTest>

#include <cmath>

namespace {
// Grandparents → father; father + mother → selected and a brother; selected + partner → two
// children; the first child + partner → a grandchild.
struct Family3
{
    // Persons and families are both created through this context, while p only keeps plain
    // pointers to the persons under their first names.
    ManagedObjectContext context;
    QHash<QString, Person *> p;

    // The first name doubles as the key into p, so each name may be used once: a second person of
    // the same name would replace the first in the map while both stayed in the context.
    Person *make(const QString &name, int gender)
    {
        Person *person = context.createNewPerson();
        person->setFirstName(name);
        person->setLastName(QStringLiteral("Quellbrook"));
        person->setGender(gender);
        p.insert(name, person);
        return person;
    }
    // Members are looked up by first name, and QHash::value gives a null pointer for a name that
    // was never made. Every person therefore has to exist before the family that names them.
    void family(const QString &man, const QString &woman, const QStringList &children)
    {
        Family *f = context.createNewFamilyWithMan(p.value(man), p.value(woman));
        for (const QString &child : children)
            f->addChildToFamily(p.value(child));
    }
    // Makes all eleven persons first and then ties them into four families, because family() can
    // only find persons already in p. Son, for instance, is a child in the third family and the
    // man of the fourth.
    Family3()
    {
        for (const char *name : {"Grandfather", "Father", "Self", "Brother", "Son", "Daughter"})
            make(QString::fromLatin1(name), Person::Male);
        for (const char *name : {"Grandmother", "Mother", "Partner", "SonsWife", "Grandchild"})
            make(QString::fromLatin1(name), Person::Female);
        family(QStringLiteral("Grandfather"), QStringLiteral("Grandmother"), {QStringLiteral("Father")});
        family(QStringLiteral("Father"), QStringLiteral("Mother"),
               {QStringLiteral("Self"), QStringLiteral("Brother")});
        family(QStringLiteral("Self"), QStringLiteral("Partner"),
               {QStringLiteral("Son"), QStringLiteral("Daughter")});
        family(QStringLiteral("Son"), QStringLiteral("SonsWife"), {QStringLiteral("Grandchild")});
    }
};

// Sorted, so that a comparison does not depend on the order in which the scene gathered its cards.
// Expected lists must be in alphabetical order too.
QStringList namesOf(const VirtualTreeScene &scene)
{
    QStringList names;
    for (const auto &card : scene.cards())
        names << card.person->firstName();
    names.sort();
    return names;
}

// Compares each pair of cards on the same level by the straight distance between their positions,
// so depth counts as well as x. The small tolerance absorbs float rounding. QVERIFY2 returns from
// this helper only: the test is marked as failed, but the caller goes on with its next line.
void verifyNoOverlapWithinLevels(const VirtualTreeScene &scene)
{
    // Grouping by level first keeps cards of different levels from being measured against each
    // other.
    QHash<int, QList<QVector3D>> byLevel;
    for (const auto &card : scene.cards())
        byLevel[card.level].append(card.position);
    for (const auto &positions : std::as_const(byLevel))
        for (int i = 0; i < positions.size(); ++i)
            for (int j = i + 1; j < positions.size(); ++j)
                QVERIFY2((positions[i] - positions[j]).length() >= VirtualTreeScene::CardWidth - 1e-3f,
                         "two cards of a level overlap");
}

// Counts the updates and keeps the selected indices in the order they arrive, so a test can check
// both how often the controller reported and what it reported.
struct RecordingDelegate : FindKinshipPathsControllerDelegate
{
    QList<int> selections;
    int updates = 0;
    void findKinshipPathsControllerSelectedPath(FindKinshipPathsController *, int index) override
    {
        selections << index;
    }
    void findKinshipPathsControllerUpdatedPaths(FindKinshipPathsController *) override { ++updates; }
};

// One infinite or NaN element is enough to reject the matrix.
bool isFinite(const QMatrix4x4 &m)
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m.constData()[i]))
            return false;
    return true;
}
} // namespace

// The fixture holds no state: each test builds its own persons, scene, camera or controller, so
// the tests can be run singly or in another order.
class tst_VirtualTreeScene : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the class is registered by the time
    // configurationCollectMode constructs a configuration.
    void initTestCase() { VirtualTreeConfiguration::registerConfigurationClass(); }

    // Mode 1 gathers two generations, 2 gathers three and 0 gathers all. The limit of 3000 is far
    // above the eleven persons of Family3, so only the last row can reach it: with 6 cards, Self
    // and five close relatives fit, and Brother, SonsWife, both grandparents and Grandchild are
    // left out.
    void collectModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("limitReached");
        // Already in alphabetical order, as namesOf returns its names. SonsWife belongs here
        // although she is no blood relative: the partner of a gathered child comes along.
        const QStringList two {"Brother", "Daughter", "Father", "Mother", "Partner",
                               "Self", "Son", "SonsWife"};
        // With the three added names this is the whole of Family3, which is why the row for all
        // generations expects the same list.
        QStringList three = two + QStringList {"Grandchild", "Grandfather", "Grandmother"};
        three.sort();
        QTest::newRow("two generations") << 1 << 3000 << two << false;
        QTest::newRow("three generations") << 2 << 3000 << three << false;
        QTest::newRow("all generations") << 0 << 3000 << three << false;
        // Nearest first: the selected person's partner, parents and children come before the rest.
        QTest::newRow("all generations, capped")
            << 0 << 6 << QStringList {"Daughter", "Father", "Mother", "Partner", "Self", "Son"}
            << true;
    }
    // Runs once for each row. The selected person must be kept by the scene in every mode, also
    // when the limit cuts the gathering short.
    void collectModes()
    {
        QFETCH(int, mode);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        QFETCH(bool, limitReached);
        Family3 f;
        VirtualTreeScene scene;
        scene.build(f.p.value(QStringLiteral("Self")), mode, limit);
        QCOMPARE(namesOf(scene), expected);
        QCOMPARE(scene.isCardLimitReached(), limitReached);
        QCOMPARE(scene.selectedPerson(), f.p.value(QStringLiteral("Self")));
        verifyNoOverlapWithinLevels(scene);
    }

    // Checks the geometry and the links of the three-generation scene, then that building without
    // a person empties it.
    void levelsAndLinks()
    {
        Family3 f;
        VirtualTreeScene scene;
        scene.build(f.p.value(QStringLiteral("Self")), 2);
        // Looks the card up in the scene as it stands at the time of the call and returns a copy.
        // The person must have a card, since the index goes straight into the list.
        auto card = [&](const char *name) {
            return scene.cards()[size_t(scene.indexOfPerson(f.p.value(QString::fromLatin1(name))))];
        };
        // Levels count generations from the selected person: partners share a level, ancestors are
        // positive and descendants negative. Height follows the level, so Father stands above Self
        // and Son below.
        QCOMPARE(card("Self").level, 0);
        QCOMPARE(card("Partner").level, 0);
        QCOMPARE(card("Father").level, 1);
        QCOMPARE(card("Grandmother").level, 2);
        QCOMPARE(card("Grandchild").level, -2);
        QVERIFY(card("Father").position.y() > card("Self").position.y());
        QVERIFY(card("Son").position.y() < card("Self").position.y());
        // A partner with no parents in the scene stands next to the one who has them.
        QCOMPARE(std::abs(card("Son").position.x() - card("SonsWife").position.x()),
                 VirtualTreeScene::CardWidth + VirtualTreeScene::CardGap);
        int descent = 0, marriage = 0;
        // Every link that is not a descent is counted as a marriage, so the two sums together
        // cover all links.
        for (const auto &link : scene.links())
            (link.kind == VirtualTreeLink::Descent ? descent : marriage)++;
        // Descent: GF,GM→F; F,M→Self,Brother; Self,Partner→Son,Daughter; Son,SonsWife→Grandchild.
        QCOMPARE(descent, 2 + 4 + 4 + 2);
        // One marriage link for each of the four couples, however many children they have.
        QCOMPARE(marriage, 4);

        // The same scene is built again on purpose: with a null person the cards and links of the
        // earlier build must be gone, not left standing.
        scene.build(nullptr, 1);
        QVERIFY(scene.cards().empty());
        QVERIFY(scene.links().empty());
    }

    // Builds all generations of a generated tree with the default limit, which must be filled
    // exactly and reported as reached.
    void largeTreeCapAndRings()
    {
        ManagedObjectContext context;
        SyntheticTreeOptions options;
        // The tree has to hold more reachable persons than MaximumCardsForAllGenerations, or the
        // limit would not be reached and the checks below would fail.
        options.personCount = 20000;
        SyntheticTreeGenerator::generate(&context, options);
        // Falls back to some person of the context when the generator has set no start person.
        Person *start = context.startPerson() ? context.startPerson() : context.anyPersonInContext();
        QVERIFY(start);
        VirtualTreeScene scene;
        scene.build(start, 0);
        QVERIFY(scene.isCardLimitReached());
        QCOMPARE(int(scene.cards().size()), VirtualTreeScene::MaximumCardsForAllGenerations);
        verifyNoOverlapWithinLevels(scene);
        // Nearest generations first: levels never jump away from those already taken.
        int lowest = 0, highest = 0;
        // Walks the cards in the scene's own order and widens the range of levels as it goes.
        // After cards on levels 0 and 1, one on level 2 or -1 passes, while one on level 3 fails
        // because level 2 was skipped.
        for (const auto &card : scene.cards()) {
            QVERIFY(card.level >= lowest - 1 && card.level <= highest + 1);
            lowest = qMin(lowest, card.level);
            highest = qMax(highest, card.level);
        }
    }

    void markPath()
    {
        Family3 f;
        VirtualTreeScene scene;
        scene.build(f.p.value(QStringLiteral("Self")), 2);
        // Each neighbouring pair in this path is a parent and child, so four persons give three
        // marked links. The marriage of Father and Mother and the link from Mother to Brother must
        // stay unmarked.
        scene.markPath({f.p.value(QStringLiteral("Son")), f.p.value(QStringLiteral("Self")),
                        f.p.value(QStringLiteral("Father")), f.p.value(QStringLiteral("Brother"))});
        QStringList marked;
        for (const auto &card : scene.cards())
            if (card.marked)
                marked << card.person->firstName();
        marked.sort();
        QCOMPARE(marked, (QStringList {"Brother", "Father", "Self", "Son"}));
        int markedLinks = 0;
        for (const auto &link : scene.links())
            if (link.marked) {
                ++markedLinks;
                QCOMPARE(link.kind, VirtualTreeLink::Descent);
            }
        QCOMPARE(markedLinks, 3);
        // An empty path takes back the marks of the one before.
        scene.markPath({});
        for (const auto &card : scene.cards())
            QVERIFY(!card.marked);
    }

    void kinshipPaths()
    {
        Family3 f;
        FindKinshipPathsController controller;
        RecordingDelegate delegate;
        // Set before the persons, so that the delegate sees both changes: each setter reports
        // once, the first even though the other person is still missing.
        controller.setDelegate(&delegate);
        controller.setFromPerson(f.p.value(QStringLiteral("Self")));
        controller.setToPerson(f.p.value(QStringLiteral("Brother")));
        QCOMPARE(delegate.updates, 2);
        // Brothers: once through the father, once through the mother.
        QCOMPARE(int(controller.foundKinshipPaths().size()), 2);
        // A set, because the order of the two paths is not fixed here. The person in the middle
        // tells them apart.
        QSet<QString> middles;
        for (const FoundKinshipPath &path : controller.foundKinshipPaths()) {
            QCOMPARE(int(path.persons.size()), 3);
            QCOMPARE(path.persons.front(), f.p.value(QStringLiteral("Self")));
            QCOMPARE(path.persons.back(), f.p.value(QStringLiteral("Brother")));
            QCOMPARE(path.kinshipName, QStringLiteral("brother"));
            QVERIFY(path.description.contains(path.kinshipName));
            QVERIFY(path.description.contains(QLatin1Char('2')));
            middles << path.persons[1]->firstName();
        }
        QCOMPARE(middles, (QSet<QString> {"Father", "Mother"}));

        // A finished search selects nothing by itself; -1 stands for no selection.
        QCOMPARE(controller.selectedKinshipPath(), -1);
        controller.setSelectedKinshipPath(1);
        QCOMPARE(delegate.selections, QList<int> {1});
        VirtualTreeScene scene;
        // Two generations are enough here: Self, Father, Mother and Brother all have cards in that
        // mode, so the whole path can be marked.
        scene.build(f.p.value(QStringLiteral("Self")), 1);
        scene.markPath(controller.selectedPath()->persons);
        QSet<Person *> marked;
        for (const auto &card : scene.cards())
            if (card.marked)
                marked << card.person;
        const auto &persons = controller.selectedPath()->persons;
        QCOMPARE(marked, QSet<Person *>(persons.begin(), persons.end()));
        // Only indices 0 and 1 exist. One out of range clears the selection instead of keeping the
        // old one, and selectedPath() then gives nothing.
        controller.setSelectedKinshipPath(5);
        QCOMPARE(controller.selectedKinshipPath(), -1);
        QVERIFY(!controller.selectedPath());

        // The son's wife is kin by marriage only.
        controller.setToPerson(f.p.value(QStringLiteral("SonsWife")));
        QVERIFY(!controller.foundKinshipPaths().empty());
        QCOMPARE(controller.foundKinshipPaths().front().persons[1], f.p.value(QStringLiteral("Son")));
        // Changing this setting searches again at once. The path Self, Son, SonsWife ends with a
        // marriage and drops out, which leaves none.
        controller.setOnlyBloodlines(true);
        QVERIFY(controller.foundKinshipPaths().empty());
        controller.reset();
        QVERIFY(!controller.fromPerson());
        QVERIFY(controller.foundKinshipPaths().empty());
    }

    // Besides an ordinary step, the rows feed values that would run past the limits or, as
    // infinity and NaN, spoil every later sum if they were taken over.
    void cameraClampsInputs_data()
    {
        QTest::addColumn<QPointF>("rotation");
        QTest::addColumn<float>("scale");
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("ordinary") << QPointF(10, 5) << 0.2f;
        QTest::newRow("huge steps") << QPointF(1e9, -1e9) << 1e9f;
        QTest::newRow("shrink to nothing") << QPointF(0, 0) << -1.0f;
        QTest::newRow("infinite") << QPointF(qreal(inf), qreal(-inf)) << inf;
        QTest::newRow("not a number") << QPointF(qreal(nan), qreal(nan)) << nan;
    }
    void cameraClampsInputs()
    {
        QFETCH(QPointF, rotation);
        QFETCH(float, scale);
        VirtualTreeCamera camera;
        const float yawBefore = camera.yaw();
        // Repeated, so that steps which add up past a limit show as well as a single large one.
        for (int i = 0; i < 10; ++i) {
            camera.changeTargetRotationBy(rotation);
            camera.changeMouseScaleBy(scale);
        }
        QVERIFY(isFinite(camera.viewMatrix()));
        QVERIFY(isFinite(camera.projectionMatrix()));
        // A NaN fails these checks too, because every ordered comparison with it is false. Yaw is
        // kept in a half-open range: a full turn reads as 0, not 360.
        QVERIFY(camera.mouseScale() >= camera.minimumScale());
        QVERIFY(camera.mouseScale() <= camera.maximumScale());
        QVERIFY(std::abs(camera.pitch()) <= VirtualTreeCamera::MaximumPitch);
        QVERIFY(camera.yaw() >= 0 && camera.yaw() < 360);
        Q_UNUSED(yawBefore);
    }

    void lookAtKeepsSelectedCardInViewAndPicks()
    {
        Family3 f;
        VirtualTreeScene scene;
        scene.build(f.p.value(QStringLiteral("Self")), 2);
        VirtualTreeCamera camera;
        camera.setViewportSize(QSizeF(1280, 800));
        const QRectF viewport(0, 0, 1280, 800);
        for (const char *name : {"Grandmother", "Grandchild", "Brother"}) {
            const int index = scene.indexOfPerson(f.p.value(QString::fromLatin1(name)));
            const QVector3D target = scene.cards()[size_t(index)].position;
            camera.beginLookAt(target);
            // The steps of 0.25 are exact in binary, so the last one is exactly 1 and ends the
            // flight. Steps of 0.1 would add up to slightly less than 1 and never pass the end
            // value.
            for (qreal t = 0; t <= 1.0; t += 0.25)
                camera.advanceLookAt(t);
            QVERIFY(!camera.isFlying());
            QVERIFY((camera.target() - target).length() < 1e-4f);
            // Turning and zooming keep the card at the centre of the view.
            for (const QPointF step : {QPointF(30, 0), QPointF(-100, 40), QPointF(0, -200)}) {
                // The three steps build on each other; the view is not put back between them.
                camera.changeTargetRotationBy(step);
                camera.changeMouseScaleBy(0.5f);
                const QVector3D onScreen = camera.project(target);
                QVERIFY(onScreen.z() > 0);
                QVERIFY(viewport.contains(onScreen.toPointF()));
                // The point is where the camera itself draws the card, so projection and picking
                // must agree, and no other card may be picked in front of it.
                QCOMPARE(scene.cardAtPoint(camera, onScreen.toPointF()), index);
            }
            // Takes back the zoom before the next person. The rotation is kept, so later flights
            // start from a turned camera.
            camera.setMouseScale(VirtualTreeCamera::DefaultScale);
        }
        // Far off every card.
        camera.setTarget(QVector3D(500, 500, 0));
        // The middle of the 1280 by 800 viewport, where the camera's target is drawn. No card
        // stands there now, and -1 means none was hit.
        QCOMPARE(scene.cardAtPoint(camera, QPointF(640, 400)), -1);
    }

    void configurationCollectMode()
    {
        VirtualTreeConfiguration configuration;
        QCOMPARE(configuration.collectMode(), 1);
        configuration.setCollectMode(0);
        QCOMPARE(configuration.collectMode(), 0);
        // A value above the range becomes the highest mode, 2, rather than the default of 1 or the
        // mode set before.
        configuration.setCollectMode(7);
        QCOMPARE(configuration.collectMode(), 2);
        QVERIFY(!VirtualTreeConfiguration::titleForCollectMode(0).startsWith(QLatin1Char('_')));
    }
};

// Runs with a plain QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_VirtualTreeScene)
#include "tst_virtualtreescene.moc"
