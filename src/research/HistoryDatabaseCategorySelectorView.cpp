/*
 * Shows the categories of the shared history database as a sorted check list and hands the checked
 * ones out by name. The check boxes themselves hold the state; there is no second copy to keep in
 * step. User clicks and bulk changes both end in the changes handler, while a rebuild checks all
 * rows without a report.
 */
#include "research/HistoryDatabaseCategorySelectorView.h"

#include "core/history/HistoryDatabase.h"
#include "platform/L10n.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Holds the category name apart from the localized text in the row, so lists passed in and out do
// not depend on the language.
constexpr int NameRole = Qt::UserRole + 1;
}

HistoryDatabaseCategorySelectorView::HistoryDatabaseCategorySelectorView(QWidget *parent)
    : QWidget(parent)
    , m_tableView(new QListWidget(this))
    , m_activateAllButton(new QPushButton(
          L10n::app(QStringLiteral("_HistoryDatabaseCategorySelectorView_ActivateAll"), QStringLiteral("WebSearchPane")), this))
    , m_deactivateAllButton(new QPushButton(
          L10n::app(QStringLiteral("_HistoryDatabaseCategorySelectorView_DeactivateAll"), QStringLiteral("WebSearchPane")), this))
{
    m_tableView->setObjectName(QStringLiteral("categoriesTableView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_tableView, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_activateAllButton);
    buttons->addWidget(m_deactivateAllButton);
    layout->addLayout(buttons);
    connect(m_activateAllButton, &QPushButton::clicked, this, &HistoryDatabaseCategorySelectorView::activateAll);
    connect(m_deactivateAllButton, &QPushButton::clicked, this, &HistoryDatabaseCategorySelectorView::deactivateAll);
    // Qt emits itemChanged for changes made by code too, so bulk updates raise m_rebuilding and
    // report once when they are done.
    connect(m_tableView, &QListWidget::itemChanged, this, [this] {
        if (!m_rebuilding)
            enabledHistoryCategoriesChanged();
    });
    rebuildCategories();
}

void HistoryDatabaseCategorySelectorView::rebuildCategories()
{
    m_rebuilding = true;
    m_tableView->clear();
    QList<HistoryCategory> categories = HistoryDatabase::sharedHistoryDatabase().historyCategories();
    // Compares by the rules of the locale, so accented letters sort where a reader expects them,
    // not by code point.
    QCollator collator;
    std::sort(categories.begin(), categories.end(), [&](const HistoryCategory &a, const HistoryCategory &b) {
        return collator.compare(a.localizedName, b.localizedName) < 0;
    });
    for (const HistoryCategory &category : categories) {
        // Passing the list as parent inserts the row at once, so the setters below already emit
        // itemChanged; m_rebuilding keeps those signals from the handler.
        auto *item = new QListWidgetItem(category.localizedName, m_tableView);
        item->setData(NameRole, category.name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_rebuilding = false;
}

QStringList HistoryDatabaseCategorySelectorView::enabledHistoryCategories() const
{
    QStringList names;
    for (int row = 0; row < m_tableView->count(); ++row)
        if (m_tableView->item(row)->checkState() == Qt::Checked)
            names.append(m_tableView->item(row)->data(NameRole).toString());
    return names;
}

void HistoryDatabaseCategorySelectorView::setEnabledHistoryCategories(const std::optional<QStringList> &names)
{
    // No list differs from an empty one: an empty list goes on and unchecks each row.
    if (!names)
        return;
    m_rebuilding = true;
    for (int row = 0; row < m_tableView->count(); ++row) {
        QListWidgetItem *item = m_tableView->item(row);
        // Names without a row are ignored, and a category missing from the list ends up unchecked.
        item->setCheckState(names->contains(item->data(NameRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
    m_rebuilding = false;
    enabledHistoryCategoriesChanged();
}

void HistoryDatabaseCategorySelectorView::setEnabledStateForAllEvents(bool enabled)
{
    m_rebuilding = true;
    for (int row = 0; row < m_tableView->count(); ++row)
        m_tableView->item(row)->setCheckState(enabled ? Qt::Checked : Qt::Unchecked);
    m_rebuilding = false;
    enabledHistoryCategoriesChanged();
}

void HistoryDatabaseCategorySelectorView::activateAll()
{
    setEnabledStateForAllEvents(true);
}

void HistoryDatabaseCategorySelectorView::deactivateAll()
{
    setEnabledStateForAllEvents(false);
}

void HistoryDatabaseCategorySelectorView::enabledHistoryCategoriesChanged()
{
    // The handler is optional, and calling an empty std::function would throw.
    if (m_changesHandler)
        m_changesHandler(this);
}
