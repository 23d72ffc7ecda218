#pragma once

#include "FamilySearchBackgroundScanner.h"
#include "FamilySearchBaseHandler.h"
#include "FamilySearchDocumentManager.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTimer>

#include <vector>

class FamilySearchBaseBackgroundScannerListHandler;
class Person;

class FamilySearchBaseBackgroundScannerListHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchBackgroundScannerListHandlerDidUpdateSortedResults(
        FamilySearchBaseBackgroundScannerListHandler *handler)
    {
        Q_UNUSED(handler)
    }
};

// What a background scan found for one person, as a list shows it.
struct FamilySearchBackgroundScannerResult
{
    QString familySearchID;
    int count = 0;
    QJsonObject details;

    QStringList identifiers() const;
    // "1 possible match", "3 record hints", "2 memories", by the scanner's kind.
    static QString localizedCountString(FamilySearchBackgroundScanner::Kind kind, int count);
};

// The local persons one background scan found, sorted and filtered for a list: by name, birth
// date, death date or the number of findings, either way, narrowed to the persons whose name
// holds the filter text. Results follow the scanner while the handler runs (a burst of
// findings is taken in once, on the next turn of the event loop). Operations that change what
// the scanner keeps write the package's side file at once.
class FamilySearchBaseBackgroundScannerListHandler : public FamilySearchBaseHandler,
                                                     public FamilySearchDocumentManagerDelegate
{
    Q_OBJECT
public:
    static inline const QString NameSortKey = QStringLiteral("Name");
    static inline const QString BirthDateSortKey = QStringLiteral("BirthDate");
    static inline const QString DeathDateSortKey = QStringLiteral("DeathDate");
    static inline const QString ResultCountSortKey = QStringLiteral("ResultCount");

    explicit FamilySearchBaseBackgroundScannerListHandler(FamilySearchDocumentManager *documentManager);
    ~FamilySearchBaseBackgroundScannerListHandler() override;

    virtual FamilySearchBackgroundScanner *backgroundScanner() const = 0;

    virtual QStringList sortKeys() const;
    static QString localizedStringForSortKey(const QString &sortKey);
    QString currentSortKey() const { return m_sortKey; }
    // A key the handler does not offer is ignored.
    void setCurrentSortKey(const QString &sortKey);
    bool sortDescending() const { return m_descending; }
    void setSortDescending(bool descending);
    QString filterString() const { return m_filter; }
    void setFilterString(const QString &filter);

    const QList<Person *> &sortedAndFilteredResultsToDisplay() const { return m_display; }
    int numberOfAllResults() const { return int(m_entries.size()); }
    FamilySearchBackgroundScannerResult resultForPerson(const Person *person) const;

    void start() override;
    void stop() override;
    // Reads the scanner's findings again, then sorts and filters.
    void reloadResults();

    void familySearchDocumentManagerBackgroundScannerDidUpdateResults(FamilySearchDocumentManager *manager,
                                                                      FamilySearchBackgroundScanner *scanner,
                                                                      const QList<BaseObject *> &affectedObjects) override;

protected:
    // The persons' FamilySearch IDs the list shows (the scanner's findings not rejected).
    virtual QStringList resultFamilySearchIDs() const;
    // Asks the delegates (OK answers 1); without a delegate that answers, nothing is done.
    void askToConfirm(const QString &message, const QString &informative, const QString &okTitle,
                      std::function<void()> confirmed);
    void rejectResultsOfPersons(const QList<Person *> &persons);
    void writeSideFile() const;

private:
    struct Entry
    {
        Person *person = nullptr;
        QString familySearchID;
        QString sortName;
        QString searchName;
        QDate birth;
        QDate death;
        int count = 0;
    };
    void sortAndFilter();
    void tellDelegates();

    std::vector<Entry> m_entries;
    std::vector<int> m_sortedOrder;
    QList<Person *> m_display;
    QString m_sortKey = NameSortKey;
    bool m_descending = false;
    QString m_filter;
    bool m_listening = false;
    QTimer m_reloadTimer;
};
