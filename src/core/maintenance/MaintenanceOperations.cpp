/*
 * Holds the bulk clean-up operations on a tree: rewriting dates in one format, changing the case
 * of names, finding and removing empty entries, and exchanging the partners of families. The first
 * two walk the records themselves and take a dry-run flag that gives the same counts without
 * storing anything. The other two are split into a search that only reads and a separate step that
 * changes the list it is handed, so the caller can choose in between. That second step does not
 * repeat the search's test.
 */
#include "MaintenanceOperations.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Template.h"

#include <QHash>
#include <QSet>

namespace {

struct Reformat
{
    QString text;
    DateParser::ReformatState state = DateParser::ReformatStateNotADate;
};

// Reads each distinct date text once: trees repeat their dates a lot.
class DateRewriter
{
public:
    DateRewriter(const QString &format, const QString &localizationIdentifier, bool dryRun)
        : m_format(format), m_localization(localizationIdentifier), m_dryRun(dryRun)
    {
    }

    // Counts the date of the key and stores its new form when it was rewritten.
    void visit(BaseObject *object, int attributeIndex, const std::function<void(const QString &)> &store)
    {
        // Only a truly empty text is left out of the counts; one made of spaces still goes to the
        // parser and is counted by its outcome.
        const QString text = object->attributeValue(attributeIndex).toString();
        if (text.isEmpty())
            return;
        // The text alone is enough as a key because format and localization stay fixed for the
        // life of the rewriter. A change to either needs a new rewriter, or old results would be
        // reused.
        auto it = m_known.constFind(text);
        if (it == m_known.cend()) {
            Reformat r;
            if (std::optional<QString> written =
                    DateParser::reformatDateString(text, m_format, m_localization, &r.state))
                r.text = *written;
            it = m_known.insert(text, r);
        }
        // Counting is per record, not per distinct text: three events sharing one date that can be
        // rewritten add three to reformatted after a single parse.
        switch (it->state) {
        case DateParser::ReformatStateNotADate: ++counts.notADate; break;
        case DateParser::ReformatStateReformatted: ++counts.reformatted; break;
        case DateParser::ReformatStateUnchanged: ++counts.unchanged; break;
        case DateParser::ReformatStateNotWritable: ++counts.notWritable; break;
        }
        if (!m_dryRun && it->state == DateParser::ReformatStateReformatted && it->text != text)
            store(it->text);
    }

    MaintenanceDateFormats::Counts counts;

private:
    QString m_format;
    QString m_localization;
    bool m_dryRun;
    QHash<QString, Reformat> m_known;
};

// Each kind of object is looked up once for the index of its attribute.
template<typename Visit>
void forEachWithAttribute(ManagedObjectContext *context, const QString &entity, const QString &key,
                          Visit &&visit)
{
    const EntityDescription *last = nullptr;
    int index = -1;
    for (BaseObject *object : context->allObjectsOfEntity(entity)) {
        // An attribute index is only valid for its own entity, and a query such as BaseMedia may
        // return several. Comparing with the previous object's entity limits the lookup to the
        // places where the kind changes; a kind without the attribute gives a negative index and
        // is skipped.
        if (object->entity() != last) {
            last = object->entity();
            index = last->attributeIndex(key);
        }
        if (index >= 0)
            visit(object, index);
    }
}

// The word must already be in lower case, since the set is compared exactly.
bool isParticle(const QString &lowerWord)
{
    static const QSet<QString> particles = {
        QStringLiteral("van"), QStringLiteral("von"), QStringLiteral("de"), QStringLiteral("der"),
        QStringLiteral("den"), QStringLiteral("du"),  QStringLiteral("da"), QStringLiteral("di"),
        QStringLiteral("la"),  QStringLiteral("le"),  QStringLiteral("ten"), QStringLiteral("ter")};
    return particles.contains(lowerWord);
}

// One word (no spaces): initial upper case, after hyphens too; "O'" and "Mc" make the next
// letter a capital, "Mac" keeps a capital that was stored after it.
QString capitalisedWord(const QString &word)
{
    // Everything is lowered first and capitals are then put back, so "o'BRIEN-mcdonald" becomes
    // "O'Brien-McDonald". The original word is kept at hand because the "Mac" rule needs its
    // stored case.
    QString out = word.toLower();
    bool atStart = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (!out.at(i).isLetter()) {
            // Only a hyphen starts a new part. After an apostrophe the next letter stays small, so
            // "d'arc" becomes "D'arc"; "O'" is handled by its own rule below.
            atStart = out.at(i) == QLatin1Char('-');
            continue;
        }
        if (!atStart)
            continue;
        atStart = false;
        out[i] = out.at(i).toUpper();
        // The view is taken after the capital was written, because the prefixes below are compared
        // with their capital letter. The size tests make sure that there is a letter position
        // after the prefix.
        const QStringView rest = QStringView(out).mid(i);
        qsizetype next = -1;
        if (rest.startsWith(QLatin1String("O'")) && rest.size() > 2)
            next = i + 2;
        else if (rest.startsWith(QLatin1String("Mc")) && rest.size() > 2)
            next = i + 2;
        else if (rest.startsWith(QLatin1String("Mac")) && rest.size() > 3 && word.at(i + 3).isUpper()
                 && word.at(i + 1).isLower())
            next = i + 3;
        if (next >= 0 && out.at(next).isLetter()) {
            out[next] = out.at(next).toUpper();
            i = next;
        }
    }
    return out;
}

QString capitalisedName(const QString &value)
{
    // Words are separated by white space, which is kept as it stands.
    QList<std::pair<qsizetype, qsizetype>> words; // start, length
    for (qsizetype i = 0; i < value.size();) {
        while (i < value.size() && value.at(i).isSpace())
            ++i;
        const qsizetype start = i;
        while (i < value.size() && !value.at(i).isSpace())
            ++i;
        if (i > start)
            words.append({start, i - start});
    }
    QString out = value;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const auto [start, length] = words.at(w);
        const QString word = value.mid(start, length);
        const QString lower = word.toLower();
        // A particle is written small only when another word follows: "LUDWIG VAN BEETHOVEN"
        // becomes "Ludwig van Beethoven", while "VAN" alone, or as the last word, becomes "Van".
        const bool beforeAnotherWord = w + 1 < words.size();
        const QString written = beforeAnotherWord && isParticle(lower) ? lower : capitalisedWord(word);
        out.replace(start, length, written);
    }
    return out;
}

} // namespace

MaintenanceDateFormats::Counts MaintenanceDateFormats::rewriteDates(ManagedObjectContext *context,
                                                                    const QString &format,
                                                                    const QString &localizationIdentifier,
                                                                    bool dryRun)
{
    // A missing context or a format that is not a full date format gives counts of zero, before
    // any record is touched.
    if (!context || !DateParser::isFullDateFormatForStringFromDate(format))
        return {};
    DateRewriter rewriter(format, localizationIdentifier, dryRun);
    const QString dateKey = QStringLiteral("date");
    for (const QString &entity : {QStringLiteral("Event"), QStringLiteral("PersonFact"),
                                  QStringLiteral("AssociateRelation"), QStringLiteral("SourceRelation"),
                                  QStringLiteral("BaseMedia")})
        forEachWithAttribute(context, entity, dateKey, [&](BaseObject *object, int index) {
            rewriter.visit(object, index, [&](const QString &text) { object->setAttributeValue(index, text); });
        });
    for (const char *key : {"fromDate", "toDate"})
        forEachWithAttribute(context, QStringLiteral("Story"), QString::fromLatin1(key),
                             [&](BaseObject *object, int index) {
                                 rewriter.visit(object, index, [&](const QString &text) {
                                     object->setAttributeValue(index, text);
                                 });
                             });
    forEachWithAttribute(context, QStringLiteral("SourceKeyValue"), QStringLiteral("value"),
                         [&](BaseObject *object, int index) {
                             // Source values of other types are passed over entirely, so they do
                             // not show up as notADate in the counts.
                             const BaseObject *key = object->toOne(QStringLiteral("sourceTemplateKey"));
                             if (!key || key->value(QStringLiteral("type")).toInt() != BaseTemplateKey::DateKeyType)
                                 return;
                             rewriter.visit(object, index, [&](const QString &text) {
                                 object->setAttributeValue(index, text);
                             });
                         });
    return rewriter.counts;
}

QString MaintenanceNameFormats::valueInCase(const QString &value, int nameCase)
{
    switch (nameCase) {
    case Capitalised: return capitalisedName(value);
    case UpperCase: return value.toUpper();
    case LowerCase: return value.toLower();
    // An unknown case number returns the value as it is.
    default: return value;
    }
}

MaintenanceNameFormats::Counts MaintenanceNameFormats::adjustNames(ManagedObjectContext *context,
                                                                   const Cases &cases, bool dryRun)
{
    Counts counts;
    if (!context)
        return counts;
    ObjectList objects = context->allObjectsOfEntity(QStringLiteral("Person"));
    const ObjectList additional = context->allObjectsOfEntity(QStringLiteral("AdditionalName"));
    objects.insert(objects.end(), additional.begin(), additional.end());
    const EntityDescription *last = nullptr;
    // There is room for five indexes, so fieldKeys must not grow beyond that without enlarging
    // this array.
    std::array<int, 5> indexes{};
    for (BaseObject *object : objects) {
        if (object->entity() != last) {
            last = object->entity();
            // Persons and additional names have different entities, so the same key can sit at
            // another index or be absent. A negative index makes the loop below skip that field.
            for (size_t f = 0; f < fieldKeys.size(); ++f)
                indexes[f] = last->attributeIndex(QString::fromLatin1(fieldKeys[f]));
        }
        bool changed = false;
        for (size_t f = 0; f < fieldKeys.size(); ++f) {
            if (cases[f] <= LeaveAlone || cases[f] > LowerCase || indexes[f] < 0)
                continue;
            const QVariant stored = object->attributeValue(indexes[f]);
            // A null value stays null instead of turning into an empty string.
            if (stored.isNull())
                continue;
            const QString old = stored.toString();
            const QString written = valueInCase(old, cases[f]);
            if (written == old)
                continue;
            changed = true;
            if (!dryRun)
                object->setAttributeValue(indexes[f], written);
        }
        // Counts records, not fields: a person whose first and last name both change adds one. A
        // record with no field to adjust counts as unchanged.
        ++(changed ? counts.changed : counts.unchanged);
    }
    return counts;
}

bool MaintenanceEmptyEntries::isEmptyEntry(const BaseObject *object)
{
    if (!object || object->isDeleted())
        return false;
    const EntityDescription *entity = object->entity();
    // Accepts relationships and attributes in one list. A to-many relationship must have no
    // members, a to-one must be null, and an attribute must be blank after trimming. A key the
    // entity does not have is ignored, which lets the common list below serve every kind, but also
    // means that a misspelt key goes unnoticed.
    auto none = [object, entity](std::initializer_list<const char *> keys) {
        for (const char *name : keys) {
            const QString key = QString::fromLatin1(name);
            if (const RelationshipDescription *r = entity->relationship(key)) {
                if (r->toMany ? !object->toMany(r).empty() : object->toOne(r) != nullptr)
                    return false;
            } else if (entity->attribute(key)) {
                if (!object->value(key).toString().trimmed().isEmpty())
                    return false;
            }
        }
        return true;
    };
    // What every record may carry.
    if (!none({"notes", "mediaRelations", "sourceRelations", "toDos", "storySections"}))
        return false;
    // Only the listed keys keep a record from being empty. Gender is not among them, so a person
    // with nothing but a gender counts as empty. A new kind of content has to be added here, or
    // records holding only that would be offered for removal.
    if (object->isKindOfEntity(QStringLiteral("Person")))
        return none({"firstName", "nameMiddle", "lastName", "namePrefix", "nameSuffix", "events",
                     "facts", "additionalNames", "associateRelations", "associatedByRelations",
                     "familiesAsMan", "familiesAsWoman", "childFamilies", "personGroups",
                     "dnaTestResults"});
    if (object->isKindOfEntity(QStringLiteral("Family")))
        return none({"man", "woman", "children", "events"});
    if (object->isKindOfEntity(QStringLiteral("Place")))
        return none({"placeName", "placeDetails", "events", "personFacts", "coordinate"});
    if (object->isKindOfEntity(QStringLiteral("Source")))
        return none({"title", "author", "abbreviation", "publicationInfo", "sourceText", "callNumber",
                     "keyValues", "sourceContainerRelations"});
    if (object->isKindOfEntity(QStringLiteral("SourceRepository")))
        return none({"name", "address", "email", "phone", "url", "sources"});
    if (object->isKindOfEntity(QStringLiteral("Note")))
        return none({"title", "text"});
    if (object->isKindOfEntity(QStringLiteral("ToDo")))
        return none({"title", "toDoDescription", "result", "referencedObjects"});
    if (object->isKindOfEntity(QStringLiteral("Story")))
        return none({"title", "subtitle", "author", "sections"});
    if (object->isKindOfEntity(QStringLiteral("PersonGroup")))
        return none({"name", "groupDescription", "persons"});
    // Kinds without a list of their own are never reported as empty.
    return false;
}

ObjectList MaintenanceEmptyEntries::findEmptyEntries(ManagedObjectContext *context)
{
    ObjectList found;
    if (!context)
        return found;
    // These names match the kinds tested in isEmptyEntry; a new kind has to be added in both
    // places to be found.
    for (const char *entity : {"Person", "Family", "Place", "Source", "SourceRepository", "Note",
                               "ToDo", "Story", "PersonGroup"})
        for (BaseObject *object : context->allObjectsOfEntity(QString::fromLatin1(entity)))
            if (isEmptyEntry(object))
                found.push_back(object);
    return found;
}

int MaintenanceEmptyEntries::removeEntries(ManagedObjectContext *context, const ObjectList &entries)
{
    int removed = 0;
    if (!context)
        return removed;
    // The deleted state is tested right before each removal, so an entry that is already gone by
    // then is skipped and not counted. Entries are not checked for emptiness again.
    for (BaseObject *object : entries)
        if (object && !object->isDeleted() && context->deleteObject(object))
            ++removed;
    context->processPendingChanges();
    return removed;
}

bool MaintenanceFamilyGenderSwitch::isGenderSwitched(const BaseObject *object)
{
    if (!object || !object->isKindOfEntity(QStringLiteral("Family")))
        return false;
    const auto *family = static_cast<const Family *>(object);
    const Person *man = family->man();
    const Person *woman = family->woman();
    // A woman stored as the man counts only if the other place is free or holds a male person. Two
    // female partners are therefore not reported, and neither is a partner there of any other
    // gender.
    if (man && man->gender() == Person::Female)
        return !woman || woman->gender() == Person::Male;
    // With no man stored, a male person in the woman's place is enough. If a man is present and
    // not female, the family is left alone, so two male partners are not reported.
    return !man && woman && woman->gender() == Person::Male;
}

ObjectList MaintenanceFamilyGenderSwitch::findGenderSwitchedFamilies(ManagedObjectContext *context)
{
    ObjectList found;
    if (!context)
        return found;
    for (BaseObject *family : context->allObjectsOfEntity(QStringLiteral("Family")))
        if (isGenderSwitched(family))
            found.push_back(family);
    return found;
}

int MaintenanceFamilyGenderSwitch::switchFamilies(const ObjectList &families)
{
    int switched = 0;
    for (BaseObject *object : families) {
        if (!object || object->isDeleted() || !object->isKindOfEntity(QStringLiteral("Family")))
            continue;
        auto *family = static_cast<Family *>(object);
        Person *man = family->man();
        Person *woman = family->woman();
        // Both partners were read beforehand, since clearing the places would lose them. Clearing
        // first means that no person stands in both places of the family at any moment.
        family->setMan(nullptr);
        family->setWoman(nullptr);
        // Either pointer may be null: a family with only a woman ends up with only a man.
        // Switching the same family twice restores it.
        family->setMan(woman);
        family->setWoman(man);
        ++switched;
    }
    return switched;
}
