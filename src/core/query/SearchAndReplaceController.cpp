/*
 * Finds the objects of one entity whose value matches a search, and replaces that value in the
 * selected ones as a single undo step. A static table gives an entity its actions; an action holds
 * the relationship path from an object to its targets and the key of the value there, and both
 * searching and replacing read it. Setters of search options end in changedSearch(), which
 * rebuilds the matcher and then the found list, while setters of replace options just report to
 * the delegate. performReplace() walks the found list, asks replacementValueForTarget() for the
 * new value of a target, writes it and searches again.
 */
#include "SearchAndReplaceController.h"

#include "TextMatcher.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Predicate.h"
#include "platform/L10n.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

namespace {

QString scopesText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreScopes"));
}

using A = SearchAndReplaceAction;

} // namespace

// The actions of every entity, built once.
struct SearchAndReplaceActionTable
{
    static SearchAndReplaceActionPtr make(const char *identifier, int type, QStringList path,
                                          const char *key, const char *objectEntity = "",
                                          A::Choices choices = A::Choices::None,
                                          const char *choiceEntity = "")
    {
        auto action = std::make_shared<A>();
        action->m_identifier = QString::fromLatin1(identifier);
        // Person_Gender becomes _Scopes_SearchAndReplaceAction_Person_Gender, the key
        // localizedActionName() looks up, so a new identifier needs a text under such a key.
        action->m_titleKey =
            QStringLiteral("_Scopes_SearchAndReplaceAction_") + action->m_identifier;
        action->m_type = type;
        action->m_targetPath = std::move(path);
        action->m_valueKey = QString::fromLatin1(key);
        action->m_objectEntityName = QString::fromLatin1(objectEntity);
        action->m_choices = choices;
        action->m_choiceEntityName = QString::fromLatin1(choiceEntity);
        return action;
    }
    // Marks the action it was given and returns the same pointer, so it can wrap make() inside a
    // push_back().
    static SearchAndReplaceActionPtr separated(SearchAndReplaceActionPtr action)
    {
        action->m_separatorAfter = true;
        return action;
    }
    // The empty path makes the object its own target: the action works on the labels assigned to
    // the object itself.
    static SearchAndReplaceActionPtr labels(const char *identifier)
    {
        return make(identifier, A::SelectionType, {}, "assignedLabels", "", A::Choices::Labels,
                    "Label");
    }
    // The date, description, type and place of events (or facts) reached over the path.
    static void addEventActions(std::vector<SearchAndReplaceActionPtr> &list, const char *prefix,
                                const QStringList &path, const char *typeEntity,
                                const char *descriptionKey)
    {
        const QString p = QString::fromLatin1(prefix);
        // The prefix brings its own underscore where one is wanted: "Family_Event" gives
        // Family_EventType, "PersonEvent_" gives PersonEvent_Type. The byte array returned here
        // lives until the end of the full expression, long enough for make() to copy it into a
        // QString.
        auto id = [&](const char *what) { return (p + QLatin1String(what)).toLatin1(); };
        list.push_back(make(id("Type").constData(), A::SelectionType, path, "conclusionType", "",
                            A::Choices::ConclusionType, typeEntity));
        list.push_back(make(id("Date").constData(), A::TextType, path, "date"));
        list.push_back(make(id("Description").constData(), A::TextType, path, descriptionKey));
        list.push_back(separated(
            make(id("Place").constData(), A::ObjectType, path, "assignedPlace", "Place")));
    }

    // The order within a list matters: the first action is the default that setEntityName() takes
    // with front(), so an entity that can be chosen must not have an empty list.
    QHash<QString, std::vector<SearchAndReplaceActionPtr>> byEntity;

    SearchAndReplaceActionTable()
    {
        const QStringList events{QStringLiteral("events")};
        // Inserting another key into the hash may move its values, so a reference such as this one
        // must not be used after the next entity is opened. The blocks below finish with one
        // entity before they touch the next.
        auto &person = byEntity[QStringLiteral("Person")];
        person.push_back(make("Person_FirstName", A::TextType, {}, "firstName"));
        person.push_back(make("Person_LastName", A::TextType, {}, "lastName"));
        person.push_back(make("Person_NameMiddle", A::TextType, {}, "nameMiddle"));
        person.push_back(make("Person_NamePrefix", A::TextType, {}, "namePrefix"));
        person.push_back(separated(make("Person_NameSuffix", A::TextType, {}, "nameSuffix")));
        person.push_back(
            make("Person_Gender", A::SelectionType, {}, "gender", "", A::Choices::Gender));
        person.push_back(separated(labels("Person_Label")));
        person.push_back(
            make("Person_EventPlace", A::ObjectType, events, "assignedPlace", "Place"));
        person.push_back(make("Person_CitationSource", A::ObjectType,
                              {QStringLiteral("sourceRelations")}, "source", "Source"));

        auto &family = byEntity[QStringLiteral("Family")];
        addEventActions(family, "Family_Event", events, "ConclusionFamilyEventType",
                        "eventDescription");
        family.push_back(labels("Family_Label"));

        addEventActions(byEntity[QStringLiteral("PersonEvent")], "PersonEvent_", {},
                        "ConclusionPersonEventType", "eventDescription");
        addEventActions(byEntity[QStringLiteral("FamilyEvent")], "FamilyEvent_", {},
                        "ConclusionFamilyEventType", "eventDescription");
        auto &fact = byEntity[QStringLiteral("PersonFact")];
        addEventActions(fact, "PersonFact_", {}, "ConclusionPersonFactType", "factDescription");
        // Goes in behind the type, which addEventActions() puts first, giving the order type,
        // value, date, description, place. A change of the order there moves this entry too.
        fact.insert(fact.begin() + 1, make("PersonFact_Value", A::TextType, {}, "value"));

        auto &place = byEntity[QStringLiteral("Place")];
        place.push_back(make("Place_Name", A::TextType, {}, "placeName"));
        // The value sits on the place's details, but the object listed as found is still the
        // place; one matching detail is enough.
        place.push_back(
            make("Place_DetailName", A::TextType, {QStringLiteral("placeDetails")}, "name"));

        auto &source = byEntity[QStringLiteral("Source")];
        source.push_back(make("Source_Title", A::TextType, {}, "title"));
        source.push_back(separated(
            make("Source_Repository", A::ObjectType, {}, "repository", "SourceRepository")));
        source.push_back(labels("Source_Label"));

        byEntity[QStringLiteral("BaseMedia")].push_back(
            make("BaseMedia_Title", A::TextType, {}, "title"));
    }

    static const SearchAndReplaceActionTable &shared()
    {
        // Built on the first call and constant from then on. Controllers share these action
        // objects, which is why setSearchAndReplaceAction() can recognise an action by its
        // address.
        static const SearchAndReplaceActionTable table;
        return table;
    }
};

// --- SearchAndReplaceAction ---------------------------------------------------------------------

QString SearchAndReplaceAction::localizedActionName() const
{
    return scopesText(m_titleKey);
}

// The first key is the default that the controller picks when the current key no longer fits.
// Labels are the one selection with several keys, since an object can hold many of them, while
// gender and type hold a single value that can just be set.
QStringList SearchAndReplaceAction::replaceActionKeys() const
{
    using C = SearchAndReplaceController;
    switch (m_type) {
    case TextType:
        return {C::ReplaceMatchKey, C::ReplaceWholeValueKey, C::PrependKey, C::AppendKey};
    case ObjectType:
        return {C::ReplaceByKey};
    case SelectionType:
        if (m_choices == Choices::Labels)
            return {C::SetKey, C::AddKey, C::RemoveKey};
        return {C::SetKey};
    }
    return {};
}

namespace {

// The objects of a choice entity sorted by their display name.
ObjectList sortedChoiceObjects(ManagedObjectContext *context, const QString &entityName)
{
    // Without a context the list is empty, and so are the choices built from it.
    ObjectList objects = context ? context->allObjectsOfEntity(entityName) : ObjectList();
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](BaseObject *o) { return o->isDeleted(); }),
                  objects.end());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The names are read once per object before sorting rather than in each comparison. Names that
    // differ only in case compare as equal, and the stable sort leaves those in the order they
    // came in.
    std::vector<std::pair<QString, BaseObject *>> named;
    named.reserve(objects.size());
    for (BaseObject *o : objects)
        named.emplace_back(o->objectDescription(), o);
    std::stable_sort(named.begin(), named.end(), [&](const auto &a, const auto &b) {
        return collator.compare(a.first, b.first) < 0;
    });
    // Both lists have the same length, as one name was added per object, so the sorted order can
    // be written back in place.
    for (size_t i = 0; i < named.size(); ++i)
        objects[i] = named[i].second;
    return objects;
}

// Serves the search and the replace choices, which differ only in keyName. The value under that
// key has the form the controller compares later: for a gender its number as text, read back with
// toInt(), for labels and types the unique ID, resolved by objectForSelectionKey().
QList<QVariantMap> selectionItems(SearchAndReplaceAction::Choices choices,
                                  const QString &entityName, ManagedObjectContext *context,
                                  const QString &keyName)
{
    QList<QVariantMap> items;
    if (choices == SearchAndReplaceAction::Choices::Gender) {
        const std::pair<int, const char *> genders[] = {
            {Person::Male, "_EditPerson_GenderMale"},
            {Person::Female, "_EditPerson_GenderFemale"},
            {Person::Intersex, "_EditPerson_GenderIntersex"},
            {Person::UnknownGender, "_EditPerson_GenderUnknown"}};
        for (const auto &[gender, titleKey] : genders) {
            items.append({{QStringLiteral("ItemTitle"),
                           L10n::core(QString::fromLatin1(titleKey), QStringLiteral("CoreEdit"))},
                          {keyName, QString::number(gender)}});
        }
        return items;
    }
    for (BaseObject *o : sortedChoiceObjects(context, entityName))
        items.append(
            {{QStringLiteral("ItemTitle"), o->objectDescription()}, {keyName, o->uniqueID()}});
    return items;
}

} // namespace

QList<QVariantMap>
SearchAndReplaceAction::searchSelectionItemInformationsForSearchAndReplaceController(
    SearchAndReplaceController *controller) const
{
    return selectionItems(m_choices, m_choiceEntityName,
                          controller ? controller->managedObjectContext() : nullptr,
                          QStringLiteral("SelectionKey"));
}

QList<QVariantMap>
SearchAndReplaceAction::replaceSelectionItemInformationsForSearchAndReplaceController(
    SearchAndReplaceController *controller) const
{
    return selectionItems(m_choices, m_choiceEntityName,
                          controller ? controller->managedObjectContext() : nullptr,
                          QStringLiteral("ReplaceKey"));
}

// Follows the path one key at a time, with the objects reached so far as the start of the next
// step. A person with three events, one of them deleted, gives two targets for the path "events".
// Targets are appended and the list is not cleared, so a caller that reuses it must clear it
// first. There is no check for duplicates: an object reached twice is listed twice.
void SearchAndReplaceAction::collectTargets(BaseObject *object,
                                            std::vector<BaseObject *> &targets) const
{
    if (!object || object->isDeleted())
        return;
    if (m_targetPath.isEmpty()) {
        targets.push_back(object); // the object's own value
        return;
    }
    std::vector<BaseObject *> level{object};
    for (const QString &key : m_targetPath) {
        std::vector<BaseObject *> next;
        const RelationshipDescription *rel = nullptr;
        for (BaseObject *o : level) {
            if (!rel || o->entity()->relationship(key) != rel)
                rel = o->entity()->relationship(key);
            // An object whose entity has no relationship of this name adds nothing, and the others
            // on the level still count.
            if (!rel)
                continue;
            if (rel->toMany) {
                for (BaseObject *t : o->toMany(rel))
                    if (!t->isDeleted())
                        next.push_back(t);
            } else if (BaseObject *t = o->toOne(rel); t && !t->isDeleted()) {
                next.push_back(t);
            }
        }
        level = std::move(next);
    }
    targets.insert(targets.end(), level.begin(), level.end());
}

// An unknown entity gives a shared empty list, so the returned reference stays valid either way.
// Callers that go on to use front() have to make sure of the name first, since front() of an empty
// vector is undefined.
const std::vector<SearchAndReplaceActionPtr> &
SearchAndReplaceAction::actionsForEntityName(const QString &entityName)
{
    static const std::vector<SearchAndReplaceActionPtr> none;
    const auto &table = SearchAndReplaceActionTable::shared().byEntity;
    const auto it = table.constFind(entityName);
    return it == table.constEnd() ? none : *it;
}

// --- SearchAndReplaceController -----------------------------------------------------------------

SearchAndReplaceController::SearchAndReplaceController(ManagedObjectContext *context)
    : m_context(context)
{
    // m_entityName must already name an entity of the table here. The constructor sets up the
    // default action and the matcher but runs no search.
    m_action = SearchAndReplaceAction::actionsForEntityName(m_entityName).front();
    m_replaceActionKey = m_action->replaceActionKeys().value(0);
    rebuildMatcher();
}

SearchAndReplaceController::~SearchAndReplaceController()
{
    teardown();
}

// May be called ahead of the destructor, which calls it again; the flag turns the second call into
// nothing. With the delegate cleared, later changes go unreported, as the calls to it in this
// class test the pointer first.
void SearchAndReplaceController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegate = nullptr;
}

// A name listed here needs at least one action in SearchAndReplaceActionTable: the setters check
// against this list and then take the first action without testing for an empty one.
QStringList SearchAndReplaceController::supportedEntityNames()
{
    return {QStringLiteral("Person"),      QStringLiteral("Family"),
            QStringLiteral("PersonEvent"), QStringLiteral("FamilyEvent"),
            QStringLiteral("PersonFact"),  QStringLiteral("Place"),
            QStringLiteral("Source"),      QStringLiteral("BaseMedia")};
}

QString SearchAndReplaceController::localizedEntityName(const QString &entityName)
{
    return scopesText(QStringLiteral("_Scopes_Entity_") + entityName);
}

QString SearchAndReplaceController::localizedNameForReplaceActionKey(const QString &key)
{
    return scopesText(QStringLiteral("_Scopes_SearchAndReplace_ReplaceAction_") + key);
}

// Choosing the current entity again does nothing, so a preset for it stays in force.
void SearchAndReplaceController::setEntityName(const QString &entityName)
{
    if (entityName == m_entityName || !supportedEntityNames().contains(entityName))
        return;
    // The name has to change before the action, because setSearchAndReplaceAction() accepts only
    // actions of the current entity. The preset has to go before it as well, because that call
    // already runs the new search.
    m_entityName = entityName;
    m_hasPreset = false;
    m_preset.clear();
    setSearchAndReplaceAction(
        SearchAndReplaceAction::actionsForEntityName(entityName).front().get());
    if (m_delegate)
        m_delegate->searchAndReplaceControllerChangedEntity(this);
}

// Limits the search to the given objects, leaving out null and deleted ones and those of another
// entity. The preset stays in force until another entity is set.
void SearchAndReplaceController::setPresetObjectsToSearchAndReplace(const ObjectList &objects,
                                                                    const QString &entityName)
{
    if (!supportedEntityNames().contains(entityName))
        return;
    const bool entityChanged = entityName != m_entityName;
    m_entityName = entityName;
    // A flag of its own, as an empty preset is still a preset: if no object passes the filter
    // below, the search finds nothing instead of going through all objects of the entity.
    m_hasPreset = true;
    m_preset.clear();
    for (BaseObject *o : objects)
        if (o && !o->isDeleted() && o->isKindOfEntity(entityName))
            m_preset.push_back(o);
    // A new entity needs a new action, and setting it runs the search. With the same entity the
    // chosen action stays and the search has to be started here.
    if (entityChanged)
        setSearchAndReplaceAction(
            SearchAndReplaceAction::actionsForEntityName(entityName).front().get());
    else
        changedSearch();
    if (m_delegate)
        m_delegate->searchAndReplaceControllerChangedEntity(this);
}

const std::vector<SearchAndReplaceActionPtr> &
SearchAndReplaceController::availableSearchAndReplaceActions() const
{
    return SearchAndReplaceAction::actionsForEntityName(m_entityName);
}

// The raw pointer is only compared with the actions of the current entity; the shared pointer kept
// comes from that list. Null or an action of another entity changes nothing.
void SearchAndReplaceController::setSearchAndReplaceAction(SearchAndReplaceAction *action)
{
    if (!action)
        return;
    SearchAndReplaceActionPtr found;
    for (const SearchAndReplaceActionPtr &a : availableSearchAndReplaceActions())
        if (a.get() == action)
            found = a;
    if (!found)
        return;
    const bool typeChanged = !m_action || m_action->type() != found->type();
    // Both flags compare with the old action, so they must be worked out before m_action is
    // replaced. Going from Person_Gender to Person_Label drops the chosen keys, since a gender
    // number is no label ID. Going from Person_FirstName to Person_LastName drops nothing, and the
    // search and replace texts are kept in either case.
    const bool choicesChanged = !m_action || m_action->choices() != found->choices() ||
                                m_action->objectEntityName() != found->objectEntityName();
    m_action = found;
    if (choicesChanged) {
        m_searchObject = nullptr;
        m_replaceObject = nullptr;
        m_searchSelectionKey.clear();
        m_replaceSelectionKey.clear();
    }
    // Within one type the key stays if the new action offers it. From labels with AddKey to gender
    // it falls back to SetKey, the sole key there.
    if (typeChanged || !m_action->replaceActionKeys().contains(m_replaceActionKey))
        m_replaceActionKey = m_action->replaceActionKeys().value(0);
    changedSearch();
    reportReplaceOptions();
}

// An unknown entity falls back to Person, an unknown identifier to the first action of the entity.
void SearchAndReplaceController::selectSearchAndReplaceActionWithIdentifier(
    const QString &identifier, const QString &entityName)
{
    const QString entity =
        supportedEntityNames().contains(entityName) ? entityName : QStringLiteral("Person");
    if (entity != m_entityName)
        setEntityName(entity);
    const auto &actions = availableSearchAndReplaceActions();
    SearchAndReplaceAction *chosen = actions.front().get();
    for (const SearchAndReplaceActionPtr &a : actions)
        if (a->actionIdentifier() == identifier)
            chosen = a.get();
    // setEntityName() has already chosen the first action and searched with it, so a second search
    // is run only for a different one.
    if (chosen != m_action.get())
        setSearchAndReplaceAction(chosen);
}

void SearchAndReplaceController::setTextComparisonMode(int mode)
{
    // The mode is later used as an index into the table in rebuildMatcher(), so a value outside
    // the range must not get through.
    if (mode < Like || mode > RegularExpression || mode == m_textComparisonMode)
        return;
    m_textComparisonMode = mode;
    changedSearch();
}

void SearchAndReplaceController::setTextSearchCaseInsensitive(bool on)
{
    if (on == m_caseInsensitive)
        return;
    m_caseInsensitive = on;
    changedSearch();
}

void SearchAndReplaceController::setTextSearchDiacriticInsensitive(bool on)
{
    if (on == m_diacriticInsensitive)
        return;
    m_diacriticInsensitive = on;
    changedSearch();
}

void SearchAndReplaceController::setSearchString(const QString &text)
{
    // An equal text returns early because changedSearch() goes through all candidates again; the
    // other search setters do the same.
    if (text == m_searchString)
        return;
    m_searchString = text;
    changedSearch();
}

void SearchAndReplaceController::setSearchObject(BaseObject *object)
{
    if (object == m_searchObject)
        return;
    m_searchObject = object;
    changedSearch();
}

void SearchAndReplaceController::setSearchSelectionKey(const QString &key)
{
    if (key == m_searchSelectionKey)
        return;
    m_searchSelectionKey = key;
    changedSearch();
}

// With update set, a key that the action does not offer is replaced by its first one. The delegate
// is not told about that, unlike in setReplaceActionKey().
QStringList
SearchAndReplaceController::returnAvailableReplaceActionKeysAndUpdateSelectedReplaceActionKey(
    bool update)
{
    const QStringList keys = m_action ? m_action->replaceActionKeys() : QStringList();
    if (update && !keys.isEmpty() && !keys.contains(m_replaceActionKey))
        m_replaceActionKey = keys.front();
    return keys;
}

void SearchAndReplaceController::setReplaceActionKey(const QString &key)
{
    // Keys the current action does not offer are refused, so RemoveKey cannot be set for a text
    // action. Replace options have no say in what is found, which is why no search follows.
    if (key == m_replaceActionKey || !m_action || !m_action->replaceActionKeys().contains(key))
        return;
    m_replaceActionKey = key;
    reportReplaceOptions();
}

void SearchAndReplaceController::setReplaceString(const QString &text)
{
    if (text == m_replaceString)
        return;
    m_replaceString = text;
    reportReplaceOptions();
}

void SearchAndReplaceController::setReplaceObject(BaseObject *object)
{
    if (object == m_replaceObject)
        return;
    m_replaceObject = object;
    reportReplaceOptions();
}

void SearchAndReplaceController::setReplaceSelectionKey(const QString &key)
{
    if (key == m_replaceSelectionKey)
        return;
    m_replaceSelectionKey = key;
    reportReplaceOptions();
}

// The selection is independent of the found list and is not trimmed when that changes.
// performReplace() works on objects that are in both.
void SearchAndReplaceController::setSelectedObjects(const QSet<BaseObject *> &objects)
{
    if (objects == m_selected)
        return;
    m_selected = objects;
    if (m_delegate)
        m_delegate->selectedObjectsChangedForSearchAndReplaceController(this);
}

void SearchAndReplaceController::openObjectInEdit(BaseObject *object)
{
    if (m_delegate && object && !object->isDeleted())
        m_delegate->searchAndReplaceControllerWantsDelegateToOpenObjectInEdit(this, object);
}

void SearchAndReplaceController::reportReplaceOptions()
{
    if (m_delegate)
        m_delegate->searchAndReplaceControllerChangedReplaceOptions(this);
}

// Leaves no matcher for an empty search text or an action that is not about text. targetMatches()
// takes a missing matcher as no match, so an empty text finds nothing rather than everything.
void SearchAndReplaceController::rebuildMatcher()
{
    m_matcher.reset();
    m_searchStringError.clear();
    if (!m_action || m_action->type() != SearchAndReplaceAction::TextType ||
        m_searchString.isEmpty())
        return;
    // Must keep the order of the controller's modes from Like to RegularExpression, as the mode is
    // the index.
    static const TextMatcher::Mode modes[] = {
        TextMatcher::Mode::Like, TextMatcher::Mode::BeginsWith, TextMatcher::Mode::Contains,
        TextMatcher::Mode::EndsWith, TextMatcher::Mode::MatchesRegularExpression};
    const int options = (m_caseInsensitive ? Predicate::CaseInsensitive : 0) |
                        (m_diacriticInsensitive ? Predicate::DiacriticInsensitive : 0);
    m_matcher = std::make_unique<TextMatcher>(modes[m_textComparisonMode], m_searchString, options);
    // An invalid matcher is kept along with its message. Whoever uses it has to ask isValid(), as
    // targetMatches() and optionsValidForSearchAndReplace() do.
    if (!m_matcher->isValid())
        m_searchStringError = m_matcher->errorMessage();
}

// The matcher comes first because the search uses it, and the delegate last so that it sees the
// new state. It gets two calls: the changed objects from the update, then the changed search
// options.
void SearchAndReplaceController::changedSearch()
{
    rebuildMatcher();
    updateObjectsToSearchAndReplace();
    if (m_delegate)
        m_delegate->searchAndReplaceControllerChangedSearchOptions(this);
}

// Null stands for an empty key, an ID that names nothing and an object deleted since it was
// chosen. Gender keys are numbers and are not looked up here.
BaseObject *SearchAndReplaceController::objectForSelectionKey(const QString &key) const
{
    if (key.isEmpty() || !m_context)
        return nullptr;
    BaseObject *o = m_context->objectForUniqueID(key);
    return o && !o->isDeleted() ? o : nullptr;
}

// The test for one target, used by the search and again when replacing. It expects m_action to be
// set.
bool SearchAndReplaceController::targetMatches(BaseObject *target) const
{
    const QString &key = m_action->valueKey();
    switch (m_action->type()) {
    case SearchAndReplaceAction::TextType:
        return m_matcher && m_matcher->isValid() &&
               m_matcher->matches(target->value(key).toString());
    case SearchAndReplaceAction::ObjectType:
        // Without the test for null, targets that have no object set would count as matches when
        // nothing was chosen.
        return m_searchObject && target->toOne(key) == m_searchObject;
    case SearchAndReplaceAction::SelectionType:
        // toInt() turns an empty key into 0, which would match a gender value that is 0 or not
        // set.
        if (m_searchSelectionKey.isEmpty())
            return false;
        switch (m_action->choices()) {
        case SearchAndReplaceAction::Choices::Gender:
            return target->value(key).toInt() == m_searchSelectionKey.toInt();
        case SearchAndReplaceAction::Choices::Labels: {
            BaseObject *label = objectForSelectionKey(m_searchSelectionKey);
            const ObjectList &labels = target->toMany(key);
            return label && std::find(labels.begin(), labels.end(), label) != labels.end();
        }
        case SearchAndReplaceAction::Choices::ConclusionType: {
            BaseObject *type = objectForSelectionKey(m_searchSelectionKey);
            // A type deleted in the meantime resolves to null and must not match targets without a
            // type.
            return type && target->toOne(key) == type;
        }
        case SearchAndReplaceAction::Choices::None:
            return false;
        }
    }
    return false;
}

void SearchAndReplaceController::updateObjectsToSearchAndReplace()
{
    updateObjectsToSearchAndReplaceAmong(m_hasPreset ? m_preset
                                         : m_context ? m_context->allObjectsOfEntity(m_entityName)
                                                     : ObjectList());
}

void SearchAndReplaceController::updateObjectsToSearchAndReplaceAmong(const ObjectList &candidates)
{
    // Cleared before the candidates are read, so the list passed in must not be m_found itself;
    // performReplace() hands over a copy.
    m_found.clear();
    if (m_action && m_context) {
        // The step limit bounds one text, the deadline all of them: the search stops at the
        // first text over the limit, or when the time is up, and says so.
        EvaluationDeadline deadline(m_deadlineMilliseconds);
        std::vector<BaseObject *> targets;
        for (BaseObject *object : candidates) {
            // Checked before each object. What was found up to then stays in the list, so after a
            // stop the result may be incomplete.
            if ((m_matcher && m_matcher->hitLimit()) || deadline.expired())
                break;
            if (object->isDeleted())
                continue;
            targets.clear();
            m_action->collectTargets(object, targets);
            // One matching target is enough to list the object. Its other targets may not match,
            // which is why replacing tests them one by one.
            if (std::any_of(targets.begin(), targets.end(),
                            [this](BaseObject *t) { return targetMatches(t); }))
                m_found.push_back(object);
        }
        // A message already there, such as the one for an invalid pattern, is kept. If both bounds
        // were reached, the one about the pattern wins.
        if (m_searchStringError.isEmpty() && m_matcher && m_matcher->hitLimit())
            m_searchStringError =
                scopesText(QStringLiteral("_Scopes_SearchAndReplace_PatternTooComplex"));
        else if (m_searchStringError.isEmpty() && deadline.exceeded())
            m_searchStringError =
                scopesText(QStringLiteral("_Scopes_SearchAndReplace_SearchTookTooLong"));
    }
    if (m_delegate)
        m_delegate->objectsToSearchAndReplaceChangedForSearchAndReplaceController(this);
}

// The condition for performReplace() to do anything. An empty replacement text is allowed and
// removes the matches. For selections the search key is needed even with AddKey or RemoveKey,
// because it decides which objects are concerned.
bool SearchAndReplaceController::optionsValidForSearchAndReplace() const
{
    if (!m_action || !m_context || m_context->isReadOnly() || m_selected.isEmpty())
        return false;
    switch (m_action->type()) {
    case SearchAndReplaceAction::TextType:
        // A text search that was cut short has set an error message, so its incomplete list cannot
        // be replaced.
        return m_matcher && m_matcher->isValid() && !m_matcher->hitLimit() &&
               m_searchStringError.isEmpty();
    case SearchAndReplaceAction::ObjectType:
        return m_searchObject && m_replaceObject && m_searchObject != m_replaceObject;
    case SearchAndReplaceAction::SelectionType:
        if (m_searchSelectionKey.isEmpty() || m_replaceSelectionKey.isEmpty())
            return false;
        // A gender key is a number and names no object; a label or type must still exist.
        return m_action->choices() == SearchAndReplaceAction::Choices::Gender ||
               objectForSelectionKey(m_replaceSelectionKey) != nullptr;
    }
    return false;
}

namespace {

// The replacement text of one match: $1 to $9 stand for the groups of a regular expression,
// \$ for a dollar sign.
QString expandReplacement(const QString &replacement, const QString &original,
                          const TextMatcher::Match &match, bool regularExpression)
{
    // In the other modes the replacement is taken literally, so "$1" stays "$1".
    if (!regularExpression)
        return replacement;
    QString out;
    out.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        // Tested before the groups, so that \$1 comes out as the text $1. A backslash before
        // another character is copied as it is.
        if (c == u'\\' && i + 1 < replacement.size() && replacement[i + 1] == u'$') {
            out.append(u'$');
            ++i;
        } else if (c == u'$' && i + 1 < replacement.size() && replacement[i + 1] >= u'1' &&
                   replacement[i + 1] <= u'9') {
            // A single digit is read: $10 is group 1 followed by a 0, and $0 stays as text. With
            // groups "Smith" and "John", "$2 $1" gives "John Smith". A group that does not exist
            // or took no part in the match adds nothing.
            const size_t group = size_t(replacement[i + 1].unicode() - u'0');
            if (group < match.groups.size() && match.groups[group].first >= 0)
                out.append(original.mid(match.groups[group].first,
                                        match.groups[group].second - match.groups[group].first));
            ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace

// An invalid QVariant means that this target needs no change, because it does not match or already
// has the new value. Nothing is written here; performReplace() does that with the result.
QVariant SearchAndReplaceController::replacementValueForTarget(BaseObject *target) const
{
    if (!m_action || !target)
        return {};
    const bool rangesMatch = m_action->type() == SearchAndReplaceAction::TextType &&
                             m_replaceActionKey == ReplaceMatchKey && m_matcher &&
                             m_matcher->isValid();
    // An object is found through any one of its targets. Of a person's three events, those at
    // another place than the searched one must be left alone.
    if (!rangesMatch && !targetMatches(target))
        return {};
    const QString &key = m_action->valueKey();
    switch (m_action->type()) {
    case SearchAndReplaceAction::TextType: {
        const QString value = target->value(key).toString();
        QString result;
        if (m_replaceActionKey == ReplaceMatchKey) {
            // The ranges are the match: no separate test first.
            const std::vector<TextMatcher::Match> matches = m_matcher->matchRanges(value);
            if (matches.empty())
                return {};
            const bool regex = m_textComparisonMode == RegularExpression;
            // Copies the text between the matches and puts the replacement in place of each.
            // Replacing "nna" by "x" in "Anna Hanna", with matches 1 to 4 and 7 to 10, builds "A",
            // "x", " Ha", "x", which is "Ax Hax". The matches must come in ascending order without
            // overlap, and their end is exclusive.
            qsizetype last = 0;
            for (const TextMatcher::Match &m : matches) {
                result += QStringView(value).mid(last, m.start - last);
                result += expandReplacement(m_replaceString, value, m, regex);
                last = m.end;
            }
            result += QStringView(value).mid(last);
        } else if (m_replaceActionKey == ReplaceWholeValueKey) {
            result = m_replaceString;
        } else if (m_replaceActionKey == PrependKey) {
            // The new value may match the search again, so a second run adds the text again:
            // "Smith" becomes "Dr. Smith", then "Dr. Dr. Smith".
            result = m_replaceString + value;
        } else if (m_replaceActionKey == AppendKey) {
            result = value + m_replaceString;
        }
        // An unchanged text is reported as nothing to do, so it is neither written nor counted.
        return result == value ? QVariant() : QVariant(result);
    }
    case SearchAndReplaceAction::ObjectType:
        return QVariant::fromValue(m_replaceObject);
    case SearchAndReplaceAction::SelectionType:
        if (m_action->choices() == SearchAndReplaceAction::Choices::Gender) {
            const int gender = m_replaceSelectionKey.toInt();
            return gender == target->value(key).toInt() ? QVariant() : QVariant(gender);
        }
        if (m_action->choices() == SearchAndReplaceAction::Choices::Labels) {
            BaseObject *label = objectForSelectionKey(m_replaceSelectionKey);
            const ObjectList &labels = target->toMany(key);
            const bool has = std::find(labels.begin(), labels.end(), label) != labels.end();
            // The value returned is the one label to add or remove, not the new list. RemoveKey
            // needs the label to be there and AddKey needs it to be absent. SetKey changes
            // something when the new label differs from the searched one, which the target is
            // known to have by now.
            const bool changes = m_replaceActionKey == RemoveKey ? has
                                 : m_replaceActionKey == AddKey
                                     ? !has
                                     : label != objectForSelectionKey(m_searchSelectionKey);
            return changes && label ? QVariant::fromValue(label) : QVariant();
        }
        if (BaseObject *type = objectForSelectionKey(m_replaceSelectionKey);
            type != target->toOne(key))
            return QVariant::fromValue(type);
        return {};
    }
    return {};
}

// Returns the number of changed targets, not of objects: a person with two events at the searched
// place counts as 2. The result is 0 if the options are not valid or if a value was refused.
int SearchAndReplaceController::performReplace()
{
    if (!optionsValidForSearchAndReplace())
        return 0;
    ManagedObjectContext *context = m_context;
    const SearchAndReplaceAction &action = *m_action;
    const QString &key = action.valueKey();
    BaseObject *searchLabel = action.choices() == SearchAndReplaceAction::Choices::Labels
                                  ? objectForSelectionKey(m_searchSelectionKey)
                                  : nullptr;
    int changed = 0;
    bool failed = false;
    // The loops below are left by break and not by return, so that the grouping opened here gets
    // closed on failure too.
    context->beginUndoGrouping(
        scopesText(QStringLiteral("_Scopes_SearchAndReplace_UndoActionName")));
    std::vector<BaseObject *> targets;
    for (BaseObject *object : m_found) {
        if (!m_selected.contains(object) || object->isDeleted())
            continue;
        targets.clear();
        action.collectTargets(object, targets);
        for (BaseObject *target : targets) {
            const QVariant value = replacementValueForTarget(target);
            if (!value.isValid())
                continue;
            // Text and gender are plain values, and setValue() can refuse one. Labels and single
            // objects are relationships and are changed by their own methods.
            if (action.type() == SearchAndReplaceAction::TextType ||
                action.choices() == SearchAndReplaceAction::Choices::Gender) {
                if (!target->setValue(key, value)) {
                    failed = true;
                    // Leaves the loop over the targets only; the test after that loop ends the
                    // outer one.
                    break;
                }
            } else if (action.choices() == SearchAndReplaceAction::Choices::Labels) {
                BaseObject *label = value.value<BaseObject *>();
                if (m_replaceActionKey == RemoveKey) {
                    target->removeLabel(label);
                } else {
                    // SetKey swaps the searched label for the new one and keeps the rest: "To do"
                    // and "Checked" become "Checked" and "Done" when "To do" is replaced by
                    // "Done".
                    if (m_replaceActionKey == SetKey && searchLabel != label)
                        target->removeLabel(searchLabel);
                    target->assignLabel(label);
                }
            } else {
                target->setToOne(key, value.value<BaseObject *>());
            }
            ++changed;
        }
        if (failed)
            break;
    }
    context->endUndoGrouping();
    // The grouping is closed by now, so undo() can take it back as a whole. The counter goes up
    // only after a write, so at 0 there is nothing to take back, and undo() could reach an earlier
    // step of the user.
    if (failed) {
        // No half replacement stays: the step made so far is taken back.
        if (changed > 0)
            context->undo();
        context->processPendingChanges();
        // The found list is brought up to date before the delegate hears of the error.
        updateObjectsToSearchAndReplace();
        if (m_delegate)
            m_delegate->searchAndReplaceControllerFailedWithError(
                this, Error(ErrorDomain, 1,
                            scopesText(QStringLiteral("_Scopes_SearchAndReplace_FailedError"))));
        return 0;
    }
    context->processPendingChanges();
    // Only objects found before can still match: the others were not changed.
    const ObjectList before = m_found;
    // Objects that still match stay listed, as after AppendKey with a search for contained text;
    // those whose searched place was replaced drop out.
    updateObjectsToSearchAndReplaceAmong(before);
    return changed;
}
