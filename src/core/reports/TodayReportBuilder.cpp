/*
 * Shows what falls on the current day: births, marriages and deaths with this day and month in any
 * year, and unfinished to-dos due today. Matches are collected into four sections, and only
 * sections with rows are then written, as a heading and table in the document and as rows in the
 * item container. The day is read once at the start, so the title and all comparisons agree even
 * if midnight passes during the build.
 */
#include "TodayReportBuilder.h"

#include "ReportClock.h"

#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include <QLocale>

QList<ConfigurationPropertyDescription> TodayReportBuilder::ownProperties()
{
    return {};
}

ReportBuildResult TodayReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    const QDate today = ReportClock::today();
    const QString title = reportName() + QStringLiteral(": ")
                          + QLocale(QLocale::English).toString(today, QStringLiteral("d MMMM"));
    result.container.reset(newContainer(title));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(title, 1));
    result.items = std::make_shared<ReportBuilderItemsContainer>();
    result.items->headerRow = {text(QStringLiteral("OccasionColumn")), text(QStringLiteral("NameColumn")),
                               text(QStringLiteral("DateColumn")), text(QStringLiteral("YearsAgoColumn"))};

    // An event is on this day when its date names this day and month. A date with a known day
    // sorts on that day, so the cheap sortable day rules out almost every event before the date
    // is read (year-only dates sort on 1 January and are read on that day only).
    auto onThisDay = [&](const Event *event) {
        if (!event)
            return false;
        const QDate sortable = event->dateForSorting();
        if (!sortable.isValid() || sortable.month() != today.month() || sortable.day() != today.day())
            return false;
        int month = 0, day = 0;
        // month and day are looked at only after the call has succeeded. This second test is what
        // keeps a date such as "1850" off the list on 1 January, although it sorts there.
        return knownDayAndMonth(event->date(), &month, &day) && month == today.month()
               && day == today.day();
    };
    // Holds the rows of one heading until it is known whether there are any. Each row has three
    // cells, in the order name, date and years.
    struct Section
    {
        QString titleKey;
        QList<QStringList> rows = {};
    };
    Section births{QStringLiteral("TodayBirthsHeading")}, marriages{QStringLiteral("TodayMarriagesHeading")},
        deaths{QStringLiteral("TodayDeathsHeading")}, toDos{QStringLiteral("TodayToDosHeading")};
    // Call this only after onThisDay has accepted the event, since it uses the pointer and the
    // sorting year unchecked. In 2024 an event of 1924 gives 100 and one of 2024 gives 0; a year
    // still to come leaves the cell empty.
    auto add = [&](Section &section, const Event *event, const QString &name) {
        const int years = today.year() - event->dateForSorting().year();
        section.rows.append({name, DateParser::displayStringForDateString(event->date()),
                             years >= 0 ? QString::number(years) : QString()});
    };
    // With no context the list is empty, so the loop below needs no check of its own.
    const ObjectList persons = context ? context->allObjectsOfEntity(QStringLiteral("Person"))
                                       : ObjectList();
    for (BaseObject *object : persons) {
        auto *person = static_cast<Person *>(object);
        if (!ReportBuildScope::shows(person))
            continue;
        // A birth is listed whether or not the person has died; the same person can appear under
        // both births and deaths.
        if (const PersonEvent *birth = person->birthEvent(); onThisDay(birth))
            add(births, birth, personName(person));
        if (const PersonEvent *death = person->deathEvent(); onThisDay(death))
            add(deaths, death, personName(person));
    }
    if (context) {
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Family"))) {
            auto *family = static_cast<Family *>(object);
            if (!ReportBuildScope::shows(family))
                continue;
            // Looks at a single marriage event for each family, the first one found.
            if (const FamilyEvent *marriage = family->firstEventWithConclusionTypeIdentifier(
                    QStringLiteral("_FamilyEvent_Marriage"));
                onThisDay(marriage))
                add(marriages, marriage, coupleName(family));
        }
        for (BaseObject *toDo : context->allObjectsOfEntity(QStringLiteral("ToDo"))) {
            if (!ReportBuildScope::shows(toDo))
                continue;
            const auto *status =
                static_cast<ConclusionType *>(toDo->toOne(QStringLiteral("statusConclusionType")));
            // Compares the full date including the year, unlike the events above, so overdue
            // to-dos do not show up. One without a status counts as unfinished.
            if (toDo->value(QStringLiteral("dueDate")).toDate() == today
                && !(status && status->identifier() == QLatin1String("_ToDoStatus_Done")))
                toDos.rows.append({toDo->value(QStringLiteral("title")).toString(), QString(), QString()});
        }
    }
    bool any = false;
    // Sets the order of the sections in the document and in the exported rows. Pointers are used
    // so that the to-do section can be recognised by its address below.
    for (Section *section : {&births, &marriages, &deaths, &toDos}) {
        if (section->rows.isEmpty())
            continue;
        any = true;
        const QString heading = text(section->titleKey);
        c->addNode(ReportNode::heading(heading, 2));
        // To-dos have a title only; the others a name, the date as entered and the years since.
        const bool titles = section == &toDos;
        QList<QStringList> rows{titles ? QStringList{text(QStringLiteral("TitleColumn"))}
                                       : QStringList{text(QStringLiteral("NameColumn")),
                                                     text(QStringLiteral("DateColumn")),
                                                     text(QStringLiteral("YearsAgoColumn"))}};
        for (const QStringList &row : section->rows) {
            // The document table for to-dos shows the title alone, without the padding cells.
            rows.append(titles ? row.mid(0, 1) : row);
            // Putting the heading in front makes four cells, matching headerRow, and tells the
            // sections apart once they share one list.
            result.items->rows.append(QStringList{heading} + row);
        }
        c->addNode(ReportNode::table(rows, 1));
    }
    // Without matches the document gets a short notice, while the item container keeps its header
    // and no rows.
    if (!any)
        c->addNode(ReportNode::paragraph(text(QStringLiteral("NothingToday"))));
    return result;
}
