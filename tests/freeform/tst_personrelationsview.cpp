/*
 * Checks where a relations form puts the lines between its boxes, how it draws them and how long
 * their views live. The connection tests build a Form, put connections on its description, call
 * relayout() and then read points, segments and frames back from the view. The order matters,
 * since the maps they read reflect the description as of the last layout. Expected positions are
 * worked out from the control frames of the same layout, so they do not depend on where the boxes
 * happen to land.
 */
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsPersonBoxControlDescription.h"
#include "core/forms/FreeformControlsPersonPlaceholderBoxControlDescription.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/forms/PersonRelationsFreeformControlsDescription.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "corewidgets/RoundImageView.h"
#include "freeform/FreeformControlsPersonBoxControl.h"
#include "freeform/FreeformControlsPersonPlaceholderBoxControl.h"
#include "freeform/PersonRelationsFreeformControlsView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/ViewAnimator.h"
#include "support/TestSupport.h"

#include <QTest>

namespace {

using Connection = PersonRelationsFreeformControlsDescriptionConnection;
using BoxDescription = FreeformControlsPersonBoxControlDescription;
using PlaceholderDescription = FreeformControlsPersonPlaceholderBoxControlDescription;

// A shown relations form of placeholder boxes: "a" and "b" above, "c" below.
struct Form
{
    // The view is given this same shared object, so a test can add sections or replace connections
    // later and see the result after relayout().
    std::shared_ptr<PersonRelationsFreeformControlsDescription> description =
        std::make_shared<PersonRelationsFreeformControlsDescription>();
    // Declared after the description, so it is destroyed first: the child view goes away with its
    // host while the description still exists.
    QWidget host;
    // Owned by host through Qt's parent-child relation, so it is not deleted here.
    PersonRelationsFreeformControlsView *view = nullptr;

    // Each inner list becomes one section, numbered from "0", with one placeholder box per id. By
    // default "a" and "b" share section "0" and "c" sits alone in section "1".
    explicit Form(const QList<QStringList> &sections = {{"a", "b"}, {"c"}})
    {
        int n = 0;
        for (const QStringList &ids : sections) {
            auto section = std::make_shared<FreeformControlsSectionDescription>(QString::number(n++));
            for (const QString &id : ids)
                section->addControlDescription(std::make_shared<PlaceholderDescription>(id));
            description->addSection(section);
        }
        // The height of 10 is only a start value; relayout() replaces it with the height the
        // content needs at width 500.
        view = new PersonRelationsFreeformControlsView(QRect(0, 0, 500, 10), description, &host);
        // The tests read the maps directly after relayout(), without running the event loop, so a
        // rebuild put off until later would not be seen.
        view->setDelayedRebuildOnUpdate(false);
        host.resize(520, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        relayout();
    }
    // Runs before the members are destroyed, so the view is torn down while host is still alive. A
    // test may already have called teardown() itself, so it has to bear being repeated.
    ~Form() { view->teardown(); }
    // The height follows from the width, so it is asked for first and the frame set before the
    // content is laid out. Call this after each change to the description.
    void relayout()
    {
        view->setNewFrame(QRect(0, 0, 500, view->requiredHeightForWidth(500)), false);
        view->layoutContentAnimated(false);
    }
    // Gives null for an identifier without a view. point() dereferences the result, so it may only
    // be asked about connections that were laid out.
    PersonRelationsFreeformControlsConnectionView *connectionView(const QString &id) const
    {
        return view->connectionIdentifierToConnectionViewMap().value(id);
    }
    // An id without an entry gives the default point (0, 0).
    QPointF point(const QString &connection, const QString &id) const
    {
        return connectionView(connection)->controlIdentifierToConnectionPointValueMap().value(id);
    }
    // As a QRectF, right() and bottom() are the true edges, x + width and y + height, where
    // QRect's are one less. The edge arithmetic in the tests relies on this.
    QRectF frame(const QString &id) const { return QRectF(view->targetFrameOfControlForIdentifier(id)); }
};

} // namespace

class TestPersonRelationsView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. With animation off, frames
    // have their final values as soon as the layout returns.
    void init()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    // The second section is added after the view was built, so this also shows that a relayout
    // picks up new sections. The casts check that each kind of description gets its own control
    // class.
    void boxesGetTheirControls()
    {
        Form form({{"a"}});
        auto section = std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("p"));
        section->addControlDescription(std::make_shared<BoxDescription>(QStringLiteral("person")));
        form.description->addSection(section);
        form.relayout();
        QVERIFY(qobject_cast<FreeformControlsPersonPlaceholderBoxControl *>(
            form.view->findControlForIdentifier(QStringLiteral("a"))));
        QVERIFY(qobject_cast<FreeformControlsPersonBoxControl *>(
            form.view->findControlForIdentifier(QStringLiteral("person"))));
    }

    void straightLinesMeetTheBoxesWhereTheyFaceEachOther()
    {
        Form form;
        form.description->setConnections(
            {std::make_shared<Connection>("ac", Connection::StraightLines, QStringList{"a"}, QStringList{"c"})});
        form.relayout();
        const QRectF a = form.frame("a"), c = form.frame("c");
        // An empty frame would make the edge comparisons below meaningless, and "a" must lie above
        // "c" for its bottom edge to be the one that faces "c".
        QVERIFY(!a.isEmpty() && !c.isEmpty());
        QVERIFY(a.bottom() < c.top());
        // From the grown box "a" toward the centre of "c", and back.
        const QRectF grownA = a.adjusted(-3, -3, 3, 3), grownC = c.adjusted(-3, -3, 3, 3);
        const QPointF pa = form.point("ac", "a"), pc = form.point("ac", "c");
        QCOMPARE(pa.y(), grownA.bottom());
        QCOMPARE(pc.y(), grownC.top());
        // The line leaves "a" at the centre of "c" if that lies within the grown box, otherwise at
        // the nearer corner. If the grown box spans x 7 to 103, a centre at 60 gives 60 and a
        // centre at 250 gives 103.
        QCOMPARE(pa.x(), std::clamp(c.center().x(), grownA.left(), grownA.right()));
        // The view covers just the points, grown by 2.
        auto *view = form.connectionView("ac");
        // Either point may be further left, hence min and max, while pa is the upper one. Points
        // (100, 53.5) and (60, 87) span x 60 to 100; grown by 2 and rounded outwards that is x 58
        // to 102 and y 51 to 89.
        QCOMPARE(view->geometry(), QRectF(QPointF(std::min(pa.x(), pc.x()), pa.y()),
                                          QPointF(std::max(pa.x(), pc.x()), pc.y()))
                                       .adjusted(-2, -2, 2, 2)
                                       .toAlignedRect());
        // Segments use the same coordinates as the points and are not shifted to the connection
        // view's own origin.
        QCOMPARE(view->segments(), QList<QLineF>{QLineF(pa, pc)});
    }

    void pointsOfAnchorsBracketsAndMissingBoxes_data()
    {
        // A plain int rather than the enum, so that a value outside it, such as 7, can be passed
        // too.
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<QStringList>("to");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected"); // "x,y"; names a box frame edge with a/b/c
        // An anchor sets only one coordinate and takes the other from the point before it. LEFT
        // sets x to 0 and, with nothing before it, y stays 0.
        QTest::newRow("LEFT alone at the start") << 0 << QStringList{"LEFT"} << QStringList{"c"} << "LEFT" << "0,0";
        // TOP sets y to 0 and keeps the x of "c", although "c" stands in the other list.
        QTest::newRow("TOP after a box keeps its x") << 0 << QStringList{"c"} << QStringList{"TOP"} << "TOP"
                                                   << "c.midX,0";
        // RIGHT comes first and sets x to the view's right edge; BOTTOM keeps that x and adds the
        // lower edge.
        QTest::newRow("RIGHT and BOTTOM") << 0 << QStringList{"RIGHT", "BOTTOM"} << QStringList{"a"} << "BOTTOM"
                                          << "S.maxX,S.maxY";
        // A bracket leaves its start sideways, 3 beyond the right edge and 7 below the top, and
        // reaches each end from above, 3 over the middle of its top edge.
        QTest::newRow("bracket start") << 1 << QStringList{"a"} << QStringList{"b", "c"} << "a" << "a.maxX+3,a.minY+7";
        QTest::newRow("bracket end") << 1 << QStringList{"a"} << QStringList{"b", "c"} << "c" << "c.midX,c.minY-3";
        QTest::newRow("unknown type") << 7 << QStringList{"a"} << QStringList{"c"} << "a" << "0,0";
    }

    void pointsOfAnchorsBracketsAndMissingBoxes()
    {
        QFETCH(int, type);
        QFETCH(QStringList, from);
        QFETCH(QStringList, to);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        Form form;
        form.description->setConnections({std::make_shared<Connection>("x", type, from, to)});
        form.relayout();
        // Taken after the relayout, which gives the view its final height.
        const QRectF S = QRectF(form.view->rect());
        // Turns one term into a number. With the top of "c" at 60, "c.minY-3" splits into "c",
        // "minY" and "-3" and gives 57. A term that does not match, such as "0", is read as a
        // plain number.
        auto coordinate = [&](const QString &term) -> qreal {
            // Only a single character may stand before the dot, so box ids used in expected values
            // must be one letter long.
            static const QRegularExpression pattern(QStringLiteral("^(\\w)\\.(\\w+)([+-]\\d+)?$"));
            const auto m = pattern.match(term);
            if (!m.hasMatch())
                return term.toDouble();
            // "S" stands for the whole view, so no box in these rows may be called that.
            const QRectF r = m.captured(1) == QLatin1String("S") ? S : form.frame(m.captured(1));
            const QString edge = m.captured(2);
            // An edge name not listed here falls through to the vertical centre.
            const qreal v = edge == "minX" ? r.left() : edge == "maxX" ? r.left() + r.width()
                            : edge == "minY" ? r.top() : edge == "maxY" ? r.top() + r.height()
                            : edge == "midX" ? r.center().x() : r.center().y();
            return v + m.captured(3).toDouble();
        };
        const QStringList parts = expected.split(QLatin1Char(','));
        QCOMPARE(form.point("x", id), QPointF(coordinate(parts[0]), coordinate(parts[1])));
    }

    void bracketDrawsOnlyFromOneStartToSomeEnds_data()
    {
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<QStringList>("to");
        QTest::addColumn<int>("segments");
        // Three segments are one horizontal bar plus one drop for each of the two ends.
        QTest::newRow("one to two") << QStringList{"c"} << QStringList{"a", "b"} << 3;
        QTest::newRow("two starts") << QStringList{"a", "b"} << QStringList{"c"} << 0;
        QTest::newRow("no ends") << QStringList{"c"} << QStringList{} << 0;
    }

    void bracketDrawsOnlyFromOneStartToSomeEnds()
    {
        QFETCH(QStringList, from);
        QFETCH(QStringList, to);
        QFETCH(int, segments);
        Form form;
        form.description->setConnections({std::make_shared<Connection>("x", Connection::Bracket, from, to)});
        form.relayout();
        const QList<QLineF> lines = form.connectionView("x")->segments();
        QCOMPARE(lines.size(), segments);
        // The other rows expect an empty list, where indexing would go out of range.
        if (segments == 3) {
            // The bar at the start's height, then a drop to each end.
            const QPointF start = form.point("x", "c");
            QCOMPARE(lines[0].y1(), start.y());
            QCOMPARE(lines[0].y2(), start.y());
            // Drops come in the order of the ends list: "a" first, then "b".
            QCOMPARE(lines[1].p2(), form.point("x", "a"));
            QCOMPARE(lines[2].p2(), form.point("x", "b"));
        }
    }

    void connectionViewsFollowTheDescription()
    {
        Form form;
        form.description->setConnections(
            {std::make_shared<Connection>("ac", Connection::StraightLines, QStringList{"a"}, QStringList{"c"}),
             std::make_shared<Connection>("bc", Connection::StraightLines, QStringList{"b"}, QStringList{"c"})});
        form.relayout();
        QCOMPARE(form.view->connectionIdentifierToConnectionViewMap().size(), 2);
        // A QPointer turns null when its object is destroyed, which lets the test tell a view that
        // was kept from one that was deleted.
        QPointer<PersonRelationsFreeformControlsConnectionView> kept = form.connectionView("ac");
        QPointer<PersonRelationsFreeformControlsConnectionView> removed = form.connectionView("bc");
        // This is a new Connection object with the old identifier "ac". The view must be found
        // again by identifier, not by object.
        form.description->setConnections(
            {std::make_shared<Connection>("ac", Connection::StraightLines, QStringList{"a"}, QStringList{"c"})});
        form.relayout();
        QCOMPARE(form.view->connectionIdentifierToConnectionViewMap().size(), 1);
        QCOMPARE(form.connectionView("ac"), kept.data());
        // No event loop has run since the relayout, so the view was deleted at once and not left
        // to deleteLater().
        QVERIFY(!removed);
        form.view->teardown();
        QVERIFY(!kept);
        form.view->teardown(); // twice is safe
    }

    // A base FreeformControlsDescription carries no connections, yet the relations view must
    // accept it and still build its boxes.
    void aPlainFormDrawsNoConnections()
    {
        auto plain = std::make_shared<FreeformControlsDescription>();
        auto section = std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("s"));
        section->addControlDescription(std::make_shared<PlaceholderDescription>(QStringLiteral("a")));
        plain->addSection(section);
        QWidget host;
        // Declared after host, so it is destroyed first and leaves its parent; host therefore does
        // not delete this stack object.
        PersonRelationsFreeformControlsView view(QRect(0, 0, 300, 100), plain, &host);
        view.layoutContentAnimated(false);
        QVERIFY(view.connectionIdentifierToConnectionViewMap().isEmpty());
        QVERIFY(view.findControlForIdentifier(QStringLiteral("a")));
        view.teardown();
    }
};

// The class has Q_OBJECT in a .cpp file, so the generated moc code must be included after its
// definition.
ALR_TEST_MAIN(TestPersonRelationsView)
#include "tst_personrelationsview.moc"
