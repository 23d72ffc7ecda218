#pragma once

#include "SectionedListIndexPath.h"
#include "SectionedListObjectAttributeInformation.h"
#include "SectionedListObjectPath.h"
#include "SectionedListSection.h"

#include "core/model/Predicate.h"

#include "platform/Observable.h"

#include <QByteArray>
#include <QCollator>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

class ManagedObjectContext;
struct AttributeDescription;
struct DerivedPropertyDescription;
class EntityDescription;
struct RelationshipDescription;
class Scope;
class SectionedListBaseConnector;
class SectionedListControllerDelegateProtocol;
class SectionedListControllerSelectionDelegateProtocol;
class SectionedListFiltersContainer;
class SectionedListSearchOptions;
struct Notification;

// Keeps, filters, sorts, sections and selects the objects of one entity and pushes every
// change to one list connector. In fetch mode it lists the entity's objects of the context
// (sub-entities included) and follows the context's changes; in object mode it lists the
// objects handed to setObjects. Objects are sorted by the current attribute information with
// locale-aware collation (sort keys are computed once per object and kept), ties broken by row
// id, so the order is stable and reversing it is exact. Fetch predicates, the scope, filter
// predicates, the filters container and the search narrow the list; refiltering narrows the
// sorted arrays and never sorts again. Main thread only.
class SectionedListController : public Observable
{
public:
    enum ListControllerMode { FetchListControllerMode = 0, ObjectListControllerMode = 1 };
    static constexpr int NotFound = -1;
    static inline const QString SingleSectionKey = QStringLiteral("SectionedListSingleSectionKey");
    static inline const QString ScopeKey = QStringLiteral("scope");
    // The MIME type of the data archivedDataFromObjects writes.
    static inline const QString DragAndDropType =
        QStringLiteral("application/x-arborlore-sectioned-list-objects+json");
    // Dropped data larger than this is not read.
    static constexpr qsizetype MaximumArchivedDataSize = 8 * 1024 * 1024;

    // No informations: the defaults for the entity. The first becomes the current one.
    SectionedListController(
        ManagedObjectContext *context, const QString &entityName, int listControllerMode,
        const QList<SectionedListObjectAttributeInformation> &objectAttributeInformations = {});
    ~SectionedListController();
    SectionedListController(const SectionedListController &) = delete;
    SectionedListController &operator=(const SectionedListController &) = delete;
    // Stops following the context, tears down the connector and detaches the delegates.
    void teardown();

    ManagedObjectContext *managedObjectContext() const { return m_context; }
    const QString &entityName() const { return m_entityName; }
    int listControllerMode() const { return m_mode; }

    SectionedListControllerDelegateProtocol *delegate() const { return m_delegate; }
    void setDelegate(SectionedListControllerDelegateProtocol *delegate) { m_delegate = delegate; }
    SectionedListControllerSelectionDelegateProtocol *selectionDelegate() const
    {
        return m_selectionDelegate;
    }
    void setSelectionDelegate(SectionedListControllerSelectionDelegateProtocol *delegate)
    {
        m_selectionDelegate = delegate;
    }
    SectionedListBaseConnector *listConnector() const { return m_connector; }
    // The connector is not owned; it is told reloadData at once.
    void setListConnector(SectionedListBaseConnector *connector);

    // What is listed
    // Object mode: the objects given; fetch mode: the entity's objects that pass the fetch
    // predicates (before filters and search).
    ObjectList objects() const;
    void setObjects(const ObjectList &objects);
    // The listed objects in list order, each once.
    ObjectList allObjectsInList() const;
    int numberOfListedObjects() const;
    const std::vector<Predicate> &additionalFetchPredicates() const { return m_fetchPredicates; }
    void setAdditionalFetchPredicates(const std::vector<Predicate> &predicates);
    const std::vector<Predicate> &additionalFilterPredicates() const { return m_filterPredicates; }
    void setAdditionalFilterPredicates(const std::vector<Predicate> &predicates);
    const std::shared_ptr<SectionedListFiltersContainer> &additionalFiltersContainer() const
    {
        return m_filtersContainer;
    }
    void setAdditionalFiltersContainer(std::shared_ptr<SectionedListFiltersContainer> container);
    // Reads everything again and pushes reloadData.
    void reloadData();

    // Sorting and sections
    bool shouldUseSections() const { return m_shouldUseSections; }
    void setShouldUseSections(bool on);
    // Whether the list is grouped now: sections wanted and the current information sections.
    bool usesSections() const;
    const QList<SectionedListObjectAttributeInformation> &objectAttributeInformations() const
    {
        return m_informations;
    }
    const SectionedListObjectAttributeInformation &currentObjectAttributeInformation() const
    {
        return m_current;
    }
    void setCurrentObjectAttributeInformation(
        const SectionedListObjectAttributeInformation &information);
    // By name or by identifier; an unknown or null name leaves the current choice.
    bool selectObjectAttributeInformationWithName(const QString &name);
    bool useReversedSorting() const { return m_reversed; }
    void setUseReversedSorting(bool reversed);

    // Search and scopes
    SectionedListSearchOptions *searchOptions() const { return m_searchOptions.get(); }
    Scope *scope() const { return m_scope; }
    // Announced under "scope".
    void setScope(Scope *scope);
    ObjectList availableScopes() const;
    // Null for an empty, unknown or foreign identifier (another entity's scope).
    Scope *scopeForUniqueID(const QString &uniqueID) const;

    // Sections, as the connector reads them
    int numberOfSections() const;
    int numberOfObjectsInSectionAtIndex(int index) const;
    SectionedListSection *sectionAtIndex(int index) const;
    SectionedListSection *sectionWithKey(const QString &sectionKey) const;
    QStringList sectionKeys() const;
    QHash<QString, SectionedListSection *> sectionsDictionary() const;
    QString sectionKeyForSectionAtIndex(int index) const;
    BaseObject *objectAtIndex(int index, int inSectionAtIndex) const;
    int indexOfObject(BaseObject *object, int inSectionAtIndex) const;
    // Every place the object is listed, in section order.
    QList<SectionedListIndexPath> indexPathsOfObject(BaseObject *object) const;
    int indexOfSection(const SectionedListSection *section) const;

    // Selection
    ObjectList selectedObjects() const;
    void setSelectedObjects(const ObjectList &objects);
    const QList<SectionedListObjectPath> &selectedObjectPaths() const { return m_selectedPaths; }
    void setSelectedObjectPaths(const QList<SectionedListObjectPath> &paths);
    // Whether the view may select these rows, under the selection delegate's rules.
    bool validateProposedSelection(const QList<SectionedListRowItem> &rowItems) const;
    // Selected (those that are listed) when the next reload has finished.
    void setObjectsToTryToSelectAfterReload(const ObjectList &objects);
    const ObjectList &objectsToTryToSelectAfterReload() const
    {
        return m_objectsToSelectAfterReload;
    }
    bool canDeleteObject(BaseObject *object) const;

    // Drag and drop
    QString dragAndDropType() const { return DragAndDropType; }
    // JSON: the database identifier, the entity name, the stable IDs and this list's token.
    QByteArray archivedDataFromObjects(const ObjectList &objects) const;
    // Only what resolves in this controller's context to objects of its entity; the flag says
    // whether the data came from this very controller.
    ObjectList objectsFromArchivedData(const QByteArray &data,
                                       bool *sameSectionedListController = nullptr) const;

    // Changes that touch more rows than this (a quarter of the rows, at least 32) are pushed as
    // one reloadData.
    int reloadThresholdForRowCount(int rowCount) const;

private:
    friend class SectionedListSection;
    struct Entry;
    struct Slot;
    enum EntryFlag : quint8 {
        HasNumber = 1,
        NumberMissing = 2,
        Listed = 4,
        NewListed = 8,
        HasText = 16,
        Indexed = 32, // the entry's rank holds its key's index in the build's cache
        Ranked = 64   // the entry's rank holds its key's place among the build's keys
    };

    Entry *entryForObject(const BaseObject *object) const { return m_entries.value(object); }
    Entry *newEntry(BaseObject *object);
    void freeEntry(Entry *entry);
    // How a build reads one key path from objects of one entity: looked up once per entity, not
    // by name for every object.
    struct PathReader
    {
        const AttributeDescription *attribute = nullptr;        // a plain attribute
        const DerivedPropertyDescription *derived = nullptr;    // a plain derived value
        const RelationshipDescription *relationship = nullptr;  // a to-one the path goes through
        QString rest;                                           // the path past that relationship
    };
    struct EntityReaders
    {
        const EntityDescription *entity = nullptr;
        std::vector<PathReader> sort;
        PathReader section;
        int sectionSortIndex = -1; // the sort key path the section key path is, if it is one
        bool numericLast = false;  // whether the last sort key path is a number or date attribute
    };
    // What one target of a key path through a to-one relationship gives every object that
    // points to it: the value, the index of its collation key where the value alone makes the
    // sort text, and the section key.
    struct TargetValues
    {
        QVariant value;
        bool valueKnown = false;
        qint64 textIndex = -1;
        QString sectionKey;
        bool sectionKnown = false;
    };
    struct TargetHash
    {
        size_t operator()(const std::pair<int, const BaseObject *> &key) const
        {
            return std::hash<const void *>()(key.second) ^ size_t(key.first + 1) * 0x9e3779b97f4a7c15ULL;
        }
    };
    // What one build has worked out once. Equal texts share one collation key (names repeat a
    // lot in a tree).
    struct SortKeyCache
    {
        QHash<QString, quint32> indexOfText;
        std::vector<QCollatorSortKey> keys;
        std::vector<QString> texts; // the text of each key
        // By key path index (-1: the section key path alone) and target; nodes stay in place.
        std::unordered_map<std::pair<int, const BaseObject *>, TargetValues, TargetHash> targets;
        std::deque<EntityReaders> readers; // one per entity met (a list holds one or a few)
        const EntityReaders *lastReaders = nullptr;
        QVariantList values;                       // the sort values of the object at hand
        std::vector<TargetValues *> valueTargets;  // where each came from through a target
    };
    const EntityReaders &readersFor(const BaseObject *object, SortKeyCache *cache) const;
    QVariant readValue(const PathReader &reader, const BaseObject *object, const QString &path) const;
    TargetValues *targetValues(const PathReader &reader, int index, const BaseObject *object,
                               SortKeyCache *cache) const;
    // The value of the first sort key path (there is one), read through the cache where given.
    QVariant firstSortValue(const BaseObject *object, SortKeyCache *cache) const;
    // The object's section key as the current information gives it, read through the cache.
    QString sectionKeyForObject(const BaseObject *object, SortKeyCache *cache) const;
    // With a cache, cache->valueTargets says which values came through a target.
    void sortValuesForObject(const BaseObject *object, SortKeyCache *cache, QVariantList &values) const;
    // Whether the last sort key path is a number or date attribute of the object.
    bool hasNumericLastSortValue(const BaseObject *object, SortKeyCache *cache = nullptr) const;
    // keyedSortKeyPaths: the sort key paths the entry's present key was made for; when its text
    // came from the same key paths as the new one's, the text key is kept (collation keys are
    // the costly part of a re-sort).
    void computeSortKey(Entry *entry, SortKeyCache *cache = nullptr,
                        const QStringList *keyedSortKeyPaths = nullptr) const;
    // Gives the entry the text and its key from the cache, adding them there when new; the
    // key's index.
    quint32 indexText(Entry *entry, const QString &text, SortKeyCache *cache) const;
    // The entry's collation key, made again from its text where it keeps none.
    const QCollatorSortKey &keyOf(const Entry *entry) const;
    // Gives the entries keyed from the cache their keys' places, so that sorting compares
    // numbers; entries keyed otherwise compare by their keys.
    void rankEntries(const SortKeyCache &cache);
    // An entry's key as numbers compared in order, for sorting many entries at once.
    struct PackedKey
    {
        bool missing = false; // the leading value is unknown
        bool text = false;
        bool trailing = false;
        quint32 rank = 0;
        qint64 number = 0;
        qint64 trailingNumber = 0;
        qint64 row = 0;
        const BaseObject *object = nullptr;
        Entry *entry = nullptr;
        friend bool operator<(const PackedKey &a, const PackedKey &b)
        {
            if (a.missing != b.missing)
                return b.missing;
            if (a.number != b.number)
                return a.number < b.number;
            if (a.text != b.text)
                return b.text;
            if (a.rank != b.rank)
                return a.rank < b.rank;
            if (a.trailing != b.trailing)
                return b.trailing;
            if (a.trailingNumber != b.trailingNumber)
                return a.trailingNumber < b.trailingNumber;
            if (a.row != b.row)
                return a.row < b.row;
            return std::less<const BaseObject *>()(a.object, b.object);
        }
    };
    bool sortsByPackedKeys() const;
    static PackedKey packedKey(Entry *entry);
    bool sameSortKey(const Entry *a, const Entry *b) const;
    int compareEntries(const Entry *a, const Entry *b) const;
    bool entryLess(const Entry *a, const Entry *b) const { return compareEntries(a, b) < 0; }
    int lowerBoundInObjects(const ObjectList &objects, const Entry *entry) const;
    int lowerBoundInCandidates(const std::vector<Entry *> &candidates, const Entry *entry) const;
    int indexOfObjectInSection(const SectionedListSection *section, BaseObject *object) const;

    // Section slots: every section key seen among the candidates.
    QStringList sectionKeysForObject(BaseObject *object) const;
    quint32 slotForKey(const QString &key);
    int compareSectionKeys(const QString &a, const QString &b) const;
    std::vector<quint32> slotsOfEntry(const Entry *entry) const;
    void setSlotsOfEntry(Entry *entry, const std::vector<quint32> &slotIds);
    int visibleIndexForSlot(const Slot *slot) const;
    void updateSectionDetails(Slot *slot);

    bool passesFetch(const BaseObject *object) const;
    bool passesFetchOfEntity(const BaseObject *object) const; // an object known to be of the entity
    bool passesFilters(const BaseObject *object, const Predicate &filter) const;

    void ensureBuilt() const;
    void rebuild(bool refetch, bool recomputeKeys, bool push);
    void rebuildVisibleSections();
    void updateCombinedFilter();
    void applyListedChanges();
    void listEntriesByFilter();
    // sectionKeys: each pool entry's one section key, read already (else read here).
    void assignSlotsAndSort(const std::vector<QString> *sectionKeys = nullptr);
    void refilter(bool narrowOnly);
    void contextObjectsDidChange(const Notification &notification);
    void followFiltersContainer(std::shared_ptr<SectionedListFiltersContainer> &held,
                                std::shared_ptr<SectionedListFiltersContainer> next);

    // Pushing primitives: each changes the state and tells the connector.
    void beginUpdates(int estimate);
    void endUpdates();
    void pushReloadData();
    void pushInsertSectionIfNeeded(Slot *slot);
    void pushRemoveSectionIfEmpty(Slot *slot);
    void pushInsertObject(Slot *slot, Entry *entry, int index);
    void pushRemoveObject(Slot *slot, int index);
    void pushMoveObject(Slot *from, Slot *to, Entry *entry, int fromIndex);
    void insertCandidate(Entry *entry);
    void removeCandidate(Entry *entry);

    void afterChanges(bool reloaded);
    void selectWishedObjects();
    QList<SectionedListObjectPath> listedPaths(const QList<SectionedListObjectPath> &paths) const;
    void normalizeSelection(bool report);
    void reportSelection();
    void updateEmptyListInformativeString();

    ManagedObjectContext *m_context = nullptr;
    QString m_entityName;
    int m_mode = FetchListControllerMode;
    SectionedListControllerDelegateProtocol *m_delegate = nullptr;
    SectionedListControllerSelectionDelegateProtocol *m_selectionDelegate = nullptr;
    SectionedListBaseConnector *m_connector = nullptr;
    std::unique_ptr<SectionedListSearchOptions> m_searchOptions;
    QString m_listToken;

    QList<SectionedListObjectAttributeInformation> m_informations;
    SectionedListObjectAttributeInformation m_current;
    QStringList m_keyedSortKeyPaths; // what the entries' sort keys were made for
    bool m_shouldUseSections = true;
    bool m_reversed = false;
    QCollator m_collator;

    ObjectList m_givenObjects;
    std::vector<Predicate> m_fetchPredicates;
    std::vector<Predicate> m_filterPredicates;
    std::shared_ptr<SectionedListFiltersContainer> m_filtersContainer;
    Scope *m_scope = nullptr;
    std::shared_ptr<SectionedListFiltersContainer> m_scopeFiltersContainer;
    QStringList m_searchWords;
    QStringList m_searchKeyPaths;

    std::deque<Entry> m_entryPool;
    std::vector<Entry *> m_freeEntries;
    QHash<const BaseObject *, Entry *> m_entries;
    QHash<const Entry *, std::vector<quint32>> m_extraSlots;
    std::vector<std::unique_ptr<Slot>> m_slots;
    QHash<QString, quint32> m_slotByKey;
    std::vector<quint32> m_slotOrder; // slot ids by section key order
    std::vector<SectionedListSection *> m_visibleSections;
    Predicate m_combinedFilter;
    bool m_built = false;

    QList<SectionedListObjectPath> m_selectedPaths;
    ObjectList m_objectsToSelectAfterReload;
    QString m_emptyListText;
    bool m_emptyListTextKnown = false;
    bool m_tornDown = false;
    int m_updateDepth = 0;
};
