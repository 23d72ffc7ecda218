#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QListWidget;
class QPushButton;

// The categories of the historical events, each with a check box, and buttons that check all
// or none. Every change is reported to the changes handler.
class HistoryDatabaseCategorySelectorView : public QWidget
{
    Q_OBJECT
public:
    static inline const QSize DefaultSize = QSize(400, 559);

    explicit HistoryDatabaseCategorySelectorView(QWidget *parent = nullptr);

    // Reads the categories of the history database again; all are checked.
    void rebuildCategories();
    // The names ("_HDB_Politics" …) of the checked categories, in the order shown.
    QStringList enabledHistoryCategories() const;
    // Checks exactly the named categories; without a list nothing changes.
    void setEnabledHistoryCategories(const std::optional<QStringList> &names);
    void setEnabledStateForAllEvents(bool enabled);
    void activateAll();
    void deactivateAll();

    void setChangesHandler(std::function<void(HistoryDatabaseCategorySelectorView *)> handler)
    {
        m_changesHandler = std::move(handler);
    }

    QListWidget *tableView() const { return m_tableView; }
    QPushButton *activateAllButton() const { return m_activateAllButton; }
    QPushButton *deactivateAllButton() const { return m_deactivateAllButton; }

private:
    void enabledHistoryCategoriesChanged();

    QListWidget *m_tableView;
    QPushButton *m_activateAllButton;
    QPushButton *m_deactivateAllButton;
    std::function<void(HistoryDatabaseCategorySelectorView *)> m_changesHandler;
    bool m_rebuilding = false;
};
