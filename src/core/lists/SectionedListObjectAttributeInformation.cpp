/*
 * Builds the orders a list offers for each entity and works out what each order needs: the values
 * to sort by, a section key for an object and a header text for that key. Small builders wrap the
 * common cases (initial letter, decade, whole text, place, label) and the functions at the end
 * choose among them by entity name. Sort values and section keys are computed separately, from key
 * paths or from custom functions, so a change to one usually needs a matching change to the other.
 * An empty section key stands for a missing value, and the name functions turn it into a header of
 * its own.
 */
#include "SectionedListObjectAttributeInformation.h"

#include "core/model/Event.h"
#include "core/model/Person.h"
#include "core/model/Place.h"
#include "core/model/PersonEvent.h"

#include "platform/L10n.h"

#include <QCollator>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QDateTime>

#include <array>

namespace {

using Info = SectionedListObjectAttributeInformation;

// The key goes through fromLatin1, so it must be a plain ASCII or Latin-1 literal.
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreSectionedList"));
}

QString unknownSectionName()
{
    return L10n::core(QStringLiteral("_SectionedList_Section_Unknown"),
                      QStringLiteral("CoreSectionedList"));
}

// Header text for keys that are shown as they are, the empty key as "unknown".
QString plainSectionName(const QString &key)
{
    return key.isEmpty() ? unknownSectionName() : key;
}

// An information sectioned by a function of one key path's value.
Info sectionedByValue(const QString &name, const QString &identifier, const QStringList &sortKeyPaths,
                      const QString &sectionKeyPath, Info::SectionKeyOfValueFunction keyOfValue,
                      Info::SectionNameFunction sectionName)
{
    // The section key function is left empty here because setSectionKeyOfValue installs one that
    // reads the key path and passes the value on.
    Info info(name, identifier, sortKeyPaths, {}, std::move(sectionName));
    info.setSectionKeyOfValue(sectionKeyPath, std::move(keyOfValue));
    return info;
}

// Sectioned by the decade of a date.
Info sectionedByDecade(const QString &name, const QString &identifier, const QStringList &sortKeyPaths,
                       const QString &dateKeyPath)
{
    Info info = sectionedByValue(name, identifier, sortKeyPaths, dateKeyPath, Info::decadeSectionKey,
                                 Info::decadeSectionName);
    // Decade keys are numbers written as text, and compared as text "990" would come after "1980".
    info.setSectionKeysAreNumbers(true);
    return info;
}

// A missing value converts to an empty string and so ends in the empty key, not in "#".
QString initialLetterOfValue(const QVariant &value)
{
    return Info::initialLetterSectionKey(value.toString());
}

// Trimming puts " Smith" and "Smith" under one key and turns a text of blanks into the empty key.
QString textOfValue(const QVariant &value)
{
    return value.toString().trimmed();
}

// The label that comes first in the labels' own order.
const BaseObject *firstLabel(const BaseObject *o)
{
    // The first label met is taken whatever its order, and a later one replaces it only when
    // strictly smaller. With orders 3, 1, 1 the second label wins. A label without an order counts
    // as 0. The result is null for an object without labels.
    const BaseObject *best = nullptr;
    int bestOrder = 0;
    for (const BaseObject *label : o->assignedLabels()) {
        const int order = label->value(QStringLiteral("order")).toInt();
        if (!best || order < bestOrder) {
            best = label;
            bestOrder = order;
        }
    }
    return best;
}

// Invalid without a label, so that unlabelled objects come last.
QVariant firstLabelName(const BaseObject *o)
{
    const BaseObject *label = firstLabel(o);
    return label ? label->value(QStringLiteral("name")) : QVariant();
}

// An object with several labels is sectioned under its first label only. nameKeyPath orders the
// objects that share a label.
Info labelInformation(const QString &nameKeyPath)
{
    Info info(
        text("_SectionedList_Sorting_Label"), QStringLiteral("label"),
        {QStringLiteral("assignedLabels"), nameKeyPath},
        [](const BaseObject *o) { return firstLabelName(o).toString(); },
        [](const QString &key) {
            return key.isEmpty() ? text("_SectionedList_Section_NoLabel") : key;
        });
    // Takes the place of the key paths above, since "assignedLabels" stands for a collection and
    // not for one value to compare. The path is captured by value because the function outlives
    // this call.
    info.setSortValuesFunction([nameKeyPath](const BaseObject *o) {
        return QVariantList{firstLabelName(o), o->valueForKeyPath(nameKeyPath)};
    });
    info.setPrependSeparatorInSectioningMenu(true);
    return info;
}

// The entity name is itself the section key, so a mixed list falls apart by kind, for example
// "Story" and "Place".
Info entityKindInformation(const QString &nameKeyPath)
{
    Info info = sectionedByValue(text("_SectionedList_Sorting_Kind"), QStringLiteral("entityKind"),
                                 {QStringLiteral("entityName"), nameKeyPath},
                                 QStringLiteral("entityName"), textOfValue, [](const QString &key) {
                                     // The string key is put together at run time: "Place" looks
                                     // up "_SectionedList_Entity_Place". A text search for the
                                     // full key will not lead here.
                                     return L10n::core(QStringLiteral("_SectionedList_Entity_") + key,
                                                       QStringLiteral("CoreSectionedList"));
                                 });
    info.setPrependSeparatorInSectioningMenu(true);
    return info;
}

// The object must be a Person, as the cast is unchecked; use this only in informations for
// persons. A missing birth event and an event without a place both give an invalid value rather
// than an empty text.
QVariant birthPlaceName(const BaseObject *o)
{
    const PersonEvent *birth = static_cast<const Person *>(o)->birthEvent();
    const BaseObject *place = birth ? static_cast<const Event *>(birth)->assignedPlace() : nullptr;
    return place ? QVariant(place->objectDescription()) : QVariant();
}

// The key is the gender's number as text. The 9 that replaces an unknown gender matches no case
// and takes the default branch.
QString genderSectionName(const QString &key)
{
    switch (key.toInt()) {
    case Person::Male:
        return text("_SectionedList_Section_Male");
    case Person::Female:
        return text("_SectionedList_Section_Female");
    case Person::Intersex:
        return text("_SectionedList_Section_Intersex");
    default:
        return text("_SectionedList_Section_UnknownGender");
    }
}

// Also the tie-breaker in the other person orders: persons with equal first values follow each
// other by this name.
const QString PersonSortName = QStringLiteral("cached_fullNameForSorting");

QList<Info> personInformations()
{
    // Sorting uses the place's full description while the section takes only its first named part,
    // so places that differ in their later parts can share a section.
    Info birthPlace(
        text("_SectionedList_Sorting_BirthPlace"), QStringLiteral("birthPlace"),
        {QStringLiteral("birthPlace"), PersonSortName},
        [](const BaseObject *o) { return Place::firstNamedPart(birthPlaceName(o).toString()); },
        plainSectionName);
    birthPlace.setSortValuesFunction([](const BaseObject *o) {
        return QVariantList{birthPlaceName(o), o->value(PersonSortName)};
    });
    Info gender(
        text("_SectionedList_Sorting_Gender"), QStringLiteral("gender"),
        {QStringLiteral("gender"), PersonSortName},
        [](const BaseObject *o) {
            const int g = o->value(QStringLiteral("gender")).toInt();
            // Unknown comes after the known genders, as the empty key would.
            return QString::number(g == Person::UnknownGender ? 9 : g);
        },
        genderSectionName);
    // Must use the same 9 as the section key function above; otherwise unknown genders would be
    // placed differently among the objects than among the sections.
    gender.setSortValuesFunction([](const BaseObject *o) {
        const int g = o->value(QStringLiteral("gender")).toInt();
        return QVariantList{g == Person::UnknownGender ? 9 : g, o->value(PersonSortName)};
    });
    gender.setPrependSeparatorInSectioningMenu(true);
    Info birthYear = sectionedByDecade(text("_SectionedList_Sorting_BirthYear"), QStringLiteral("birthYear"),
                                       {QStringLiteral("cached_birthDateAsDate"), PersonSortName},
                                       QStringLiteral("cached_birthDateAsDate"));
    birthYear.setPrependSeparatorInSectioningMenu(true);
    // Entries that need an extra setter call are built as locals first and copied in here. Death
    // year has no separator of its own and so stays in one group with birth year.
    return {
        sectionedByValue(text("_SectionedList_Sorting_LastName"), QStringLiteral("lastName"),
                         {PersonSortName}, QStringLiteral("lastName"), initialLetterOfValue,
                         plainSectionName),
        sectionedByValue(text("_SectionedList_Sorting_FirstName"), QStringLiteral("firstName"),
                         {QStringLiteral("firstName"), PersonSortName}, QStringLiteral("firstName"),
                         initialLetterOfValue, plainSectionName),
        birthYear,
        sectionedByDecade(text("_SectionedList_Sorting_DeathYear"), QStringLiteral("deathYear"),
                          {QStringLiteral("cached_deathDateAsDate"), PersonSortName},
                          QStringLiteral("cached_deathDateAsDate")),
        birthPlace,
        gender,
        labelInformation(PersonSortName),
    };
}

// Lists ordered by a title or name, sectioned by its initial letter.
Info byTitle(const char *nameKey, const QString &identifier, const QString &keyPath)
{
    // One key path serves both purposes: its value orders the objects and its first letter makes
    // the section.
    return sectionedByValue(text(nameKey), identifier, {keyPath}, keyPath, initialLetterOfValue,
                            plainSectionName);
}

// thenKeyPath orders objects that have the same date. An object without a valid date gets the
// empty key and so the "unknown" header.
Info byDate(const char *nameKey, const QString &identifier, const QString &dateKeyPath,
            const QString &thenKeyPath)
{
    Info info = sectionedByDecade(text(nameKey), identifier, {dateKeyPath, thenKeyPath}, dateKeyPath);
    info.setPrependSeparatorInSectioningMenu(true);
    return info;
}

// Each distinct text forms its own section. Only outer blanks are ignored, so texts that differ in
// case stay apart.
Info byText(const char *nameKey, const QString &identifier, const QString &keyPath,
            const QString &thenKeyPath)
{
    return sectionedByValue(text(nameKey), identifier, {keyPath, thenKeyPath}, keyPath, textOfValue,
                            plainSectionName);
}

// Places are sectioned by their first named part, not by the padding commas before it.
Info byPlace(const char *nameKey, const QString &identifier, const QString &keyPath,
             const QString &thenKeyPath)
{
    return sectionedByValue(
        text(nameKey), identifier, {keyPath, thenKeyPath}, keyPath,
        [](const QVariant &value) { return Place::firstNamedPart(value.toString()); }, plainSectionName);
}

} // namespace

// Both functions may be empty: without the first the section key is empty, without the second a
// key serves as its own header.
SectionedListObjectAttributeInformation::SectionedListObjectAttributeInformation(
    const QString &name, const QString &identifier, const QStringList &sortKeyPaths,
    SectionKeyFunction sectionKeyFunction, SectionNameFunction sectionNameFunction)
    : m_name(name)
    , m_identifier(identifier)
    , m_sortKeyPaths(sortKeyPaths)
    , m_sectionKey(std::move(sectionKeyFunction))
    , m_sectionName(std::move(sectionNameFunction))
{
}

QVariantList
SectionedListObjectAttributeInformation::sortValuesForObject(const BaseObject *object) const
{
    // A custom function replaces the key paths completely; they are not read as a fallback for
    // single values.
    if (m_sortValues)
        return m_sortValues(object);
    // One value per key path, in the same order and with missing values kept, so that position n
    // means the same for every object.
    QVariantList values;
    values.reserve(m_sortKeyPaths.size());
    for (const QString &keyPath : m_sortKeyPaths)
        values.append(object->valueForKeyPath(keyPath));
    return values;
}

void SectionedListObjectAttributeInformation::setSectionKeyOfValue(const QString &keyPath,
                                                                   SectionKeyOfValueFunction function)
{
    // Path, function and the combined m_sectionKey have to change together, which is why they are
    // set in one place.
    m_sectionKeyPath = keyPath;
    m_sectionKeyOfValue = std::move(function);
    // The function is copied from the member because the parameter has just been moved from. Path
    // and function are captured by value instead of through this, since informations are copied
    // into lists and a captured pointer would still refer to the original object.
    m_sectionKey = [keyPath, f = m_sectionKeyOfValue](const BaseObject *o) {
        return f(o->valueForKeyPath(keyPath));
    };
}

// An information built without a section key function, like those for a person's relatives,
// answers the empty key for every object.
QString SectionedListObjectAttributeInformation::sectionKeyForObject(const BaseObject *object) const
{
    return m_sectionKey ? m_sectionKey(object) : QString();
}

QString
SectionedListObjectAttributeInformation::sectionNameForSectionKey(const QString &sectionKey) const
{
    return m_sectionName ? m_sectionName(sectionKey) : sectionKey;
}

QString SectionedListObjectAttributeInformation::initialLetterSectionKey(const QString &text)
{
    // Which letters count as their base letter depends on the locale ("Å" goes with "A" in
    // English but is a letter of its own after "Z" in Danish), so the collation decides: a
    // letter is a variant of its base letter when it sorts before the base letter followed by
    // "z". Answers are kept per letter, since a list asks for every object.
    struct LetterCache
    {
        QLocale locale;
        QCollator collator;
        QHash<QString, QString> keys;
        // The answers for the first 256 characters again, without a look-up by text.
        std::array<QString, 256> latin;
        std::array<bool, 256> latinKnown{};
    };
    // Shared by all calls and changed without a lock, so calls must come from one thread at a
    // time.
    static LetterCache cache;
    const QLocale locale;
    // The empty test covers the first call: the cached locale may already equal the current one
    // then, and the collator would never be made case-insensitive.
    if (cache.keys.isEmpty() || cache.locale != locale) {
        cache.locale = locale;
        cache.collator = QCollator(locale);
        cache.collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Both stores must be emptied together, or Latin letters would keep the answers of the
        // previous locale. The strings in latin may stay, as they are read only when their flag is
        // set.
        cache.keys.clear();
        cache.latinKnown.fill(false);
    }
    // Only leading white space keeps the loop going; the first other character decides the answer.
    // "  miller" gives "M".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSpace())
            continue;
        const bool latin = c.unicode() < 256;
        if (latin && cache.latinKnown[c.unicode()])
            return cache.latin[c.unicode()];
        // Characters beyond the basic plane take two UTF-16 units and must be cut out whole. A
        // high surrogate at the very end of the text counts as one unit.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        const auto known = cache.keys.constFind(character);
        if (known != cache.keys.constEnd())
            return *known;
        QString key;
        // Digits, punctuation and symbols share one section: "3 Oaks" gives "#". A pair has to be
        // tested by its code point, as half of it is never a letter.
        if (!(length == 2 ? QChar::isLetter(character.toUcs4().value(0)) : c.isLetter())) {
            key = QStringLiteral("#");
        } else {
            // Decomposing splits "É" into "E" and an accent, and left() keeps the "E". In English
            // "É" sorts before "Ez", so the key is "E". Upper case can also be longer than the
            // letter: "ß" becomes "SS", its base is "S", and "SS" sorts before "Sz", so the key is
            // "S". For "M" base and upper are equal and no comparison is made.
            const QString upper = character.toUpper();
            const QString base = upper.normalized(QString::NormalizationForm_D).left(length);
            key = base != upper && cache.collator.compare(upper, base + QLatin1Char('z')) < 0
                      ? base
                      : upper;
        }
        // Stored under the character as written, so "é" and "É" have an entry each with the same
        // key.
        cache.keys.insert(character, key);
        if (latin) {
            cache.latin[c.unicode()] = key;
            cache.latinKnown[c.unicode()] = true;
        }
        return key;
    }
    // Reached only for a text that is empty or all white space.
    return {};
}

QString SectionedListObjectAttributeInformation::decadeSectionKey(const QVariant &date)
{
    // The type is checked first because QVariant would also try to convert a text to a date.
    // Anything but a date or date-time leaves d invalid and gives the empty key.
    QDate d;
    if (date.metaType().id() == QMetaType::QDateTime)
        d = date.toDateTime().date();
    else if (date.metaType().id() == QMetaType::QDate)
        d = date.toDate();
    if (!d.isValid())
        return {};
    const int year = d.year();
    // Integer division rounds towards zero, which would put the years -5 and 5 into the same
    // decade. Negative years are therefore rounded away from zero: -5 gives -(14 / 10 * 10) = -10,
    // -10 stays -10 and -11 gives -20. For positive years 1987 gives 1980.
    const int decade = year >= 0 ? year / 10 * 10 : -((-year + 9) / 10 * 10);
    return QString::number(decade);
}

QString SectionedListObjectAttributeInformation::decadeSectionName(const QString &sectionKey)
{
    if (sectionKey.isEmpty())
        return unknownSectionName();
    const int decade = sectionKey.toInt();
    // The key is the lowest year of the decade, also before year 1: "1980" gives "1980 – 1989" and
    // "-10" gives "-10 – -1".
    return QStringLiteral("%1 – %2").arg(decade).arg(decade + 9);
}

// Entity names are compared exactly, case included. A name without a branch, the empty one too,
// gets the general pair at the end.
QList<SectionedListObjectAttributeInformation>
SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
    const QString &entityName)
{
    const QString description = QStringLiteral("objectDescription");
    if (entityName == QLatin1String("Person"))
        return personInformations();
    if (entityName == QLatin1String("Family"))
        return {byTitle("_SectionedList_Sorting_FamilyName", QStringLiteral("familyName"),
                        QStringLiteral("familyName")),
                byDate("_SectionedList_Sorting_MarriageYear", QStringLiteral("marriageYear"),
                       QStringLiteral("cached_marriageDateAsDate"), QStringLiteral("familyName")),
                labelInformation(QStringLiteral("familyName"))};
    // The type is read through the conclusion type's display text, so these sections follow the
    // language in use.
    if (entityName == QLatin1String("Event") || entityName == QLatin1String("PersonEvent") ||
        entityName == QLatin1String("FamilyEvent"))
        return {byText("_SectionedList_Sorting_EventType", QStringLiteral("eventType"),
                       QStringLiteral("conclusionType.localizedTypeNameStringForDisplay"),
                       QStringLiteral("dateForSorting")),
                byDate("_SectionedList_Sorting_Date", QStringLiteral("date"),
                       QStringLiteral("dateForSorting"), description),
                byPlace("_SectionedList_Sorting_Place", QStringLiteral("place"),
                        QStringLiteral("assignedPlace.normalLocationString"),
                        QStringLiteral("dateForSorting")),
                labelInformation(description)};
    if (entityName == QLatin1String("Source"))
        return {byTitle("_SectionedList_Sorting_Title", QStringLiteral("title"),
                        QStringLiteral("cached_title")),
                byText("_SectionedList_Sorting_Author", QStringLiteral("author"),
                       QStringLiteral("author"), QStringLiteral("cached_title")),
                labelInformation(QStringLiteral("cached_title"))};
    // The prefix test lets every entity whose name starts with "Media" share this set; the kind
    // order then tells them apart.
    if (entityName == QLatin1String("BaseMedia") || entityName.startsWith(QLatin1String("Media")))
        return {byTitle("_SectionedList_Sorting_Title", QStringLiteral("title"),
                        QStringLiteral("title")),
                byDate("_SectionedList_Sorting_Date", QStringLiteral("date"),
                       QStringLiteral("dateForSorting"), QStringLiteral("title")),
                entityKindInformation(QStringLiteral("title")),
                labelInformation(QStringLiteral("title"))};
    if (entityName == QLatin1String("Story"))
        return {byTitle("_SectionedList_Sorting_Title", QStringLiteral("title"),
                        QStringLiteral("title")),
                byText("_SectionedList_Sorting_Author", QStringLiteral("author"),
                       QStringLiteral("author"), QStringLiteral("title"))};
    if (entityName == QLatin1String("PersonGroup"))
        return {
            byTitle("_SectionedList_Sorting_Name", QStringLiteral("name"), QStringLiteral("name"))};
    // The identifier "name" only names the order; sorting and sectioning both read
    // normalLocationString.
    if (entityName == QLatin1String("Place"))
        return {byTitle("_SectionedList_Sorting_Name", QStringLiteral("name"),
                        QStringLiteral("normalLocationString")),
                labelInformation(QStringLiteral("normalLocationString"))};
    // Status and priority sort by their displayed text, not by rank, so their order can change
    // with the language.
    if (entityName == QLatin1String("ToDo"))
        return {byTitle("_SectionedList_Sorting_Title", QStringLiteral("title"),
                        QStringLiteral("title")),
                byDate("_SectionedList_Sorting_DueDate", QStringLiteral("dueDate"),
                       QStringLiteral("dueDate"), QStringLiteral("title")),
                byText("_SectionedList_Sorting_Status", QStringLiteral("status"),
                       QStringLiteral("statusConclusionType.localizedTypeNameStringForDisplay"),
                       QStringLiteral("title")),
                byText("_SectionedList_Sorting_Priority", QStringLiteral("priority"),
                       QStringLiteral("priorityConclusionType.localizedTypeNameStringForDisplay"),
                       QStringLiteral("title")),
                labelInformation(QStringLiteral("title"))};
    // Any other entity, and mixed lists of objects.
    return {byTitle("_SectionedList_Sorting_Name", QStringLiteral("name"), description),
            entityKindInformation(description)};
}

QList<SectionedListObjectAttributeInformation>
SectionedListObjectAttributeInformation::defaultAttributeInformationsForPersonRelatives()
{
    // No section functions are given because the sections come from the delegate. The identifiers
    // differ from those of the ordinary person orders, so the two sets can be told apart.
    QList<Info> infos{
        Info(text("_SectionedList_Sorting_BirthDate"), QStringLiteral("relativesBirthDate"),
             {QStringLiteral("cached_birthDateAsDate"), PersonSortName}),
        Info(text("_SectionedList_Sorting_LastName"), QStringLiteral("relativesLastName"),
             {PersonSortName}),
        Info(text("_SectionedList_Sorting_FirstName"), QStringLiteral("relativesFirstName"),
             {QStringLiteral("firstName"), PersonSortName}),
    };
    // The reference matters: a loop over copies would leave the flag unset in the returned list.
    for (Info &info : infos)
        info.setUsesDelegateSectionKeys(true);
    return infos;
}
