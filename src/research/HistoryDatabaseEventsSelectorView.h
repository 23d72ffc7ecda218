#pragma once

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>

class ManagedObjectContext;
class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;

// Single historical events to choose, for option panels: the categories as an outline with
// their events, each with a check box. A category shows whether none, all or some of its
// events are chosen; checking it chooses all of them when none was, and none otherwise. The
// chosen events are kept by their unique IDs, which survive rebuilding the list.
class HistoryDatabaseEventsSelectorView : public QWidget
{
    Q_OBJECT
public:
    enum CheckStatus { NoneEnabled = 0, AllEnabled = 1, SomeEnabled = -1 };

    explicit HistoryDatabaseEventsSelectorView(QWidget *parent = nullptr);

    ManagedObjectContext *managedObjectContext() const { return m_managedObjectContext; }
    void setManagedObjectContext(ManagedObjectContext *context);
    // Reads the history database again (the chosen IDs stay).
    void update();

    QStringList enabledHistoryEventUniqueIDs() const;
    void setEnabledHistoryEventUniqueIDs(const QStringList &uniqueIDs);
    CheckStatus checkStatusForHistoryCategoryKey(const QString &categoryName) const;
    bool displayGroupBox() const { return m_displayGroupBox; }
    void setDisplayGroupBox(bool display);
    void deactivateAll();
    void reset();

    void setChangesHandler(std::function<void(HistoryDatabaseEventsSelectorView *)> handler)
    {
        m_changesHandler = std::move(handler);
    }
    QTreeWidget *historyEventsOutlineView() const { return m_outline; }

private:
    void enabledHistoryEventsChanged();
    void itemChanged(QTreeWidgetItem *item);
    void applyCheckStates();

    ManagedObjectContext *m_managedObjectContext = nullptr;
    QGroupBox *m_contentView;
    QTreeWidget *m_outline;
    QSet<QString> m_enabledHistoryEventUniqueIDsSet;
    std::function<void(HistoryDatabaseEventsSelectorView *)> m_changesHandler;
    bool m_displayGroupBox = true;
    bool m_applying = false;
};
