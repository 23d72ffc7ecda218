/*
 * Builds a floating list of the filters offered for one entity, narrows it as the user types, and
 * adds the picked filter to a given compound filter through the editor's controller. Loading
 * creates the search field and table, after which setup fetches the sections of filters and fills
 * the model. Each keystroke rebuilds a flat list in which a section row is followed by its
 * matching items. Model rows and that list share the same indexes, so a clicked row number leads
 * straight back to its filter description.
 */
#include "search/EditFiltersViewAddFilterWidget.h"

#include "search/EditFiltersView.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/model/Predicate.h"
#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerBaseFilter.h"
#include "core/query/QueryObjectsControllerCompoundFilter.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Read from a section's map, whereas FilterName is read from the item maps inside this list.
const QString FilterItemsKey = QStringLiteral("FilterItems");
const QString FilterNameKey = QStringLiteral("FilterName");

} // namespace

EditFiltersViewAddFilterWidget::EditFiltersViewAddFilterWidget(EditFiltersView *editFiltersView,
                                                               QueryObjectsControllerCompoundFilter *compoundFilter)
    : m_editFiltersView(editFiltersView)
    , m_compoundFilter(compoundFilter)
{
    // The name is taken once, at construction; without a container it stays empty and setupGUI()
    // queries with an empty name.
    if (editFiltersView && editFiltersView->filtersContainer())
        m_entityName = editFiltersView->filtersContainer()->entityName();
}

EditFiltersViewAddFilterWidget::~EditFiltersViewAddFilterWidget()
{
    teardown();
}

// May run twice, once by an explicit call and again from the destructor, so the steps here must
// stay repeatable. Clearing the pointers and rows also turns a later selectRow() into a no-op.
void EditFiltersViewAddFilterWidget::teardown()
{
    m_editFiltersView = nullptr;
    m_compoundFilter = nullptr;
    m_availableFilters.clear();
    m_filteredFlattenedAvailableFilters.clear();
    BaseFloatingWidget::teardown();
}

bool EditFiltersViewAddFilterWidget::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(WidgetWidth, WidgetHeight);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_searchField = new QLineEdit(content);
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setPlaceholderText(L10n::core(QStringLiteral("_Common_Search"), QStringLiteral("CoreCommon")));
    layout->addWidget(m_searchField);
    m_tableView = new AquaSelectionInfoTableView(content);
    m_tableView->setEmptyListInformativeString(
        L10n::app(QStringLiteral("_EditFilters_AddFilter_NoMatch"), QStringLiteral("SearchPaneStrings")));
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->setShowGrid(false);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_tableView, 1);
    setContentView(content);
    return true;
}

void EditFiltersViewAddFilterWidget::nibDidLoad()
{
    setupGUI();
}

void EditFiltersViewAddFilterWidget::setupGUI()
{
    // The full list is kept unfiltered, so shortening the search text can bring rows back without
    // another query.
    m_availableFilters = QueryObjectsControllerBaseFilter::availableFiltersForEntityName(m_entityName);
    m_model = new QStandardItemModel(m_tableView);
    m_tableView->setModel(m_model);
    reloadRows(QString());
    connect(m_searchField, &QLineEdit::textChanged, this, &EditFiltersViewAddFilterWidget::controlTextDidChange);
    connect(m_tableView, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { selectRow(index.row()); });
    connect(m_tableView, &QAbstractItemView::activated, this, [this](const QModelIndex &index) { selectRow(index.row()); });
    m_searchField->setFocus();
}

// Matches the folded search text anywhere in a folded item name, ignoring case and accents; an
// empty search keeps every item. With sections A (Name, Size) and B (Date), searching "SI" gives
// the two rows A, Size.
QVariantList EditFiltersViewAddFilterWidget::flattenedAvailableFiltersFromAvailableFilters(
    const QVariantList &availableFilters, const QString &searchString)
{
    const int options = Predicate::CaseInsensitive | Predicate::DiacriticInsensitive;
    const QString needle = Predicate::foldText(searchString, options);
    QVariantList rows;
    for (const QVariant &sectionValue : availableFilters) {
        const QVariantMap section = sectionValue.toMap();
        QVariantList matches;
        for (const QVariant &itemValue : section.value(FilterItemsKey).toList()) {
            const QVariantMap item = itemValue.toMap();
            if (needle.isEmpty() || Predicate::foldText(item.value(FilterNameKey).toString(), options).contains(needle))
                matches << item;
        }
        // A section with no match, or with no items at all, gets no heading.
        if (matches.isEmpty())
            continue;
        rows << section;
        // Appends the matches one by one, not as a nested list, which keeps one entry per table
        // row.
        rows << matches;
    }
    return rows;
}

void EditFiltersViewAddFilterWidget::reloadRows(const QString &searchString)
{
    m_filteredFlattenedAvailableFilters = flattenedAvailableFiltersFromAvailableFilters(m_availableFilters, searchString);
    if (!m_model)
        return;
    m_model->clear();
    const QFont sectionFont = TQDrawing_FontHelper::boldSystemFontOfSize(TQDrawing_FontHelper::smallSystemFontSize());
    const QFont rowFont = TQDrawing_FontHelper::systemFontOfSize(TQDrawing_FontHelper::systemFontSize());
    for (const QVariant &rowValue : std::as_const(m_filteredFlattenedAvailableFilters)) {
        const QVariantMap row = rowValue.toMap();
        auto *item = new QStandardItem;
        if (isSectionRow(row)) {
            item->setText(row.value(QStringLiteral("SectionName")).toString());
            item->setFont(sectionFont);
            item->setForeground(CommonColorsHelper::secondaryLabelColor());
            // Section rows can't be selected but are still enabled, so they can still emit
            // clicked; selectRow() has to turn them away itself.
            item->setFlags(Qt::ItemIsEnabled);
        } else {
            // The indent exists only in the displayed text; searching uses the unindented name.
            item->setText(QStringLiteral("  ") + row.value(FilterNameKey).toString());
            item->setFont(rowFont);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        m_model->appendRow(item);
    }
    m_tableView->resizeRowsToContents();
}

void EditFiltersViewAddFilterWidget::controlTextDidChange()
{
    reloadRows(m_searchField ? m_searchField->text() : QString());
}

void EditFiltersViewAddFilterWidget::selectRow(int row)
{
    // Also covers the row of -1 that an invalid index reports.
    if (row < 0 || row >= m_filteredFlattenedAvailableFilters.size())
        return;
    const QVariantMap item = m_filteredFlattenedAvailableFilters.at(row).toMap();
    if (isSectionRow(item) || !m_editFiltersView || !m_compoundFilter)
        return;
    // Adding the filter may destroy this widget before the call returns; the guard then reads null
    // and close() is skipped.
    QPointer<EditFiltersViewAddFilterWidget> guard(this);
    m_editFiltersView->editFiltersController()->addFilterWithFilterClass(
        item.value(QStringLiteral("FilterClass")).toString(), item.value(QStringLiteral("FilterType")).toInt(),
        item.value(QStringLiteral("Selection")).toMap(), m_compoundFilter);
    if (guard)
        close();
}
