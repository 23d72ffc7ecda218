#include "PersonListReportBuilder.h"

#include "core/dates/DateParser.h"
#include "core/model/EntityDescription.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

namespace {
const QString ShowBirthKey = QStringLiteral("showBirth");
const QString ShowDeathKey = QStringLiteral("showDeath");
const QString ShowPlacesKey = QStringLiteral("showPlaces");
const QString ShowAgeKey = QStringLiteral("showAge");
const QString ShowParentsKey = QStringLiteral("showParents");
} // namespace

ListReportOptions PersonListReportBuilder::listOptions()
{
    using C = ListReportBuilderConfiguration;
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    options.sortColumnTitleKeys = {QStringLiteral("NameColumn"), QStringLiteral("BirthColumn"),
                                   QStringLiteral("DeathColumn"), QStringLiteral("AgeColumn")};
    options.groupings = {ListReportTableBuilder::GroupByInitial, ListReportTableBuilder::GroupByYear};
    options.hasPeriod = true;
    options.scopeEntityName = QStringLiteral("Person");
    options.ownProperties = {
        {ShowBirthKey, true, C::checkboxControl(QStringLiteral("ShowBirthOption"))},
        {ShowDeathKey, true, C::checkboxControl(QStringLiteral("ShowDeathOption"))},
        {ShowPlacesKey, false, C::checkboxControl(QStringLiteral("ShowPlacesOption"))},
        {ShowAgeKey, true, C::checkboxControl(QStringLiteral("ShowAgeOption"))},
        {ShowParentsKey, false, C::checkboxControl(QStringLiteral("ShowParentsOption"))},
    };
    return options;
}

ReportBuildResult PersonListReportBuilder::buildReport(ManagedObjectContext *context)
{
    const bool birth = boolOption(ShowBirthKey), death = boolOption(ShowDeathKey);
    const bool places = boolOption(ShowPlacesKey), age = boolOption(ShowAgeKey);
    const bool parents = boolOption(ShowParentsKey);

    // The columns shown, and where the sortable ones ended up.
    QList<ListReportColumn> columns{{text(QStringLiteral("NameColumn"))}};
    int birthColumn = -1, deathColumn = -1, ageColumn = -1;
    if (birth) {
        birthColumn = int(columns.size());
        columns.append({text(QStringLiteral("BirthColumn")), ListReportColumn::Date});
        if (places)
            columns.append({text(QStringLiteral("BirthPlaceColumn"))});
    }
    if (death) {
        deathColumn = int(columns.size());
        columns.append({text(QStringLiteral("DeathColumn")), ListReportColumn::Date});
        if (places)
            columns.append({text(QStringLiteral("DeathPlaceColumn"))});
    }
    if (age) {
        ageColumn = int(columns.size());
        columns.append({text(QStringLiteral("AgeColumn")), ListReportColumn::Number});
    }
    if (parents)
        columns.append({text(QStringLiteral("ParentsColumn"))});
    const int columnCount = int(columns.size());

    ListReportTableBuilder table(columns);
    table.setGroupingColumns(0, birthColumn, -1);
    // The dates are kept as stored and shown in the date format when their rows are laid out.
    table.setShownTextOfColumn(birthColumn, &DateParser::displayStringForDateString);
    table.setShownTextOfColumn(deathColumn, &DateParser::displayStringForDateString);
    const ObjectList persons = objectsInScope(context, QStringLiteral("Person"));
    table.reserve(persons.size());
    const ListReportPeriod period = this->period();
    // The cached values are read typed, their descriptions looked up once: a list of every
    // person reads them for each of many thousands.
    if (context)
        context->updatePendingCachedValues();
    const EntityDescription *entity = persons.empty() ? nullptr : persons.front()->entity();
    const auto attribute = [entity](const char *key) {
        return entity ? entity->attribute(QString::fromLatin1(key)) : nullptr;
    };
    const AttributeDescription *sortNameAttribute = attribute("cached_fullNameForSorting");
    const AttributeDescription *birthAttribute = attribute("cached_birthDate");
    const AttributeDescription *deathAttribute = attribute("cached_deathDate");
    const AttributeDescription *bornAttribute = attribute("cached_birthDateAsDate");
    const AttributeDescription *diedAttribute = attribute("cached_deathDateAsDate");
    const auto textOf = [](const BaseObject *object, const AttributeDescription *a) {
        const QString *text = object->stringAttribute(a);
        return text ? *text : QString();
    };
    const auto dayOf = [](const BaseObject *object, const AttributeDescription *a) {
        return a ? object->value(a).toDate() : QDate();
    };
    for (BaseObject *object : persons) {
        auto *person = static_cast<Person *>(object);
        const QDate born = dayOf(person, bornAttribute);
        if (!period.contains(born))
            continue;
        ListReportRow row;
        row.cells.reserve(columnCount);
        row.sortValues.resize(columnCount);
        const QString sortName = textOf(person, sortNameAttribute);
        row.cells.append(sortName.isEmpty() ? personSortName(person) : sortName);
        const QDate died = dayOf(person, diedAttribute);
        if (birth) {
            row.sortValues[row.cells.size()] = born;
            row.cells.append(textOf(person, birthAttribute));
            if (places)
                row.cells.append(placeOfEvent(person->birthEvent()));
        }
        if (death) {
            row.sortValues[row.cells.size()] = died;
            row.cells.append(textOf(person, deathAttribute));
            if (places)
                row.cells.append(placeOfEvent(person->deathEvent()));
        }
        if (age) {
            const int years = yearsBetween(born, died);
            if (years >= 0)
                row.sortValues[row.cells.size()] = years;
            row.cells.append(years >= 0 ? QString::number(years) : QString());
        }
        if (parents) {
            QStringList names;
            for (BaseObject *parent : person->allParents())
                names.append(personName(static_cast<Person *>(parent)));
            row.cells.append(names.join(QStringLiteral("; ")));
        }
        table.addRow(std::move(row));
    }
    // The sort option names a logical column; map it to where that column is shown.
    const int logical[] = {0, birthColumn, deathColumn, ageColumn};
    const int chosen = intOption(ListReportBuilderConfiguration::SortColumnKey);
    const int sortColumn = chosen >= 0 && chosen < 4 && logical[chosen] >= 0 ? logical[chosen] : 0;
    return finishTable(table, context, sortColumn);
}
