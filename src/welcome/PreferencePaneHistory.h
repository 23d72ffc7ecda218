#pragma once

#include "PreferencePane.h"
#include "platform/Error.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>

#include <memory>

class AlertPresenter;
class AquaSelectionTableView;
class PreferencePaneHistory;
class QPushButton;

// One of the user's own historical events, as typed.
struct PreferencePaneHistoryCustomEvent
{
    QString startDate;
    QString endDate;
    QString title;
    QString link;
    QDate startDateAsDate() const;
    QDate endDateAsDate() const;
    bool operator==(const PreferencePaneHistoryCustomEvent &) const = default;
};

// The contents of the custom events file: the events, and the lines of another shape, which
// are kept as they were and written back after the events.
struct PreferencePaneHistoryCustomEventsFile
{
    QList<PreferencePaneHistoryCustomEvent> events;
    QStringList unreadLines;
    // The file exists but is no UTF-8 text or cannot be opened: it is never overwritten.
    bool unreadable = false;

    static PreferencePaneHistoryCustomEventsFile fromText(const QString &text);
    QByteArray toUtf8() const;
    // A missing file is an empty list.
    static PreferencePaneHistoryCustomEventsFile read(const QString &path);
    // Replaces the file atomically; an error when it cannot be written.
    Error write(const QString &path) const;
};

class PreferencePaneHistory_Model : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { StartColumn, EndColumn, TitleColumn, LinkColumn, ColumnCount };
    explicit PreferencePaneHistory_Model(PreferencePaneHistory *pane);
    void reload() { beginResetModel(); endResetModel(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    PreferencePaneHistory *m_pane;
};

// Preferences → History: the user's own historical events (start, end, title, link), kept in
// "Custom History Events.hdbref". Every showing reads the file; leaving the pane, closing the
// window or Save writes it and rebuilds the history database, so the events appear wherever
// history is shown.
class PreferencePaneHistory : public PreferencePane
{
    Q_OBJECT
public:
    PreferencePaneHistory();
    ~PreferencePaneHistory() override;
    void teardown() override;

    void loadNib() override;
    void update() override;
    void paneWillBeRemoved() override;

    // Button actions.
    void save();
    void add();
    void remove();
    void openLink();

    // Tabs, carriage returns and line feeds cannot be kept in the file: they become spaces.
    static QString fieldText(const QString &typed);
    // Only web links are offered for opening.
    static bool isOpenableLink(const QString &link);

    QList<PreferencePaneHistoryCustomEvent> &events() { return m_file.events; }
    void eventsChanged();
    AquaSelectionTableView *tableView() const { return m_table; }
    QPushButton *removeButton() const { return m_removeButton; }
    QPushButton *openLinkButton() const { return m_openLinkButton; }
    AlertPresenter *openAlert() const;
    // Replaces the file location (tests); empty: the standard one.
    void setFilePath(const QString &path) { m_filePath = path; }
    QString filePath() const;

private:
    void store();
    void updateButtons();

    PreferencePaneHistoryCustomEventsFile m_file;
    QString m_filePath;
    bool m_hasRead = false;
    AquaSelectionTableView *m_table = nullptr;
    PreferencePaneHistory_Model *m_model = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_openLinkButton = nullptr;
    std::unique_ptr<AlertPresenter> m_alert;
};
