/*
 * Produces two tables about the whole database: how many objects of each kind there are, and how
 * many persons, places and to-dos lack something or are still open. Counts are gathered first,
 * then turned into text rows, and the same rows feed both the document nodes and the item
 * container. With a null context the report is still built, with zero counts and empty shares.
 */
#include "StatusReportBuilder.h"

#include "core/model/ConclusionType.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Place.h"

QList<ConfigurationPropertyDescription> StatusReportBuilder::ownProperties()
{
    return {};
}

ReportBuildResult StatusReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    result.container.reset(newContainer(reportName()));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(reportName(), 1));
    result.items = std::make_shared<ReportBuilderItemsContainer>();
    result.items->headerRow = {text(QStringLiteral("ItemColumn")), text(QStringLiteral("CountColumn")),
                               text(QStringLiteral("ShareColumn"))};
    // Where private information is left out, private objects are not counted either.
    const bool hidesPrivate = ReportBuildScope::hidesPrivateInformation();
    // Uses the context's own count when nothing is hidden and walks the objects only when each one
    // has to be tested. That keeps the usual case from fetching every object just to count it.
    auto count = [context, hidesPrivate](const char *entity) {
        if (!context)
            return 0;
        if (!hidesPrivate)
            return context->countForEntity(QString::fromLatin1(entity));
        int shown = 0;
        // Each object that may be shown adds 1, because the bool converts to 0 or 1.
        for (BaseObject *object : context->allObjectsOfEntity(QString::fromLatin1(entity)))
            shown += ReportBuildScope::shows(object);
        return shown;
    };
    // The contents table has no share, so it takes only the first two of the three header cells.
    QList<QStringList> contents{result.items->headerRow.mid(0, 2)};
    // Pairs an entity name with the text key of its row label. The order here is the order of the
    // rows, and a new pair is enough to add a row.
    static const std::pair<const char *, const char *> counted[] = {
        {"Person", "StatusPersons"},     {"Family", "StatusFamilies"},
        {"Event", "StatusEvents"},       {"PersonFact", "StatusFacts"},
        {"Place", "StatusPlaces"},       {"Source", "StatusSources"},
        {"BaseMedia", "StatusMedia"},    {"Note", "StatusNotes"},
        {"Story", "StatusStories"},      {"ToDo", "StatusToDos"},
        {"Label", "StatusLabels"},       {"SourceRepository", "StatusRepositories"}};
    for (const auto &[entity, key] : counted)
        contents.append({text(QString::fromLatin1(key)), QString::number(count(entity))});

    // How complete the data is.
    int persons = 0, withoutBirth = 0, withoutParents = 0, places = 0, withoutCoordinates = 0,
        toDos = 0, openToDos = 0;
    if (context) {
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
            auto *person = static_cast<Person *>(object);
            // Skipped before the total is raised, so hidden persons are missing from both the part
            // and the whole of each share.
            if (!ReportBuildScope::shows(person))
                continue;
            ++persons;
            withoutBirth += person->cachedBirthDate().isEmpty();
            // Counts persons who are a child in no family at all; a family that is present but has
            // no known parents is not looked into.
            withoutParents += person->familiesWithPersonAsChild().empty();
        }
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Place"))) {
            if (!ReportBuildScope::shows(object))
                continue;
            ++places;
            withoutCoordinates += !static_cast<Place *>(object)->coordinate();
        }
        for (BaseObject *toDo : context->allObjectsOfEntity(QStringLiteral("ToDo"))) {
            if (!ReportBuildScope::shows(toDo))
                continue;
            ++toDos;
            const auto *status =
                static_cast<ConclusionType *>(toDo->toOne(QStringLiteral("statusConclusionType")));
            // A to-do without any status counts as open; only the identifier for done takes it
            // out.
            openToDos += !(status && status->identifier() == QLatin1String("_ToDoStatus_Done"));
        }
    }
    // Gives the percentage with one decimal: 3 of 8 becomes "37.5 %". With a whole of 0 the cell
    // stays empty, which also avoids dividing by zero. The 100.0 comes first so that the division
    // is not done in integers.
    auto share = [](int part, int whole) {
        return whole > 0 ? QString::number(100.0 * part / whole, 'f', 1) + QStringLiteral(" %")
                         : QString();
    };
    QList<QStringList> completeness{result.items->headerRow};
    completeness.append({text(QStringLiteral("StatusPersonsWithoutBirthDate")),
                         QString::number(withoutBirth), share(withoutBirth, persons)});
    completeness.append({text(QStringLiteral("StatusPersonsWithoutParents")),
                         QString::number(withoutParents), share(withoutParents, persons)});
    completeness.append({text(QStringLiteral("StatusPlacesWithoutCoordinates")),
                         QString::number(withoutCoordinates), share(withoutCoordinates, places)});
    completeness.append({text(QStringLiteral("StatusOpenToDos")), QString::number(openToDos),
                         share(openToDos, toDos)});

    c->addNode(ReportNode::heading(text(QStringLiteral("StatusContentsHeading")), 2));
    c->addNode(ReportNode::table(contents, 1));
    c->addNode(ReportNode::heading(text(QStringLiteral("StatusCompletenessHeading")), 2));
    c->addNode(ReportNode::table(completeness, 1));
    // mid(1) drops the header, which the item container keeps separately. The empty third cell
    // pads these two-cell rows to the three columns of headerRow.
    for (const QStringList &row : contents.mid(1))
        result.items->rows.append(row + QStringList{QString()});
    // These rows already have three cells, so they follow the counts unpadded.
    result.items->rows.append(completeness.mid(1));
    return result;
}
