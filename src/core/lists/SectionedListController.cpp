/*
 * Keeps the objects of one entity, fetched from a context or handed in, sorted, grouped into
 * sections and filtered for a view. An entry per object holds its sort key; a slot per section key
 * holds its entries as candidates, and the slot's section shows those flagged Listed. The first
 * read builds everything through rebuild(). Filter changes go through refilter() and context
 * changes through contextObjectsDidChange(); both push single steps to the connector, or one
 * reload when too much changed. Rows are found by binary search, so an entry's key may change only
 * once its rows have been located.
 */
#include "SectionedListController.h"

#include "SectionedListBaseConnector.h"
#include "SectionedListControllerDelegateProtocol.h"
#include "SectionedListControllerSelectionDelegateProtocol.h"
#include "SectionedListFiltersContainer.h"
#include "SectionedListSearchOptions.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"
#include "core/model/Scope.h"

#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

// One candidate object with its sort key. Kept small: a list holds one per object. The sort
// text (HasText) is kept as read, sharing the object's own text where it is one value; its
// collation key lives in place where the entry has one (it has no empty state of its own):
// entries of a build whose texts nearly all differ keep only their places among the build's
// keys (a key per name would cost more than the rest of the entry) and make their keys again
// when they are compared otherwise.
struct SectionedListController::Entry
{
    // Null while the entry waits in the free list. Freed entries stay in the pool, so loops over
    // the pool have to test this.
    BaseObject *object = nullptr;
    qint64 row = 0; // the object's row id, the last word of the order, kept here for sorting
    // The leading sort value as a number, meaningful with HasNumber set and zero when
    // NumberMissing is set too.
    qint64 number = 0;
    // A last sort value that is a number or a date (an event's date after its type) is kept as
    // a number after the text, not collated as part of it.
    qint64 trailing = 0;
    QString sortText;
    quint32 slot = 0; // the first (usually only) section slot of the object
    // With Ranked: the place of the text key among the distinct keys of the last full build,
    // equal keys sharing one; sorting compares these numbers instead of the keys.
    quint32 rank = 0;
    quint8 flags = 0;
    // Bits of TrailingFlag: HasTrailing says that the key has such a last part at all,
    // TrailingMissing that this object has no value for it.
    quint8 trailingFlags = 0;
    bool keyed = false; // keyStorage holds the collation key of sortText
    // Holds a constructed key only while keyed is true, so keys are made and destroyed through
    // setKey() and dropKey() alone.
    alignas(QCollatorSortKey) unsigned char keyStorage[sizeof(QCollatorSortKey)];

    Entry() = default;
    ~Entry() { clearText(); }
    // A memberwise copy would duplicate the raw bytes of the key without constructing a second
    // one. Slots and the object map also refer to entries by address.
    Entry(const Entry &) = delete;
    Entry &operator=(const Entry &) = delete;

    bool hasText() const { return flags & HasText; }
    const QString &text() const { return sortText; }
    // Requires keyed. The controller's keyOf() makes a dropped key again before it calls this.
    const QCollatorSortKey &key() const
    {
        return *std::launder(reinterpret_cast<const QCollatorSortKey *>(keyStorage));
    }
    // A new text, with its key where known.
    void setText(const QString &text, const QCollatorSortKey *key)
    {
        // This empties sortText and destroys the stored key before the arguments are read, so
        // neither of them may refer to this entry's own members. A caller that wants to keep the
        // present text passes a copy of it.
        clearText();
        sortText = text;
        flags |= HasText;
        if (key)
            setKey(*key);
    }
    void setKey(const QCollatorSortKey &key)
    {
        // Constructing over a live key would skip its destructor, and the data it holds would not
        // be released.
        dropKey();
        new (keyStorage) QCollatorSortKey(key);
        keyed = true;
    }
    void dropKey()
    {
        if (keyed) {
            std::launder(reinterpret_cast<QCollatorSortKey *>(keyStorage))->~QCollatorSortKey();
            keyed = false;
        }
    }
    // Ranked and Indexed go with the text, since rank means nothing without it. The leading and
    // trailing numbers stay; computeSortKey() sets those itself.
    void clearText()
    {
        flags &= quint8(~(Ranked | Indexed | HasText));
        sortText = QString();
        dropKey();
    }
    // Takes the sort key of another entry (made for the same object).
    void adoptKey(Entry &other)
    {
        // The text and its key are taken but no rank: setText() clears Ranked, so this entry is
        // compared by collation key from now on, also with neighbours that have a rank.
        if (other.hasText())
            setText(other.text(), other.keyed ? &other.key() : nullptr);
        else
            clearText();
        other.clearText();
        number = other.number;
        // Only the two number bits come from the other entry. Listed, NewListed and the text bit
        // set above remain this entry's own.
        flags = quint8((flags & ~(HasNumber | NumberMissing)) |
                       (other.flags & (HasNumber | NumberMissing)));
        trailing = other.trailing;
        trailingFlags = other.trailingFlags;
    }
};

// The place of one section key in the list. The id is the index in m_slots and stays fixed until
// assignSlotsAndSort() makes all slots anew, while rank shifts when a slot is put in before it or
// the order is reversed. A slot whose section has emptied is kept, invisible, and serves again
// when an object with its key comes back.
struct SectionedListController::Slot
{
    quint32 id = 0;
    QString key;
    int rank = 0;                    // position among all slots in list order
    std::vector<Entry *> candidates; // every candidate of the section, in list order
    std::unique_ptr<SectionedListSection> section;
    bool visible = false;
};

namespace {

enum TrailingFlag : quint8 { HasTrailing = 1, TrailingMissing = 2 };

// Chooses the sort values that are compared as numbers. A type added here needs a conversion in
// orderedNumber() that keeps its order; integers and booleans use the default branch there, which
// puts false (0) before true (1).
bool isNumericValue(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// A number whose signed order is the value's order; false when the value is missing.
bool orderedNumber(const QVariant &v, qint64 *out)
{
    // The unit depends on the type: Julian days, milliseconds since the epoch, the bits of a
    // double or the plain integer. The results are therefore comparable only between values of the
    // same type.
    switch (v.metaType().id()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        *out = d.toJulianDay();
        return d.isValid();
    }
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        *out = d.toMSecsSinceEpoch();
        return d.isValid();
    }
    case QMetaType::Double: {
        // Positive doubles order like their bits read as an integer, but negative ones order
        // backwards, so their lower 63 bits are flipped. The bits of -2.0, 0xC000000000000000,
        // become 0xBFFFFFFFFFFFFFFF, and those of -1.0, 0xBFF0000000000000, become
        // 0xC00FFFFFFFFFFFFF, which as signed numbers puts -2.0 first. -0.0 becomes -1, just below
        // 0.0.
        qint64 bits = std::bit_cast<qint64>(v.toDouble());
        if (bits < 0)
            bits ^= std::numeric_limits<qint64>::max();
        *out = bits;
        return true;
    }
    default:
        *out = v.toLongLong();
        return true;
    }
}

// Whether an attribute holds a number or a date.
bool isNumberAttribute(const AttributeDescription *a)
{
    // A sort path that names no attribute arrives here as null, and its value goes on being sorted
    // as text.
    if (!a)
        return false;
    switch (a->type) {
    case AttributeType::Integer:
    case AttributeType::Double:
    case AttributeType::Boolean:
    case AttributeType::Date:
    case AttributeType::DayDate:
        return true;
    default:
        return false;
    }
}

// Gives the text that the collator sees. An object counts with its description, a list or an
// invalid value with an empty text, and a date with its ISO form, whose year-month-day order makes
// the text follow the calendar.
QString textForSorting(const QVariant &v)
{
    if (!v.isValid())
        return {};
    if (v.metaType() == QMetaType::fromType<BaseObject *>()) {
        const BaseObject *o = v.value<BaseObject *>();
        return o ? o->objectDescription() : QString();
    }
    if (v.metaType() == QMetaType::fromType<ObjectList>())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreSectionedList"));
}

} // namespace

// --- sections ------------------------------------------------------------------------------

BaseObject *SectionedListSection::objectAtIndex(int index) const
{
    return index >= 0 && index < int(m_objects.size()) ? m_objects[size_t(index)] : nullptr;
}

int SectionedListSection::indexOfObject(BaseObject *object) const
{
    // The search is the controller's because it compares sort keys, which the section does not
    // hold.
    return m_controller ? m_controller->indexOfObjectInSection(this, object) : NotFound;
}

// --- life ----------------------------------------------------------------------------------

SectionedListController::SectionedListController(
    ManagedObjectContext *context, const QString &entityName, int listControllerMode,
    const QList<SectionedListObjectAttributeInformation> &objectAttributeInformations)
    : m_context(context)
    , m_entityName(entityName)
    , m_mode(listControllerMode == ObjectListControllerMode ? ObjectListControllerMode
                                                            : FetchListControllerMode)
    , m_listToken(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Numeric mode puts "Item 2" before "Item 10", and texts that differ only in case get equal
    // keys, which leaves the decision to the later parts of compareEntries(). Changing these
    // settings once entries exist would make their keys incomparable with new ones.
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_informations =
        objectAttributeInformations.isEmpty()
            ? SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
                  entityName)
            : objectAttributeInformations;
    if (!m_informations.isEmpty())
        m_current = m_informations.first();
    m_searchOptions = std::make_unique<SectionedListSearchOptions>(context, entityName);
    m_searchOptions->addObserver(
        this, SectionedListSearchOptions::SearchPredicateKey,
        [this](const QString &, bool isPrior) {
            // The observer is called before and after a change, and the new words can be read only
            // after it. Before the first build there is nothing to refilter, as rebuild() reads
            // the search itself.
            if (isPrior || !m_built)
                return;
            // m_searchWords and m_searchKeyPaths still hold what the last filter run used.
            // updateCombinedFilter() replaces them during refilter(), so this comparison has to
            // come before that call.
            const QStringList words = m_searchOptions->searchWords();
            // Longer words on the same values only take objects
            // away, so only the listed ones need a look.
            const bool narrowing = m_searchOptions->searchKeyPaths() == m_searchKeyPaths &&
                                   SectionedListSearchOptions::wordsNarrow(words, m_searchWords);
            refilter(narrowing);
        });
    if (m_context) {
        NotificationCenter::defaultCenter().addObserver(
            this, ManagedObjectContext::ObjectsDidChangeNotification, m_context,
            [this](const Notification &n) { contextObjectsDidChange(n); });
    }
}

SectionedListController::~SectionedListController()
{
    teardown();
}

// Runs its body once, whether called by the owner or by the destructor. m_tornDown is set before
// the clean-up so that a read made by something called on the way does not start a new build
// through ensureBuilt().
void SectionedListController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_searchOptions) {
        m_searchOptions->removeObserver(this);
        m_searchOptions->teardown();
    }
    if (m_filtersContainer)
        m_filtersContainer->removeObserver(this);
    if (m_scopeFiltersContainer)
        m_scopeFiltersContainer->removeObserver(this);
    // The member is cleared before the connector is told, so a connector that looks back here no
    // longer finds itself attached.
    if (SectionedListBaseConnector *connector = m_connector) {
        m_connector = nullptr;
        connector->teardown();
    }
    m_delegate = nullptr;
    m_selectionDelegate = nullptr;
    // Visible sections are plain pointers into the slots, and slots and entry tables point into
    // the pool, so what points goes before what it points to.
    m_visibleSections.clear();
    m_slots.clear();
    m_slotByKey.clear();
    m_slotOrder.clear();
    m_entries.clear();
    m_extraSlots.clear();
    m_entryPool.clear();
    m_freeEntries.clear();
    m_selectedPaths.clear();
    m_objectsToSelectAfterReload.clear();
    m_givenObjects.clear();
    m_scope = nullptr;
    removeAllObservers();
}

void SectionedListController::setListConnector(SectionedListBaseConnector *connector)
{
    if (connector == m_connector || m_tornDown)
        return;
    m_connector = connector;
    if (!connector)
        return;
    connector->setSectionedListController(this);
    // Building first lets reloadData() find finished sections. updateSelection() follows it
    // because a selection can be shown only on rows the view already has.
    ensureBuilt();
    connector->reloadData();
    connector->updateSelection();
    updateEmptyListInformativeString();
}

// --- contents ------------------------------------------------------------------------------

ObjectList SectionedListController::objects() const
{
    // A list of given objects returns them as they were handed in, in their own order and
    // including those the fetch rules left out. A fetching list returns its candidates in list
    // order, whether they pass the filters or not.
    if (m_mode == ObjectListControllerMode)
        return m_givenObjects;
    ensureBuilt();
    ObjectList out;
    out.reserve(size_t(m_entries.size()));
    for (quint32 id : m_slotOrder) {
        for (Entry *e : m_slots[id]->candidates) {
            // An object in several sections is a candidate in each of them. Taking it only in its
            // first slot returns it once.
            if (e->slot == id)
                out.push_back(e->object);
        }
    }
    return out;
}

void SectionedListController::setObjects(const ObjectList &objects)
{
    if (m_mode != ObjectListControllerMode || m_tornDown)
        return;
    m_givenObjects = objects;
    // Without a build or a connector nobody has read the list yet, so the new objects simply wait
    // for the first read.
    if (m_built || m_connector)
        rebuild(true, true, true);
}

ObjectList SectionedListController::allObjectsInList() const
{
    ensureBuilt();
    ObjectList out;
    // Without extra slots no object stands in two sections, so the rows can be joined without
    // looking for duplicates. Otherwise an object counts where it appears first.
    if (m_extraSlots.isEmpty()) {
        out.reserve(size_t(numberOfListedObjects()));
        for (const SectionedListSection *s : m_visibleSections)
            out.insert(out.end(), s->m_objects.begin(), s->m_objects.end());
        return out;
    }
    QSet<BaseObject *> seen;
    for (const SectionedListSection *s : m_visibleSections) {
        for (BaseObject *o : s->m_objects) {
            if (!seen.contains(o)) {
                seen.insert(o);
                out.push_back(o);
            }
        }
    }
    return out;
}

int SectionedListController::numberOfListedObjects() const
{
    ensureBuilt();
    // This counts rows: an object listed in two sections adds two.
    int n = 0;
    for (const SectionedListSection *s : m_visibleSections)
        n += s->numberOfObjects();
    return n;
}

void SectionedListController::setAdditionalFetchPredicates(const std::vector<Predicate> &predicates)
{
    // Fetch predicates decide which objects get an entry at all, so a change needs a new fetch.
    // Filter predicates only switch the listing of existing entries, for which refilter() is
    // enough.
    m_fetchPredicates = predicates;
    if (m_built)
        rebuild(true, true, true);
}

void SectionedListController::setAdditionalFilterPredicates(
    const std::vector<Predicate> &predicates)
{
    m_filterPredicates = predicates;
    if (m_built)
        refilter(false);
}

void SectionedListController::setAdditionalFiltersContainer(
    std::shared_ptr<SectionedListFiltersContainer> container)
{
    if (container == m_filtersContainer)
        return;
    followFiltersContainer(m_filtersContainer, std::move(container));
    if (m_built)
        refilter(false);
}

void SectionedListController::followFiltersContainer(
    std::shared_ptr<SectionedListFiltersContainer> &held,
    std::shared_ptr<SectionedListFiltersContainer> next)
{
    // The container and its observer are exchanged together; otherwise a replaced container would
    // go on causing refilters. The additional container and the scope's container both pass
    // through here.
    if (held)
        held->removeObserver(this);
    held = std::move(next);
    if (held) {
        held->addObserver(this, SectionedListFiltersContainer::FilterPredicateKey,
                          [this](const QString &, bool isPrior) {
                              if (!isPrior && m_built)
                                  refilter(false);
                          });
    }
}

void SectionedListController::reloadData()
{
    if (!m_tornDown)
        rebuild(true, true, true);
}

// --- sorting and sections ------------------------------------------------------------------

void SectionedListController::setShouldUseSections(bool on)
{
    if (on == m_shouldUseSections)
        return;
    m_shouldUseSections = on;
    // Grouping affects neither the entries nor their sort keys, so both are kept and only the
    // slots are made again.
    if (m_built)
        rebuild(false, false, true);
}

bool SectionedListController::usesSections() const
{
    return m_shouldUseSections &&
           (m_current.hasSectionKeyFunction() || m_current.usesDelegateSectionKeys());
}

void SectionedListController::setCurrentObjectAttributeInformation(
    const SectionedListObjectAttributeInformation &information)
{
    if (information.isNull() || information == m_current)
        return;
    m_current = information;
    // The objects stay and their keys are made again, though computeSortKey() may keep a text that
    // comes from the same key paths.
    if (m_built)
        rebuild(false, true, true);
}

bool SectionedListController::selectObjectAttributeInformationWithName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const SectionedListObjectAttributeInformation &info : std::as_const(m_informations)) {
        // Either match is enough, and the first information in the list's order wins. The result
        // is true even when that information was current already.
        if (info.name() == name || info.identifier() == name) {
            setCurrentObjectAttributeInformation(info);
            return true;
        }
    }
    return false;
}

void SectionedListController::setUseReversedSorting(bool reversed)
{
    if (reversed == m_reversed)
        return;
    m_reversed = reversed;
    if (!m_built)
        return;
    // Every order is total (ties are broken by row id), so reversing the arrays is exactly
    // sorting the other way.
    std::reverse(m_slotOrder.begin(), m_slotOrder.end());
    // visibleIndexForSlot() searches by rank, so the ranks have to follow the reversed order.
    for (size_t i = 0; i < m_slotOrder.size(); ++i)
        m_slots[m_slotOrder[i]]->rank = int(i);
    for (const std::unique_ptr<Slot> &slot : m_slots) {
        // Candidates and listed objects are separate arrays, and both must be sorted the way
        // compareEntries() now answers, as it already sees the new m_reversed. The binary searches
        // would miss rows in an array that was left as it was.
        std::reverse(slot->candidates.begin(), slot->candidates.end());
        std::reverse(slot->section->m_objects.begin(), slot->section->m_objects.end());
    }
    std::reverse(m_visibleSections.begin(), m_visibleSections.end());
    pushReloadData();
    afterChanges(false);
}

// --- search and scopes ---------------------------------------------------------------------

void SectionedListController::setScope(Scope *scope)
{
    if (scope == m_scope || m_tornDown)
        return;
    // A deleted scope, or one of another context or entity, is refused and the current scope
    // stays. Null passes and removes the scope.
    if (scope && (scope->isDeleted() || scope->managedObjectContext() != m_context ||
                  scope->scopeEntity() != m_entityName))
        return;
    willChangeValueForKey(ScopeKey);
    m_scope = scope;
    followFiltersContainer(m_scopeFiltersContainer,
                           SectionedListFiltersContainer::filtersContainerForScope(scope));
    // Refiltering comes before the notice of the change, so an observer of ScopeKey reads rows
    // that already fit the new scope.
    if (m_built)
        refilter(false);
    didChangeValueForKey(ScopeKey);
}

ObjectList SectionedListController::availableScopes() const
{
    return Scope::availableScopesForEntityName(m_entityName, m_context);
}

Scope *SectionedListController::scopeForUniqueID(const QString &uniqueID) const
{
    if (uniqueID.isEmpty() || !m_context)
        return nullptr;
    Scope *scope = Scope::scopeForUniqueID(uniqueID, m_context);
    if (!scope || scope->isDeleted() || scope->scopeEntity() != m_entityName)
        return nullptr;
    return scope;
}

// --- reading the sections ------------------------------------------------------------------

int SectionedListController::numberOfSections() const
{
    ensureBuilt();
    return int(m_visibleSections.size());
}

int SectionedListController::numberOfObjectsInSectionAtIndex(int index) const
{
    const SectionedListSection *s = sectionAtIndex(index);
    return s ? s->numberOfObjects() : 0;
}

SectionedListSection *SectionedListController::sectionAtIndex(int index) const
{
    ensureBuilt();
    return index >= 0 && index < int(m_visibleSections.size()) ? m_visibleSections[size_t(index)]
                                                               : nullptr;
}

SectionedListSection *SectionedListController::sectionWithKey(const QString &sectionKey) const
{
    ensureBuilt();
    const auto it = m_slotByKey.constFind(sectionKey);
    if (it == m_slotByKey.constEnd())
        return nullptr;
    const Slot *slot = m_slots[*it].get();
    // A slot outlives its last listed object, so a known key alone does not mean that there is a
    // section to show.
    return slot->visible ? slot->section.get() : nullptr;
}

QStringList SectionedListController::sectionKeys() const
{
    ensureBuilt();
    QStringList keys;
    keys.reserve(qsizetype(m_visibleSections.size()));
    for (const SectionedListSection *s : m_visibleSections)
        keys << s->sectionKey();
    return keys;
}

QHash<QString, SectionedListSection *> SectionedListController::sectionsDictionary() const
{
    ensureBuilt();
    QHash<QString, SectionedListSection *> out;
    for (SectionedListSection *s : m_visibleSections)
        out.insert(s->sectionKey(), s);
    return out;
}

QString SectionedListController::sectionKeyForSectionAtIndex(int index) const
{
    const SectionedListSection *s = sectionAtIndex(index);
    return s ? s->sectionKey() : QString();
}

BaseObject *SectionedListController::objectAtIndex(int index, int inSectionAtIndex) const
{
    const SectionedListSection *s = sectionAtIndex(inSectionAtIndex);
    return s ? s->objectAtIndex(index) : nullptr;
}

int SectionedListController::indexOfObject(BaseObject *object, int inSectionAtIndex) const
{
    const SectionedListSection *s = sectionAtIndex(inSectionAtIndex);
    return s ? indexOfObjectInSection(s, object) : NotFound;
}

QList<SectionedListIndexPath> SectionedListController::indexPathsOfObject(BaseObject *object) const
{
    ensureBuilt();
    QList<SectionedListIndexPath> paths;
    const Entry *entry = entryForObject(object);
    if (!entry || !(entry->flags & Listed))
        return paths;
    // The slots come in the order in which the section keys were given, which need not be list
    // order. Sorting by rank makes the first path the topmost row, and the selection code relies
    // on that when it takes first().
    std::vector<quint32> slotIds = slotsOfEntry(entry);
    std::sort(slotIds.begin(), slotIds.end(),
              [this](quint32 a, quint32 b) { return m_slots[a]->rank < m_slots[b]->rank; });
    for (quint32 id : slotIds) {
        const Slot *slot = m_slots[id].get();
        const int sectionIndex = visibleIndexForSlot(slot);
        const int row = indexOfObjectInSection(slot->section.get(), object);
        if (sectionIndex != NotFound && row != NotFound)
            paths.append({sectionIndex, row});
    }
    return paths;
}

int SectionedListController::indexOfSection(const SectionedListSection *section) const
{
    if (!section || section->m_controller != this || section->m_slot >= m_slots.size())
        return NotFound;
    return visibleIndexForSlot(m_slots[section->m_slot].get());
}

int SectionedListController::indexOfObjectInSection(const SectionedListSection *section,
                                                    BaseObject *object) const
{
    const Entry *entry = entryForObject(object);
    if (!entry || !section)
        return NotFound;
    // The order is total, so the object can stand only at its lower bound. The entry must still
    // have the key it was sorted by, which is why contextObjectsDidChange() looks for a row before
    // it lets the entry adopt a new key.
    const int i = lowerBoundInObjects(section->m_objects, entry);
    return i < int(section->m_objects.size()) && section->m_objects[size_t(i)] == object ? i
                                                                                         : NotFound;
}

// --- selection -----------------------------------------------------------------------------

ObjectList SectionedListController::selectedObjects() const
{
    ObjectList out;
    QSet<BaseObject *> seen;
    for (const SectionedListObjectPath &p : m_selectedPaths) {
        // An object selected in two sections is returned once, at its first path.
        if (!seen.contains(p.object())) {
            seen.insert(p.object());
            out.push_back(p.object());
        }
    }
    return out;
}

void SectionedListController::setSelectedObjects(const ObjectList &objects)
{
    ensureBuilt();
    QList<SectionedListObjectPath> paths;
    for (BaseObject *o : objects) {
        // An object that appears in several sections is selected in the topmost one only, and
        // objects that are not listed are dropped.
        const QList<SectionedListIndexPath> at = indexPathsOfObject(o);
        if (!at.isEmpty())
            paths.append(SectionedListObjectPath::objectPathWithSectionKey(
                sectionKeyForSectionAtIndex(at.first().section()), o));
    }
    setSelectedObjectPaths(paths);
}

void SectionedListController::setSelectedObjectPaths(const QList<SectionedListObjectPath> &paths)
{
    if (m_tornDown)
        return;
    ensureBuilt();
    QList<SectionedListObjectPath> accepted = listedPaths(paths);
    const bool allowMulti =
        m_selectionDelegate &&
        m_selectionDelegate->sectionedListControllerShouldAllowMultiSelection(this);
    // More than one path needs a delegate that allows it; otherwise the first accepted path stays.
    if (!allowMulti && accepted.size() > 1)
        accepted = accepted.mid(0, 1);
    if (accepted == m_selectedPaths) {
        // The view may be showing a selection that was just cut down or refused here, so it is
        // told to read the selection again although nothing changed. The delegate gets no report
        // in that case.
        if (m_connector)
            m_connector->updateSelection();
        return;
    }
    m_selectedPaths = accepted;
    if (m_connector)
        m_connector->updateSelection();
    reportSelection();
}

bool SectionedListController::validateProposedSelection(
    const QList<SectionedListRowItem> &rowItems) const
{
    SectionedListControllerSelectionDelegateProtocol *d = m_selectionDelegate;
    SectionedListController *self = const_cast<SectionedListController *>(this);
    // Without a delegate an empty selection is accepted. A delegate that allows empty selections
    // but also prevents them gets its way only while rows are listed, since an empty list has
    // nothing to select instead.
    if (rowItems.isEmpty()) {
        const bool allowEmpty = !d || d->sectionedListControllerShouldAllowEmptySelection(self);
        const bool prevent = d && d->sectionedListControllerShouldPreventEmptySelection(self);
        return allowEmpty && !(prevent && numberOfListedObjects() > 0);
    }
    if (rowItems.size() > 1 && !(d && d->sectionedListControllerShouldAllowMultiSelection(self)))
        return false;
    const bool allowSections = d && d->sectionedListControllerShouldAllowSectionSelection(self);
    // One row that is not acceptable fails the whole proposal: a section without the delegate's
    // consent, or an item that is neither a section nor has an object.
    for (const SectionedListRowItem &item : rowItems) {
        if (item.isSection() && !allowSections)
            return false;
        if (!item.isSection() && !item.object)
            return false;
    }
    return true;
}

void SectionedListController::setObjectsToTryToSelectAfterReload(const ObjectList &objects)
{
    m_objectsToSelectAfterReload = objects;
}

bool SectionedListController::canDeleteObject(BaseObject *object) const
{
    SectionedListController *self = const_cast<SectionedListController *>(this);
    // Without a delegate nothing can be deleted. The general permission is asked first, and the
    // object's own only if that was given.
    return object && m_delegate && m_delegate->sectionedListControllerAllowsDeletion(self) &&
           m_delegate->sectionedListControllerIsAllowedToDeleteObject(self, object);
}

void SectionedListController::reportSelection()
{
    if (m_selectionDelegate)
        m_selectionDelegate->sectionedListControllerDidSelectObjects(this, selectedObjects());
}

// The paths that name listed rows, each once; a path whose section no longer holds its object
// (one from before a change) names the first section that does.
QList<SectionedListObjectPath>
SectionedListController::listedPaths(const QList<SectionedListObjectPath> &paths) const
{
    QList<SectionedListObjectPath> out;
    QSet<SectionedListObjectPath> seen;
    for (const SectionedListObjectPath &p : paths) {
        SectionedListObjectPath path = p;
        const SectionedListSection *section = sectionWithKey(p.sectionKey());
        if (!section || indexOfObjectInSection(section, p.object()) == NotFound) {
            const QList<SectionedListIndexPath> at = indexPathsOfObject(p.object());
            if (at.isEmpty())
                continue;
            path = SectionedListObjectPath::objectPathWithSectionKey(
                sectionKeyForSectionAtIndex(at.first().section()), p.object());
        }
        // A path moved to another section can meet one that already names that row, so duplicates
        // are looked for after the move.
        if (!seen.contains(path)) {
            seen.insert(path);
            out.append(path);
        }
    }
    return out;
}

// Keeps the selection to listed rows (a path whose section no longer holds its object moves to
// the first section that does) and applies the prevent-empty rule.
void SectionedListController::normalizeSelection(bool report)
{
    const QList<SectionedListObjectPath> kept = listedPaths(m_selectedPaths);
    bool changed = kept != m_selectedPaths;
    m_selectedPaths = kept;
    if (m_selectedPaths.isEmpty() && m_selectionDelegate &&
        m_selectionDelegate->sectionedListControllerShouldPreventEmptySelection(this)) {
        // The first object of the first section that has any is taken. The count matters because
        // the one section of an ungrouped list is visible even when empty; with no rows at all the
        // selection remains empty.
        for (const SectionedListSection *s : m_visibleSections) {
            if (s->numberOfObjects() > 0) {
                m_selectedPaths.append(SectionedListObjectPath::objectPathWithSectionKey(
                    s->sectionKey(), s->m_objects.front()));
                changed = true;
                break;
            }
        }
    }
    // Rows may have moved under a selection whose paths are the same as before, so a non-empty
    // selection is sent to the view even when unchanged.
    if (m_connector && (changed || !m_selectedPaths.isEmpty()))
        m_connector->updateSelection();
    // The first build passes false for report, as it may be running inside a plain read of the
    // list.
    if (changed && report)
        reportSelection();
}

// The objects wished for before a reload are selected when the reload lists any of them;
// otherwise the selection stays. The wish is spent either way.
void SectionedListController::selectWishedObjects()
{
    // The wish is taken out before anything is selected. Selecting can call the delegate, and a
    // new wish it sets then is kept for the next reload.
    const ObjectList wanted = std::exchange(m_objectsToSelectAfterReload, {});
    ObjectList listed;
    for (BaseObject *o : wanted) {
        const Entry *e = entryForObject(o);
        if (e && (e->flags & Listed))
            listed.push_back(o);
    }
    if (!listed.empty())
        setSelectedObjects(listed);
}

void SectionedListController::afterChanges(bool reloaded)
{
    // The common end of a change, after the rows are pushed. The selection is settled and the
    // empty-list text updated before the delegate hears of the change, so that it reads a
    // consistent list.
    if (m_tornDown)
        return;
    if (reloaded && !m_objectsToSelectAfterReload.empty()) {
        selectWishedObjects();
    }
    normalizeSelection(true);
    updateEmptyListInformativeString();
    if (m_delegate)
        m_delegate->sectionedListControllerChangedObjects(this);
}

void SectionedListController::updateEmptyListInformativeString()
{
    QString message;
    if (numberOfListedObjects() == 0) {
        // A search without hits has its own text, whatever the delegate offers. Otherwise a null
        // answer of the delegate brings the standard text, while an empty but non-null one is used
        // as it is. While rows are listed the message stays null.
        if (m_searchOptions && m_searchOptions->isSearching()) {
            message = text("_SectionedList_NoSearchResults")
                          .arg(m_searchOptions->searchString().simplified());
        } else {
            if (m_selectionDelegate)
                message = m_selectionDelegate->noObjectsInformativeString(this);
            if (message.isNull())
                message = text("_SectionedList_NoObjects");
        }
    }
    // The flag makes the very first call report, even if the message equals the initial value of
    // the member.
    if (m_emptyListTextKnown && message == m_emptyListText)
        return;
    m_emptyListTextKnown = true;
    m_emptyListText = message;
    if (m_selectionDelegate)
        m_selectionDelegate->sectionedListControllerChangeEmptyListInformativeStringTo(this,
                                                                                       message);
}

// --- drag and drop -------------------------------------------------------------------------

QByteArray SectionedListController::archivedDataFromObjects(const ObjectList &objects) const
{
    if (!m_context)
        return {};
    QJsonArray ids;
    // Deleted objects and those of another context are passed over, so the data can hold fewer ids
    // than objects were given.
    for (BaseObject *o : objects) {
        if (o && !o->isDeleted() && o->managedObjectContext() == m_context)
            ids.append(m_context->idForObject(o));
    }
    QJsonObject root;
    root.insert(QStringLiteral("databaseIdentifier"), m_context->databaseIdentifier());
    root.insert(QStringLiteral("entityName"), m_entityName);
    // The token is made at random for each controller, and objectsFromArchivedData() uses it to
    // recognise data that came from this very list.
    root.insert(QStringLiteral("listToken"), m_listToken);
    root.insert(QStringLiteral("objectIDs"), ids);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

ObjectList SectionedListController::objectsFromArchivedData(const QByteArray &data,
                                                            bool *sameSectionedListController) const
{
    // Set before the checks, so that each early return reports false.
    if (sameSectionedListController)
        *sameSectionedListController = false;
    // Without a database identifier the data's origin cannot be told apart from another
    // untitled database, so nothing is taken.
    if (!m_context || m_context->databaseIdentifier().isEmpty() || data.isEmpty() ||
        data.size() > MaximumArchivedDataSize)
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject root = document.object();
    const QJsonValue database = root.value(QStringLiteral("databaseIdentifier"));
    const QJsonValue entity = root.value(QStringLiteral("entityName"));
    const QJsonValue ids = root.value(QStringLiteral("objectIDs"));
    if (!database.isString() || database.toString() != m_context->databaseIdentifier() ||
        !entity.isString() || !ids.isArray())
        return {};
    const QString entityName = entity.toString();
    const EntityDescription *description = ModelSchema::instance().entity(entityName);
    // Objects of a sub-entity may go into a list of the parent entity, but not the other way
    // round.
    if (!description || !description->isKindOf(m_entityName))
        return {};
    ObjectList out;
    QSet<BaseObject *> seen;
    for (const QJsonValue &id : ids.toArray()) {
        if (!id.isString())
            continue;
        BaseObject *o = m_context->objectForID(id.toString());
        // Ids that no longer lead to an object, lead to one of another entity or repeat an earlier
        // one are skipped singly; the remaining objects are still returned.
        if (!o || o->isDeleted() || !o->isKindOfEntity(entityName) || seen.contains(o))
            continue;
        seen.insert(o);
        out.push_back(o);
    }
    if (sameSectionedListController)
        *sameSectionedListController =
            root.value(QStringLiteral("listToken")).toString() == m_listToken;
    return out;
}

int SectionedListController::reloadThresholdForRowCount(int rowCount) const
{
    // The number of changed rows up to which single pushes are used instead of a reload: 32 for
    // lists of up to 131 rows, and a quarter of the rows beyond that, such as 100 for 400.
    return std::max(32, rowCount / 4);
}

// --- entries and keys ----------------------------------------------------------------------

SectionedListController::Entry *SectionedListController::newEntry(BaseObject *object)
{
    // A freed entry is used before the pool grows. The trailing fields are not reset here, so
    // computeSortKey() has to run before the new entry is compared with another.
    Entry *e;
    if (!m_freeEntries.empty()) {
        e = m_freeEntries.back();
        m_freeEntries.pop_back();
        e->clearText();
        e->number = 0;
        e->slot = 0;
        e->flags = 0;
    } else {
        e = &m_entryPool.emplace_back();
    }
    e->object = object;
    e->row = object->rowID();
    m_entries.insert(object, e);
    return e;
}

void SectionedListController::freeEntry(Entry *entry)
{
    // Nothing here takes the entry out of the candidate arrays or sections. The caller must have
    // done that, or be about to make them anew, because newEntry() may hand the same entry out for
    // another object.
    m_entries.remove(entry->object);
    m_extraSlots.remove(entry);
    entry->clearText();
    entry->object = nullptr;
    m_freeEntries.push_back(entry);
}

// Splits the current sort values into up to three parts: a leading number, the middle values
// joined into one collated text, and a trailing number. A date, a title and an integer attribute
// fill number, sortText and trailing in turn. With a cache, texts, keys and values read through a
// relationship are shared over the whole build; without one the entry gets a key of its own at
// once.
void SectionedListController::computeSortKey(Entry *entry, SortKeyCache *cache,
                                            const QStringList *keyedSortKeyPaths) const
{
    // A kept key has no place among the keys of a new build.
    entry->flags &= quint8(~(Ranked | Indexed));
    const QStringList &paths = m_current.sortKeyPaths();
    // Read before HasNumber is cleared further down. It tells whether the first of the old key
    // paths went into number and so has no share in the old text.
    const qsizetype keyedFirst = (entry->flags & HasNumber) ? 1 : 0;
    // A text key made from the same key paths as the new one's stays: only the leading value is
    // read (values are not cheap, collation keys even less).
    const bool mayKeepText = keyedSortKeyPaths && entry->hasText() && !m_current.hasSortValuesFunction()
                             && !paths.isEmpty();
    QVariantList ownValues;
    QVariantList &values = cache ? cache->values : ownValues;
    if (mayKeepText)
        values = QVariantList{firstSortValue(entry->object, cache)};
    else
        sortValuesForObject(entry->object, cache, values);
    entry->flags &= quint8(~(HasNumber | NumberMissing));
    qsizetype first = 0;
    // An invalid first value counts as a missing number whatever type its path has, which places
    // objects without a value last.
    if (!values.isEmpty() && (isNumericValue(values.first()) || !values.first().isValid())) {
        entry->flags |= HasNumber;
        if (!values.first().isValid() || !orderedNumber(values.first(), &entry->number)) {
            entry->flags |= NumberMissing;
            entry->number = 0;
        }
        first = 1;
    }
    // With a text that may be kept only the first value has been read, so the count of the paths
    // stands in for the count of the values.
    const qsizetype valueCount = mayKeepText ? paths.size() : values.size();
    if (first == valueCount && first > 0) {
        entry->clearText();
        entry->trailingFlags = 0;
        entry->trailing = 0;
        return;
    }
    if (mayKeepText) {
        // The text stays if the paths behind the leading number are the same as before. Going from
        // date and title to title alone leaves title on both sides, so the old text is still
        // right. The trailing number is left as it is too, since it comes from the same last path.
        if (keyedSortKeyPaths->size() - keyedFirst == paths.size() - first
            && std::equal(paths.begin() + first, paths.end(), keyedSortKeyPaths->begin() + keyedFirst)) {
            // A copy is passed because indexText() ends in setText(), which empties the entry's
            // text before it reads its argument.
            if (cache)
                indexText(entry, QString(entry->text()), cache);
            return;
        }
        // The text is made from other paths than before, so the remaining values are needed after
        // all.
        sortValuesForObject(entry->object, cache, values);
    }
    entry->clearText();
    // A number or date last (after a text) sorts as a number within equal texts; a missing
    // one first, as an empty text would.
    entry->trailingFlags = 0;
    entry->trailing = 0;
    qsizetype end = values.size();
    // At least one value has to remain for the text. The type of the attribute decides, not that
    // of the value, so an object whose last value is missing still gets HasTrailing, with
    // TrailingMissing beside it.
    if (end - first >= 2 && hasNumericLastSortValue(entry->object, cache)) {
        entry->trailingFlags = HasTrailing;
        if (!values.last().isValid() || !orderedNumber(values.last(), &entry->trailing)) {
            entry->trailingFlags |= TrailingMissing;
            entry->trailing = 0;
        }
        --end;
    }
    // A text made of one value read through a target is keyed once per target.
    TargetValues *target = cache && end - first == 1 && !m_current.hasSortValuesFunction()
                                   && size_t(first) < cache->valueTargets.size()
                               ? cache->valueTargets[size_t(first)]
                               : nullptr;
    // An earlier object with the same target has already made this text. Its index leads straight
    // to the text and the key, without joining or looking up the text again.
    if (target && target->textIndex >= 0) {
        const size_t index = size_t(target->textIndex);
        entry->setText(cache->texts[index], &cache->keys[index]);
        entry->rank = quint32(index);
        entry->flags |= Indexed;
        return;
    }
    // Two values such as Oslo and Harbour become one text with a tab between them, and a single
    // collation key covers both.
    QString joined;
    for (qsizetype i = first; i < end; ++i) {
        if (i > first)
            joined += QLatin1Char('\t');
        joined += textForSorting(values.at(i));
    }
    // A single changed object has no build whose keys it could be placed among, so it gets its own
    // key now and is compared by it.
    if (!cache) {
        const QCollatorSortKey key = m_collator.sortKey(joined);
        entry->setText(joined, &key);
        return;
    }
    const quint32 index = indexText(entry, joined, cache);
    if (target)
        target->textIndex = index;
}

quint32 SectionedListController::indexText(Entry *entry, const QString &text, SortKeyCache *cache) const
{
    // Equal texts share one key: names repeat a lot in a tree.
    auto known = cache->indexOfText.constFind(text);
    // A new text takes the next free index. keys and texts grow together, so one index serves
    // both.
    if (known == cache->indexOfText.constEnd()) {
        known = cache->indexOfText.insert(text, quint32(cache->keys.size()));
        // A key the entry already has for exactly this text is copied into the cache rather than
        // made again. That must happen before setText() below destroys the entry's own.
        cache->keys.push_back(entry->hasText() && entry->keyed && entry->text() == text ? entry->key()
                                                                                          : m_collator.sortKey(text));
        cache->texts.push_back(known.key());
    }
    const size_t index = *known;
    entry->setText(cache->texts[index], &cache->keys[index]);
    entry->rank = quint32(index); // the key's index until rankEntries() gives its place
    entry->flags |= Indexed;
    return quint32(index);
}

void SectionedListController::rankEntries(const SortKeyCache &cache)
{
    // Where nearly every entry has a text of its own, the entries keep their places and texts
    // only: a key each would cost more than the rest of the entry. But behind a leading number
    // (a date) texts are compared only where the numbers are equal, and placing every key would
    // cost more than sorting does: those entries keep their keys and compare by them.
    const bool dropKeys = cache.keys.size() * 2 > m_entryPool.size();
    // The keys count as nearly all different once they exceed half the pool: in 1000 entries 501
    // distinct texts do, 500 do not. In that case one entry with a real leading number is enough
    // to give up ranking for the whole build.
    if (dropKeys && std::any_of(m_entryPool.begin(), m_entryPool.end(), [](const Entry &e) {
            return e.object && (e.flags & HasNumber) && !(e.flags & NumberMissing);
        })) {
        // rank still holds an index into the cache here. With Indexed cleared and Ranked not set,
        // comparisons ignore it and use the keys.
        for (Entry &e : m_entryPool)
            e.flags &= quint8(~Indexed);
        return;
    }
    // Each distinct key is placed once; equal keys (texts that differ in case only) share a
    // place, so that ranks compare as the keys do.
    std::vector<quint32> order(cache.keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = quint32(i);
    std::sort(order.begin(), order.end(), [&cache](quint32 a, quint32 b) {
        return cache.keys[a].compare(cache.keys[b]) < 0;
    });
    std::vector<quint32> rankOfIndex(order.size());
    quint32 rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // The place advances only where a key differs from the one before it: three sorted keys of
        // which the first two are equal get 0, 0 and 1.
        if (i > 0 && cache.keys[order[i - 1]].compare(cache.keys[order[i]]) != 0)
            ++rank;
        rankOfIndex[order[i]] = rank;
    }
    for (Entry &e : m_entryPool) {
        if (!e.object || !(e.flags & Indexed))
            continue;
        e.flags &= quint8(~Indexed);
        if (e.rank < rankOfIndex.size()) {
            e.rank = rankOfIndex[e.rank];
            e.flags |= Ranked;
            // From here the place is enough among ranked entries. keyOf() makes the key again when
            // the entry meets one without a rank.
            if (dropKeys)
                e.dropKey();
        }
    }
}

const QCollatorSortKey &SectionedListController::keyOf(const Entry *entry) const
{
    // A missing key is made on demand and kept in the entry, so a later comparison finds it. The
    // cast is acceptable because the key follows from the text and the entry keeps its meaning.
    if (!entry->keyed)
        const_cast<Entry *>(entry)->setKey(m_collator.sortKey(entry->text()));
    return entry->key();
}

const SectionedListController::EntityReaders &
SectionedListController::readersFor(const BaseObject *object, SortKeyCache *cache) const
{
    // Resolves the key paths once per entity and cache instead of once per object. The readers
    // used last are tried first, which spares a list with a single entity the search below.
    const EntityDescription *entity = object->entity();
    if (cache->lastReaders && cache->lastReaders->entity == entity)
        return *cache->lastReaders;
    for (const EntityReaders &readers : cache->readers) {
        if (readers.entity == entity)
            return *(cache->lastReaders = &readers);
    }
    const auto readerOf = [entity](const QString &path) {
        PathReader reader;
        const qsizetype dot = path.indexOf(QLatin1Char('.'));
        // Only the first step of a path is resolved. For "type.name" the reader keeps the
        // relationship type and the rest "name". If the first step is to-many or unknown the
        // reader stays empty, and readValue() follows the whole path instead.
        if (dot > 0) {
            const RelationshipDescription *rel = entity->relationship(path.left(dot));
            if (rel && !rel->toMany) {
                reader.relationship = rel;
                reader.rest = path.mid(dot + 1);
            }
        } else if (dot < 0) {
            // As BaseObject::value() looks a key up: an attribute first, a derived value last.
            reader.attribute = entity->attribute(path);
            if (!reader.attribute && !entity->relationship(path))
                reader.derived = entity->derivedProperty(path);
        }
        return reader;
    };
    EntityReaders readers;
    readers.entity = entity;
    const QStringList &paths = m_current.sortKeyPaths();
    for (const QString &path : paths)
        readers.sort.push_back(readerOf(path));
    if (!m_current.sectionKeyPath().isEmpty()) {
        readers.section = readerOf(m_current.sectionKeyPath());
        // This is -1 when the section path is not one of the sort paths. targetValues() then files
        // its value under that index, apart from those of the sort paths.
        readers.sectionSortIndex = int(paths.indexOf(m_current.sectionKeyPath()));
    }
    readers.numericLast = paths.size() >= 2 && isNumberAttribute(entity->attribute(paths.last()));
    cache->readers.push_back(std::move(readers));
    return *(cache->lastReaders = &cache->readers.back());
}

QVariant SectionedListController::readValue(const PathReader &reader, const BaseObject *object,
                                            const QString &path) const
{
    if (reader.attribute)
        return object->value(reader.attribute);
    if (reader.derived)
        return reader.derived->getter(object);
    return object->valueForKeyPath(path);
}

// The values of a key path through a to-one relationship, shared by every object with the same
// target; none without a target.
SectionedListController::TargetValues *
SectionedListController::targetValues(const PathReader &reader, int index, const BaseObject *object,
                                      SortKeyCache *cache) const
{
    const BaseObject *target = object->toOne(reader.relationship);
    if (!target)
        return nullptr;
    // The index of the path is part of the key because two paths can reach the same target and
    // read different values from it.
    TargetValues &values = cache->targets[std::make_pair(index, target)];
    if (!values.valueKnown) {
        values.value = target->valueForKeyPath(reader.rest);
        values.valueKnown = true;
    }
    return &values;
}

void SectionedListController::sortValuesForObject(const BaseObject *object, SortKeyCache *cache,
                                                  QVariantList &values) const
{
    if (!cache || m_current.hasSortValuesFunction()) {
        values = m_current.sortValuesForObject(object);
        // Targets left from the object before would otherwise be taken for this object's in
        // computeSortKey().
        if (cache)
            cache->valueTargets.clear();
        return;
    }
    // A key path through a to-one relationship (an event's type name) gives the same value for
    // every object with the same target: worked out once per target in a build.
    const QStringList &paths = m_current.sortKeyPaths();
    const EntityReaders &readers = readersFor(object, cache);
    values.clear();
    // One place per sort path, which stays null where the value is read from the object itself or
    // the relationship has no target.
    cache->valueTargets.assign(size_t(paths.size()), nullptr);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const PathReader &reader = readers.sort[size_t(i)];
        if (!reader.relationship) {
            values.append(readValue(reader, object, paths.at(i)));
            continue;
        }
        TargetValues *target = targetValues(reader, int(i), object, cache);
        cache->valueTargets[size_t(i)] = target;
        values.append(target ? target->value : QVariant());
    }
}

QVariant SectionedListController::firstSortValue(const BaseObject *object, SortKeyCache *cache) const
{
    // Reads the value that sortValuesForObject() would put first, and files it under the same
    // index 0, so a full read afterwards finds a target's value ready. There must be at least one
    // sort path.
    const QString &path = m_current.sortKeyPaths().first();
    if (!cache)
        return object->valueForKeyPath(path);
    const PathReader &reader = readersFor(object, cache).sort.front();
    if (!reader.relationship)
        return readValue(reader, object, path);
    const TargetValues *target = targetValues(reader, 0, object, cache);
    return target ? target->value : QVariant();
}

QString SectionedListController::sectionKeyForObject(const BaseObject *object, SortKeyCache *cache) const
{
    const QString &path = m_current.sectionKeyPath();
    // Without a path the key is worked out from the whole object, so it cannot be shared between
    // objects with the same target.
    if (path.isEmpty())
        return m_current.sectionKeyForObject(object);
    const EntityReaders &readers = readersFor(object, cache);
    if (!readers.section.relationship)
        return m_current.sectionKeyForValue(readValue(readers.section, object, path));
    // Shared with the sort key path it is, if it is one.
    TargetValues *target = targetValues(readers.section, readers.sectionSortIndex, object, cache);
    // An object without a target goes to the same section as one whose value is invalid.
    if (!target)
        return m_current.sectionKeyForValue(QVariant());
    if (!target->sectionKnown) {
        target->sectionKey = m_current.sectionKeyForValue(target->value);
        target->sectionKnown = true;
    }
    return target->sectionKey;
}

bool SectionedListController::hasNumericLastSortValue(const BaseObject *object, SortKeyCache *cache) const
{
    const QStringList &paths = m_current.sortKeyPaths();
    // A function that makes the sort values gives no path whose type could be looked up, and a
    // lone value is already the leading number or the text.
    if (m_current.hasSortValuesFunction() || paths.size() < 2)
        return false;
    return cache ? readersFor(object, cache).numericLast
                 : isNumberAttribute(object->entity()->attribute(paths.last()));
}

// Tells whether two keys would sort alike apart from the row id. It follows the parts of
// compareEntries(); a part added there but not here would leave a changed object in its old place.
bool SectionedListController::sameSortKey(const Entry *a, const Entry *b) const
{
    const quint8 mask = HasNumber | NumberMissing;
    if ((a->flags & mask) != (b->flags & mask) || a->number != b->number)
        return false;
    if (a->trailingFlags != b->trailingFlags || a->trailing != b->trailing)
        return false;
    if (a->hasText() != b->hasText())
        return false;
    // Ranks can be compared only if both entries have one, since those all come from the last full
    // build. A key made for a single change has no rank, so the collation keys decide there.
    return !a->hasText() || (a->flags & b->flags & Ranked ? a->rank == b->rank
                                                          : keyOf(a).compare(keyOf(b)) == 0);
}

// The one order of the list: leading number, text, trailing number, row id and finally the
// object's address. It gives 0 only for the same object, so sorting and the binary searches agree
// on a single place. The reversal comes last and turns everything round, which also brings missing
// leading values to the front.
int SectionedListController::compareEntries(const Entry *a, const Entry *b) const
{
    int c = 0;
    const bool am = a->flags & NumberMissing, bm = b->flags & NumberMissing;
    if (am != bm)
        c = am ? 1 : -1; // unknown values come last
    else if (!am && (a->flags & HasNumber) && (b->flags & HasNumber) && a->number != b->number)
        c = a->number < b->number ? -1 : 1;
    if (c == 0) {
        if (a->hasText() && b->hasText())
            c = (a->flags & b->flags & Ranked) ? (a->rank < b->rank ? -1 : (a->rank > b->rank ? 1 : 0))
                                               : keyOf(a).compare(keyOf(b));
        else if (a->hasText() != b->hasText())
            c = a->hasText() ? 1 : -1;
    }
    if (c == 0 && (a->trailingFlags | b->trailingFlags)) {
        // An entry without a trailing part is treated like one whose trailing value is missing, so
        // that entries of different entities still have a definite order.
        const bool at = a->trailingFlags & HasTrailing, bt = b->trailingFlags & HasTrailing;
        const bool am = !at || (a->trailingFlags & TrailingMissing);
        const bool bm = !bt || (b->trailingFlags & TrailingMissing);
        if (am != bm)
            c = am ? -1 : 1; // a missing last value first, as its empty text did
        else if (!am && a->trailing != b->trailing)
            c = a->trailing < b->trailing ? -1 : 1;
    }
    if (c == 0) {
        const qint64 ra = a->row, rb = b->row;
        c = ra < rb
                ? -1
                : (ra > rb ? 1 : (a->object < b->object ? -1 : (a->object > b->object ? 1 : 0)));
    }
    return m_reversed ? -c : c;
}

int SectionedListController::lowerBoundInObjects(const ObjectList &objects,
                                                 const Entry *entry) const
{
    // Finds the first object that does not come before the entry. The array holds no keys, so each
    // step looks up an entry by its object; with single changes an entry must therefore stay in
    // m_entries until its rows are gone.
    int lo = 0, hi = int(objects.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const Entry *m = entryForObject(objects[size_t(mid)]);
        if (m && compareEntries(m, entry) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int SectionedListController::lowerBoundInCandidates(const std::vector<Entry *> &candidates,
                                                    const Entry *entry) const
{
    const auto it =
        std::lower_bound(candidates.begin(), candidates.end(), entry,
                         [this](const Entry *a, const Entry *b) { return entryLess(a, b); });
    return int(it - candidates.begin());
}

// --- section slots ---------------------------------------------------------------------------

QStringList SectionedListController::sectionKeysForObject(BaseObject *object) const
{
    // Gives at least one key for each object. setSlotsOfEntry() depends on that, as it takes the
    // first slot without a test.
    if (!usesSections())
        return {SingleSectionKey};
    if (m_current.usesDelegateSectionKeys()) {
        QStringList keys;
        if (m_delegate) {
            keys = m_delegate->sectionedListControllerRequestsSectionKeysForObject(
                const_cast<SectionedListController *>(this), object);
            // A repeated key would make the object a candidate of the same slot twice.
            keys.removeDuplicates();
        }
        if (!keys.isEmpty())
            return keys;
        // If the delegate names no key, the section key function decides. If there is none, the
        // object goes to the section with the empty key, which comes last unless the order is
        // reversed.
        if (!m_current.hasSectionKeyFunction())
            return {QString()};
    }
    return {m_current.sectionKeyForObject(object)};
}

int SectionedListController::compareSectionKeys(const QString &a, const QString &b) const
{
    int c = 0;
    if (a.isEmpty() != b.isEmpty())
        c = a.isEmpty() ? 1 : -1; // the unknown section comes last
    else {
        // toLongLong() writes its success into the flag, so one key that is not a number makes the
        // pair compare as texts. As numbers, -50 comes before 900 and 900 before 1850.
        bool numbers = m_current.sectionKeysAreNumbers();
        const qint64 na = numbers ? a.toLongLong(&numbers) : 0;
        const qint64 nb = numbers ? b.toLongLong(&numbers) : 0;
        if (numbers)
            c = na < nb ? -1 : (na > nb ? 1 : 0);
        else
            c = m_collator.compare(a, b);
        // Keys that collate as equal, such as two that differ only in case, are still separate
        // sections and need a fixed order between them.
        if (c == 0)
            c = a.compare(b);
    }
    return m_reversed ? -c : c;
}

quint32 SectionedListController::slotForKey(const QString &key)
{
    const auto it = m_slotByKey.constFind(key);
    if (it != m_slotByKey.constEnd())
        return *it;
    auto slot = std::make_unique<Slot>();
    // The index the slot will get when it is appended below, so m_slots must not grow in between.
    slot->id = quint32(m_slots.size());
    slot->key = key;
    slot->section.reset(new SectionedListSection(this, key));
    slot->section->m_slot = slot->id;
    updateSectionDetails(slot.get());
    const quint32 id = slot->id;
    m_slotByKey.insert(key, id);
    // Place it among the ordered slots.
    const auto pos = std::lower_bound(m_slotOrder.begin(), m_slotOrder.end(), key,
                                      [this](quint32 other, const QString &k) {
                                          return compareSectionKeys(m_slots[other]->key, k) < 0;
                                      });
    m_slots.push_back(std::move(slot));
    const auto inserted = m_slotOrder.insert(pos, id);
    // The new slot gets its rank here and those after it move up by one. The order among the older
    // slots does not change, so m_visibleSections remains sorted by rank.
    for (auto i = inserted; i != m_slotOrder.end(); ++i)
        m_slots[*i]->rank = int(i - m_slotOrder.begin());
    return id;
}

void SectionedListController::updateSectionDetails(Slot *slot)
{
    SectionedListSection *s = slot->section.get();
    // The key alone does not decide: with sections on, an object's own section key could be the
    // same text and would need a name.
    if (slot->key == SingleSectionKey && !usesSections()) {
        s->m_sectionName.clear();
        s->m_highlighted = false;
        return;
    }
    QString name;
    if (m_delegate)
        name = m_delegate->sectionedListControllerRequestsSectionNameForSectionKey(this, slot->key);
    // A null name asks for the standard one. An empty name from the delegate is kept.
    if (name.isNull())
        name = m_current.sectionNameForSectionKey(slot->key);
    s->m_sectionName = name;
    s->m_highlighted =
        m_delegate &&
        m_delegate->sectionedListControllerRequestsSectionHighlightedForSectionKey(this, slot->key);
}

std::vector<quint32> SectionedListController::slotsOfEntry(const Entry *entry) const
{
    // The first slot is stored in the entry and the table holds only further ones, so an object in
    // one section needs no table entry. The result is a copy, which lets callers keep the old
    // slots while they assign new ones.
    std::vector<quint32> out{entry->slot};
    const auto it = m_extraSlots.constFind(entry);
    if (it != m_extraSlots.constEnd())
        out.insert(out.end(), it->begin(), it->end());
    return out;
}

void SectionedListController::setSlotsOfEntry(Entry *entry, const std::vector<quint32> &slotIds)
{
    entry->slot = slotIds.front();
    if (slotIds.size() > 1)
        m_extraSlots.insert(entry, std::vector<quint32>(slotIds.begin() + 1, slotIds.end()));
    else
        m_extraSlots.remove(entry);
}

int SectionedListController::visibleIndexForSlot(const Slot *slot) const
{
    // The visible sections are a part of m_slotOrder in the same order, so the rank finds the
    // place by binary search.
    if (!slot || !slot->visible)
        return NotFound;
    const auto it = std::lower_bound(m_visibleSections.begin(), m_visibleSections.end(), slot->rank,
                                     [this](const SectionedListSection *s, int rank) {
                                         return m_slots[s->m_slot]->rank < rank;
                                     });
    if (it == m_visibleSections.end() || (*it)->m_slot != slot->id)
        return NotFound;
    return int(it - m_visibleSections.begin());
}

// --- filters -------------------------------------------------------------------------------

bool SectionedListController::passesFetch(const BaseObject *object) const
{
    // Given objects may be null or of another entity, so they take this fuller test first.
    return object && object->isKindOfEntity(m_entityName) && passesFetchOfEntity(object);
}

bool SectionedListController::passesFetchOfEntity(const BaseObject *object) const
{
    if (object->isDeleted())
        return false;
    for (const Predicate &p : m_fetchPredicates) {
        if (!p.evaluate(object))
            return false;
    }
    return true;
}

void SectionedListController::updateCombinedFilter()
{
    std::vector<Predicate> parts = m_filterPredicates;
    if (m_filtersContainer)
        parts.push_back(m_filtersContainer->filterPredicate());
    if (m_scopeFiltersContainer)
        parts.push_back(m_scopeFiltersContainer->filterPredicate());
    // Kept for the next change of the search, which compares against them to tell a narrower
    // search from a different one.
    m_searchWords = m_searchOptions ? m_searchOptions->searchWords() : QStringList();
    m_searchKeyPaths = m_searchOptions ? m_searchOptions->searchKeyPaths() : QStringList();
    if (m_searchOptions && m_searchOptions->isSearching())
        parts.push_back(m_searchOptions->searchPredicate());
    // Parts that accept everything are dropped. A list without real filters thus ends up with a
    // filter of kind True, which passesFilters() answers without evaluating the object.
    parts.erase(
        std::remove_if(parts.begin(), parts.end(),
                       [](const Predicate &p) { return p.kind() == Predicate::Kind::True; }),
        parts.end());
    if (parts.empty())
        m_combinedFilter = Predicate::truePredicate();
    else
        m_combinedFilter = parts.size() == 1 ? parts.front() : Predicate::andOf(parts);
}

bool SectionedListController::passesFilters(const BaseObject *object, const Predicate &filter) const
{
    return filter.kind() == Predicate::Kind::True || filter.evaluate(object);
}

// --- building ------------------------------------------------------------------------------

void SectionedListController::ensureBuilt() const
{
    // Lets const readers build the list on first use. rebuild() sets m_built before it turns to
    // the selection, so the reading methods called from there do not start another build.
    if (!m_built && !m_tornDown)
        const_cast<SectionedListController *>(this)->rebuild(true, true, false);
}

// Builds in a fixed order in which each step uses the one before: entries, sort keys, Listed
// flags, then slots and sorting. refetch makes the entries anew, recomputeKeys makes new keys for
// entries that are kept, and push informs the connector and the delegate.
void SectionedListController::rebuild(bool refetch, bool recomputeKeys, bool push)
{
    if (m_tornDown)
        return;
    const bool fresh = refetch || !m_built;
    if (fresh) {
        // The slots still point to the old entries until assignSlotsAndSort() clears them, so
        // nothing up to there may read the sections.
        m_entries.clear();
        m_extraSlots.clear();
        m_entryPool.clear();
        m_freeEntries.clear();
        ObjectList source;
        if (m_mode == FetchListControllerMode)
            source = m_context ? m_context->allObjectsOfEntity(m_entityName) : ObjectList();
        else
            source = m_givenObjects;
        m_entries.reserve(qsizetype(source.size()));
        // The context's objects of the entity are of the entity and each there once.
        const bool fetched = m_mode == FetchListControllerMode;
        for (BaseObject *o : source) {
            if (fetched ? passesFetchOfEntity(o) : passesFetch(o) && !m_entries.contains(o))
                newEntry(o);
        }
        recomputeKeys = true;
    }
    // Each object's section key is read while its sort key is, in one pass over the objects.
    std::vector<QString> sectionKeys;
    const bool oneSectionKeyEach = usesSections() && !m_current.usesDelegateSectionKeys();
    if (recomputeKeys) {
        SortKeyCache cache;
        const QStringList keyed = m_keyedSortKeyPaths;
        if (oneSectionKeyEach)
            sectionKeys.resize(m_entryPool.size());
        size_t i = 0;
        for (Entry &e : m_entryPool) {
            if (e.object) {
                // A fresh build has no text that could be kept and passes null. Otherwise the
                // paths behind the present texts are handed over for comparison.
                computeSortKey(&e, &cache, fresh ? nullptr : &keyed);
                if (oneSectionKeyEach)
                    sectionKeys[i] = sectionKeyForObject(e.object, &cache);
            }
            // Freed entries count too. assignSlotsAndSort() walks the pool in the same way and
            // finds each section key by this position.
            ++i;
        }
        m_keyedSortKeyPaths = m_current.sortKeyPaths();
        // Every key of this build came from the one cache: their places are comparable.
        rankEntries(cache);
    }
    updateCombinedFilter();
    listEntriesByFilter();
    assignSlotsAndSort(sectionKeys.empty() ? nullptr : &sectionKeys);
    m_built = true;
    if (push) {
        pushReloadData();
        afterChanges(true);
    } else {
        // No reload is pushed on this way: setListConnector() sends its own after the build, and a
        // plain reader gets the finished list.
        if (!m_objectsToSelectAfterReload.empty())
            selectWishedObjects();
        normalizeSelection(false);
    }
}

void SectionedListController::listEntriesByFilter()
{
    // Sets the flags outright and pushes nothing, so the caller has to build the sections again
    // afterwards.
    for (Entry &e : m_entryPool) {
        if (!e.object)
            continue;
        if (passesFilters(e.object, m_combinedFilter))
            e.flags |= Listed;
        else
            e.flags &= quint8(~Listed);
    }
}

void SectionedListController::assignSlotsAndSort(const std::vector<QString> *sectionKeys)
{
    m_visibleSections.clear();
    m_slots.clear();
    m_slotByKey.clear();
    m_slotOrder.clear();
    m_extraSlots.clear();
    if (!usesSections())
        slotForKey(SingleSectionKey);
    const bool single = !usesSections();
    std::vector<quint32> ids;
    size_t index = 0;
    for (Entry &e : m_entryPool) {
        const size_t at = index++;
        if (!e.object)
            continue;
        if (single) {
            e.slot = 0;
            m_slots[0]->candidates.push_back(&e);
            continue;
        }
        ids.clear();
        // Prepared keys are one per object. Without them each object is asked for its keys here,
        // and it may go into several slots.
        if (sectionKeys && at < sectionKeys->size()) {
            ids.push_back(slotForKey((*sectionKeys)[at]));
        } else {
            for (const QString &key : sectionKeysForObject(e.object))
                ids.push_back(slotForKey(key));
        }
        setSlotsOfEntry(&e, ids);
        for (quint32 id : ids)
            m_slots[id]->candidates.push_back(&e);
    }
    const bool packed = sortsByPackedKeys();
    std::vector<PackedKey> keys;
    for (const std::unique_ptr<Slot> &slot : m_slots) {
        std::vector<Entry *> &candidates = slot->candidates;
        // These arrays last as long as the slots do, so the spare room left from growing is given
        // back.
        candidates.shrink_to_fit();
        if (!packed) {
            std::sort(candidates.begin(), candidates.end(),
                      [this](const Entry *a, const Entry *b) { return entryLess(a, b); });
            continue;
        }
        keys.clear();
        keys.reserve(candidates.size());
        for (Entry *e : candidates)
            keys.push_back(packedKey(e));
        // Packed keys know nothing of m_reversed, unlike compareEntries(), so the arguments are
        // swapped to sort downwards.
        if (m_reversed)
            std::sort(keys.begin(), keys.end(), [](const PackedKey &a, const PackedKey &b) { return b < a; });
        else
            std::sort(keys.begin(), keys.end());
        for (size_t i = 0; i < keys.size(); ++i)
            candidates[i] = keys[i].entry;
    }
    rebuildVisibleSections();
}

// compareEntries() compares the parts of two keys one after the other; when the entries of a
// build differ only in ways the parts can say as numbers (every text key placed among the
// build's keys, and a leading number either on every entry or on none but the missing ones),
// the same order comes from comparing those numbers in one go, without reaching into the
// entries.
bool SectionedListController::sortsByPackedKeys() const
{
    // The two bits collect what has been seen, and 3 means that some entries have a leading number
    // and others none. A packed key writes 0 for none, which could not be told from a real 0, so
    // such a list is sorted with compareEntries().
    int leading = 0; // 1: entries with a leading number seen, 2: entries without one seen
    for (const Entry &e : m_entryPool) {
        if (!e.object)
            continue;
        if (e.hasText() && !(e.flags & Ranked))
            return false;
        if (!(e.flags & NumberMissing))
            leading |= (e.flags & HasNumber) ? 1 : 2;
        if (leading == 3)
            return false;
    }
    return true;
}

SectionedListController::PackedKey SectionedListController::packedKey(Entry *e)
{
    PackedKey key;
    // Unknown leading values last; a text after none; a missing trailing value first. Parts
    // an entry does not have count as zero, as compareEntries() passes them over.
    key.missing = e->flags & NumberMissing;
    key.number = !key.missing && (e->flags & HasNumber) ? e->number : 0;
    key.text = e->hasText();
    key.rank = key.text ? e->rank : 0;
    key.trailing = (e->trailingFlags & HasTrailing) && !(e->trailingFlags & TrailingMissing);
    key.trailingNumber = key.trailing ? e->trailing : 0;
    key.row = e->row;
    key.object = e->object;
    key.entry = e;
    return key;
}

// Rebuilds every section's listed objects from its candidates and the Listed flags.
void SectionedListController::rebuildVisibleSections()
{
    m_visibleSections.clear();
    const bool single = !usesSections();
    for (quint32 id : m_slotOrder) {
        Slot *slot = m_slots[id].get();
        ObjectList &objects = slot->section->m_objects;
        const auto listed = std::count_if(slot->candidates.begin(), slot->candidates.end(),
                                          [](const Entry *e) { return e->flags & Listed; });
        // Counting first and filling a new array gives the section exactly the room it needs,
        // instead of what an earlier, longer list had reserved.
        ObjectList fresh;
        fresh.reserve(size_t(listed));
        for (Entry *e : slot->candidates) {
            if (e->flags & Listed)
                fresh.push_back(e->object);
        }
        objects.swap(fresh);
        // Without grouping the one section stays visible, so an empty list has one section with no
        // rows.
        slot->visible = single || !objects.empty();
        if (slot->visible)
            m_visibleSections.push_back(slot->section.get());
    }
}

void SectionedListController::refilter(bool narrowOnly)
{
    if (m_tornDown || !m_built)
        return;
    // From here until applyListedChanges() is done, NewListed holds the wanted state while Listed
    // goes on describing what the arrays contain.
    updateCombinedFilter();
    for (Entry &e : m_entryPool) {
        if (!e.object)
            continue;
        bool listed;
        if (narrowOnly && !(e.flags & Listed))
            listed = false;
        else
            listed = passesFilters(e.object, m_combinedFilter);
        if (listed)
            e.flags |= NewListed;
        else
            e.flags &= quint8(~NewListed);
    }
    applyListedChanges();
}

// Moves every entry from its Listed state to its NewListed state: removals from the back,
// then insertions from the front, so that every push is valid at the moment it is made.
void SectionedListController::applyListedChanges()
{
    int changes = 0;
    for (const Entry &e : m_entryPool) {
        if (e.object && bool(e.flags & Listed) != bool(e.flags & NewListed))
            ++changes;
    }
    auto commitFlags = [this] {
        for (Entry &e : m_entryPool) {
            if (!e.object)
                continue;
            if (e.flags & NewListed)
                e.flags |= Listed;
            else
                e.flags &= quint8(~Listed);
        }
    };
    // The rows stay as they are, but the search text quoted in the message for an empty list may
    // have changed.
    if (changes == 0) {
        updateEmptyListInformativeString();
        return;
    }
    // Without a connector there is nobody to follow single steps, and filling each section once
    // does the job of moving the rows one by one.
    if (!m_connector || changes > reloadThresholdForRowCount(numberOfListedObjects())) {
        commitFlags();
        rebuildVisibleSections();
        pushReloadData();
        afterChanges(false);
        return;
    }
    beginUpdates(changes);
    for (int vi = int(m_visibleSections.size()) - 1; vi >= 0; --vi) {
        SectionedListSection *section = m_visibleSections[size_t(vi)];
        Slot *slot = m_slots[section->m_slot].get();
        for (int i = section->numberOfObjects() - 1; i >= 0; --i) {
            const Entry *e = entryForObject(section->m_objects[size_t(i)]);
            if (!(e->flags & NewListed))
                pushRemoveObject(slot, i);
        }
        // A section that is about to receive objects stays although it may be empty for the
        // moment. Removing it would only make the loop below insert it again.
        const bool keepsObjects = std::any_of(slot->candidates.begin(), slot->candidates.end(),
                                              [](const Entry *e) { return e->flags & NewListed; });
        if (!keepsObjects)
            pushRemoveSectionIfEmpty(slot);
    }
    for (size_t r = 0; r < m_slotOrder.size(); ++r) {
        Slot *slot = m_slots[m_slotOrder[r]].get();
        // Counts the wanted objects passed so far, which is the row the next one belongs in, since
        // the unwanted ones are gone already. With candidates A, B and C, where B is new, A raises
        // it to 1, B is inserted at 1, and C then stands at 2.
        int position = 0;
        for (Entry *e : slot->candidates) {
            if (!(e->flags & NewListed))
                continue;
            if (!(e->flags & Listed)) {
                pushInsertSectionIfNeeded(slot);
                pushInsertObject(slot, e, position);
            }
            ++position;
        }
    }
    // The flags follow only now because the loops above recognise new rows by Listed and NewListed
    // being different.
    commitFlags();
    endUpdates();
    afterChanges(false);
}

// --- pushing -------------------------------------------------------------------------------

void SectionedListController::beginUpdates(int estimate)
{
    // Nested updates reach the connector as one, because only the outermost begin and end are
    // passed on. Each call needs its endUpdates(), or the connector would not hear of the end.
    if (m_updateDepth++ == 0 && m_connector)
        m_connector->beginUpdatesWithEstimatedChangedRowCount(estimate);
}

void SectionedListController::endUpdates()
{
    if (--m_updateDepth == 0 && m_connector)
        m_connector->endUpdates();
}

void SectionedListController::pushReloadData()
{
    if (m_connector)
        m_connector->reloadData();
}

void SectionedListController::pushInsertSectionIfNeeded(Slot *slot)
{
    if (slot->visible)
        return;
    // The slot is not visible yet, so visibleIndexForSlot() would not find it. The same search by
    // rank gives the place it is going to have.
    const auto it = std::lower_bound(m_visibleSections.begin(), m_visibleSections.end(), slot->rank,
                                     [this](const SectionedListSection *s, int rank) {
                                         return m_slots[s->m_slot]->rank < rank;
                                     });
    const int index = int(it - m_visibleSections.begin());
    if (m_connector)
        m_connector->willInsertSection(slot->section.get());
    m_visibleSections.insert(it, slot->section.get());
    slot->visible = true;
    if (m_connector)
        m_connector->didInsertSection(slot->section.get(), index);
}

void SectionedListController::pushRemoveSectionIfEmpty(Slot *slot)
{
    if (!slot->visible || slot->section->numberOfObjects() > 0 || !usesSections())
        return;
    const int index = visibleIndexForSlot(slot);
    if (index == NotFound)
        return;
    if (m_connector)
        m_connector->willRemoveSection(slot->section.get());
    m_visibleSections.erase(m_visibleSections.begin() + index);
    slot->visible = false;
    if (m_connector)
        m_connector->didRemoveSection(slot->section.get(), index);
}

void SectionedListController::pushInsertObject(Slot *slot, Entry *entry, int index)
{
    ObjectList &objects = slot->section->m_objects;
    // The clamp keeps the insertion inside the array but does not put the object in order; the
    // caller answers for the right place.
    index = std::clamp(index, 0, int(objects.size()));
    if (m_connector)
        m_connector->willInsertObject(entry->object);
    objects.insert(objects.begin() + index, entry->object);
    if (m_connector)
        m_connector->didInsertObject(entry->object, {visibleIndexForSlot(slot), index});
}

void SectionedListController::pushRemoveObject(Slot *slot, int index)
{
    ObjectList &objects = slot->section->m_objects;
    if (index < 0 || index >= int(objects.size()))
        return;
    BaseObject *object = objects[size_t(index)];
    // Taken before the row is erased: both pushes name the place where the row was. The section is
    // still visible here, since callers remove an empty one afterwards.
    const SectionedListIndexPath path{visibleIndexForSlot(slot), index};
    if (m_connector)
        m_connector->willRemoveObject(object, path);
    objects.erase(objects.begin() + index);
    if (m_connector)
        m_connector->didRemoveObject(object, path);
}

void SectionedListController::pushMoveObject(Slot *from, Slot *to, Entry *entry, int fromIndex)
{
    // A new target section goes in before the source path is taken, so that the path already
    // counts it. If the object is in section 2 and the new section goes in at 1, the move starts
    // from section 3.
    if (from != to)
        pushInsertSectionIfNeeded(to);
    const SectionedListIndexPath fromPath{visibleIndexForSlot(from), fromIndex};
    if (m_connector)
        m_connector->willMoveObject(entry->object, fromPath);
    ObjectList &source = from->section->m_objects;
    source.erase(source.begin() + fromIndex);
    ObjectList &target = to->section->m_objects;
    // The entry must have its new key by now. The search runs after the erase, so the result is
    // the final row even within one section: in A B C D, with A moving between C and D, the row
    // goes from 0 to 2.
    const int toIndex = lowerBoundInObjects(target, entry);
    target.insert(target.begin() + toIndex, entry->object);
    if (m_connector)
        m_connector->didMoveObject(entry->object, fromPath, {visibleIndexForSlot(to), toIndex});
    // An emptied source section goes last, because the paths of the move still count it.
    if (from != to)
        pushRemoveSectionIfEmpty(from);
}

void SectionedListController::insertCandidate(Entry *entry)
{
    for (quint32 id : slotsOfEntry(entry)) {
        std::vector<Entry *> &c = m_slots[id]->candidates;
        c.insert(c.begin() + lowerBoundInCandidates(c, entry), entry);
    }
}

void SectionedListController::removeCandidate(Entry *entry)
{
    for (quint32 id : slotsOfEntry(entry)) {
        std::vector<Entry *> &c = m_slots[id]->candidates;
        // Works by the key and slots under which the entry was inserted, so it has to run before
        // either changes. If the search does not find the entry, the whole array is gone through,
        // so that no pointer to it stays behind.
        const int i = lowerBoundInCandidates(c, entry);
        if (i < int(c.size()) && c[size_t(i)] == entry)
            c.erase(c.begin() + i);
        else
            c.erase(std::remove(c.begin(), c.end(), entry), c.end());
    }
}

// --- following the context -----------------------------------------------------------------

void SectionedListController::contextObjectsDidChange(const Notification &notification)
{
    if (m_tornDown)
        return;
    const ObjectList deleted =
        ManagedObjectContext::objectsForKey(notification, ManagedObjectContext::DeletedObjectsKey);
    const bool scopeGone =
        m_scope && std::find(deleted.begin(), deleted.end(), m_scope) != deleted.end();
    // Done even before the first build, because the given objects are held from the moment they
    // are set and a later build would start from them.
    if (m_mode == ObjectListControllerMode && !deleted.empty() && !m_givenObjects.empty()) {
        const QSet<BaseObject *> gone(deleted.begin(), deleted.end());
        m_givenObjects.erase(std::remove_if(m_givenObjects.begin(), m_givenObjects.end(),
                                            [&](BaseObject *o) { return gone.contains(o); }),
                             m_givenObjects.end());
    }
    // There are no entries to adjust yet, and the first read takes the objects as they are then.
    if (!m_built) {
        if (scopeGone)
            setScope(nullptr);
        return;
    }
    const ObjectList inserted =
        ManagedObjectContext::objectsForKey(notification, ManagedObjectContext::InsertedObjectsKey);
    const ObjectList updated =
        ManagedObjectContext::objectsForKey(notification, ManagedObjectContext::UpdatedObjectsKey);

    std::vector<Entry *> gone;
    for (BaseObject *o : deleted) {
        if (Entry *e = entryForObject(o))
            gone.push_back(e);
    }
    std::vector<BaseObject *> added;
    std::vector<Entry *> changed;
    QSet<const BaseObject *> handled;
    // Marked as handled first, so an object that is reported as deleted and updated is not treated
    // as changed as well.
    for (Entry *e : gone)
        handled.insert(e->object);
    // Each object is handled once.
    auto consider = [&](BaseObject *o) {
        if (handled.contains(o))
            return;
        handled.insert(o);
        // An object with an entry counts as changed even if it fails the fetch rules by now; that
        // is tested when the change is applied. An unknown object can join a fetching list, while
        // a list of given objects ignores it.
        if (Entry *e = entryForObject(o))
            changed.push_back(e);
        else if (m_mode == FetchListControllerMode && passesFetch(o))
            added.push_back(o);
    };
    // A listed object's keys and look may come from the objects it is related to (a family's
    // name from its partners, an event's place name from its place), which change without it.
    const EntityDescription *listEntity = ModelSchema::instance().entity(m_entityName);
    auto considerRelated = [&](BaseObject *o) {
        if (!listEntity || o->isDeleted())
            return;
        for (const RelationshipDescription &r : o->entity()->relationships()) {
            // Only a relationship to the list's entity, a parent or a sub-entity of it can lead to
            // an object with an entry here.
            if (!r.target || !(r.target->isKindOf(listEntity) || listEntity->isKindOf(r.target)))
                continue;
            if (r.toMany) {
                for (BaseObject *t : o->toMany(&r)) {
                    if (!handled.contains(t) && entryForObject(t))
                        consider(t);
                }
            } else if (BaseObject *t = o->toOne(&r);
                       t && !handled.contains(t) && entryForObject(t)) {
                consider(t);
            }
        }
    };
    for (BaseObject *o : inserted)
        consider(o);
    for (BaseObject *o : updated)
        consider(o);
    for (BaseObject *o : updated)
        considerRelated(o);
    if (gone.empty() && added.empty() && changed.empty()) {
        if (scopeGone)
            setScope(nullptr);
        return;
    }

    const int estimate = int(gone.size() + added.size() + changed.size());
    const bool hasSlots = usesSections();
    // Without a view the same single changes apply; only a large batch is cheaper as a reload.
    if (estimate > reloadThresholdForRowCount(numberOfListedObjects())) {
        // Too much for single pushes: apply it all and reload once.
        for (Entry *e : gone)
            freeEntry(e);
        // The freed entries remain in the old arrays until assignSlotsAndSort() makes these anew.
        // The cache shares texts and keys within the batch but no ranks are given out, so the new
        // keys are compared with the ranked entries by collation key.
        SortKeyCache cache;
        for (Entry *e : changed) {
            if (passesFetch(e->object))
                computeSortKey(e, &cache);
            else
                freeEntry(e);
        }
        for (BaseObject *o : added)
            computeSortKey(newEntry(o), &cache);
        listEntriesByFilter();
        assignSlotsAndSort();
        pushReloadData();
        if (scopeGone)
            setScope(nullptr);
        afterChanges(false);
        return;
    }

    // reloadObject() belongs outside an update, so rows that only need drawing again are collected
    // and sent after endUpdates().
    std::vector<BaseObject *> toReload;
    beginUpdates(estimate);
    // Takes the entry's rows out of its sections by its present key and slots, so it has to run
    // before either changes. insertListed() is the counterpart for the time after the change.
    auto removeListed = [this](Entry *e) {
        if (!(e->flags & Listed))
            return;
        for (quint32 id : slotsOfEntry(e)) {
            Slot *slot = m_slots[id].get();
            const int i = indexOfObjectInSection(slot->section.get(), e->object);
            if (i != NotFound)
                pushRemoveObject(slot, i);
            pushRemoveSectionIfEmpty(slot);
        }
    };
    auto insertListed = [this](Entry *e) {
        if (!(e->flags & Listed))
            return;
        for (quint32 id : slotsOfEntry(e)) {
            Slot *slot = m_slots[id].get();
            pushInsertSectionIfNeeded(slot);
            pushInsertObject(slot, e, lowerBoundInObjects(slot->section->m_objects, e));
        }
    };
    auto assignSlots = [this, hasSlots](Entry *e) {
        if (!hasSlots) {
            e->slot = m_slotByKey.value(SingleSectionKey);
            return;
        }
        std::vector<quint32> ids;
        for (const QString &key : sectionKeysForObject(e->object))
            ids.push_back(slotForKey(key));
        setSlotsOfEntry(e, ids);
    };

    // The order matters: rows are found through the entry, which freeEntry() removes from the map.
    for (Entry *e : gone) {
        removeListed(e);
        removeCandidate(e);
        freeEntry(e);
    }
    for (BaseObject *o : added) {
        Entry *e = newEntry(o);
        computeSortKey(e);
        assignSlots(e);
        // Set before insertListed(), which passes over entries without the flag. The entry becomes
        // a candidate either way, so that a later filter change can list it.
        if (passesFilters(o, m_combinedFilter))
            e->flags |= Listed;
        insertCandidate(e);
        insertListed(e);
    }
    for (Entry *e : changed) {
        // An update can make an object fail the fetch rules. It then leaves the list like a
        // deleted one, candidates included.
        if (!passesFetch(e->object)) {
            removeListed(e);
            removeCandidate(e);
            freeEntry(e);
            continue;
        }
        // The new key is made in a separate entry, so that e keeps the one its rows are sorted by
        // until they have been found. This entry has no row id, which sameSortKey() does not look
        // at.
        Entry fresh;
        fresh.object = e->object;
        computeSortKey(&fresh);
        const std::vector<quint32> oldSlots = slotsOfEntry(e);
        std::vector<quint32> newSlots;
        if (hasSlots) {
            for (const QString &key : sectionKeysForObject(e->object))
                newSlots.push_back(slotForKey(key));
        } else {
            newSlots = oldSlots;
        }
        const bool wasListed = e->flags & Listed;
        const bool nowListed = passesFilters(e->object, m_combinedFilter);
        const bool keysSame = sameSortKey(e, &fresh) && newSlots == oldSlots;
        // Nothing moves, but the row may show a changed value, so a listed one is read again
        // later. An unlisted one needs nothing.
        if (keysSame && wasListed == nowListed) {
            if (nowListed)
                toReload.push_back(e->object);
            continue;
        }
        // A move has one row before and one row after. An object that appears, disappears or
        // stands in several sections is taken out and put in again below.
        if (wasListed && nowListed && oldSlots.size() == 1 && newSlots.size() == 1) {
            Slot *from = m_slots[oldSlots.front()].get();
            Slot *to = m_slots[newSlots.front()].get();
            const int fromIndex = indexOfObjectInSection(from->section.get(), e->object);
            removeCandidate(e);
            e->adoptKey(fresh);
            setSlotsOfEntry(e, newSlots);
            insertCandidate(e);
            if (fromIndex == NotFound) {
                // Not where its old key says: cannot be expressed as a move. Sort everything
                // again and reload once.
                endUpdates();
                for (Entry *c : changed) {
                    if (c->object)
                        computeSortKey(c);
                }
                listEntriesByFilter();
                assignSlotsAndSort();
                pushReloadData();
                if (scopeGone)
                    setScope(nullptr);
                afterChanges(false);
                return;
            }
            // The row has not been moved yet, so its old neighbours can be compared with its new
            // key. At either end of the section the missing neighbour counts as being in order.
            const ObjectList &objects = from->section->m_objects;
            const bool afterPrevious =
                fromIndex == 0 ||
                compareEntries(entryForObject(objects[size_t(fromIndex - 1)]), e) < 0;
            const bool beforeNext =
                fromIndex + 1 >= int(objects.size()) ||
                compareEntries(e, entryForObject(objects[size_t(fromIndex + 1)])) < 0;
            if (from == to && afterPrevious && beforeNext) {
                // Still between the same neighbours.
                toReload.push_back(e->object);
                continue;
            }
            pushMoveObject(from, to, e, fromIndex);
            continue;
        }
        // Out by the old key and slots, then back in by the new ones. The Listed flag changes in
        // between, because removeListed() goes by the old state and insertListed() by the new one.
        removeListed(e);
        removeCandidate(e);
        e->adoptKey(fresh);
        e->flags = quint8((e->flags & ~Listed) | (nowListed ? Listed : 0));
        setSlotsOfEntry(e, newSlots);
        insertCandidate(e);
        insertListed(e);
    }
    endUpdates();
    if (m_connector) {
        for (BaseObject *o : toReload)
            m_connector->reloadObject(o);
    }
    // Dropping a deleted scope refilters the list and may push changes of its own, so it waits
    // until this update is closed.
    if (scopeGone)
        setScope(nullptr);
    afterChanges(false);
}
