/*
 * Checks two list controls of the configuration panel: a tree of check boxes with mixed group
 * states, and a grouped table whose rows can be switched on, reordered and given a pop-up choice.
 * Each has a panel struct that builds a FakeConfiguration with a description of the control and
 * shows it in a ConfigurationView. The tests mostly act on the control's model, as a delegate or a
 * drag would, then compare the model's answers with the value stored in the configuration. For the
 * table they also look at the shared row maps, which the control changes in place.
 */
#include "support/TestSupport.h"

#include "support/FakeConfiguration.h"
#include "ControlScreenshotSupport.h"

#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewMultipleChoiceListControl.h"
#include "configuration/ConfigurationViewReorderableObjectsListControl.h"
#include "controls/AquaSelectionOutlineView.h"
#include "controls/AquaSelectionTableView.h"
#include "core/configuration/MultipleChoiceListConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ReorderableObjectsListConfigurationUserInterfaceControlConfiguration.h"

#include <QMimeData>

namespace {

using ChoiceDescription = MultipleChoiceListConfigurationUserInterfaceControlConfiguration;
using Group = MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration;
using Item = MultipleChoiceListItemConfigurationUserInterfaceControlConfiguration;
using ListDescription = ReorderableObjectsListConfigurationUserInterfaceControlConfiguration;
using ChoiceModel = ConfigurationViewMultipleChoiceListControlModel;
using ListModel = ConfigurationViewReorderableObjectsListControlModel;

// An item with an invalid object is a plain note row without a check box, and a null icon counts
// as no icon.
std::shared_ptr<Item> item(const QString &title, const QVariant &object, const QImage &icon = {})
{
    auto i = std::make_shared<Item>();
    i->setTitle(title);
    i->setRepresentedObject(object);
    i->setPlatformIcon(icon);
    return i;
}

// The children may be items and further groups in one list, which is how the nested tree below is
// put together.
std::shared_ptr<Group> group(const QString &title, const QList<Group::Child> &children)
{
    auto g = std::make_shared<Group>();
    g->setTitle(title);
    g->setItems(children);
    return g;
}

// Root: "Events" (Birth, Death, "Family" (Marriage, Divorce)), "Facts" (Occupation), a note row.
std::shared_ptr<Group> eventsTree(const QImage &icon = {})
{
    // The root itself has no row, so paths start with its children: {0} is Events, {0, 2} Family,
    // {0, 2, 1} Divorce, {1} Facts and {2} the note row. Birth alone receives the icon.
    return group({}, {group(QStringLiteral("Events"),
                            {item(QStringLiteral("Birth"), "birth", icon),
                             item(QStringLiteral("Death"), "death"),
                             group(QStringLiteral("Family"),
                                   {item(QStringLiteral("Marriage"), "marriage"),
                                    item(QStringLiteral("Divorce"), "divorce")})}),
                      group(QStringLiteral("Facts"), {item(QStringLiteral("Occupation"), "occupation")}),
                      item(QStringLiteral("Without object"), QVariant())});
}

// The object is declared before the view and therefore outlives it, as the view works on a raw
// pointer to it.
struct ChoicePanel
{
    std::unique_ptr<FakeConfiguration> object;
    std::unique_ptr<ConfigurationView> view;
    ChoicePanel(const std::shared_ptr<Group> &root, const QVariant &value = {}, int controlSize = 0,
                int intent = 0)
    {
        object = std::make_unique<FakeConfiguration>(QList<FakeConfiguration::Property>{
            {QStringLiteral("events"), value,
             FakeConfiguration::describe<ChoiceDescription>(
                 QStringLiteral("Shown events"), {}, 0, [=](ChoiceDescription &d) {
                     // The lambda captured by value, so it has its own reference to the tree and
                     // does not depend on the constructor's parameters still existing when it
                     // runs.
                     d.setRootGroup(root);
                     d.setControlSize(controlSize);
                     d.setListControlHeight(200);
                 })}});
        view = std::make_unique<ConfigurationView>(ConfigurationView::Objects{object.get()}, nullptr, intent);
        view->resize(400, 300);
    }
    ConfigurationViewMultipleChoiceListControl *control() const
    {
        return view->findChild<ConfigurationViewMultipleChoiceListControl *>();
    }
    ChoiceModel *model() const { return control()->model(); }
    // Goes down one level for each number, starting from the invalid index that stands for the
    // root. An empty path returns that root index.
    QModelIndex at(const QList<int> &path) const
    {
        QModelIndex index;
        for (int row : path)
            index = model()->index(row, 0, index);
        return index;
    }
    // A row without a check box also reads as Unchecked here, because an invalid variant converts
    // to 0. Tests that care about the difference ask for the raw role data instead.
    Qt::CheckState state(const QList<int> &path) const
    {
        return Qt::CheckState(at(path).data(Qt::CheckStateRole).toInt());
    }
    void click(const QList<int> &path) const
    {
        // What the check box delegate does: mixed and off turn on, on turns off.
        const Qt::CheckState next = state(path) == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        // A failing QVERIFY leaves this helper but not the test that called it: the failure is
        // recorded and the test goes on.
        QVERIFY(model()->setData(at(path), next, Qt::CheckStateRole));
    }
    // Yields an empty list both for an unset property and for a stored empty list; isValid() on
    // the property tells them apart.
    QVariantList value() const { return object->value(QStringLiteral("events")).toList(); }
};

// Keeps the shared pointers to the row maps that the control is given, so a test can see what the
// control wrote into a row and can change a row behind its back.
struct ListPanel
{
    std::unique_ptr<FakeConfiguration> object;
    std::unique_ptr<ConfigurationView> view;
    ListDescription::RowList people;
    ListDescription::RowList places;

    // The row has no "shown" entry at first, which reads as unchecked. Without a format the pop-up
    // has two choices but none selected.
    static ListDescription::Row row(const QString &title, const QVariant &format = {})
    {
        return std::make_shared<QVariantMap>(QVariantMap{
            {"title", title},
            {"formatTitles", QStringList{"Short", "Long"}},
            {"formatValues", QVariantList{"short", "long"}},
            {"format", format}});
    }
    // Makes the properties "columns0", "columns1" and so on, one control for each. With two lists
    // both show the same row maps, as they are built from the same people and places.
    explicit ListPanel(int intent = 0, int lists = 1)
    {
        people = {row("Name", "long"), row("Birth"), row("Death")};
        places = {row("Place"), row("Country")};
        QList<FakeConfiguration::Property> properties;
        for (int i = 0; i < lists; ++i)
            properties.append(
                {QStringLiteral("columns%1").arg(i), QVariant(),
                 FakeConfiguration::describe<ListDescription>(
                     QStringLiteral("Columns"), {}, i, [this](ListDescription &d) {
                         // The key names have to agree with the ones used in row(); "shown" is the
                         // exception, being written later.
                         d.setEnabledKeyinObjects("shown");
                         d.setTitleKeyinObjects("title");
                         d.setPopupTitlesKeyInObjects("formatTitles");
                         d.setPopupRepresentedObjectsKeyInObjects("formatValues");
                         d.setPopupRepresentedObjectKeyInObjects("format");
                         d.setListControlHeight(160);
                         // Reads people and places whenever it is called, through the captured
                         // this pointer. The panel must therefore stay at its address and not be
                         // copied or moved while the view is in use.
                         d.setGroupsBuilder([this] {
                             return QList<ListDescription::GroupDictionary>{
                                 {QStringLiteral("Person"), people}, {QStringLiteral("Places"), places}};
                         });
                     })});
        object = std::make_unique<FakeConfiguration>(properties);
        view = std::make_unique<ConfigurationView>(ConfigurationView::Objects{object.get()}, nullptr, intent);
        view->resize(intent == 1 ? 280 : 450, 400);
    }
    QList<ConfigurationViewReorderableObjectsListControl *> controls() const
    {
        return view->findChildren<ConfigurationViewReorderableObjectsListControl *>();
    }
    // value(0) gives null for an empty list where at(0) would not be allowed, so a test can check
    // for a missing control.
    ConfigurationViewReorderableObjectsListControl *control() const { return controls().value(0); }
    // Lists the table top to bottom, headers included, and so shows order and grouping at once.
    // Header maps keep their text under "groupName", ordinary rows under "title".
    QStringList titles() const
    {
        QStringList titles;
        for (const auto &row : control()->currentObjectsAndGroupDictsArray())
            titles << row->value(ListDescription::isGroupObject(row) ? "groupName" : "title").toString();
        return titles;
    }
};

// The model hands the new mime object over to the caller, so it is wrapped at once. Row numbers
// count the headers: with the default data row 3 is Death, not Places.
std::unique_ptr<QMimeData> dragOfRow(ConfigurationViewReorderableObjectsListControl *control, int row)
{
    std::unique_ptr<QMimeData> mime(control->model()->mimeData({control->model()->index(row, 0)}));
    return mime;
}

} // namespace

class TestConfigurationViewListControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Follows one group from empty to full. Marriage alone makes both Family and Events mixed;
    // Divorce completes Family, and Birth and Death then complete Events. The state of a group is
    // thus derived through more than one level.
    void groupStatesFollowTheirItems()
    {
        ChoicePanel p(eventsTree());
        QVERIFY(p.control());
        QCOMPARE(p.state({0}), Qt::Unchecked);
        p.click({0, 2, 0});
        QCOMPARE(p.state({0, 2}), Qt::PartiallyChecked);
        QCOMPARE(p.state({0}), Qt::PartiallyChecked);
        p.click({0, 2, 1});
        QCOMPARE(p.state({0, 2}), Qt::Checked);
        p.click({0, 0});
        p.click({0, 1});
        QCOMPARE(p.state({0}), Qt::Checked);
        // A click on a chosen group clears everything below it.
        p.click({0});
        QCOMPARE(p.state({0}), Qt::Unchecked);
        QCOMPARE(p.value(), QVariantList());
    }

    // Events starts mixed because of Death. The click adds its three other items and must leave
    // Occupation, which belongs to Facts, as it was.
    void aMixedGroupClickChoosesAll()
    {
        ChoicePanel p(eventsTree(), QVariantList{"death", "occupation"});
        QCOMPARE(p.state({0}), Qt::PartiallyChecked);
        p.click({0});
        QCOMPARE(p.state({0}), Qt::Checked);
        QVariantList value = p.value();
        // Sorted first, so the test fixes which objects are stored but not their order.
        std::sort(value.begin(), value.end(), [](const QVariant &a, const QVariant &b) {
            return a.toString() < b.toString();
        });
        QCOMPARE(value, (QVariantList{"birth", "death", "divorce", "marriage", "occupation"}));
    }

    void anItemWithoutObjectHasNoCheckBox()
    {
        ChoicePanel p(eventsTree());
        // The role must be invalid rather than Unchecked, as Unchecked would still ask for a box
        // to be drawn.
        QVERIFY(!p.at({2}).data(Qt::CheckStateRole).isValid());
        QVERIFY(!(p.model()->flags(p.at({2})) & Qt::ItemIsUserCheckable));
        QVERIFY(!p.model()->setData(p.at({2}), Qt::Checked, Qt::CheckStateRole));
        // The refused change must not even store an empty list, hence the check on validity
        // instead of on content.
        QVERIFY(!p.object->value(QStringLiteral("events")).isValid());
    }

    // Family lies inside Events, so opening just the top level would not be enough.
    void everyNestedGroupOpens()
    {
        ChoicePanel p(eventsTree());
        QVERIFY(p.control()->outlineView()->isExpanded(p.at({0})));
        QVERIFY(p.control()->outlineView()->isExpanded(p.at({0, 2})));
        QVERIFY(p.control()->outlineView()->isExpanded(p.at({1})));
    }

    // One icon in the whole tree, the one on Birth, is enough to add the third column.
    void theImageColumnNeedsAnIcon_data()
    {
        QTest::addColumn<bool>("icon");
        QTest::addColumn<int>("columns");
        QTest::newRow("no icons") << false << 2;
        QTest::newRow("an icon") << true << 3;
    }
    void theImageColumnNeedsAnIcon()
    {
        QFETCH(bool, icon);
        QFETCH(int, columns);
        // Stays null in the row without icons, and a null image is what the model takes for a
        // missing icon.
        QImage image;
        if (icon) {
            image = QImage(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::red);
        }
        ChoicePanel p(eventsTree(image));
        QCOMPARE(p.model()->columnCount(), columns);
    }

    // A group row is 2 higher than an item row at every size, for example 17 and 19 at regular
    // size.
    void rowHeightsFollowTheControlSize_data()
    {
        QTest::addColumn<int>("controlSize");
        QTest::addColumn<int>("itemHeight");
        QTest::addColumn<int>("groupHeight");
        QTest::newRow("regular") << 0 << 17 << 19;
        QTest::newRow("small") << 1 << 13 << 15;
        QTest::newRow("mini") << 2 << 12 << 14;
    }
    void rowHeightsFollowTheControlSize()
    {
        QFETCH(int, controlSize);
        QFETCH(int, itemHeight);
        QFETCH(int, groupHeight);
        ChoicePanel p(eventsTree(), {}, controlSize);
        QCOMPARE(p.at({0, 0}).data(Qt::SizeHintRole).toSize().height(), itemHeight);
        QCOMPARE(p.at({0}).data(Qt::SizeHintRole).toSize().height(), groupHeight);
    }

    void listRowsComeFromTheGroups()
    {
        ListPanel p;
        QVERIFY(p.control());
        // Two headers, three people and two places make seven rows. Row numbers in the tests below
        // refer to this list.
        QCOMPARE(p.titles(), (QStringList{"Person", "Name", "Birth", "Death", "Places", "Place", "Country"}));
        QCOMPARE(p.control()->model()->columnCount(), 3);
        // A header shows only its name.
        const QModelIndex header = p.control()->model()->index(0, 0);
        QCOMPARE(header.data().toString(), QStringLiteral("Person"));
        QVERIFY(!header.data(Qt::CheckStateRole).isValid());
        QVERIFY(!p.control()->model()->index(0, 2).data(ListModel::PopupTitlesRole).isValid());
        QVERIFY(!(p.control()->model()->flags(header) & Qt::ItemIsDragEnabled));
        // The header's first cell covers all three columns, which leaves no room for a check box
        // or a pop-up in that row.
        QCOMPARE(p.control()->tableView()->columnSpan(0, 0), 3);
    }

    // Row 2 of the table is Birth, the second entry of people, because row 0 is a header.
    void checkBoxesTurnOnThenOff()
    {
        ListPanel p;
        ListModel *model = p.control()->model();
        const QModelIndex birth = model->index(2, model->columnOfKind(ListModel::EnabledColumn));
        QCOMPARE(birth.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(model->setData(birth, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(p.people.at(1)->value("shown").toBool(), true);
        // The same value is set a second time and the row goes off: a set on this column flips the
        // state and does not take over the value passed in.
        QVERIFY(model->setData(birth, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(p.people.at(1)->value("shown").toBool(), false);
        const auto stored =
            p.object->value(QStringLiteral("columns0")).value<ListDescription::RowList>();
        // Five objects are stored for seven table rows, as headers are not part of the value.
        QCOMPARE(stored.size(), 5);
    }

    // Death is taken from row 3 and dropped before row 1, the first place below the Person header.
    // An invalid parent with a row number means between rows.
    void aDragHandsBackTheObjects()
    {
        ListPanel p;
        ListModel *model = p.control()->model();
        auto drag = dragOfRow(p.control(), 3);
        QVERIFY(drag);
        QVERIFY(model->canDropMimeData(drag.get(), Qt::MoveAction, 1, 0, {}));
        QVERIFY(model->dropMimeData(drag.get(), Qt::MoveAction, 1, 0, {}));
        QCOMPARE(p.titles(), (QStringList{"Person", "Death", "Name", "Birth", "Places", "Place", "Country"}));
        const auto stored =
            p.object->value(QStringLiteral("columns0")).value<ListDescription::RowList>();
        QCOMPARE(stored.size(), 5);
        // The stored list runs through the groups in table order, so the moved row has to come
        // first in it.
        QCOMPARE(stored.first()->value("title").toString(), QStringLiteral("Death"));
    }

    void refusedDrops_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("ontoRow");
        // Qt reports a drop onto an item as row -1 with that item as parent, while a drop between
        // rows has a row number and no parent.
        QTest::newRow("onto a row") << QByteArray("3") << -1 << true;
        // The payload is the number of the dragged row: 3 is Death in Person, and position 6 lies
        // among the Places.
        QTest::newRow("into another group") << QByteArray("3") << 6 << false;
        QTest::newRow("a header") << QByteArray("0") << 3 << false;
        // The whole payload has to be a number; a leading 3 must not be taken for row 3. The rows
        // after this one cover numbers below and above the seven existing rows.
        QTest::newRow("not a number") << QByteArray("3x") << 1 << false;
        QTest::newRow("negative") << QByteArray("-1") << 1 << false;
        QTest::newRow("past the rows") << QByteArray("70") << 1 << false;
        QTest::newRow("empty") << QByteArray() << 1 << false;
    }
    void refusedDrops()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, row);
        QFETCH(bool, ontoRow);
        ListPanel p;
        ListModel *model = p.control()->model();
        QMimeData mime;
        // The data is stored under the control's own drag identifier, so a refusal is due to the
        // payload or the target and not to an unknown format.
        mime.setData(p.control()->identifierToUseForDragDrop(), payload);
        const QModelIndex parent = ontoRow ? model->index(2, 0) : QModelIndex();
        QVERIFY(!model->canDropMimeData(&mime, Qt::MoveAction, row, 0, parent));
        // The drop itself has to refuse as well, not just the question asked beforehand. Nothing
        // may have moved, so Name must still follow the first header.
        QVERIFY(!model->dropMimeData(&mime, Qt::MoveAction, row, 0, parent));
        QCOMPARE(p.titles().at(1), QStringLiteral("Name"));
    }

    // Both lists show the same rows, so the payload alone would fit either of them. The drag
    // identifier, different for each control, is what ties a drag to its list; the last check
    // shows that the same drag is accepted at home.
    void aRowCannotGoIntoAnotherList()
    {
        ListPanel p(0, 2);
        const auto controls = p.controls();
        QCOMPARE(controls.size(), 2);
        QVERIFY(controls.at(0)->identifierToUseForDragDrop() != controls.at(1)->identifierToUseForDragDrop());
        auto drag = dragOfRow(controls.at(0), 3);
        QVERIFY(!controls.at(1)->model()->canDropMimeData(drag.get(), Qt::MoveAction, 1, 0, {}));
        QVERIFY(controls.at(0)->model()->canDropMimeData(drag.get(), Qt::MoveAction, 1, 0, {}));
    }

    void popupChoicesStayInsideTheValues()
    {
        ListPanel p;
        ListModel *model = p.control()->model();
        const int popup = model->columnOfKind(ListModel::PopupColumn);
        // The edit role gives the position of the row's format among its values: "long" is second
        // in short, long, so 1. Birth has no format and gives -1.
        QCOMPARE(model->index(1, popup).data(Qt::EditRole).toInt(), 1);
        QCOMPARE(model->index(2, popup).data(Qt::EditRole).toInt(), -1);
        // The first argument is the table row and the second the option, so this gives Birth the
        // value "short".
        QVERIFY(p.control()->choosePopupOption(2, 0));
        QCOMPARE(p.people.at(1)->value("format").toString(), QStringLiteral("short"));
        // Two options allow 0 and 1, so 2 is refused; the call after it is refused because row 0
        // is a header. Neither may change the format already stored.
        QVERIFY(!p.control()->choosePopupOption(2, 2));
        QVERIFY(!p.control()->choosePopupOption(0, 0));
        QCOMPARE(p.people.at(1)->value("format").toString(), QStringLiteral("short"));
        // Titles and values of different lengths: no menu.
        p.people.at(2)->insert("formatTitles", QStringList{"Only"});
        // The map was changed directly, without the model taking part, so the control has to be
        // told to read it again. Death now has one title for two values.
        p.control()->updateValueInUserInterface({});
        QVERIFY(!model->index(3, popup).data(ListModel::PopupTitlesRole).isValid());
    }

    // Photographs both controls under every appearance and intent row. The appearance is set
    // before the panels are built and put back at the end, as it would otherwise carry over into
    // later tests.
    void screenshots_data() { ControlScreenshotSupport::addAppearanceAndIntentRows(); }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, intent);
        TestSupport::setDarkAppearance(dark);
        ChoicePanel choices(eventsTree(), QVariantList{"birth", "marriage"}, 0, intent);
        ControlScreenshotSupport::grabPanel(choices.view.get(), QStringLiteral("multiplechoicecontrol"), dark, intent);
        ListPanel list(intent);
        // Written straight into the shared row to show one ticked box; the refresh that follows
        // makes the table pick it up before the picture is taken.
        list.people.at(0)->insert("shown", true);
        list.control()->updateValueInUserInterface({});
        ControlScreenshotSupport::grabPanel(list.view.get(), QStringLiteral("reorderablelistcontrol"), dark, intent);
        TestSupport::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestConfigurationViewListControls)
#include "tst_configurationviewlistcontrols.moc"
