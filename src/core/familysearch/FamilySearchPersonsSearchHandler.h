#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchPersonEntry.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QTimer>

class FamilySearchPersonsSearchHandler;

class FamilySearchPersonsSearchHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchPersonsSearchHandlerDidUpdateResults(FamilySearchPersonsSearchHandler *handler)
    {
        Q_UNUSED(handler)
    }
    virtual void familySearchPersonsSearchHandlerDidUpdateSearchKeyValues(FamilySearchPersonsSearchHandler *handler)
    {
        Q_UNUSED(handler)
    }
    virtual void familySearchPersonsSearchHandlerDidAddOrRemoveSearchKeys(FamilySearchPersonsSearchHandler *handler)
    {
        Q_UNUSED(handler)
    }
    virtual void familySearchPersonsSearchHandlerSortingModeChanged(FamilySearchPersonsSearchHandler *handler)
    {
        Q_UNUSED(handler)
    }
};

// One person the service found: the person as a list shows it and how well it fits.
struct FamilySearchPersonsSearchResult
{
    FamilySearchPersonEntry person;
    double score = 0;
    int serviceOrder = 0; // the place in the service's answer

    bool operator==(const FamilySearchPersonsSearchResult &) const = default;
};

// A search of the FamilySearch tree by up to ten criteria, each a key and a text. Every change
// of a key or value restarts a short wait; the query goes out once the criteria have rested
// for QueryDelayMilliseconds (so typing a name sends one query, not one per keystroke), and an
// answer to an older query is dropped. With a prefix the criteria and the sorting are kept in
// the user defaults under it and come back the next time the prefix is set.
class FamilySearchPersonsSearchHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    enum KeyType { FreeTextKeyType = 0, GenderKeyType = 1 };
    enum SortingMode { SortByRelevance = 0, SortByName = 1, SortByBirthDate = 2, SortByDeathDate = 3 };

    static constexpr int MaximumSearchKeys = 10;
    static constexpr int QueryDelayMilliseconds = 400;
    static constexpr int MaximumResults = 50;
    static inline const QString SeparatorKey = QStringLiteral("---");
    static inline const QString GenderKey = QStringLiteral("gender");
    // The values of the gender key, by Person::Gender.
    static const QStringList &genderValues();

    explicit FamilySearchPersonsSearchHandler(FamilySearchDocumentManager *documentManager);
    ~FamilySearchPersonsSearchHandler() override;

    static QList<int> allPossibleSortingModeNumbers();
    static QString localizedStringForSortingMode(int mode);
    static QString localizedStringForSearchKey(const QString &key);
    // Every key in menu order, SeparatorKey between the groups.
    static QStringList allPossibleSearchKeys();
    static bool isSearchKey(const QString &key);
    static int keyTypeForKey(const QString &key);
    static QString defaultValueForNewSearchKey(const QString &key);

    void setPrefixKeyForSavingSearchKeyValues(const QString &prefix);
    QString prefixKeyForSavingSearchKeyValues() const { return m_prefix; }

    int sortingMode() const { return m_sortingMode; }
    void setSortingMode(int mode);

    QStringList currentSearchKeys() const { return m_keys; }
    QString currentSearchValueForKey(const QString &key) const { return m_values.value(key); }
    // The first key not in use, or empty when every key is.
    QString unusedSearchKeyToInsertAsNew() const;
    // A key not yet present becomes a new row (while fewer than MaximumSearchKeys are).
    void setSearchValue(const QString &value, const QString &key);
    void changeSearchKey(const QString &oldKey, const QString &newKey);
    void removeSearchKey(const QString &key);
    void removeAllSearchKeys();
    // Whether some text criterion is filled in (a gender alone does not make a search).
    bool anyMeaningfulQueryParameterPresent() const;

    const QList<FamilySearchPersonsSearchResult> &searchResultsToDisplay() const { return m_results; }
    // The query the criteria make, as the service's "q" parameter (empty when not meaningful).
    QString queryString() const;
    // Queries sent since the handler was made.
    int queriesSent() const { return m_queriesSent; }

    void start() override;
    void stop() override;

private:
    void criteriaChanged(bool keysAddedOrRemoved);
    void save() const;
    void load();
    void runQuery();
    void setResults(QList<FamilySearchPersonsSearchResult> results);
    void sortResults();
    template<typename Fn>
    void tell(Fn &&fn)
    {
        forEachDelegateOf<FamilySearchPersonsSearchHandlerDelegate>(fn);
    }

    QString m_prefix;
    QStringList m_keys;
    QHash<QString, QString> m_values;
    int m_sortingMode = SortByRelevance;
    QList<FamilySearchPersonsSearchResult> m_results;
    QTimer m_queryTimer;
    bool m_started = false;
    quint64 m_generation = 0;
    int m_queriesSent = 0;
};
