/*
 * Works out the relatives of a root person, sorted into groups such as parents, cousins or
 * children-in-law, and hands them to a delegate. The root's identifier, its lock and the group
 * switches live in a configuration passed in, the two kinship options in one the controller
 * creates; a changed switch or option arrives through the configuration callback and starts the
 * calculation again. Setting a root stores its identifier, tells the delegate and then recomputes,
 * and restoring a stored root takes the same path. One person can belong to several groups, so the
 * result maps a person to a list of section keys.
 */
#include "PersonRelativesListController.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QSet>

namespace {

// The group names are also parts of the section keys, of the configuration's switch keys and of
// the localization keys. Renaming one therefore also changes which stored setting and which title
// are looked up.
const QString Root = QStringLiteral("root");
const QString Parents = QStringLiteral("parents");
const QString StepParents = QStringLiteral("stepParents");
const QString Siblings = QStringLiteral("siblings");
const QString HalfSiblings = QStringLiteral("halfSiblings");
const QString Partners = QStringLiteral("partners");
const QString Children = QStringLiteral("children");
const QString StepChildren = QStringLiteral("stepChildren");
const QString Grandparents = QStringLiteral("grandparents");
const QString Grandchildren = QStringLiteral("grandchildren");
const QString AuntsAndUncles = QStringLiteral("auntsAndUncles");
const QString NephewsAndNieces = QStringLiteral("nephewsAndNieces");
const QString Cousins = QStringLiteral("cousins");
const QString ParentsInLaw = QStringLiteral("parentsInLaw");
const QString SiblingsInLaw = QStringLiteral("siblingsInLaw");
const QString ChildrenInLaw = QStringLiteral("childrenInLaw");

// The configuration's switch of a group.
QString switchKey(const QString &group)
{
    // "parentsInLaw" gives "showParentsInLaw". The descriptions and computeRelatives() both build
    // the key here, so they cannot drift apart.
    return QStringLiteral("show") + group.left(1).toUpper() + group.mid(1);
}

ConfigurationPropertyDescription::ControlConfigurationMaker checkbox(const QString &titleKey)
{
    // The key is captured by value because the maker runs after this function has returned. The
    // title is looked up when the control is made, not when the property is described.
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(L10n::core(titleKey, QStringLiteral("CoreSectionedList")));
        return control;
    };
}

// Drops null and deleted entries, so that the loops over the result can use its members without
// testing them again. The type is not checked.
ObjectList personsOf(const ObjectList &objects)
{
    ObjectList persons;
    for (BaseObject *o : objects) {
        if (o && !o->isDeleted())
            persons.push_back(o);
    }
    return persons;
}

} // namespace

const QStringList &PersonRelativesListController::sectionKeysInOrder()
{
    // The position in this list becomes the number in the section key, so sorting the keys as text
    // gives this order. Inserting a group shifts the numbers of those after it.
    static const QStringList keys{Root,         Parents,       StepParents,   Siblings,
                                  HalfSiblings, Partners,      Children,      StepChildren,
                                  Grandparents, Grandchildren, AuntsAndUncles, NephewsAndNieces,
                                  Cousins,      ParentsInLaw,  SiblingsInLaw, ChildrenInLaw};
    return keys;
}

QString PersonRelativesListController::sectionKeyForGroup(const QString &group)
{
    // "parents" at index 1 gives "01_parents" and "cousins" at index 12 gives "12_cousins". The
    // leading zero is needed for the text order: without it "10" would sort before "2".
    const int index = int(sectionKeysInOrder().indexOf(group));
    return QStringLiteral("%1_%2").arg(index, 2, 10, QLatin1Char('0')).arg(group);
}

QString PersonRelativesListController::groupOfSectionKey(const QString &sectionKey)
{
    // Cuts at the first underscore: "01_parents" gives "parents". A text without one comes back
    // unchanged, so a bare group name works too.
    const int underscore = int(sectionKey.indexOf(QLatin1Char('_')));
    return underscore < 0 ? sectionKey : sectionKey.mid(underscore + 1);
}

// Configurations

void PersonRelativesListControllerConfiguration::registerConfigurationClass()
{
    // configurationForContext() calls this each time, so a class that is already registered must
    // be left alone.
    if (ConfigurationController::isConfigurationClassRegistered(ClassName))
        return;
    ConfigurationController::registerConfigurationClass(
        ClassName, [] { return new PersonRelativesListControllerConfiguration; });
}

QList<ConfigurationPropertyDescription> PersonRelativesListControllerConfiguration::propertyDescriptions() const
{
    QList<ConfigurationPropertyDescription> descriptions;
    const QSet<QString> onByDefault{Parents, Siblings, HalfSiblings, Partners, Children,
                                    Grandparents, Grandchildren};
    for (const QString &group : PersonRelativesListController::sectionKeysInOrder()) {
        // These groups have no switch of their own. The root is always listed, half siblings
        // follow the switch for siblings, and the step groups follow those for parents and
        // children together with the kinship option.
        if (group == Root || group == StepParents || group == StepChildren || group == HalfSiblings)
            continue;
        descriptions.append({switchKey(group), onByDefault.contains(group),
                             checkbox(QStringLiteral("_SectionedList_PersonRelativesList_Show_") + group)});
    }
    // The root and its lock are kept beside the switches but get no control maker, as the
    // controller sets them itself.
    descriptions.append({RootPersonIDKey, QString()});
    descriptions.append({RootPersonLockedKey, false});
    return descriptions;
}

QString PersonRelativesListControllerConfiguration::configurationTitle() const
{
    return L10n::core(QStringLiteral("_SectionedList_PersonList_Relatives"), QStringLiteral("CoreSectionedList"));
}

void PersonRelativesKinshipAnalyserConfiguration::registerConfigurationClass()
{
    if (ConfigurationController::isConfigurationClassRegistered(ClassName))
        return;
    ConfigurationController::registerConfigurationClass(
        ClassName, [] { return new PersonRelativesKinshipAnalyserConfiguration; });
}

QList<ConfigurationPropertyDescription> PersonRelativesKinshipAnalyserConfiguration::propertyDescriptions() const
{
    return {{SeparateHalfSiblingsKey, true,
             checkbox(QStringLiteral("_SectionedList_PersonRelativesList_Kinship_SeparateHalfSiblings"))},
            {IncludeStepRelativesKey, false,
             checkbox(QStringLiteral("_SectionedList_PersonRelativesList_Kinship_IncludeStepRelatives"))}};
}

QString PersonRelativesKinshipAnalyserConfiguration::configurationTitle() const
{
    return L10n::core(QStringLiteral("_SectionedList_PersonList_RelativesOptions_Show_KinshipAnalyserConfiguration"),
                      QStringLiteral("CoreSectionedList"));
}

// Controller

PersonRelativesListControllerConfiguration *
PersonRelativesListController::configurationForContext(ManagedObjectContext *context,
                                                       const QString &usageIdentifier)
{
    // The configuration is requested by class name below, so the class has to be registered first.
    PersonRelativesListControllerConfiguration::registerConfigurationClass();
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    // Settings are kept with the database only when there is a package and a usage identifier to
    // file them under. Otherwise the configuration is of the type that is not kept, and the
    // identifier is left empty.
    const bool perDatabase = package && !usageIdentifier.isEmpty();
    BaseConfiguration *configuration =
        ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
            PersonRelativesListControllerConfiguration::ClassName, package,
            package ? package->packagePath() : QString(),
            perDatabase ? ConfigurationController::KeptPerDatabaseStoreType
                        : ConfigurationController::NotKeptStoreType,
            perDatabase ? usageIdentifier : QString());
    return static_cast<PersonRelativesListControllerConfiguration *>(configuration);
}

PersonRelativesListController::PersonRelativesListController(
    ManagedObjectContext *context, PersonRelativesListControllerConfiguration *configuration)
    : m_context(context), m_configuration(configuration)
{
    if (m_configuration) {
        // Balanced by returnConfiguration() in teardown(). The kinship configuration gets no such
        // increase, as it is created here, but teardown() returns it as well.
        m_configuration->increaseUsageCountOfConfiguration();
        m_configuration->addDelegate(this);
    }
    PersonRelativesKinshipAnalyserConfiguration::registerConfigurationClass();
    m_kinshipConfiguration = static_cast<PersonRelativesKinshipAnalyserConfiguration *>(
        ConfigurationController::createConfigurationOfClass(PersonRelativesKinshipAnalyserConfiguration::ClassName));
    if (m_kinshipConfiguration)
        m_kinshipConfiguration->addDelegate(this);
}

PersonRelativesListController::~PersonRelativesListController()
{
    teardown();
}

// May run twice, as the destructor calls it again after an explicit call: the pointers are cleared
// once returned, so no configuration is given back a second time. The delegate goes first, so
// nothing below can report to it.
void PersonRelativesListController::teardown()
{
    m_delegate = nullptr;
    if (m_configuration) {
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
        m_configuration = nullptr;
    }
    if (m_kinshipConfiguration) {
        m_kinshipConfiguration->removeDelegate(this);
        m_kinshipConfiguration->returnConfiguration();
        m_kinshipConfiguration = nullptr;
    }
    m_rootPerson = nullptr;
    m_relatives.clear();
    m_sectionKeys.clear();
    m_context = nullptr;
}

bool PersonRelativesListController::isUsable(const Person *person) const
{
    // The person's context is tested on its own because after teardown() m_context is null, and a
    // person without a context would otherwise match it.
    return person && !person->isDeleted() && person->managedObjectContext() &&
           person->managedObjectContext() == m_context;
}

// The stored pointer is checked on each read, so a root that was deleted later reads as none.
Person *PersonRelativesListController::rootPerson() const
{
    return isUsable(m_rootPerson) ? m_rootPerson : nullptr;
}

bool PersonRelativesListController::rootPersonLocked() const
{
    return m_configuration &&
           m_configuration->value(PersonRelativesListControllerConfiguration::RootPersonLockedKey).toBool();
}

void PersonRelativesListController::setRootPersonLocked(bool locked)
{
    // Without a configuration the root reads as unlocked and cannot be locked.
    if (!m_configuration || locked == rootPersonLocked())
        return;
    m_configuration->setValue(PersonRelativesListControllerConfiguration::RootPersonLockedKey, locked);
    // didChangeValueForPropertyName() ignores the lock's key, so the delegate has to be told here.
    if (m_delegate)
        m_delegate->rootPersonLockedChangedForPersonRelativesListController(this);
}

void PersonRelativesListController::selectPersonAsRootPerson(Person *person)
{
    setRootPerson(person, true);
}

void PersonRelativesListController::setRootPerson(Person *person, bool select)
{
    if (!isUsable(person))
        return;
    // Read before the member is overwritten, as the delegate is told which root was replaced. It
    // is null when there was none or when it has been deleted.
    Person *previous = rootPerson();
    m_rootPerson = person;
    // The new root is already in place when the value is stored. The configuration callback skips
    // this key, so the relatives are computed once, at the end of this method.
    if (m_configuration)
        m_configuration->setValue(PersonRelativesListControllerConfiguration::RootPersonIDKey, person->uniqueID());
    // Setting the same root again reports no change of root but still recomputes the relatives.
    if (previous != person && m_delegate)
        m_delegate->rootPersonDidChangeForPersonRelativesListController(this, previous);
    recompute(select ? person : nullptr);
}

void PersonRelativesListController::selectStartPersonAsRootPerson()
{
    if (canSelectStartPersonAsRootPerson())
        selectPersonAsRootPerson(m_context->startPerson());
}

void PersonRelativesListController::selectPersonReturnedFromDelegateAsRootPerson()
{
    if (!m_delegate)
        return;
    selectPersonAsRootPerson(m_delegate->personToUseAsRootPersonForPersonRelativesListController(this));
}

bool PersonRelativesListController::canSelectStartPersonAsRootPerson() const
{
    Person *start = m_context ? m_context->startPerson() : nullptr;
    // Also false when the start person is already the root, as choosing it would change nothing.
    return isUsable(start) && start != rootPerson();
}

bool PersonRelativesListController::canSelectCurrentPersonAsRootPerson() const
{
    if (!m_delegate)
        return false;
    // The cast is needed because the delegate's method takes a non-const controller, while this
    // query is const.
    Person *current = m_delegate->personToUseAsRootPersonForPersonRelativesListController(
        const_cast<PersonRelativesListController *>(this));
    return isUsable(current) && current != rootPerson();
}

bool PersonRelativesListController::restoreConfiguration()
{
    if (m_restored || !m_configuration || !m_context)
        return false;
    // Set before the identifier is read, so this one attempt counts even when nothing usable is
    // stored. A call made without a configuration or context returns earlier and does not use it
    // up.
    m_restored = true;
    const QString id = m_configuration->value(PersonRelativesListControllerConfiguration::RootPersonIDKey).toString();
    if (id.isEmpty())
        return false;
    // A stored root that was deleted, or that this database does not hold, is ignored.
    BaseObject *object = m_context->objectForUniqueID(id, QStringLiteral("Person"));
    // The entity name is compared before the cast, as static_cast checks nothing itself.
    auto *person = object && object->entityName() == QLatin1String("Person") ? static_cast<Person *>(object) : nullptr;
    if (!isUsable(person) || person == rootPerson())
        return false;
    // Restoring passes no person to select, unlike selectPersonAsRootPerson().
    setRootPerson(person, false);
    return true;
}

QStringList PersonRelativesListController::sectionKeysForPerson(const BaseObject *person) const
{
    // The pointer serves only as a key and is not followed. A person who is no relative gives an
    // empty list.
    return m_sectionKeys.value(person);
}

QString PersonRelativesListController::localizedSectionNameForSectionKey(const QString &sectionKey)
{
    return L10n::core(QStringLiteral("_SectionedList_PersonRelativesList_Section_") + groupOfSectionKey(sectionKey),
                      QStringLiteral("CoreSectionedList"));
}

// Builds the groups from the nearest relatives outwards. Parents, partners, children and siblings
// are collected whatever their switches say, because the remoter groups start from them: with the
// switch for parents off, grandparents can still be listed.
QHash<const BaseObject *, QStringList> PersonRelativesListController::computeRelatives(Person *root) const
{
    QHash<const BaseObject *, QStringList> keys;
    if (!isUsable(root))
        return keys;
    // Without a configuration all groups with a switch count as on.
    const auto on = [this](const QString &group) {
        return !m_configuration || m_configuration->value(switchKey(group)).toBool();
    };
    // Without a kinship configuration these fall back to its declared defaults: half siblings
    // apart, no step relatives.
    const bool separateHalf = !m_kinshipConfiguration ||
        m_kinshipConfiguration->value(PersonRelativesKinshipAnalyserConfiguration::SeparateHalfSiblingsKey).toBool();
    const bool step = m_kinshipConfiguration &&
        m_kinshipConfiguration->value(PersonRelativesKinshipAnalyserConfiguration::IncludeStepRelativesKey).toBool();
    const auto add = [&keys](const BaseObject *person, const QString &group) {
        if (!person || person->isDeleted())
            return;
        // A person reached twice in the same way gets the key once, but different groups add up: a
        // cousin who is also a partner ends with "12_cousins" and "05_partners". Callers can
        // therefore pass lists with repeated persons.
        const QString key = sectionKeyForGroup(group);
        QStringList &list = keys[person];
        if (!list.contains(key))
            list.append(key);
    };
    // The parameter called key takes a group name; add() makes the section key from it. The person
    // given as except is left out.
    const auto addAll = [&](const ObjectList &persons, const QString &key, const BaseObject *except = nullptr) {
        for (BaseObject *p : persons) {
            if (p != except)
                add(p, key);
        }
    };
    // The unchecked casts rely on the lists of relatives holding Person objects only.
    const auto children = [](const BaseObject *p) { return static_cast<const Person *>(p)->allChildren(); };
    const auto parents = [](const BaseObject *p) { return static_cast<const Person *>(p)->allParents(); };
    const auto partners = [](const BaseObject *p) { return static_cast<const Person *>(p)->allPartners(); };

    add(root, Root);
    const ObjectList rootParents = personsOf(root->allParents());
    const ObjectList rootPartners = personsOf(root->allPartners());
    const ObjectList rootChildren = personsOf(root->allChildren());

    // Siblings share a family with the root; half siblings only one parent.
    ObjectList siblings;
    QSet<const BaseObject *> fullSiblings;
    // The root can be a child in several families; the set keeps a sibling found in two of them
    // from being listed twice.
    for (BaseObject *family : root->familiesWithPersonAsChild()) {
        for (BaseObject *child : static_cast<Family *>(family)->children()) {
            if (child != root && !child->isDeleted() && !fullSiblings.contains(child)) {
                fullSiblings.insert(child);
                siblings.push_back(child);
            }
        }
    }
    ObjectList halfSiblings;
    // Has to follow the loop above: a parent's children can include the full siblings too, and
    // only the complete set tells them from the half siblings.
    for (BaseObject *parent : rootParents) {
        for (BaseObject *child : children(parent)) {
            if (child != root && !fullSiblings.contains(child) &&
                std::find(halfSiblings.begin(), halfSiblings.end(), child) == halfSiblings.end())
                halfSiblings.push_back(child);
        }
    }
    if (on(Parents)) {
        addAll(rootParents, Parents);
        if (step) {
            // A parent's partner who is not a parent of the root. With the switch for parents off,
            // none are added even when step relatives are wanted.
            for (BaseObject *parent : rootParents)
                for (BaseObject *partner : partners(parent))
                    if (std::find(rootParents.begin(), rootParents.end(), partner) == rootParents.end())
                        add(partner, StepParents);
        }
    }
    if (on(Siblings)) {
        addAll(siblings, Siblings);
        // Without the separation, half siblings get the same section key as full ones and appear
        // in one section with them.
        addAll(halfSiblings, separateHalf ? HalfSiblings : Siblings);
    }
    if (on(Partners))
        addAll(rootPartners, Partners);
    if (on(Children)) {
        addAll(rootChildren, Children);
        if (step) {
            // A partner's children are step children only when they are not among the root's own,
            // so a couple's common child stays under children alone.
            for (BaseObject *partner : rootPartners)
                for (BaseObject *child : children(partner))
                    if (std::find(rootChildren.begin(), rootChildren.end(), child) == rootChildren.end())
                        add(child, StepChildren);
        }
    }
    ObjectList grandparents;
    // May hold a person twice, for example when the root's parents are siblings; add() and the
    // search in the next group absorb that.
    for (BaseObject *parent : rootParents)
        for (BaseObject *g : parents(parent))
            grandparents.push_back(g);
    if (on(Grandparents))
        addAll(grandparents, Grandparents);
    if (on(Grandchildren))
        for (BaseObject *child : rootChildren)
            addAll(children(child), Grandchildren);
    ObjectList auntsAndUncles;
    // Cousins are found through this list, so it is also needed when aunts and uncles themselves
    // are switched off. As children of a grandparent, half siblings of a parent are included.
    if (on(AuntsAndUncles) || on(Cousins)) {
        for (BaseObject *g : grandparents)
            for (BaseObject *c : children(g))
                if (std::find(rootParents.begin(), rootParents.end(), c) == rootParents.end() &&
                    std::find(auntsAndUncles.begin(), auntsAndUncles.end(), c) == auntsAndUncles.end())
                    auntsAndUncles.push_back(c);
    }
    if (on(AuntsAndUncles))
        addAll(auntsAndUncles, AuntsAndUncles);
    if (on(Cousins))
        for (BaseObject *a : auntsAndUncles)
            addAll(children(a), Cousins);
    // Uses the separate lists of full and half siblings, so the result is the same whether these
    // share a section or not.
    if (on(NephewsAndNieces)) {
        for (BaseObject *s : siblings)
            addAll(children(s), NephewsAndNieces);
        for (BaseObject *s : halfSiblings)
            addAll(children(s), NephewsAndNieces);
    }
    if (on(ParentsInLaw))
        for (BaseObject *partner : rootPartners)
            addAll(parents(partner), ParentsInLaw);
    if (on(SiblingsInLaw)) {
        // Two ways lead here: the partners of full siblings, without the root, and the children of
        // a partner's parents, without that partner.
        for (BaseObject *s : siblings)
            addAll(partners(s), SiblingsInLaw, root);
        for (BaseObject *partner : rootPartners)
            for (BaseObject *parent : parents(partner))
                addAll(children(parent), SiblingsInLaw, partner);
    }
    if (on(ChildrenInLaw))
        for (BaseObject *child : rootChildren)
            addAll(partners(child), ChildrenInLaw);
    return keys;
}

// Runs without a usable root too: both results are then empty, and the delegate is told so that it
// can drop the former relatives.
void PersonRelativesListController::recompute(Person *personToSelect)
{
    Person *root = rootPerson();
    m_sectionKeys = computeRelatives(root);
    m_relatives.clear();
    m_relatives.reserve(m_sectionKeys.size());
    // The root goes first and is skipped in the loop below, where it has an entry of its own under
    // "00_root".
    if (root)
        m_relatives.push_back(root);
    // QHash has no defined order, so past the root the list is unsorted; the section keys carry
    // the order of the groups.
    for (auto it = m_sectionKeys.cbegin(); it != m_sectionKeys.cend(); ++it) {
        if (it.key() != root)
            m_relatives.push_back(const_cast<BaseObject *>(it.key()));
    }
    // From now on a changed switch recomputes. Before the first calculation, configuration changes
    // have no effect here.
    m_computed = true;
    if (m_delegate)
        m_delegate->handleChangedRelatives(m_relatives, personToSelect, this);
}

void PersonRelativesListController::didChangeValueForPropertyName(const QString &propertyName, const QVariant &,
                                                                  const QVariant &, BaseConfiguration *)
{
    // The controller writes these two itself. Without this exit, storing a new root would compute
    // the relatives here and then again at the end of setRootPerson().
    if (propertyName == PersonRelativesListControllerConfiguration::RootPersonIDKey ||
        propertyName == PersonRelativesListControllerConfiguration::RootPersonLockedKey)
        return;
    // Passes no person to select, since a changed switch alters the groups but not the root.
    if (m_computed && rootPerson())
        recompute(nullptr);
}
