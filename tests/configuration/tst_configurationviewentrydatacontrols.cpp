/*
 * Tests three controls inside a ConfigurationView over a fake configuration: the thumbnail grid,
 * the conclusions table and the notes table, each bound to the property "p". The thumbnail panel
 * supplies three fixed items, one of which gets its picture from a generator that the test answers
 * by hand. The two tables read a chart entry, built from a small family in a model context,
 * through a second property named "entry". Ticking a row changes "p", while typing in the edit
 * section changes the entry, so the tests read results back from two places. Thumbnails::pending
 * must point to a live vector before a thumbnail panel is built.
 */
#include "support/TestSupport.h"

#include "support/FakeConfiguration.h"
#include "ControlScreenshotSupport.h"

#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewConclusionsDataControl.h"
#include "configuration/ConfigurationViewThumbnailsSelectionControl.h"
#include "controls/AquaSelectionTableView.h"
#include "core/configuration/ConclusionsDataConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/NotesDataConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ThumbnailSelectionConfigurationUserInterfaceControlConfiguration.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace {

using ThumbnailsDescription = ThumbnailSelectionConfigurationUserInterfaceControlConfiguration;
using ThumbnailItem = ThumbnailItemConfigurationUserInterfaceControlConfiguration;
using Pair = ConfigurationViewConclusionsDataControl::Pair;

// The size differs from the 100 by 80 display size used below, so that scaling shows in the
// result.
QImage picture(const QColor &color)
{
    QImage image(120, 90, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// A panel with one control for property "p" of a fake configuration.
template <typename Description, typename Control> struct Panel
{
    std::unique_ptr<FakeConfiguration> object;
    std::unique_ptr<ConfigurationView> view;
    // The property under test comes first and "more" is appended after it, for controls that read
    // a second property. "configure" adjusts the description of "p" alone.
    Panel(const QVariant &value, std::function<void(Description &)> configure, int intent = 0,
          const QList<FakeConfiguration::Property> &more = {})
    {
        QList<FakeConfiguration::Property> properties{
            {QStringLiteral("p"), value,
             FakeConfiguration::template describe<Description>(QStringLiteral("Shown"), {}, 0, configure)}};
        properties += more;
        object = std::make_unique<FakeConfiguration>(properties);
        view = std::make_unique<ConfigurationView>(ConfigurationView::Objects{object.get()}, nullptr, intent);
        // Gives the view the height it asks for at this width, so that the control inside is laid
        // out with room for its content.
        view->resize(420, view->requiredHeightForWidth(420));
    }
    Control *control() const { return view->findChild<Control *>(); }
};

// Three thumbnails: "Red" with a picture, "Green" drawn later by its generator, "Blank" with neither.
struct Thumbnails : Panel<ThumbnailsDescription, ConfigurationViewThumbnailsSelectionControl>
{
    // Static because the lambda that uses it is handed to the base constructor, before any member
    // of this struct exists. It owns nothing and is used without a null check, so a test sets it
    // before building the panel and keeps the vector alive as long as the panel.
    static inline std::vector<ThumbnailItem::ImageCompletion> *pending = nullptr;
    std::vector<ThumbnailItem::ImageCompletion> generated;
    explicit Thumbnails(const QVariant &value, int intent = 0)
        : Panel(value, [](ThumbnailsDescription &d) {
            // The represented object is what the property's value is matched against, and the
            // title is what selected() returns: the value "blank" selects the item "Blank".
            ThumbnailItem red, green, blank;
            red.setTitle(QStringLiteral("Red"));
            red.setRepresentedObject(QStringLiteral("red"));
            red.setPlatformImage(picture(Qt::red));
            green.setTitle(QStringLiteral("Green"));
            green.setRepresentedObject(QStringLiteral("green"));
            // Stores the completion instead of answering it. The test thus decides when the
            // picture arrives and can look at the state before that.
            green.setGeneratePlatformImageCallback([](ThumbnailItem::ImageCompletion completion) {
                pending->push_back(std::move(completion));
            });
            blank.setTitle(QStringLiteral("Blank"));
            blank.setRepresentedObject(QStringLiteral("blank"));
            d.setThumbnailItems({red, green, blank});
            d.setThumbnailDisplayWidth(100);
            d.setThumbnailDisplayHeight(80);
            // This is the height the control later reports as required, whatever the width.
            d.setThumbnailSelectionControlHeight(150);
        }, intent)
    {
    }
    TiledImagesViewer *grid() const { return control()->imagesViewer(); }
    // Translates the selected item back into its title through the viewer's delegate. With nothing
    // selected the result is an empty string, which is what the data rows expect for a value that
    // has no thumbnail.
    QString selected() const
    {
        auto *view = grid()->selectedItemView();
        return view ? grid()->tiledImagesViewerDelegate()->titleForRepresentedObject(view->representedObject())
                    : QString();
    }
};

// A person with a dated birth, a marriage and an occupation, and two notes, as a chart entry.
struct Entry
{
    // Declared before the representation, so it is destroyed after it: the entry is built on
    // objects that live in this context.
    ManagedObjectContext context;
    std::shared_ptr<ChartPersonEntryRepresentation> representation;
    Entry()
    {
        // The events and the fact below name their conclusion types by identifier, so the standard
        // types have to be in the context first.
        ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
        Person *person = context.createNewPerson();
        person->setFirstName(QStringLiteral("Ada"));
        person->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
            ->setDate(QStringLiteral("2 MAR 1850"));
        Person *partner = context.createNewPerson();
        partner->setFirstName(QStringLiteral("Karl"));
        // Makes Karl the partner in Ada's family. The marriage belongs to the family, not to Ada,
        // and its row is the one that shows a partner field.
        Family *family = context.createNewFamilyWithMan(partner, person);
        family->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"))
            ->setDate(QStringLiteral("1875"));
        // Together with the events above this gives the fixed row order the tests count on: birth
        // is 0, marriage is 1, occupation is 2.
        person->addNewFactWithConclusionTypeIdentifier(QStringLiteral("_PersonFact_Occupation"),
                                                       QStringLiteral("Weaver"));
        // The order matters: the tests expect "Second note" in row 1.
        for (const char *text : {"First note", "Second note"}) {
            BaseObject *note = context.insertNewObject(QStringLiteral("Note"));
            note->setValue(QStringLiteral("text"), QString::fromUtf8(text));
            person->addToMany(QStringLiteral("notes"), note);
        }
        // Pending changes are processed before the representation is made from the person, so that
        // it starts from the finished family, events and notes.
        context.processPendingChanges();
        representation = ChartPersonEntryRepresentation::representationOfPerson(person);
    }
    // Wraps the shared pointer, not a copy of the entry. What a control writes into the entry can
    // therefore be read through "representation".
    QVariant asValue() const { return QVariant::fromValue(representation); }
};

// Entry has to stay the first base. Bases are built in the order listed, and the arguments for
// Panel call asValue(), which needs a finished representation. On destruction the panel goes
// first, while its entry still exists.
template <typename Description, typename Control>
struct EntryPanel : Entry, Panel<Description, Control>
{
    // The default value is an invalid QVariant, a property that has never been set, which is a
    // different starting point from an empty list.
    explicit EntryPanel(const QVariant &value = {}, int intent = 0)
        : Panel<Description, Control>(
              value, [](Description &d) { d.setKeyPathOfChartPersonEntryRepresentation(QStringLiteral("entry")); },
              intent, {{QStringLiteral("entry"), asValue(), {}}})
    {
        // The base depends on the template parameters, so its members are found only through
        // "this->".
        this->view->resize(420, this->view->requiredHeightForWidth(420));
    }
    // The value is a list of the unique IDs of the ticked rows. An unset value reads as an empty
    // list.
    QStringList checked() const { return this->object->value(QStringLiteral("p")).toStringList(); }
    // Passes Qt::Checked whatever the row's present state. The model treats the call as a toggle:
    // a second call on a ticked row takes it out of the set.
    void clickCheck(int row)
    {
        auto *model = this->control()->model();
        model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
    void select(int row) { this->control()->tableView()->selectRow(row); }
};

using Conclusions = EntryPanel<ConclusionsDataConfigurationUserInterfaceControlConfiguration,
                               ConfigurationViewConclusionsDataControl>;
using Notes = EntryPanel<NotesDataConfigurationUserInterfaceControlConfiguration, ConfigurationViewNotesDataControl>;

} // namespace

class TestConfigurationViewEntryDataControls : public QObject
{
    Q_OBJECT

private slots:
    // Two of the rows expect an empty title: a value that matches no item and a missing value must
    // both leave the grid without a selection, not fall back to the first item.
    void thumbnailSelectionFollowsTheValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("selected");
        QTest::newRow("a matching value") << QVariant(QStringLiteral("blank")) << "Blank";
        QTest::newRow("a value without a thumbnail") << QVariant(QStringLiteral("violet")) << "";
        QTest::newRow("no value") << QVariant() << "";
    }

    void thumbnailSelectionFollowsTheValue()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, selected);
        std::vector<ThumbnailItem::ImageCompletion> pending;
        Thumbnails::pending = &pending;
        Thumbnails panel(value);
        QVERIFY(panel.control());
        QCOMPARE(panel.selected(), selected);
        // The panel's own change of value selects too.
        panel.object->setValue(QStringLiteral("p"), QStringLiteral("red"));
        QCOMPARE(panel.selected(), QStringLiteral("Red"));
    }

    // Follows the loading of pictures item by item. "Red" has its picture at once, "Green" holds
    // the chain until its completion is called, and "Blank" ends it without a picture.
    void picturesArriveFromTheirGenerator()
    {
        std::vector<ThumbnailItem::ImageCompletion> pending;
        Thumbnails::pending = &pending;
        Thumbnails panel(QStringLiteral("red"));
        auto *grid = panel.grid();
        QTRY_COMPARE(pending.size(), size_t(1)); // the chain waits for the generator
        QVERIFY(!grid->itemViews()[0]->image().isNull());
        // The generator has been asked but has not answered, so the second item must still be
        // empty here.
        QVERIFY(grid->itemViews()[1]->image().isNull());
        // Calling the completion puts the picture into the item before it returns; no event loop
        // turn is needed for the next check.
        pending.front()(picture(Qt::green));
        QVERIFY(!grid->itemViews()[1]->image().isNull());
        // The picture is 120 by 90 and the display size 100 by 80. The width limits the scale, 100
        // / 120, and 90 times that is 75, so the shape is kept and the 80 is not filled.
        QCOMPARE(grid->itemViews()[1]->image().size(), QSize(100, 75)); // kept at the display size
        QTRY_VERIFY(!grid->isCurrentlyQueryingImages());
        QVERIFY(grid->itemViews()[2]->image().isNull()); // neither picture nor generator
    }

    void aClickChoosesAndTheGridGrows()
    {
        std::vector<ThumbnailItem::ImageCompletion> pending;
        Thumbnails::pending = &pending;
        Thumbnails panel(QStringLiteral("red"));
        auto *control = panel.control();
        // Calls the grid's click handler on the control directly, with the second item. The choice
        // has to reach the property as "green" and come back as the selection.
        control->itemViewHasBeenClicked(panel.grid()->itemViews()[1], 1);
        QCOMPARE(panel.object->value(QStringLiteral("p")).toString(), QStringLiteral("green"));
        QCOMPARE(panel.selected(), QStringLiteral("Green"));
        QVERIFY(control->mayExpandHeightToFillEmptySpace());
        QCOMPARE(control->requiredHeightForWidth(420), 150);
        QVERIFY(control->scrollView()->frameShape() != QFrame::NoFrame);
        // A second panel with intent 2, differing from the first only in that argument, must lose
        // the frame around its scroll area.
        Thumbnails compact(QStringLiteral("red"), 2);
        QCOMPARE(compact.control()->scrollView()->frameShape(), QFrame::NoFrame);
    }

    void checkingTogglesTheSet()
    {
        Conclusions panel; // no value yet: the first click still works
        auto *control = panel.control();
        QVERIFY(control);
        QCOMPARE(control->numberOfRows(), 3);
        // The value stores these IDs and not row numbers, so they are read first and compared with
        // the property later.
        const QString birth = control->uniqueIDOfRow(0), fact = control->uniqueIDOfRow(2);
        panel.clickCheck(0);
        QCOMPARE(panel.checked(), QStringList{birth});
        panel.clickCheck(2);
        // The set grows from nothing to birth, then to birth and fact. The next click on row 0
        // leaves the fact alone.
        QCOMPARE(panel.checked(), (QStringList{birth, fact}));
        panel.clickCheck(0); // a checked row: the reduced set
        QCOMPARE(panel.checked(), QStringList{fact});
        auto *model = control->model();
        // The ticks are read back from the model as well, to show that they follow the value after
        // the last change.
        QCOMPARE(model->data(model->index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model->data(model->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // The test collects the visible pairs by counting up from 0, so the lists here must stand in
    // ascending order of the Pair values or the comparison fails.
    void editSectionShowsThePairsOfTheKind_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("pairs");
        using P = ConfigurationViewConclusionsDataControl;
        QTest::newRow("an event") << 0 << QList<int>{P::TypePair, P::DatePair, P::AgePair, P::PlacePair,
                                                      P::DescriptionPair, P::CausePair};
        QTest::newRow("a family event") << 1 << QList<int>{P::TypePair, P::DatePair, P::AgePair, P::PlacePair,
                                                            P::DescriptionPair, P::CausePair, P::PartnerPair};
        QTest::newRow("a fact") << 2 << QList<int>{P::TypePair, P::ValuePair};
    }

    void editSectionShowsThePairsOfTheKind()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, pairs);
        Conclusions panel;
        auto *control = panel.control();
        QVERIFY(control->nothingSelectedInEditSectionLabel());
        // Going through the event first: pairs of another kind leave, kept ones are refilled.
        panel.select(0);
        // A QPointer turns null by itself when the field is deleted. It serves two checks below:
        // that the same field survives a change of row, and that it is gone once nothing is
        // selected.
        QPointer<QLineEdit> typeField = control->fieldOfPair(ConfigurationViewConclusionsDataControl::TypePair);
        // For the first data row this selects row 0 again; for the others it moves from the birth
        // to another kind of conclusion.
        panel.select(row);
        QVERIFY(!control->nothingSelectedInEditSectionLabel());
        QList<int> shown;
        for (int pair = 0; pair < ConfigurationViewConclusionsDataControl::PairCount; ++pair)
            if (control->fieldOfPair(Pair(pair)))
                shown.append(pair);
        QCOMPARE(shown, pairs);
        // Compares the widgets, not their texts: the type pair exists for all three kinds, so its
        // field has to be reused and not rebuilt.
        QCOMPARE(control->fieldOfPair(ConfigurationViewConclusionsDataControl::TypePair), typeField.data());
        QCOMPARE(typeField->text(), control->textOfRow(row));
        if (row == 1)
            QCOMPARE(control->fieldOfPair(ConfigurationViewConclusionsDataControl::PartnerPair)->text(),
                     QStringLiteral("Karl"));
        if (row == 2)
            QCOMPARE(control->fieldOfPair(ConfigurationViewConclusionsDataControl::ValuePair)->text(),
                     QStringLiteral("Weaver"));
        // Pairs are laid out one below the other, labels left of their fields.
        QLabel *typeLabel = control->labelOfPair(ConfigurationViewConclusionsDataControl::TypePair);
        QVERIFY(typeLabel->geometry().right() < typeField->geometry().left());
        // The last expected pair must lie below the first, which shows that the pairs run
        // downwards in the order of the list.
        QVERIFY(control->fieldOfPair(Pair(pairs.last()))->y() > typeField->y());
        panel.control()->tableView()->clearSelection();
        QVERIFY(control->nothingSelectedInEditSectionLabel());
        // Checked straight after the selection is cleared, so the field must be deleted at once. A
        // deletion put off to the event loop would leave the pointer set.
        QVERIFY(!typeField);
    }

    // Covers the editing path of both tables: the text goes from the field into the shared entry
    // and from there back into the row of the table, while the ticked set stays as it was.
    void typingWritesIntoTheEntry()
    {
        Conclusions panel;
        auto *control = panel.control();
        panel.select(2);
        QLineEdit *type = control->fieldOfPair(ConfigurationViewConclusionsDataControl::TypePair);
        type->setFocus();
        // Selects the old type name so that the first key replaces it. Without this the new text
        // would be added to the old.
        type->selectAll();
        QTest::keyClicks(type, QStringLiteral("Trade"));
        QCOMPARE(panel.representation->allSortedConclusions()[2]->localizedTypeString(), QStringLiteral("Trade"));
        // Column 0 carries the check box and column 1 the text, so the edited name is looked up in
        // column 1.
        QCOMPARE(control->model()->data(control->model()->index(2, 1), Qt::DisplayRole).toString(),
                 QStringLiteral("Trade"));
        QVERIFY(!panel.object->value(QStringLiteral("p")).isValid()); // the value is untouched

        Notes notes;
        auto *notesControl = notes.control();
        QCOMPARE(notesControl->numberOfRows(), 2);
        // The text field does not exist until a note is selected, so it is fetched again after
        // each selection step.
        QVERIFY(!notesControl->notesContentTextField());
        notes.select(1);
        QCOMPARE(notesControl->notesContentTextField()->toPlainText(), QStringLiteral("Second note"));
        // Replaces the whole text in one call, which signals a change just as typing does.
        notesControl->notesContentTextField()->setPlainText(QStringLiteral("Rewritten"));
        QCOMPARE(notes.representation->allNotes()[1]->text(), QStringLiteral("Rewritten"));
        QCOMPARE(notesControl->model()->data(notesControl->model()->index(1, 1), Qt::DisplayRole).toString(),
                 QStringLiteral("Rewritten"));
        // Both heights are asked for while a row is selected and its edit fields are shown.
        QCOMPARE(notesControl->requiredHeightForWidth(420), 148);
        QCOMPARE(control->requiredHeightForWidth(420), 248);
    }

    void screenshots_data() { ControlScreenshotSupport::addAppearanceAndIntentRows(); }

    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, intent);
        TestSupport::setDarkAppearance(dark);
        // Declared before the panel, so it is destroyed after it and the generator's pointer stays
        // valid for the panel's whole life.
        std::vector<ThumbnailItem::ImageCompletion> pending;
        Thumbnails::pending = &pending;
        Thumbnails thumbnails(QStringLiteral("red"), intent);
        // Waits for the request for "Green" and answers it, so that the picture shows two filled
        // thumbnails beside the empty one.
        QTRY_COMPARE(pending.size(), size_t(1));
        pending.front()(picture(Qt::darkGreen));
        ControlScreenshotSupport::grabPanel(thumbnails.view.get(), QStringLiteral("thumbnails"), dark, intent);
        Conclusions conclusions(QStringList{}, intent);
        // Ticking and selecting are independent: the first puts a mark into column 0, the second
        // opens the edit section. Both are done so that the picture shows both.
        conclusions.clickCheck(1);
        conclusions.select(1);
        ControlScreenshotSupport::grabPanel(conclusions.view.get(), QStringLiteral("conclusionsdata"), dark, intent);
        Notes notes(QStringList{}, intent);
        notes.clickCheck(0);
        notes.select(0);
        ControlScreenshotSupport::grabPanel(notes.view.get(), QStringLiteral("notesdata"), dark, intent);
        TestSupport::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestConfigurationViewEntryDataControls)
#include "tst_configurationviewentrydatacontrols.moc"
