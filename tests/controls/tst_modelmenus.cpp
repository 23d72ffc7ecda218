/*
 * Exercises the QMenu builders for labels, genders, name formats, additional names and source
 * citations without opening a menu: the tests read titles, tags and check states from the actions
 * and trigger them directly. Every test starts with a new ManagedObjectContext holding two labels
 * and two persons, which is torn down afterwards. The builders return raw menus, and the tests
 * hold them in a unique_ptr. Small helpers turn a menu into plain lists, so that one comparison
 * covers both content and order.
 */
#include "support/TestSupport.h"

#include "controls/AdditionalNameMenus.h"
#include "controls/LabelMenus.h"
#include "controls/MenuTag.h"
#include "controls/ModelMenuServices.h"
#include "controls/PersonGenderMenu.h"
#include "controls/SourceRelationMenus.h"

#include "core/model/Label.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QApplication>
#include <QMenu>

#include <memory>

namespace {

// A separator becomes "-", so its position is compared together with the titles.
QStringList titles(const QMenu *menu)
{
    QStringList result;
    for (const QAction *a : menu->actions())
        result << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return result;
}

// Separators are skipped, so an index into this list can differ from the index into actions(). In
// the additional name menu tag 1 is entry 3 here but action 4 in the menu.
QList<int> tags(const QMenu *menu)
{
    QList<int> result;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            result << MenuTag::tag(a);
    return result;
}

// The title must match exactly. The first match wins, and without a match the result is null.
QAction *itemTitled(const QMenu *menu, const QString &title)
{
    for (QAction *a : menu->actions())
        if (a->text() == title)
            return a;
    return nullptr;
}

// Searches for this very object, so another label with the same name would not count.
bool carries(const BaseObject *object, const BaseObject *label)
{
    const ObjectList &l = object->assignedLabels();
    return std::find(l.begin(), l.end(), label) != l.end();
}

// Supplies fixed name formats, so the format menu has a known content to compare with.
class FakeServices : public ModelMenuServices
{
public:
    // The numbers are out of order, which shows whether the menu keeps the order it is given.
    QList<int> allAvailablePersonNameFormatEnumNumbers() const override { return {3, 0, 5}; }
    QString localizedStringForPersonNameFormat(int format) const override
    {
        return QStringLiteral("Format %1").arg(format);
    }
};

} // namespace

class TestModelMenus : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ManagedObjectContext> m_context;
    // The labels and persons come from the context and are set anew by init for each test. Nothing
    // here deletes them, and they must not be used once cleanup has torn the context down.
    Label *m_family = nullptr;
    Label *m_check = nullptr;
    Person *m_ann = nullptr;
    Person *m_bob = nullptr;

private Q_SLOTS:
    // Qt Test calls init before each test function and cleanup after it, even when a check has
    // failed.
    void init()
    {
        m_context = std::make_unique<ManagedObjectContext>();
        // "to check" is inserted before "Family", the reverse of the sorted order, so a menu in
        // insertion order would fail the title comparison.
        m_check = m_context->insertNew<Label>(QStringLiteral("Label"));
        m_check->setValue(QStringLiteral("name"), QStringLiteral("to check"));
        m_check->setValue(QStringLiteral("color"), QStringLiteral("#cc3333"));
        m_family = m_context->insertNew<Label>(QStringLiteral("Label"));
        m_family->setValue(QStringLiteral("name"), QStringLiteral("Family"));
        m_ann = m_context->insertNew<Person>(QStringLiteral("Person"));
        m_bob = m_context->insertNew<Person>(QStringLiteral("Person"));
        m_context->processPendingChanges();
    }
    void cleanup()
    {
        m_context->teardown();
        m_context.reset();
    }

    void labelsAreSortedAndNumbered()
    {
        std::unique_ptr<QMenu> menu(LabelMenus::labelMenuWithManagedObjectContext(m_context.get()));
        QCOMPARE(titles(menu.get()), (QStringList{"Family", "to check"}));
        QCOMPARE(tags(menu.get()), (QList<int>{1, 2}));
        // The item leads back to the label object itself, although that label was inserted first
        // and is listed second.
        QCOMPARE(LabelMenus::labelOfItem(menu->actions()[1]), m_check);
        QVERIFY(!menu->actions()[1]->icon().isNull());
    }

    void mixedAndOnStatesAndToggling()
    {
        // Only one of the two persons gets the label, which is what makes its state partial: 1 of
        // 2 carry it, while 0 of 2 carry "to check".
        m_ann->assignLabel(m_family);
        const ObjectList both{m_ann, m_bob};
        std::unique_ptr<QMenu> menu(
            LabelMenus::labelMenuWithManagedObjectContext(m_context.get(), both));
        QAction *family = itemTitled(menu.get(), "Family");
        QCOMPARE(MenuTag::state(family), Qt::PartiallyChecked);
        QCOMPARE(MenuTag::state(itemTitled(menu.get(), "to check")), Qt::Unchecked);
        // A label carried by one of them: the remove-all item after a separator.
        QCOMPARE(titles(menu.get()).mid(2), (QStringList{"-", "Remove All Labels"}));
        QCOMPARE(MenuTag::tag(menu->actions().last()), LabelMenus::RemoveAllLabelsTag);

        family->trigger(); // gives it to both
        QVERIFY(carries(m_ann, m_family));
        QVERIFY(carries(m_bob, m_family));
        // Ann had the label already, so giving it to both must not assign it to her twice.
        QCOMPARE(m_ann->assignedLabels().size(), size_t(1));

        // The menu is built again because the states are read from the persons' labels as they are
        // after the trigger.
        std::unique_ptr<QMenu> again(
            LabelMenus::labelMenuWithManagedObjectContext(m_context.get(), both));
        QCOMPARE(MenuTag::state(itemTitled(again.get(), "Family")), Qt::Checked);
        itemTitled(again.get(), "Family")->trigger(); // removes it from both
        QVERIFY(!carries(m_ann, m_family));
        QVERIFY(!carries(m_bob, m_family));
    }

    void removeAllAndTheEditItem()
    {
        m_ann->assignLabel(m_family);
        m_ann->assignLabel(m_check);
        m_bob->assignLabel(m_check);
        // The callback is captured by reference, so the counter has to outlive the menu. It is
        // declared first and therefore destroyed last.
        int edits = 0;
        std::unique_ptr<QMenu> menu(LabelMenus::labelMenuWithManagedObjectContext(
            m_context.get(), {m_ann, m_bob}, [&] { ++edits; }));
        QCOMPARE(titles(menu.get()), (QStringList{"Family", "to check", "-", "Remove All Labels",
                                                  "-", "Edit Labels…"}));
        // Ann carries two labels and Bob one, so emptying both lists shows that the item covers
        // each label on each person.
        itemTitled(menu.get(), "Remove All Labels")->trigger();
        QVERIFY(m_ann->assignedLabels().empty());
        QVERIFY(m_bob->assignedLabels().empty());
        itemTitled(menu.get(), "Edit Labels…")->trigger();
        QCOMPARE(edits, 1);

        // No label carried and no edit target: neither extra item nor separators.
        std::unique_ptr<QMenu> plain(
            LabelMenus::labelMenuWithManagedObjectContext(m_context.get(), {m_ann}, nullptr));
        QCOMPARE(titles(plain.get()), (QStringList{"Family", "to check"}));
        // No objects: choosing a label changes nothing.
        std::unique_ptr<QMenu> none(
            LabelMenus::labelMenuWithManagedObjectContext(m_context.get(), ObjectList{}));
        none->actions().first()->trigger();
        QVERIFY(m_ann->assignedLabels().empty());
    }

    void databaseWithoutLabels()
    {
        // A separate context is needed, since init has already put labels into m_context.
        ManagedObjectContext empty;
        std::unique_ptr<QMenu> menu(
            LabelMenus::labelMenuWithManagedObjectContext(&empty, {}, [] {}));
        // Without labels the separator before the edit item is still there and comes first. With
        // no objects given there is no remove-all item either.
        QCOMPARE(titles(menu.get()), (QStringList{"-", "Edit Labels…"}));
        empty.teardown();
    }

    void genderAndNameFormatMenus()
    {
        std::unique_ptr<QMenu> gender(
            PersonGenderMenu::menuForGenderSelectionWithGenderImageSize(16));
        QCOMPARE(titles(gender.get()), (QStringList{"Male", "Female", "Unknown", "Intersex"}));
        QCOMPARE(tags(gender.get()), (QList<int>{0, 1, 2, 3}));
        FakeServices services;
        // The services are set globally, so they must be in place before the format menu is built.
        ModelMenuServices::setCurrent(&services);
        std::unique_ptr<QMenu> formats(PersonGenderMenu::menuForPersonNameFormats());
        QCOMPARE(titles(formats.get()), (QStringList{"Format 3", "Format 0", "Format 5"}));
        QCOMPARE(tags(formats.get()), (QList<int>{3, 0, 5}));
        // The fake lives on this stack frame, so the global pointer is reset before the fake goes
        // out of scope.
        ModelMenuServices::setCurrent(nullptr);
    }

    void additionalNameOrder()
    {
        std::unique_ptr<QMenu> menu(AdditionalNameMenus::menuForAdditionalNameType());
        // Types 0, 3 and 7 are moved to the front, and the others follow in ascending order.
        QCOMPARE(tags(menu.get()), (QList<int>{0, 3, 7, 1, 2, 4, 5, 6, 8, 9, 10, 11}));
        QCOMPARE(titles(menu.get()).mid(0, 4),
                 (QStringList{"Maiden Name", "Married Name", "Nickname", "-"}));
        // 12 tagged items plus the separator after the first three make 13 actions.
        QCOMPARE(menu->actions().size(), 13);
    }

    void citationMenusAreCopies()
    {
        std::unique_ptr<QMenu> quality(SourceRelationMenus::sourceRelationQualityMenu());
        std::unique_ptr<QMenu> information(SourceRelationMenus::sourceRelationInformationMenu());
        std::unique_ptr<QMenu> evidence(SourceRelationMenus::sourceRelationEvidenceMenu());
        QCOMPARE(tags(quality.get()), (QList<int>{0, 1, 2}));
        QCOMPARE(tags(information.get()), (QList<int>{0, 1, 2}));
        QCOMPARE(tags(evidence.get()), (QList<int>{0, 1, 2, 3}));
        for (const QAction *a : evidence->actions())
            QVERIFY(!a->text().isEmpty());
        // Changing a copy leaves the next copy as it was.
        const QStringList before = titles(quality.get());
        quality->actions().first()->setText(QStringLiteral("changed"));
        quality->addAction(QStringLiteral("extra"));
        std::unique_ptr<QMenu> next(SourceRelationMenus::sourceRelationQualityMenu());
        QCOMPARE(titles(next.get()), before);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
ALR_TEST_MAIN(TestModelMenus)
#include "tst_modelmenus.moc"
