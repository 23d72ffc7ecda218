/*
 * Keeps two filtered lists for a person group, its members and the persons still available, and
 * changes the membership. start() reads the persons of the context once into m_sorted, and
 * refilter() then splits that order into the two lists, after which report() tells the delegate.
 * Searches and membership changes go through the same refilter() and report() pair. The
 * add-relatives information offers its options as a form, collects the chosen relatives and hands
 * them to the controller's addPersonsToGroup(). start() has to run before the lists, or a removal,
 * can work.
 */
#include "ManagePersonGroupPersonsController.h"

#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsPopupButtonControlDescription.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/forms/FreeformControlsToggleControlDescription.h"
#include "core/forms/UserInterfaceLayoutStrategy.h"
#include "core/lists/PersonRelativesSelectionController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonGroup.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QString editText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreEdit"));
}

const QString PersonsKey = QStringLiteral("persons");

} // namespace

// --- add-relatives information --------------------------------------------------------------

ManagePersonGroupPersonsControllerAddRelativesInformation::
    ManagePersonGroupPersonsControllerAddRelativesInformation(
        ManagePersonGroupPersonsController *controller, Person *person)
    : m_controller(controller)
    , m_person(person)
{
    // The getter and setter hold a pointer to the option's field, so the form writes straight into
    // this object. The object must stay at its address and outlive the use of its form.
    auto toggle = [this](const QString &identifier, const char *titleKey, bool *option) {
        auto control = std::make_shared<FreeformControlsToggleControlDescription>(identifier);
        control->setTitle(editText(titleKey));
        control->setTitleLabelHidden(true);
        control->setValueGetter([option] { return QVariant(*option); });
        control->setValueSetter([option](const QVariant &value) { *option = value.toBool(); });
        return std::static_pointer_cast<FreeformControlsBaseControlDescription>(control);
    };
    auto section = std::make_shared<FreeformControlsSectionDescription>(
        QStringLiteral("addRelatives"));
    std::vector<std::shared_ptr<FreeformControlsBaseControlDescription>> controls{
        toggle(QStringLiteral("includePerson"), "_ManagePersonGroupPersonsAddRelatives_Person",
               &includePerson),
        toggle(QStringLiteral("ancestors"), "_ManagePersonGroupPersonsAddRelatives_Ancestors",
               &ancestors),
        toggle(QStringLiteral("descendants"), "_ManagePersonGroupPersonsAddRelatives_Descendants",
               &descendants),
        toggle(QStringLiteral("partners"), "_ManagePersonGroupPersonsAddRelatives_Partners",
               &partners),
        toggle(QStringLiteral("siblings"), "_ManagePersonGroupPersonsAddRelatives_Siblings",
               &siblings)};

    auto popup =
        std::make_shared<FreeformControlsPopupButtonControlDescription>(QStringLiteral("generations"));
    popup->setTitleLabel(editText("_ManagePersonGroupPersonsAddRelatives_Generations"));
    FreeformControlsMenuItems items;
    FreeformControlsPopupButtonControlDescription *raw = popup.get();
    // Gives eleven entries, 0 to 10. The value 0 is shown as the text for all generations and
    // passed on as 0 to the relatives search.
    for (int value = 0; value <= 10; ++value) {
        auto item = std::make_shared<FreeformControlsMenuItem>(
            value == 0 ? editText("_ManagePersonGroupPersonsAddRelatives_AllGenerations")
                       : QString::number(value));
        item->setRepresentedObject(value);
        // The item is stored in the popup, so a shared pointer to the popup captured here would
        // form a cycle and keep both alive. The plain pointer avoids that.
        item->setAction([raw, value](FreeformControlsMenuItem *) { raw->assignValue(value); });
        items.push_back(item);
    }
    popup->setItems(std::move(items));
    popup->setValueGetter([this] { return QVariant(generations); });
    popup->setValueSetter([this](const QVariant &value) {
        // A value that is no number or lies outside 0 to 10 is ignored and the previous choice
        // stays; 11, for example, changes nothing.
        bool ok = false;
        const int chosen = value.toInt(&ok);
        if (ok && chosen >= 0 && chosen <= 10)
            generations = chosen;
    });
    controls.push_back(popup);
    section->setControlDescriptions(controls);
    section->setControlsLayoutStrategies(
        {UserInterfaceLayoutStrategy::verticalStack(8, QMargins(20, 16, 20, 16))});
    m_description = std::make_shared<FreeformControlsDescription>();
    m_description->setSections({section});
    m_description->setSectionsLayoutStrategies(
        {UserInterfaceLayoutStrategy::verticalStack(0, QMargins())});
}

ObjectList ManagePersonGroupPersonsControllerAddRelativesInformation::relativesToAdd() const
{
    ObjectList result;
    if (!m_person || m_person->isDeleted())
        return result;
    // One person can be reached in several ways, for instance as partner and as ancestor. The set
    // lets the first find count, while the list keeps the order in which persons were found.
    QSet<BaseObject *> seen;
    auto add = [&](BaseObject *person) {
        if (person && !person->isDeleted() && !seen.contains(person)) {
            seen.insert(person);
            result.push_back(person);
        }
    };
    if (includePerson)
        add(m_person);
    // The line holds the persons whose partners and siblings are looked up. It starts with the
    // person even if includePerson is off, so that its own partners and siblings can still be
    // added without it.
    ObjectList line{m_person};
    if (ancestors) {
        const ObjectList found =
            PersonRelativesSelectionController::ancestorsOfPerson(m_person, generations);
        // The first entry is skipped because it is taken to be the person itself, which is already
        // in the line. This relies on the search returning at least that entry; the same holds for
        // the descendants.
        line.insert(line.end(), found.begin() + 1, found.end());
    }
    if (descendants) {
        const ObjectList found =
            PersonRelativesSelectionController::descendantsOfPerson(m_person, generations);
        line.insert(line.end(), found.begin() + 1, found.end());
    }
    for (BaseObject *person : line)
        if (person != m_person)
            add(person);
    // Runs over the line and not over the result, so relatives found here are not followed
    // further. With only partners and siblings on, the person's sibling is added, but not that
    // sibling's partner. With ancestors on, the siblings of a parent are added as well.
    for (BaseObject *object : line) {
        auto *person = static_cast<Person *>(object);
        if (partners)
            for (BaseObject *partner : person->allPartners())
                add(partner);
        if (siblings)
            for (BaseObject *family : person->familiesWithPersonAsChild())
                for (BaseObject *child : static_cast<Family *>(family)->children())
                    if (child != person)
                        add(child);
    }
    return result;
}

void ManagePersonGroupPersonsControllerAddRelativesInformation::collectAndAddRelativesToPersonGroup()
{
    // The options are evaluated at this moment, so later changes of the form need another call.
    // Persons who are already members are sorted out by the controller.
    if (m_controller)
        m_controller->addPersonsToGroup(relativesToAdd());
}

// --- controller -----------------------------------------------------------------------------

ManagePersonGroupPersonsController::ManagePersonGroupPersonsController(
    PersonGroup *personGroup, CoreDataPackageController *packageController)
    : m_group(personGroup)
    , m_packageController(packageController)
{
}

ManagePersonGroupPersonsController::~ManagePersonGroupPersonsController()
{
    teardown();
}

void ManagePersonGroupPersonsController::teardown()
{
    // Can run twice, as the destructor calls it again. Afterwards start() and membership changes
    // return early for lack of a group, and a new search string is only stored.
    m_delegate = nullptr;
    m_sorted.clear();
    m_members.clear();
    m_availableToDisplay.clear();
    m_inGroupToDisplay.clear();
    m_group = nullptr;
    m_packageController = nullptr;
    m_started = false;
}

ManagedObjectContext *ManagePersonGroupPersonsController::managedObjectContext() const
{
    // The group's own context comes first; the package's context is the fallback when there is no
    // group or the group has none.
    if (m_group && m_group->managedObjectContext())
        return m_group->managedObjectContext();
    return m_packageController ? m_packageController->managedObjectContext() : nullptr;
}

QStringList ManagePersonGroupPersonsController::searchWords(const QString &search)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // "  Anna  SMITH " becomes "anna" and "smith". A blank text gives an empty list, which
    // matches() accepts for any name.
    QStringList words = search.toCaseFolded().split(whiteSpace, Qt::SkipEmptyParts);
    return words;
}

void ManagePersonGroupPersonsController::start()
{
    ManagedObjectContext *context = managedObjectContext();
    if (!m_group || !context)
        return;
    m_started = true;
    const ObjectList all = context->allPersonsInContext();
    // Sorting and searching use different names: the sort key is the name for sorting, the entry
    // holds the displayed full name with married name and numbering. Both are case-folded once
    // here, so neither the comparisons nor the searches have to do it again.
    struct Keyed
    {
        QString sortKey;
        Entry entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(all.size());
    for (BaseObject *object : all) {
        auto *person = static_cast<Person *>(object);
        const QString name = person->fullNameWithMarriedNameAndNumberingSystem();
        keyed.push_back({person->fullNameForSorting().toCaseFolded(), {person, name.toCaseFolded()}});
    }
    // Stable, so persons with equal sort keys keep the order the context delivered them in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        return a.sortKey < b.sortKey;
    });
    m_sorted.clear();
    m_sorted.reserve(keyed.size());
    for (Keyed &k : keyed)
        m_sorted.push_back(std::move(k.entry));
    // The lists are finished before the report, so a delegate that reads them in its callback sees
    // the new state.
    refilter();
    report();
}

bool ManagePersonGroupPersonsController::matches(const Entry &entry, const QStringList &words) const
{
    // Words are looked for as parts of the name and in any order: "smi ann" finds "anna smith",
    // while "anna jones" does not, because the second word is missing.
    for (const QString &word : words)
        if (!entry.foldedName.contains(word))
            return false;
    return true;
}

void ManagePersonGroupPersonsController::refilter()
{
    // The group itself is the truth (an undo may have changed it).
    const ObjectList &members = m_group->persons();
    // Kept as a set for quick lookup, both in the loop below and in changeMembership().
    m_members = QSet<BaseObject *>(members.begin(), members.end());
    m_availableToDisplay.clear();
    m_inGroupToDisplay.clear();
    const QStringList availableWords = searchWords(m_availableSearch);
    const QStringList inGroupWords = searchWords(m_inGroupSearch);
    for (const Entry &entry : m_sorted) {
        // m_sorted is filled only in start(), so it may still hold persons deleted since then.
        // Persons created later appear after another start().
        if (entry.person->isDeleted())
            continue;
        // Membership decides both which search applies and which list the person goes to, so a
        // person cannot show up in both lists. The order of m_sorted carries over, which is why no
        // sorting is needed here.
        const bool member = m_members.contains(entry.person);
        if (matches(entry, member ? inGroupWords : availableWords))
            (member ? m_inGroupToDisplay : m_availableToDisplay).push_back(entry.person);
    }
}

void ManagePersonGroupPersonsController::report()
{
    if (m_delegate)
        m_delegate->managePersonGroupPersonsControllerDidUpdatePersonsToDisplay(this);
}

void ManagePersonGroupPersonsController::setSearchString(QString *kept, const QString &search)
{
    // An unchanged text causes neither filtering nor a report. Before start() the text is only
    // kept, and start() then applies it.
    if (search == *kept)
        return;
    *kept = search;
    if (!m_started)
        return;
    refilter();
    report();
}

void ManagePersonGroupPersonsController::setSearchStringForAvailablePersons(const QString &search)
{
    setSearchString(&m_availableSearch, search);
}

void ManagePersonGroupPersonsController::setSearchStringForPersonsInGroup(const QString &search)
{
    setSearchString(&m_inGroupSearch, search);
}

void ManagePersonGroupPersonsController::changeMembership(const ObjectList &persons, bool add)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!m_group || !context || context->isReadOnly())
        return;
    ObjectList changing;
    // Collects the real changes first. m_members is updated along the way, so a duplicate in the
    // input counts once: adding A, A and B when B is already a member leaves just A. Adding also
    // demands an undeleted person of the same context; removing asks only for membership, so a
    // deleted member can still be taken out.
    for (BaseObject *person : persons) {
        if (!person)
            continue;
        if (add ? (!person->isDeleted() && person->managedObjectContext() == context
                   && person->isKindOfEntity(QStringLiteral("Person")) && !m_members.contains(person))
                : m_members.contains(person)) {
            if (add)
                m_members.insert(person);
            else
                m_members.remove(person);
            changing.push_back(person);
        }
    }
    // Returns before the undo grouping is opened, so a call that changes nothing leaves no empty
    // undo step.
    if (changing.empty())
        return;
    context->beginUndoGrouping(
        add ? editText("_ManagePersonGroupPersonsController_AddPersonsToGroup")
            : editText("_ManagePersonGroupPersonsController_RemovePersonsFromGroup"));
    // The whole list is changed within one grouping, so a single undo takes back the adding of a
    // person together with its relatives.
    for (BaseObject *person : changing) {
        if (add)
            m_group->addToMany(PersonsKey, person);
        else
            m_group->removeFromToMany(PersonsKey, person);
    }
    context->endUndoGrouping();
    context->processPendingChanges();
    if (!m_started)
        return;
    // Reads the members from the group again, which replaces the provisional state of m_members
    // from the loop above.
    refilter();
    report();
}

void ManagePersonGroupPersonsController::addPersonsToGroup(const ObjectList &persons)
{
    changeMembership(persons, true);
}

void ManagePersonGroupPersonsController::removePersonsFromGroup(const ObjectList &persons)
{
    changeMembership(persons, false);
}

std::unique_ptr<ManagePersonGroupPersonsControllerAddRelativesInformation>
ManagePersonGroupPersonsController::addRelativesInformationForPerson(Person *person)
{
    // The result keeps plain pointers to this controller and to the person, so it must not be used
    // after the controller is gone. Callers have to expect null for a missing or deleted person.
    if (!person || person->isDeleted())
        return nullptr;
    return std::make_unique<ManagePersonGroupPersonsControllerAddRelativesInformation>(this,
                                                                                        person);
}
