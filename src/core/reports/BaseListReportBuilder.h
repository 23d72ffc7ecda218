#pragma once

#include "BaseReportBuilder.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QVariant>

class Family;
class ManagedObjectContext;
class Person;

// What a list report offers in its options: the columns it can sort by, the groupings it can
// show, whether it has a period and a scope, and the options of its own.
struct ListReportOptions
{
    QString configurationClassName;
    QStringList sortColumnTitleKeys;        // texts of the report language
    QList<int> groupings;                   // ListReportTableBuilder::Grouping values offered
    int defaultSortColumn = 0;
    int defaultGrouping = 0;
    bool defaultDescending = false;
    bool hasPeriod = false;
    QString scopeEntityName;                // the entity whose scopes filter the list; none
    QList<ConfigurationPropertyDescription> ownProperties;
};

// The option set of every list report: the scope ("scope", a scope's unique ID; empty for
// all), sort column and direction, grouping and the period in years (0 leaves a side open),
// then the report's own options.
class ListReportBuilderConfiguration : public BaseReportBuilderConfiguration
{
public:
    static inline const QString ScopeKey = QStringLiteral("scope");
    static inline const QString SortColumnKey = QStringLiteral("sortColumn");
    static inline const QString SortDescendingKey = QStringLiteral("sortDescending");
    static inline const QString GroupingKey = QStringLiteral("grouping");
    static inline const QString FromYearKey = QStringLiteral("fromYear");
    static inline const QString ToYearKey = QStringLiteral("toYear");

    explicit ListReportBuilderConfiguration(ListReportOptions options);
    QString configurationClassName() const override { return m_options.configurationClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    const ListReportOptions &options() const { return m_options; }

    // Control descriptions for the reports' own options (titles are report-language keys).
    using ControlMaker = ConfigurationPropertyDescription::ControlConfigurationMaker;
    static ControlMaker checkboxControl(const QString &titleKey);
    static ControlMaker numberControl(const QString &titleKey, double minimum, double maximum);
    static ControlMaker popupControl(const QString &titleKey,
                                     const QList<QPair<QString, int>> &items);

    // The database the scope pop-up lists the scopes of (the builder sets it when it builds).
    void setManagedObjectContext(ManagedObjectContext *context);
    ManagedObjectContext *managedObjectContext() const;

private:
    ListReportOptions m_options;
    QPointer<QObject> m_context;
};

struct ListReportColumn
{
    enum SortKind { Text, Date, Number };
    QString title;
    SortKind sortKind = Text;
};

// One row: its cells as shown, and for date and number columns the value to sort by (a QDate
// or a number; a missing one sorts last).
struct ListReportRow
{
    QStringList cells;
    QList<QVariant> sortValues;
};

// A period of years (0 leaves a side open): without one every date lies in it, with one an
// unknown date does not.
struct ListReportPeriod
{
    int fromYear = 0;
    int toYear = 0;
    bool contains(const QDate &date) const
    {
        if (fromYear <= 0 && toYear <= 0)
            return true;
        return date.isValid() && (fromYear <= 0 || date.year() >= fromYear)
               && (toYear <= 0 || date.year() <= toYear);
    }
};

// The table of a list report: rows sorted with the report language's collation (dates and
// numbers by value), grouped by the initial of a column, the year of a date column or the text
// of a type column, laid out as one table per group, and the same rows kept for CSV.
class ListReportTableBuilder
{
public:
    enum Grouping { NoGrouping = 0, GroupByInitial = 1, GroupByYear = 2, GroupByType = 3 };

    explicit ListReportTableBuilder(QList<ListReportColumn> columns);
    // The column each grouping reads (-1: the grouping is not offered).
    void setGroupingColumns(int initialColumn, int yearColumn, int typeColumn);
    void addRow(ListReportRow row) { m_rows.push_back(std::move(row)); }
    void reserve(size_t count) { m_rows.reserve(count); }
    int rowCount() const { return int(m_rows.size()); }
    // The cells of a column may be given as stored (a stored date text) and be turned into
    // what the page shows by a function of that text alone, safe on any thread, that shows an
    // empty text as empty and no other as empty. A long list then shows the texts of its first
    // rows first and those of the others in its completion.
    using ShownText = QString (*)(const QString &stored);
    void setShownTextOfColumn(int column, ShownText shownText);
    // The rows a long list answers first (enough for the first pages).
    static constexpr int FirstRowCount = 400;
    // Which columns have a value in some row, when the rows given are not all there are: a
    // column without any value is left out of the page, which the other rows decide too.
    void setColumnsWithValues(std::vector<char> columns) { m_columnsWithValues = std::move(columns); }

    // What the order of a row rests on, for finding a long list's first rows before the rows
    // themselves are made: the sort column's text (of a Text column, as shown) or its value
    // (a day's Julian day or a number), whether it has one, and what the grouping reads (the
    // initial or type text; the year of GroupByYear, 0 for none).
    struct OrderKey
    {
        QString text;
        double value = 0;
        bool known = false;
        QString groupText;
        int groupYear = 0;
    };
    // The indices of the first `count` of these rows in the order finish() gives them, without
    // sorting the others.
    static std::vector<size_t> firstInOrder(const std::vector<OrderKey> &keys, ListReportColumn::SortKind kind,
                                            bool descending, int grouping, size_t count);
    // The initial a list is grouped by.
    static QString initialOf(const QString &text);

    // A report: the title, the lines under it, then the sorted (and grouped) rows, as a table
    // or, as a list, one paragraph per row (its first cell in bold, then the other cells
    // named by their column). With firstRowsFirst, a list of more than FirstRowCount rows with
    // texts still to be shown answers its first rows, and its completion the whole report.
    ReportBuildResult finish(const QString &title, const QStringList &introLines,
                             int sortColumn, bool descending, int grouping, bool asList,
                             bool firstRowsFirst = false);
    // A row as an entry of a list: the first cell in bold, then the other cells that have a
    // value, each after its column's title.
    static QList<ReportTextRun> entryRuns(const QStringList &header, const QStringList &cells);

private:
    struct SortedTable;
    QList<ListReportColumn> m_columns;
    std::vector<ListReportRow> m_rows;
    int m_groupColumns[4] = {-1, -1, -1, -1};
    QHash<int, ShownText> m_shownTexts;
    std::vector<char> m_columnsWithValues;
};

// Helpers of the reports over the tree's data (lists and genealogy reports).
class BaseTreeReportBuilder : public BaseReportBuilder
{
public:
    static QString personName(const Person *person);
    // "Last, First" for lists sorted by name; the name when there is no last name.
    static QString personSortName(const Person *person);
    // "Name (birth – death)" with the dates that are known.
    static QString personNameWithLifeDates(const Person *person);
    // "Émile Durand & Anne Roy": the partners' names.
    static QString coupleName(const Family *family);
    static QString placeOfEvent(const BaseObject *event);
    // The name of an entity in the report language ("Person", "Family", ...).
    static QString entityTitle(const QString &entityName);
    // Whole years from one day to another; -1 when either is unknown or the order is wrong.
    static int yearsBetween(const QDate &from, const QDate &to);
    // The day and month a date text names (both known), in the Gregorian calendar.
    static bool knownDayAndMonth(const QString &dateText, int *month, int *day);

protected:
    int intOption(const QString &key) const;
    bool boolOption(const QString &key) const;
    QString stringOption(const QString &key) const;
};

// The base of the list reports over the whole tree.
class BaseListReportBuilder : public BaseTreeReportBuilder
{
public:
    bool itemContainerIsSuitableForCSVExport() const override { return true; }
    bool itemContainerIsSuitableForPlainTextExport() const override { return true; }

    // Registers the list reports' option sets with the configuration controller (once).
    static void registerConfigurationClasses();
    // Lists exactly these objects (those of the entity a list asks for, in this order) in
    // place of the scope's: a book section about chosen persons or families.
    void setChosenObjects(const ObjectList &objects)
    {
        m_chosenObjects = objects;
        m_hasChosenObjects = true;
    }
    // Whether the entries show as a list instead of a table (a book's choice; the report
    // panes show tables).
    void setShowsEntriesAsList(bool asList) { m_showsEntriesAsList = asList; }
    bool showsEntriesAsList() const { return m_showsEntriesAsList; }

protected:
    // The objects of an entity, limited to the chosen scope when the option set names one that
    // still exists (a scope of another entity is ignored).
    ObjectList objectsInScope(ManagedObjectContext *context, const QString &entityName) const;
    // The chosen period, read once per build.
    ListReportPeriod period() const;
    // The lines under the title: scope, period and number of entries.
    QStringList introLines(ManagedObjectContext *context, int entries) const;
    // The report of a filled table, sorted by the option's column unless one is given.
    ReportBuildResult finishTable(ListReportTableBuilder &table, ManagedObjectContext *context,
                                  int sortColumn = -1);

private:
    ObjectList m_chosenObjects;
    bool m_hasChosenObjects = false;
    bool m_showsEntriesAsList = false;
};
