/*
 * Builds small family trees in memory and checks which persons the two relatives-ends widgets
 * list, in what order and under which generation headers. Tree makes persons and links them by
 * name, a widget is opened on one of them, and rowTexts flattens its rows into strings to compare
 * with an expected list. Persons have to be made before a family names them. A further test drives
 * the table's selection and the select button while Chosen records what the delegate is told. The
 * last one imports a sample GEDCOM file and takes pictures of the popover in light and dark
 * appearance.
 */
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "editor/widgets/OldestAncestorsWidget.h"
#include "editor/widgets/YoungestDescendantsWidget.h"
#include "support/TestSupport.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// A small tree made by name: persons with optional birth dates, families of a man, a woman
// and children.
struct Tree
{
    ManagedObjectContext context;
    // Lookup by first name, so names have to be unique within one tree: a second person of the
    // same name replaces the first here, though both stay in the context.
    QHash<QString, Person *> persons;

    Tree() { context.addStandardObjectsIfMissing(); }
    Person *person(const QString &name, const QString &birth = {})
    {
        // The birth event is added only when a date is given. An undated person therefore has no
        // birth event at all, which is the case the ordering test needs.
        Person *p = context.createNewPerson();
        p->setFirstName(name);
        if (!birth.isEmpty())
            p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
                ->setDate(birth);
        persons.insert(name, p);
        return p;
    }
    // An unknown name gives null rather than a new entry, because value() does not insert.
    Person *operator[](const QString &name) const { return persons.value(name); }
    void family(const QString &man, const QString &woman, const QStringList &children)
    {
        // An empty man or woman leaves that side of the family unset, which is how the tests make
        // one-parent families. A person may appear in several families, as a child in one and a
        // parent in another.
        Family *f = context.createNewFamily();
        if (!man.isEmpty())
            f->setMan(persons.value(man));
        if (!woman.isEmpty())
            f->setWoman(persons.value(woman));
        for (const QString &child : children)
            f->addChildToFamily(persons.value(child));
        context.processPendingChanges();
    }
};

// The rows as texts: "#n" for the header of generation n, the first name for a person.
QStringList rowTexts(const BaseRelativesEndsWidget &widget)
{
    // Only the last space-separated word of a header is kept, so a header ending in " 2" becomes
    // "#2" and the wording before the number does not matter. A row without a person counts as a
    // header.
    QStringList texts;
    for (const BaseRelativesEndsWidget::Row &row : widget.rows())
        texts.append(row.person ? row.person->firstName()
                                : QStringLiteral("#") + row.header.section(QLatin1Char(' '), -1));
    return texts;
}

// Stands in as the delegate of either widget. Both callbacks append to the same list, so a test
// can check how often a choice was reported as well as who was chosen.
struct Chosen : OldestAncestorsWidgetDelegateProtocol, YoungestDescendantsWidgetDelegateProtocol
{
    QList<Person *> persons;
    void oldestAncestorsWidgetDidSelectPerson(OldestAncestorsWidget *, Person *p) override
    {
        persons.append(p);
    }
    void youngestDescendantsWidgetDidSelectPerson(YoungestDescendantsWidget *, Person *p) override
    {
        persons.append(p);
    }
};

// Works on the selection model directly, without a mouse event or a visible table. ClearAndSelect
// drops the earlier selection, and Rows widens the one index to its whole row.
void selectRow(QTableView *table, int row)
{
    table->selectionModel()->select(table->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, which then runs once per row.
class TestRelativesEndsWidgets : public QObject
{
    Q_OBJECT

private slots:
    // With nobody above or below, the start person is the end of both walks and is listed under
    // generation 0 instead of leaving the list empty.
    void aPersonWithoutParentsIsItsOwnEnd()
    {
        Tree t;
        t.person(QStringLiteral("Solo"));
        OldestAncestorsWidget ancestors(t[QStringLiteral("Solo")]);
        QCOMPARE(rowTexts(ancestors), QStringList({"#0", "Solo"}));
        YoungestDescendantsWidget descendants(t[QStringLiteral("Solo")]);
        QCOMPARE(rowTexts(descendants), QStringList({"#0", "Solo"}));
    }

    void generationsAndOrder_data()
    {
        QTest::addColumn<bool>("ancestors");
        QTest::addColumn<QStringList>("expected");
        // Oldest-born first among ancestors, youngest-born first among descendants; a missing
        // birth date sorts first when ascending and last when descending; equal dates by name.
        QTest::newRow("ancestors") << true << QStringList({"#2", "Abe", "Zed", "Ann", "Bob"});
        // Kit has no children and so ends at generation 1, while Jon is passed over for his
        // children. In generation 2 Lea (2020) leads, Max and Ola (both 2015) go by name, and
        // undated Nia is last.
        QTest::newRow("descendants")
            << false << QStringList({"#1", "Kit", "#2", "Lea", "Max", "Ola", "Nia"});
    }
    void generationsAndOrder()
    {
        // One tree serves both directions, with Me in the middle. Dad, Mia and Jon must not show
        // up in either result, since the walk goes on beyond them.
        QFETCH(bool, ancestors);
        QFETCH(QStringList, expected);
        Tree t;
        // Up: Me <- (Dad, Mia); Dad <- (Bob 1900, Ann 1890); Mia <- (Zed, Abe), both undated.
        t.person(QStringLiteral("Me"), QStringLiteral("1960"));
        t.person(QStringLiteral("Dad"), QStringLiteral("1930"));
        t.person(QStringLiteral("Mia"), QStringLiteral("1932"));
        t.person(QStringLiteral("Bob"), QStringLiteral("1900"));
        t.person(QStringLiteral("Ann"), QStringLiteral("1890"));
        t.person(QStringLiteral("Zed"));
        t.person(QStringLiteral("Abe"));
        t.family(QStringLiteral("Dad"), QStringLiteral("Mia"), {QStringLiteral("Me")});
        t.family(QStringLiteral("Bob"), QStringLiteral("Ann"), {QStringLiteral("Dad")});
        t.family(QStringLiteral("Zed"), QStringLiteral("Abe"), {QStringLiteral("Mia")});
        // Down: Me -> (Kit 1990, Jon 1988); Jon -> (Lea 2020, Max 2015, Nia, Ola 2015).
        t.person(QStringLiteral("Kit"), QStringLiteral("1990"));
        t.person(QStringLiteral("Jon"), QStringLiteral("1988"));
        t.person(QStringLiteral("Lea"), QStringLiteral("2020"));
        t.person(QStringLiteral("Max"), QStringLiteral("2015"));
        t.person(QStringLiteral("Nia"));
        t.person(QStringLiteral("Ola"), QStringLiteral("2015"));
        t.family(QStringLiteral("Me"), QString(), {QStringLiteral("Kit"), QStringLiteral("Jon")});
        t.family(QStringLiteral("Jon"), QString(),
                 {QStringLiteral("Lea"), QStringLiteral("Max"), QStringLiteral("Nia"),
                  QStringLiteral("Ola")});
        Person *me = t[QStringLiteral("Me")];
        // Held through the common base class, because rowTexts needs nothing but the rows.
        std::unique_ptr<BaseRelativesEndsWidget> widget;
        if (ancestors)
            widget = std::make_unique<OldestAncestorsWidget>(me);
        else
            widget = std::make_unique<YoungestDescendantsWidget>(me);
        QCOMPARE(rowTexts(*widget), expected);
    }

    void pedigreeCollapseListsAnAncestorOnceAtTheFirstLine()
    {
        // Nobody here has a birth date, so the three ends are sorted by name alone: Other, Shared,
        // Third. Listing Shared once per line would give a fourth name.
        Tree t;
        for (const char *name : {"Child", "Father", "Mother", "Shared", "Other", "Third"})
            t.person(QLatin1String(name));
        t.family(QStringLiteral("Father"), QStringLiteral("Mother"), {QStringLiteral("Child")});
        // Shared is the father of both parents (from two wives): reached first through the
        // father, at generation 2.
        t.family(QStringLiteral("Shared"), QStringLiteral("Other"), {QStringLiteral("Father")});
        t.family(QStringLiteral("Shared"), QStringLiteral("Third"), {QStringLiteral("Mother")});
        OldestAncestorsWidget widget(t[QStringLiteral("Child")]);
        QCOMPARE(rowTexts(widget), QStringList({"#2", "Other", "Shared", "Third"}));
    }

    void aPersonWhoIsTheirOwnAncestorEndsTheWalk()
    {
        // A and B are each other's parent, so neither line has a person without parents or without
        // children. The walk has to stop at someone already met; otherwise it would never return.
        // No end is found, so not even a header is expected.
        Tree t;
        t.person(QStringLiteral("A"));
        t.person(QStringLiteral("B"));
        t.family(QStringLiteral("B"), QString(), {QStringLiteral("A")});
        t.family(QStringLiteral("A"), QString(), {QStringLiteral("B")});
        OldestAncestorsWidget ancestors(t[QStringLiteral("A")]);
        QCOMPARE(rowTexts(ancestors), QStringList());
        YoungestDescendantsWidget descendants(t[QStringLiteral("A")]);
        QCOMPARE(rowTexts(descendants), QStringList());
    }

    void headersCannotBeChosen()
    {
        Tree t;
        t.person(QStringLiteral("Kid"));
        t.person(QStringLiteral("Pa"));
        t.family(QStringLiteral("Pa"), QString(), {QStringLiteral("Kid")});
        // Kid has one parent, so the table holds two rows: the header at row 0 and Pa at row 1.
        auto widget = std::make_shared<OldestAncestorsWidget>(t[QStringLiteral("Kid")]);
        Chosen chosen;
        widget->setOldestAncestorsWidgetDelegate(&chosen);
        QTableView *table = widget->tableView();
        QVERIFY(!widget->selectPersonButton()->isEnabled());
        QVERIFY(!(table->model()->flags(table->model()->index(0, 0)) & Qt::ItemIsSelectable));
        selectRow(table, 0);
        QVERIFY(!widget->selectPersonButton()->isEnabled());
        // Called directly, because a disabled button would swallow a click. The method itself has
        // to ignore a selected header and leave the delegate uncalled.
        widget->selectPerson();
        QVERIFY(chosen.persons.isEmpty());
        selectRow(table, 1);
        QVERIFY(widget->selectPersonButton()->isEnabled());

        QWidget host;
        host.resize(400, 400);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        widget->showAtPoint(QPoint(200, 200), &host);
        QVERIFY(widget->isOpen());
        // Selected again after opening, so the click does not depend on the earlier selection
        // having survived. click() does nothing on a disabled button, so a person's row must be
        // current here.
        selectRow(table, 1);
        widget->selectPersonButton()->click();
        // One entry means the click was reported exactly once, and the popover has to close itself
        // after the choice.
        QCOMPARE(chosen.persons, QList<Person *>{t[QStringLiteral("Pa")]});
        QVERIFY(!widget->isOpen());
    }

    void screenshotOfTheSampleTree();
};

#include "core/gedcom/GedcomImporter.h"
#include "panes/BaseFloatingWidget.h"

#include <QDir>

// Makes pictures for looking at rather than comparing: the checks only ask that the popover opens
// and that a picture is written for each appearance.
void TestRelativesEndsWidgets::screenshotOfTheSampleTree()
{
    ManagedObjectContext context;
    context.setUndoRegistrationEnabled(false);
    context.addStandardObjectsIfMissing();
    GedcomImporter importer(&context);
    const QString sample = QDir(QStringLiteral(ARBORLORE_TEST_DATA_DIR))
                               .filePath(QStringLiteral("../../resources/sample/Sample Tree.ged"));
    // A null result is the importer's sign of success.
    QVERIFY(importer.importFileAtPath(sample).isNull());
    context.processPendingChanges();
    // The person with the most ancestors.
    Person *deepest = nullptr;
    // Each person gets a throwaway widget whose row count is the measure. Headers count too, and
    // only the ends of lines are rows, so this favours a long list over a deep one. The strict
    // comparison keeps the first of several equals.
    int most = -1;
    for (BaseObject *object : context.allPersonsInContext()) {
        OldestAncestorsWidget probe(static_cast<Person *>(object));
        if (probe.rows().size() > most) {
            most = int(probe.rows().size());
            deepest = static_cast<Person *>(object);
        }
    }
    QVERIFY(deepest);
    for (bool dark : {false, true}) {
        // Set before the host and the popover are made, so both are built under the appearance
        // being pictured.
        TestSupport::setDarkAppearance(dark);
        QWidget host;
        host.resize(420, 420);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto widget = std::make_shared<OldestAncestorsWidget>(deepest);
        widget->showAtPoint(QPoint(210, 60), &host);
        QVERIFY(widget->isOpen());
        // Row 0 is a generation header, so row 1 is the first that can show a selection.
        selectRow(widget->tableView(), 1);
        // Runs the event loop for a moment so that pending layout and painting are done before the
        // grab.
        QTest::qWait(50);
        QVERIFY(!TestSupport::grabToPng(widget->popover(),
                                        QStringLiteral("oldest-ancestors-%1").arg(dark ? "dark" : "light"))
                     .isEmpty());
        widget->close();
    }
    // The appearance outlives the windows of this test, so it is put back to light.
    TestSupport::setDarkAppearance(false);
}

// The class with Q_OBJECT lives in this .cpp, so its generated .moc has to be included here;
// without it the meta-object code is not defined and linking fails.
ALR_TEST_MAIN(TestRelativesEndsWidgets)
#include "tst_relativesendswidgets.moc"
