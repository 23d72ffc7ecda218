/*
 * Builds the list of persons with optional birth, death, place, age and parents columns. Layout
 * turns the options into column positions and makes each row to match them. A short list is built
 * whole at once; for a long one, when the caller may get the first rows first, firstRowsReport()
 * orders light keys, makes full rows for the top of the list and leaves a function that reads the
 * rest later. Both paths must agree on filtering, sorting and grouping, since they show the same
 * list. Cached values have to be brought up to date before persons are read.
 */
#include "PersonListReportBuilder.h"

#include "core/dates/DateParser.h"
#include "core/model/EntityDescription.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include <QPointer>

namespace {
// The names under which listOptions() declares the options and layout() reads them back.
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

// The columns shown, where the sortable ones ended up, the attributes read and the sort chosen.
struct PersonListReportBuilder::Layout
{
    bool birth = false, death = false, places = false, age = false, parents = false;
    QList<ListReportColumn> columns;
    // Here -1 means that the column is not shown. The name is always column 0, so it serves as the
    // fallback for sorting.
    int birthColumn = -1, deathColumn = -1, ageColumn = -1;
    int sortColumn = 0;
    // Null until readAttributes() has run, and still null after it for an empty list.
    const AttributeDescription *sortName = nullptr, *birthText = nullptr, *deathText = nullptr;
    const AttributeDescription *born = nullptr, *died = nullptr;

    // Takes the descriptions from the first object's entity and uses them for the whole list, so
    // the objects must share that entity. Call it before making rows: without it dayOf() gives
    // invalid dates, which also disturbs the period filter.
    void readAttributes(const ObjectList &persons)
    {
        const EntityDescription *entity = persons.empty() ? nullptr : persons.front()->entity();
        const auto attribute = [entity](const char *key) {
            return entity ? entity->attribute(QString::fromLatin1(key)) : nullptr;
        };
        sortName = attribute("cached_fullNameForSorting");
        birthText = attribute("cached_birthDate");
        deathText = attribute("cached_deathDate");
        born = attribute("cached_birthDateAsDate");
        died = attribute("cached_deathDateAsDate");
    }
    static QString textOf(const BaseObject *object, const AttributeDescription *a)
    {
        const QString *text = object->stringAttribute(a);
        return text ? *text : QString();
    }
    static QDate dayOf(const BaseObject *object, const AttributeDescription *a)
    {
        return a ? object->dayDateAttribute(a) : QDate();
    }
    // Prefers the cached sort name and works the name out from the person just when the cached one
    // is empty.
    QString nameOf(const Person *person) const
    {
        const QString name = textOf(person, sortName);
        return name.isEmpty() ? personSortName(person) : name;
    }
    ListReportTableBuilder table() const
    {
        ListReportTableBuilder table(columns);
        table.setGroupingColumns(0, birthColumn, -1);
        // The dates are kept as stored and shown in the date format when their rows are laid out.
        table.setShownTextOfColumn(birthColumn, &DateParser::displayStringForDateString);
        table.setShownTextOfColumn(deathColumn, &DateParser::displayStringForDateString);
        return table;
    }
    // Adds cells in the same order in which layout() adds columns, so a change to one needs the
    // same change in the other. The birth date is passed in because callers have already read it
    // for the period filter.
    ListReportRow row(const Person *person, const QDate &bornOn) const
    {
        ListReportRow row;
        const int columnCount = int(columns.size());
        row.cells.reserve(columnCount);
        row.sortValues.resize(columnCount);
        row.cells.append(nameOf(person));
        const QDate diedOn = dayOf(person, died);
        if (birth) {
            // The number of cells so far is the index of the cell about to be added, so the sort
            // value must be set before the append. With birth, death and places shown, birth is 1,
            // its place 2 and death 3.
            row.sortValues[row.cells.size()] = bornOn;
            row.cells.append(textOf(person, birthText));
            if (places)
                row.cells.append(placeOfEvent(person->birthEvent()));
        }
        if (death) {
            row.sortValues[row.cells.size()] = diedOn;
            row.cells.append(textOf(person, deathText));
            if (places)
                row.cells.append(placeOfEvent(person->deathEvent()));
        }
        if (age) {
            // Works from the dates themselves, so the age is shown even with the birth and death
            // columns turned off. A negative result means no known age: the cell stays empty and
            // gets no sort value, while an age of 0 is shown.
            const int years = yearsBetween(bornOn, diedOn);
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
        return row;
    }
};

// Records each sortable column's position just before appending it, as the size of the list is
// then its index. Place columns appear only next to a birth or death column that is shown.
PersonListReportBuilder::Layout PersonListReportBuilder::layout() const
{
    Layout l;
    l.birth = boolOption(ShowBirthKey);
    l.death = boolOption(ShowDeathKey);
    l.places = boolOption(ShowPlacesKey);
    l.age = boolOption(ShowAgeKey);
    l.parents = boolOption(ShowParentsKey);
    l.columns = {{text(QStringLiteral("NameColumn"))}};
    if (l.birth) {
        l.birthColumn = int(l.columns.size());
        l.columns.append({text(QStringLiteral("BirthColumn")), ListReportColumn::Date});
        if (l.places)
            l.columns.append({text(QStringLiteral("BirthPlaceColumn"))});
    }
    if (l.death) {
        l.deathColumn = int(l.columns.size());
        l.columns.append({text(QStringLiteral("DeathColumn")), ListReportColumn::Date});
        if (l.places)
            l.columns.append({text(QStringLiteral("DeathPlaceColumn"))});
    }
    if (l.age) {
        l.ageColumn = int(l.columns.size());
        l.columns.append({text(QStringLiteral("AgeColumn")), ListReportColumn::Number});
    }
    if (l.parents)
        l.columns.append({text(QStringLiteral("ParentsColumn"))});
    // The sort option names a logical column; map it to where that column is shown.
    const int logical[] = {0, l.birthColumn, l.deathColumn, l.ageColumn};
    const int chosen = intOption(ListReportBuilderConfiguration::SortColumnKey);
    // With birth hidden and death and age shown without places, death is 1 and age 2. A choice of
    // 3 (age) then sorts by column 2, while a choice of 1 (birth) finds -1 and falls back to the
    // name, as does a number out of range.
    l.sortColumn = chosen >= 0 && chosen < 4 && logical[chosen] >= 0 ? logical[chosen] : 0;
    return l;
}

// Tries the quick path first. It reports false without having written a result when the list is
// too short, and the whole list is then built here.
ReportBuildResult PersonListReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult first;
    if (mayAnswerFirstRowsFirst() && firstRowsReport(context, &first))
        return first;
    return wholeReport(context, mayAnswerFirstRowsFirst());
}

ReportBuildResult PersonListReportBuilder::wholeReport(ManagedObjectContext *context, bool firstRowsFirst)
{
    const Layout l = layout();
    ListReportTableBuilder table = l.table();
    const ObjectList persons = objectsInScope(context, QStringLiteral("Person"));
    table.reserve(persons.size());
    const ListReportPeriod period = this->period();
    // The cached values are read typed, their descriptions looked up once: a list of every
    // person reads them for each of many thousands.
    if (context)
        context->updatePendingCachedValues();
    // The attributes are read into a copy once the cached values are up to date; the table and
    // sort column come from the layout itself.
    Layout reading = l;
    reading.readAttributes(persons);
    for (BaseObject *object : persons) {
        auto *person = static_cast<Person *>(object);
        const QDate born = Layout::dayOf(person, reading.born);
        // The period is tested against the birth date alone, whether or not that column is shown.
        if (period.contains(born))
            table.addRow(reading.row(person, born));
    }
    return table.finish(reportName(), introLines(context, table.rowCount()), l.sortColumn,
                        boolOption(ListReportBuilderConfiguration::SortDescendingKey),
                        intOption(ListReportBuilderConfiguration::GroupingKey), showsEntriesAsList(),
                        firstRowsFirst);
}

// Goes through the persons once to make an ordering key for each, picks the top rows from the
// keys, and makes the final rows for those alone. The result is written only when true is
// returned.
bool PersonListReportBuilder::firstRowsReport(ManagedObjectContext *context, ReportBuildResult *result)
{
    if (!context)
        return false;
    const ObjectList persons = objectsInScope(context, QStringLiteral("Person"));
    // A list of exactly FirstRowCount persons already fits and is left to wholeReport().
    if (persons.size() <= size_t(ListReportTableBuilder::FirstRowCount))
        return false;
    // Names, dates and the period filter below rest on cached values, so pending ones are settled
    // before the first is read.
    context->updatePendingCachedValues();
    Layout l = layout();
    l.readAttributes(persons);
    const ListReportPeriod period = this->period();
    int grouping = intOption(ListReportBuilderConfiguration::GroupingKey);
    // Years are grouped by the birth column, so without it there is nothing to group by. Unknown
    // grouping numbers are treated as no grouping too.
    if (grouping == ListReportTableBuilder::GroupByYear && l.birthColumn < 0)
        grouping = ListReportTableBuilder::NoGrouping;
    if (grouping != ListReportTableBuilder::GroupByInitial && grouping != ListReportTableBuilder::GroupByYear)
        grouping = ListReportTableBuilder::NoGrouping;
    const ListReportColumn::SortKind kind = l.columns[l.sortColumn].sortKind;

    // Of each person in the period, only what the order rests on; and whether each column has a
    // value in some row, looked for until found.
    std::vector<const Person *> kept;
    // Runs parallel to the kept persons: an index into one is valid for the other, so both must be
    // appended to together.
    std::vector<ListReportTableBuilder::OrderKey> keys;
    kept.reserve(persons.size());
    keys.reserve(persons.size());
    const int columnCount = int(l.columns.size());
    std::vector<char> withValues(size_t(columnCount), 0);
    // Counts the columns still without a value. At 0 no more trial rows are made, but a column
    // that is empty for everybody keeps the count above 0 to the end.
    int columnsToFind = columnCount;
    for (const BaseObject *object : persons) {
        const auto *person = static_cast<const Person *>(object);
        const QDate born = Layout::dayOf(person, l.born);
        if (!period.contains(born))
            continue;
        ListReportTableBuilder::OrderKey key;
        // The death date is read just for the sort orders that use it. A hidden column is -1 and
        // can't equal the sort column, which is at least 0.
        const bool needsDied = l.sortColumn == l.deathColumn || l.sortColumn == l.ageColumn;
        const QDate died = needsDied ? Layout::dayOf(person, l.died) : QDate();
        if (l.sortColumn == 0 || grouping == ListReportTableBuilder::GroupByInitial) {
            const QString name = l.nameOf(person);
            if (l.sortColumn == 0) {
                key.text = name;
                key.known = !name.isEmpty();
            }
            if (grouping == ListReportTableBuilder::GroupByInitial)
                key.groupText = ListReportTableBuilder::initialOf(name);
        }
        // Dates and ages share one numeric key: a date becomes its Julian day, so 1 January 2000
        // is 2451545 and the next day 2451546, and an age its number of years. A missing value is
        // marked as not known, with 0 as a mere filler, so it can be told from a real age of 0.
        if (l.sortColumn != 0) {
            const int years = l.sortColumn == l.ageColumn ? yearsBetween(born, died) : -1;
            const QDate day = l.sortColumn == l.birthColumn ? born : died;
            key.known = l.sortColumn == l.ageColumn ? years >= 0 : day.isValid();
            key.value = !key.known ? 0 : l.sortColumn == l.ageColumn ? double(years) : double(day.toJulianDay());
        }
        if (grouping == ListReportTableBuilder::GroupByYear && born.isValid())
            key.groupYear = born.year();
        // This row serves only to see which cells are filled and is then dropped; the rows shown
        // are made after ordering.
        if (columnsToFind > 0) {
            const ListReportRow row = l.row(person, born);
            for (int c = 0; c < columnCount && c < row.cells.size(); ++c)
                if (!withValues[size_t(c)] && !row.cells[c].isEmpty()) {
                    withValues[size_t(c)] = 1;
                    --columnsToFind;
                }
        }
        kept.push_back(person);
        keys.push_back(std::move(key));
    }
    // Checked again because the period may have left few enough persons for the whole list to be
    // built at once.
    if (kept.size() <= size_t(ListReportTableBuilder::FirstRowCount))
        return false;
    const bool descending = boolOption(ListReportBuilderConfiguration::SortDescendingKey);
    // Gives positions in the kept persons, already in the order in which the rows are to appear.
    const std::vector<size_t> first = ListReportTableBuilder::firstInOrder(
        keys, kind, descending, grouping, size_t(ListReportTableBuilder::FirstRowCount));

    ListReportTableBuilder table = l.table();
    table.reserve(first.size());
    for (size_t index : first)
        table.addRow(l.row(kept[index], Layout::dayOf(kept[index], l.born)));
    // The table holds just the first rows, so it is told which columns have values anywhere in the
    // list; a column filled only further down would otherwise look empty. The intro likewise
    // counts the kept persons, not the rows made so far.
    table.setColumnsWithValues(std::move(withValues));
    *result = table.finish(reportName(), introLines(context, int(kept.size())), l.sortColumn, descending,
                           grouping, showsEntriesAsList(), false);
    // The rest is read from the tree later, on this thread; the whole list, sorted, is then
    // made into its report on any.
    QPointer<ManagedObjectContext> tree(context);
    // Captures the builder itself, which must still exist when this is called. The tree is held
    // through a QPointer, so if it has been deleted by then an empty function is returned, which
    // callers must check for.
    result->readWhole = [this, tree]() -> std::function<ReportBuildResult()> {
        if (!tree)
            return {};
        // Shared ownership lets the returned function stay copyable, as std::function requires.
        auto whole = std::make_shared<ReportBuildResult>(wholeReport(tree, true));
        if (whole->completion)
            return std::move(whole->completion);
        // Moves the report out, so the function delivers it once; a second call would find a
        // moved-from result.
        return [whole] { return std::move(*whole); };
    };
    return true;
}
