/*
 * Ranks persons and couples in five sections: oldest, youngest at death, most children, most
 * marriages and longest marriages. One pass over the persons in scope fills the first four
 * candidate lists and gathers their families; a second pass over those families fills the last.
 * The section lambda then sorts each list, cuts it to the configured count and writes it twice, as
 * nodes of the readable report and as rows of result.items. Candidates must all be collected
 * before the first section call, since sorting happens there.
 */
#include "DistinctivePersonsListReportBuilder.h"

#include "ReportClock.h"

#include "core/dates/DateParser.h"
#include "core/maintenance/PlausibilityAnalyzer.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QSet>

#include <algorithm>

namespace {
const QString CountKey = QStringLiteral("count");

// One candidate in a ranking. The sort key and the displayed text are separate because the key may
// be negated; object is a Person or a Family, and the pointer does not own it.
struct Ranked
{
    double value;
    BaseObject *object;
    QString valueText;
};
} // namespace

ListReportOptions DistinctivePersonsListReportBuilder::listOptions()
{
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    options.scopeEntityName = QStringLiteral("Person");
    // The default is 10 entries. The limits 1 and 100 given to the control are the same ones
    // buildReport clamps to, so change them together.
    options.ownProperties = {
        {CountKey, 10,
         ListReportBuilderConfiguration::numberControl(QStringLiteral("EntriesPerListOption"), 1, 100)}};
    return options;
}

ReportBuildResult DistinctivePersonsListReportBuilder::buildReport(ManagedObjectContext *context)
{
    // Clamped again here because a stored value need not have come from the control: 0 becomes 1
    // and 500 becomes 100.
    const int count = std::clamp(intOption(CountKey), 1, 100);
    const ObjectList persons = objectsInScope(context, QStringLiteral("Person"));
    const QDate today = ReportClock::today();
    // This limit caps the ages of the living and the marriage lengths. Ages at death are tested
    // only for being non-negative.
    const int maximumAge = PlausibilityAnalyzer::thresholdForRule(
        *PlausibilityAnalyzer::ruleForIdentifier(QStringLiteral("MaximumAgePlausibilityAnalyzer")));

    std::vector<Ranked> oldest, youngest, children, marriages, longest;
    // A set, because a family is met once for each partner in scope and must enter the marriage
    // ranking once.
    QSet<BaseObject *> families;
    for (BaseObject *object : persons) {
        auto *person = static_cast<Person *>(object);
        const QDate born = person->cachedBirthDateAsDate();
        const QDate died = person->cachedDeathDateAsDate();
        // Someone with neither a valid death date nor living status enters neither age list, but
        // can still rank by children or marriages.
        if (died.isValid()) {
            const int age = yearsBetween(born, died);
            if (age >= 0) {
                oldest.push_back({double(age), person, QString::number(age)});
                // The negated key lets the shared highest-first order put the youngest first: ages
                // 3 and 40 become -3 and -40, and -3 wins. The text keeps the positive age.
                youngest.push_back({double(-age), person, QString::number(age)});
            }
        } else if (person->isLiving()) {
            // The living count with their age today, as long as it is a plausible one.
            const int age = yearsBetween(born, today);
            // The living are left out of youngest, which ranks ages at death.
            if (age >= 0 && age <= maximumAge)
                oldest.push_back({double(age), person, QString::number(age)});
        }
        const size_t childCount = person->allChildren().size();
        if (childCount > 0)
            children.push_back({double(childCount), person, QString::number(childCount)});
        const ObjectList own = person->familiesWithPersonAsParent();
        size_t partnered = 0;
        for (BaseObject *family : own) {
            // A family without a known partner does not count as a marriage, yet it is still
            // collected below. No marriage date is needed for this count.
            if (static_cast<Family *>(family)->partnerForPerson(person))
                ++partnered;
            families.insert(family);
        }
        if (partnered > 0)
            marriages.push_back({double(partnered), person, QString::number(partnered)});
    }
    // The set has no fixed iteration order; the ranking order is made later, in section.
    for (BaseObject *object : families) {
        auto *family = static_cast<Family *>(object);
        const QDate married = family->value(QStringLiteral("cached_marriageDateAsDate")).toDate();
        Person *man = family->man();
        Person *woman = family->woman();
        // A length needs a valid marriage date and both partners, so other families are skipped.
        if (!married.isValid() || !man || !woman)
            continue;
        // A marriage lasts until the first partner's death, or until today while both live.
        const QDate d1 = man->cachedDeathDateAsDate(), d2 = woman->cachedDeathDateAsDate();
        // Stays an invalid date when no death date is known and at least one partner is not marked
        // as living.
        QDate end;
        // With deaths in 1950 and 1962 the marriage ends in 1950; with one known death date, that
        // date is used whatever the other partner's status.
        if (d1.isValid() || d2.isValid())
            end = !d1.isValid() ? d2 : (!d2.isValid() ? d1 : std::min(d1, d2));
        else if (man->isLiving() && woman->isLiving())
            end = today;
        const int years = yearsBetween(married, end);
        if (years >= 0 && years <= maximumAge)
            longest.push_back({double(years), family, QString::number(years)});
    }

    ReportBuildResult result;
    // The result owns the container; c below is a borrowed pointer for adding nodes.
    result.container.reset(newContainer(reportName()));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(reportName(), 1));
    for (const QString &line : introLines(context, int(persons.size())))
        c->addNode(ReportNode::paragraph(QList<ReportTextRun>{{line, false, true}}));
    // All five sections share one item table, so it has a leading category column that the tables
    // in the readable report lack.
    result.items = std::make_shared<ReportBuilderItemsContainer>();
    result.items->headerRow = {text(QStringLiteral("CategoryColumn")), text(QStringLiteral("RankColumn")),
                               text(QStringLiteral("NameColumn")), text(QStringLiteral("ValueColumn")),
                               text(QStringLiteral("LifeColumn"))};
    // Writes one ranking and reorders the list passed in. An empty list still gets its heading and
    // a notice, but adds no item rows.
    auto section = [&](const QString &titleKey, const QString &valueKey, std::vector<Ranked> &list) {
        // Highest first; equal values by name, so the order does not depend on the store.
        auto better = [](const Ranked &a, const Ranked &b) {
            if (a.value != b.value)
                return a.value > b.value;
            return a.object->objectDescription() < b.object->objectDescription();
        };
        // Keeps the sort boundary inside the list: with 3 candidates and a count of 10, n is 3.
        const size_t n = std::min(list.size(), size_t(count));
        // Only the first n elements end up in order; the rest are left unordered, so nothing after
        // this may read past n.
        std::partial_sort(list.begin(), list.begin() + qsizetype(n), list.end(), better);
        const QString title = text(titleKey);
        c->addNode(ReportNode::heading(title, 2));
        if (n == 0) {
            c->addNode(ReportNode::paragraph(text(QStringLiteral("ListIsEmpty"))));
            return;
        }
        QList<QStringList> rows{{text(QStringLiteral("RankColumn")), text(QStringLiteral("NameColumn")),
                                 text(valueKey), text(QStringLiteral("LifeColumn"))}};
        for (size_t i = 0; i < n; ++i) {
            const Ranked &r = list[i];
            QString life;
            // The entity decides which cast is valid. Persons show birth and death dates, families
            // their marriage date.
            if (r.object->isKindOfEntity(QStringLiteral("Person"))) {
                auto *p = static_cast<Person *>(r.object);
                life = DateParser::displayStringForDateString(p->cachedBirthDate()) +
                       QStringLiteral(" – ") +
                       DateParser::displayStringForDateString(p->cachedDeathDate());
            } else {
                life = DateParser::displayStringForDateString(
                    static_cast<Family *>(r.object)->cachedMarriageDate());
            }
            const QString name = r.object->isKindOfEntity(QStringLiteral("Person"))
                                     ? personName(static_cast<Person *>(r.object))
                                     : coupleName(static_cast<Family *>(r.object));
            // Ranks are plain positions, so equal values get successive numbers. Trimming removes
            // the outer blank left when one of the two dates displays as empty.
            const QStringList row{QString::number(i + 1), name,
                                  r.valueText, life.trimmed()};
            rows.append(row);
            result.items->rows.append(QStringList{title} + row);
        }
        if (showsEntriesAsList()) {
            // Starts at 1 because row 0 holds the column titles, which are passed along with each
            // entry instead.
            for (qsizetype r = 1; r < rows.size(); ++r)
                c->addNode(ReportNode::paragraph(ListReportTableBuilder::entryRuns(rows.first(), rows[r])));
        } else {
            c->addNode(ReportNode::table(rows, 1));
        }
    };
    // The order of these calls sets the order of both the headings and the item rows.
    section(QStringLiteral("OldestPersonsHeading"), QStringLiteral("AgeColumn"), oldest);
    section(QStringLiteral("YoungestAtDeathHeading"), QStringLiteral("AgeColumn"), youngest);
    section(QStringLiteral("MostChildrenHeading"), QStringLiteral("ChildrenColumn"), children);
    section(QStringLiteral("MostMarriagesHeading"), QStringLiteral("MarriagesColumn"), marriages);
    section(QStringLiteral("LongestMarriagesHeading"), QStringLiteral("YearsColumn"), longest);
    return result;
}
