#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One historical event: its dates as written (read through the date parser), title, category
// ("_HDB_Politics", "_HDB_Science", ..., "_HDB_Custom" for the user's own) and web link.
struct HistoryDatabaseEvent
{
    QString startDateString;
    QString endDateString;
    QString title;
    QString category;
    QString link;
    QDate startDate; // invalid when the text is no date
    QDate endDate;   // the start date when no end is given
};

// The historical events shown beside persons' lives: those that come with the program
// (":/history/History Events.hdbref") and the user's own ("Custom History Events.hdbref" in the
// application's data folder). Both files hold one event per line with five tab-separated fields:
// start, end, title, category, link. Lines of another shape are skipped. Main thread only.
class HistoryDatabase : public QObject
{
    Q_OBJECT
public:
    static inline const QString WillChangeNotification = QStringLiteral("HistoryDatabaseWillChange");
    static inline const QString DidChangeNotification = QStringLiteral("HistoryDatabaseDidChange");
    static inline const QString CustomCategory = QStringLiteral("_HDB_Custom");
    static inline const QString BuiltInEventsFile = QStringLiteral(":/history/History Events.hdbref");

    static HistoryDatabase &sharedHistoryDatabase();
    static QString customHistoryEventsFilePath();

    // Earlier releases kept no custom events elsewhere: nothing to move.
    static void migrateOldCustomHistoryEventsToCurrentReleaseIfNecessary() {}
    // At start-up: reads the files once.
    static void initializeHistoryDatabase();
    // At quit: forgets the events.
    static void closeHistoryDatabase();

    // Reads both files again and announces the change (will/did). Reading is quick, so it runs at
    // once; inBackground is accepted for callers that do not wait.
    void collectFilesAndRebuildDatabase(bool inBackground = false);

    bool isOpen() const { return m_open; }
    int rebuildCount() const { return m_rebuildCount; }
    const QList<HistoryDatabaseEvent> &events() const { return m_events; }
    // The categories of the events, in the order they first appear.
    QStringList categories() const;
    // The localized title of a category.
    static QString localizedTitleForCategory(const QString &category);
    // The events that overlap the days from..to (either may be invalid: open), by start date.
    QList<HistoryDatabaseEvent> eventsBetween(const QDate &from, const QDate &to,
                                              const QStringList &categories = {}) const;

    // The events of a file's text (no date is parsed for the five-field check).
    static QList<HistoryDatabaseEvent> eventsFromText(const QString &text);

private:
    HistoryDatabase() = default;
    QList<HistoryDatabaseEvent> m_events;
    bool m_open = false;
    int m_rebuildCount = 0;
};
