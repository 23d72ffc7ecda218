/*
 * Shows historical events as a two-level outline, categories above their events, and keeps the
 * chosen events as a set of unique IDs. The set is the source of truth and the check boxes are
 * drawn from it: a click changes the set, then applyCheckStates rewrites the boxes and the handler
 * is told. update builds the rows anew from the shared database and leaves the set alone.
 * m_applying must be up while code touches the items, or their signals would be taken for clicks.
 */
#include "research/HistoryDatabaseEventsSelectorView.h"

#include "core/history/HistoryDatabase.h"
#include "platform/L10n.h"

#include <QCollator>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int KeyRole = Qt::UserRole + 1;     // category name, or event unique ID
// Tells itemChanged how to read KeyRole: true for an event ID, false for a category name.
constexpr int IsEventRole = Qt::UserRole + 2;

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("WebSearchPane"));
}

} // namespace

HistoryDatabaseEventsSelectorView::HistoryDatabaseEventsSelectorView(QWidget *parent)
    : QWidget(parent)
    , m_contentView(new QGroupBox(text("_HistoryDatabaseEventsSelectorView_Title"), this))
    , m_outline(new QTreeWidget(m_contentView))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_contentView);
    auto *inner = new QVBoxLayout(m_contentView);
    m_outline->setObjectName(QStringLiteral("historyEventsOutlineView"));
    m_outline->setHeaderHidden(true);
    m_outline->setColumnCount(1);
    inner->addWidget(m_outline);
    // Connected before the first update(), which therefore has to block the slot itself.
    connect(m_outline, &QTreeWidget::itemChanged, this, &HistoryDatabaseEventsSelectorView::itemChanged);
    update();
}

void HistoryDatabaseEventsSelectorView::setManagedObjectContext(ManagedObjectContext *context)
{
    m_managedObjectContext = context;
    update();
}

// Hides QWidget::update(): a call through this class rebuilds the outline instead of scheduling a
// repaint.
void HistoryDatabaseEventsSelectorView::update()
{
    // Creating and filling items emits itemChanged, which would toggle IDs in the set if the slot
    // were not blocked.
    m_applying = true;
    // Opened categories stay open through a rebuild.
    QSet<QString> expanded;
    // Remembered by category name, since clear() deletes the items. On the first build the set is
    // empty and the categories start closed.
    for (int row = 0; row < m_outline->topLevelItemCount(); ++row)
        if (m_outline->topLevelItem(row)->isExpanded())
            expanded.insert(m_outline->topLevelItem(row)->data(0, KeyRole).toString());
    m_outline->clear();
    const HistoryDatabase &database = HistoryDatabase::sharedHistoryDatabase();
    QList<HistoryCategory> categories = database.historyCategories();
    QCollator collator;
    std::sort(categories.begin(), categories.end(), [&](const HistoryCategory &a, const HistoryCategory &b) {
        return collator.compare(a.localizedName, b.localizedName) < 0;
    });
    for (const HistoryCategory &category : categories) {
        auto *categoryItem = new QTreeWidgetItem(m_outline, {category.localizedName});
        categoryItem->setData(0, KeyRole, category.name);
        categoryItem->setData(0, IsEventRole, false);
        categoryItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        QList<HistoryDatabaseEvent> events;
        // A category stores positions in the database's event list, so each one must be a valid
        // index there.
        for (int index : category.events)
            events.append(database.events().at(index));
        // Stable, so events with the same sorting date keep the order of their category.
        std::stable_sort(events.begin(), events.end(), [](const HistoryDatabaseEvent &a, const HistoryDatabaseEvent &b) {
            return a.dateForSorting() < b.dateForSorting();
        });
        for (const HistoryDatabaseEvent &event : events) {
            const QString title = event.dateString().isEmpty()
                                      ? event.localizedTitle()
                                      : QStringLiteral("%1 (%2)").arg(event.localizedTitle(), event.dateString());
            auto *eventItem = new QTreeWidgetItem(categoryItem, {title});
            eventItem->setData(0, KeyRole, event.uniqueID);
            eventItem->setData(0, IsEventRole, true);
            eventItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
        categoryItem->setExpanded(expanded.contains(category.name));
    }
    // m_applying is a plain flag, not a counter, and applyCheckStates lowers it on return. The
    // call therefore comes after the last item is built. It is also needed for the boxes to
    // appear, as a new item has no check state.
    m_applying = false;
    applyCheckStates();
}

void HistoryDatabaseEventsSelectorView::applyCheckStates()
{
    m_applying = true;
    for (int row = 0; row < m_outline->topLevelItemCount(); ++row) {
        QTreeWidgetItem *category = m_outline->topLevelItem(row);
        for (int child = 0; child < category->childCount(); ++child) {
            QTreeWidgetItem *event = category->child(child);
            event->setCheckState(0, m_enabledHistoryEventUniqueIDsSet.contains(event->data(0, KeyRole).toString())
                                        ? Qt::Checked
                                        : Qt::Unchecked);
        }
        // The state is counted from the set, not from the child boxes, so clicks and rebuilds give
        // the same result.
        switch (checkStatusForHistoryCategoryKey(category->data(0, KeyRole).toString())) {
        case NoneEnabled: category->setCheckState(0, Qt::Unchecked); break;
        case AllEnabled: category->setCheckState(0, Qt::Checked); break;
        case SomeEnabled: category->setCheckState(0, Qt::PartiallyChecked); break;
        }
    }
    m_applying = false;
}

HistoryDatabaseEventsSelectorView::CheckStatus
HistoryDatabaseEventsSelectorView::checkStatusForHistoryCategoryKey(const QString &categoryName) const
{
    for (int row = 0; row < m_outline->topLevelItemCount(); ++row) {
        QTreeWidgetItem *category = m_outline->topLevelItem(row);
        if (category->data(0, KeyRole).toString() != categoryName)
            continue;
        int enabled = 0;
        for (int child = 0; child < category->childCount(); ++child)
            enabled += m_enabledHistoryEventUniqueIDsSet.contains(category->child(child)->data(0, KeyRole).toString());
        // Tested before the comparison below, so a category without events counts as none enabled
        // although 0 equals its child count. With five events, 2 chosen gives SomeEnabled and 5
        // gives AllEnabled.
        if (enabled == 0)
            return NoneEnabled;
        return enabled == category->childCount() ? AllEnabled : SomeEnabled;
    }
    // An unknown category name is treated like one with nothing chosen.
    return NoneEnabled;
}

void HistoryDatabaseEventsSelectorView::itemChanged(QTreeWidgetItem *item)
{
    if (m_applying || !item)
        return;
    const QString key = item->data(0, KeyRole).toString();
    // The set decides the new state, not the box that was clicked. Any other change to an item
    // made with m_applying down would toggle its event as well.
    if (item->data(0, IsEventRole).toBool()) {
        if (m_enabledHistoryEventUniqueIDsSet.contains(key))
            m_enabledHistoryEventUniqueIDsSet.remove(key);
        else
            m_enabledHistoryEventUniqueIDsSet.insert(key);
    } else {
        // All when none was chosen; none when all or some were.
        const bool enable = checkStatusForHistoryCategoryKey(key) == NoneEnabled;
        // With 2 of 5 events chosen, a click removes all five IDs, and the next click inserts all
        // five.
        for (int child = 0; child < item->childCount(); ++child) {
            const QString id = item->child(child)->data(0, KeyRole).toString();
            if (enable)
                m_enabledHistoryEventUniqueIDsSet.insert(id);
            else
                m_enabledHistoryEventUniqueIDsSet.remove(id);
        }
    }
    enabledHistoryEventsChanged();
}

void HistoryDatabaseEventsSelectorView::enabledHistoryEventsChanged()
{
    // Boxes first, so the handler finds the outline already in step with the set.
    applyCheckStates();
    if (m_changesHandler)
        m_changesHandler(this);
}

QStringList HistoryDatabaseEventsSelectorView::enabledHistoryEventUniqueIDs() const
{
    // A QSet has no fixed order; sorting gives the same list for the same choice.
    QStringList ids(m_enabledHistoryEventUniqueIDsSet.cbegin(), m_enabledHistoryEventUniqueIDsSet.cend());
    ids.sort();
    return ids;
}

void HistoryDatabaseEventsSelectorView::setEnabledHistoryEventUniqueIDs(const QStringList &uniqueIDs)
{
    // Duplicates collapse here. An ID with no row stays in the set and is returned by
    // enabledHistoryEventUniqueIDs. The handler is not called on this path.
    m_enabledHistoryEventUniqueIDsSet = QSet<QString>(uniqueIDs.cbegin(), uniqueIDs.cend());
    update();
}

void HistoryDatabaseEventsSelectorView::setDisplayGroupBox(bool display)
{
    m_displayGroupBox = display;
    // The group box stays in the layout either way; without display it just loses its frame style
    // and title.
    m_contentView->setFlat(!display);
    m_contentView->setTitle(display ? text("_HistoryDatabaseEventsSelectorView_Title") : QString());
}

void HistoryDatabaseEventsSelectorView::deactivateAll()
{
    // Also drops IDs that have no row in the outline.
    m_enabledHistoryEventUniqueIDsSet.clear();
    enabledHistoryEventsChanged();
}

void HistoryDatabaseEventsSelectorView::reset()
{
    enabledHistoryEventsChanged();
}
