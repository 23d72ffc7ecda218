// The 3D tree pane in a main window: its columns and splitters, the joystick controls, the
// person list and the 3D view kept in step with the history and the title, the bottom bar,
// the relatives popover and the kinship path popover, the no-persons badge, and pictures
// (offscreen the 3D view shows its no-OpenGL message; under Xvfb it draws).

#include "app/tst_mainwindow_fixture.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/trees/VirtualTreeConfiguration.h"
#include "corewidgets/VirtualTreeView.h"
#include "lists/inspector/SectionedPersonListSubViewController.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"
#include "treeviews/AquaSelectionTopicTableView.h"
#include "treeviews/FindKinshipPathsConfigurationWidget.h"
#include "treeviews/PersonScopeWidget.h"
#include "treeviews/VirtualTreeDiagramPane.h"
#include "treeviews/VirtualTreeDiagramPane_Navigation.h"
#include "treeviews/VirtualTreeDiagramPane_VirtualTreeSubViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

using Tracking = VirtualTreeDiagramPane_Navigation_BaseTrackingView;
using MainWindowFixture::runEventLoop;

// Looks a text up by its key as the program does, so the comparisons hold in whatever language the
// tests run.
QString treeText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreVirtualTree"));
}

// Opens a main window over a filled tree and switches it to the 3D tree function. Its accessors
// find the pane, the 3D view and the person list anew at each call, so they also hold after the
// window has gone to another function and come back.
struct TreeWindow
{
    explicit TreeWindow(int syntheticPersons = 0, bool sample = true) : shown(false, QSize(1300, 820))
    {
        MainWindowFixture::fillTree(*shown.context, syntheticPersons, sample);
        shown.window->selectFunctionWithIdentifier(QStringLiteral("NewVirtualTree"));
        // The pane is made while the event loop runs. The loop ends as soon as pane and list exist
        // and gives up after 200 turns of 50, 10000 in total.
        for (int i = 0; i < 200 && !(pane() && list()); ++i)
            runEventLoop(50);
        // On failure the message names the pane the window ended on, which tells a pane that never
        // opened from one that lacks its list.
        QVERIFY2(pane() && list() && view(), qPrintable(shown.lastPaneName()));
        MainWindowFixture::ShownWindow::settle(100);
    }
    // Gives null while another pane is current. view() and list() pass that null on, so they can
    // be asked during loading and after leaving the pane.
    VirtualTreeDiagramPane *pane() const
    {
        return qobject_cast<VirtualTreeDiagramPane *>(shown.window->pathPaneContainerController()->currentPaneController());
    }
    VirtualTreeView *view() const { return pane() ? pane()->virtualTreeView() : nullptr; }
    SectionedPersonListSubViewController *list() const { return pane() ? pane()->sectionedPersonListSubViewController() : nullptr; }
    // Tests take this number before an action and compare it afterwards. The cast to int lets
    // QCOMPARE see the same type on both sides.
    int historySize() const { return int(shown.path()->functionPaneDescriptionsHistory().size()); }
    // A person of the tree other than the one given, with at least one relative.
    Person *otherPerson(Person *than) const
    {
        // The query names the Person entity, which is what makes the static_cast from BaseObject
        // valid.
        for (BaseObject *object : shown.context->allObjectsOfEntity(QStringLiteral("Person"))) {
            auto *person = static_cast<Person *>(object);
            if (person != than && (!person->familiesWithPersonAsChild().empty() || !person->familiesWithPersonAsParent().empty()))
                return person;
        }
        return nullptr;
    }

    // Holds the window and the context. Persons and widgets reached through it are used only while
    // the struct exists.
    MainWindowFixture::ShownWindow shown;
};

// Takes the place of the pane's navigation and keeps the positions the joystick reports, in their
// order, so that a test can count the steps and read their direction.
struct RecordingTrackingDelegate : VirtualTreeDiagramPane_Navigation_TrackingViewDelegate
{
    QList<QPointF> positions;
    void trackingViewChanged(Tracking *, const QPointF &position) override { positions << position; }
};

// Two parent families (birth and adoptive) and two partner families, one without a partner.
struct ScopeFamily
{
    // Owns the persons and families made below. The raw pointers beside it stay usable as long as
    // this struct exists, apart from persons a test deletes.
    ManagedObjectContext context;
    Person *person, *father, *mother, *adoptiveFather, *adoptiveMother, *sister, *wife, *son, *daughter;

    // The order in which the families are made is the order the row tests expect: Frank and Martha
    // from the birth family come before Adam and Alice from the adoptive one.
    ScopeFamily()
    {
        auto make = [this](const char *name) {
            Person *p = context.createNewPerson();
            p->setValue("firstName", QString::fromLatin1(name));
            return p;
        };
        person = make("Paul");
        father = make("Frank");
        mother = make("Martha");
        adoptiveFather = make("Adam");
        adoptiveMother = make("Alice");
        sister = make("Sarah");
        wife = make("Wendy");
        son = make("Simon");
        daughter = make("Dora");
        Family *birth = context.createNewFamilyWithMan(father, mother);
        birth->addChildToFamily(person);
        birth->addChildToFamily(sister);
        Family *adoptive = context.createNewFamilyWithMan(adoptiveFather, adoptiveMother);
        adoptive->addChildToFamily(person);
        // The sister is a child in both families, like Paul. That is what puts her into the list
        // of siblings twice.
        adoptive->addChildToFamily(sister);
        Family *marriage = context.createNewFamilyWithMan(person, wife);
        marriage->addChildToFamily(son);
        // A family with one partner. It must add Dora to the children without leaving an empty row
        // among the partners.
        Family *alone = context.createNewFamilyWithMan(person, nullptr);
        alone->addChildToFamily(daughter);
        // Brings the relations just made up to date, so that the tests start from settled data.
        context.processPendingChanges();
    }
};

// The rows as texts: "# heading" or the person's first name.
QStringList rowTexts(const QList<AquaSelectionTopicTableViewRowPtr> &rows)
{
    QStringList texts;
    for (const AquaSelectionTopicTableViewRowPtr &row : rows) {
        // The row classes share a base, and dynamic_cast finds out which one a row is. A row of
        // some other class would add no text and show up as a missing entry in the comparison.
        if (auto *topic = dynamic_cast<AquaSelectionTopicTableView_TopicRow *>(row.get()))
            texts << QStringLiteral("# ") + topic->title();
        else if (auto *person = dynamic_cast<AquaSelectionTopicTableView_PersonRow *>(row.get()))
            texts << person->person()->value(QStringLiteral("firstName")).toString();
    }
    return texts;
}

// Builds the text rowTexts() gives for a heading, with the same "# " in front, so that a heading
// cannot be mistaken for a person of that name.
QString common(const char *key)
{
    return QStringLiteral("# ") + L10n::core(QLatin1String(key), QStringLiteral("CoreCommon"));
}

} // namespace

// The tests go from small to large: static calculations and single controls first, then the
// popovers over a small family, then the whole pane in a window. Qt Test runs them in this order,
// once per data row where a _data slot exists.
class TestVirtualTreeDiagramPane : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // A test that fails halfway returns before it has closed its popover. Closing them here
        // keeps an open one from disturbing the next test.
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        MainWindowFixture::setDarkAppearance(false);
    }
    void trackingPositions_data();
    void trackingPositions();
    void overlays_data();
    void overlays();
    void holdingAndReleasing();
    void aQuickClickMovesOneStep();
    void columnRects_data();
    void columnRects();
    void splitterOffsets_data();
    void splitterOffsets();
    void personScopeRows();
    void personRowPieces();
    void kinshipWidget();
    void opensOverTheSampleTree();
    void listAndViewInStep();
    void applyingADescriptionRecordsNoHistory();
    void collectModeMenu_data();
    void collectModeMenu();
    void personScopeWidgetInThePane();
    void secondClickDoesNotReopen();
    void hiddenListGivesTheViewTheWidth();
    void splitterOffsetIsRemembered();
    void recoversFromADeletedPerson();
    void emptyTreeShowsTheBadge();
    void leavingAndComingBack();
    void opensOverALargeTree();
    void screenshots_data();
    void screenshots();
};

// --- Joystick controls -----------------------------------------------------------------------

void TestVirtualTreeDiagramPane::trackingPositions_data()
{
    // The distance from the centre is taken as a part of the size and held within 0.5, and a dead
    // zone of 0.1 is then taken off. So 100 gives 0.5 - 0.1 = 0.4, 65 gives 0.15 - 0.1 = 0.05, and
    // 58 with its 0.08 gives 0. The y axis turns round, so the top edge counts as positive.
    QTest::addColumn<QPointF>("point"); // in a 100 × 100 control, y growing downward
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("centre") << QPointF(50, 50) << QPointF(0, 0);
    QTest::newRow("inside the dead zone") << QPointF(58, 42) << QPointF(0, 0);
    QTest::newRow("right edge") << QPointF(100, 50) << QPointF(0.4, 0);
    // A pointer dragged out of the control gives no more than its edge does, so the speed has an
    // upper limit.
    QTest::newRow("far beyond the right edge") << QPointF(900, 50) << QPointF(0.4, 0);
    QTest::newRow("top edge is upward") << QPointF(50, 0) << QPointF(0, 0.4);
    QTest::newRow("bottom left corner") << QPointF(0, 100) << QPointF(-0.4, -0.4);
    // Taking the dead zone off makes the movement start near 0 just outside it, where it would
    // otherwise jump to 0.15.
    QTest::newRow("just past the dead zone") << QPointF(65, 50) << QPointF(0.05, 0);
    QTest::newRow("far above and left") << QPointF(-500, -500) << QPointF(-0.4, 0.4);
}

void TestVirtualTreeDiagramPane::trackingPositions()
{
    QFETCH(QPointF, point);
    QFETCH(QPointF, expected);
    // The calculation is static and needs just a point and a size, so no control is made here.
    const QPointF position = Tracking::trackingPositionForPoint(point, QSizeF(100, 100));
    QVERIFY2(qAbs(position.x() - expected.x()) < 1e-6 && qAbs(position.y() - expected.y()) < 1e-6,
             qPrintable(QStringLiteral("(%1, %2)").arg(position.x()).arg(position.y())));
}

// An arrow lights up with twice the value of the position on its axis: 0.4 at the edge gives 0.8,
// and the point 75 gives 0.25 - 0.1 = 0.15 and so 0.3. The rotation control has four arrows, the
// zoom control just the upper and the lower one.
void TestVirtualTreeDiagramPane::overlays_data()
{
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<qreal>>("opacities");
    QTest::newRow("rotation centre") << false << QPointF(50, 50) << QStringList() << QList<qreal>();
    QTest::newRow("rotation right edge") << false << QPointF(100, 50)
                                         << QStringList{"VirtualTreeDiagramPane_RotationViewRight"} << QList<qreal>{0.8};
    // Two axes at once light two arrows, and the vertical one comes first in the list.
    QTest::newRow("rotation up and left, clamped")
        << false << QPointF(-300, -300)
        << QStringList{"VirtualTreeDiagramPane_RotationViewTop", "VirtualTreeDiagramPane_RotationViewLeft"}
        << QList<qreal>{0.8, 0.8};
    QTest::newRow("rotation a little down") << false << QPointF(50, 75)
                                            << QStringList{"VirtualTreeDiagramPane_RotationViewBottom"} << QList<qreal>{0.3};
    QTest::newRow("zoom sideways lights nothing") << true << QPointF(100, 50) << QStringList() << QList<qreal>();
    QTest::newRow("zoom in") << true << QPointF(50, 0) << QStringList{"VirtualTreeDiagramPane_ZoomViewTop"} << QList<qreal>{0.8};
    QTest::newRow("zoom out") << true << QPointF(50, 100) << QStringList{"VirtualTreeDiagramPane_ZoomViewBottom"}
                              << QList<qreal>{0.8};
}

void TestVirtualTreeDiagramPane::overlays()
{
    QFETCH(bool, zoom);
    QFETCH(QPointF, point);
    QFETCH(QStringList, names);
    QFETCH(QList<qreal>, opacities);
    // Held through the base class, since tracking and the list of overlays work the same for both
    // controls and the derived class decides which arrows it has.
    std::unique_ptr<Tracking> control;
    if (zoom)
        control = std::make_unique<VirtualTreeDiagramPane_Navigation_ZoomTrackingView>();
    else
        control = std::make_unique<VirtualTreeDiagramPane_Navigation_RotationTrackingView>();
    control->resize(100, 100);
    // Called by hand because no window or pane sets up the control here. The check after it makes
    // sure that the picture of the face was found.
    control->awakeFromNib();
    QVERIFY(!control->backgroundImage().isNull());
    // Goes straight to the tracking step without a mouse press or a timer, so the result does not
    // depend on time.
    control->trackPointerAt(point);
    const QList<Tracking::Overlay> lit = control->overlays();
    QStringList litNames;
    for (const Tracking::Overlay &overlay : lit)
        litNames << overlay.imageName;
    QCOMPARE(litNames, names);
    // The names have just been compared, so lit has as many entries as the table row, and the
    // index fits the opacities too.
    for (int i = 0; i < lit.size(); ++i)
        QVERIFY2(qAbs(lit[i].opacity - opacities[i]) < 1e-6, qPrintable(QString::number(lit[i].opacity)));
    // Drawing the face and the overlays needs no window.
    QImage picture(control->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content. Without this fill the alpha check below could pass on
    // leftover memory.
    picture.fill(Qt::transparent);
    control->render(&picture);
    QVERIFY(picture.pixelColor(50, 50).alpha() > 0);
}

// A click on an arrow of the joystick, released before the first timer tick, moves the view
// one step toward the arrow; a held press moves it only by its ticks.
void TestVirtualTreeDiagramPane::aQuickClickMovesOneStep()
{
    // The delegate receives a step from two places, from the tracking tick and from the release.
    // The release may add one only if no tick came before it, or a long press would end with an
    // extra jump.
    VirtualTreeDiagramPane_Navigation_RotationTrackingView control;
    control.resize(100, 100);
    control.awakeFromNib();
    RecordingTrackingDelegate delegate;
    control.setTrackingViewDelegate(&delegate);
    // mouseClick() sends press and release one after the other without running the event loop in
    // between, so the timer has no chance to fire. The single step must therefore come from the
    // release.
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    QCOMPARE(delegate.positions.size(), 1);
    QVERIFY(qAbs(delegate.positions.first().x() - 0.4) < 1e-6 && delegate.positions.first().y() == 0);
    QVERIFY(!control.isTracking());
    delegate.positions.clear();
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(50, 100));
    // Stands for one tick of the timer. The release after it must add nothing, so the count stays
    // at 1.
    control.trackPointerAt(QPointF(50, 100));
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(50, 100));
    QCOMPARE(delegate.positions.size(), 1);
}

// Goes through the life of a press: the timer starts, ticks report positions, the release stops it
// and clears the state. It also covers a second press without a release and teardown during
// tracking.
void TestVirtualTreeDiagramPane::holdingAndReleasing()
{
    VirtualTreeDiagramPane_Navigation_RotationTrackingView control;
    control.resize(100, 100);
    control.awakeFromNib();
    RecordingTrackingDelegate delegate;
    control.setTrackingViewDelegate(&delegate);
    QVERIFY(!control.isTracking());
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    QVERIFY(control.isTracking());
    QCOMPARE(control.timer()->interval(), Tracking::TimerIntervalMilliseconds);
    // Nothing is sent at the press itself.
    QVERIFY(delegate.positions.isEmpty());
    QTimer *first = control.timer();
    // A QPointer turns null when its object is deleted. It shows that the second press really
    // destroys the first timer and does not merely forget it.
    QPointer<QTimer> firstGuard(first);
    // A second press without a release replaces the timer.
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    // No event loop runs between the press and this line, so the old timer has to be gone at once;
    // a deletion put off until later would fail here.
    QVERIFY(firstGuard.isNull());
    // Two living timers would send twice the steps while the button is held.
    QCOMPARE(control.findChildren<QTimer *>().size(), 1);
    // Two ticks by hand at the same place. A pointer held still has to go on sending steps, so
    // both must be reported.
    control.trackPointerAt(QPointF(100, 50));
    control.trackPointerAt(QPointF(100, 50));
    QCOMPARE(delegate.positions.size(), 2);
    for (const QPointF &position : delegate.positions)
        QVERIFY(qAbs(position.x() - 0.4) < 1e-6 && position.y() == 0);
    QCOMPARE(control.lastTrackingPoint(), delegate.positions.last());
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    QVERIFY(!control.isTracking());
    // QPointF() is (0, 0), the position of a joystick at rest. Had the old value stayed, the
    // arrows would remain lit after the release.
    QCOMPARE(control.lastTrackingPoint(), QPointF());
    QVERIFY(control.overlays().isEmpty());
    // Teardown twice is harmless, also while tracking.
    control.startTracking();
    control.teardown();
    control.teardown();
    QVERIFY(!control.isTracking());
}

// --- Columns ---------------------------------------------------------------------------------

void TestVirtualTreeDiagramPane::columnRects_data()
{
    // The split lies at 1000 - 260 = 740. One point goes to the splitter, so the right column
    // starts at 741 and is 259 wide. The navigation takes the upper 160, and after another single
    // point the list begins at 161 and gets 700 - 161 = 539.
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QRect>("expected"); // in a 1000 × 700 container, offset 0, right column 259 wide
    QTest::newRow("3D shown") << VirtualTreeDiagramPane::VirtualTreeColumnClassName << false << QRect(0, 0, 740, 700);
    QTest::newRow("list shown") << VirtualTreeDiagramPane::PersonListColumnClassName << false << QRect(741, 161, 259, 539);
    QTest::newRow("navigation shown") << VirtualTreeDiagramPane::NavigationColumnClassName << false << QRect(741, 0, 259, 160);
    // Hiding the right column gives its width and the splitter's to the 3D column.
    QTest::newRow("3D hidden list") << VirtualTreeDiagramPane::VirtualTreeColumnClassName << true << QRect(0, 0, 1000, 700);
    // The hidden columns are not made narrow. They are placed just outside the right edge, at
    // 1000, and keep the width handed in, 300 here, so their content need not be laid out again.
    QTest::newRow("list hidden") << VirtualTreeDiagramPane::PersonListColumnClassName << true << QRect(1000, 161, 300, 539);
    QTest::newRow("navigation hidden") << VirtualTreeDiagramPane::NavigationColumnClassName << true << QRect(1000, 0, 300, 160);
    // A column the pane does not know gets an empty rectangle.
    QTest::newRow("another column") << QStringLiteral("Other") << false << QRect();
}

void TestVirtualTreeDiagramPane::columnRects()
{
    QFETCH(QString, column);
    QFETCH(bool, hidden);
    QFETCH(QRect, expected);
    // The arguments after the container are the offset, whether the list is hidden, and the width
    // the right column has while hidden. The last one has no effect on the rows that show the
    // list.
    QCOMPARE(VirtualTreeDiagramPane::rectOfColumn(column, QRect(0, 0, 1000, 700), 0, hidden, 300), expected);
}

// The offset is held between -200 and 25 and is taken off the 259 of the right column: 259 + 200 =
// 459 at the widest, 259 - 25 = 234 at the narrowest, and 259 + 40 = 299 for an offset within the
// limits.
void TestVirtualTreeDiagramPane::splitterOffsets_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("limited");
    QTest::addColumn<int>("rightWidth");
    QTest::newRow("none") << 0 << 0 << 259;
    QTest::newRow("far left") << -1000 << -200 << 459;
    QTest::newRow("far right") << 1000 << 25 << 234;
    QTest::newRow("within") << -40 << -40 << 299;
}

void TestVirtualTreeDiagramPane::splitterOffsets()
{
    QFETCH(int, offset);
    QFETCH(int, limited);
    QFETCH(int, rightWidth);
    QCOMPARE(VirtualTreeDiagramPane::limitedSplitterOffset(offset), limited);
    // The raw offset goes in, not the limited one, so rectOfColumn() must apply the limits itself.
    // A stored offset out of range can then not push the split away.
    QCOMPARE(VirtualTreeDiagramPane::rectOfColumn(VirtualTreeDiagramPane::PersonListColumnClassName, QRect(0, 0, 1000, 700),
                                                  offset, false, 0)
                 .width(),
             rightWidth);
}

// --- Relatives popover -----------------------------------------------------------------------

void TestVirtualTreeDiagramPane::personScopeRows()
{
    // Checks the rows as texts first, as they come from the static function, and then the same
    // rows in a table with heights, selection and delegate.
    ScopeFamily f;
    // Both sets of parents under one heading; the sister, shared by both families, twice; the
    // family without a partner adds no partner but its child.
    QCOMPARE(rowTexts(PersonScopeWidget::rowsForPerson(f.person, nullptr)),
             (QStringList{common("_Common_Parents"), "Frank", "Martha", "Adam", "Alice", common("_Common_Partners"), "Wendy",
                          common("_Common_Children"), "Simon", "Dora", common("_Common_BrothersAndSisters"), "Sarah",
                          "Sarah"}));
    // Sections without persons have no heading.
    QCOMPARE(rowTexts(PersonScopeWidget::rowsForPerson(f.son, nullptr)),
             (QStringList{common("_Common_Parents"), "Paul", "Wendy"}));
    // A person without relatives gives no rows at all, and thus no heading without content.
    QCOMPARE(rowTexts(PersonScopeWidget::rowsForPerson(f.context.createNewPerson(), nullptr)), QStringList());

    // Heights, and what a click on a heading or a person does.
    PersonScopeWidget widget(f.person);
    AquaSelectionTopicTableView *table = widget.tableView();
    QVERIFY(table);
    // Four headings, four parents, one partner, two children and the sister twice make 13 rows.
    QCOMPARE(table->items().size(), 13);
    // Headings are 14 high and persons 19. The table and the row objects are both asked, because
    // the height is available from each of them.
    QCOMPARE(table->rowHeight(0), 14);
    QCOMPARE(table->rowHeight(1), 19);
    QCOMPARE(table->items().at(0)->height(), 14.f);
    QCOMPARE(table->items().at(1)->height(), 19.f);
    // A heading can be selected but chooses nobody; a person row chooses that person (the
    // commit itself is seen in the pane's popover below).
    table->selectRow(0);
    // The heading really is selected, so the missing person below comes from the kind of row and
    // not from a refused selection.
    QCOMPARE(table->selectedRow(), 0);
    // Gives the choice a turn of the event loop before the chosen person is read.
    runEventLoop(10);
    QVERIFY(!widget.selectedPerson());
    // Counted from 0: the parents' heading and four parents take rows 0 to 4, the partners'
    // heading and Wendy 5 and 6, the children's heading 7, and Simon follows at 8.
    table->selectRow(8); // "Simon"
    runEventLoop(10);
    QCOMPARE(widget.selectedPerson(), f.son);
    // Without a delegate nothing can be selected.
    table->clearSelection();
    // The delegate decides whether a row may be selected. Without one the answer is no, so
    // selectRow(2) leaves the selection at -1 although row 2 is a person.
    table->setTopicTableViewDelegate(nullptr);
    table->selectRow(2);
    QCOMPARE(table->selectedRow(), -1);
    // Called twice on purpose: closing and destroying the widget can both lead here, so a second
    // call must do no harm.
    widget.teardown();
    widget.teardown();
}

// A person's row is drawn from a list of pieces, pictures and texts from left to right. The test
// looks at that list and not at the painted row.
void TestVirtualTreeDiagramPane::personRowPieces()
{
    ScopeFamily f;
    using Piece = AquaSelectionTopicTableView_PersonRow::Piece;
    // No label, no birth date: the gender icon first, then the name; nothing small.
    QList<Piece> pieces = AquaSelectionTopicTableView_PersonRow::stringWithGenderForPerson(f.son);
    QCOMPARE(pieces.size(), 2);
    QCOMPARE(pieces[0].kind, Piece::Image);
    QCOMPARE(pieces[0].imageSize, QSize(14, 14));
    // The space in front of the name keeps it apart from the icon, since the pieces are set side
    // by side without a gap.
    QCOMPARE(pieces[1].text, QStringLiteral(" ") + f.son->fullName());
    // A birth date ends the line in the small style.
    f.son->setValue(QStringLiteral("cached_birthDate"), QStringLiteral("1 May 1990"));
    // The list was made for the person as he was, so it has to be fetched again after the birth
    // date has been set.
    pieces = AquaSelectionTopicTableView_PersonRow::stringWithGenderForPerson(f.son);
    // With a date there are at least the icon, the name, two spaces and the date. The check leaves
    // room for more pieces, which is why the date is looked up as the last one and not by its
    // index.
    QVERIFY(pieces.size() >= 4);
    QCOMPARE(pieces.last().kind, Piece::SmallText);
    QCOMPARE(pieces.last().text, QStringLiteral("1 May 1990"));
    QCOMPARE(pieces[2].text, QStringLiteral("  "));
}

// --- Kinship popover -------------------------------------------------------------------------

void TestVirtualTreeDiagramPane::kinshipWidget()
{
    ScopeFamily f;
    // Stands outside the inner block and so outlives the widget. Only in this way can the end of
    // the test see what the widget leaves behind in the controller.
    FindKinshipPathsController controller;
    {
        FindKinshipPathsConfigurationWidget widget(&controller, &f.context);
        // The widget registers itself as the controller's delegate when it is made. The cast turns
        // its pointer into the delegate type, so that QCOMPARE gets the same type twice.
        QCOMPARE(controller.configurationDelegate(), static_cast<FindKinshipPathsControllerDelegate *>(&widget));
        // No persons: empty fields and the single "no path" item, which cannot be chosen.
        QCOMPARE(widget.fromPersonTextField()->text(), QString());
        QCOMPARE(widget.toPersonTextField()->text(), QString());
        QCOMPARE(widget.pathsPopUpButton()->count(), 1);
        QCOMPARE(widget.pathsPopUpButton()->itemText(0), treeText("_VirtualTree_RelationshipPath_NoPathFound"));
        // The one entry is a message and not a path, so the pop-up must not offer it for choosing.
        QVERIFY(!widget.pathsPopUpButton()->isEnabled());

        // The controller reports paths: "don't show", a separator, then the paths.
        controller.setFromPerson(f.son);
        // The sister is the aunt of the son, so there is a path through Paul and his parents. The
        // paths are there right after this call; no waiting is needed.
        controller.setToPerson(f.sister);
        QVERIFY(!controller.foundKinshipPaths().empty());
        const int paths = int(controller.foundKinshipPaths().size());
        QCOMPARE(widget.fromPersonTextField()->text(), f.son->fullNameWithBirthDateIfAvailable());
        QCOMPARE(widget.toPersonTextField()->text(), f.sister->fullNameWithBirthDateIfAvailable());
        QComboBox *popUp = widget.pathsPopUpButton();
        // The first two entries are not paths, so path i stands at entry i + 2 and the pop-up
        // holds two entries more than there are paths.
        QCOMPARE(popUp->count(), paths + 2);
        QCOMPARE(popUp->itemText(0), treeText("_VirtualTree_RelationshipPath_DontShowPaths"));
        // QComboBox marks a separator with this word under the accessible description role. The
        // data is read because the entry has no text to compare.
        QVERIFY(popUp->itemData(1, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator"));
        QCOMPARE(popUp->itemText(2), QString(controller.foundKinshipPaths().front().description));
        QCOMPARE(popUp->currentIndex(), 0);

        // Choosing a path selects it, and the pop-up stays on it.
        widget.selectedPathChanged(2);
        // Entry 2 less the two leading entries is path 0. Entry 0, chosen next, stands for showing
        // none and gives -1, which is not the same as path 0.
        QCOMPARE(controller.selectedKinshipPath(), 0);
        QCOMPARE(popUp->currentIndex(), 2);
        widget.selectedPathChanged(0);
        QCOMPARE(controller.selectedKinshipPath(), -1);
        QCOMPARE(popUp->currentIndex(), 0);

        // Blood lines follow the check box both ways.
        widget.showOnlyBloodlinesCheckBoxButton()->setChecked(true);
        QVERIFY(controller.onlyBloodlines());
        // Changed in the controller this time. The check box has to follow a change that did not
        // come from it.
        controller.setOnlyBloodlines(false);
        QVERIFY(!widget.showOnlyBloodlinesCheckBoxButton()->isChecked());

        // Each picker leaves out the other end.
        QWidget anchor;
        anchor.resize(80, 30);
        anchor.show();
        // The pickers are opened at this widget, so it has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        auto fromPicker = widget.selectFromPerson(&anchor);
        QVERIFY(fromPicker);
        // The filter of the "from" picker holds the person at the other end, here the sister, and
        // the "to" picker below holds the son. A path from a person to the same person can thus
        // not be picked.
        QCOMPARE(fromPicker->filteredPersons(), (ObjectList{f.sister}));
        // Closed before the next picker opens, so that the two are not open at the same time.
        fromPicker->close();
        auto toPicker = widget.selectToPerson(&anchor);
        QVERIFY(toPicker);
        QCOMPARE(toPicker->filteredPersons(), (ObjectList{f.son}));
        toPicker->close();

        // Reset clears both persons and the fields.
        widget.resetButton()->click();
        QVERIFY(!controller.fromPerson() && !controller.toPerson());
        QCOMPARE(widget.fromPersonTextField()->text(), QString());
        // Without persons the pop-up is back to its single message entry, as it was at the
        // beginning.
        QCOMPARE(widget.pathsPopUpButton()->count(), 1);
    }
    // The closed widget no longer listens.
    QVERIFY(!controller.configurationDelegate());
    // Setting a person makes the controller report to its delegate. Had it kept the pointer to the
    // widget just destroyed, this call would reach a dead object.
    controller.setFromPerson(f.son);
}

// --- The pane --------------------------------------------------------------------------------

void TestVirtualTreeDiagramPane::opensOverTheSampleTree()
{
    // Walks once through the whole pane after opening: the initial person, the places of the
    // columns, the buttons, the joysticks, the options and the way to the edit pane, which comes
    // last because it leaves this pane.
    TreeWindow w;
    VirtualTreeDiagramPane *pane = w.pane();
    Person *start = w.shown.context->startPerson();
    QVERIFY(start);
    // Nothing was chosen yet, so the pane falls back to the start person. The list, the 3D view
    // and the description have to name the same one.
    QCOMPARE(pane->selectedPerson(), start);
    QCOMPARE(w.view()->selectedObject(), static_cast<BaseObject *>(start));
    // The attribute is stored as a BaseObject pointer. A QVariant keeps the exact type it was
    // given, so it is read with that type and not as a Person.
    QCOMPARE(pane->functionPaneDescription()->attribute(VirtualTreeDiagramPane::PersonObjectKey).value<BaseObject *>(),
             static_cast<BaseObject *>(start));
    QVERIFY(VirtualTreeDiagramPane::displayNameWithDescription(*pane->functionPaneDescription()).endsWith(start->fullName()));
    // The three columns, the navigation on top of the list.
    QVERIFY(pane->navigationSubViewController());
    QVERIFY(pane->navigationSubViewController()->rotationTrackingView());
    const QRect navigationFrame = pane->navigationSubViewController()->view()->geometry();
    const QRect listFrame = w.list()->view()->geometry();
    QCOMPARE(navigationFrame.height(), VirtualTreeDiagramPane::NavigationHeight);
    QCOMPARE(listFrame.left(), navigationFrame.left());
    // A strict comparison, as the splitter line lies between the two columns.
    QVERIFY(listFrame.top() > navigationFrame.bottom());
    // With a selection every button works.
    for (ButtonBarButton *button : std::initializer_list<ButtonBarButton *>{pane->collectModePopUpButton(), pane->personScopeButton(),
                                    pane->findKinshipPathsButton(), pane->editPersonButton(),
                                    pane->virtualTreeViewConfigurationButton(), pane->bottomBarButtonForChartsAndReports()})
        QVERIFY(button && button->isEnabled());
    // The rotation control turns the view, the zoom control moves it in or out.
    VirtualTreeDiagramPane_Navigation *navigation = pane->navigationSubViewController();
    const float yaw = w.view()->camera().yaw();
    const float scale = w.view()->camera().mouseScale();
    // Calls the delegate method that the joystick would call at a tick. Yaw must change and the
    // scale must not, or turning the tree would also zoom it.
    navigation->trackingViewChanged(navigation->rotationTrackingView(), QPointF(0.4, 0));
    QVERIFY(w.view()->camera().yaw() != yaw);
    QCOMPARE(w.view()->camera().mouseScale(), scale);
    // A negative y lowers the scale, which is the direction a pull on the lower arrow gives. The
    // sideways part of the point is there because a real pointer seldom stays on the axis.
    navigation->trackingViewChanged(navigation->zoomTrackingView(), QPointF(0.3, -0.2));
    QVERIFY(w.view()->camera().mouseScale() < scale);
    // Options: the view's configuration in a panel kept between openings.
    pane->openVirtualTreeViewConfiguration(pane->virtualTreeViewConfigurationButton());
    // Becomes null if closing the panel deletes the configuration view. The comparison after the
    // second opening then fails, which shows whether the view was kept.
    QPointer<ConfigurationView> options = pane->virtualTreeViewConfigurationView();
    QVERIFY(options);
    BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
    // Right after a popover has closed, a click on its button counts as the one that closed it and
    // opens nothing. Waiting 50 beyond that time makes the next call a new opening.
    runEventLoop(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
    pane->openVirtualTreeViewConfiguration(pane->virtualTreeViewConfigurationButton());
    QCOMPARE(pane->virtualTreeViewConfigurationView(), options.data());
    BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
    // Editing opens the person's edit pane.
    pane->editSelectedPerson();
    MainWindowFixture::ShownWindow::settle(50);
    QCOMPARE(w.shown.lastPaneName(), QStringLiteral("EditPersonPane"));
}

// Starts changes from the list and from the 3D view in turn. Each side informs the other, so the
// same person arriving a second time must end the exchange without another step in the history.
void TestVirtualTreeDiagramPane::listAndViewInStep()
{
    TreeWindow w;
    VirtualTreeDiagramPane *pane = w.pane();
    Person *start = pane->selectedPerson();
    Person *other = w.otherPerson(start);
    QVERIFY(other);
    const int history = w.historySize();
    // A list choice focuses 3D, records one step and renames the pane.
    w.list()->setSelectedObjects({other});
    MainWindowFixture::ShownWindow::settle(20);
    QCOMPARE(pane->selectedPerson(), other);
    QCOMPARE(w.view()->selectedObject(), static_cast<BaseObject *>(other));
    // Exactly one step more. The list, the view and the title are all involved, and if two of them
    // recorded the change, going back would need two steps.
    QCOMPARE(w.historySize(), history + 1);
    QVERIFY(VirtualTreeDiagramPane::displayNameWithDescription(*pane->functionPaneDescription()).endsWith(other->fullName()));
    // The same person again records nothing.
    w.list()->setSelectedObjects({other});
    // The direct call covers the path on which the list reports its selection although the person
    // has not changed.
    pane->segmentedInspectorViewDidSelectObjects(nullptr, {other});
    QCOMPARE(w.historySize(), history + 1);
    // A click on a person in 3D selects it in the list; on anything else nothing.
    pane->virtualTreeViewDidSelectObject(w.view(), start);
    MainWindowFixture::ShownWindow::settle(20);
    QCOMPARE(pane->selectedPerson(), start);
    // The loop keeps the last family it meets. Which one it is does not matter; the 3D view also
    // shows objects that are not persons, and a click on one must leave the selection alone.
    Family *family = nullptr;
    for (BaseObject *object : w.shown.context->allObjectsOfEntity(QStringLiteral("Family")))
        family = static_cast<Family *>(object);
    QVERIFY(family);
    pane->virtualTreeViewDidSelectObject(w.view(), family);
    // Null stands for a click beside every object and must not clear the selection.
    pane->virtualTreeViewDidSelectObject(w.view(), nullptr);
    QCOMPARE(pane->selectedPerson(), start);
}

// A description from the history is applied to the open pane. The person has to change as with a
// choice in the list, but recording it would add a new step each time the user goes back.
void TestVirtualTreeDiagramPane::applyingADescriptionRecordsNoHistory()
{
    TreeWindow w;
    VirtualTreeDiagramPane *pane = w.pane();
    Person *other = w.otherPerson(pane->selectedPerson());
    auto description = FunctionPaneDescription::create(VirtualTreeDiagramPane::PaneClassName, w.shown.context.get());
    description->setAttribute(VirtualTreeDiagramPane::PersonObjectKey, QVariant::fromValue(static_cast<BaseObject *>(other)));
    QVERIFY(pane->canUpdateWithFunctionPaneDescription(description));
    // Taken after the description has been made and before it is applied, so the comparison covers
    // the applying alone.
    const int history = w.historySize();
    pane->updateWithFunctionPaneDescription(description);
    MainWindowFixture::ShownWindow::settle(20);
    QCOMPARE(pane->selectedPerson(), other);
    QCOMPARE(w.historySize(), history);
    // The mark that holds back the recording during the update has to be gone afterwards, because
    // later choices in the list are to be recorded again.
    QVERIFY(!pane->isCurrentlyUpdatingFunctionPaneDescription());
    // Another pane's description, or one without a person, cannot be applied.
    auto without = FunctionPaneDescription::create(VirtualTreeDiagramPane::PaneClassName, w.shown.context.get());
    QVERIFY(!pane->canUpdateWithFunctionPaneDescription(without));
    auto another = FunctionPaneDescription::create(QStringLiteral("VirtualGlobePane"), w.shown.context.get());
    // This description does carry a valid person. The refusal can therefore come only from the
    // name of the other pane.
    another->setAttribute(VirtualTreeDiagramPane::PersonObjectKey, QVariant::fromValue(static_cast<BaseObject *>(other)));
    QVERIFY(!pane->canUpdateWithFunctionPaneDescription(another));
}

// The numbers are the modes of the configuration, where 0 means all generations and is not an
// unset value.
void TestVirtualTreeDiagramPane::collectModeMenu_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("checkedKey");
    QTest::newRow("two") << 1 << "_VirtualTreeConfiguration_CollectMode_TwoGenerations";
    QTest::newRow("three") << 2 << "_VirtualTreeConfiguration_CollectMode_ThreeGenerations";
    QTest::newRow("all") << 0 << "_VirtualTreeConfiguration_CollectMode_AllGenerations";
}

// The menu and the options panel change the same configuration. The test changes it first directly
// and then through the menu, and looks for the check mark after both.
void TestVirtualTreeDiagramPane::collectModeMenu()
{
    QFETCH(int, mode);
    QFETCH(QString, checkedKey);
    TreeWindow w;
    VirtualTreeDiagramPane *pane = w.pane();
    VirtualTreeConfiguration *configuration = w.view()->virtualTreeConfiguration();
    QVERIFY(configuration);
    // The button shows the very menu the test examines and not a copy of it.
    QCOMPARE(pane->collectModePopUpButton()->fallbackMenu(), pane->collectModeMenu());
    // Collects every checked item and not just the first, so an old check mark left beside the new
    // one is noticed.
    auto checkedTitles = [pane] {
        QStringList titles;
        for (QAction *item : pane->collectModeMenu()->actions())
            if (item->isChecked())
                titles << item->text();
        return titles;
    };
    // The options panel changes the configuration: the menu follows.
    configuration->setCollectMode(mode);
    QCOMPARE(checkedTitles(), QStringList{treeText(qPrintable(checkedKey))});
    // Choosing an item sets the mode.
    const int other = mode == 1 ? 2 : 1;
    // The other mode is 2 when the row has 1, and 1 when the row has 2 or 0, so the triggered item
    // always differs from the current one. The items are found by the mode stored in their data
    // and not by their place or title.
    for (QAction *item : pane->collectModeMenu()->actions())
        if (item->data().toInt() == other)
            item->trigger();
    QCOMPARE(configuration->collectMode(), other);
    QCOMPARE(checkedTitles().size(), 1);
    // Whichever row has run, the configuration is left at two generations.
    configuration->setCollectMode(VirtualTreeConfiguration::TwoGenerations);
}

void TestVirtualTreeDiagramPane::personScopeWidgetInThePane()
{
    TreeWindow w;
    VirtualTreeDiagramPane *pane = w.pane();
    Person *start = pane->selectedPerson();
    // The returned widget is held here while the pane goes on using it, so the test can still ask
    // whether it is open after the click has closed it.
    auto widget = pane->openPersonScopeWidget(pane->personScopeButton());
    QVERIFY(widget && widget->isOpen());
    QCOMPARE(widget->personForScope(), start);
    AquaSelectionTopicTableView *table = widget->tableView();
    int personRow = -1;
    // Looks for the first person row and stops there. It must lie after row 0, since the rows
    // begin with a heading, and that heading is clicked first.
    for (int row = 0; row < table->items().size() && personRow < 0; ++row)
        if (dynamic_cast<AquaSelectionTopicTableView_PersonRow *>(table->items().at(row).get()))
            personRow = row;
    QVERIFY(personRow > 0);
    // A heading click keeps it open; a person click closes it and selects that person.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rectOfRow(0).center());
    // The reaction to a click may come in a later turn of the event loop, so the popover is
    // checked after a short wait. Without it the check could pass too early.
    runEventLoop(20);
    QVERIFY(widget->isOpen());
    // Read before the click, because that click closes the widget and its rows may go with it.
    Person *relative = static_cast<AquaSelectionTopicTableView_PersonRow *>(table->items().at(personRow).get())->person();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rectOfRow(personRow).center());
    runEventLoop(50);
    QVERIFY(!widget->isOpen());
    QCOMPARE(pane->selectedPerson(), relative);
    QCOMPARE(w.view()->selectedObject(), static_cast<BaseObject *>(relative));
}

void TestVirtualTreeDiagramPane::secondClickDoesNotReopen()
{
    TreeWindow w;
    VirtualTreeDiagramPane *pane = w.pane();
    auto first = pane->openFindKinshipPathsConfigurationWidget(pane->findKinshipPathsButton());
    QVERIFY(first && first->isOpen());
    // The controller belongs to the 3D view and the popover merely shows it. This is why the
    // settings outlive the popover.
    QCOMPARE(first->findKinshipPathsController(), w.view()->findKinshipPathsController());
    // The second click closes it and opens none.
    QVERIFY(!pane->openFindKinshipPathsConfigurationWidget(pane->findKinshipPathsButton()));
    QVERIFY(!first->isOpen());
    // Gives up the test's hold on the closed widget, so the next opening cannot be explained by
    // the old one still being there.
    first.reset();
    // After this time the closing no longer counts as recent, and the next call opens the popover
    // and does not take itself for the closing click.
    runEventLoop(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
    // Later it opens again with the settings as they were left.
    Person *start = pane->selectedPerson();
    w.view()->findKinshipPathsController()->setFromPerson(start);
    auto again = pane->openFindKinshipPathsConfigurationWidget(pane->findKinshipPathsButton());
    QVERIFY(again && again->isOpen());
    QCOMPARE(again->fromPersonTextField()->text(), start->fullNameWithBirthDateIfAvailable());
    again->close();
    // Clears the person set above, so no path settings stay in the controller at the end.
    w.view()->findKinshipPathsController()->reset();
}

void TestVirtualTreeDiagramPane::hiddenListGivesTheViewTheWidth()
{
    TreeWindow w;
    VirtualTreeDiagramPane *pane = w.pane();
    FunctionPaneContainerView *container = pane->functionPaneContainerView();
    // Both widths are taken while the list is still shown, as the right column has to keep its
    // width when it moves out.
    const int width = container->width();
    const int rightWidth = w.list()->view()->width();
    w.list()->toggleListVisibility();
    // Waits up to 40 turns of 25 for the container to report the list as hidden. The 400 after the
    // loop give the columns time to reach their final places.
    for (int i = 0; i < 40 && !container->isSubViewControllerHidden(VirtualTreeDiagramPane::PersonListColumnClassName); ++i)
        runEventLoop(25);
    runEventLoop(400);
    QVERIFY(container->isSubViewControllerHidden(VirtualTreeDiagramPane::PersonListColumnClassName));
    QCOMPARE(pane->virtualTreeSubViewController()->view()->geometry().width(), width);
    // The rectangles are asked of the pane and not read from the widgets, since a hidden column
    // need not have been given its new geometry.
    const QRect list = pane->rectOfSubViewController(w.list(), container->rect(), container);
    const QRect navigation = pane->rectOfSubViewController(pane->navigationSubViewController(), container->rect(), container);
    // Both columns lie just beyond the right edge, starting where the container ends.
    QCOMPARE(list.left(), width);
    QCOMPARE(navigation.left(), width);
    // The width stays as it was, so the list can come back without a new layout of its rows.
    QCOMPARE(list.width(), rightWidth);
    QCOMPARE(navigation.width(), pane->navigationSubViewController()->view()->width());
    // Shows the list again, so the test does not end with it hidden.
    w.list()->toggleListVisibility();
    runEventLoop(400);
}

void TestVirtualTreeDiagramPane::splitterOffsetIsRemembered()
{
    {
        // The first window lives in a block of its own and is gone before the second opens. What
        // the second one shows can then have come only from the remembered offset.
        TreeWindow w;
        FunctionPaneContainerView *container = w.pane()->functionPaneContainerView();
        FunctionPaneContainerViewSplitterView *splitter =
            container->splitterForIdentifier(VirtualTreeDiagramPane::PersonSelectionSplitterIdentifier);
        QVERIFY(splitter);
        // The navigation has a fixed height, so its splitter is just a line and cannot be dragged.
        QVERIFY(!container->splitterForIdentifier(VirtualTreeDiagramPane::NavigationSplitterIdentifier)->canBeMoved());
        // Dragged far to the left it stops at the widest right column.
        w.pane()->splitterHasBeenDraggedByDelta(splitter, -1000, container->rect());
        // A drag of -1000 stops at the smallest offset, -200, and it is the limited value that is
        // kept, not the distance dragged.
        QCOMPARE(splitter->offset(), VirtualTreeDiagramPane::MinimumSplitterOffset);
    }
    TreeWindow again;
    FunctionPaneContainerView *container = again.pane()->functionPaneContainerView();
    // The remembered -200 gives 259 + 200 = 459.
    QCOMPARE(again.pane()->rectOfSubViewController(again.list(), container->rect(), container).width(), 459);
    FunctionPaneContainerViewSplitterView *splitter =
        container->splitterForIdentifier(VirtualTreeDiagramPane::PersonSelectionSplitterIdentifier);
    // The drag counts from the offset reached so far: -200 + 5000 is far past the limit, so it
    // stops at 25 and the right column is 259 - 25 = 234 wide.
    again.pane()->splitterHasBeenDraggedByDelta(splitter, 5000, container->rect());
    QCOMPARE(splitter->offset(), VirtualTreeDiagramPane::MaximumSplitterOffset);
    QCOMPARE(again.pane()->rectOfSubViewController(again.list(), container->rect(), container).width(), 234);
    // From 25 back by 25 is 0, so the windows opened after this test start with the default split
    // again.
    again.pane()->splitterHasBeenDraggedByDelta(splitter, -25, container->rect());
}

// Works on a bare description without a window, because a pane's description is examined and
// repaired before the pane is built.
void TestVirtualTreeDiagramPane::recoversFromADeletedPerson()
{
    ManagedObjectContext context;
    MainWindowFixture::fillSmallTree(context);
    Person *gone = context.createNewPerson();
    FunctionPaneDescription description(VirtualTreeDiagramPane::PaneClassName, &context);
    description.setAttribute(VirtualTreeDiagramPane::PersonObjectKey, QVariant::fromValue(static_cast<BaseObject *>(gone)));
    QVERIFY(VirtualTreeDiagramPane::isPaneValidForFunctionPaneDescription(description));
    context.deleteObject(gone);
    // The deletion has to be carried through before the description is examined; until then the
    // person may still count as present.
    context.processPendingChanges();
    QVERIFY(!VirtualTreeDiagramPane::isPaneValidForFunctionPaneDescription(description));
    QVERIFY(VirtualTreeDiagramPane::recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(&description));
    // The repair takes the key out and does not put another person in its place. The pane then
    // looks for its start person when it is built.
    QVERIFY(!description.attributes().contains(VirtualTreeDiagramPane::PersonObjectKey));
    // A description without a person is good enough for building a pane, although
    // canUpdateWithFunctionPaneDescription() refuses it for a pane that is already open.
    QVERIFY(VirtualTreeDiagramPane::isPaneValidForFunctionPaneDescription(description));
    // Without a person the title is the plain name of the pane.
    QVERIFY(VirtualTreeDiagramPane::displayNameWithDescription(description)
            == L10n::app(QStringLiteral("_VirtualTreeDiagramPaneName"), VirtualTreeDiagramPane::StringsTable));
}

void TestVirtualTreeDiagramPane::emptyTreeShowsTheBadge()
{
    // No generated persons and no sample data, so the pane opens with nobody to select.
    TreeWindow w(0, false);
    VirtualTreeDiagramPane *pane = w.pane();
    QVERIFY(!pane->selectedPerson());
    // The view asks for the badge: it is made once however often it asks.
    ErrorBadgeLayer *badge = pane->currentErrorBadgeLayer();
    QVERIFY(badge);
    pane->virtualTreeViewShouldShowNoPersonsMessage(w.view(), true);
    QVERIFY(badge);
    QCOMPARE(badge->errorString(), treeText("_VirtualTree_NoPersonsPresent"));
    pane->virtualTreeViewShouldShowNoPersonsMessage(w.view(), true);
    // The view may ask again whenever it is updated. The same pointer shows that no second badge
    // is laid over the first.
    QCOMPARE(pane->currentErrorBadgeLayer(), badge);
    // The person-bound buttons are disabled, Options is not.
    for (ButtonBarButton *button : std::initializer_list<ButtonBarButton *>{pane->collectModePopUpButton(), pane->personScopeButton(),
                                    pane->findKinshipPathsButton(), pane->editPersonButton(),
                                    pane->bottomBarButtonForChartsAndReports()})
        QVERIFY(button && !button->isEnabled());
    // Options concern the view and not a person, so this button has to work in an empty tree as
    // well.
    QVERIFY(pane->virtualTreeViewConfigurationButton()->isEnabled());
    // Calling the method directly goes round the disabled button, so it has to notice the missing
    // person itself and return nothing.
    QVERIFY(!pane->openPersonScopeWidget(pane->personScopeButton()));
    // The joysticks are disabled with the buttons, since there is nothing to turn or to zoom.
    QVERIFY(!pane->navigationSubViewController()->rotationTrackingView()->isEnabled());
    QVERIFY(!pane->navigationSubViewController()->zoomTrackingView()->isEnabled());
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("virtualtree-empty")).isEmpty());
    pane->virtualTreeViewShouldShowNoPersonsMessage(w.view(), false);
    QVERIFY(!pane->currentErrorBadgeLayer());
}

// Builds and tears the pane down several times, with other panes in between. A callback that still
// reaches a pane already left would show up here.
void TestVirtualTreeDiagramPane::leavingAndComingBack()
{
    TreeWindow w;
    Person *start = w.pane()->selectedPerson();
    // The 3D tree is visited twice and followed by a different pane each time, with 150 between
    // the steps so that it has time to open.
    for (const char *function : {"EditPerson", "NewVirtualTree", "VirtualGlobe", "NewVirtualTree", "EditFunctionsPlaceholder"}) {
        w.shown.window->selectFunctionWithIdentifier(QLatin1String(function));
        runEventLoop(150);
    }
    // Left again while its loading screen still shows.
    w.shown.window->selectFunctionWithIdentifier(QStringLiteral("NewVirtualTree"));
    // One pass through the waiting events starts the change of pane but is not meant to finish it,
    // so the next line leaves while loading is under way.
    QCoreApplication::processEvents();
    w.shown.window->selectFunctionWithIdentifier(QStringLiteral("EditFunctionsPlaceholder"));
    runEventLoop(100);
    w.shown.window->selectFunctionWithIdentifier(QStringLiteral("NewVirtualTree"));
    // Waits for the selected person too, because the pane and its list can exist before a person
    // has been chosen. The limit is 100 turns of 30.
    for (int i = 0; i < 100 && !(w.pane() && w.list() && w.pane()->selectedPerson()); ++i)
        runEventLoop(30);
    QVERIFY(w.pane());
    // The way through the other panes must not change the person, who is still the one from the
    // first opening.
    QCOMPARE(w.pane()->selectedPerson(), start);
}

void TestVirtualTreeDiagramPane::opensOverALargeTree()
{
    // 10000 generated persons come on top of the sample data. The constructor's time limit is
    // thereby part of the test: the pane has to be there before its turns run out.
    TreeWindow w(10000);
    VirtualTreeDiagramPane *pane = w.pane();
    QVERIFY(pane->selectedPerson());
    QCOMPARE(w.view()->selectedObject(), static_cast<BaseObject *>(pane->selectedPerson()));
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("virtualtree-large")).isEmpty());
}

void TestVirtualTreeDiagramPane::screenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestVirtualTreeDiagramPane::screenshots()
{
    QFETCH(bool, dark);
    // Has to come before the window is built, so that the pane is made in the appearance of this
    // row.
    MainWindowFixture::setDarkAppearance(dark);
    TreeWindow w;
    VirtualTreeDiagramPane *pane = w.pane();
    const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
    // The camera flies to the selected person on opening. Waiting 100 beyond the flight gives a
    // picture of its end.
    runEventLoop(VirtualTreeView::FlightMilliseconds + 100);
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("virtualtree-pane-") + suffix).isEmpty());
    // The joysticks while held.
    VirtualTreeDiagramPane_Navigation *navigation = pane->navigationSubViewController();
    // A point at the right edge near the top lights two arrows of the rotation control, and the
    // point at the top of the zoom control lights its upper one.
    navigation->rotationTrackingView()->trackPointerAt(QPointF(navigation->rotationTrackingView()->width(), 10));
    navigation->zoomTrackingView()->trackPointerAt(QPointF(10, 0));
    QVERIFY(!TestSupport::grabToPng(navigation->view(), QStringLiteral("virtualtree-joysticks-") + suffix).isEmpty());
    // Ends the held state, so the lit arrows do not appear in what follows.
    navigation->rotationTrackingView()->stopTracking();
    navigation->zoomTrackingView()->stopTracking();
    // The popovers.
    auto scope = pane->openPersonScopeWidget(pane->personScopeButton());
    QVERIFY(scope && scope->popover());
    MainWindowFixture::ShownWindow::settle(50);
    // The popover is grabbed by itself, as it need not be part of the picture of the main window.
    QVERIFY(!TestSupport::grabToPng(scope->popover(), QStringLiteral("virtualtree-scope-") + suffix).isEmpty());
    scope->close();
    // The next popover opens only once the closing of this one no longer counts as recent.
    runEventLoop(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
    FindKinshipPathsController *kinship = w.view()->findKinshipPathsController();
    kinship->setFromPerson(pane->selectedPerson());
    // Both ends are set before the popover opens, so the picture shows filled fields and the
    // entries of the pop-up as they are built at the start.
    kinship->setToPerson(w.otherPerson(pane->selectedPerson()));
    auto paths = pane->openFindKinshipPathsConfigurationWidget(pane->findKinshipPathsButton());
    QVERIFY(paths && paths->popover());
    MainWindowFixture::ShownWindow::settle(50);
    QVERIFY(!TestSupport::grabToPng(paths->popover(), QStringLiteral("virtualtree-kinship-") + suffix).isEmpty());
    paths->close();
    // Leaves the controller without persons for whatever comes next.
    kinship->reset();
}

// The class with Q_OBJECT stands in this source file, so its moc output is included below and
// compiled together with it.
ALR_TEST_MAIN(TestVirtualTreeDiagramPane)
#include "tst_virtualtreediagrampane.moc"
