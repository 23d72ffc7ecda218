/*
 * Lays a local person and a person from the service side by side as table rows. fromLocalPerson()
 * and fromGedcomX() bring both into the same FamilySearchComparedPerson form; build() then walks
 * its parts in a fixed order and collects rows in m_building through addGroup(), addPair() and
 * addRelatives(). Rows and cells are kept by identifier, so a rebuild refreshes the same objects
 * and finally forgets those it did not use. The optional decorator sees side-by-side rows once
 * their cells are filled, and the finished rows are published in one step.
 */
#include "FamilySearchCompareTableBuilder.h"

#include "FamilySearchFactTypes.h"
#include "FamilySearchRoutes.h"
#include "core/gedcom/ControlCharacters.h"

#include "core/model/Person.h"
#include "core/model/Source.h"
#include "core/model/SourceRelation.h"
#include "core/model/ConclusionType.h"
#include "core/model/PersonEvent.h"
#include "core/model/PersonFact.h"
#include "core/model/StandardConclusionTypes.h"
#include "platform/L10n.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

// Prefix of the GEDCOM X type URIs. Types are compared as this prefix plus a name such as "Birth",
// and factKind() strips it for display.
const QString GedcomX = QStringLiteral("http://gedcomx.org/");

// A text as the table shows it (and copies into the tree): without control characters, within
// length characters.
QString clipped(const QString &value, int length = 500)
{
    // The cut comes first, so the limit counts raw characters: a text with control characters or
    // outer spaces may end up shorter than length, never longer.
    return ControlCharacters::removed(value.left(length)).trimmed();
}

QString yearOf(const QString &date)
{
    // Runs of three or four digits count as years and the last one wins: "12 Mar 1850" gives 1850,
    // as "12" is too short, and "between 1840 and 1850" gives 1850 too.
    static const QRegularExpression year(QStringLiteral("(\\d{3,4})"));
    QRegularExpressionMatch last;
    for (auto it = year.globalMatch(date); it.hasNext();)
        last = it.next();
    return last.hasMatch() ? last.captured(1) : QString();
}

QString lifespan(const QString &birth, const QString &death)
{
    const QString from = yearOf(birth);
    const QString to = yearOf(death);
    // One known year is enough: a birth in 1850 without a death gives "1850–". With neither, the
    // text is empty rather than a lone dash.
    if (from.isEmpty() && to.isEmpty())
        return QString();
    return from + QStringLiteral("–") + to;
}

FamilySearchComparedRelative relativeFromLocal(Person *person)
{
    FamilySearchComparedRelative relative;
    relative.localPerson = person;
    relative.name = person->fullName();
    relative.gender = person->gender();
    relative.familySearchID = person->familySearchID();
    relative.lifespan = lifespan(person->cachedBirthDate(), person->cachedDeathDate());
    return relative;
}

QString genderText(int gender)
{
    switch (gender) {
    case Person::Male:
        return text("_FamilySearchCompare_Male");
    case Person::Female:
        return text("_FamilySearchCompare_Female");
    default:
        return text("_FamilySearchCompare_UnknownGender");
    }
}

QString factKind(const QString &type)
{
    // A type without the prefix keeps its whole text. The first character is left as it is, so a
    // leading capital gets no space before it.
    QString kind = type.startsWith(GedcomX) ? type.mid(GedcomX.size()) : type;
    // "MilitaryService" → "Military service"
    QString spaced;
    for (qsizetype i = 0; i < kind.size(); ++i) {
        if (i > 0 && kind.at(i).isUpper())
            spaced += QLatin1Char(' ') + kind.at(i).toLower();
        else
            spaced += kind.at(i);
    }
    return clipped(spaced, 80);
}

// A fact or event of the local tree as compared: its type is sent as the GEDCOM X type it
// matches, and where none matches neither type is kept, only the type's name as the heading.
FamilySearchComparedPerson::Fact localFact(const ConclusionType *type, const QString &value, const QString &date,
                                           const QString &objectID)
{
    FamilySearchComparedPerson::Fact fact;
    // The type may be null; the heading is then empty as well.
    fact.localTypeIdentifier = type ? type->identifier() : QString();
    fact.gedcomXType = FamilySearchFactTypes::gedcomXTypeForLocalTypeIdentifier(fact.localTypeIdentifier);
    if (fact.gedcomXType.isEmpty())
        fact.localTypeIdentifier.clear();
    fact.kind = clipped(type ? type->localizedTypeNameStringForDisplay() : QString(), 80);
    // Value and date are cut to the same length as those read from the service, so a long text
    // does not count as different merely because one side was shortened.
    fact.value = clipped(value);
    fact.date = clipped(date);
    fact.localObjectID = objectID;
    return fact;
}

} // namespace

FamilySearchComparedPerson FamilySearchComparedPerson::fromLocalPerson(const Person *person)
{
    FamilySearchComparedPerson compared;
    // A null person leaves isPresent false, which build() takes as a column without cells for the
    // compared values.
    if (!person)
        return compared;
    compared.isPresent = true;
    compared.familySearchID = person->familySearchID();
    compared.givenName = person->firstName();
    compared.surname = person->lastName();
    compared.gender = person->gender();
    compared.birthDate = person->cachedBirthDate();
    compared.birthPlace = person->birthPlace();
    compared.deathDate = person->cachedDeathDate();
    compared.deathPlace = person->deathPlace();
    // Events besides the birth and death compared above, then facts.
    const PersonEvent *birth = person->birthEvent();
    const PersonEvent *death = person->deathEvent();
    for (BaseObject *object : person->events()) {
        auto *event = static_cast<PersonEvent *>(object);
        // Compared by pointer, so only the very events that birthEvent() and deathEvent() return
        // are left out. A second event of the same type stays in the list.
        if (event == birth || event == death)
            continue;
        FamilySearchComparedPerson::Fact fact = localFact(event->conclusionType(), event->value(QStringLiteral("value")).toString(),
                                                          event->date(), event->uniqueID());
        fact.place = clipped(event->assignedPlace() ? event->assignedPlace()->objectDescription() : QString());
        compared.otherFacts.append(fact);
    }
    for (BaseObject *object : person->facts()) {
        auto *personFact = static_cast<PersonFact *>(object);
        const auto *type = static_cast<const ConclusionType *>(personFact->toOne(QStringLiteral("conclusionType")));
        compared.otherFacts.append(localFact(type, personFact->factValue(), personFact->date(), personFact->uniqueID()));
    }
    for (BaseObject *parent : person->allParents())
        compared.parents.append(relativeFromLocal(static_cast<Person *>(parent)));
    for (BaseObject *partner : person->allPartners())
        compared.partners.append(relativeFromLocal(static_cast<Person *>(partner)));
    for (BaseObject *child : person->allChildren())
        compared.children.append(relativeFromLocal(static_cast<Person *>(child)));
    // A relation whose source is gone or unset is passed over and leaves no gap in the list.
    for (BaseObject *relation : person->toMany(QStringLiteral("sourceRelations")))
        if (Source *source = static_cast<SourceRelation *>(relation)->source())
            compared.sources.append(source->objectDescription());
    return compared;
}

// Reads one person, and from families the relatives linked to them. Missing keys and empty arrays
// turn into empty objects and strings along the chains of value(), first() and toObject(), so the
// steps need no checks of their own. An empty person is returned as not present.
FamilySearchComparedPerson FamilySearchComparedPerson::fromGedcomX(const QJsonObject &person, const QJsonObject &families)
{
    FamilySearchComparedPerson compared;
    if (person.isEmpty())
        return compared;
    compared.isPresent = true;
    const QString givenID = person.value(QStringLiteral("id")).toString().trimmed();
    // Only an ID that passes as a plain identifier is kept; otherwise the field stays empty, as
    // for a person without an ID.
    compared.familySearchID = FamilySearchRoutes::isPlainIdentifier(givenID) ? givenID : QString();
    // Names: the preferred form's parts.
    const QJsonArray names = person.value(QStringLiteral("names")).toArray();
    // The first name is the fallback. The loop does not stop at a preferred one, so if several are
    // marked, the last is taken.
    QJsonObject chosen = names.first().toObject();
    for (const QJsonValue &name : names)
        if (name.toObject().value(QStringLiteral("preferred")).toBool())
            chosen = name.toObject();
    const QJsonObject form = chosen.value(QStringLiteral("nameForms")).toArray().first().toObject();
    for (const QJsonValue &part : form.value(QStringLiteral("parts")).toArray()) {
        const QString type = part.toObject().value(QStringLiteral("type")).toString();
        const QString value = clipped(part.toObject().value(QStringLiteral("value")).toString());
        // Parts of other types also end up with a reference to the given name here, but the check
        // below keeps them from being written. Repeated parts are joined: "Anna" and "Maria", both
        // Given, become "Anna Maria".
        QString &target = type == GedcomX + QLatin1String("Surname") ? compared.surname : compared.givenName;
        if (type == GedcomX + QLatin1String("Given") || type == GedcomX + QLatin1String("Surname"))
            target = target.isEmpty() ? value : target + QLatin1Char(' ') + value;
    }
    // A name without typed parts is shown whole, in the given name field.
    if (compared.givenName.isEmpty() && compared.surname.isEmpty())
        compared.givenName = clipped(form.value(QStringLiteral("fullText")).toString());
    const QString gender = person.value(QStringLiteral("gender")).toObject().value(QStringLiteral("type")).toString();
    compared.gender = gender == GedcomX + QLatin1String("Male")     ? int(Person::Male)
                      : gender == GedcomX + QLatin1String("Female") ? int(Person::Female)
                                                                    : int(Person::UnknownGender);
    for (const QJsonValue &value : person.value(QStringLiteral("facts")).toArray()) {
        const QJsonObject fact = value.toObject();
        const QString type = fact.value(QStringLiteral("type")).toString();
        const QString date = clipped(fact.value(QStringLiteral("date")).toObject().value(QStringLiteral("original")).toString());
        const QJsonObject place = fact.value(QStringLiteral("place")).toObject();
        QString placeName = clipped(place.value(QStringLiteral("normalized")).toArray().first().toObject()
                                        .value(QStringLiteral("value")).toString());
        // The normalized place is preferred; the text as originally entered is used only where
        // that is empty.
        if (placeName.isEmpty())
            placeName = clipped(place.value(QStringLiteral("original")).toString());
        // The first birth with a date or a place fills the fields, and any further birth goes to
        // the other facts. A birth with neither leaves both fields empty, so a later one can still
        // fill them. Deaths work the same way.
        if (type == GedcomX + QLatin1String("Birth") && compared.birthDate.isEmpty() && compared.birthPlace.isEmpty()) {
            compared.birthDate = date;
            compared.birthPlace = placeName;
        } else if (type == GedcomX + QLatin1String("Death") && compared.deathDate.isEmpty() && compared.deathPlace.isEmpty()) {
            compared.deathDate = date;
            compared.deathPlace = placeName;
        } else {
            FamilySearchComparedPerson::Fact other;
            other.gedcomXType = clipped(type, 200);
            other.localTypeIdentifier = FamilySearchFactTypes::localTypeIdentifierForGedcomXType(other.gedcomXType);
            // Without a local counterpart both type fields are left empty, as localFact() does, so
            // such facts are paired by heading.
            if (other.localTypeIdentifier.isEmpty())
                other.gedcomXType.clear();
            // A known type is headed as the tree names it, so both sides share the heading.
            const StandardConclusionTypeDescription *local =
                StandardConclusionTypes::descriptionForIdentifier(other.localTypeIdentifier);
            other.kind = local ? QString::fromUtf8(local->englishName) : factKind(type);
            other.value = clipped(fact.value(QStringLiteral("value")).toString());
            other.date = date;
            other.place = placeName;
            other.familySearchFactID = clipped(fact.value(QStringLiteral("id")).toString(), 64);
            compared.otherFacts.append(other);
        }
    }
    for (const QJsonValue &value : person.value(QStringLiteral("sources")).toArray())
        compared.sources.append(clipped(value.toObject().value(QStringLiteral("title")).toString()));

    // Relatives from the families answer.
    QHash<QString, QJsonObject> persons;
    // Indexed by ID, since the relationships below refer to persons only by their resourceId.
    for (const QJsonValue &value : families.value(QStringLiteral("persons")).toArray())
        persons.insert(value.toObject().value(QStringLiteral("id")).toString(), value.toObject());
    auto relative = [&persons](const QString &id) {
        FamilySearchComparedRelative r;
        r.familySearchID = FamilySearchRoutes::isPlainIdentifier(id) ? id : QString();
        const QJsonObject other = persons.value(id);
        const QJsonObject display = other.value(QStringLiteral("display")).toObject();
        // The same reader is used for the relative's own names and dates. Passing empty families
        // ends the recursion after one level. An ID without an entry in persons gives an empty
        // summary, leaving a relative with an ID but no name.
        const FamilySearchComparedPerson summary = fromGedcomX(other, {});
        // The name built from the name parts comes first, the service's ready-made display name
        // second.
        r.name = summary.fullName().isEmpty() ? clipped(display.value(QStringLiteral("name")).toString()) : summary.fullName();
        r.gender = summary.gender;
        r.lifespan = lifespan(summary.birthDate, summary.deathDate);
        return r;
    };
    auto resource = [](const QJsonObject &relationship, const char *key) {
        return relationship.value(QLatin1String(key)).toObject().value(QStringLiteral("resourceId")).toString();
    };
    const QString id = compared.familySearchID;
    QSet<QString> seen;
    auto addOnce = [&seen](QList<FamilySearchComparedRelative> &list, const FamilySearchComparedRelative &r, const QString &kind) {
        // The kind is part of the key, so a child linked through two pairs of parents is listed
        // once, while the same ID may still appear under another kind. A relative without a usable
        // ID is left out.
        if (r.familySearchID.isEmpty() || seen.contains(kind + r.familySearchID))
            return;
        seen.insert(kind + r.familySearchID);
        list.append(r);
    };
    for (const QJsonValue &value : families.value(QStringLiteral("relationships")).toArray()) {
        const QJsonObject couple = value.toObject();
        const QString first = resource(couple, "person1");
        const QString second = resource(couple, "person2");
        // Whichever end is not this person is the partner. If that end is missing, its ID is empty
        // and addOnce() drops it.
        if (first == id)
            addOnce(compared.partners, relative(second), QStringLiteral("partner"));
        else if (second == id)
            addOnce(compared.partners, relative(first), QStringLiteral("partner"));
    }
    for (const QJsonValue &value : families.value(QStringLiteral("childAndParentsRelationships")).toArray()) {
        const QJsonObject link = value.toObject();
        const QString child = resource(link, "child");
        const QString first = resource(link, "parent1");
        const QString second = resource(link, "parent2");
        // One link serves both directions: with this person as the child it yields up to two
        // parents, with this person as either parent it yields the child. The other parent is not
        // taken as a partner here; partners come from the relationships above.
        if (child == id) {
            if (!first.isEmpty())
                addOnce(compared.parents, relative(first), QStringLiteral("parent"));
            if (!second.isEmpty())
                addOnce(compared.parents, relative(second), QStringLiteral("parent"));
        } else if (first == id || second == id) {
            addOnce(compared.children, relative(child), QStringLiteral("child"));
        }
    }
    return compared;
}

FamilySearchCompareTableBuilder::FamilySearchCompareTableBuilder()
    : m_description(std::make_shared<FamilySearchCompareTableDescription>())
{
}

bool FamilySearchCompareTableBuilder::sameText(const QString &a, const QString &b)
{
    // Ignores case, outer spaces and the length of inner gaps, so " Anna  Maria" equals "anna
    // maria". Two empty texts are equal.
    return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
}

namespace {

// The description kept under the identifier when it is of the kind asked for, else a new one
// of that kind kept in its place.
template <class Description, class Kept>
std::shared_ptr<Description> keptOrNew(QHash<QString, std::shared_ptr<Kept>> &kept, const QString &identifier)
{
    // An unknown identifier gives a null pointer, which casts to null again, so it takes the same
    // path as a kept description of another kind.
    auto found = std::dynamic_pointer_cast<Description>(kept.value(identifier));
    if (!found) {
        found = std::make_shared<Description>(identifier);
        kept.insert(identifier, found);
    }
    return found;
}

} // namespace

std::shared_ptr<FamilySearchCompareTableGroupRowDescription> FamilySearchCompareTableBuilder::groupRow(const QString &identifier)
{
    return keptOrNew<FamilySearchCompareTableGroupRowDescription>(m_rowsByIdentifier, identifier);
}

std::shared_ptr<FamilySearchCompareTableSideBySideRowDescription> FamilySearchCompareTableBuilder::sideBySideRow(const QString &identifier)
{
    return keptOrNew<FamilySearchCompareTableSideBySideRowDescription>(m_rowsByIdentifier, identifier);
}

FamilySearchCompareTableBaseCellDescriptionPtr FamilySearchCompareTableBuilder::cell(const QString &identifier)
{
    return keptOrNew<FamilySearchCompareTableBaseCellDescription>(m_cellsByIdentifier, identifier);
}

// A kept cell still carries the text, mode, icon and actions of the previous build, and those must
// not show through when this build sets fewer of them. A property that a fill step starts to set
// has to be reset here too. Recording the identifier is what saves the cell from the sweep at the
// end of build().
FamilySearchCompareTableBaseCellDescriptionPtr FamilySearchCompareTableBuilder::resetCell(const QString &identifier)
{
    FamilySearchCompareTableBaseCellDescriptionPtr c = cell(identifier);
    c->setDisplayMode(FamilySearchCompareTableBaseCellDescription::NormalDisplayMode);
    c->setMainTextDescription(QString());
    c->setMainTextDescriptionAddendum(QString());
    c->setTextSubDescription1(QString());
    c->setTextSubDescription2(QString());
    c->setPlatformIconForMainTextDescription(QImage());
    c->setUserActions({});
    c->setDidClickOnCell({});
    m_usedCells.insert(identifier);
    return c;
}

void FamilySearchCompareTableBuilder::clear()
{
    // Forgetting the kept objects means the next build() starts with new rows and cells, even for
    // identifiers used before.
    m_rowsByIdentifier.clear();
    m_cellsByIdentifier.clear();
    m_description->setRows({});
}

void FamilySearchCompareTableBuilder::addGroup(const QString &identifier, int level, const QString &title)
{
    auto row = groupRow(identifier);
    row->setGroupLevel(level);
    // Deeper headings lie under the centre bar: they name each column instead.
    row->setTitle(level == 0 ? title : QString());
    row->setLeftTitle(level == 0 ? QString() : title);
    row->setRightTitle(level == 0 ? QString() : title);
    m_building.append(row);
}

// Adds one row comparing a main and a sub text per side. A side whose person is not present gets a
// null cell, which is different from an empty value: that gets a dimmed cell saying so.
void FamilySearchCompareTableBuilder::addPair(const QString &identifier, const Pair &pair, const QString &leftMain,
                                              const QString &leftSub, const QString &rightMain, const QString &rightSub,
                                              const Decorator &decorator, bool leftPresent, bool rightPresent)
{
    auto row = sideBySideRow(QStringLiteral("row.") + identifier);
    const bool leftEmpty = leftMain.isEmpty() && leftSub.isEmpty();
    const bool rightEmpty = rightMain.isEmpty() && rightSub.isEmpty();
    // Both texts must agree. "1850" with a place against "1850" without one differs, and both
    // cells are highlighted.
    const bool differ = !sameText(leftMain, rightMain) || !sameText(leftSub, rightSub);
    // Picks the display mode for one side. With "1850" on the left and nothing on the right, the
    // left is marked as only here and the right is dimmed as not given; with "1850" against "1851"
    // both are highlighted; equal texts keep the normal mode from resetCell().
    auto fill = [&](const QString &side, bool present, const QString &main, const QString &sub, bool empty,
                    bool otherEmpty) -> FamilySearchCompareTableBaseCellDescriptionPtr {
        if (!present)
            return nullptr;
        auto c = resetCell(QStringLiteral("cell.") + side + QLatin1Char('.') + identifier);
        if (empty) {
            c->setMainTextDescription(text("_FamilySearchCompare_NotGiven"));
            c->setDisplayMode(FamilySearchCompareTableBaseCellDescription::DimmedDisplayMode);
            return c;
        }
        c->setMainTextDescription(main);
        c->setTextSubDescription1(sub);
        if (otherEmpty)
            c->setDisplayMode(FamilySearchCompareTableBaseCellDescription::OnlyHereDisplayMode);
        else if (differ)
            c->setDisplayMode(FamilySearchCompareTableBaseCellDescription::HighlightedDisplayMode);
        return c;
    };
    // An absent person counts as empty for the other side, so values opposite a missing column are
    // marked as only here.
    auto left = fill(QStringLiteral("left"), leftPresent, leftMain, leftSub, leftEmpty, rightEmpty || !rightPresent);
    auto right = fill(QStringLiteral("right"), rightPresent, rightMain, rightSub, rightEmpty, leftEmpty || !leftPresent);
    row->setLeftCellDescription(left);
    row->setRightCellDescription(right);
    // The row may be a kept one, so an action from the previous build is removed before the
    // decorator has its turn.
    row->setCenterUserAction(nullptr);
    // Called last, so that what it sets on the row or the cells is not overwritten. Either cell
    // pointer may be null.
    if (decorator)
        decorator(pair, row.get(), left.get(), right.get());
    m_building.append(row);
}

void FamilySearchCompareTableBuilder::addRelatives(const QString &group, Field field,
                                                   const QList<FamilySearchComparedRelative> &left,
                                                   const QList<FamilySearchComparedRelative> &right,
                                                   const Decorator &decorator)
{
    // Pairs by FamilySearch ID first, then by name; the rest stand alone.
    QList<int> partnerOfLeft(left.size(), -1);
    // Each relative on the right is given to at most one on the left; those left over get rows of
    // their own further down.
    QList<bool> rightTaken(right.size(), false);
    // The ID pass runs over the whole left list before any name is tried. Take a left list with
    // Anna without an ID and then Anna with ID X, and a right list with only Anna X: the second
    // one gets the match, where a single pass would have given it to the first.
    for (int pass = 0; pass < 2; ++pass)
        for (int l = 0; l < left.size(); ++l) {
            if (partnerOfLeft[l] >= 0)
                continue;
            for (int r = 0; r < right.size(); ++r) {
                if (rightTaken[r])
                    continue;
                // An empty ID matches nothing in the first pass. The second pass looks at the name
                // alone.
                const bool match = pass == 0 ? !left[l].familySearchID.isEmpty() && left[l].familySearchID == right[r].familySearchID
                                             : sameText(left[l].name, right[r].name);
                if (match) {
                    partnerOfLeft[l] = r;
                    rightTaken[r] = true;
                    break;
                }
            }
        }
    // Identifies a relative independently of its position, so a row keeps its objects when the
    // order of the list changes: the FamilySearch ID if there is one, then the local object's ID,
    // then the name.
    auto key = [](const FamilySearchComparedRelative &r) {
        return !r.familySearchID.isEmpty() ? r.familySearchID
                                           : (r.localPerson ? r.localPerson->uniqueID() : r.name);
    };
    auto fillRelative = [&](const QString &identifier, const FamilySearchComparedRelative &r, bool highlight) {
        auto c = resetCell(identifier);
        c->setMainTextDescription(r.name.isEmpty() ? text("_FamilySearchCompare_NoName") : r.name);
        c->setMainTextDescriptionAddendum(r.lifespan);
        c->setTextSubDescription1(r.familySearchID);
        c->setPlatformIconForMainTextDescription(Person::genderIconForGender(r.gender));
        if (highlight)
            c->setDisplayMode(FamilySearchCompareTableBaseCellDescription::HighlightedDisplayMode);
        return c;
    };
    auto addRow = [&](int l, int r) {
        // A pair in the group "parent" gets an identifier like "parent.l:Ar:B", a relative alone
        // on the left "parent.l:A". When a pairing changes, so does the identifier, and the row
        // gets new objects.
        const QString id = group + QLatin1Char('.') + (l >= 0 ? QStringLiteral("l:") + key(left[l]) : QString())
                           + (r >= 0 ? QStringLiteral("r:") + key(right[r]) : QString());
        auto row = sideBySideRow(QStringLiteral("row.") + id);
        // Only a real pair can be highlighted; a relative standing alone keeps the normal mode.
        // Lifespans are compared exactly, since lifespan() builds them in one format on both
        // sides.
        const bool differ = l >= 0 && r >= 0
                            && (!sameText(left[l].name, right[r].name) || left[l].lifespan != right[r].lifespan);
        FamilySearchCompareTableBaseCellDescriptionPtr leftCell = l >= 0 ? fillRelative(QStringLiteral("cell.left.") + id, left[l], differ) : nullptr;
        FamilySearchCompareTableBaseCellDescriptionPtr rightCell = r >= 0 ? fillRelative(QStringLiteral("cell.right.") + id, right[r], differ) : nullptr;
        row->setLeftCellDescription(leftCell);
        row->setRightCellDescription(rightCell);
        row->setCenterUserAction(nullptr);
        if (decorator)
            decorator(Pair{field, l, r}, row.get(), leftCell.get(), rightCell.get());
        m_building.append(row);
    };
    // The left order leads, each with its partner or -1; the untaken ones on the right follow in
    // their own order.
    for (int l = 0; l < left.size(); ++l)
        addRow(l, partnerOfLeft[l]);
    for (int r = 0; r < right.size(); ++r)
        if (!rightTaken[r])
            addRow(-1, r);
    // With no relatives on either side one dimmed row says so, instead of a heading with nothing
    // below it. The decorator is not called, as there is no relative to refer to.
    if (left.isEmpty() && right.isEmpty()) {
        const QString id = group + QStringLiteral(".none");
        auto row = sideBySideRow(QStringLiteral("row.") + id);
        auto leftCell = resetCell(QStringLiteral("cell.left.") + id);
        auto rightCell = resetCell(QStringLiteral("cell.right.") + id);
        for (const auto &c : {leftCell, rightCell}) {
            c->setMainTextDescription(text("_FamilySearchCompare_NoneKnown"));
            c->setDisplayMode(FamilySearchCompareTableBaseCellDescription::DimmedDisplayMode);
        }
        row->setLeftCellDescription(leftCell);
        row->setRightCellDescription(rightCell);
        row->setCenterUserAction(nullptr);
        m_building.append(row);
    }
}

void FamilySearchCompareTableBuilder::build(const FamilySearchComparedPerson &left, const FamilySearchComparedPerson &right,
                                            const Decorator &decorator)
{
    // Rows are gathered here and handed to the description only at the end, so it never holds a
    // half-built table.
    m_building.clear();
    m_usedCells.clear();
    const bool l = left.isPresent;
    const bool r = right.isPresent;

    addGroup(QStringLiteral("group.names"), 0, text("_FamilySearchCompare_Group_Names"));
    addPair(QStringLiteral("name"), Pair{NameField}, left.fullName(), QString(), right.fullName(), QString(), decorator, l, r);

    addGroup(QStringLiteral("group.vital"), 0, text("_FamilySearchCompare_Group_VitalFacts"));
    addGroup(QStringLiteral("group.vital.gender"), 2, text("_FamilySearchCompare_Gender"));
    // A present person always has a gender text, even when the gender is unknown. Male against
    // unknown is therefore highlighted as a difference and not treated as a missing value.
    addPair(QStringLiteral("gender"), Pair{GenderField}, l ? genderText(left.gender) : QString(), QString(),
            r ? genderText(right.gender) : QString(), QString(), decorator, l, r);
    addGroup(QStringLiteral("group.vital.birth"), 2, text("_FamilySearchCompare_Birth"));
    // The date is the main text and the place the sub text; either alone is enough for the side to
    // count as given.
    addPair(QStringLiteral("birth"), Pair{BirthField}, left.birthDate, left.birthPlace, right.birthDate, right.birthPlace,
            decorator, l, r);
    addGroup(QStringLiteral("group.vital.death"), 2, text("_FamilySearchCompare_Death"));
    addPair(QStringLiteral("death"), Pair{DeathField}, left.deathDate, left.deathPlace, right.deathDate, right.deathPlace,
            decorator, l, r);

    // This group is left out completely when neither side has further facts, unlike relatives and
    // sources, which then show a row saying so.
    if (!left.otherFacts.isEmpty() || !right.otherFacts.isEmpty()) {
        addGroup(QStringLiteral("group.facts"), 0, text("_FamilySearchCompare_Group_OtherFacts"));
        // Facts pair up by type (by heading where a type has no counterpart), in the order
        // they first appear; within a type, in their order.
        QStringList keys;
        // The left facts come first in the joined list, so their order leads. Occupation and
        // Residence on the left with Residence and Burial on the right give the order Occupation,
        // Residence, Burial.
        for (const auto &fact : left.otherFacts + right.otherFacts)
            if (!keys.contains(fact.pairingKey()))
                keys << fact.pairingKey();
        // The value first (the date for an event), then what else there is.
        auto mainText = [](const FamilySearchComparedPerson::Fact &fact) {
            return fact.value.isEmpty() ? fact.date : fact.value;
        };
        // "Farmer", 1880 and Bergen show "Farmer" above "1880, Bergen". Without a value the date
        // has already moved to the main text, so it is skipped here and only "Bergen" remains.
        auto subText = [](const FamilySearchComparedPerson::Fact &fact) {
            QStringList parts;
            if (!fact.value.isEmpty())
                parts << fact.date;
            parts << fact.place;
            // Empty parts are removed before joining, so no stray comma appears.
            parts.removeAll(QString());
            return parts.join(QStringLiteral(", "));
        };
        for (const QString &key : std::as_const(keys)) {
            // Positions in the full otherFacts lists rather than copies of the facts, because the
            // decorator gets them in its Pair and can find the fact again.
            QList<int> leftOnes, rightOnes;
            for (int i = 0; i < left.otherFacts.size(); ++i)
                if (left.otherFacts[i].pairingKey() == key)
                    leftOnes << i;
            for (int i = 0; i < right.otherFacts.size(); ++i)
                if (right.otherFacts[i].pairingKey() == key)
                    rightOnes << i;
            // The key was taken from one of the two lists, so at least one side has an entry and
            // first() is valid. The left heading wins when both have one.
            const QString title = leftOnes.isEmpty() ? right.otherFacts[rightOnes.first()].kind : left.otherFacts[leftOnes.first()].kind;
            addGroup(QStringLiteral("group.facts.") + key, 2, title);
            // The nth fact of a type on one side meets the nth on the other. Three on the left and
            // one on the right make three rows, the last two with -1 for the right.
            for (int n = 0; n < qMax(leftOnes.size(), rightOnes.size()); ++n) {
                const int li = n < leftOnes.size() ? leftOnes[n] : -1;
                const int ri = n < rightOnes.size() ? rightOnes[n] : -1;
                // A missing side becomes an empty Fact, which addPair() shows as not given. The
                // reference keeps the temporary alive until the end of the loop body.
                const auto &lf = li >= 0 ? left.otherFacts[li] : FamilySearchComparedPerson::Fact{};
                const auto &rf = ri >= 0 ? right.otherFacts[ri] : FamilySearchComparedPerson::Fact{};
                addPair(QStringLiteral("fact.") + key + QLatin1Char('.') + QString::number(n), Pair{FactField, li, ri},
                        mainText(lf), subText(lf), mainText(rf), subText(rf), decorator, l, r);
            }
        }
    }

    addGroup(QStringLiteral("group.parents"), 0, text("_FamilySearchCompare_Group_Parents"));
    addRelatives(QStringLiteral("parent"), ParentField, left.parents, right.parents, decorator);

    addGroup(QStringLiteral("group.family"), 0, text("_FamilySearchCompare_Group_PartnersAndChildren"));
    addGroup(QStringLiteral("group.family.partners"), 1, text("_FamilySearchCompare_Group_Partners"));
    addRelatives(QStringLiteral("partner"), PartnerField, left.partners, right.partners, decorator);
    addGroup(QStringLiteral("group.family.children"), 1, text("_FamilySearchCompare_Group_Children"));
    addRelatives(QStringLiteral("child"), ChildField, left.children, right.children, decorator);

    addGroup(QStringLiteral("group.sources"), 0, text("_FamilySearchCompare_Group_Sources"));
    // At least one row, so that a table without sources still says so.
    const int sourceRows = qMax(qMax(left.sources.size(), right.sources.size()), 1);
    for (int n = 0; n < sourceRows; ++n) {
        const QString leftSource = n < left.sources.size() ? left.sources[n] : QString();
        const QString rightSource = n < right.sources.size() ? right.sources[n] : QString();
        auto row = sideBySideRow(QStringLiteral("row.source.") + QString::number(n));
        auto makeCell = [&](const QString &side, const QString &title, bool present) -> FamilySearchCompareTableBaseCellDescriptionPtr {
            if (!present)
                return nullptr;
            auto c = resetCell(QStringLiteral("cell.") + side + QStringLiteral(".source.") + QString::number(n));
            c->setMainTextDescription(title.isEmpty() ? text("_FamilySearchCompare_NoSources") : title);
            if (title.isEmpty())
                c->setDisplayMode(FamilySearchCompareTableBaseCellDescription::DimmedDisplayMode);
            return c;
        };
        // Sources are set next to each other by position and not compared. With two on the left
        // and none on the right, the first row tells on the right that there are none, and the
        // second row has no right cell.
        auto leftCell = makeCell(QStringLiteral("left"), leftSource, l && (n < left.sources.size() || n == 0));
        auto rightCell = makeCell(QStringLiteral("right"), rightSource, r && (n < right.sources.size() || n == 0));
        row->setLeftCellDescription(leftCell);
        row->setRightCellDescription(rightCell);
        row->setCenterUserAction(nullptr);
        // The index is -1 on a side that has no source in this row, which for the placeholder row
        // may be both.
        if (decorator)
            decorator(Pair{SourceField, n < left.sources.size() ? n : -1, n < right.sources.size() ? n : -1}, row.get(),
                      leftCell.get(), rightCell.get());
        m_building.append(row);
    }

    // Rows and values that went are forgotten; the rest keep their objects.
    QSet<QString> usedRows;
    for (const auto &row : std::as_const(m_building))
        usedRows.insert(row->identifier());
    // erase() returns the following entry, so the loop steps forward by itself only where nothing
    // was removed. A row's identifier is also its key in the hash, which makes the two sets
    // comparable.
    for (auto it = m_rowsByIdentifier.begin(); it != m_rowsByIdentifier.end();)
        it = usedRows.contains(it.key()) ? std::next(it) : m_rowsByIdentifier.erase(it);
    // Cells have their own set, filled by resetCell(), so a cell whose side vanished is forgotten
    // even though its row remains.
    for (auto it = m_cellsByIdentifier.begin(); it != m_cellsByIdentifier.end();)
        it = m_usedCells.contains(it.key()) ? std::next(it) : m_cellsByIdentifier.erase(it);
    m_description->setRows(m_building);
    m_building.clear();
}
