/*
 * Tests the pane in which the user arranges the cards of each edit window: their section and
 * order, whether they are shown, their column, and which images a header displays. Sections and
 * cards are plain identifier strings, and the outline's model turns them into rows. Changes go
 * through the pane into a layout kept in the user defaults, which the tests read back through a
 * separately obtained configuration. Real editors use that layout unless the database keeps its
 * own. init() empties the defaults and selects the person editor, so each test starts from that
 * editor's built-in layout.
 */
#include "support/TestSupport.h"

#include "core/edit/BaseEditControllerConfiguration.h"
#include "core/edit/BaseEditHeaderContentController.h"
#include "core/edit/ConfigureableEditControllers.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/edit/EditPersonController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/UserDefaults.h"
#include "welcome/PreferencePaneEditControllersConfigurations.h"
#include "welcome/PreferenceWindowController.h"

#include <QComboBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTreeView>

using M = PreferencePaneEditControllersConfigurations_Model;
using Pane = PreferencePaneEditControllersConfigurations;

// The test functions call the pane's methods directly where a drag or click would, and use the
// outline's model or widgets where the display itself is in question.
class TestPreferencePaneEditControllersConfigurations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void listsTheConfigurableEditors();
    void outlineShowsSectionsWithTheirCards();
    void unknownEditorChangesNothing();
    void sameEditorKeepsSectionsOpenAnotherOpensAll();
    void dropTargets_data();
    void dropTargets();
    void dropsMoveCards_data();
    void dropsMoveCards();
    void switchingACardStoresEachTime();
    void placementPopUps();
    void resetRestoresTheEditorsDefaults();
    void headerImagePopUps_data();
    void headerImagePopUps();
    void headerImageChoiceIsStored();
    void userLayoutReachesEditorsWhereTheDatabaseKeepsNone();
    void aNewPaneShowsTheStoredChoices();
    void openedAtAnEditorsLayout();

private:
    // Looks up the row of an identifier each time it is called, because model indexes may not be
    // kept once the outline has been rebuilt.
    QModelIndex indexOf(const QString &item, int column = 0) const;
    // An unknown section gives an empty list.
    QStringList cardsIn(const QString &section) const
    {
        return m_pane->sectionIdentifiersToContentControllersMap().value(section);
    }
    // A fresh look at what the user's layout of the person editor keeps.
    static BaseEditControllerConfiguration *storedPersonLayout()
    {
        // Whoever calls this gives the configuration back with returnConfiguration() after reading
        // it.
        return BaseEditControllerConfiguration::configurationWithStoreType(
            QStringLiteral("EditPersonController"), 2, nullptr, QString());
    }

    std::unique_ptr<Pane> m_pane;
};

void TestPreferencePaneEditControllersConfigurations::init()
{
    // Layouts and header image choices live in the standard defaults and would carry over from
    // test to test, so all keys are removed before the pane is made.
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    for (const QString &key : defaults.allKeys())
        defaults.removeObjectForKey(key);
    m_pane = std::make_unique<Pane>();
    m_pane->setNibName(QStringLiteral("PreferencePaneEditControllersConfigurations"));
    m_pane->loadNib();
    m_pane->update();
    // Selected explicitly, so the tests do not depend on which editor the pop-up starts with.
    m_pane->selectContentControllerConfigurationWithClassName(QStringLiteral("EditPersonController"));
}

// Also called by hand in aNewPaneShowsTheStoredChoices(). Each call needs a living pane, so that
// test has to make a new one afterwards.
void TestPreferencePaneEditControllersConfigurations::cleanup()
{
    m_pane->teardown();
    m_pane.reset();
}

QModelIndex TestPreferencePaneEditControllersConfigurations::indexOf(const QString &item, int column) const
{
    auto *model = static_cast<M *>(m_pane->outlineView()->model());
    return model->indexForItem(item, column);
}

void TestPreferencePaneEditControllersConfigurations::listsTheConfigurableEditors()
{
    QComboBox *popUp = m_pane->contentControllerToEditPopup();
    const QStringList names = BaseEditControllerConfiguration::allConfigureableControllerClassNames();
    // These six have to be offered; the list may hold more, and the count below is taken from the
    // list itself.
    for (const char *name : {"EditPersonController", "EditFamilyController", "EditPlaceController",
                             "EditSourceController", "EditStoryController", "EditToDoController"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
    QCOMPARE(popUp->count(), int(names.size()));
    for (int i = 0; i < popUp->count(); ++i) {
        // The pop-up keeps the class name as item data and follows the order of the list; the text
        // is only the title.
        QCOMPARE(popUp->itemData(i).toString(), names.at(i));
        QVERIFY(!popUp->itemText(i).isEmpty());
    }
    QCOMPARE(popUp->itemText(popUp->findData(QStringLiteral("EditPersonController"))), QStringLiteral("Person"));
    // Every editor can be told apart by its title.
    QStringList titles;
    for (int i = 0; i < popUp->count(); ++i)
        titles << popUp->itemText(i);
    // removeDuplicates() returns how many entries it dropped, so zero means that all titles
    // differ.
    QCOMPARE(titles.removeDuplicates(), 0);
}

void TestPreferencePaneEditControllersConfigurations::outlineShowsSectionsWithTheirCards()
{
    QAbstractItemModel *model = m_pane->outlineView()->model();
    const QStringList sections = m_pane->sectionIdentifiers();
    QCOMPARE(sections, (QStringList{"Header", "Main", "Additional"}));
    QCOMPARE(model->rowCount(), 3);
    for (int s = 0; s < sections.size(); ++s) {
        const QModelIndex section = model->index(s, 0);
        QCOMPARE(model->data(section).toString(), m_pane->currentConfiguration()->localizedStringForSectionIdentifier(sections.at(s)));
        // The rows below a section are exactly the cards the pane's map holds for it.
        QCOMPARE(model->rowCount(section), int(cardsIn(sections.at(s)).size()));
        // An invalid check state means that the view draws no check box, which is how a section
        // differs from a card here.
        QVERIFY(!model->data(model->index(s, M::EnabledColumn), Qt::CheckStateRole).isValid());
        QVERIFY(!(model->flags(section) & Qt::ItemIsDragEnabled));
    }
    // Every card has a title and a check box; cards have no children.
    const QModelIndex events = indexOf("EditPersonEventsContentController");
    QCOMPARE(model->data(events).toString(), QStringLiteral("Events"));
    QCOMPARE(model->data(indexOf("EditPersonHeaderContentController")).toString(), QStringLiteral("Title and Images"));
    QCOMPARE(model->rowCount(events), 0);
    QCOMPARE(model->data(events.siblingAtColumn(M::EnabledColumn), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    for (const QString &section : sections)
        for (const QString &card : cardsIn(section))
            QVERIFY2(!m_pane->titleForItem(card).isEmpty(), qPrintable(card));
}

void TestPreferencePaneEditControllersConfigurations::unknownEditorChangesNothing()
{
    QTreeView *outline = m_pane->outlineView();
    // Collapsed on purpose: a rebuild that opened everything again would give itself away, even if
    // the editor stayed the same.
    outline->collapse(indexOf("Main"));
    const int selected = m_pane->contentControllerToEditPopup()->currentIndex();
    // Neither an unknown class name nor an empty one may move the pop-up, change the current
    // editor or touch the open sections.
    m_pane->selectContentControllerConfigurationWithClassName(QStringLiteral("EditSomethingElseController"));
    m_pane->selectContentControllerConfigurationWithClassName(QString());
    QCOMPARE(m_pane->contentControllerToEditPopup()->currentIndex(), selected);
    QCOMPARE(m_pane->currentContentControllerClass(), QStringLiteral("EditPersonController"));
    QVERIFY(!outline->isExpanded(indexOf("Main")));
    QVERIFY(outline->isExpanded(indexOf("Additional")));
}

void TestPreferencePaneEditControllersConfigurations::sameEditorKeepsSectionsOpenAnotherOpensAll()
{
    QTreeView *outline = m_pane->outlineView();
    for (const QString &section : m_pane->sectionIdentifiers())
        QVERIFY(outline->isExpanded(indexOf(section)));
    outline->collapse(indexOf("Main"));
    // Choosing the editor already shown keeps what the user has collapsed; only a change to
    // another editor opens all sections.
    m_pane->selectedContentControllerChanged(); // the same editor again
    QVERIFY(!outline->isExpanded(indexOf("Main")));
    QVERIFY(outline->isExpanded(indexOf("Header")));

    QComboBox *popUp = m_pane->contentControllerToEditPopup();
    // Setting the index from code is not a user's choice, so the pane's slot is called directly
    // afterwards.
    popUp->setCurrentIndex(popUp->findData(QStringLiteral("EditFamilyController")));
    m_pane->selectedContentControllerChanged();
    QCOMPARE(m_pane->currentContentControllerClass(), QStringLiteral("EditFamilyController"));
    for (const QString &section : m_pane->sectionIdentifiers())
        QVERIFY2(outline->isExpanded(indexOf(section)), qPrintable(section));
}

void TestPreferencePaneEditControllersConfigurations::dropTargets_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("childIndex");
    QTest::addColumn<bool>("valid");
    QTest::newRow("root level") << QString() << 0 << false;
    // Qt reports a drop onto an item, rather than between its children, as child index -1.
    QTest::newRow("onto a section") << "Main" << -1 << false;
    QTest::newRow("onto a card") << "EditNotesContentController" << -1 << false;
    QTest::newRow("into a section") << "Main" << 0 << true;
    // An index past the end is valid and means the end of the section; dropsMoveCards() shows
    // where the card lands.
    QTest::newRow("end of a section") << "Additional" << 99 << true;
}

void TestPreferencePaneEditControllersConfigurations::dropTargets()
{
    QFETCH(QString, item);
    QFETCH(int, childIndex);
    QFETCH(bool, valid);
    // The check made while hovering and the drop itself have to agree: what validateDrop()
    // refuses, acceptDrop() must refuse as well, leaving the map untouched. Valid rows stop after
    // the first check, since dropsMoveCards() covers the move.
    QCOMPARE(m_pane->validateDrop(item, childIndex), valid);
    std::unique_ptr<QMimeData> data(m_pane->pasteboardWriterForItem("EditNotesContentController"));
    const QHash<QString, QStringList> before = m_pane->sectionIdentifiersToContentControllersMap();
    if (!valid) {
        QVERIFY(!m_pane->acceptDrop(data.get(), item, childIndex));
        QCOMPARE(m_pane->sectionIdentifiersToContentControllersMap(), before);
    }
}

void TestPreferencePaneEditControllersConfigurations::dropsMoveCards_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("childIndex");
    QTest::addColumn<int>("expectedIndex");
    QTest::newRow("into another section") << "EditNotesContentController" << "Main" << 0 << 0;
    // An expected index of -1 stands for the last place, as the number of cards in the section is
    // not written down here.
    QTest::newRow("to the end of another") << "EditPersonEventsContentController" << "Additional" << 99 << -1;
    // The child index counts with the card still in its old place. The names card is first in
    // Main, so dropping it at 3 takes it out from before that point and it ends at 2. Moving up
    // needs no such correction.
    QTest::newRow("down within a section") << "EditPersonNamesContentController" << "Main" << 3 << 2;
    QTest::newRow("up within a section") << "EditPersonFactsContentController" << "Main" << 0 << 0;
}

void TestPreferencePaneEditControllersConfigurations::dropsMoveCards()
{
    QFETCH(QString, card);
    QFETCH(QString, section);
    QFETCH(int, childIndex);
    QFETCH(int, expectedIndex);
    // The returned object belongs to the caller, and is null for an item that cannot be dragged.
    std::unique_ptr<QMimeData> data(m_pane->pasteboardWriterForItem(card));
    QVERIFY(data);
    // A drag carries nothing but the card's class name, in UTF-8 under the pane's own type; the
    // section it came from is not part of it.
    QCOMPARE(QString::fromUtf8(data->data(Pane::ContentControllerClassNamePasteboardType)), card);
    QVERIFY(!m_pane->pasteboardWriterForItem(section)); // sections are not dragged
    QVERIFY(m_pane->acceptDrop(data.get(), section, childIndex));
    const QStringList cards = cardsIn(section);
    QCOMPARE(cards.indexOf(card), expectedIndex < 0 ? cards.size() - 1 : expectedIndex);
    QCOMPARE(cards.count(card), 1);
    // Counts the card over all sections, since a move that left the old entry behind would show it
    // twice.
    int total = 0;
    for (const QString &s : m_pane->sectionIdentifiers())
        total += int(cardsIn(s).count(card));
    QCOMPARE(total, 1);
    // The outline shows the card there, and the user's layout keeps it.
    QCOMPARE(indexOf(card).parent(), indexOf(section));
    BaseEditControllerConfiguration *stored = storedPersonLayout();
    // Compares the whole order of the section and not just the moved card, so a neighbour lost or
    // swapped on the way to the defaults would be found too.
    QCOMPARE(stored->sectionIdentifierToContentControllerClassNamesMap().value(section), cards);
    stored->returnConfiguration();

    // A drag without the pane's type is refused.
    QMimeData other;
    other.setText(card);
    QVERIFY(!m_pane->acceptDrop(&other, section, 0));
    QCOMPARE(cardsIn(section), cards);
}

void TestPreferencePaneEditControllersConfigurations::switchingACardStoresEachTime()
{
    QAbstractItemModel *model = m_pane->outlineView()->model();
    // The same index serves all three rounds, so switching a card must not reset the model.
    const QModelIndex facts = indexOf("EditPersonFactsContentController", M::EnabledColumn);
    const QString key = QStringLiteral("ConfigurationController_EditPersonControllerConfiguration");
    // Off, on and off again: the last round shows that a change is still stored after the card has
    // been back in its first state.
    for (const bool on : {false, true, false}) {
        QVERIFY(model->setData(facts, int(on ? Qt::Checked : Qt::Unchecked), Qt::CheckStateRole));
        QCOMPARE(model->data(facts, Qt::CheckStateRole).toInt(), int(on ? Qt::Checked : Qt::Unchecked));
        BaseEditControllerConfiguration *stored = storedPersonLayout();
        QCOMPARE(stored->isContentControllerClassNameEnabled("EditPersonFactsContentController"), on);
        // Switching one card leaves the others as they were.
        QVERIFY(stored->isContentControllerClassNameEnabled("EditPersonEventsContentController"));
        stored->returnConfiguration();
    }
    // The layout is kept under a key made from the editor's class name;
    // resetRestoresTheEditorsDefaults() expects the same key to be gone.
    QVERIFY(UserDefaults::standardUserDefaults().hasValue(key));
    // Sections have no check box to set.
    QVERIFY(!model->setData(indexOf("Main", M::EnabledColumn), int(Qt::Unchecked), Qt::CheckStateRole));
}

void TestPreferencePaneEditControllersConfigurations::placementPopUps()
{
    // A section has no column of its own, so it gets no titles and the index -1.
    QVERIFY(m_pane->placementTitlesForItem("Main").isEmpty());
    QCOMPARE(m_pane->placementIndexForItem("Main"), -1);
    const QString card = QStringLiteral("EditPersonEventsContentController");
    QCOMPARE(m_pane->placementTitlesForItem(card), (QStringList{"Column 1", "Column 2"}));
    QCOMPARE(m_pane->placementIndexForItem(card), 0);
    // A card with a single possible place still lists it.
    QCOMPARE(m_pane->placementTitlesForItem("EditPersonHeaderContentController").size(), 1);

    // With two columns the valid choices are 0 and 1, so 2 is the first one too many. A refused
    // choice leaves the stored column as it was.
    for (const int outOfRange : {2, 7, -1})
        QVERIFY(!m_pane->choosePlacement(card, outOfRange));
    QCOMPARE(m_pane->currentConfiguration()->preferredColumnForContentControllerClassName(card), 0);
    QVERIFY(m_pane->choosePlacement(card, 1));
    QCOMPARE(m_pane->placementIndexForItem(card), 1);

    // The row's pop-up shows the stored column after a rebuild and sets it when chosen.
    m_pane->rebuild();
    // The pop-ups are widgets set on the rows, and a rebuild makes the rows anew, so the widget is
    // fetched only after it.
    auto *popUp = qobject_cast<QComboBox *>(m_pane->outlineView()->indexWidget(indexOf(card, M::PlacementColumn)));
    QVERIFY(popUp);
    QCOMPARE(popUp->currentIndex(), 1);
    QVERIFY(!m_pane->outlineView()->indexWidget(indexOf("Main", M::PlacementColumn)));
    popUp->setCurrentIndex(0);
    // QComboBox emits activated() only when the user picks an entry, not when the index is set
    // from code. The signal is therefore sent by hand to reach the pane.
    Q_EMIT popUp->activated(0);
    BaseEditControllerConfiguration *stored = storedPersonLayout();
    // The column was 1 before, so reading 0 proves that the pop-up's choice was stored.
    QCOMPARE(stored->preferredColumnForContentControllerClassName(card), 0);
    stored->returnConfiguration();
}

void TestPreferencePaneEditControllersConfigurations::resetRestoresTheEditorsDefaults()
{
    // Two kinds of change are made, one of order and one of visibility, because the reset has to
    // undo both.
    std::unique_ptr<QMimeData> data(m_pane->pasteboardWriterForItem("EditNotesContentController"));
    QVERIFY(m_pane->acceptDrop(data.get(), "Main", 0));
    m_pane->setContentControllerEnabled("EditMediaContentController", false);
    m_pane->reset();
    QCOMPARE(cardsIn("Main").first(), QStringLiteral("EditPersonNamesContentController"));
    QVERIFY(m_pane->enabledContentControllers().contains("EditMediaContentController"));
    // The key is removed rather than filled with the defaults, so no stored layout stands in front
    // of the editor's own afterwards.
    QVERIFY(!UserDefaults::standardUserDefaults().hasValue(
        QStringLiteral("ConfigurationController_EditPersonControllerConfiguration")));
}

void TestPreferencePaneEditControllersConfigurations::headerImagePopUps_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QList<int>>("tags");
    // These are the modes kept as item data, in the order shown. Values from 10000 up mark
    // separators and are not modes.
    const QList<int> plain = {-1, 10000, 0, 1, 2, 3};
    // Persons and families get a second group of modes after another separator; sources, places
    // and stories do not.
    const QList<int> connected = plain + QList<int>{10001, 10, 11, 12, 13};
    QTest::newRow("person") << "Person" << connected;
    QTest::newRow("family") << "Family" << connected;
    QTest::newRow("source") << "Source" << plain;
    QTest::newRow("place") << "Place" << plain;
    QTest::newRow("story") << "Story" << plain;
}

void TestPreferencePaneEditControllersConfigurations::headerImagePopUps()
{
    QFETCH(QString, entity);
    QFETCH(QList<int>, tags);
    QComboBox *popUp = m_pane->headerImagesPopupButton(entity);
    QVERIFY(popUp);
    QList<int> shown;
    QStringList titles;
    for (int i = 0; i < popUp->count(); ++i) {
        shown << popUp->itemData(i).toInt();
        // Qt marks a separator in a combo box by this text in the accessible description role.
        const bool separator = popUp->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
        // Checks both directions: each entry with a high number is a separator, and each separator
        // has a high number.
        QCOMPARE(separator, shown.last() >= 10000);
        if (!separator)
            titles << popUp->itemText(i);
    }
    QCOMPARE(shown, tags);
    // Separators were left out above, so this compares only entries the user can choose.
    QCOMPARE(titles.removeDuplicates(), 0);
    for (const QString &title : std::as_const(titles))
        QVERIFY(!title.isEmpty());
}

void TestPreferencePaneEditControllersConfigurations::headerImageChoiceIsStored()
{
    // Registered defaults are what the pop-ups show until the user picks.
    BaseEditHeaderContentController::setDefaultCompositeImagesModeForClassName("EditFamilyHeaderContentController", 10);
    // The pop-ups were filled before the default was registered, so they have to be read again.
    m_pane->updateHeaderImagePopupButtons();
    QComboBox *family = m_pane->headerImagesPopupButton("Family");
    QCOMPARE(family->currentData().toInt(), 10);

    QComboBox *place = m_pane->headerImagesPopupButton("Place");
    place->setCurrentIndex(place->findData(3));
    // Setting the index stores nothing by itself; the slot finds out from the pop-up it is given
    // which header the choice is for.
    m_pane->headerImagePopupButtonChanged(place);
    QCOMPARE(BaseEditHeaderContentController::compositeImagesModeForClassName("EditPlaceHeaderContentController"), 3);
    // Still the registered default, so the choice for places did not spill over to families.
    QCOMPARE(BaseEditHeaderContentController::compositeImagesModeForClassName("EditFamilyHeaderContentController"), 10);

    // A pop-up that is none of the five stores nothing.
    QComboBox stranger;
    // The value 2 is a valid mode that no header uses in this test, so finding it under any of
    // them would show that the stranger was stored.
    stranger.addItem(QStringLiteral("x"), 2);
    m_pane->headerImagePopupButtonChanged(&stranger);
    // Null is accepted as well and changes nothing.
    m_pane->headerImagePopupButtonChanged(nullptr);
    for (const auto &row : Pane::headerRows())
        QVERIFY(BaseEditHeaderContentController::compositeImagesModeForClassName(row.headerControllerClassName) != 2);

    // Shown again when the pane is shown again.
    place->setCurrentIndex(0);
    // The index was moved to the first entry without calling the slot. update() puts the pop-up
    // back on the stored mode, 3.
    m_pane->update();
    QCOMPARE(place->currentData().toInt(), 3);
}

void TestPreferencePaneEditControllersConfigurations::userLayoutReachesEditorsWhereTheDatabaseKeepsNone()
{
    // One card is hidden and another moved to the second column, so both kinds of setting can be
    // followed into a real editor.
    m_pane->setContentControllerEnabled("EditPersonFactsContentController", false);
    QVERIFY(m_pane->choosePlacement("EditPersonEventsContentController", 1));

    QTemporaryDir dir;
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath("Layout.alrpkg")));
    QCOMPARE(package.open(), Error());
    Person *person = package.managedObjectContext()->createNewPerson();
    {
        // The block ends the controller's life before the package it works on is closed.
        EditPersonController controller(package.managedObjectContext(), &package);
        QVERIFY(controller.setNewContentProviderWithRootObject(person));
        QStringList names;
        // Stays at -1 if the events card is missing, so the comparison with 1 fails in that case
        // too.
        int eventsColumn = -1;
        for (const auto &card : controller.currentContentProvider()->contentControllers()) {
            names << card->className();
            if (card->className() == QLatin1String("EditPersonEventsContentController"))
                eventsColumn = card->preferredColumn();
        }
        // A card that is switched off is not made at all, rather than made and hidden.
        QVERIFY(!names.contains("EditPersonFactsContentController"));
        QCOMPARE(eventsColumn, 1);
        // What the database keeps itself wins over the user's layout.
        BaseEditControllerConfiguration *own = controller.configuration();
        QVERIFY(own->setPreferredColumnForContentControllerClassName(0, "EditPersonEventsContentController"));
        // Turning on every known card brings back the one the user's layout hides, so the two
        // layouts now disagree on both settings.
        QVERIFY(own->setValue(BaseEditControllerConfiguration::EnabledKey,
                              own->allKnownContentControllerClassNames()));
        QCOMPARE(own->preferredColumnForContentControllerClassName("EditPersonEventsContentController"), 0);
        QVERIFY(own->isContentControllerClassNameEnabled("EditPersonFactsContentController"));
        controller.teardown();
    }
    // The user's layout itself is unchanged by the database's choices.
    QCOMPARE(m_pane->placementIndexForItem("EditPersonEventsContentController"), 1);
    QVERIFY(!m_pane->enabledContentControllers().contains("EditPersonFactsContentController"));
    package.close();
}

// As after a restart: a pane made anew shows what the last one stored.
void TestPreferencePaneEditControllersConfigurations::aNewPaneShowsTheStoredChoices()
{
    // An editor other than the one init() selects, to show that the choices are kept for each
    // editor separately.
    m_pane->selectContentControllerConfigurationWithClassName("EditSourceController");
    const QString section = m_pane->sectionIdentifiers().at(1);
    const QString card = m_pane->sectionIdentifiersToContentControllersMap().value(section).last();
    // The last card is taken to the front and then switched off, so order and visibility both
    // differ from the defaults.
    std::unique_ptr<QMimeData> data(m_pane->pasteboardWriterForItem(card));
    QVERIFY(m_pane->acceptDrop(data.get(), section, 0));
    m_pane->setContentControllerEnabled(card, false);
    QComboBox *story = m_pane->headerImagesPopupButton("Story");
    story->setCurrentIndex(story->findData(-1));
    m_pane->headerImagePopupButtonChanged(story);
    // Called by hand to destroy the first pane. init() must not run here, because it would empty
    // the defaults that the new pane is meant to read.
    cleanup();

    m_pane = std::make_unique<Pane>();
    m_pane->setNibName(QStringLiteral("PreferencePaneEditControllersConfigurations"));
    m_pane->loadNib();
    m_pane->update();
    // The new pane has to be told which editor to show; the test does not expect it to remember
    // the last one.
    m_pane->selectContentControllerConfigurationWithClassName("EditSourceController");
    // Moved to the front through the first pane, so the new one must have read the order from the
    // defaults.
    QCOMPARE(cardsIn(section).first(), card);
    QVERIFY(!m_pane->enabledContentControllers().contains(card));
    QCOMPARE(m_pane->headerImagesPopupButton("Story")->currentData().toInt(), -1);
}

// The way an edit pane's controller-preferences command opens the window (by the pane's
// identifier, then the invokable selection with the editor's class name).
void TestPreferencePaneEditControllersConfigurations::openedAtAnEditorsLayout()
{
    PreferenceWindowController window;
    window.registerStandardPanes();
    window.open();
    const QString identifier = QStringLiteral("PreferencePaneEditControllersConfigurations");
    window.selectPrefPaneWithIdentifier(identifier, false);
    PreferencePane *pane = window.prefPaneWithIdentifier(identifier);
    QCOMPARE(window.currentPane(), pane);
    // The method is called by name, as a caller that knows only the base class would do it. The
    // call fails if the method cannot be invoked with exactly one QString, so its name and
    // parameter may not change unnoticed.
    QVERIFY(QMetaObject::invokeMethod(pane, "selectContentControllerConfigurationWithClassName",
                                      Q_ARG(QString, QStringLiteral("EditFamilyController"))));
    auto *editor = qobject_cast<Pane *>(pane);
    QVERIFY(editor);
    QCOMPARE(editor->currentContentControllerClass(), QStringLiteral("EditFamilyController"));
    // A widget counts as visible only when all its parents are shown, so this also proves that the
    // pane is on display in the open window.
    QVERIFY(editor->outlineView()->isVisible());
    window.teardown();
}

ALR_TEST_MAIN(TestPreferencePaneEditControllersConfigurations)
#include "tst_preferencepaneeditcontrollersconfigurations.moc"
