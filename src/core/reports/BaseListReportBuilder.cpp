/*
 * Turns rows of cells into sorted, optionally grouped list reports, and holds the options, name
 * and date helpers that such reports share. A builder fetches its objects with objectsInScope(),
 * adds their rows to a ListReportTableBuilder and ends with finishTable(), which reads the sort,
 * grouping and period options and calls finish(). There the rows are ranked, ordered and moved
 * into a SortedTable, whose report() writes two results side by side: nodes for the page, and
 * items with all columns. A long list may answer its first rows at once and leave the whole report
 * to a completion. Texts follow the language of the current ReportBuildScope, so options, headings
 * and collation agree.
 */
#include "BaseListReportBuilder.h"

#include "AnniversaryListReportBuilder.h"
#include "ChangesListReportBuilder.h"
#include "DistinctivePersonsListReportBuilder.h"
#include "EventsListReportBuilder.h"
#include "FactsListReportBuilder.h"
#include "LDSOrdinancesListReportBuilder.h"
#include "LabelsListReportBuilder.h"
#include "LocalizationManager.h"
#include "MarriageListReportBuilder.h"
#include "PersonAnalysisListReportBuilder.h"
#include "PersonListReportBuilder.h"
#include "PlacesListReportBuilder.h"
#include "PlausibilityListReportBuilder.h"
#include "SourcesListReportBuilder.h"
#include "ToDoListReportBuilder.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/dates/DateParser.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Scope.h"
#include "core/query/QueryObjectsController.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace {

// Looks the language up on each call, so the same key can give another text once the build scope's
// language changes. Callers that keep a text, such as SortedTable::unknownGroupTitle, fix its
// language at that moment.
QString reportText(const QString &key)
{
    return LocalizationManager::localizationManagerForLocaleIdentifier(ReportBuildScope::localizationIdentifier())
        ->string(key);
}

} // namespace

// Returns a maker, not a control: the title keys are captured by value and translated when the
// maker runs, so the control has the language of that moment. Each pair is an item's title key and
// its tag; the callers here use column indexes and grouping numbers as tags.
ListReportBuilderConfiguration::ControlMaker
ListReportBuilderConfiguration::popupControl(const QString &titleKey,
                                             const QList<QPair<QString, int>> &items)
{
    return [titleKey, items](const BaseConfiguration *) {
        auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(reportText(titleKey));
        QList<PopupItemConfigurationUserInterfaceControlConfiguration> popupItems;
        for (const auto &[key, tag] : items) {
            PopupItemConfigurationUserInterfaceControlConfiguration item;
            item.setTitle(reportText(key));
            item.setTag(tag);
            popupItems.append(item);
        }
        control->setPopupItems(popupItems);
        return control;
    };
}

ListReportBuilderConfiguration::ControlMaker
ListReportBuilderConfiguration::checkboxControl(const QString &titleKey)
{
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(reportText(titleKey));
        return control;
    };
}

// The range and the step of 1 belong to the control alone. The options are read back without a
// range check, so code using the number must cope with values outside it, as finish() does for its
// column and grouping.
ListReportBuilderConfiguration::ControlMaker
ListReportBuilderConfiguration::numberControl(const QString &titleKey, double minimum,
                                              double maximum)
{
    return [titleKey, minimum, maximum](const BaseConfiguration *) {
        auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(reportText(titleKey));
        control->setMinimumRange(minimum);
        control->setMaximumRange(maximum);
        control->setIncrement(1);
        return control;
    };
}

namespace {

// The position in this array is the grouping number offered as the popup's tag, so the order has
// to stay in step with the grouping constants that finish() compares against.
const char *const GroupingTitleKeys[] = {"GroupingNone", "GroupingInitial", "GroupingYear",
                                         "GroupingType"};

// Decomposing first splits an accented letter into its base letter and a mark, so "Émile" and
// "Emil" both give "E". Leading punctuation is skipped: "(van) Berg" gives "V" and "'t Hooft"
// gives "T". A text without a letter or digit gives an empty string, which the grouping treats as
// unknown.
QString foldedInitial(const QString &text)
{
    for (QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber())
            return QString(c.toUpper());
    }
    return {};
}

// A list report's container with its title and introduction, and its items with the header row.
ReportBuildResult startedListReport(const QString &title, const QStringList &introLines,
                                    const QStringList &header)
{
    ReportBuildResult result;
    result.container = std::make_unique<ReportNodesContainer>();
    ReportNodesContainer *c = result.container.get();
    c->setTitle(title);
    c->addNode(ReportNode::heading(title, 1));
    for (const QString &line : introLines)
        c->addNode(ReportNode::paragraph(QList<ReportTextRun>{{line, false, true}}));
    result.items = std::make_shared<ReportBuilderItemsContainer>();
    // The items get the full header, even for columns that the page later leaves out, so it
    // matches the full rows appended to them.
    result.items->headerRow = header;
    return result;
}

} // namespace

// Options

ListReportBuilderConfiguration::ListReportBuilderConfiguration(ListReportOptions options)
    : m_options(std::move(options))
{
}

// Called by objectsInScope() on each build. The scope popup made in propertyDescriptions() reads
// the context back to list the scopes; without one it offers just the entry for all objects.
void ListReportBuilderConfiguration::setManagedObjectContext(ManagedObjectContext *context)
{
    m_context = context;
}

ManagedObjectContext *ListReportBuilderConfiguration::managedObjectContext() const
{
    return static_cast<ManagedObjectContext *>(m_context.data());
}

// Properties come in the order base, scope, sorting, grouping, period, then the list's own.
// Sorting, grouping and period are added only if the list's options ask for them. The makers run
// after this method has returned, so they capture copies and not references to its locals.
QList<ConfigurationPropertyDescription> ListReportBuilderConfiguration::propertyDescriptions() const
{
    auto list = BaseReportBuilderConfiguration::propertyDescriptions();
    // Notes and sources are for reports about one object; a list has neither.
    for (ConfigurationPropertyDescription &description : list)
        description.makeControlConfiguration = {};
    // A list without a scope entity still declares the scope key, but with no control to change
    // it.
    if (m_options.scopeEntityName.isEmpty()) {
        list.append({ScopeKey, QString()});
    } else {
        const QString entity = m_options.scopeEntityName;
        list.append({ScopeKey, QString(), [entity](const BaseConfiguration *configuration) {
            // Every object, then the scopes of the list's entity by their unique IDs.
            auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
            control->setTitle(reportText(QStringLiteral("ScopeOption")));
            using Item = PopupItemConfigurationUserInterfaceControlConfiguration;
            // All items carry this same tag, so the represented value tells them apart: an empty
            // ID for all objects, otherwise the scope's unique ID. That is the form in which
            // objectsInScope() reads the option.
            const qint64 tag = PopupConfigurationUserInterfaceControlConfiguration::RepresentedObjectTag;
            QList<Item> items{Item(reportText(QStringLiteral("AllObjectsScope")), tag, QString())};
            // The maker is handed the base type, so the cast may fail; that case is treated like a
            // missing context.
            const auto *options = dynamic_cast<const ListReportBuilderConfiguration *>(configuration);
            if (ManagedObjectContext *context = options ? options->managedObjectContext() : nullptr)
                for (BaseObject *object : Scope::availableScopesForEntityName(entity, context))
                    items.append(Item(static_cast<Scope *>(object)->scopeNameToDisplay(), tag,
                                      object->uniqueID()));
            control->setPopupItems(items);
            return control;
        }});
    }
    // The tag is the position of the title key, and finish() takes the stored number as an index
    // into the table's columns. The title keys therefore need the order of the columns, unless the
    // builder passes finishTable() a column of its own.
    QList<QPair<QString, int>> columns;
    for (int i = 0; i < m_options.sortColumnTitleKeys.size(); ++i)
        columns.append({m_options.sortColumnTitleKeys[i], i});
    if (!columns.isEmpty()) {
        list.append({SortColumnKey, m_options.defaultSortColumn,
                     popupControl(QStringLiteral("SortByOption"), columns)});
        list.append({SortDescendingKey, m_options.defaultDescending,
                     checkboxControl(QStringLiteral("SortDescendingOption"))});
    }
    // "None" comes first as number 0 whatever the list offers. Numbers outside 1 to 3 are dropped,
    // since they would index past the four title keys or repeat "None".
    if (!m_options.groupings.isEmpty()) {
        QList<QPair<QString, int>> groupings{{QString::fromLatin1(GroupingTitleKeys[0]), 0}};
        for (int grouping : m_options.groupings)
            if (grouping > 0 && grouping < 4)
                groupings.append({QString::fromLatin1(GroupingTitleKeys[grouping]), grouping});
        list.append({GroupingKey, m_options.defaultGrouping,
                     popupControl(QStringLiteral("GroupByOption"), groupings)});
    }
    // The default 0 stands for an open end: introLines() prints a bound only when it is above 0.
    if (m_options.hasPeriod) {
        list.append({FromYearKey, 0, numberControl(QStringLiteral("FromYearOption"), 0, 9999)});
        list.append({ToYearKey, 0, numberControl(QStringLiteral("ToYearOption"), 0, 9999)});
    }
    list.append(m_options.ownProperties);
    return list;
}

// Table

ListReportTableBuilder::ListReportTableBuilder(QList<ListReportColumn> columns)
    : m_columns(std::move(columns))
{
}

// A negative column says that the table cannot be grouped that way; finish() then falls back to no
// grouping, even if the stored option asks for it.
void ListReportTableBuilder::setGroupingColumns(int initialColumn, int yearColumn, int typeColumn)
{
    m_groupColumns[GroupByInitial] = initialColumn;
    m_groupColumns[GroupByYear] = yearColumn;
    m_groupColumns[GroupByType] = typeColumn;
}

// Registers a function that turns a column's stored texts into the ones to show, so the work can
// be put off until the rows are written. It has to give a non-empty text for each non-empty cell,
// because column visibility may be decided on stored texts. It can also run inside the completion,
// so it must not reach into objects of the tree. A negative column is ignored.
void ListReportTableBuilder::setShownTextOfColumn(int column, ShownText shownText)
{
    if (column >= 0)
        m_shownTexts[column] = shownText;
}

// What the nodes of a sorted table are made of, once the order is known. Made on the thread
// that builds, then owned by the report and, for a list answered first rows first, by the
// completion, which may run on any thread: it holds texts and numbers only, no objects of the
// tree.
struct ListReportTableBuilder::SortedTable
{
    QString title;
    QStringList introLines;
    QStringList header;     // every column
    QStringList pageHeader; // the columns on the page
    QString unknownGroupTitle;
    // Rows stay in the order they were added. The sort moves only the indexes in `order`, and
    // `groupOf` is indexed by row, not by position in the sorted list.
    std::vector<ListReportRow> rows;
    std::vector<size_t> order;
    std::vector<QString> groupOf; // empty without grouping
    // One flag per column, for the page only; the items ignore it.
    std::vector<char> shown;
    bool allShown = true;
    bool asList = false;
    int columnCount = 0;
    QHash<int, ShownText> shownTexts; // of the columns whose cells are still stored texts

    // The report of the first `count` rows in their order; `take` moves the rows' texts out
    // (for the last report made of them).
    ReportBuildResult report(size_t count, bool take);
};

// Walks the first `count` entries of `order`, collecting page rows until the group changes and
// then writing them as one heading with a table or paragraphs. With `take` the cells are moved out
// of `rows`, so no further report can be made of this table afterwards. `count` must not exceed
// the size of `order`.
ReportBuildResult ListReportTableBuilder::SortedTable::report(size_t count, bool take)
{
    ReportBuildResult result = startedListReport(title, introLines, header);
    ReportNodesContainer *c = result.container.get();
    result.items->rows.reserve(qsizetype(count));

    // Cuts a full row down to the shown columns, in the same column order as pageHeader, so that
    // cells and headings line up.
    auto onPage = [&](const QStringList &cells) {
        if (allShown)
            return cells;
        QStringList visible;
        for (int column = 0; column < columnCount; ++column)
            if (shown[column])
                visible.append(cells.value(column));
        return visible;
    };
    const bool grouped = !groupOf.empty();
    // The page header is always row 0, so a size of 1 means that no row has been collected yet.
    QList<QStringList> tableRows{pageHeader};
    auto flushGroup = [&](const QString &groupTitle) {
        if (tableRows.size() <= 1)
            return;
        // The heading is written here, after the check for rows, so a group never gets a heading
        // with nothing below it.
        if (grouped)
            c->addNode(ReportNode::heading(groupTitle.isEmpty() ? unknownGroupTitle : groupTitle, 2));
        if (asList) {
            // Starts at 1 to skip the header row, whose titles entryRuns() puts in front of the
            // single values instead.
            for (qsizetype r = 1; r < tableRows.size(); ++r)
                if (QList<ReportTextRun> runs = entryRuns(pageHeader, tableRows[r]); !runs.isEmpty())
                    c->addNode(ReportNode::paragraph(runs));
        } else {
            c->addNode(ReportNode::table(tableRows, 1));
        }
        tableRows = {pageHeader};
    };
    QString currentGroup;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = order[k];
        // The comparison is with the previous row only, so rows of a group have to be neighbours
        // in `order`. For groups 1890, 1890, 1901 the flush at k = 0 finds no rows and does
        // nothing, the one at k = 2 writes 1890, and the one after the loop writes 1901.
        if (grouped && (k == 0 || groupOf[i] != currentGroup)) {
            flushGroup(currentGroup);
            currentGroup = groupOf[i];
        }
        QStringList cells = take ? std::move(rows[i].cells) : rows[i].cells;
        // Rows may have been added with fewer cells than there are columns. Padding gives them the
        // length of the header before they go to the page and the items.
        while (cells.size() < columnCount)
            cells.append(QString());
        // Handles the columns whose texts finish() did not need for ordering. Those it did convert
        // are no longer in this map, so no cell is converted twice.
        for (auto it = shownTexts.cbegin(); it != shownTexts.cend(); ++it)
            if (it.key() < cells.size() && !cells[it.key()].isEmpty())
                cells[it.key()] = it.value()(cells[it.key()]);
        // The page's copy has to be taken before the next line moves the cells into the items.
        tableRows.append(onPage(cells));
        result.items->rows.append(std::move(cells));
    }
    flushGroup(currentGroup);
    return result;
}

// Works in a fixed order: show the texts needed for ordering, compute one key per row, sort, sort
// again by group, choose the page's columns, then move everything into a SortedTable. It uses up
// the builder's rows, so a second call would report an empty list.
ReportBuildResult ListReportTableBuilder::finish(const QString &title,
                                                 const QStringList &introLines, int sortColumn,
                                                 bool descending, int grouping, bool asList,
                                                 bool firstRowsFirst)
{
    QStringList header;
    for (const ListReportColumn &column : m_columns)
        header.append(column.title);
    // An empty list still has its title, introduction and header row, with one line saying so in
    // place of a table.
    if (m_rows.empty()) {
        ReportBuildResult result = startedListReport(title, introLines, header);
        result.container->addNode(ReportNode::paragraph(reportText(QStringLiteral("ListIsEmpty"))));
        return result;
    }

    const int columnCount = int(m_columns.size());
    // The column comes from a stored option and may not fit this table: with 5 columns, 7 becomes
    // 4 and -2 becomes 0. The inner max keeps the upper bound at 0 or more if there are no
    // columns.
    sortColumn = std::clamp(sortColumn, 0, std::max(0, columnCount - 1));
    // The range is tested first, since the number then indexes m_groupColumns.
    if (grouping < 0 || grouping > 3 || m_groupColumns[grouping] < 0)
        grouping = NoGrouping;

    // Numeric mode puts "Label 2" before "Label 10". firstInOrder() sets up its collator the same
    // way; the two must stay equal, or the rows it picks would not be the first rows of this
    // table.
    QCollator collator{QLocale(ReportBuildScope::localizationIdentifier())};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    const size_t n = m_rows.size();

    // A column sorted or grouped by its text is shown before it is sorted: the stored texts
    // would sort differently.
    QHash<int, ShownText> shownTexts = m_shownTexts;
    // Converts the column in place and removes its function from the local map, which later goes
    // to the SortedTable. Leaving it there would make report() convert the converted text again.
    const auto showNow = [&](int column) {
        const auto it = shownTexts.constFind(column);
        if (it == shownTexts.cend())
            return;
        for (ListReportRow &row : m_rows)
            if (column < row.cells.size() && !row.cells[column].isEmpty())
                row.cells[column] = it.value()(row.cells[column]);
        shownTexts.remove(column);
    };
    const ListReportColumn::SortKind kind = m_columns.isEmpty() ? ListReportColumn::Text
                                                                : m_columns[sortColumn].sortKind;
    if (kind == ListReportColumn::Text)
        showNow(sortColumn);
    // Grouping by year needs no shown text, as it takes the year from the row's sort value.
    if (grouping == GroupByInitial || grouping == GroupByType)
        showNow(m_groupColumns[grouping]);

    // Sort keys once per row: text by collation key, dates and numbers by value.
    auto cell = [this](size_t row, int column) -> const QString & {
        static const QString none;
        const QStringList &cells = m_rows[row].cells;
        return column < cells.size() ? cells[column] : none;
    };
    // Tries the row's sort value first: a date counts as its Julian day (1 January 1970 is
    // 2440588), any other valid value as a double. Without one, the cell's own text is read as a
    // number, so "42" sorts as 42 and "n/a" is unknown.
    auto sortNumber = [&](size_t row, int column, bool *known) -> double {
        const ListReportRow &r = m_rows[row];
        const QVariant v = column < r.sortValues.size() ? r.sortValues[column] : QVariant();
        if (v.metaType().id() == QMetaType::QDate) {
            *known = v.toDate().isValid();
            return *known ? double(v.toDate().toJulianDay()) : 0;
        }
        if (v.isValid()) {
            *known = true;
            return v.toDouble();
        }
        if (shownTexts.contains(column)) {
            // A stored text without a value to sort by (a date that names no day) sorts last.
            *known = false;
            return 0;
        }
        bool ok = false;
        const double d = cell(row, column).toDouble(&ok);
        *known = ok;
        return d;
    };
    // Text sorts by collation rank: each distinct text is collated once (names repeat a lot),
    // then rows sort by small numbers, which stays fast on large lists.
    auto collationRanks = [&collator](const std::vector<const QString *> &texts) {
        QHash<QString, int> distinctIndex;
        distinctIndex.reserve(qsizetype(texts.size()));
        std::vector<int> indexOfText(texts.size());
        std::vector<const QString *> distinct;
        for (size_t i = 0; i < texts.size(); ++i) {
            auto it = distinctIndex.constFind(*texts[i]);
            if (it == distinctIndex.constEnd()) {
                it = distinctIndex.insert(*texts[i], int(distinct.size()));
                distinct.push_back(texts[i]);
            }
            indexOfText[i] = *it;
        }
        std::vector<QCollatorSortKey> keys;
        keys.reserve(distinct.size());
        for (const QString *text : distinct)
            keys.push_back(collator.sortKey(*text));
        std::vector<int> byCollation(distinct.size());
        std::iota(byCollation.begin(), byCollation.end(), 0);
        std::stable_sort(byCollation.begin(), byCollation.end(),
                         [&keys](int a, int b) { return keys[a].compare(keys[b]) < 0; });
        std::vector<int> rankOfDistinct(distinct.size());
        int rank = 0;
        for (size_t k = 0; k < byCollation.size(); ++k) {
            // The rank rises only where the collator sees a difference. Texts it holds equal share
            // a rank, so the stable sort leaves their rows in the order they had.
            if (k > 0 && keys[byCollation[k - 1]].compare(keys[byCollation[k]]) != 0)
                ++rank;
            rankOfDistinct[byCollation[k]] = rank;
        }
        std::vector<double> ranks(texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            ranks[i] = rankOfDistinct[indexOfText[i]];
        return ranks;
    };
    std::vector<double> numberKeys(n);
    std::vector<char> knownKeys(n, 1);
    if (kind == ListReportColumn::Text) {
        std::vector<const QString *> texts(n);
        for (size_t i = 0; i < n; ++i) {
            texts[i] = &cell(i, sortColumn);
            // An empty text is unknown, not smallest: otherwise rows without a value would lead an
            // ascending list.
            knownKeys[i] = !texts[i]->isEmpty();
        }
        numberKeys = collationRanks(texts);
    } else {
        for (size_t i = 0; i < n; ++i) {
            bool known = false;
            numberKeys[i] = sortNumber(i, sortColumn, &known);
            knownKeys[i] = known;
        }
    }
    // Shared ownership, because the completion may keep the table alive after this method and the
    // builder are gone.
    auto table = std::make_shared<SortedTable>();
    table->order.resize(n);
    std::vector<size_t> &order = table->order;
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (knownKeys[a] != knownKeys[b])
            return knownKeys[a] > knownKeys[b]; // unknown values last either way
        // Descending swaps the comparison instead of reversing the finished list. Equal rows thus
        // keep their added order in both directions, and unknown values stay at the end.
        return descending ? numberKeys[a] > numberKeys[b] : numberKeys[a] < numberKeys[b];
    });

    // Groups in their own order (unknown last), rows inside in the sorted order.
    if (grouping != NoGrouping) {
        std::vector<QString> &groupOf = table->groupOf;
        const int column = m_groupColumns[grouping];
        groupOf.resize(n);
        // Ranks are numbers even for years, so 987 comes before 1066. Rows without a valid date
        // keep rank 0 and an empty group text; the empty text is what marks them as unknown.
        std::vector<double> groupRanks(n, 0);
        for (size_t i = 0; i < n; ++i) {
            if (grouping == GroupByInitial) {
                groupOf[i] = foldedInitial(cell(i, column));
            } else if (grouping == GroupByType) {
                groupOf[i] = cell(i, column);
            } else {
                const QVariant v = column < m_rows[i].sortValues.size()
                                       ? m_rows[i].sortValues[column]
                                       : QVariant();
                const QDate d = v.toDate();
                if (d.isValid()) {
                    groupOf[i] = QString::number(d.year());
                    groupRanks[i] = d.year();
                }
            }
        }
        if (grouping != GroupByYear) {
            std::vector<const QString *> texts(n);
            for (size_t i = 0; i < n; ++i)
                texts[i] = &groupOf[i];
            groupRanks = collationRanks(texts);
        }
        // This second sort must be stable: it moves whole groups and relies on the first sort for
        // the order inside them. Groups run upwards even when the rows inside are descending.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const bool ka = !groupOf[a].isEmpty(), kb = !groupOf[b].isEmpty();
            if (ka != kb)
                return ka;
            return groupRanks[a] < groupRanks[b];
        });
    }

    // On the page, a column without any value is left out, and so is the type column when the
    // groups' headings name the type; the rows for CSV keep every column. A stored text is
    // empty exactly when its shown text is.
    std::vector<char> &shown = table->shown;
    shown.assign(size_t(columnCount), 0);
    // If a record of the columns with values covers all columns, it saves going through the rows;
    // otherwise the cells are scanned.
    if (m_columnsWithValues.size() == size_t(columnCount))
        shown = m_columnsWithValues;
    else
        for (const ListReportRow &row : m_rows)
            for (int c = 0; c < columnCount && c < row.cells.size(); ++c)
                shown[c] = shown[c] || !row.cells[c].isEmpty();
    if (grouping == GroupByType)
        shown[m_groupColumns[GroupByType]] = 0;
    // Lets report() hand rows to the page uncut when no column is left out.
    table->allShown = std::all_of(shown.begin(), shown.end(), [](char s) { return s != 0; });
    for (int c = 0; c < columnCount; ++c)
        if (shown[c])
            table->pageHeader.append(header[c]);
    table->header = header;
    table->title = title;
    table->introLines = introLines;
    if (grouping != NoGrouping)
        table->unknownGroupTitle = reportText(QStringLiteral("GroupUnknown"));
    table->asList = asList;
    table->columnCount = columnCount;
    table->shownTexts = shownTexts;
    // Moved only now, because the sort keys, groups and column scan above all read m_rows.
    table->rows = std::move(m_rows);
    m_rows.clear();

    // A long list whose texts are still to be shown answers its first rows, enough for the
    // first pages, and makes the rest in its completion.
    if (!firstRowsFirst || shownTexts.isEmpty() || n <= size_t(FirstRowCount))
        return table->report(n, true);
    // The texts are copied, not taken, since the completion still needs these rows.
    ReportBuildResult result = table->report(size_t(FirstRowCount), false);
    // The completion answers the whole report from the first row on, not just the remainder, so
    // its result replaces the first one. It takes the cells out of the table and is therefore good
    // for one run.
    result.completion = [table] { return table->report(table->order.size(), true); };
    return result;
}

// Gives callers the very initial that finish() groups by, so group texts made outside match its
// groups.
QString ListReportTableBuilder::initialOf(const QString &text)
{
    return foldedInitial(text);
}

// Finds which rows would come first from light keys alone, before their cells are made. The result
// holds indexes into `keys`, at most `count` of them. For known texts "b" and "a" with an unknown
// one between them, a count of 2 gives 2, 0 ascending and 0, 2 descending.
std::vector<size_t> ListReportTableBuilder::firstInOrder(const std::vector<OrderKey> &keys,
                                                         ListReportColumn::SortKind kind, bool descending,
                                                         int grouping, size_t count)
{
    QCollator collator{QLocale(ReportBuildScope::localizationIdentifier())};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    const bool grouped = grouping == GroupByInitial || grouping == GroupByYear || grouping == GroupByType;
    // Groups are few: their texts are ranked once, as finish() ranks them.
    std::vector<int> groupRanks;
    if (grouped && grouping != GroupByYear) {
        QHash<QString, int> distinct;
        std::vector<QString> texts;
        for (const OrderKey &key : keys)
            if (!distinct.contains(key.groupText)) {
                // The 0 is a placeholder that marks the text as seen; its rank is filled in after
                // sorting.
                distinct.insert(key.groupText, 0);
                texts.push_back(key.groupText);
            }
        std::stable_sort(texts.begin(), texts.end(),
                         [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
        int rank = 0;
        for (size_t k = 0; k < texts.size(); ++k) {
            if (k > 0 && collator.compare(texts[k - 1], texts[k]) != 0)
                ++rank;
            distinct[texts[k]] = rank;
        }
        // Parallel to `keys`. It stays empty for grouping by year, where the comparison reads
        // groupYear directly.
        groupRanks.reserve(keys.size());
        for (const OrderKey &key : keys)
            groupRanks.push_back(distinct.value(key.groupText));
    }
    // Groups in their order (unknown last), inside them known values before unknown ones, by
    // value, and rows of equal values in their own order: the order of finish()'s stable sorts.
    const auto before = [&](size_t a, size_t b) {
        const OrderKey &x = keys[a], &y = keys[b];
        if (grouped) {
            // Year 0 marks an unknown year, which fits since QDate has no year 0.
            const bool gx = grouping == GroupByYear ? x.groupYear != 0 : !x.groupText.isEmpty();
            const bool gy = grouping == GroupByYear ? y.groupYear != 0 : !y.groupText.isEmpty();
            if (gx != gy)
                return gx;
            const int rx = grouping == GroupByYear ? x.groupYear : groupRanks[a];
            const int ry = grouping == GroupByYear ? y.groupYear : groupRanks[b];
            if (rx != ry)
                return rx < ry;
        }
        if (x.known != y.known)
            return x.known;
        if (x.known) {
            const int order = kind == ListReportColumn::Text ? collator.compare(x.text, y.text)
                                                             : (x.value < y.value ? -1 : x.value > y.value ? 1 : 0);
            if (order != 0)
                return descending ? order > 0 : order < 0;
        }
        // The index decides ties, which also covers two unknown values. partial_sort is not
        // stable, so without it equal rows could come out in another order than in finish().
        return a < b;
    };
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    const size_t first = std::min(count, order.size());
    // Orders just the front part, which costs less than a full sort when `count` is small against
    // the number of keys.
    std::partial_sort(order.begin(), order.begin() + qsizetype(first), order.end(), before);
    order.resize(first);
    return order;
}

// Makes one line of a row, such as "Anna Berg — Born: 1890; Place: Paris", with the first cell in
// a run of its own. Empty cells are dropped along with their titles, and without a first cell the
// dash goes too. `header` and `cells` must cover the same columns. A row with no text gives no
// runs, and report() then writes no paragraph.
QList<ReportTextRun> ListReportTableBuilder::entryRuns(const QStringList &header, const QStringList &cells)
{
    QList<ReportTextRun> runs;
    if (!cells.value(0).isEmpty())
        runs.append({cells.value(0), true, false});
    QStringList details;
    for (qsizetype c = 1; c < cells.size(); ++c)
        if (!cells[c].isEmpty())
            details.append(header.value(c) + QStringLiteral(": ") + cells[c]);
    if (!details.isEmpty())
        runs.append({(runs.isEmpty() ? QString() : QStringLiteral(" \u2014 ")) + details.join(QStringLiteral("; ")),
                     false, false});
    return runs;
}

// Builder base

void BaseListReportBuilder::registerConfigurationClasses()
{
    // A new list report has to be added here for its options to be registered under their class
    // name.
    const QList<ListReportOptions> all = {
        PersonListReportBuilder::listOptions(),       MarriageListReportBuilder::listOptions(),
        EventsListReportBuilder::listOptions(),       FactsListReportBuilder::listOptions(),
        PlacesListReportBuilder::listOptions(),       SourcesListReportBuilder::listOptions(),
        ToDoListReportBuilder::listOptions(),         AnniversaryListReportBuilder::listOptions(),
        PlausibilityListReportBuilder::listOptions(), DistinctivePersonsListReportBuilder::listOptions(),
        PersonAnalysisListReportBuilder::listOptions(), LDSOrdinancesListReportBuilder::listOptions(),
        LabelsListReportBuilder::listOptions(),       ChangesListReportBuilder::listOptions(),
    };
    for (const ListReportOptions &options : all) {
        // The check lets this method be called repeatedly without registering a class twice. The
        // factory captures its own copy of the options, as the list above ends with the call.
        if (!ConfigurationController::isConfigurationClassRegistered(options.configurationClassName))
            ConfigurationController::registerConfigurationClass(
                options.configurationClassName,
                [options] { return new ListReportBuilderConfiguration(options); });
    }
}

// A missing person gives an empty text, while a person without a name gives the localized
// placeholder, so callers can tell the two apart.
QString BaseTreeReportBuilder::personName(const Person *person)
{
    if (!person)
        return {};
    const QString name = person->fullName();
    return name.isEmpty() ? reportText(QStringLiteral("UnnamedPerson")) : name;
}

// Tries the cached sort name, then the computed one, then personName(), so an unnamed person sorts
// under the placeholder that is also displayed.
QString BaseTreeReportBuilder::personSortName(const Person *person)
{
    if (!person)
        return {};
    // The cached form is kept with the names; it is the same text without the work.
    QString name = person->value(QStringLiteral("cached_fullNameForSorting")).toString();
    if (name.isEmpty())
        name = person->fullNameForSorting();
    return name.isEmpty() ? personName(person) : name;
}

QString BaseTreeReportBuilder::personNameWithLifeDates(const Person *person)
{
    if (!person)
        return {};
    const QString born = DateParser::displayStringForDateString(person->cachedBirthDate()),
                  died = DateParser::displayStringForDateString(person->cachedDeathDate());
    if (born.isEmpty() && died.isEmpty())
        return personName(person);
    // Both dates empty was handled above, so if the death is missing there is a birth to show, and
    // the other way round. With both known the result reads like "Anna Berg (1890 – 1950)".
    const QString dates = died.isEmpty() ? reportText(QStringLiteral("LifeBorn")).arg(born)
                          : born.isEmpty() ? reportText(QStringLiteral("LifeDied")).arg(died)
                                           : born + QStringLiteral(" – ") + died;
    return personName(person) + QStringLiteral(" (") + dates + QLatin1Char(')');
}

// Needs a family that is not null. With one partner the result is that name without "&"; with none
// it is empty.
QString BaseTreeReportBuilder::coupleName(const Family *family)
{
    QStringList names;
    for (const Person *partner : {family->man(), family->woman()})
        if (partner)
            names.append(personName(partner));
    return names.join(QStringLiteral(" & "));
}

QString BaseTreeReportBuilder::placeOfEvent(const BaseObject *event)
{
    const BaseObject *place = event ? event->toOne(QStringLiteral("assignedPlace")) : nullptr;
    return place ? place->objectDescription() : QString();
}

// A lookup that hands the key back is taken as having no translation, and the plain entity name is
// used instead of showing "Entity_...".
QString BaseTreeReportBuilder::entityTitle(const QString &entityName)
{
    const QString key = QStringLiteral("Entity_") + entityName;
    const QString title = reportText(key);
    return title == key ? entityName : title;
}

// Counts completed years: from 12 March 1890 to 11 March 1920 is 29, and one day later 30. The
// result is -1 if a date is invalid or the order is reversed, so it cannot be confused with 0 for
// less than a year.
int BaseTreeReportBuilder::yearsBetween(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return -1;
    int years = to.year() - from.year();
    if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day()))
        --years;
    return years;
}

// Writes to `month` and `day` only when it returns true; callers must not read them otherwise. For
// a date with several points, the start counts.
bool BaseTreeReportBuilder::knownDayAndMonth(const QString &dateText, int *month, int *day)
{
    if (dateText.isEmpty())
        return false;
    const std::optional<DateParserDate> date = DateParser::dateFromString(dateText);
    if (!date)
        return false;
    const GedcomDate::Point &point = date->start();
    // A date such as "MAR 1890" lacks a day and is refused, as is one in another calendar, whose
    // day and month would not line up with Gregorian ones.
    if (point.calendar != GedcomDate::Calendar::Gregorian || point.month <= 0 || point.day <= 0)
        return false;
    *month = point.month;
    *day = point.day;
    return true;
}

// Without a configuration the result is 0, which finish() reads as the first column and
// introLines() as an open period.
int BaseTreeReportBuilder::intOption(const QString &key) const
{
    return configuration() ? configuration()->value(key).toInt() : 0;
}

bool BaseTreeReportBuilder::boolOption(const QString &key) const
{
    return configuration() && configuration()->value(key).toBool();
}

QString BaseTreeReportBuilder::stringOption(const QString &key) const
{
    return configuration() ? configuration()->value(key).toString() : QString();
}

// Objects chosen for this build win over the scope option. Otherwise the option's scope is used,
// and all objects of the entity if there is none, its ID finds nothing, or it belongs to another
// entity.
ObjectList BaseListReportBuilder::objectsInScope(ManagedObjectContext *context,
                                                 const QString &entityName) const
{
    if (!context)
        return {};
    // Passed on here so that the configuration can list this tree's scopes in its popup.
    if (auto *options = dynamic_cast<ListReportBuilderConfiguration *>(configuration()))
        options->setManagedObjectContext(context);
    if (m_hasChosenObjects) {
        ObjectList objects;
        // Chosen objects may have been deleted since, or be of another entity than the one asked
        // for; they are skipped, and the rest keep the order of the choice.
        for (BaseObject *object : m_chosenObjects)
            if (object && !object->isDeleted() && object->entityName() == entityName && ReportBuildScope::shows(object))
                objects.push_back(object);
        return objects;
    }
    const QString scopeID = stringOption(ListReportBuilderConfiguration::ScopeKey);
    Scope *scope = scopeID.isEmpty() ? nullptr : Scope::scopeForUniqueID(scopeID, context);
    ObjectList objects = !scope || scope->scopeEntity() != entityName
                             ? context->allObjectsOfEntity(entityName)
                             // The whole scope, however long its filters take.
                             : QueryObjectsController::objectsInScope(scope, -1).objects;
    // The test per object is skipped when nothing is hidden. Removing this way keeps the remaining
    // objects in order.
    if (ReportBuildScope::hidesPrivateInformation())
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [](const BaseObject *object) { return !ReportBuildScope::shows(object); }),
                      objects.end());
    return objects;
}

ListReportPeriod BaseListReportBuilder::period() const
{
    return {intOption(ListReportBuilderConfiguration::FromYearKey),
            intOption(ListReportBuilderConfiguration::ToYearKey)};
}

// Lines come in the order scope, period, count, the first two only if set. From 1800 with no end
// year gives just the "from" line. A count of 0 uses the plural text.
QStringList BaseListReportBuilder::introLines(ManagedObjectContext *context, int entries) const
{
    QStringList lines;
    const QString scopeID = stringOption(ListReportBuilderConfiguration::ScopeKey);
    if (Scope *scope = scopeID.isEmpty() || !context ? nullptr
                                                     : Scope::scopeForUniqueID(scopeID, context))
        lines.append(reportText(QStringLiteral("ScopeLine")).arg(scope->scopeNameToDisplay()));
    const int from = intOption(ListReportBuilderConfiguration::FromYearKey);
    const int to = intOption(ListReportBuilderConfiguration::ToYearKey);
    if (from > 0 && to > 0)
        lines.append(reportText(QStringLiteral("PeriodFromToLine")).arg(from).arg(to));
    else if (from > 0)
        lines.append(reportText(QStringLiteral("PeriodFromLine")).arg(from));
    else if (to > 0)
        lines.append(reportText(QStringLiteral("PeriodToLine")).arg(to));
    lines.append(entries == 1 ? reportText(QStringLiteral("OneEntryLine"))
                              : reportText(QStringLiteral("EntriesLine")).arg(entries));
    return lines;
}

// A `sortColumn` of 0 or more overrides the user's choice; a negative one leaves it to the option.
// The row count for the introduction is read before finish() empties the table, so the table
// should not be used afterwards.
ReportBuildResult BaseListReportBuilder::finishTable(ListReportTableBuilder &table,
                                                     ManagedObjectContext *context, int sortColumn)
{
    return table.finish(reportName(), introLines(context, table.rowCount()),
                        sortColumn >= 0 ? sortColumn
                                        : intOption(ListReportBuilderConfiguration::SortColumnKey),
                        boolOption(ListReportBuilderConfiguration::SortDescendingKey),
                        intOption(ListReportBuilderConfiguration::GroupingKey), showsEntriesAsList(),
                        mayAnswerFirstRowsFirst());
}
