/*
 * Writes a person's life as paragraphs by filling sentence templates in the language of the given
 * manager. paragraphsForPerson() goes through birth and parents, each family, occupations and
 * residences, then death and burial; it gathers sentences and closes a paragraph after each of
 * these groups. Small helpers supply the words for dates, places and lists of names. Private
 * objects are passed over throughout, and a flag records when the full name can give way to the
 * pronoun or first name.
 */
#include "NarrativeReportGenerator.h"

#include "BaseListReportBuilder.h"
#include "LocalizationManager.h"

#include "core/dates/DateParser.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include <QRegularExpression>

#include <algorithm>

// The manager is borrowed, not owned, and must outlive the generator.
NarrativeReportGenerator::NarrativeReportGenerator(const LocalizationManager *manager)
    : m_manager(manager)
{
}

QString NarrativeReportGenerator::text(const QString &key) const
{
    // The prefix keeps these templates apart from other texts in the same table: "Born" is looked
    // up as "Narrative_Born".
    return m_manager->string(QStringLiteral("Narrative_") + key);
}

QString NarrativeReportGenerator::datePart(const QString &date) const
{
    const QString trimmed = date.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Qualified dates read as words: "about 1900", "before 1900", "between 1900 and 1905"; the
    // date itself, without its leading keyword, is written as the date preferences write dates.
    const std::optional<DateParserDate> parsed = DateParser::dateFromString(trimmed);
    // A text that cannot be parsed is treated like an exact date and reaches the plain wording at
    // the end.
    const GedcomDate::Kind kind = parsed ? parsed->kind() : GedcomDate::Kind::Exact;
    // "ABT 1900" becomes "1900"; a text without a space is kept whole. The result is used only for
    // the kinds of date that start with a keyword.
    const int space = trimmed.indexOf(QLatin1Char(' '));
    const QString withoutKeyword = space > 0 ? trimmed.mid(space + 1) : trimmed;
    switch (kind) {
    case GedcomDate::Kind::About:
    case GedcomDate::Kind::Estimated:
    case GedcomDate::Kind::Calculated:
        return text(QStringLiteral("AboutDate"))
            .arg(DateParser::displayStringForDateString(withoutKeyword));
    case GedcomDate::Kind::Before:
        return text(QStringLiteral("BeforeDate"))
            .arg(DateParser::displayStringForDateString(withoutKeyword));
    case GedcomDate::Kind::After:
        return text(QStringLiteral("AfterDate"))
            .arg(DateParser::displayStringForDateString(withoutKeyword));
    case GedcomDate::Kind::Between:
    case GedcomDate::Kind::FromTo: {
        // "BET 1900 AND 1905" has already lost its first word, so the split gives "1900" and
        // "1905". Anything that does not give exactly two sides leaves the switch and is worded
        // like a plain date.
        static const QRegularExpression separator(QStringLiteral("\\s+(AND|TO)\\s+"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const QStringList sides = withoutKeyword.split(separator);
        if (sides.size() == 2)
            return text(QStringLiteral("BetweenDate"))
                .arg(DateParser::displayStringForDateString(sides[0]),
                     DateParser::displayStringForDateString(sides[1]));
        break;
    }
    default:
        break;
    }
    // Only the return value matters here: "12 MAR 1890" has a day and a month and takes the "on"
    // wording, "1890" takes the "in" wording.
    int month = 0, day = 0;
    return (BaseTreeReportBuilder::knownDayAndMonth(trimmed, &month, &day)
                ? text(QStringLiteral("OnDate"))
                : text(QStringLiteral("InDate")))
        .arg(DateParser::displayStringForDateString(trimmed));
}

QString NarrativeReportGenerator::placePart(const QString &place) const
{
    return place.isEmpty() ? QString() : text(QStringLiteral("AtPlace")).arg(place);
}

QString NarrativeReportGenerator::listOfNames(const QStringList &names) const
{
    // No names give an empty text and one name stands alone, so the template below has at least
    // two to join.
    if (names.size() <= 1)
        return names.join(QString());
    // For Anna, Bert and Carl the first place gets Anna and Bert joined by the separator, and the
    // second gets Carl.
    return text(QStringLiteral("ListLast"))
        .arg(names.mid(0, names.size() - 1).join(text(QStringLiteral("ListSeparator"))),
             names.last());
}

QStringList NarrativeReportGenerator::paragraphsForPerson(const Person *person) const
{
    QStringList paragraphs;
    if (!person)
        return paragraphs;
    const int gender = person->gender();
    // The suffix selects the template that agrees with the person's gender, as in "ChildOf_f".
    const char *g = gender == Person::Male ? "_m" : (gender == Person::Female ? "_f" : "_u");
    const QString name = BaseTreeReportBuilder::personName(person);
    // Later sentences name the person by pronoun, or by first name when the gender is unknown.
    const QString firstName = person->firstName().isEmpty() ? name : person->firstName();
    const QString subject = gender == Person::Male || gender == Person::Female
                                ? text(QStringLiteral("Pronoun") + QLatin1String(g))
                                : firstName;
    // Where a book leaves private information out, the narrative tells nothing of private
    // events, families and relatives.
    auto shown = [](const BaseObject *object) { return ReportBuildScope::shows(object); };
    QStringList sentences;
    // Tells whether a sentence was written, so that the caller knows if the person has been named
    // yet.
    auto eventSentence = [&](const QString &key, const Event *event, const QString &who) {
        if (!shown(event))
            return false;
        // The values are passed in one call because arg() then replaces all places at once; in a
        // chain, a "%2" inside a name would be taken for a place to fill.
        sentences.append(text(key).arg(who, datePart(event->date()),
                                       placePart(BaseTreeReportBuilder::placeOfEvent(event))));
        return true;
    };
    // Ends the current paragraph. Without sentences it adds nothing, so groups with no content
    // leave no empty paragraph.
    auto flush = [&] {
        if (!sentences.isEmpty())
            paragraphs.append(sentences.join(QLatin1Char(' ')));
        sentences.clear();
    };
    bool named = eventSentence(QStringLiteral("Born"), person->birthEvent(), name);
    const ObjectList parents = person->allParents();
    // Checked first, so that no sentence is written with an empty list of parents.
    if (std::any_of(parents.begin(), parents.end(), shown)) {
        QStringList names;
        for (BaseObject *parent : parents)
            if (shown(parent))
                names.append(BaseTreeReportBuilder::personName(static_cast<Person *>(parent)));
        sentences.append(text(QStringLiteral("ChildOf") + QLatin1String(g))
                             .arg(named ? subject : name, listOfNames(names)));
        named = true;
    }
    flush();

    for (BaseObject *object : person->familiesWithPersonAsParent()) {
        auto *family = static_cast<Family *>(object);
        if (!shown(family))
            continue;
        const Person *partner = family->partnerForPerson(person);
        // A private partner is treated like an unknown one, and the children are then told of as
        // this person's alone.
        if (partner && !shown(partner))
            partner = nullptr;
        const QString who = named ? subject : name;
        named = true;
        if (partner) {
            const FamilyEvent *marriage = family->firstEventWithConclusionTypeIdentifier(
                QStringLiteral("_FamilyEvent_Marriage"));
            // If the marriage is not shown, the partner is still named, but without date and
            // place.
            if (shown(marriage))
                sentences.append(text(QStringLiteral("Married"))
                                     .arg(who, BaseTreeReportBuilder::personName(partner),
                                          datePart(marriage->date()),
                                          placePart(BaseTreeReportBuilder::placeOfEvent(marriage))));
            else
                sentences.append(text(QStringLiteral("PartnerOf"))
                                     .arg(who, BaseTreeReportBuilder::personName(partner)));
        }
        QStringList children;
        for (BaseObject *child : family->allSortedChildsInFamily()) {
            const auto *c = static_cast<Person *>(child);
            if (!shown(c))
                continue;
            children.append(c->firstName().isEmpty() ? BaseTreeReportBuilder::personName(c)
                                                      : c->firstName());
        }
        if (!children.isEmpty()) {
            // Numbers up to ten are words from the table, such as "Count_3" for three children;
            // from eleven on they are digits.
            const QString count = children.size() <= 10
                                      ? text(QStringLiteral("Count_%1").arg(children.size()))
                                      : QString::number(children.size());
            const QString key = (partner ? QStringLiteral("ChildrenTogether")
                                         : QStringLiteral("ChildrenAlone"))
                                + (children.size() == 1 ? QStringLiteral("One") : QString());
            // The two kinds of template have different places: the joint one follows a sentence
            // about the couple and takes count and names, the other needs the person first.
            sentences.append(partner ? text(key).arg(count, listOfNames(children))
                                     : text(key).arg(who, count, listOfNames(children)));
        }
        flush();
    }

    QStringList occupations, residences;
    for (BaseObject *fact : person->facts()) {
        if (!shown(fact))
            continue;
        const BaseObject *type = fact->toOne(QStringLiteral("conclusionType"));
        if (type && type->value(QStringLiteral("identifier")).toString()
                        == QLatin1String("_PersonFact_Occupation")) {
            const QString value = fact->value(QStringLiteral("value")).toString().trimmed();
            if (!value.isEmpty())
                occupations.append(value);
        }
    }
    for (BaseObject *object : person->events()) {
        auto *event = static_cast<Event *>(object);
        if (shown(event) && event->conclusionTypeIdentifier() == QLatin1String("_PersonEvent_Residence")) {
            const QString place = BaseTreeReportBuilder::placeOfEvent(event);
            // No space is added here, because datePart() brings its own leading one.
            if (!place.isEmpty())
                residences.append(place + datePart(event->date()));
        }
    }
    const QString who = named ? subject : name;
    if (!occupations.isEmpty()) {
        sentences.append(text(QStringLiteral("WorkedAs")).arg(who, listOfNames(occupations)));
        named = true;
    }
    if (!residences.isEmpty()) {
        // The name is chosen again, since the sentence on occupations may just have introduced the
        // person.
        sentences.append(text(QStringLiteral("LivedIn")).arg(named ? subject : name,
                                                             listOfNames(residences)));
        named = true;
    }
    flush();

    if (const PersonEvent *death = person->deathEvent(); shown(death)) {
        // An age only from two exact dates; "about" and "before" would make it a guess.
        auto exact = [](const Event *event) {
            const std::optional<DateParserDate> date =
                event ? DateParser::dateFromString(event->date()) : std::nullopt;
            return date && date->kind() == GedcomDate::Kind::Exact;
        };
        // A private birth counts as unknown, because an age beside the date of death would give it
        // away.
        const PersonEvent *birth = shown(person->birthEvent()) ? person->birthEvent() : nullptr;
        // -1 means that no age is given; 0 is a real age and is written.
        const int age = exact(birth) && exact(death)
                            ? BaseTreeReportBuilder::yearsBetween(birth->dateForSorting(),
                                                                  death->dateForSorting())
                            : -1;
        sentences.append(text(QStringLiteral("Died"))
                             .arg(named ? subject : name, datePart(death->date()),
                                  placePart(BaseTreeReportBuilder::placeOfEvent(death)),
                                  age >= 0 ? text(QStringLiteral("AtAge")).arg(QString::number(age))
                                           : QString()));
        named = true;
    }
    // Burial follows death in the same paragraph, and stands alone if no death is shown.
    eventSentence(QStringLiteral("Buried"),
                  person->firstEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Burial")),
                  named ? subject : name);
    flush();
    // Callers therefore get at least one paragraph for any person; the list is empty only for a
    // null person.
    if (paragraphs.isEmpty())
        paragraphs.append(text(QStringLiteral("NothingKnown")).arg(name));
    return paragraphs;
}

QString NarrativeReportGenerator::narrativeTextForPerson(const Person *person) const
{
    return paragraphsForPerson(person).join(QStringLiteral("\n\n"));
}
