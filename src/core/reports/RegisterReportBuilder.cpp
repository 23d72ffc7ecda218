/*
 * Builds a descendants' report generation by generation, starting from the subject person. Persons
 * are numbered in the order they are first listed, and a hash from person to number is what the
 * children lists and the entries of the next generation share. Each round of the main loop writes
 * the entries of one generation and collects the children to be continued in the following one.
 * The loop ends when the generation limit is reached or nobody is left to continue.
 */
#include "RegisterReportBuilder.h"

#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include <QHash>

#include <algorithm>

QList<ConfigurationPropertyDescription> RegisterReportBuilder::ownProperties()
{
    using G = GenealogyReportBuilderConfiguration;
    // The 5 is also what buildReport() passes to generations(); change the two together.
    return {G::generationsProperty(5, 50),
            G::checkboxProperty(G::IncludeEventsKey, false, QStringLiteral("IncludeEventsOption"))};
}

// Takes the largest part that still fits, again and again: 14 gives "x" with 4 left, then "iv".
// Zero and negative values fit no part and give an empty string.
QString RegisterReportBuilder::romanNumeral(int value)
{
    // Must stay in descending order with the subtractive pairs in their places; without {4, "iv"},
    // a 4 would come out as "iiii".
    static const std::pair<int, const char *> parts[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString out;
    for (const auto &[n, letters] : parts)
        while (value >= n) {
            out += QLatin1String(letters);
            value -= n;
        }
    return out;
}

ReportBuildResult RegisterReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    // Without a subject the result goes back with no container and with whatever error
    // subjectPerson() has set.
    Person *person = subjectPerson(context, &result.error);
    if (!person)
        return result;
    const int maximum = generations(5);
    const QString title = reportName() + QStringLiteral(": ") + personName(person);
    result.container.reset(newContainer(title));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(title, 1).representing(person->uniqueID(), person->entityName()));

    // Every descendant gets the next number when first listed; those carried on into the next
    // generation are marked "+" in their parents' children lists and get an entry there. A
    // descendant met again points to the number given first.
    QHash<const Person *, int> numberOf;
    int lastNumber = 0;
    // Gives the person's number, assigning the next one at the first call for that person, and
    // tells through isNew which of the two happened. If the subject is 1 and has three children,
    // they get 2, 3 and 4; the children of number 2 then go on from 5.
    auto numberFor = [&](const Person *p, bool *isNew) {
        auto it = numberOf.find(p);
        *isNew = it == numberOf.end();
        if (*isNew)
            it = numberOf.insert(p, ++lastNumber);
        return *it;
    };
    bool isNew = false;
    // Numbers the subject as 1 before the loop, which expects everyone in `generation` to have a
    // number already.
    numberFor(person, &isNew);
    std::vector<Person *> generation{person};
    // Joins the birth and death lines that exist; a person with neither gives an empty string, and
    // the caller then adds no paragraph.
    auto lifeSentence = [&](const Person *p) {
        QStringList parts;
        if (const PersonEvent *birth = p->birthEvent())
            parts.append(eventLine(birth));
        if (const PersonEvent *death = p->deathEvent())
            parts.append(eventLine(death));
        return parts.join(QStringLiteral("; "));
    };
    // Also stops before the limit when nobody is carried on, so that no heading appears over an
    // empty generation.
    for (int g = 1; g <= maximum && !generation.empty(); ++g) {
        c->addNode(ReportNode::heading(text(QStringLiteral("GenerationHeading")).arg(g), 2));
        std::vector<Person *> next;
        for (Person *ancestor : generation) {
            // Entries come in rising order of number, because children were appended to `next` in
            // the order they were numbered, but with gaps for children who are not continued.
            const int number = numberOf.value(ancestor);
            c->addNode(ReportNode::paragraph(QList<ReportTextRun>{
                                                 {QString::number(number) + QStringLiteral(". "), true},
                                                 {personName(ancestor), true}})
                           .representing(ancestor->uniqueID(), ancestor->entityName()));
            const QString life = lifeSentence(ancestor);
            if (!life.isEmpty())
                c->addNode(ReportNode::paragraph(life));
            addPersonDetails(c, ancestor, QStringLiteral("\u2003"));
            for (BaseObject *object : ancestor->familiesWithPersonAsParent()) {
                auto *family = static_cast<Family *>(object);
                Person *partner = family->partnerForPerson(ancestor);
                // A partner who is not to be shown is treated like an unknown one: no marriage
                // paragraph, and the children's heading names the one parent only.
                if (!ReportBuildScope::shows(partner))
                    partner = nullptr;
                QStringList marriage;
                if (const FamilyEvent *married = family->firstEventWithConclusionTypeIdentifier(
                        QStringLiteral("_FamilyEvent_Marriage")))
                    marriage.append(eventLine(married));
                // The marriage line hangs on this paragraph, so a marriage without a partner to
                // show is left out.
                if (partner)
                    c->addNode(ReportNode::paragraph(
                                   text(QStringLiteral("RegisterMarried"))
                                       .arg(personName(ancestor), personNameWithLifeDates(partner))
                                   + (marriage.isEmpty() ? QString()
                                                         : QStringLiteral(" ") + marriage.join(QString())))
                                   .representing(partner->uniqueID(), partner->entityName()));
                ObjectList children = family->allSortedChildsInFamily();
                // Hidden children are removed before numbering, so they leave no gap: if the
                // second of three is hidden, the third becomes "ii". A family left without
                // children gets no heading.
                children.erase(std::remove_if(children.begin(), children.end(),
                                              [](const BaseObject *child) { return !ReportBuildScope::shows(child); }),
                               children.end());
                if (children.empty())
                    continue;
                c->addNode(ReportNode::paragraph(QList<ReportTextRun>{
                    {partner ? text(QStringLiteral("RegisterChildrenOfCouple"))
                                   .arg(personName(ancestor), personName(partner))
                             : text(QStringLiteral("RegisterChildrenOf")).arg(personName(ancestor)),
                     false, true}}));
                // Numerals count within one family and start again at "i" for the next, while the
                // Arabic numbers run through the whole report.
                int index = 0;
                for (BaseObject *childObject : children) {
                    auto *child = static_cast<Person *>(childObject);
                    const int childNumber = numberFor(child, &isNew);
                    const QString numeral = romanNumeral(++index);
                    // A descendant can be reached twice, for instance when cousins marry. The
                    // second time the line refers to the first number, and the child is not added
                    // to `next`, which would otherwise give the same person two entries.
                    if (!isNew) {
                        c->addNode(ReportNode::paragraph(
                                       QStringLiteral("\u2003\u2003") + numeral + QStringLiteral(". ")
                                       + personName(child) + QStringLiteral(" – ")
                                       + text(QStringLiteral("SeeNumber")).arg(QString::number(childNumber)))
                                       .representing(child->uniqueID(), child->entityName()));
                        continue;
                    }
                    // Continued when the child has a family of its own within the generations.
                    const bool continued = isNew && g < maximum
                                           && !child->familiesWithPersonAsParent().empty();
                    // In the last generation (g == maximum) nobody is continued, so no "+"
                    // promises an entry that would not follow.
                    if (continued)
                        next.push_back(child);
                    // The marker or the indent that replaces it comes first, then number and
                    // numeral, as in "+ 5 ii." before the name.
                    c->addNode(ReportNode::paragraph(
                                   (continued ? QStringLiteral("+\u2002") : QStringLiteral("\u2003\u2003"))
                                   + QString::number(childNumber) + QStringLiteral(" ") + numeral
                                   + QStringLiteral(". ") + personNameWithLifeDates(child))
                                   .representing(child->uniqueID(), child->entityName()));
                }
            }
        }
        // Replaces the finished generation by the children collected; an empty list ends the loop.
        generation = std::move(next);
    }
    // Still 1 means that just the subject was numbered: no child was listed, be it that none is
    // recorded or that none is to be shown.
    if (lastNumber == 1)
        c->addNode(ReportNode::paragraph(text(QStringLiteral("NoDescendantsKnown"))));
    return result;
}
