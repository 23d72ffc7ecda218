/*
 * Checks the charts and reports menu that PaneShortcutActions builds for a pane, and what each
 * action asks the pane to open. FakePane plays the host: it answers the questions about person,
 * family, own name and available panes, and records every request to present a pane. Tests set its
 * fields first, then create the actions object, and reach the functions through the menu items or
 * by direct calls. The recorded pane names and attribute maps are then compared with the expected
 * ones.
 */
#include "support/TestSupport.h"

#include "controls/ButtonBarPopUpButton.h"
#include "panes/PaneShortcutActions.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QMenu>

namespace {

// One recorded request to open a pane. The attributes are kept whole, so a surplus key is noticed
// as well as a missing one.
struct Presented
{
    QString pane;
    QVariantMap attributes;
};

// Persons and families are plain strings inside QVariant, which is enough because the tests merely
// compare what comes out with what went in.
class FakePane : public PaneShortcutActionsHost
{
public:
    QString ownPane = QStringLiteral("EditPersonPane");
    // Left invalid by default, which stands for a pane that has no person or family to offer.
    QVariant person;
    QVariant family;
    QVariant startPerson = QStringLiteral("start person");
    // Starts with all twelve panes the menu can open, so items are enabled unless a test shortens
    // the list.
    QStringList available = {PaneShortcutActions::InteractiveTreePane,
                             PaneShortcutActions::TreeChartPane,
                             PaneShortcutActions::HourglassChartPane,
                             PaneShortcutActions::AncestorChartPane,
                             PaneShortcutActions::DescendantChartPane,
                             PaneShortcutActions::FanChartPane,
                             PaneShortcutActions::GenogramChartPane,
                             PaneShortcutActions::RelationshipChartPane,
                             PaneShortcutActions::VirtualTreeDiagramPane,
                             PaneShortcutActions::PersonReportPane,
                             PaneShortcutActions::FamilyGroupReportPane,
                             PaneShortcutActions::WebSearchPane};
    QList<Presented> presented;

    QVariant personToUseForChartAndReportBottomBarButtons() const override { return person; }
    QVariant familyToUseForChartAndReportBottomBarButtons() const override { return family; }
    QString functionPaneNameOfOwnDescription() const override { return ownPane; }
    QVariant startPersonOfTree() const override { return startPerson; }
    bool isFunctionPaneAvailable(const QString &name) const override
    {
        return available.contains(name);
    }
    void presentFunctionPane(const QString &name, const QVariantMap &attributes) override
    {
        presented.append({name, attributes});
    }
};

// The menu as the names of the panes its items open, "-" for a separator.
QStringList menuEntries(QMenu *menu)
{
    QStringList entries;
    for (QAction *action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->data().toString());
    return entries;
}

// Fifteen entries: twelve panes in four groups, with three separators between them. Order counts,
// as the lists are compared entry by entry.
const QStringList fullMenu = {"InteractiveTreePane", "-", "TreeChartPane", "HourglassChartPane",
                              "AncestorChartPane", "DescendantChartPane", "FanChartPane",
                              "GenogramChartPane", "RelationshipChartPane",
                              "VirtualTreeDiagramPane", "-", "PersonReportPane",
                              "FamilyGroupReportPane", "-", "WebSearchPane"};

} // namespace

class TestShortcutActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuContents_data();
    void menuContents();
    void menuIsMadeOnce();
    void actionsSetTheirAttributes_data();
    void actionsSetTheirAttributes();
    void paneWithoutPersonLeavesTheKeyOut();
    void relationshipChartCarriesBothPersons();
    void unavailablePanesAreDisabled();
    void menuImagesFitAndAreTemplates_data();
    void menuImagesFitAndAreTemplates();
};

void TestShortcutActions::menuContents_data()
{
    QTest::addColumn<QString>("ownPane");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("person edit pane") << "EditPersonPane" << fullMenu;
    // Skips two entries, the pane and the separator after it; with just the pane removed the menu
    // would begin with a separator.
    QStringList withoutInteractive = fullMenu.mid(2);
    QTest::newRow("interactive tree pane") << "InteractiveTreePane" << withoutInteractive;
    QStringList withoutVirtual = fullMenu;
    // This pane is the last of a larger group, so it goes alone and the separators on either side
    // stay.
    withoutVirtual.removeAll(QStringLiteral("VirtualTreeDiagramPane"));
    QTest::newRow("virtual tree pane") << "VirtualTreeDiagramPane" << withoutVirtual;
}

void TestShortcutActions::menuContents()
{
    QFETCH(QString, ownPane);
    QFETCH(QStringList, entries);
    FakePane pane;
    pane.ownPane = ownPane;
    // Declared after the host it points to, so it is destroyed first; the actions call the host
    // whenever an item is triggered.
    PaneShortcutActions actions(&pane);
    ButtonBarPopUpButton *button = actions.bottomBarButtonForChartsAndReports();
    QVERIFY(button);
    QCOMPARE(button->fallbackMenu(), actions.furtherViewsMenu());
    QCOMPARE(button->label(), L10n::app("_BasePersonAwareEditPane_FurtherViewsButton"));
    QCOMPARE(menuEntries(button->fallbackMenu()), entries);
    // The first item differs by pane: usually the one that shows the person in the interactive
    // tree, but within that tree pane itself the item for the tree chart moves up to first place.
    const QList<QAction *> items = button->fallbackMenu()->actions();
    QCOMPARE(items.first()->text(),
             ownPane == QLatin1String("InteractiveTreePane")
                 ? L10n::app("_BasePersonAwareEditPane_CreateTreeChartMenu")
                 : L10n::app("_BasePersonAwareEditPane_ShowInInteractiveTreePaneMenu"));
    for (QAction *item : items) {
        if (!item->isSeparator()) {
            QVERIFY(item->isEnabled());
            QVERIFY(!item->icon().isNull());
        }
    }
}

void TestShortcutActions::menuIsMadeOnce()
{
    FakePane pane;
    PaneShortcutActions actions(&pane);
    ButtonBarPopUpButton *button = actions.bottomBarButtonForChartsAndReports();
    // Decided once, from the description the pane had then.
    pane.ownPane = PaneShortcutActions::InteractiveTreePane;
    QCOMPARE(actions.bottomBarButtonForChartsAndReports(), button);
    QCOMPARE(menuEntries(button->fallbackMenu()), fullMenu);
    QPointer<ButtonBarPopUpButton> watch = button;
    actions.teardown();
    // A repeated teardown must do no harm. The button may be deleted later from the event loop, so
    // its end is awaited with a retry.
    actions.teardown();
    QTRY_VERIFY(!watch);
}

// Eleven of the twelve panes: the relationship chart carries two persons and has its own test. The
// key is personObject except for the interactive tree, which takes rootObject, and the family
// group report, which takes familyObject.
void TestShortcutActions::actionsSetTheirAttributes_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("interactive tree") << "InteractiveTreePane" << "rootObject" << "person";
    QTest::newRow("tree chart") << "TreeChartPane" << "personObject" << "person";
    QTest::newRow("hourglass") << "HourglassChartPane" << "personObject" << "person";
    QTest::newRow("ancestor") << "AncestorChartPane" << "personObject" << "person";
    QTest::newRow("descendant") << "DescendantChartPane" << "personObject" << "person";
    QTest::newRow("fan") << "FanChartPane" << "personObject" << "person";
    QTest::newRow("genogram") << "GenogramChartPane" << "personObject" << "person";
    QTest::newRow("virtual tree") << "VirtualTreeDiagramPane" << "personObject" << "person";
    QTest::newRow("person report") << "PersonReportPane" << "personObject" << "person";
    QTest::newRow("family group report") << "FamilyGroupReportPane" << "familyObject" << "family";
    QTest::newRow("web search") << "WebSearchPane" << "personObject" << "person";
}

void TestShortcutActions::actionsSetTheirAttributes()
{
    QFETCH(QString, pane);
    QFETCH(QString, key);
    QFETCH(QString, value);
    FakePane host;
    // Person and family get different strings, so an action that passed the wrong one of the two
    // would be caught.
    host.person = QStringLiteral("person");
    host.family = QStringLiteral("family");
    PaneShortcutActions actions(&host);
    // Through the menu, as a person would.
    QMenu *menu = actions.bottomBarButtonForChartsAndReports()->fallbackMenu();
    for (QAction *item : menu->actions()) {
        // Separators carry no data and so match no pane. If no item matched, nothing would be
        // triggered and the size check below would fail.
        if (item->data().toString() == pane)
            item->trigger();
    }
    QCOMPARE(host.presented.size(), 1);
    QCOMPARE(host.presented.first().pane, pane);
    QCOMPARE(host.presented.first().attributes, (QVariantMap{{key, value}}));
}

// With no person or family the key has to be missing altogether, not present with an invalid
// value; the attribute map must be empty. The pane is still opened, so three calls give three
// requests.
void TestShortcutActions::paneWithoutPersonLeavesTheKeyOut()
{
    FakePane host; // no person, no family
    PaneShortcutActions actions(&host);
    actions.createFanChart();
    actions.showInInteractiveTreePane();
    actions.createFamilyGroupReport();
    QCOMPARE(host.presented.size(), 3);
    for (const Presented &p : std::as_const(host.presented))
        QVERIFY(p.attributes.isEmpty());
    // The menu of such a pane is the full menu: the opened pane chooses its own person.
    QCOMPARE(menuEntries(actions.bottomBarButtonForChartsAndReports()->fallbackMenu()), fullMenu);
}

// The pane's own person becomes the target, while the start comes from the tree's start person, so
// the two keys must not be exchanged.
void TestShortcutActions::relationshipChartCarriesBothPersons()
{
    FakePane host;
    host.person = QStringLiteral("Alice");
    PaneShortcutActions actions(&host);
    actions.createRelationshipChart();
    QCOMPARE(host.presented.size(), 1);
    QCOMPARE(host.presented.first().pane, PaneShortcutActions::RelationshipChartPane);
    QCOMPARE(host.presented.first().attributes,
             (QVariantMap{{"startPersonObject", "start person"}, {"targetPersonObject", "Alice"}}));
}

void TestShortcutActions::unavailablePanesAreDisabled()
{
    FakePane host;
    host.person = QStringLiteral("Alice");
    // Shortened before the actions object and its menu are made, so the items are created with
    // this availability in force.
    host.available = {PaneShortcutActions::InteractiveTreePane};
    PaneShortcutActions actions(&host);
    for (QAction *item : actions.bottomBarButtonForChartsAndReports()->fallbackMenu()->actions()) {
        if (item->isSeparator())
            continue;
        QCOMPARE(item->isEnabled(), item->data().toString() == QLatin1String("InteractiveTreePane"));
    }
    // Called directly, past the disabled menu items: the methods must check availability
    // themselves. A person is set, so a missing one cannot be the reason that nothing is
    // presented.
    actions.createTreeChart();
    actions.createRelationshipChart();
    QVERIFY(host.presented.isEmpty());
    actions.showInInteractiveTreePane();
    QCOMPARE(host.presented.size(), 1);
}

// The longer side becomes 24 and the other follows in proportion: 48x32 is halved to 24x16, and
// 30x60 is scaled by 24/60 = 0.4 to 12x24.
void TestShortcutActions::menuImagesFitAndAreTemplates_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("wide") << QSize(48, 32) << QSize(24, 16);
    QTest::newRow("tall") << QSize(30, 60) << QSize(12, 24);
    QTest::newRow("square") << QSize(64, 64) << QSize(24, 24);
}

void TestShortcutActions::menuImagesFitAndAreTemplates()
{
    QFETCH(QSize, size);
    QFETCH(QSize, fitted);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    const QImage result = PaneShortcutActions::resizeImageForFurtherViewsMenu(image);
    QCOMPARE(result.size(), fitted);
    // The result must carry the template mark; the freshly made input was not given one here.
    QVERIFY(TQDrawing_ImagesHelper::isTemplateImage(result));
    QCOMPARE(image.size(), size); // a copy
}

// The test class has Q_OBJECT and is defined in this source, so its moc output must be included
// below it.
ALR_TEST_MAIN(TestShortcutActions)
#include "tst_shortcutactions.moc"
