/*
 * Writes a person's descendants as an indented, numbered outline. buildReport() walks the tree
 * with its own stack instead of recursion: each person taken off is printed with details and
 * partners, then the children are put on with numbers made by childNumber(). A map of people
 * already printed turns a repeated person into a short reference and keeps the walk finite.
 * Partners and children that the current ReportBuildScope hides are left out.
 */
#include "DescendancyReportBuilder.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QHash>

QList<ConfigurationPropertyDescription> DescendancyReportBuilder::ownProperties()
{
    using G = GenealogyReportBuilderConfiguration;
    return {G::generationsProperty(5, 50),
            {G::NumberingStyleKey, DAbovilleNumbering,
             ListReportBuilderConfiguration::popupControl(
                 QStringLiteral("NumberingStyleOption"),
                 {{QStringLiteral("DAbovilleNumbering"), DAbovilleNumbering},
                  {QStringLiteral("HenryNumbering"), HenryNumbering}})},
            G::checkboxProperty(G::IncludeEventsKey, false, QStringLiteral("IncludeEventsOption"))};
}

QString DescendancyReportBuilder::childNumber(const QString &parentNumber, int childIndex,
                                              int style)
{
    // Brackets keep Henry numbers unambiguous: the eleventh child of 12 becomes 12(11), while a
    // plain 1211 would also be the first child of 121. Any style other than Henry gives the dotted
    // form, such as 1.2.11.
    if (style == HenryNumbering)
        return parentNumber
               + (childIndex < 10 ? QString::number(childIndex)
                                  : QStringLiteral("(") + QString::number(childIndex) + QLatin1Char(')'));
    return parentNumber + QLatin1Char('.') + QString::number(childIndex);
}

ReportBuildResult DescendancyReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    // Without a person the result carries only the error and no container.
    Person *person = subjectPerson(context, &result.error);
    if (!person)
        return result;
    // The chosen person counts as the first generation at depth 0, so a maximum of 5 prints depths
    // 0 to 4.
    const int maximum = generations(5);
    const int style = intOption(GenealogyReportBuilderConfiguration::NumberingStyleKey);
    const QString title = reportName() + QStringLiteral(": ") + personName(person);
    result.container.reset(newContainer(title));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(title, 1).representing(person->uniqueID(), person->entityName()));

    // Depth first, children in birth order; a descendant reached by a second line points to
    // the number it got first.
    struct Item
    {
        Person *person;
        QString number;
        int depth;
    };
    // Filled when a person is printed, not when put on the stack, so the full entry is the one
    // that comes first in reading order.
    QHash<const Person *, QString> numberOf;
    std::vector<Item> stack{{person, QStringLiteral("1"), 0}};
    const QString indentUnit = QStringLiteral("\u2003\u2003");
    while (!stack.empty()) {
        // Copied, because pop_back() destroys the element.
        const Item item = stack.back();
        stack.pop_back();
        const QString indent = indentUnit.repeated(item.depth);
        const auto seen = numberOf.constFind(item.person);
        if (seen != numberOf.constEnd()) {
            c->addNode(ReportNode::paragraph(QList<ReportTextRun>{
                                                 {indent + item.number + QLatin1Char(' '), true},
                                                 {personName(item.person)},
                                                 {QStringLiteral(" – ")
                                                      + text(QStringLiteral("SeeNumber")).arg(*seen),
                                                  false, true}})
                           .representing(item.person->uniqueID(), item.person->entityName()));
            // The descendants are not walked again, which also ends the loop if the data makes
            // someone their own ancestor.
            continue;
        }
        numberOf.insert(item.person, item.number);
        c->addNode(ReportNode::paragraph(QList<ReportTextRun>{
                                             {indent + item.number + QLatin1Char(' '), true},
                                             {personNameWithLifeDates(item.person), true}})
                       .representing(item.person->uniqueID(), item.person->entityName()));
        addPersonDetails(c, item.person, indent + indentUnit);
        // Counts on across all families of the person: two children from the first and one from
        // the second are numbered 1, 2 and 3. Hidden children use up no number.
        int childIndex = 0;
        std::vector<Item> children;
        for (BaseObject *object : item.person->familiesWithPersonAsParent()) {
            auto *family = static_cast<Family *>(object);
            // Partners are printed during this loop while children only wait on the stack, so the
            // partners of all families stand together before the first child.
            if (Person *partner = family->partnerForPerson(item.person); ReportBuildScope::shows(partner))
                c->addNode(ReportNode::paragraph(
                               indent + indentUnit + text(QStringLiteral("SpouseAbbreviation"))
                               + QLatin1Char(' ') + personNameWithLifeDates(partner))
                               .representing(partner->uniqueID(), partner->entityName()));
            // Tested after the partner line, so the last generation still shows its partners.
            if (item.depth + 1 >= maximum)
                continue;
            for (BaseObject *child : family->allSortedChildsInFamily())
                if (ReportBuildScope::shows(child))
                    children.push_back({static_cast<Person *>(child),
                                    childNumber(item.number, ++childIndex, style), item.depth + 1});
        }
        // Added in reverse, since the stack is read from its end: the first child comes off next,
        // and its whole branch is printed before the second child.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    // The family test keeps this text away when a family exists but its children are absent,
    // hidden or beyond the generation limit.
    if (numberOf.size() == 1 && person->familiesWithPersonAsParent().empty())
        c->addNode(ReportNode::paragraph(text(QStringLiteral("NoDescendantsKnown"))));
    return result;
}
