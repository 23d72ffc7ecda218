#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

class BaseObject;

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
    // Stable across rebuilds and restarts: made from the line's fields.
    QString uniqueID;

    QString localizedTitle() const { return title; }
    // The dates as written: "1618 – 1648", or the start alone.
    QString dateString() const;
    // Noon UTC of the start day; invalid without a start.
    QDateTime dateForSorting() const;
    // The link when it is an http or https address, else none.
    QUrl url() const;
    bool hasURL() const { return url().isValid(); }
    // "wiki/<Title>" for an English Wikipedia article, else the link as it stands.
    QString wikiLink() const;
};

// A category of events ("_HDB_Politics" …): its events are indexes into the database's list.
struct HistoryCategory
{
    QString name;
    QString uniqueID;
    QString localizedName;
    QString icon; // a named image, empty for none
    QList<int> events;
};

// One row of a lifetime beside history: a historical event or one of the object's own dated
// events, with the person's age on its day when there is a reference date to count from.
struct HistoryEventWrapper
{
    QString title;
    QString dateString;
    QDateTime dateForSorting;
    QString category; // empty for the object's own events
    QVariant age;     // whole years, invalid without a reference start date
    // The larger age when the date is no single day (a year or a month alone, a range) and
    // the person may have had a birthday within it; invalid otherwise.
    QVariant ageUpTo;
    QUrl url;
    QString wikiLink;
    bool isObjectEvent = false;
    bool hasURL() const { return url.isValid(); }
    // The age as shown: "18", or "17–18" when the date leaves both open; empty without one.
    QString ageText() const;
};

// The historical events shown beside persons' lives: those that come with the program
// (":/history/History Events.hdbref") and the user's own ("Custom History Events.hdbref" in the
// application's data folder). Both files hold one event per line with five tab-separated fields:
// start, end, title, category, link. Lines of another shape are skipped. Main thread only.
//
// The events live in typed lists here; there is no object context of their own.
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

    // Makes the timeline chart show the events of its years along its axis.
    static void installAsTimelineHistoricalEventsSource();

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

    // The events whose days overlap from..to (date and time, UTC), in the categories (all for
    // an empty list), by start.
    QList<HistoryDatabaseEvent> eventsBetweenDate(const QDateTime &from, const QDateTime &to,
                                                  const QStringList &categories = {}) const;
    // The categories with their events, in the order they first appear.
    QList<HistoryCategory> historyCategories() const;
    const HistoryDatabaseEvent *eventWithUniqueID(const QString &uniqueID) const;
    // The historical events of the categories between the reference dates, and the dated
    // events of the object (a person's and its families', a family's, an event itself), by
    // date; each with the age since the start date when there is one. Nothing without a start.
    QList<HistoryEventWrapper> orderedEventWrappersForReferenceStartDate(
        const QDate &referenceStartDate, const QDate &referenceEndDate,
        const BaseObject *objectForAdditionalEvents, const QStringList &categoryIdentifiers) const;

    // The events of a file's text (no date is parsed for the five-field check).
    static QList<HistoryDatabaseEvent> eventsFromText(const QString &text);

private:
    HistoryDatabase() = default;
    QList<HistoryDatabaseEvent> m_events;
    bool m_open = false;
    int m_rebuildCount = 0;
};
