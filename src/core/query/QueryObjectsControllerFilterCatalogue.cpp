/*
 * Holds the fixed table of leaf filters, one row for each filter an entity offers. The table is
 * built on the first call of entries() by a small builder that stamps the current entity on each
 * row, and it stays unchanged from then on. The two lookups scan it from the start. A row is
 * identified by entity, class name and type number together, so the same number may be used again
 * for another entity or another class. Row order matters, because it is the order in which the
 * filters are offered.
 */
#include "QueryObjectsControllerFilterCatalogue.h"

namespace {

using Entry = QueryObjectsControllerFilterCatalogueEntry;

// The rows copy these strings, so entries() must not be called from a static initialiser in
// another file, which may run before these constants exist. entry() compares the class names
// exactly, so a changed spelling no longer matches selections stored under the old one.
const QString Text = QStringLiteral("QueryObjectsControllerTextFilter");
const QString Date = QStringLiteral("QueryObjectsControllerDateFilter");
const QString Number = QStringLiteral("QueryObjectsControllerNumberFilter");
const QString Boolean = QStringLiteral("QueryObjectsControllerBooleanFilter");
const QString Gender = QStringLiteral("QueryObjectsControllerGenderFilter");
const QString LabelFilter = QStringLiteral("QueryObjectsControllerLabelFilter");
const QString ConclusionType = QStringLiteral("QueryObjectsControllerConclusionTypeFilter");
const QString Related = QStringLiteral("QueryObjectsControllerRelatedObjectFilter");
const QString Fetch = QStringLiteral("QueryObjectsControllerFetchFilter");
const QString Template = QStringLiteral("QueryObjectsControllerTemplateFilter");

// Sections
const QString Names = QStringLiteral("_Scopes_Section_Names");
const QString Texts = QStringLiteral("_Scopes_Section_Texts");
const QString Dates = QStringLiteral("_Scopes_Section_Dates");
const QString Properties = QStringLiteral("_Scopes_Section_Properties");
const QString Numbers = QStringLiteral("_Scopes_Section_Numbers");
const QString Relations = QStringLiteral("_Scopes_Section_Relations");
const QString Events = QStringLiteral("_Scopes_Section_EventsAndFacts");

// Collects the rows. The entity member is state shared by the adding methods: it has to be set
// before the first row of an entity and applies until it is set again.
struct Builder
{
    std::vector<Entry> rows;
    QString entity;
    void add(const QString &section, const QString &name, const QString &cls, int type,
             const QString &keyPath, const QString &target = {}, const QVariantMap &selection = {})
    {
        // The braces fill the entry by position, so their order must follow the fields of the
        // struct. The name becomes a string key: "Gender" gives "_Scopes_Filter_Gender". Entities
        // that use the same name, such as "Title" for sources and stories, therefore share one
        // title.
        rows.push_back({entity, section, QStringLiteral("_Scopes_Filter_") + name, cls, type,
                        keyPath, target, selection});
    }
    // The properties every stored object has.
    void common()
    {
        // The numbers 21, 22 and 24 mean the same for each entity that calls common(). The rows go
        // in at the point of the call, so moving the call changes the order shown.
        add(Properties, QStringLiteral("Bookmarked"), Boolean, 21, QStringLiteral("isBookmarked"));
        add(Properties, QStringLiteral("Private"), Boolean, 22, QStringLiteral("isPrivate"));
        add(Properties, QStringLiteral("Label"), LabelFilter, 24, QStringLiteral("assignedLabels"),
            QStringLiteral("Label"));
    }
    // Text rows go to the section of texts unless a section is given; the name filters pass Names
    // instead.
    void text(int type, const QString &name, const QString &keyPath, const QString &section = Texts)
    {
        add(section, name, Text, type, keyPath);
    }
};

// Adding a row needs a type number still free for that entity and class, since entry() returns the
// first match and would never reach a second one. Person text filters use 1 to 4, so the next
// could be 5.
std::vector<Entry> buildEntries()
{
    Builder b;
    const QString P = QStringLiteral("Person");

    b.entity = P;
    b.text(1, QStringLiteral("FirstName"), QStringLiteral("firstName"), Names);
    b.text(2, QStringLiteral("LastName"), QStringLiteral("lastName"), Names);
    b.text(3, QStringLiteral("FullName"), QStringLiteral("fullName"), Names);
    b.text(4, QStringLiteral("FactValue"), QStringLiteral("facts.value"));
    b.add(Dates, QStringLiteral("BirthDate"), Date, 10, QStringLiteral("birthDate"));
    b.add(Dates, QStringLiteral("DeathDate"), Date, 11, QStringLiteral("deathDate"));
    b.add(Properties, QStringLiteral("Living"), Boolean, 20, QStringLiteral("isLiving"));
    b.add(Properties, QStringLiteral("Gender"), Gender, 23, QStringLiteral("gender"));
    b.common();
    // A key path ending in @count stands for the number of objects in the relation before it, not
    // for a stored property.
    b.add(Numbers, QStringLiteral("NumberOfEvents"), Number, 30, QStringLiteral("events.@count"));
    b.add(Numbers, QStringLiteral("NumberOfFamilies"), Number, 31,
          QStringLiteral("familiesWithPersonAsParent.@count"));
    b.add(Numbers, QStringLiteral("Age"), Number, 32, QStringLiteral("age"));
    b.add(Numbers, QStringLiteral("AgeAtDeath"), Number, 33, QStringLiteral("ageAtDeath"));
    // These two rows have no key path and name only the entity of the person to choose; the type
    // number alone tells ancestors from descendants.
    b.add(Relations, QStringLiteral("AncestorOf"), Related, 40, QString(), P);
    b.add(Relations, QStringLiteral("DescendantOf"), Related, 41, QString(), P);
    b.add(Relations, QStringLiteral("InGroup"), Related, 42, QStringLiteral("personGroups"),
          QStringLiteral("PersonGroup"));
    b.add(Relations, QStringLiteral("CitesSource"), Related, 43,
          QStringLiteral("sourceRelations.source"), QStringLiteral("Source"));
    b.add(Relations, QStringLiteral("EventAtPlace"), Related, 45,
          QStringLiteral("events.assignedPlace"), QStringLiteral("Place"));
    // The type must be a value of FetchFilterType and suit the entity: 17 collects persons, 106
    // families and 18 places. Any other number would take the branch that collects places.
    b.add(Events, QStringLiteral("PersonEvent"), Fetch, 17, QStringLiteral("events"));

    b.entity = QStringLiteral("Family");
    b.text(1, QStringLiteral("FamilyName"), QStringLiteral("familyName"), Names);
    b.add(Dates, QStringLiteral("MarriageDate"), Date, 10, QStringLiteral("cached_marriageDate"));
    b.common();
    b.add(Numbers, QStringLiteral("NumberOfChildren"), Number, 30, QStringLiteral("children.@count"));
    b.add(Relations, QStringLiteral("IncludesPerson"), Related, 44,
          QStringLiteral("allPersonsInFamily"), P);
    b.add(Relations, QStringLiteral("CitesSource"), Related, 43,
          QStringLiteral("sourceRelations.source"), QStringLiteral("Source"));
    b.add(Events, QStringLiteral("FamilyEvent"), Fetch, 106, QStringLiteral("events"));

    // Both event entities share their rows, so a row added in this loop is offered for person
    // events and family events alike. What differs is the entity of the event type and the age row
    // below.
    for (const char *eventEntity : {"PersonEvent", "FamilyEvent"}) {
        b.entity = QString::fromLatin1(eventEntity);
        const QString typeEntity = b.entity == QLatin1String("PersonEvent")
                                       ? QStringLiteral("ConclusionPersonEventType")
                                       : QStringLiteral("ConclusionFamilyEventType");
        b.add(Properties, QStringLiteral("EventType"), ConclusionType, 50,
              QStringLiteral("conclusionType"), typeEntity);
        b.add(Dates, QStringLiteral("EventDate"), Date, 10, QStringLiteral("date"));
        b.text(1, QStringLiteral("EventDescription"), QStringLiteral("eventDescription"));
        b.text(2, QStringLiteral("PlaceName"), QStringLiteral("assignedPlace.normalLocationString"));
        b.add(Relations, QStringLiteral("AtPlace"), Related, 45, QStringLiteral("assignedPlace"),
              QStringLiteral("Place"));
        // Only a person event gets this row, because the key path is about the age of its one
        // person.
        if (b.entity == QLatin1String("PersonEvent"))
            b.add(Numbers, QStringLiteral("AgeAtEvent"), Number, 30, QStringLiteral("personAgeAtEvent"));
        b.common();
    }

    b.entity = QStringLiteral("PersonFact");
    b.add(Properties, QStringLiteral("FactType"), ConclusionType, 50,
          QStringLiteral("conclusionType"), QStringLiteral("ConclusionPersonFactType"));
    b.text(1, QStringLiteral("FactValue"), QStringLiteral("value"));
    b.add(Dates, QStringLiteral("FactDate"), Date, 10, QStringLiteral("date"));
    b.add(Relations, QStringLiteral("AtPlace"), Related, 45, QStringLiteral("assignedPlace"),
          QStringLiteral("Place"));
    b.common();

    b.entity = QStringLiteral("Place");
    b.text(1, QStringLiteral("PlaceName"), QStringLiteral("placeName"), Names);
    b.text(2, QStringLiteral("LocationName"), QStringLiteral("normalLocationString"), Names);
    b.common();
    b.add(Numbers, QStringLiteral("NumberOfEvents"), Number, 30, QStringLiteral("events.@count"));
    b.add(Properties, QStringLiteral("PlaceTemplate"), Template, 60, QStringLiteral("placeTemplate"),
          QStringLiteral("PlaceTemplate"));
    // QueryObjectsControllerFetchFilter picks the event entities from type 18 itself, so this one
    // row covers person events and family events held at the place.
    b.add(Events, QStringLiteral("EventAtPlace"), Fetch, 18, QStringLiteral("events"));

    b.entity = QStringLiteral("Source");
    b.text(1, QStringLiteral("Title"), QStringLiteral("title"));
    b.text(2, QStringLiteral("Author"), QStringLiteral("author"));
    b.text(3, QStringLiteral("SourceText"), QStringLiteral("sourceText"));
    b.add(Properties, QStringLiteral("SourceTemplate"), Template, 60, QStringLiteral("sourceTemplate"),
          QStringLiteral("SourceTemplate"));
    b.add(Relations, QStringLiteral("InRepository"), Related, 46, QStringLiteral("repository"),
          QStringLiteral("SourceRepository"));
    b.common();
    b.add(Numbers, QStringLiteral("NumberOfCitations"), Number, 30,
          QStringLiteral("sourceContainerRelations.@count"));

    b.entity = QStringLiteral("Story");
    b.text(1, QStringLiteral("Title"), QStringLiteral("title"));
    b.text(2, QStringLiteral("Author"), QStringLiteral("author"));
    b.common();

    b.entity = QStringLiteral("ToDo");
    b.text(1, QStringLiteral("Title"), QStringLiteral("title"));
    b.text(2, QStringLiteral("ToDoDescription"), QStringLiteral("toDoDescription"));
    // Status and priority use the same filter class on the same entity, so the numbers 50 and 51
    // are what keeps them apart.
    b.add(Properties, QStringLiteral("ToDoStatus"), ConclusionType, 50,
          QStringLiteral("statusConclusionType"), QStringLiteral("ConclusionToDoStatusType"));
    b.add(Properties, QStringLiteral("ToDoPriority"), ConclusionType, 51,
          QStringLiteral("priorityConclusionType"), QStringLiteral("ConclusionToDoPriorityType"));
    b.common();

    b.entity = QStringLiteral("BaseMedia");
    b.text(1, QStringLiteral("Title"), QStringLiteral("title"));
    b.text(2, QStringLiteral("MediaDescription"), QStringLiteral("mediaDescription"));
    b.add(Dates, QStringLiteral("MediaDate"), Date, 10, QStringLiteral("date"));
    b.common();

    b.entity = QStringLiteral("PersonGroup");
    b.text(1, QStringLiteral("GroupName"), QStringLiteral("name"), Names);
    b.text(2, QStringLiteral("GroupDescription"), QStringLiteral("groupDescription"));
    b.add(Numbers, QStringLiteral("NumberOfPersons"), Number, 30, QStringLiteral("persons.@count"));
    b.common();
    return b.rows;
}

} // namespace

const std::vector<QueryObjectsControllerFilterCatalogueEntry> &QueryObjectsControllerFilterCatalogue::entries()
{
    // Built once, and the initialisation of a local static is thread-safe. As the vector never
    // changes afterwards, the pointers that entry() hands out stay valid until the program ends.
    static const std::vector<Entry> rows = buildEntries();
    return rows;
}

const QueryObjectsControllerFilterCatalogueEntry *
QueryObjectsControllerFilterCatalogue::entry(const QString &entityName, const QString &filterClassName,
                                             int filterType)
{
    // The cheap number comparison comes first and spares most string comparisons. All three parts
    // must match: type 1 of the text filter is the first name for "Person" but the title for
    // "Story".
    for (const Entry &e : entries()) {
        if (e.filterType == filterType && e.entityName == entityName
            && e.filterClassName == filterClassName)
            return &e;
    }
    return nullptr;
}

// An entity counts as offered as soon as it has one row, so there is no separate list to keep up
// to date.
bool QueryObjectsControllerFilterCatalogue::offersEntityName(const QString &entityName)
{
    for (const Entry &e : entries()) {
        if (e.entityName == entityName)
            return true;
    }
    return false;
}
