/*
 * Finds persons, places and sources that lack some piece of research and makes titled to-dos for
 * them. The current creator walks the object tree and copies plain values out of it; a worker
 * thread turns those into indexes, which finishQuery maps back to objects. When a creator's option
 * changes, the wizard stores it in its own configuration and queries again. start() has to come
 * first, because until then a change of creator is merely stored. The objects found are held until
 * to-dos are made from them or the next query clears them.
 */
#include "core/edit/ToDoWizard.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/model/ConclusionType.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/ToDo.h"
#include "platform/L10n.h"

#include <QDate>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QString text(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreToDo"));
}

// The returned maker keeps the bare pointer and looks the title up only when a control is built,
// so titleKey must outlive it. The string literals passed below do.
ConfigurationPropertyDescription::ControlConfigurationMaker checkbox(const char *titleKey)
{
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(QLatin1String(titleKey)));
        return control;
    };
}

// The bounds shape the input control only; a creator reading the value back does not check it
// against them.
ConfigurationPropertyDescription::ControlConfigurationMaker number(const char *titleKey, int minimum, int maximum)
{
    return [titleKey, minimum, maximum](const BaseConfiguration *) {
        auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(QLatin1String(titleKey)));
        control->setMinimumRange(minimum);
        control->setMaximumRange(maximum);
        control->setIncrement(1);
        return control;
    };
}

// The creators. Each gathers one flag or number per candidate on the main thread; the work
// picks the candidates from those alone.

class PersonsWithoutBirthDateCreator : public ToDoWizardCreator
{
public:
    // This name is also the key under which the wizard stores the creator's options and the
    // current choice. Renaming it makes stored choices fall back to the first creator and leaves
    // stored options unread.
    static inline const QString ClassName = QStringLiteral("ToDoWizardPersonsWithoutBirthDateCreator");
    QString configurationClassName() const override { return ClassName; }
    QString candidateEntityName() const override { return QStringLiteral("Person"); }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override
    {
        // The property name has to match the one prepareQuery reads, as nothing but the string
        // ties the two together.
        return {{QStringLiteral("includeLivingPersons"), true, checkbox("_ToDoWizard_IncludeLivingPersons")}};
    }
    QString localizedExplanation() const override { return text(QStringLiteral("_ToDoWizard_BirthDate_Explanation")); }
    QString toDoTitleForObject(const BaseObject *object) const override
    {
        return text(QStringLiteral("_ToDoWizard_BirthDate_ToDoTitle")).arg(static_cast<const Person *>(object)->fullName());
    }
    Work prepareQuery(ManagedObjectContext *context, ObjectList *candidates) const override
    {
        const bool includeLiving = value(QStringLiteral("includeLivingPersons")).toBool();
        std::vector<char> wanted;
        // Collected once before the loop, so leaving out persons who already have this to-do costs
        // one set lookup per person.
        const QSet<const BaseObject *> skipped = objectsWithOwnToDo(context);
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
            auto *person = static_cast<Person *>(object);
            if (person->isDeleted() || skipped.contains(person))
                continue;
            // Both lists grow together, after the skip test, so position i means the same person
            // in each. Adding to one without the other would make the worker's indexes point at
            // the wrong persons.
            candidates->push_back(person);
            // A date of blanks counts as missing. A living person without a date gets 1 when the
            // option is on and 0 when it is off; someone no longer living gets 1 either way.
            wanted.push_back(person->cachedBirthDate().trimmed().isEmpty() && (includeLiving || !person->isLiving()));
        }
        // The flags are captured by value, so the work needs neither the creator nor the context
        // and can finish even if both have changed or gone meanwhile.
        return [wanted] {
            std::vector<int> indexes;
            for (size_t i = 0; i < wanted.size(); ++i)
                if (wanted[i])
                    indexes.push_back(int(i));
            return indexes;
        };
    }
};

// Picks persons with a known birth year and no death date who were born at least the chosen number
// of years ago. Persons with an unknown birth year are never picked, since their age can't be
// judged.
class PersonsWithoutDeathDateCreator : public ToDoWizardCreator
{
public:
    static inline const QString ClassName = QStringLiteral("ToDoWizardPersonsWithoutDeathDateCreator");
    QString configurationClassName() const override { return ClassName; }
    QString candidateEntityName() const override { return QStringLiteral("Person"); }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override
    {
        return {{QStringLiteral("minimumYearsSinceBirth"), 110, number("_ToDoWizard_MinimumYearsSinceBirth", 1, 200)}};
    }
    QString localizedExplanation() const override
    {
        // The text quotes the current option, so it reads correctly only on a creator whose stored
        // values have been loaded.
        return text(QStringLiteral("_ToDoWizard_DeathDate_Explanation"))
            .arg(value(QStringLiteral("minimumYearsSinceBirth")).toInt());
    }
    QString toDoTitleForObject(const BaseObject *object) const override
    {
        return text(QStringLiteral("_ToDoWizard_DeathDate_ToDoTitle")).arg(static_cast<const Person *>(object)->fullName());
    }
    Work prepareQuery(ManagedObjectContext *context, ObjectList *candidates) const override
    {
        const int minimumYears = value(QStringLiteral("minimumYearsSinceBirth")).toInt();
        // Read once here and captured, so one query judges all its persons by the same year.
        const int thisYear = QDate::currentDate().year();
        // Birth year (0 unknown) and whether a death date is known.
        std::vector<std::pair<int, bool>> data;
        const QSet<const BaseObject *> skipped = objectsWithOwnToDo(context);
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
            auto *person = static_cast<Person *>(object);
            if (person->isDeleted() || skipped.contains(person))
                continue;
            const QDate birth = person->cachedBirthDateAsDate();
            candidates->push_back(person);
            // Zero is free to mean unknown because QDate has no year 0.
            data.emplace_back(birth.isValid() ? birth.year() : 0,
                              !person->value(QStringLiteral("cached_deathDate")).toString().trimmed().isEmpty());
        }
        // Only years are compared, not days. With a minimum of 110 and the current year 2010, a
        // birth in 1900 gives 110 and is picked, while one in 1901 gives 109 and is not.
        return [data, minimumYears, thisYear] {
            std::vector<int> indexes;
            for (size_t i = 0; i < data.size(); ++i)
                if (data[i].first && !data[i].second && thisYear - data[i].first >= minimumYears)
                    indexes.push_back(int(i));
            return indexes;
        };
    }
};

// Works backwards: it first collects the persons reached by a citation, then flags the persons
// outside that set. With the option on, a citation on a person's event or fact counts for the
// person too.
class PersonsWithoutSourcesCreator : public ToDoWizardCreator
{
public:
    static inline const QString ClassName = QStringLiteral("ToDoWizardPersonsWithoutSourcesCreator");
    QString configurationClassName() const override { return ClassName; }
    QString candidateEntityName() const override { return QStringLiteral("Person"); }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override
    {
        return {{QStringLiteral("countEventSources"), true, checkbox("_ToDoWizard_CountEventSources")}};
    }
    QString localizedExplanation() const override { return text(QStringLiteral("_ToDoWizard_Sources_Explanation")); }
    QString toDoTitleForObject(const BaseObject *object) const override
    {
        return text(QStringLiteral("_ToDoWizard_Sources_ToDoTitle")).arg(static_cast<const Person *>(object)->fullName());
    }
    Work prepareQuery(ManagedObjectContext *context, ObjectList *candidates) const override
    {
        const bool countEvents = value(QStringLiteral("countEventSources")).toBool();
        // The persons some citation supports, found from the citations (far fewer lookups than
        // visiting every event of every person).
        QSet<const BaseObject *> sourced;
        for (BaseObject *relation : context->allObjectsOfEntity(QStringLiteral("SourceRelation"))) {
            // A deleted citation is treated like one without a container, so it supports nobody.
            const BaseObject *container = relation->isDeleted() ? nullptr : relation->toOne(QStringLiteral("sourceContainer"));
            if (!container)
                continue;
            // Citations attached to other kinds of objects fall through both branches and are
            // ignored. An event without a person would put a null into the set, which does no harm
            // because the lookups below use existing persons only.
            if (container->isKindOfEntity(QStringLiteral("Person")))
                sourced.insert(container);
            else if (countEvents && (container->isKindOfEntity(QStringLiteral("PersonEvent")) ||
                                     container->isKindOfEntity(QStringLiteral("PersonFact"))))
                sourced.insert(container->toOne(QStringLiteral("person")));
        }
        std::vector<char> unsupported;
        const QSet<const BaseObject *> skipped = objectsWithOwnToDo(context);
        for (BaseObject *person : context->allObjectsOfEntity(QStringLiteral("Person"))) {
            if (person->isDeleted() || skipped.contains(person))
                continue;
            candidates->push_back(person);
            unsupported.push_back(!sourced.contains(person));
        }
        return [unsupported] {
            std::vector<int> indexes;
            for (size_t i = 0; i < unsupported.size(); ++i)
                if (unsupported[i])
                    indexes.push_back(int(i));
            return indexes;
        };
    }
};

// Picks places that have no coordinate, by default only those that some event or person fact
// refers to.
class PlacesWithoutCoordinatesCreator : public ToDoWizardCreator
{
public:
    static inline const QString ClassName = QStringLiteral("ToDoWizardPlacesWithoutCoordinatesCreator");
    QString configurationClassName() const override { return ClassName; }
    QString candidateEntityName() const override { return QStringLiteral("Place"); }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override
    {
        return {{QStringLiteral("onlyPlacesInUse"), true, checkbox("_ToDoWizard_OnlyPlacesInUse")}};
    }
    QString localizedExplanation() const override { return text(QStringLiteral("_ToDoWizard_Coordinates_Explanation")); }
    QString toDoTitleForObject(const BaseObject *object) const override
    {
        return text(QStringLiteral("_ToDoWizard_Coordinates_ToDoTitle")).arg(object->objectDescription());
    }
    Work prepareQuery(ManagedObjectContext *context, ObjectList *candidates) const override
    {
        const bool onlyInUse = value(QStringLiteral("onlyPlacesInUse")).toBool();
        std::vector<std::pair<bool, bool>> data; // has a coordinate, is in use
        const QSet<const BaseObject *> skipped = objectsWithOwnToDo(context);
        for (BaseObject *place : context->allObjectsOfEntity(QStringLiteral("Place"))) {
            if (place->isDeleted() || skipped.contains(place))
                continue;
            candidates->push_back(place);
            // Both facts are recorded for every candidate and the option is applied later in the
            // work. For example, (false, false) is a place with no coordinate that nothing uses:
            // dropped when onlyInUse is set, picked otherwise.
            data.emplace_back(place->toOne(QStringLiteral("coordinate")) != nullptr,
                              !place->toMany(QStringLiteral("events")).empty() ||
                                  !place->toMany(QStringLiteral("personFacts")).empty());
        }
        return [data, onlyInUse] {
            std::vector<int> indexes;
            for (size_t i = 0; i < data.size(); ++i)
                if (!data[i].first && (!onlyInUse || data[i].second))
                    indexes.push_back(int(i));
            return indexes;
        };
    }
};

// Picks sources that no citation points to. It has no options of its own, so it declares no
// properties.
class SourcesWithoutCitationsCreator : public ToDoWizardCreator
{
public:
    static inline const QString ClassName = QStringLiteral("ToDoWizardSourcesWithoutCitationsCreator");
    QString configurationClassName() const override { return ClassName; }
    QString candidateEntityName() const override { return QStringLiteral("Source"); }
    QString localizedExplanation() const override { return text(QStringLiteral("_ToDoWizard_Citations_Explanation")); }
    QString toDoTitleForObject(const BaseObject *object) const override
    {
        return text(QStringLiteral("_ToDoWizard_Citations_ToDoTitle")).arg(object->objectDescription());
    }
    Work prepareQuery(ManagedObjectContext *context, ObjectList *candidates) const override
    {
        std::vector<char> cited;
        const QSet<const BaseObject *> skipped = objectsWithOwnToDo(context);
        for (BaseObject *source : context->allObjectsOfEntity(QStringLiteral("Source"))) {
            if (source->isDeleted() || skipped.contains(source))
                continue;
            candidates->push_back(source);
            // Unlike the flags of the person creators, this one marks the objects to leave out,
            // and the work below negates it.
            cited.push_back(!source->toMany(QStringLiteral("sourceContainerRelations")).empty());
        }
        return [cited] {
            std::vector<int> indexes;
            for (size_t i = 0; i < cited.size(); ++i)
                if (!cited[i])
                    indexes.push_back(int(i));
            return indexes;
        };
    }
};

// Ties a creator class to its name, title and factory. The title is a function rather than a
// string, so the text is looked up on each call although the list of registrations is built only
// once.
template <typename Creator> ToDoWizardCreator::Registration registration(const char *titleKey)
{
    return {Creator::ClassName, [titleKey] { return text(QLatin1String(titleKey)); },
            [] { return static_cast<ToDoWizardCreator *>(new Creator); }};
}

} // namespace

// --- Creators ------------------------------------------------------------------------------

const QList<ToDoWizardCreator::Registration> &ToDoWizardCreator::registrations()
{
    // The order matters. The first entry is the default and the fallback for unknown names, and
    // the menu separators rely on persons coming before places and places before sources.
    static const QList<Registration> all = {
        registration<PersonsWithoutBirthDateCreator>("_ToDoWizard_BirthDate_Title"),
        registration<PersonsWithoutDeathDateCreator>("_ToDoWizard_DeathDate_Title"),
        registration<PersonsWithoutSourcesCreator>("_ToDoWizard_Sources_Title"),
        registration<PlacesWithoutCoordinatesCreator>("_ToDoWizard_Coordinates_Title"),
        registration<SourcesWithoutCitationsCreator>("_ToDoWizard_Citations_Title"),
    };
    return all;
}

// Gives an empty string for an unknown name. The configuration uses that as its test for whether a
// creator exists, so every registered title must resolve to some text.
QString ToDoWizardCreator::titleForClassName(const QString &className)
{
    for (const Registration &r : registrations())
        if (r.className == className)
            return r.title();
    return {};
}

// Each call makes a new object that the caller must release; an unknown name gives null.
ToDoWizardCreator *ToDoWizardCreator::createCreatorOfClassName(const QString &className)
{
    for (const Registration &r : registrations())
        if (r.className == className)
            return r.make();
    return nullptr;
}

// Matches on the reference and the exact title; the to-do's status plays no part, so a finished
// to-do still holds its object back. Since the title is built afresh from the object, renaming a
// person breaks the match and the person can be offered again.
QSet<const BaseObject *> ToDoWizardCreator::objectsWithOwnToDo(ManagedObjectContext *context) const
{
    // From the to-dos, which are few, rather than from every object.
    QSet<const BaseObject *> objects;
    for (BaseObject *toDo : context->allObjectsOfEntity(QStringLiteral("ToDo"))) {
        if (toDo->isDeleted())
            continue;
        // A to-do can refer to objects of several kinds. The entity test below must come before
        // the title is built, because the person creators cast the object to Person without
        // checking.
        const QString title = static_cast<ToDo *>(toDo)->title();
        for (BaseObject *object : toDo->toMany(QStringLiteral("referencedObjects")))
            if (object->isKindOfEntity(candidateEntityName()) && toDoTitleForObject(object) == title)
                objects.insert(object);
    }
    return objects;
}

// --- Configuration -------------------------------------------------------------------------

QList<ConfigurationPropertyDescription> ToDoWizardConfiguration::propertyDescriptions() const
{
    return {{CurrentCreatorKey, ToDoWizardCreator::registrations().first().className},
            {CreatorOptionsKey, QVariantMap()}};
}

// With separators the result has seven entries: three person creators, an empty name, places, an
// empty name, sources. Without them it has the five names. The check for an empty list keeps a
// separator from coming first.
QStringList ToDoWizardConfiguration::availableCreatorClassNamesIncludingNSNullForSeparators(bool includeSeparators)
{
    QStringList names;
    for (const ToDoWizardCreator::Registration &r : ToDoWizardCreator::registrations()) {
        // Persons first, then places, then sources.
        if (includeSeparators && !names.isEmpty() &&
            (r.className == PlacesWithoutCoordinatesCreator::ClassName ||
             r.className == SourcesWithoutCitationsCreator::ClassName))
            names.append(QString());
        names.append(r.className);
    }
    return names;
}

QString ToDoWizardConfiguration::currentCreatorClassName() const
{
    // The fallback applies to the answer only; the stored value is left as it is.
    const QString name = value(CurrentCreatorKey).toString();
    // A stored name of a creator this program does not have falls back to the first one.
    return ToDoWizardCreator::titleForClassName(name).isEmpty() ? ToDoWizardCreator::registrations().first().className
                                                                : name;
}

// An unknown name is ignored without notice and the former choice stays.
void ToDoWizardConfiguration::setCurrentCreatorClassName(const QString &className)
{
    if (!ToDoWizardCreator::titleForClassName(className).isEmpty())
        setValue(CurrentCreatorKey, className);
}

QString ToDoWizardConfiguration::localizedCurrentCreatorClassNameExplanation() const
{
    // A short-lived creator is made just to produce the text, and the pointer deletes it on every
    // way out. The wizard isn't its delegate, so loading the options here starts no query.
    std::unique_ptr<ToDoWizardCreator, void (*)(ToDoWizardCreator *)> creator(
        ToDoWizardCreator::createCreatorOfClassName(currentCreatorClassName()),
        [](ToDoWizardCreator *c) { delete c; });
    if (!creator)
        return {};
    // Options are nested by creator class name. They are loaded first because an explanation may
    // quote one, as the death date creator does with its number of years.
    creator->setStoredValues(value(CreatorOptionsKey).toMap().value(creator->configurationClassName()).toMap());
    return creator->localizedExplanation();
}

// May be called repeatedly; the check keeps the class from being registered twice.
void ToDoWizardConfiguration::registerClass()
{
    if (!ConfigurationController::isConfigurationClassRegistered(ClassName))
        ConfigurationController::registerConfigurationClass(ClassName, [] { return new ToDoWizardConfiguration; });
}

ToDoWizardConfiguration *ToDoWizardConfiguration::configurationWithStoreType(int storeType,
                                                                             CoreDataPackageController *package,
                                                                             const QString &usageIdentifier)
{
    registerClass();
    return static_cast<ToDoWizardConfiguration *>(
        ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
            ClassName, package, storeType, usageIdentifier));
}

// --- Wizard --------------------------------------------------------------------------------

ToDoWizard::ToDoWizard(ManagedObjectContext *context, ToDoWizardConfiguration *configuration, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_configuration(configuration)
{
    // A wizard without a configuration can exist, but start() then does nothing and no creator is
    // ever made.
    if (m_configuration) {
        m_configuration->increaseUsageCountOfConfiguration();
        m_configuration->addDelegate(this);
    }
}

ToDoWizard::~ToDoWizard()
{
    teardown();
}

void ToDoWizard::start()
{
    if (m_tornDown || !m_configuration)
        return;
    // Set before the creator is made; from here on a changed choice of creator is acted on at
    // once.
    m_started = true;
    updateCreator();
}

void ToDoWizard::updateCreator()
{
    const QString name = m_configuration->currentCreatorClassName();
    // With the same name the creator, its results and any running query are kept, and the
    // delegates are merely told again. This is also what a second start() comes to.
    if (m_creator && name == m_creatorClassName) {
        m_delegates.forEach([this](ToDoWizardDelegate *d) { d->toDoWizardDidUpdateCurrentCreator(this); });
        return;
    }
    if (m_creator) {
        // The wizard stops listening before it gives the creator back, so nothing that happens
        // during the release is taken for a change of options.
        m_creator->removeDelegate(this);
        m_creator->returnConfiguration();
    }
    m_creatorClassName = name;
    m_creator = ToDoWizardCreator::createCreatorOfClassName(name);
    if (m_creator) {
        // The stored options are loaded before the wizard becomes the delegate. The other way
        // round, loading them could look like a user's change, writing them back and starting an
        // extra query.
        m_creator->setStoredValues(
            m_configuration->value(ToDoWizardConfiguration::CreatorOptionsKey).toMap().value(name).toMap());
        m_creator->addDelegate(this);
    }
    // Delegates hear of the new creator before requery clears the former creator's results.
    m_delegates.forEach([this](ToDoWizardDelegate *d) { d->toDoWizardDidUpdateCurrentCreator(this); });
    requery();
}

// Receives changes from two sources, told apart by pointer: the wizard's configuration, where only
// the choice of creator matters, and the current creator, where any property is an option that
// affects the query.
void ToDoWizard::didChangeValueForPropertyName(const QString &propertyName, const QVariant &, const QVariant &,
                                               BaseConfiguration *configuration)
{
    if (m_tornDown)
        return;
    if (configuration == m_configuration) {
        if (propertyName == ToDoWizardConfiguration::CurrentCreatorKey && m_started)
            updateCreator();
        // Writing CreatorOptionsKey further down changes this same configuration. Returning here
        // for every other property keeps that write from setting off another round.
        return;
    }
    if (configuration && configuration == m_creator) {
        // The options are kept with the wizard's configuration, per creator.
        QVariantMap options = m_configuration->value(ToDoWizardConfiguration::CreatorOptionsKey).toMap();
        // The whole map is read, one entry replaced and the map written back, so the options of
        // the other creators are kept.
        options.insert(m_creatorClassName, m_creator->storedValues());
        m_configuration->setValue(ToDoWizardConfiguration::CreatorOptionsKey, options);
        requery();
    }
}

void ToDoWizard::requery()
{
    if (m_tornDown || !m_creator || !m_context)
        return;
    // Each query takes a new number. If query 4 is still running when an option changes, query 5
    // starts, and the result of 4 no longer matches m_generation. The older work isn't
    // interrupted; it runs to its end and is ignored.
    const quint64 generation = ++m_generation; // a running query's result is dropped
    // The query reads the tree on a thread: nothing may be left to read on first use.
    m_context->loadObjectsOnDemand();
    ObjectList candidates;
    ToDoWizardCreator::Work work = m_creator->prepareQuery(m_context, &candidates);
    // When a new query overtakes a running one, the delegates get no second begin. Only the newest
    // query reaches the end call, so begin and end stay paired.
    if (!m_querying) {
        m_querying = true;
        m_delegates.forEach([this](ToDoWizardDelegate *d) { d->toDoWizardDidBeginQuerying(this); });
    }
    // Comes after m_querying is set, so delegates asking now get an empty count text and may not
    // create to-dos.
    setObjects({}, false);
    auto *watcher = new QFutureWatcher<std::vector<int>>(this);
    QPointer<ToDoWizard> self(this);
    // Connected before setFuture, so that work finishing at once isn't missed. The candidates are
    // captured by value because the indexes refer to this very list, and a later query builds its
    // own.
    connect(watcher, &QFutureWatcher<std::vector<int>>::finished, this, [self, watcher, generation, candidates] {
        const std::vector<int> indexes = watcher->result();
        watcher->deleteLater();
        if (self)
            self->finishQuery(generation, candidates, indexes);
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

void ToDoWizard::finishQuery(quint64 generation, const ObjectList &candidates, const std::vector<int> &indexes)
{
    if (m_tornDown || generation != m_generation)
        return;
    ObjectList objects;
    objects.reserve(indexes.size());
    for (int index : indexes) {
        // Maps an index back to its candidate: with candidates A, B, C and indexes 0 and 2, A and
        // C remain. An index outside the list gives null and is dropped.
        BaseObject *object = index >= 0 && size_t(index) < candidates.size() ? candidates[size_t(index)] : nullptr;
        // Objects deleted while the query ran are left out.
        if (object && !object->isDeleted() && object->managedObjectContext() == m_context)
            objects.push_back(object);
    }
    // Cleared before setObjects, because the count text and canCreateToDos both refuse while a
    // query is marked as running.
    m_querying = false;
    setObjects(objects, true);
    m_delegates.forEach([this](ToDoWizardDelegate *d) { d->toDoWizardDidEndQuerying(this); });
}

// The fields are set before any delegate is called, so a delegate can read the new state right
// away. The counted flag tells an empty result from one not known yet.
void ToDoWizard::setObjects(const ObjectList &objects, bool counted)
{
    m_objects = objects;
    m_counted = counted;
    m_delegates.forEach([this](ToDoWizardDelegate *d) {
        d->toDoWizardDidUpdateCountForCurrentCreator(this);
        d->toDoWizardDidUpdateObjectsToBeUsedForToDos(this);
        d->toDoWizardDidUpdateCanCreateToDos(this);
    });
}

QString ToDoWizard::localizedToDoCountForCurrentCreator() const
{
    if (!m_counted || m_querying)
        return {};
    if (m_objects.empty())
        return text(QStringLiteral("_ToDoWizard_NoToDos"));
    if (m_objects.size() == 1)
        return text(QStringLiteral("_ToDoWizard_OneToDo"));
    return text(QStringLiteral("_ToDoWizard_ToDosCountFormat")).arg(m_objects.size());
}

// The conditions mirror the refusals in createToDosWithCompletionHandler, so a button enabled by
// this should not run into an error unless something changes in between.
bool ToDoWizard::canCreateToDos() const
{
    return !m_tornDown && m_counted && !m_querying && !m_creating && !m_objects.empty() && m_context &&
           !m_context->isReadOnly();
}

void ToDoWizard::createToDosWithCompletionHandler(const CreationHandler &handler)
{
    // Calls the handler directly, before the method returns, which is why capturing it by
    // reference is enough. An empty handler is allowed.
    auto answer = [&handler](const ObjectList &created, const Error &error) {
        if (handler)
            handler(created, error);
    };
    // Checked before the context, so a wizard that has been torn down answers busy as well.
    if (m_creating || m_querying || m_tornDown) {
        answer({}, Error(ErrorDomain, BusyError, text(QStringLiteral("_ToDoWizard_BusyError"))));
        return;
    }
    if (!m_context || m_context->isReadOnly()) {
        answer({}, Error(ErrorDomain, ReadOnlyError, text(QStringLiteral("_ToDoWizard_ReadOnlyError"))));
        return;
    }
    // The list dates from the last query, and objects may have been deleted since, so it is
    // filtered again before anything is made.
    ObjectList objects;
    for (BaseObject *object : m_objects)
        if (!object->isDeleted())
            objects.push_back(object);
    if (objects.empty() || !m_creator) {
        answer({}, Error(ErrorDomain, NothingToCreateError, text(QStringLiteral("_ToDoWizard_NothingToCreateError"))));
        return;
    }
    // Stays set while the to-dos are made, so a call coming from a notification on the way gets
    // the busy error instead of making them twice.
    m_creating = true;
    // Both types are optional. If the database lacks one, the to-dos are made without that status
    // or type.
    ConclusionType *open = m_context->findConclusionTypeForIdentifier(QStringLiteral("_ToDoStatus_Open"));
    ConclusionType *research = m_context->findConclusionTypeForIdentifier(QStringLiteral("_ToDoType_Research"));
    ObjectList created;
    created.reserve(objects.size());
    // Every to-do made before endUndoGrouping belongs to one undo step. The refusals all come
    // earlier, so no return can leave the group open.
    m_context->beginUndoGrouping(text(QStringLiteral("_ToDoWizard_CreateAction")));
    for (BaseObject *object : objects) {
        auto *toDo = static_cast<ToDo *>(m_context->createNewToDo());
        // The title and the reference added below are what objectsWithOwnToDo compares later.
        // Setting either differently would let the next query offer the same object again.
        toDo->setTitle(m_creator->toDoTitleForObject(object));
        if (open)
            toDo->setToOne(QStringLiteral("statusConclusionType"), open);
        if (research)
            toDo->setToOne(QStringLiteral("typeConclusionType"), research);
        toDo->addToMany(QStringLiteral("referencedObjects"), object);
        created.push_back(toDo);
    }
    m_context->endUndoGrouping();
    m_context->closeUndoGroup();
    m_context->processPendingChanges();
    // What was just made is not offered again.
    setObjects({}, true);
    // Reset before the handler runs, so the handler may query again or call back into the wizard
    // without getting the busy error.
    m_creating = false;
    answer(created, Error());
}

// Can be called early by the owner and again from the destructor; the second call does nothing.
// Afterwards the wizard can't be started again.
void ToDoWizard::teardown()
{
    if (m_tornDown)
        return;
    // Set first, so that any change reported while the creator and configuration are being
    // released is ignored.
    m_tornDown = true;
    // A query still on its worker thread now carries an outdated number, so its result is dropped
    // when it arrives.
    ++m_generation;
    if (m_creator) {
        m_creator->removeDelegate(this);
        m_creator->returnConfiguration();
        m_creator = nullptr;
    }
    if (m_configuration) {
        // The same order as for the creator: stop listening, give back the use taken in the
        // constructor, then clear the pointer so it can't be used again.
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
        m_configuration = nullptr;
    }
}
