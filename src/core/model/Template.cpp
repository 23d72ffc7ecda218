/*
 * Turns templates, their keys and the relations between them into citations, display names and
 * stored values for sources and places. A template owns an ordered list of relations, each
 * relation points at one key, and the key knows how to read and write its value in a source or a
 * place. An object's kind is derived from its entity when asked for, and TemplateKindNames then
 * supplies the attribute and relationship names, so most methods serve both kinds without
 * branching. Citations run from the relations sorted for a mode, through a callback that gives
 * each key's value, to one joined string. Changes are written through BaseObject's attributes and
 * relationships; most setters compare first and leave an unchanged value alone.
 */
#include "Template.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "platform/L10n.h"

#include <QCollator>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString Table = QStringLiteral("CoreEdit");

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), Table);
}

// Anything that is not the named source entity counts as Place, so there is no "neither" result.
// The kind() methods of templates, keys and relations each pass their own entity name; a wrong
// name here would silently turn sources into places.
TemplateKind kindOfEntity(const BaseObject *object, const char *sourceEntity)
{
    return object->isKindOfEntity(QLatin1String(sourceEntity)) ? TemplateKind::Source
                                                              : TemplateKind::Place;
}

// simplified() also folds runs of inner white space: "  Church   Book " becomes "Church Book". A
// name of white space alone becomes empty, which the name setters refuse.
QString trimmedName(const QString &name)
{
    return name.simplified();
}

} // namespace

// Both tables are filled by position, so their order must match the struct's fields: two swapped
// strings would still compile and send lookups to the wrong relationship. The last figure is the
// number of citation modes, 2 for sources (modes 0 and 1) and 3 for places (modes 0 to 2). The
// tables are built on first use and live as long as the program, so returning a reference is
// sound.
const TemplateKindNames &TemplateKindNames::of(TemplateKind kind)
{
    static const TemplateKindNames source{
        QStringLiteral("SourceTemplate"), QStringLiteral("SourceTemplateKey"),
        QStringLiteral("SourceTemplateKeyRelation"), QStringLiteral("Source"),
        QStringLiteral("sourceTemplateKey"), QStringLiteral("sourceTemplate"),
        QStringLiteral("sources"), QStringLiteral("defaultSourceTemplate"), 2};
    static const TemplateKindNames place{
        QStringLiteral("PlaceTemplate"), QStringLiteral("PlaceTemplateKey"),
        QStringLiteral("PlaceTemplateKeyRelation"), QStringLiteral("Place"),
        QStringLiteral("placeTemplateKey"), QStringLiteral("placeTemplate"),
        QStringLiteral("places"), QStringLiteral("defaultPlaceTemplate"), 3};
    return kind == TemplateKind::Source ? source : place;
}

// One optional underscore must be followed by a letter or digit, after which underscores may
// appear anywhere: "_A_1" passes, while "_" and "__A" fail. The empty string fails too, so callers
// that allow an empty tag have to test for it themselves.
bool isValidGedcomTag(const QString &tag)
{
    static const QRegularExpression rule(QStringLiteral("^_?[A-Za-z0-9][A-Za-z0-9_]*$"));
    return tag.size() <= 31 && rule.match(tag).hasMatch();
}

// Key relations

QString BaseTemplateKeyRelation::citationKeyForKeyForCitationMode(const QString &baseKey, int mode)
{
    // at(0) below needs at least one character. With a base key, only the first letter changes:
    // "CitationOrder" in mode 2 gives "citationOrder_2". These names are the stored attributes, so
    // changing the pattern would lose touch with existing settings.
    if (baseKey.isEmpty())
        return {};
    return baseKey.at(0).toLower() + baseKey.mid(1) + QLatin1Char('_') + QString::number(mode);
}

// The font is listed for sources only, in step with citationString, which reads it only when it
// produces rich text.
QStringList BaseTemplateKeyRelation::citationBaseKeys(TemplateKind kind)
{
    if (kind == TemplateKind::Source)
        return {CitationEnabled, CitationFontMode, CitationTrailingMode, CitationBracketMode,
                CitationOrder};
    return {CitationEnabled, CitationTrailingMode, CitationBracketMode, CitationOrder};
}

QString BaseTemplateKeyRelation::localizedNameForFontMode(int mode)
{
    switch (mode) {
    case 1: return text("_TemplateCitation_Font_Italic");
    case 2: return text("_TemplateCitation_Font_Bold");
    default: return text("_TemplateCitation_Font_Normal");
    }
}

// The numbers have to stay in step with trailingText, which maps the same modes to the characters
// put into a citation. Here as there, 0 and any unknown number fall to the comma.
QString BaseTemplateKeyRelation::localizedNameForTrailingMode(int mode)
{
    switch (mode) {
    case 1: return text("_TemplateCitation_Trailing_Period");
    case 2: return text("_TemplateCitation_Trailing_Semicolon");
    case 3: return text("_TemplateCitation_Trailing_Colon");
    case 4: return text("_TemplateCitation_Trailing_Space");
    case 5: return text("_TemplateCitation_Trailing_None");
    default: return text("_TemplateCitation_Trailing_Comma");
    }
}

QString BaseTemplateKeyRelation::localizedNameForBracketMode(int mode)
{
    switch (mode) {
    case 1: return text("_TemplateCitation_Brackets_Round");
    case 2: return text("_TemplateCitation_Brackets_Square");
    case 3: return text("_TemplateCitation_Brackets_Quotes");
    default: return text("_TemplateCitation_Brackets_None");
    }
}

// Each separator brings its own spacing, because citationString joins the parts with nothing else
// between them. Mode 5 gives an empty text, so the next part follows directly.
QString BaseTemplateKeyRelation::trailingText(int mode)
{
    switch (mode) {
    case 1: return QStringLiteral(". ");
    case 2: return QStringLiteral("; ");
    case 3: return QStringLiteral(": ");
    case 4: return QStringLiteral(" ");
    case 5: return QString();
    default: return QStringLiteral(", ");
    }
}

// Modes without brackets give a pair of empty strings, so the caller can put both sides around a
// value without asking whether there are any.
QPair<QString, QString> BaseTemplateKeyRelation::bracketTexts(int mode)
{
    switch (mode) {
    case 1: return {QStringLiteral("("), QStringLiteral(")")};
    case 2: return {QStringLiteral("["), QStringLiteral("]")};
    case 3: return {QStringLiteral("“"), QStringLiteral("”")};
    default: return {};
    }
}

QString BaseTemplateKeyRelation::localizedNameForRelationUsage(int usage)
{
    switch (usage) {
    case 1: return text("_PlaceTemplateKeyRelation_Usage_Optional");
    case 2: return text("_PlaceTemplateKeyRelation_Usage_Hidden");
    default: return text("_PlaceTemplateKeyRelation_Usage_Normal");
    }
}

TemplateKind BaseTemplateKeyRelation::kind() const
{
    return kindOfEntity(this, "SourceTemplateKeyRelation");
}

// The result can be null, and citationString allows for that. The cast is unchecked and relies on
// the relationship leading to a key entity.
BaseTemplateKey *BaseTemplateKeyRelation::templateKey() const
{
    return static_cast<BaseTemplateKey *>(toOne(TemplateKindNames::of(kind()).relationToKey));
}

BaseObject *BaseTemplateKeyRelation::owningTemplate() const
{
    return toOne(TemplateKindNames::of(kind()).relationToTemplate);
}

// A setting that holds no value reads as 0. For font, trailing and bracket modes that is the plain
// default, but for CitationEnabled it means off, so a relation whose settings were never written
// stays out of citations.
int BaseTemplateKeyRelation::citationValue(const QString &baseKey, int mode) const
{
    return value(citationKeyForKeyForCitationMode(baseKey, mode)).toInt();
}

void BaseTemplateKeyRelation::setCitationValue(const QString &baseKey, int mode, int newValue)
{
    const QString key = citationKeyForKeyForCitationMode(baseKey, mode);
    if (value(key).toInt() != newValue)
        setValue(key, newValue);
}

// Only the enabled flag and the order are set here. Font, trailing and bracket modes are left as
// they are and, when they hold nothing, read as 0: normal type, comma, no brackets. The relation
// needs no template yet, since its kind and thus its number of modes come from its own entity.
void BaseTemplateKeyRelation::setUpCitationDefaults(int orderInEveryMode)
{
    const int modes = TemplateKindNames::of(kind()).citationModeCount;
    for (int mode = 0; mode < modes; ++mode) {
        setCitationValue(CitationEnabled, mode, 1);
        setCitationValue(CitationOrder, mode, orderInEveryMode);
    }
}

// Keys

QString BaseTemplateKey::localizedNameForType(int type)
{
    switch (type) {
    case 1: return text("_SourceTemplateKey_Type_Date");
    case 2: return text("_SourceTemplateKey_Type_Number");
    case 3: return text("_SourceTemplateKey_Type_Url");
    default: return text("_SourceTemplateKey_Type_Text");
    }
}

TemplateKind BaseTemplateKey::kind() const
{
    return kindOfEntity(this, "SourceTemplateKey");
}

QString BaseTemplateKey::nameToDisplay() const
{
    if (kind() == TemplateKind::Source) {
        const QString name = value(QStringLiteral("name")).toString();
        return name.isEmpty() ? text("_TemplateKey_Unnamed") : name;
    }
    // A place key without a local name falls through the international name and then the "name"
    // attribute before it is shown as unnamed.
    const QString local = localName();
    return local.isEmpty() ? internationalNameToDisplay() : local;
}

QString BaseTemplateKey::internationalNameToDisplay() const
{
    QString name = internationalName();
    if (name.isEmpty())
        name = value(QStringLiteral("name")).toString();
    // Falling back to the local name matters to combinedNameToDisplay: a key with just "Gemeinde"
    // gives the same text for both names there and is shown once, not as "Gemeinde (Gemeinde)".
    if (name.isEmpty())
        name = localName();
    return name.isEmpty() ? text("_TemplateKey_Unnamed") : name;
}

QString BaseTemplateKey::combinedNameToDisplay() const
{
    if (kind() == TemplateKind::Source)
        return nameToDisplay();
    const QString local = localName();
    const QString international = internationalNameToDisplay();
    if (local.isEmpty() || local == international)
        return international;
    return local + QStringLiteral(" (") + international + QLatin1Char(')');
}

// False means the name was refused, not that nothing changed: setting the present name again
// returns true without a write. For a place key this sets the local name and leaves the "name"
// attribute untouched.
bool BaseTemplateKey::setName(const QString &name)
{
    const QString trimmed = trimmedName(name);
    if (trimmed.isEmpty())
        return false;
    if (kind() == TemplateKind::Place)
        return setLocalName(trimmed);
    if (value(QStringLiteral("name")).toString() != trimmed)
        setValue(QStringLiteral("name"), trimmed);
    return true;
}

bool BaseTemplateKey::setLocalName(const QString &name)
{
    const QString trimmed = trimmedName(name);
    if (trimmed.isEmpty())
        return false;
    if (localName() != trimmed)
        setValue(QStringLiteral("localName"), trimmed);
    return true;
}

bool BaseTemplateKey::setInternationalName(const QString &name)
{
    const QString trimmed = trimmedName(name);
    if (trimmed.isEmpty())
        return false;
    if (internationalName() != trimmed)
        setValue(QStringLiteral("internationalName"), trimmed);
    return true;
}

bool BaseTemplateKey::setGedcomTag(const QString &tag)
{
    // The tag goes into GEDCOM exports as it stands: nothing but the rule's characters.
    if (!tag.isEmpty() && !isValidGedcomTag(tag))
        return false;
    setValue(QStringLiteral("gedcomTag"), tag.toUpper());
    return true;
}

// For a source key the count is the size of its own relationship. For a place key it is gathered
// by walking from the key's relations to their templates and on to the places of those templates.
// A place is counted once because addTemplateKey refuses a second relation between the same
// template and key.
int BaseTemplateKey::countOfKeyValues() const
{
    if (kind() == TemplateKind::Source)
        return int(toMany(QStringLiteral("keyValues")).size());
    // Places keep their values by key identifier; only places of templates with this key can
    // carry one.
    const QString id = identifier();
    if (id.isEmpty())
        return 0;
    int count = 0;
    for (BaseObject *relation : keyRelations()) {
        BaseObject *owner = static_cast<BaseTemplateKeyRelation *>(relation)->owningTemplate();
        // A relation may have no template, in which case there are no places to look through.
        if (!owner)
            continue;
        for (BaseObject *place : owner->toMany(QStringLiteral("places")))
            if (static_cast<Place *>(place)->keyValues().contains(id))
                ++count;
    }
    return count;
}

// For a place key the object must be a place: the cast is not checked here, while setValueInObject
// does check the entity. A missing object, identifier or value all give an empty string, so
// callers can't tell "none" from "empty".
QString BaseTemplateKey::valueInObject(const BaseObject *object) const
{
    if (!object)
        return {};
    if (kind() == TemplateKind::Place) {
        const QString id = identifier();
        return id.isEmpty() ? QString() : static_cast<const Place *>(object)->keyValues().value(id).toString();
    }
    const BaseObject *keyValue = sourceKeyValueInSource(object);
    return keyValue ? keyValue->value(QStringLiteral("value")).toString() : QString();
}

// Compares object identity, not names, and returns the first match. setValueInObject looks here
// before it inserts, so that a second entry updates the existing value object instead of adding
// another for the same key.
BaseObject *BaseTemplateKey::sourceKeyValueInSource(const BaseObject *source) const
{
    if (!source || kind() != TemplateKind::Source)
        return nullptr;
    // A source holds a few values; a key may hold one for every source of the database.
    for (BaseObject *keyValue : source->toMany(QStringLiteral("keyValues")))
        if (keyValue->toOne(QStringLiteral("sourceTemplateKey")) == this)
            return keyValue;
    return nullptr;
}

void BaseTemplateKey::setValueInObject(BaseObject *object, const QString &value)
{
    if (!object || object->isDeleted())
        return;
    // Only the ends are trimmed, unlike names: spacing and line breaks inside a value are kept.
    const QString trimmed = value.trimmed();
    if (kind() == TemplateKind::Place) {
        const QString id = identifier();
        if (id.isEmpty() || !object->isKindOfEntity(QStringLiteral("Place")))
            return;
        auto *place = static_cast<Place *>(object);
        // The map is a copy, so the edit reaches the place only through setKeyValues below, which
        // hands back the whole map with the other keys' values in it. An identifier missing from
        // the map reads as empty, so clearing a value that was never set ends at the next test
        // without a write.
        QVariantMap values = place->keyValues();
        if (values.value(id).toString() == trimmed && (values.contains(id) || trimmed.isEmpty()))
            return;
        if (trimmed.isEmpty())
            values.remove(id);
        else
            values.insert(id, trimmed);
        place->setKeyValues(values);
        return;
    }
    if (!object->isKindOfEntity(QStringLiteral("Source")))
        return;
    BaseObject *keyValue = sourceKeyValueInSource(object);
    // An empty value deletes the value object rather than storing an empty text, which keeps
    // countOfKeyValues from counting a cleared field.
    if (trimmed.isEmpty()) {
        if (keyValue)
            keyValue->managedObjectContext()->deleteObject(keyValue);
        return;
    }
    if (keyValue) {
        if (keyValue->value(QStringLiteral("value")).toString() != trimmed)
            keyValue->setValue(QStringLiteral("value"), trimmed);
        return;
    }
    ManagedObjectContext *context = object->managedObjectContext();
    if (!context)
        return;
    // Reached only for a non-empty value with no value object yet, so nothing is inserted just to
    // be left blank. The link to this key is what sourceKeyValueInSource compares; without it the
    // next call would not find the object and would insert another.
    keyValue = context->insertNewObject(QStringLiteral("SourceKeyValue"));
    keyValue->setValue(QStringLiteral("value"), trimmed);
    keyValue->setToOne(QStringLiteral("source"), object);
    keyValue->setToOne(QStringLiteral("sourceTemplateKey"), this);
}

// Templates

BaseTemplate *BaseTemplate::templateOfObject(const BaseObject *object)
{
    if (!object)
        return nullptr;
    if (object->isKindOfEntity(QStringLiteral("Source")))
        return static_cast<BaseTemplate *>(object->toOne(QStringLiteral("sourceTemplate")));
    if (object->isKindOfEntity(QStringLiteral("Place")))
        return static_cast<BaseTemplate *>(object->toOne(QStringLiteral("placeTemplate")));
    return nullptr;
}

TemplateKind BaseTemplate::kind() const
{
    return kindOfEntity(this, "SourceTemplate");
}

QString BaseTemplate::nameToDisplay() const
{
    const QString name = value(QStringLiteral("name")).toString();
    return name.isEmpty() ? text("_Template_Unnamed") : name;
}

bool BaseTemplate::setName(const QString &name)
{
    const QString trimmed = trimmedName(name);
    if (trimmed.isEmpty())
        return false;
    if (value(QStringLiteral("name")).toString() != trimmed)
        setValue(QStringLiteral("name"), trimmed);
    return true;
}

// The default is not a flag on the template but a link held by the FamilyTreeInformation object,
// so at most one template of a kind can be it. Without a context or that object the answer is
// false.
bool BaseTemplate::isDefaultTemplate() const
{
    ManagedObjectContext *context = managedObjectContext();
    BaseObject *info = context ? context->anyObjectOfEntity(QStringLiteral("FamilyTreeInformation")) : nullptr;
    return info && info->toOne(names().defaultTemplateKey) == this;
}

void BaseTemplate::setCountryIdentifier(const QString &identifier)
{
    if (countryIdentifier() != identifier)
        setValue(QStringLiteral("countryIdentifier"), identifier);
}

// The singular text is used for exactly 1, so 0 takes the plural one. The looked-up text needs a
// %1 for the count.
QString BaseTemplate::localizedAssignedCountStringIncludingDefaultMark() const
{
    const int count = int(assignedObjects().size());
    const char *key = nullptr;
    if (kind() == TemplateKind::Source)
        key = count == 1 ? "_SourceTemplate_AssignedSourcesCountOne" : "_SourceTemplate_AssignedSourcesCount";
    else
        key = count == 1 ? "_PlaceTemplate_AssignedPlacesCountOne" : "_PlaceTemplate_AssignedPlacesCount";
    QString result = text(key).arg(count);
    if (isDefaultTemplate())
        result += QLatin1Char(' ') + text("_Template_DefaultMark");
    return result;
}

// Sorted by the combined name, ignoring case, so that place keys are ordered by the local name
// they begin with when they have one. Keys that compare equal keep the order in which the context
// returned them.
QList<BaseTemplateKey *> BaseTemplate::availableTemplateKeysToAddToSelectedTemplate() const
{
    QList<BaseTemplateKey *> keys;
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return keys;
    for (BaseObject *object : context->allObjectsOfEntity(names().keyEntity)) {
        auto *key = static_cast<BaseTemplateKey *>(object);
        if (!relationForKey(key))
            keys << key;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(keys.begin(), keys.end(), [&](BaseTemplateKey *a, BaseTemplateKey *b) {
        return collator.compare(a->combinedNameToDisplay(), b->combinedNameToDisplay()) < 0;
    });
    return keys;
}

// Compares pointers, so a null key would match a relation that has no key; addTemplateKey tests
// for null before it asks.
BaseTemplateKeyRelation *BaseTemplate::relationForKey(const BaseTemplateKey *key) const
{
    for (BaseObject *relation : orderedKeyRelations())
        if (static_cast<BaseTemplateKeyRelation *>(relation)->templateKey() == key)
            return static_cast<BaseTemplateKeyRelation *>(relation);
    return nullptr;
}

// Returns null when nothing was added, which includes a key the template already has.
BaseTemplateKeyRelation *BaseTemplate::addTemplateKey(BaseTemplateKey *key)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || !key || key->isDeleted() || relationForKey(key))
        return nullptr;
    // Counted before the new relation joins the list, so the count is its index: with three
    // relations numbered 0, 1 and 2 the new one gets 3, in the template and in each citation mode.
    const int count = int(orderedKeyRelations().size());
    auto *relation = context->insertNew<BaseTemplateKeyRelation>(names().relationEntity);
    relation->setToOne(names().relationToKey, key);
    addToMany(QStringLiteral("keyRelations"), relation);
    relation->setValue(QStringLiteral("order"), count);
    relation->setUpCitationDefaults(count);
    return relation;
}

void BaseTemplate::orderTemplateKeyRelationToIndex(BaseTemplateKeyRelation *relation, int index)
{
    const ObjectList &relations = orderedKeyRelations();
    const auto it = std::find(relations.begin(), relations.end(), relation);
    if (it == relations.end())
        return;
    const int from = int(it - relations.begin());
    // The index names a gap between rows: moving down past oneself lands one row earlier.
    int to = std::clamp(index, 0, int(relations.size()));
    // With rows A B C D, moving A to gap 2 (between B and C) gives row 1, hence B A C D. Gap 4,
    // the end, becomes row 3, so the target stays within the list. Gaps 0 and 1 both leave A where
    // it is.
    if (to > from)
        --to;
    if (to == from)
        return;
    moveInToMany(QStringLiteral("keyRelations"), from, to);
    // The list is fetched again so that the numbers follow the new sequence. A move shifts the
    // rows between the two positions as well, so the whole list is checked, but only numbers that
    // differ are written.
    const ObjectList &moved = orderedKeyRelations();
    for (int i = 0; i < int(moved.size()); ++i)
        if (moved[size_t(i)]->value(QStringLiteral("order")).toInt() != i)
            moved[size_t(i)]->setValue(QStringLiteral("order"), i);
}

// Starts from the template's own order and sorts stably, so relations with the same number in this
// mode keep the template's order. The result is a separate list: rearranging it does not touch the
// template.
QList<BaseTemplateKeyRelation *> BaseTemplate::keyRelationsForCitationMode(int mode) const
{
    QList<BaseTemplateKeyRelation *> relations;
    for (BaseObject *relation : orderedKeyRelations())
        relations << static_cast<BaseTemplateKeyRelation *>(relation);
    std::stable_sort(relations.begin(), relations.end(),
                     [mode](BaseTemplateKeyRelation *a, BaseTemplateKeyRelation *b) {
                         return a->citationValue(BaseTemplateKeyRelation::CitationOrder, mode)
                                < b->citationValue(BaseTemplateKeyRelation::CitationOrder, mode);
                     });
    return relations;
}

// Changes the order of this mode alone; the template's order and the other modes stay as they are.
// The index names a gap, as in orderTemplateKeyRelationToIndex.
void BaseTemplate::orderTemplateKeyRelationToIndexInCitationsMode(BaseTemplateKeyRelation *relation,
                                                                 int index, int mode)
{
    QList<BaseTemplateKeyRelation *> relations = keyRelationsForCitationMode(mode);
    const int from = int(relations.indexOf(relation));
    if (from < 0)
        return;
    int to = std::clamp(index, 0, int(relations.size()));
    if (to > from)
        --to;
    relations.move(from, to);
    // Runs even when the row stays in place, which closes gaps and ties: the numbers 0, 0, 5
    // become 0, 1, 2. setCitationValue skips those already right.
    for (int i = 0; i < relations.size(); ++i)
        relations[i]->setCitationValue(BaseTemplateKeyRelation::CitationOrder, mode, i);
}

// Relations that are switched off, have no key or have an empty value are left out together with
// their separator, so no stray punctuation remains. With "Smith" (comma), an empty field and
// "1900" in round brackets, the result is "Smith, (1900)". The callback is never given a null key.
QString BaseTemplate::citationString(int mode,
                                     const std::function<QString(const BaseTemplateKey *)> &valueOf) const
{
    const bool rich = kind() == TemplateKind::Source;
    QStringList parts;
    QStringList trailings;
    for (BaseTemplateKeyRelation *relation : keyRelationsForCitationMode(mode)) {
        if (!relation->citationValue(BaseTemplateKeyRelation::CitationEnabled, mode))
            continue;
        const BaseTemplateKey *key = relation->templateKey();
        const QString value = key ? valueOf(key).trimmed() : QString();
        if (value.isEmpty())
            continue;
        const auto brackets = BaseTemplateKeyRelation::bracketTexts(
            relation->citationValue(BaseTemplateKeyRelation::CitationBracketMode, mode));
        QString part = brackets.first + value + brackets.second;
        if (rich) {
            // Escaping has to come before the font tags are added, or the tags themselves would be
            // escaped and shown as text. The brackets are already part of the text here and so
            // take on its font; the separator does not.
            part = part.toHtmlEscaped();
            const int font = relation->citationValue(BaseTemplateKeyRelation::CitationFontMode, mode);
            if (font == 1)
                part = QStringLiteral("<i>") + part + QStringLiteral("</i>");
            else if (font == 2)
                part = QStringLiteral("<b>") + part + QStringLiteral("</b>");
        }
        parts << part;
        // Kept at the same index as its part, so that the loop below can pair the two.
        trailings << BaseTemplateKeyRelation::trailingText(
            relation->citationValue(BaseTemplateKeyRelation::CitationTrailingMode, mode));
    }
    QString result;
    for (int i = 0; i < parts.size(); ++i) {
        result += parts.at(i);
        // A separator belongs to the part before it and is used only if another part follows; the
        // last part's own setting has no effect on the result.
        if (i + 1 < parts.size())
            result += rich ? trailings.at(i).toHtmlEscaped() : trailings.at(i);
    }
    return result;
}

// The callback holds just the object's pointer, which is enough because it is used only during
// this call. A null object gives empty values and therefore an empty citation.
QString BaseTemplate::citationStringForObject(const BaseObject *object, int mode) const
{
    return citationString(mode, [object](const BaseTemplateKey *key) { return key->valueInObject(object); });
}

// Passes through the same steps as a real citation, so brackets, fonts, separators and order
// appear as set, with key names in place of the values.
QString BaseTemplate::sampleCitationsStringForCitationMode(int mode) const
{
    return citationString(mode, [](const BaseTemplateKey *key) { return key->combinedNameToDisplay(); });
}
