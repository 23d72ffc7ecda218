/*
 * Turns the service's person JSON into a flat PersonSummary and on into a local Person, and builds
 * the same JSON back from a Person. A summary can also be turned into search terms. The second
 * half maps temple ordinance types and statuses to localized text and to drawn icons. Everything
 * here is a free function that keeps no state between calls, so data passes only through arguments
 * and results.
 */
#include "FamilySearchDataConverter.h"

#include "FamilySearchOrdinance.h"
#include "FamilySearchRoutes.h"

#include "core/gedcom/ControlCharacters.h"
#include "core/model/Person.h"
#include "platform/L10n.h"

#include <QPainter>
#include <QPainterPath>

#include <QJsonArray>

namespace FamilySearchDataConverter {

namespace {

// Prefix of the type names of facts, name parts and genders, both when reading and when writing.
// Types are compared as whole strings, so a changed prefix would make every one of these
// comparisons miss.
const QString GedcomX = QStringLiteral("http://gedcomx.org/");

// A text of the service as the tree takes it: without control characters, within 500 characters.
QString clipped(const QJsonValue &value)
{
    // The cut comes first, so removing control characters and trimming can leave fewer than 500
    // characters even when the source had more. A value that is no JSON string gives an empty
    // text.
    return ControlCharacters::removed(value.toString().left(500)).trimmed();
}

// The preferred name form's parts (or the first name's).
QJsonObject preferredNameForm(const QJsonObject &person)
{
    // Starts from the first name and lets a preferred one replace it. The loop doesn't stop at a
    // match, so the last of several preferred names wins. With no names at all, the chain of empty
    // JSON values ends in an empty object, which callers read as having no parts.
    const QJsonArray names = person.value(QStringLiteral("names")).toArray();
    QJsonObject chosen = names.first().toObject();
    for (const QJsonValue &name : names)
        if (name.toObject().value(QStringLiteral("preferred")).toBool())
            chosen = name.toObject();
    return chosen.value(QStringLiteral("nameForms")).toArray().first().toObject();
}

// The first fact of the type wins. A person without one gives an empty object, whose date and
// place then read as empty texts.
QJsonObject factOfType(const QJsonObject &person, const QString &type)
{
    for (const QJsonValue &fact : person.value(QStringLiteral("facts")).toArray())
        if (fact.toObject().value(QStringLiteral("type")).toString() == GedcomX + type)
            return fact.toObject();
    return {};
}

} // namespace

// Fields that are missing from the JSON come out empty, and the gender as unknown, so the result
// needs no separate error state.
PersonSummary summaryFromGedcomX(const QJsonObject &person)
{
    PersonSummary summary;
    // An ID that is not one of the service's plain ones is not kept (nor cut into another).
    const QString id = person.value(QStringLiteral("id")).toString().trimmed();
    summary.familySearchID = FamilySearchRoutes::isPlainIdentifier(id) ? id : QString();
    const QJsonObject form = preferredNameForm(person);
    // Several parts of one type are joined by a space in the order they arrive: given parts Anna
    // and Maria become "Anna Maria". Parts of other types are skipped.
    for (const QJsonValue &part : form.value(QStringLiteral("parts")).toArray()) {
        const QString type = part.toObject().value(QStringLiteral("type")).toString();
        const QString value = clipped(part.toObject().value(QStringLiteral("value")));
        if (type == GedcomX + QLatin1String("Given"))
            summary.givenName = summary.givenName.isEmpty() ? value : summary.givenName + QLatin1Char(' ') + value;
        else if (type == GedcomX + QLatin1String("Surname"))
            summary.surname = summary.surname.isEmpty() ? value : summary.surname + QLatin1Char(' ') + value;
    }
    // The full text serves only when neither a given name nor a surname was found. It goes into
    // the given name whole, since nothing here tells where a surname would begin.
    if (summary.givenName.isEmpty() && summary.surname.isEmpty())
        summary.givenName = clipped(form.value(QStringLiteral("fullText")));
    const QString gender = person.value(QStringLiteral("gender")).toObject().value(QStringLiteral("type")).toString();
    summary.gender = gender == GedcomX + QLatin1String("Male")     ? int(Person::Male)
                     : gender == GedcomX + QLatin1String("Female") ? int(Person::Female)
                                                                   : int(Person::UnknownGender);
    const QJsonObject birth = factOfType(person, QStringLiteral("Birth"));
    // "original" is the date as text, so it is carried over without being parsed.
    summary.birthDate = clipped(birth.value(QStringLiteral("date")).toObject().value(QStringLiteral("original")));
    summary.birthPlace = clipped(birth.value(QStringLiteral("place")).toObject().value(QStringLiteral("original")));
    const QJsonObject death = factOfType(person, QStringLiteral("Death"));
    summary.deathDate = clipped(death.value(QStringLiteral("date")).toObject().value(QStringLiteral("original")));
    summary.deathPlace = clipped(death.value(QStringLiteral("place")).toObject().value(QStringLiteral("original")));
    return summary;
}

// Names, gender and FamilySearch ID are overwritten even when the summary has them empty, while
// birth and death details are set only when present. A summary without a death date therefore
// leaves the person's own death date standing.
void applyToLocalPerson(const PersonSummary &summary, Person *person)
{
    if (!person)
        return;
    person->setFirstName(summary.givenName);
    person->setLastName(summary.surname);
    person->setGender(summary.gender);
    person->setFamilySearchID(summary.familySearchID);
    if (!summary.birthDate.isEmpty())
        person->setBirthDate(summary.birthDate);
    if (!summary.birthPlace.isEmpty())
        person->setBirthPlace(summary.birthPlace);
    if (!summary.deathDate.isEmpty())
        person->setDeathDate(summary.deathDate);
    if (!summary.deathPlace.isEmpty())
        person->setDeathPlace(summary.deathPlace);
}

// Writes the structure that summaryFromGedcomX reads: one preferred name with one form, and dates
// and places under "original". A null person gives an empty object.
QJsonObject gedcomXFromLocalPerson(const Person *person)
{
    if (!person)
        return {};
    QJsonArray parts;
    if (!person->firstName().isEmpty())
        parts.append(QJsonObject{{QStringLiteral("type"), GedcomX + QLatin1String("Given")},
                                 {QStringLiteral("value"), person->firstName()}});
    if (!person->lastName().isEmpty())
        parts.append(QJsonObject{{QStringLiteral("type"), GedcomX + QLatin1String("Surname")},
                                 {QStringLiteral("value"), person->lastName()}});
    // Trimming removes the joining space when just one of the two names is present.
    const QString fullText = (person->firstName() + QLatin1Char(' ') + person->lastName()).trimmed();
    const QString gender = person->gender() == Person::Male     ? QStringLiteral("Male")
                           : person->gender() == Person::Female ? QStringLiteral("Female")
                                                                : QStringLiteral("Unknown");
    QJsonObject result{
        {QStringLiteral("gender"), QJsonObject{{QStringLiteral("type"), GedcomX + gender}}},
        {QStringLiteral("names"),
         QJsonArray{QJsonObject{{QStringLiteral("preferred"), true},
                                {QStringLiteral("nameForms"),
                                 QJsonArray{QJsonObject{{QStringLiteral("fullText"), fullText},
                                                        {QStringLiteral("parts"), parts}}}}}}}};
    QJsonArray facts;
    // The first pass builds the birth fact, the second the death fact.
    for (const bool birth : {true, false}) {
        const QString date = birth ? person->cachedBirthDate() : person->cachedDeathDate();
        const QString place = birth ? person->birthPlace() : person->deathPlace();
        // Without this check, a person with no known death would be sent with a bare death fact.
        if (date.isEmpty() && place.isEmpty())
            continue;
        QJsonObject fact{{QStringLiteral("type"), GedcomX + (birth ? QLatin1String("Birth") : QLatin1String("Death"))}};
        if (!date.isEmpty())
            fact.insert(QStringLiteral("date"), QJsonObject{{QStringLiteral("original"), date}});
        if (!place.isEmpty())
            fact.insert(QStringLiteral("place"), QJsonObject{{QStringLiteral("original"), place}});
        facts.append(fact);
    }
    // Facts and ID are left out altogether when empty, instead of being sent as an empty array or
    // text.
    if (!facts.isEmpty())
        result.insert(QStringLiteral("facts"), facts);
    if (!person->familySearchID().isEmpty())
        result.insert(QStringLiteral("id"), person->familySearchID());
    return result;
}

// ---- Temple ordinances ----------------------------------------------------------------------

namespace {

QString ordinanceText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreFamilySearch"));
}

// Indexed by the ordinance type, so the order must follow the values of FamilySearchOrdinance's
// types. Each entry is also the ending of a localization key, so rewording one breaks its lookup.
const char *const OrdinanceKeys[FamilySearchOrdinance::TypeCount] = {
    "Baptism", "Confirmation", "Initiatory", "Endowment", "SealingToParents", "SealingToSpouse"};
// The letters drawn on the icons, in the same order as OrdinanceKeys.
const char *const OrdinanceLetters[FamilySearchOrdinance::TypeCount] = {"B", "C", "I", "E", "SP", "SS"};

} // namespace

QString localizedOrdinanceTypeStringForType(quint32 type, bool omittingLDSPrefix)
{
    // The type is unsigned, so this one upper bound keeps the index within OrdinanceKeys. Type 0
    // gives the key "_FamilySearchOrdinance_Baptism".
    if (type >= FamilySearchOrdinance::TypeCount)
        return {};
    const QString name = ordinanceText(QStringLiteral("_FamilySearchOrdinance_%1").arg(QLatin1String(OrdinanceKeys[type])));
    // The prefix text is a pattern that takes the name through arg(), which lets a translation put
    // the name where its language needs it.
    return omittingLDSPrefix ? name : ordinanceText(QStringLiteral("_FamilySearchOrdinance_LDSPrefix")).arg(name);
}

// The assignee matters only for a reserved ordinance. There, whoever is neither the user nor the
// church, an empty assignee included, reads as reserved by someone else. An unknown status reads
// as not available.
QString localizedHumanReadableLDSOrdinanceStatusForStatus(quint32 status, const QString &assignee)
{
    switch (status) {
    case FamilySearchOrdinance::NotReady:
        return ordinanceText(QStringLiteral("_FamilySearchOrdinanceStatus_NotReady"));
    case FamilySearchOrdinance::Ready:
        return ordinanceText(QStringLiteral("_FamilySearchOrdinanceStatus_Ready"));
    case FamilySearchOrdinance::Reserved:
        if (assignee == FamilySearchOrdinance::UserAssignee)
            return ordinanceText(QStringLiteral("_FamilySearchOrdinanceStatus_ReservedByYou"));
        if (assignee == FamilySearchOrdinance::ChurchAssignee)
            return ordinanceText(QStringLiteral("_FamilySearchOrdinanceStatus_SharedWithTemple"));
        return ordinanceText(QStringLiteral("_FamilySearchOrdinanceStatus_ReservedByOther"));
    case FamilySearchOrdinance::InProgress:
        return ordinanceText(QStringLiteral("_FamilySearchOrdinanceStatus_InProgress"));
    case FamilySearchOrdinance::Completed:
        return ordinanceText(QStringLiteral("_FamilySearchOrdinanceStatus_Completed"));
    default:
        return ordinanceText(QStringLiteral("_FamilySearchOrdinanceStatus_NotAvailable"));
    }
}

QString tooltipForOrdinanceType(quint32 type, quint32 status, const QString &assignee)
{
    const QString name = localizedOrdinanceTypeStringForType(type, false);
    // An empty name means an unknown type, and then no tool tip is made, not even for a valid
    // status.
    if (name.isEmpty())
        return {};
    return name + QStringLiteral(": ") + localizedHumanReadableLDSOrdinanceStatusForStatus(status, assignee);
}

QImage platformStatusIconForOrdinanceOfType(quint32 type, quint32 status, const QString &assignee, const QSize &size)
{
    // Also turns away a zero or negative width or height before an image is allocated.
    if (size.isEmpty() || size.width() > 1024 || size.height() > 1024)
        return {};
    QColor colour;
    switch (status) {
    case FamilySearchOrdinance::NotReady: colour = QColor(0xc2, 0x7c, 0x2c); break;
    case FamilySearchOrdinance::Ready: colour = QColor(0x3f, 0x9a, 0x6b); break;
    case FamilySearchOrdinance::Reserved: colour = QColor(0x2f, 0x7d, 0xb8); break;
    case FamilySearchOrdinance::InProgress: colour = QColor(0x8a, 0x5a, 0x9e); break;
    case FamilySearchOrdinance::Completed: colour = QColor(0x6b, 0x6b, 0x6b); break;
    default: colour = QColor(0xb8, 0xb8, 0xb8); break;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialized pixels, so the area around the plate has to be cleared
    // before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The plate is a square fitted to the shorter side and centred, with a margin of 6% around it.
    // For 100 by 60 the side is 60, and the plate starts at 23.6, 3.6 and measures 52.8.
    const qreal side = qMin(size.width(), size.height());
    const QRectF plate((size.width() - side) / 2 + side * 0.06, (size.height() - side) / 2 + side * 0.06, side * 0.88,
                       side * 0.88);
    QPainterPath path;
    path.addRoundedRect(plate, side * 0.2, side * 0.2);
    painter.fillPath(path, colour);
    if (!assignee.isEmpty()) {
        // The ring is 1.5 thick up to a side of 36 and grows beyond that, to 2 at 48. Its line is
        // centred 1.5 thicknesses inside the plate, which leaves one thickness of the status
        // colour outside it.
        const qreal ring = qMax(1.5, side / 24.0);
        painter.setPen(QPen(Qt::white, ring));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(plate.adjusted(ring * 1.5, ring * 1.5, -ring * 1.5, -ring * 1.5), side * 0.16, side * 0.16);
    }
    // Guards the index into OrdinanceLetters. An unknown type still gets its coloured plate, just
    // without letters.
    if (type < FamilySearchOrdinance::TypeCount) {
        QFont font;
        font.setBold(true);
        // The sealings have two letters and need a smaller font: at a side of 48 they get 17
        // pixels, the others 24. The comparison relies on both sealings being the last types. Six
        // pixels is the floor for tiny icons.
        font.setPixelSize(qMax(6, int(side * (type >= FamilySearchOrdinance::SealingToParents ? 0.36 : 0.5))));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(plate, Qt::AlignCenter, QLatin1String(OrdinanceLetters[type]));
    }
    return image;
}

QStringList searchTermsForSummary(const PersonSummary &summary)
{
    QStringList terms;
    // Quotes are removed from the value because a quote inside would end the quoted term early.
    // Whitespace is collapsed first, so a value of blanks adds no term and a remaining space means
    // several words, which are then quoted: birthLikePlace:"Salt Lake City".
    auto add = [&terms](const char *key, QString value) {
        value = value.simplified().remove(QLatin1Char('"'));
        if (value.isEmpty())
            return;
        if (value.contains(QLatin1Char(' ')))
            value = QLatin1Char('"') + value + QLatin1Char('"');
        terms << QLatin1String(key) + QLatin1Char(':') + value;
    };
    // Gender and FamilySearch ID take no part, so a summary holding only those gives an empty
    // list.
    add("givenName", summary.givenName);
    add("surname", summary.surname);
    add("birthLikeDate", summary.birthDate);
    add("birthLikePlace", summary.birthPlace);
    add("deathLikeDate", summary.deathDate);
    add("deathLikePlace", summary.deathPlace);
    return terms;
}

} // namespace FamilySearchDataConverter
