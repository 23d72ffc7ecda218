/*
 * Builds the full report on one person: name and life dates, additional names, events, facts,
 * notes, sources, media, an optional ancestor chart and the close relatives. Sections are added to
 * one container in reading order, so the order of the steps is the order on the page. The
 * configuration class adds the chart option and answers which charts are wanted, and buildReport()
 * asks it before placing the chart node. Both sides identify the chart by the same ID.
 */
#include "PersonReportBuilder.h"

#include "ReportControlDescriptions.h"

#include "core/dates/DateParser.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonFact.h"

#include "platform/L10n.h"

QString PersonReportBuilderConfiguration::configurationClassName() const
{
    return PersonReportBuilder::ConfigurationClassName;
}

// Extends the list of the base configuration, so the common options for a person stay available.
// The chart is off by default.
QList<ConfigurationPropertyDescription> PersonReportBuilderConfiguration::propertyDescriptions() const
{
    auto list = BasePersonBasedReportBuilderConfiguration::propertyDescriptions();
    list.append({IncludeAncestorChartKey, false,
                 ReportControlDescriptions::checkbox("_ReportOptions_IncludeAncestorChart")});
    return list;
}

// The list is empty while the option is off, and that alone keeps the chart out of the report.
QStringList PersonReportBuilderConfiguration::chartIDs() const
{
    return value(IncludeAncestorChartKey).toBool() ? QStringList{AncestorChartID} : QStringList();
}

QString PersonReportBuilderConfiguration::titleForChartWithID(const QString &chartID) const
{
    return chartID == AncestorChartID
               ? L10n::core(QStringLiteral("_ReportOptions_AncestorChartTitle"), QStringLiteral("CoreReports"))
               : QString();
}

// An unknown ID gives an empty name here and an empty title above, so a further chart needs a
// branch in both and an entry in chartIDs().
QString PersonReportBuilderConfiguration::chartBuilderClassNameForChartID(const QString &chartID) const
{
    return chartID == AncestorChartID ? QStringLiteral("AncestorChartBuilder") : QString();
}

QString PersonReportBuilder::reportName() const
{
    return text(QStringLiteral("PersonReportName"));
}

// The report fills only nodes and no items container, so there are no rows to export.
bool PersonReportBuilder::itemContainerIsSuitableForCSVExport() const
{
    return false;
}

ReportBuildResult PersonReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    // On failure the lookup writes its error into the result, which is returned without a
    // container.
    Person *person = subjectPerson(context, &result.error);
    if (!person)
        return result;
    result.container.reset(newContainer(person->fullName()));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(person->fullName(), 1)
                   .representing(person->uniqueID(), person->entityName()));
    // The dash comes only with a death date, so a living person's line ends after the birth date.
    // If the text ends up empty, no paragraph is added.
    QString life = DateParser::displayStringForDateString(person->cachedBirthDate());
    if (!person->cachedDeathDate().isEmpty())
        life += QStringLiteral(" – ") +
                DateParser::displayStringForDateString(person->cachedDeathDate());
    if (!life.isEmpty())
        c->addNode(ReportNode::paragraph(life));

    if (!person->additionalNames().empty()) {
        c->addNode(ReportNode::heading(text(QStringLiteral("NamesHeading")), 2));
        for (BaseObject *name : person->additionalNames())
            c->addNode(ReportNode::paragraph(name->objectDescription()));
    }
    // The rows begin with the column titles, so a size of 1 means that there are no events to show
    // and the heading is left out too.
    if (eventRows(person->events()).size() > 1) {
        c->addNode(ReportNode::heading(text(QStringLiteral("EventsHeading")), 2));
        c->addNode(ReportNode::table(eventRows(person->events()), 1));
    }
    // Facts are filtered before the heading is added, so a person whose facts are all hidden gets
    // neither heading nor table.
    ObjectList facts;
    for (BaseObject *fact : person->facts())
        if (ReportBuildScope::shows(fact))
            facts.push_back(fact);
    if (!facts.empty()) {
        c->addNode(ReportNode::heading(text(QStringLiteral("FactsHeading")), 2));
        QList<QStringList> rows{{text(QStringLiteral("FactColumn")),
                                 text(QStringLiteral("ValueColumn"))}};
        for (BaseObject *fact : facts) {
            auto *personFact = dynamic_cast<PersonFact *>(fact);
            // Used for the name when the object is not a PersonFact; with no type either, the name
            // cell stays empty but the value is still listed.
            BaseObject *type = fact->toOne(QStringLiteral("conclusionType"));
            rows.append({personFact ? personFact->typeNameForDisplay()
                                    : type ? type->objectDescription() : QString(),
                         fact->value(QStringLiteral("value")).toString()});
        }
        c->addNode(ReportNode::table(rows, 1));
    }
    // Without a usable configuration, notes, sources and pictures are included, but the chart is
    // not, since it has to be asked for.
    auto *configuration = dynamic_cast<BaseReportBuilderConfiguration *>(this->configuration());
    if (!configuration || configuration->includesNotes())
        addNotes(c, person);
    if (!configuration || configuration->includesSources())
        addSources(c, person);
    // Called in either case: the choice about pictures is passed on as a flag instead of skipping
    // the media.
    addMedia(c, person, !configuration || configuration->includesPictures());
    if (configuration && configuration->chartIDs().contains(PersonReportBuilderConfiguration::AncestorChartID)) {
        c->addNode(ReportNode::heading(text(QStringLiteral("AncestorsHeading")), 2));
        // The creator builds the chart for the person the node stands for.
        c->addNode(ReportNode::embeddedChart(PersonReportBuilderConfiguration::AncestorChartID)
                       .representing(person->uniqueID(), person->entityName()));
    }

    // Relatives: parents, then each partner with the children of that family.
    const ObjectList parents = person->allParents();
    const ObjectList families = person->familiesWithPersonAsParent();
    if (!parents.empty() || !families.empty())
        c->addNode(ReportNode::heading(text(QStringLiteral("RelativesHeading")), 2));
    // Adds one line for a relative, or nothing if the scope hides that person. The node stands for
    // the relative, not for the subject of the report.
    auto personLine = [c](const QString &role, Person *relative) {
        if (!ReportBuildScope::shows(relative))
            return;
        c->addNode(ReportNode::paragraph(QList<ReportTextRun>{
                                             {role + QStringLiteral(": "), true},
                                             {relative->fullNameWithBirthDateIfAvailable()}})
                       .representing(relative->uniqueID(), relative->entityName()));
    };
    for (BaseObject *parent : parents)
        personLine(text(QStringLiteral("ParentRole")), static_cast<Person *>(parent));
    for (BaseObject *object : families) {
        auto *family = static_cast<Family *>(object);
        // A family may have no partner recorded; its children are still listed.
        if (Person *partner = family->partnerForPerson(person))
            personLine(text(QStringLiteral("PartnerRole")), partner);
        for (BaseObject *child : family->allSortedChildsInFamily())
            personLine(text(QStringLiteral("ChildRole")), static_cast<Person *>(child));
    }
    return result;
}
