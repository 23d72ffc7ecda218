/*
 * Shows the log of database changes as a two-level list of entries and sub-entries that can be
 * searched, filtered, sorted, revealed and purged. Changes reported by the managed object context
 * are noted in an entry index; after a short delay refetch brings the index up to date, asks it
 * for the matching entries and hands them to the outline model. Search text and options reach the
 * same refetch through rebuildFilterPredicate. The index holds plain object pointers, so changes
 * must be noted before it is queried again. A further timer reads names and values in slices,
 * which leaves less work for the first search.
 */
#include "research/ChangeLogPane.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/PlaceholderView.h"
#include "core/database/DatabaseChangesController.h"
#include "core/database/Question.h"
#include "core/model/EntityDescription.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Predicate.h"
#include "core/panes/BaseOptionsController.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/OptionsPresenter.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/CommonColorsHelper.h"
#include "platform/GraphicsAdditions.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key));
}

// The colour is drawn into the image, so eventFilter has to ask for a new icon when the palette
// changes.
QImage placeholderIcon()
{
    return GraphicsAdditions::imageTintedWithColor(
        ImageCatalog::imageNamed(QStringLiteral("ChangeLogMaskIcon"), QSize(64, 64)),
        CommonColorsHelper::secondaryLabelColor());
}

QString entityTitle(const QString &entityName)
{
    // Kinds without a name of their own show their entity name.
    return L10n::localizedString(QStringLiteral("app"), QStringLiteral("_ChangeLogPane_Entity_") + entityName,
                                 entityName, QString());
}

} // namespace

// --- entry index ------------------------------------------------------------------------

bool ChangeLogPane_EntryIndex::lookUpAttributes(const BaseObject *entry)
{
    // The attributes are looked up from the first entry seen and kept, even through clear, to read
    // later entries without a search by name. False means that one of the three is missing;
    // callers then leave the entry out.
    if (!m_dateAttribute) {
        const EntityDescription *entity = entry->entity();
        m_dateAttribute = entity->attribute(QStringLiteral("date"));
        m_nameAttribute = entity->attribute(QStringLiteral("objectDescriptionText"));
        m_entityAttribute = entity->attribute(QStringLiteral("objectEntityName"));
    }
    return m_dateAttribute && m_nameAttribute && m_entityAttribute;
}

// Gives equal names one number, which is their place in m_foldedNames, so a name shared by many
// entries is folded and searched once. If the first two entries are both about "Anna Berg", both
// get number 0. The lookup uses the text before folding, so "anna berg" gets a number of its own.
int ChangeLogPane_EntryIndex::nameNumber(const BaseObject *entry)
{
    const QString *text = entry->stringAttribute(m_nameAttribute);
    if (!text)
        return NoName;
    auto it = m_nameNumbers.constFind(*text);
    if (it == m_nameNumbers.cend()) {
        // The number is the size before the folded name is appended; swapping the two steps would
        // make it point one place too far.
        it = m_nameNumbers.insert(*text, int(m_foldedNames.size()));
        m_foldedNames.push_back(
            Predicate::foldText(*text, Predicate::CaseInsensitive | Predicate::DiacriticInsensitive));
    }
    return *it;
}

// Reads up to count names, then spends what is left on values, and returns true once nothing is
// unread. With a count of 100 and 60 unread names, 40 are left over, which pays for the values of
// 10 entries. A count of 0 reads nothing and just reports the state.
bool ChangeLogPane_EntryIndex::readSomeNames(int count)
{
    const int left = readNames(count);
    // The values after the names; an entry has several, so fewer of them in one go.
    int values = left / 4;
    const size_t valueStart = m_valueCursor;
    for (size_t i = 0; i < m_rows.size() && m_unreadValueRows > 0 && values > 0; ++i) {
        // The search starts at the row read last and wraps round, so a slice need not pass over
        // all the finished rows before it. With five rows and the cursor at 3 the order is 3, 4,
        // 0, 1, 2.
        const size_t at = (valueStart + i) % m_rows.size();
        if (m_rows[at].valuesRead)
            continue;
        readValues(m_rows[at]);
        --values;
        m_valueCursor = at;
    }
    return m_unnamedRows == 0 && m_unreadValueRows == 0;
}

// Returns the part of count that was not used. The unread counter ends the loop early, so a call
// with nothing left to read costs no pass over the rows.
int ChangeLogPane_EntryIndex::readNames(int count)
{
    const size_t start = m_nameCursor;
    for (size_t i = 0; i < m_rows.size() && m_unnamedRows > 0 && count > 0; ++i) {
        const size_t at = (start + i) % m_rows.size();
        if (m_rows[at].name != NameNotRead)
            continue;
        m_rows[at].name = nameNumber(m_rows[at].entry);
        --m_unnamedRows;
        --count;
        m_nameCursor = at;
    }
    return count;
}

// Needs lookUpAttributes to have succeeded. The new row is counted as having unread values at
// once, so the caller must either store it or hand it to forgetRow. Without a name it must also be
// counted in m_unnamedRows, which rebuild does for its rows together.
ChangeLogPane_EntryIndex::Row ChangeLogPane_EntryIndex::rowFor(BaseObject *entry, bool withName)
{
    Row row;
    row.entry = entry;
    // Entries without a date sort before every other, as the fetch's sorting puts them.
    if (!entry->dateAttributeMSecs(m_dateAttribute, &row.date))
        row.date = std::numeric_limits<qint64>::min();
    row.name = withName ? nameNumber(entry) : NameNotRead;
    ++m_unreadValueRows;
    const QString *entityName = entry->stringAttribute(m_entityAttribute);
    row.kind = !entityName                             ? OtherKind
               : *entityName == QLatin1String("Person") ? PersonKind
               : *entityName == QLatin1String("Family") ? FamilyKind
               : *entityName == QLatin1String("Source") ? SourceKind
                                                        : OtherKind;
    // The highest row ID seen lets bringUpToDate tell a new entry from one that may already be
    // listed.
    m_lastRowID = std::max(m_lastRowID, entry->rowID());
    return row;
}

// Appends the numbers of an entry's values to m_valueRefs, where the row keeps just a start and a
// count. Values are numbered like names, so equal texts share one folded copy. When an entry is
// read anew its old numbers stay behind unused until clear empties the list.
void ChangeLogPane_EntryIndex::readValues(Row &row)
{
    if (row.valuesRead)
        return;
    row.valuesRead = true;
    --m_unreadValueRows;
    row.valuesAt = quint32(m_valueRefs.size());
    const ObjectList &subs = row.entry->toMany(QStringLiteral("subEntries"));
    // An entry without sub-entries cannot supply the attributes, so they are looked up at the
    // first sub-entry met and kept from then on.
    if (!subs.empty() && !m_oldValueAttribute) {
        const EntityDescription *entity = subs.front()->entity();
        m_keyAttribute = entity->attribute(QStringLiteral("key"));
        m_oldValueAttribute = entity->attribute(QStringLiteral("oldValue"));
        m_newValueAttribute = entity->attribute(QStringLiteral("newValue"));
    }
    for (BaseObject *sub : subs) {
        // Codes (a gender) are looked for by the names they show.
        const QString *key = sub->stringAttribute(m_keyAttribute);
        const bool coded = key && *key == QLatin1String("gender");
        // The old and the new value are both searchable. Empty ones add no number, so an entry
        // with one sub-entry that sets a formerly empty field has a valueCount of 1.
        for (bool newValue : {false, true}) {
            const QString *stored = sub->stringAttribute(newValue ? m_newValueAttribute : m_oldValueAttribute);
            if (!stored || stored->isEmpty())
                continue;
            const QString text = coded ? DatabaseChangesController::displayTextForSubEntryValue(sub, newValue) : *stored;
            auto it = m_valueNumbers.constFind(text);
            if (it == m_valueNumbers.cend()) {
                it = m_valueNumbers.insert(text, int(m_foldedValues.size()));
                m_foldedValues.push_back(
                    Predicate::foldText(text, Predicate::CaseInsensitive | Predicate::DiacriticInsensitive));
            }
            m_valueRefs.push_back(*it);
        }
    }
    row.valueCount = quint32(m_valueRefs.size()) - row.valuesAt;
}

// Must run before a row is removed or overwritten. Otherwise the counters stay above zero with
// nothing left to read, and readSomeNames would keep its timer running.
void ChangeLogPane_EntryIndex::forgetRow(const Row &row)
{
    // What was still to be read of a row that goes or is read anew.
    if (row.name == NameNotRead)
        --m_unnamedRows;
    if (!row.valuesRead)
        --m_unreadValueRows;
}

// Returns the index to its unbuilt state, in which noteChanges ignores changes and the next query
// reads the whole log. The looked-up attributes stay.
void ChangeLogPane_EntryIndex::clear()
{
    m_rows.clear();
    // Clearing a vector keeps its capacity; this asks for the memory back, which can be much for a
    // long log.
    m_rows.shrink_to_fit();
    m_foldedNames.clear();
    m_nameNumbers.clear();
    m_foldedValues.clear();
    m_valueNumbers.clear();
    m_valueRefs.clear();
    m_valueRefs.shrink_to_fit();
    m_unreadValueRows = 0;
    m_valueCursor = 0;
    m_inserted.clear();
    m_updated.clear();
    m_deletions = false;
    m_built = false;
    m_lastRowID = 0;
    m_unnamedRows = 0;
    m_nameCursor = 0;
}

// Reads all entries into rows sorted by ascending date. The common orders are recognised in one
// pass each, and the sort is left for the rest.
void ChangeLogPane_EntryIndex::rebuild(ManagedObjectContext *context)
{

    clear();
    // Set before the early return, so that an empty log counts as built too and later insertions
    // are noted.
    m_built = true;
    const ObjectList entries = context->allObjectsOfEntity(DatabaseChangesController::EntryEntityName);
    if (entries.empty() || !lookUpAttributes(entries.front()))
        return;
    // Entries of one date keep the order of the registry, as a fetch sorted by date has them.
    m_rows.reserve(entries.size());
    // The names follow in slices (readSomeNames), or all at once for the first words.
    for (BaseObject *entry : entries)
        m_rows.push_back(rowFor(entry, false));
    // Matches the rows made above without a name; from here readNames counts it down.
    m_unnamedRows = m_rows.size();
    // Written one after the other, the entries are mostly in date order already.
    const auto byDate = [](const Row &a, const Row &b) { return a.date < b.date; };
    if (std::is_sorted(m_rows.begin(), m_rows.end(), byDate))
        return;
    // Newest first throughout, without two of one date, only needs turning round.
    if (std::adjacent_find(m_rows.begin(), m_rows.end(), [](const Row &a, const Row &b) {
            return a.date <= b.date;
        }) == m_rows.end()) {
        // Dates 9, 7, 4 become 4, 7, 9. With 9, 7, 7, 4 turning round would also swap the two
        // entries of date 7, so that case goes to the stable sort.
        std::reverse(m_rows.begin(), m_rows.end());
        return;
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), byDate);
}

// Collects what changed and leaves the reading to bringUpToDate, so a burst of changes stays
// cheap. Before the first build there is nothing to correct, since rebuild reads everything
// anyway.
void ChangeLogPane_EntryIndex::noteChanges(const ObjectList &inserted, const ObjectList &updated,
                                           const ObjectList &deleted)
{
    if (!m_built)
        return;
    const auto isEntry = [](const BaseObject *o) {
        return o->entityName() == DatabaseChangesController::EntryEntityName;
    };
    for (BaseObject *o : inserted)
        if (isEntry(o))
            m_inserted.push_back(o);
    for (BaseObject *o : updated)
        if (isEntry(o))
            m_updated.push_back(o);
    // A flag is enough for deletions, because bringUpToDate asks the rows themselves whether their
    // entry is deleted.
    if (!m_deletions)
        m_deletions = std::any_of(deleted.begin(), deleted.end(), isEntry);
    // An entry is read again once one of its changes is added, rewritten or deleted.
    for (const ObjectList *list : {&inserted, &updated, &deleted})
        for (BaseObject *o : *list)
            if (o->entityName() == DatabaseChangesController::SubEntryEntityName)
                if (BaseObject *entry = o->toOne(QStringLiteral("entry")))
                    m_updated.push_back(entry);
}

// Applies the noted changes in the order deletions, insertions, updates, and falls back to rebuild
// when they do not fit the rows. The rows are sorted by date again after each step, which the
// searches by date depend on.
void ChangeLogPane_EntryIndex::bringUpToDate(ManagedObjectContext *context)
{
    if (!m_built) {
        rebuild(context);
        return;
    }
    // Taking the lists out empties them, so a change is applied once and changes noted later start
    // a new list.
    const ObjectList inserted = std::exchange(m_inserted, {});
    const ObjectList updated = std::exchange(m_updated, {});
    const bool deletions = std::exchange(m_deletions, false);
    if (deletions)
        std::erase_if(m_rows, [this](const Row &row) {
            // The counters are corrected inside the test, as it is the last time the removed row
            // is seen.
            if (!row.entry->isDeleted())
                return false;
            forgetRow(row);
            return true;
        });
    const auto byDate = [](const Row &a, const Row &b) { return a.date < b.date; };
    std::vector<Row> added;
    for (BaseObject *entry : inserted) {
        if (entry->isDeleted() || !lookUpAttributes(entry))
            continue;
        // An entry seen before (inserted again) is already listed: a full rebuild sorts it out.
        if (entry->rowID() <= m_lastRowID) {
            // Entries count as new while their row IDs rise: after 120, an entry 121 is added, but
            // 118 leads here. As rowFor raises the limit too, a batch that brings 122 before 121
            // also ends in a rebuild, which resets the counters of the rows gathered so far.
            rebuild(context);
            return;
        }
        added.push_back(rowFor(entry, true));
    }
    if (!added.empty()) {
        std::stable_sort(added.begin(), added.end(), byDate);
        // The old size marks the seam between two sorted runs, which the merge joins without
        // sorting everything. The merge is stable, so among equal dates the rows already listed
        // stay before the added ones.
        const size_t old = m_rows.size();
        m_rows.insert(m_rows.end(), added.begin(), added.end());
        std::inplace_merge(m_rows.begin(), m_rows.begin() + qsizetype(old), m_rows.end(), byDate);
    }
    // A set, because an entry is noted once for itself and once for each changed sub-entry, yet
    // needs one reading.
    QSet<BaseObject *> changed;
    for (BaseObject *entry : updated)
        if (!entry->isDeleted())
            changed.insert(entry);
    if (!changed.isEmpty() && !lookUpAttributes(*changed.cbegin()))
        changed.clear();
    // Entries keep their date, so a few are found by it; one that moved, or many, take one
    // pass over the rows, and what is still missing then a full rebuild.
    if (changed.size() <= 64) {
        for (auto c = changed.begin(); c != changed.end();) {
            Row row = rowFor(*c, true);
            // Narrows the search to rows with the entry's present date, then compares pointers. A
            // match can be replaced in place, since its date and so its position are unchanged.
            auto [first, last] = std::equal_range(m_rows.begin(), m_rows.end(), row, byDate);
            auto it = std::find_if(first, last, [&](const Row &r) { return r.entry == *c; });
            if (it == last) {
                // The row is not stored, so the unread values rowFor counted for it are taken
                // back. The entry stays in the set for the pass below.
                forgetRow(row);
                ++c;
                continue;
            }
            // The old row's unread parts leave the counters before it is overwritten; the new row
            // has been counted by rowFor.
            forgetRow(*it);
            *it = row;
            c = changed.erase(c);
        }
    }
    if (!changed.isEmpty()) {
        qsizetype found = 0;
        for (Row &row : m_rows) {
            if (changed.contains(row.entry)) {
                const qint64 date = row.date;
                forgetRow(row);
                row = rowFor(row.entry, true);
                // A changed date would leave this row out of order, and equal_range and the merge
                // need sorted rows, so everything is read again.
                if (row.date != date) {
                    rebuild(context);
                    return;
                }
                ++found;
            }
        }
        // Some changed entry has no row at all, so the rows no longer mirror the log.
        if (found != changed.size()) {
            rebuild(context);
            return;
        }
    }
    // A last comparison with the context's own count catches insertions or deletions that were not
    // noted.
    if (m_rows.size() != size_t(context->countForEntity(DatabaseChangesController::EntryEntityName)))
        rebuild(context);
}

// Returns the entries that pass the words, the kind and the state, in order of date. The words
// must come folded in the same way as the names. Without a context the result is empty.
ObjectList ChangeLogPane_EntryIndex::entries(ManagedObjectContext *context, const QStringList &words,
                                             int kind, int state, bool ascending)
{
    ObjectList out;
    if (!context)
        return out;
    bringUpToDate(context);
    // The word test goes by name numbers, so names the slices have not reached yet are read now.
    if (!words.isEmpty())
        readNames(std::numeric_limits<int>::max());
    // Each name and each value is tested once, however many entries share it: a bit for each
    // word it holds (the first 64 words; more are not looked for).
    const qsizetype wordCount = std::min<qsizetype>(words.size(), 64);
    // Three words give binary 111, that is 7. Shifting a 64-bit value by 64 is undefined in C++,
    // so a full set of 64 words is handled apart.
    const quint64 allWords = wordCount == 64 ? ~quint64(0) : (quint64(1) << wordCount) - 1;
    // A word matches anywhere in the text, so "berg" also finds "Bergen". Bit w stands for word w.
    const auto wordsIn = [&](const QString &text) {
        quint64 bits = 0;
        for (qsizetype w = 0; w < wordCount; ++w)
            if (text.contains(words.at(w)))
                bits |= quint64(1) << w;
        return bits;
    };
    std::vector<quint64> nameWords;
    std::vector<quint64> valueWords;
    if (wordCount > 0) {
        nameWords.resize(m_foldedNames.size());
        for (size_t i = 0; i < m_foldedNames.size(); ++i)
            nameWords[i] = wordsIn(m_foldedNames[i]);
    }
    // Each word in the name or in a value; the values are read only where the name misses.
    const auto wordsMatch = [&](Row &row) {
        // Words may be spread over the name and the values: for "anna 1850" the name can supply
        // bit 0 and a birth date bit 1, which together make 3, the full set.
        quint64 found = row.name >= 0 ? nameWords[size_t(row.name)] : 0;
        if (found == allWords)
            return true;
        readValues(row);
        for (quint32 i = 0; i < row.valueCount && found != allWords; ++i) {
            const size_t value = size_t(m_valueRefs[row.valuesAt + i]);
            // Filled up to the number needed, because readValues adds texts while the query runs.
            // With three results present and value 5 wanted, the texts 3, 4 and 5 are tested now
            // and found ready by later rows.
            while (valueWords.size() <= value)
                valueWords.push_back(wordsIn(m_foldedValues[valueWords.size()]));
            found |= valueWords[value];
        }
        return found == allWords;
    };
    const auto matches = [&](Row &row) {
        if (!words.isEmpty() && !wordsMatch(row))
            return false;
        // A kind outside the range from PersonKind to SourceKind does not filter.
        if (kind >= PersonKind && kind <= SourceKind && row.kind != kind)
            return false;
        // State 1 keeps entries whose object can still be presented, state 2 those where it
        // cannot, and other states keep both. It comes last, so the object is looked up just for
        // entries that passed the other tests.
        if ((state == 1 || state == 2)
            && (DatabaseChangesController::objectToPresentForEdit(row.entry) != nullptr) != (state == 1))
            return false;
        return true;
    };
    // Space for all rows is reserved just when no filter is set; a search may leave very few of
    // them.
    out.reserve(words.isEmpty() && state == 0 && kind == 0 ? m_rows.size() : 0);
    if (ascending) {
        for (Row &row : m_rows)
            if (matches(row))
                out.push_back(row.entry);
        return out;
    }
    // Newest first; entries of one date keep their order.
    size_t end = m_rows.size();
    while (end > 0) {
        // Walks back group by group, each group being the rows of one date. Rows a, b, c, d with
        // dates 1, 2, 2, 3 come out as d, b, c, a.
        size_t begin = end - 1;
        while (begin > 0 && m_rows[begin - 1].date == m_rows[end - 1].date)
            --begin;
        for (size_t i = begin; i < end; ++i)
            if (matches(m_rows[i]))
                out.push_back(m_rows[i].entry);
        end = begin;
    }
    return out;
}

// --- outline model ------------------------------------------------------------------------

void ChangeLogPane_OutlineModel::setEntries(ObjectList entries)
{
    // Indexes hold row numbers, which mean other entries after the change, so the model is reset.
    // The view loses its expansion and selection with that, and refetch expands the entries again.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

// The internal ID of an index tells its level: 0 marks an entry, and n a sub-entry of the entry in
// row n - 1. Row 2 with ID 5 is thus the third sub-entry of the entry in row 4. The whole model
// follows this scheme.
BaseObject *ChangeLogPane_OutlineModel::objectForIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    if (index.internalId() == 0)
        return index.row() < int(m_entries.size()) ? m_entries[size_t(index.row())] : nullptr;
    const int entryRow = int(index.internalId()) - 1;
    if (entryRow >= int(m_entries.size()))
        return nullptr;
    // Sub-entries are read from the entry as it is now, while the list of entries is fixed until
    // the next reset. The row is therefore checked against the present count.
    const ObjectList &subs = m_entries[size_t(entryRow)]->toMany(QStringLiteral("subEntries"));
    return index.row() < int(subs.size()) ? subs[size_t(index.row())] : nullptr;
}

// Searches the listed entries one by one; an entry hidden by the filter gives an invalid index.
QModelIndex ChangeLogPane_OutlineModel::indexForEntry(const BaseObject *entry) const
{
    const auto it = std::find(m_entries.begin(), m_entries.end(), entry);
    return it == m_entries.end() ? QModelIndex() : index(int(it - m_entries.begin()), 0);
}

QModelIndex ChangeLogPane_OutlineModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column > 1)
        return {};
    if (!parent.isValid())
        return row < int(m_entries.size()) ? createIndex(row, column, quintptr(0)) : QModelIndex();
    // Sub-entries are the lowest level and have no children.
    if (parent.internalId() != 0)
        return {};
    // The parent's row is stored plus one, since 0 is taken by the entries.
    return row < rowCount(parent) ? createIndex(row, column, quintptr(parent.row() + 1)) : QModelIndex();
}

QModelIndex ChangeLogPane_OutlineModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Undoes the plus one of index(). Parents are in column 0, the one column for which rowCount
    // reports children.
    return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
}

int ChangeLogPane_OutlineModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_entries.size());
    if (parent.internalId() != 0 || parent.column() != 0 || parent.row() >= int(m_entries.size()))
        return 0;
    return int(m_entries[size_t(parent.row())]->toMany(QStringLiteral("subEntries")).size());
}

int ChangeLogPane_OutlineModel::columnCount(const QModelIndex &) const
{
    return 2;
}

// For an entry the first column shows the object's name with its kind in brackets, the second the
// type of change and the local time. For a sub-entry they show the key and the change from old to
// new value.
QVariant ChangeLogPane_OutlineModel::data(const QModelIndex &index, int role) const
{
    BaseObject *object = objectForIndex(index);
    if (!object)
        return {};
    const bool isEntry = index.internalId() == 0;
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (isEntry) {
            if (index.column() == 0) {
                QString name = object->value(QStringLiteral("objectName")).toString();
                if (name.isEmpty())
                    name = text("_ChangeLogPane_UnnamedObject");
                return name + QStringLiteral("  (")
                       + entityTitle(object->value(QStringLiteral("objectEntityName")).toString())
                       + QLatin1Char(')');
            }
            const QDateTime date = object->value(QStringLiteral("date")).toDateTime().toLocalTime();
            // Types other than inserted and deleted are shown as updates.
            const int type = object->value(QStringLiteral("changeType")).toInt();
            const QString kind = type == DatabaseChangesController::ObjectInserted
                                     ? text("_ChangeLogPane_ChangeType_Inserted")
                                 : type == DatabaseChangesController::ObjectDeleted
                                     ? text("_ChangeLogPane_ChangeType_Deleted")
                                     : text("_ChangeLogPane_ChangeType_Updated");
            return kind + QStringLiteral(" – ") + QLocale().toString(date, QLocale::ShortFormat);
        }
        const QString key = object->value(QStringLiteral("key")).toString();
        if (index.column() == 0)
            return key == DatabaseChangesController::ObjectDeletionKey
                       ? text("_ChangeLogPane_ObjectDeleted")
                       : key;
        // The deletion key is a marker without values, so the second column stays blank instead of
        // showing two empty values.
        if (key == DatabaseChangesController::ObjectDeletionKey)
            return {};
        const QString oldValue = DatabaseChangesController::displayTextForSubEntryValue(object, false);
        const QString newValue = DatabaseChangesController::displayTextForSubEntryValue(object, true);
        const QString empty = text("_ChangeLogPane_EmptyValue");
        return (oldValue.isEmpty() ? empty : oldValue) + QStringLiteral("  →  ")
               + (newValue.isEmpty() ? empty : newValue);
    }
    if (role == Qt::FontRole && isEntry && index.column() == 0) {
        QFont font;
        font.setBold(true);
        return font;
    }
    // Entries whose object is gone are shown in the secondary colour.
    if (role == Qt::ForegroundRole && isEntry && index.column() == 0
        && !object->value(QStringLiteral("isObjectStillPresent")).toBool())
        return CommonColorsHelper::secondaryLabelColor();
    if (role == Qt::SizeHintRole)
        return QSize(-1, isEntry ? 22 : 18);
    return {};
}

QVariant ChangeLogPane_OutlineModel::headerData(int section, Qt::Orientation orientation,
                                                int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? text("_ChangeLogPane_ObjectColumn") : text("_ChangeLogPane_ChangeColumn");
}

// --- pane --------------------------------------------------------------------------------

ChangeLogPane::ChangeLogPane(const FunctionPaneDescriptionPtr &description)
    : BaseOptionsFunctionPaneController(description)
{
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(RefreshDelayMSecs);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { delayedRefreshObjects(); });
    // Typing refilters once the words are in, not on every key.
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(SearchDelayMSecs);
    connect(m_searchTimer, &QTimer::timeout, this, [this] { rebuildFilterPredicate(); });
    // The entries' names are read in slices between other work, ready for the first words.
    m_namesTimer = new QTimer(this);
    // An interval of 0 fires whenever the event loop has nothing else waiting, so reading gives
    // way to typing and drawing.
    m_namesTimer->setInterval(0);
    connect(m_namesTimer, &QTimer::timeout, this, [this] {
        if (m_index.readSomeNames(NamesPerSlice))
            m_namesTimer->stop();
    });
    if (ManagedObjectContext *context = managedObjectContext()) {
        // A burst of changes refreshes once, a little later.
        m_contextConnection = connect(context, &ManagedObjectContext::objectsDidChange, this,
                                      [this](const ObjectList &inserted, const ObjectList &updated,
                                             const ObjectList &deleted) {
                                          if (inserted.empty() && updated.empty() && deleted.empty())
                                              return;
                                          // Noted at once, not when the timer fires, because a
                                          // changed option can refetch earlier and must not work
                                          // on outdated rows.
                                          m_index.noteChanges(inserted, updated, deleted);
                                          m_refreshTimer->start();
                                      });
    }
}

ChangeLogPane::~ChangeLogPane()
{
    // If teardown already ran, m_paneTornDown skips this class's part and just the base teardown
    // is repeated.
    ChangeLogPane::teardown();
}

QString ChangeLogPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return text("_ChangeLogPaneName");
}

QImage ChangeLogPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return ImageCatalog::imageNamed(QStringLiteral("ChangeLogMaskIcon"), QSize(16, 16));
}

QVariant ChangeLogPane::defaultValueForKey(const QString &key) const
{
    // 0 is the first title of each options menu: all objects, all states, newest first.
    if (key == IncludedEntryTypesKey || key == IncludedEntryStatesKey || key == SortingKey)
        return 0;
    return BaseOptionsFunctionPaneController::defaultValueForKey(key);
}

void ChangeLogPane::preferenceValueForKeyHasBeenChanged(const QString &key)
{
    BaseOptionsFunctionPaneController::preferenceValueForKeyHasBeenChanged(key);
    if (key == IncludedEntryTypesKey || key == IncludedEntryStatesKey || key == SortingKey)
        rebuildFilterPredicate();
}

// Null without a context or its package, so callers check the result before each use.
DatabaseChangesController *ChangeLogPane::databaseChangesController() const
{
    ManagedObjectContext *context = managedObjectContext();
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    return package ? package->databaseChangesController() : nullptr;
}

// Turns the search field and the three options into the member values that refetch passes to the
// index. Typing, changed options and the creation of the content view all lead here.
void ChangeLogPane::rebuildFilterPredicate()
{
    // Every word must be in the object's name, ignoring case and accents; each word is a
    // value to look for, never a format, so quotes, "%" or "AND" in it are plain text.
    m_searchWords.clear();
    // The search field is created with the button bar; until then the search counts as empty.
    const QString search = m_searchField ? m_searchField->text() : QString();
    // Skipping empty parts keeps double spaces from adding an empty word. Folding uses the same
    // options as the index, as the plain text comparison there would miss words folded
    // differently.
    for (const QString &word : search.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        m_searchWords.append(
            Predicate::foldText(word, Predicate::CaseInsensitive | Predicate::DiacriticInsensitive));
    const int types = preferenceValue(IncludedEntryTypesKey).toInt();
    // A stored value that names no kind becomes 0, which lists all of them; the state below is
    // treated alike.
    m_entryTypes = types >= ChangeLogPane_EntryIndex::PersonKind && types <= ChangeLogPane_EntryIndex::SourceKind
                       ? types
                       : 0;
    const int states = preferenceValue(IncludedEntryStatesKey).toInt();
    m_entryStates = states == 1 || states == 2 ? states : 0;
    m_sortAscending = preferenceValue(SortingKey).toInt() != 0;
    // Before the pane is in place the first fetch is still to come.
    if (m_paneAdded)
        refetch();
}

void ChangeLogPane::refetch()
{
    ManagedObjectContext *context = managedObjectContext();
    // The model is made with the content view, so an earlier call has nothing to fill.
    if (!m_model || !context)
        return;
    if (m_searchTimer)
        m_searchTimer->stop();
    m_model->setEntries(
        m_index.entries(context, m_searchWords, m_entryTypes, m_entryStates, m_sortAscending));
    // Asks without reading whether something is unread. New entries add unread values, so the
    // timer may have to start again after it had finished.
    if (!m_index.readSomeNames(0))
        m_namesTimer->start();
    // Expanded entries stay expanded across the refetch.
    if (m_outlineView && !m_expandedEntries.isEmpty()) {
        // The set is taken out because each expand call reports back to rememberExpanded, which
        // fills it again with the entries that are listed now.
        const QSet<BaseObject *> expanded = std::exchange(m_expandedEntries, {});
        // While this is set, rememberExpanded leaves the stored IDs alone, and scroll changes are
        // not stored.
        m_restoring = true;
        const ObjectList &entries = m_model->entries();
        for (size_t row = 0; row < entries.size(); ++row)
            if (expanded.contains(entries[row]))
                m_outlineView->expand(m_model->index(int(row), 0));
        m_restoring = false;
    }
    updateButtonStates();
    updatePlaceholder();
}

void ChangeLogPane::delayedRefreshObjects()
{
    refetch();
}

bool ChangeLogPane::manuallyCreateContentView()
{
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("ChangeLogPane"));
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_outlineView = new QTreeView(m_content);
    m_outlineView->setObjectName(QStringLiteral("outlineView"));
    m_outlineView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_outlineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Entries and sub-entries have different heights (22 and 18 in the model), so the view must
    // not assume one height for all rows.
    m_outlineView->setUniformRowHeights(false);
    m_outlineView->setAlternatingRowColors(true);
    m_outlineView->setFrameShape(QFrame::NoFrame);
    m_model = new ChangeLogPane_OutlineModel(this);
    m_outlineView->setModel(m_model);
    m_outlineView->header()->setStretchLastSection(true);
    m_outlineView->header()->resizeSection(0, 320);
    layout->addWidget(m_outlineView);
    // The placeholder is not part of the layout, so the pane watches this widget to keep its size
    // and icon right.
    m_content->installEventFilter(this);

    connect(m_outlineView, &QTreeView::doubleClicked, this, [this] { reveal(); });
    connect(m_outlineView, &QTreeView::expanded, this,
            [this](const QModelIndex &index) { rememberExpanded(index, true); });
    connect(m_outlineView, &QTreeView::collapsed, this,
            [this](const QModelIndex &index) { rememberExpanded(index, false); });
    connect(m_outlineView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Scrolling caused by the pane itself must not replace the position the user left.
        if (m_restoring || !m_outlineView)
            return;
        const QRect visible(QPoint(m_outlineView->horizontalScrollBar()->value(),
                                   m_outlineView->verticalScrollBar()->value()),
                            m_outlineView->viewport()->size());
        functionPaneDescription()->setAttribute(LastUsedScrollRectKey, visible);
    });
    // The selection model comes into being with setModel, so this connection has to follow it.
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateButtonStates(); });

    setContentView(m_content);
    // Sets up the filter values; it fetches nothing as long as the pane has not been added.
    rebuildFilterPredicate();
    // Expanding and scrolling need rows, and those come with the first fetch, so the restoring
    // waits a little.
    QTimer::singleShot(RefreshDelayMSecs, this, [this] { expandItemsAndRestoreScrollPosition(); });
    return true;
}

void ChangeLogPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseOptionsFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    // Set before the first fetch; from now on a changed filter refetches by itself.
    m_paneAdded = true;
    refetch();
}

void ChangeLogPane::layoutMarginsChanged()
{
    BaseOptionsFunctionPaneController::layoutMarginsChanged();
    if (m_content && m_content->layout())
        m_content->layout()->setContentsMargins(0, topLayoutMargin(), 0, bottomLayoutMargin());
    updatePlaceholder();
}

bool ChangeLogPane::eventFilter(QObject *watched, QEvent *event)
{
    // The placeholder covers the content without a layout, so it follows each resize by hand.
    if (watched == m_content && event->type() == QEvent::Resize && m_placeholder)
        m_placeholder->setFrameAndLayoutInRect(m_content->rect());
    if (watched == m_content && event->type() == QEvent::PaletteChange && m_placeholder)
        m_placeholder->setIcon(placeholderIcon());
    return BaseOptionsFunctionPaneController::eventFilter(watched, event);
}

// Keeps two records: pointers in m_expandedEntries for the next refetch, and ID strings in the
// pane's description for the next time the log is shown. Sub-entries have nothing to expand and
// are passed over.
void ChangeLogPane::rememberExpanded(const QModelIndex &index, bool expanded)
{
    if (index.internalId() != 0)
        return;
    BaseObject *entry = m_model->objectForIndex(index);
    if (!entry)
        return;
    if (expanded)
        m_expandedEntries.insert(entry);
    else
        m_expandedEntries.remove(entry);
    if (m_restoring)
        return;
    const QString id = DatabaseChangesController::objectIDString(entry);
    QStringList ids = functionPaneDescription()->attribute(ExpandedItemURIsKey).toStringList();
    if (expanded && !ids.contains(id))
        ids.append(id);
    else if (!expanded)
        ids.removeAll(id);
    functionPaneDescription()->setAttribute(ExpandedItemURIsKey, ids);
}

// Expands the entries whose IDs were stored and then returns to the stored scroll position.
// Expanding comes first, as it makes the list longer and the position may lie in the added part.
void ChangeLogPane::expandItemsAndRestoreScrollPosition()
{
    if (!m_outlineView || !m_model)
        return;
    const QStringList ids = functionPaneDescription()->attribute(ExpandedItemURIsKey).toStringList();
    m_restoring = true;
    bool any = false;
    // The entries named by the stored IDs, then their rows in one pass.
    QSet<const BaseObject *> wanted;
    if (ManagedObjectContext *context = managedObjectContext())
        for (const QString &id : ids)
            if (BaseObject *entry = context->objectForID(id))
                wanted.insert(entry);
    const ObjectList &entries = m_model->entries();
    for (size_t row = 0; row < entries.size() && !wanted.isEmpty(); ++row) {
        // Removing tells whether the entry was wanted and shortens the set, so the loop ends once
        // all of them are found.
        if (wanted.remove(entries[row])) {
            m_outlineView->expand(m_model->index(int(row), 0));
            any = true;
        }
    }
    m_restoring = false;
    const QVariant rect = functionPaneDescription()->attribute(LastUsedScrollRectKey);
    // Holds when neither expansion nor position was stored. As m_restoring is off by now, this
    // expansion is stored like one made by the user.
    if (!any && ids.isEmpty() && m_model->rowCount() > 0 && !rect.isValid()) {
        // The first entry opens, so that the log shows what an entry holds.
        m_outlineView->expand(m_model->index(0, 0));
    }
    if (rect.isValid()) {
        m_restoring = true;
        // The stored rectangle's top is the scroll bar's value. In a shorter list the bar limits
        // it, and m_restoring keeps that smaller value from being stored.
        m_outlineView->verticalScrollBar()->setValue(rect.toRect().top());
        m_restoring = false;
    }
}

ObjectList ChangeLogPane::selectedItems() const
{
    ObjectList items;
    if (!m_outlineView || !m_outlineView->selectionModel())
        return items;
    // Asking for column 0 gives one index for each selected row instead of one for each cell.
    // Entries and sub-entries can both be among them.
    for (const QModelIndex &index : m_outlineView->selectionModel()->selectedRows(0))
        if (BaseObject *o = m_model->objectForIndex(index))
            items.push_back(o);
    return items;
}

void ChangeLogPane::updateButtonStates()
{
    const ObjectList items = selectedItems();
    if (m_deleteButton)
        m_deleteButton->setEnabled(!items.empty() && !isInReadOnlyMode());
    // Revealing needs exactly one selected entry whose object can still be edited; a sub-entry
    // does not enable the button.
    if (m_revealButton)
        m_revealButton->setEnabled(
            items.size() == 1
            && items.front()->entityName() == DatabaseChangesController::EntryEntityName
            && DatabaseChangesController::objectToPresentForEdit(items.front()));
    if (m_purgePopupButton)
        m_purgePopupButton->setEnabled(m_model && m_model->rowCount() > 0 && !isInReadOnlyMode());
}

// Tells an empty log from a filter without matches; the sorting hides nothing and so does not
// count.
bool ChangeLogPane::isFiltering() const
{
    return !m_searchWords.isEmpty() || m_entryTypes != 0 || m_entryStates != 0;
}

// Swaps the list for a placeholder when no row is left and back again. While the list stays empty
// the same placeholder is kept and just its texts change, so the animation runs once.
void ChangeLogPane::updatePlaceholder()
{
    if (!m_content || !m_outlineView || !m_model)
        return;
    const bool empty = m_model->rowCount() == 0;
    if (!empty) {
        if (m_placeholder) {
            // Hidden at once, since deleteLater waits for the event loop. The cleared pointer
            // makes the next empty list build a new placeholder.
            m_placeholder->hide();
            m_placeholder->deleteLater();
            m_placeholder = nullptr;
            m_outlineView->show();
        }
        return;
    }
    const bool appears = !m_placeholder;
    if (appears) {
        m_placeholder = new PlaceholderView(m_content);
        m_placeholder->setObjectName(QStringLiteral("currentPlaceholderView"));
        m_placeholder->setIcon(placeholderIcon());
    }
    // An empty list over a log that has entries says that nothing matches.
    const bool nothingMatches = isFiltering() && m_index.size() > 0;
    m_placeholder->setTitle(nothingMatches ? text("_ChangeLogPane_NoMatchingEntriesTitle")
                                           : text("_ChangeLogPane_NoChangeLogEntriesPresentTitle"));
    m_placeholder->setMessage(nothingMatches ? text("_ChangeLogPane_NoMatchingEntriesMessage")
                                             : text("_ChangeLogPane_NoChangeLogEntriesPresentMessage"));
    m_placeholder->setFrameAndLayoutInRect(m_content->rect());
    if (appears) {
        m_placeholder->show();
        m_placeholder->raise();
        m_placeholder->addOrderInAnimation();
        m_outlineView->hide();
    }
}

void ChangeLogPane::reveal()
{
    const ObjectList items = selectedItems();
    if (items.size() != 1 || !pathPaneContainerController())
        return;
    BaseObject *object = DatabaseChangesController::objectToPresentForEdit(items.front());
    if (!object)
        return;
    FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(object);
    if (!description && object->isKindOfEntity(QStringLiteral("BaseMedia"))) {
        // Media are edited with one of the objects they belong to.
        for (BaseObject *relation : object->toMany(QStringLiteral("mediaContainerRelations"))) {
            // The first container that has an edit pane is taken; if none has one, nothing opens.
            BaseObject *container = relation->toOne(QStringLiteral("mediaContainer"));
            if (container && (description = objectEditFunctionPaneDescription(container)))
                break;
        }
    }
    if (description)
        pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
            description);
}

void ChangeLogPane::deleteLogEntry()
{
    DatabaseChangesController *changes = databaseChangesController();
    if (!changes || isInReadOnlyMode())
        return;
    // Sub-entries first: an entry's removal takes its sub-entries along.
    ObjectList items = selectedItems();
    std::stable_partition(items.begin(), items.end(), [](BaseObject *o) {
        return o->entityName() == DatabaseChangesController::SubEntryEntityName;
    });
    for (BaseObject *item : items) {
        // With an entry and one of its sub-entries selected, the sub-entry is deleted first and
        // the entry after it. An item that has gone along with an earlier one is skipped.
        if (item->isDeleted())
            continue;
        if (item->entityName() == DatabaseChangesController::EntryEntityName)
            changes->deleteChangeLogEntry(item);
        else if (item->entityName() == DatabaseChangesController::SubEntryEntityName)
            changes->deleteChangeLogSubEntry(item);
    }
    // The context processes the deletions before refetch asks the index for the remaining rows.
    if (ManagedObjectContext *context = managedObjectContext())
        context->processPendingChanges();
    refetch();
}

void ChangeLogPane::askAndPurge(const Question &question, std::function<void()> purge)
{
    QPointer<ChangeLogPane> self(this);
    QuestionPresentationHelper::showQuestion(
        &question, m_content ? m_content->window() : nullptr, [self, purge](int answer) {
            // The pane may be gone by the time the question is answered, hence the guarded
            // pointer. Any answer but OK leaves the log as it is.
            if (!self || answer != Question::OKAnswer)
                return;
            purge();
            if (ManagedObjectContext *context = self->managedObjectContext())
                context->processPendingChanges();
            self->refetch();
        });
}

void ChangeLogPane::purgeBefore(const QDateTime &date)
{
    DatabaseChangesController *changes = databaseChangesController();
    if (!changes || isInReadOnlyMode())
        return;
    // The purge runs after the answer, when the controller may no longer exist. The date is copied
    // too, so the purge uses the same limit the question was made for, however long the answer
    // takes.
    QPointer<DatabaseChangesController> guard(changes);
    askAndPurge(changes->securityQuestionToPurgeAllChangesBeforeDate(date), [guard, date] {
        if (guard)
            guard->purgeAllChangesBeforeDate(date);
    });
}

void ChangeLogPane::purgeAll()
{
    purgeBefore(QDateTime());
}

void ChangeLogPane::purgeAllDeleted()
{
    DatabaseChangesController *changes = databaseChangesController();
    if (!changes || isInReadOnlyMode())
        return;
    QPointer<DatabaseChangesController> guard(changes);
    askAndPurge(changes->securityQuestionToPurgeAllChangeLogEntriesOfAlreadyDeletedObjects(), [guard] {
        if (guard)
            guard->purgeAllChangeLogEntriesOfAlreadyDeletedObjects();
    });
}

void ChangeLogPane::purgeOlderLastYear()
{
    // 31536000 seconds are 365 days of 86400 seconds, counted back from this moment, not from a
    // calendar year.
    purgeBefore(QDateTime::currentDateTimeUtc().addSecs(-31536000));
}

void ChangeLogPane::purgeOlderLastMonth()
{
    // 2592000 seconds are 30 days, so on 31 March the limit is 1 March at the same time of day in
    // UTC.
    purgeBefore(QDateTime::currentDateTimeUtc().addSecs(-2592000));
}

void ChangeLogPane::purgeOlderLastWeek()
{
    // 604800 seconds are 7 days.
    purgeBefore(QDateTime::currentDateTimeUtc().addSecs(-604800));
}

void ChangeLogPane::purgeOlderLastDay()
{
    // 24 hours back from now, not the start of the day.
    purgeBefore(QDateTime::currentDateTimeUtc().addSecs(-86400));
}

void ChangeLogPane::purgeOlderLastHour()
{
    purgeBefore(QDateTime::currentDateTimeUtc().addSecs(-3600));
}

void ChangeLogPane::rebuildPurgeMenu()
{
    if (!m_purgeMenu)
        return;
    // The menu is filled anew each time the bar is populated, so the old items go first or they
    // would be listed twice.
    m_purgeMenu->clear();
    auto add = [this](const char *key, void (ChangeLogPane::*action)()) {
        m_purgeMenu->addAction(text(key), this, action);
    };
    add("_ChangeLogPurgeButton_PurgeAll", &ChangeLogPane::purgeAll);
    m_purgeMenu->addSeparator();
    add("_ChangeLogPurgeButton_PurgeAllChangeLogEntriesOfDeletedObjects",
        &ChangeLogPane::purgeAllDeleted);
    m_purgeMenu->addSeparator();
    add("_ChangeLogPurgeButton_PurgeOlderThanLastYear", &ChangeLogPane::purgeOlderLastYear);
    add("_ChangeLogPurgeButton_PurgeOlderThanLastMonth", &ChangeLogPane::purgeOlderLastMonth);
    add("_ChangeLogPurgeButton_PurgeOlderThanLastWeek", &ChangeLogPane::purgeOlderLastWeek);
    add("_ChangeLogPurgeButton_PurgeOlderThanLastDay", &ChangeLogPane::purgeOlderLastDay);
    add("_ChangeLogPurgeButton_PurgeOlderThanLastHour", &ChangeLogPane::purgeOlderLastHour);
}

// May run repeatedly: the controls are made on the first call and added again on later ones. The
// order of the addView calls sets the order in the bar, with the base class's own controls after
// the reveal button.
void ChangeLogPane::populateBottomButtonBar(ButtonBar *bar)
{
    if (!bar)
        return;
    if (!m_revealButton) {
        QPointer<ChangeLogPane> self(this);
        m_revealButton = PaneBarButtons::makeButton(
            QStringLiteral("EditObjectButton"), text("_ChangeLogRevealChangeLogObjectButton"), QString(),
            [self](QWidget *) {
                if (self)
                    self->reveal();
            },
            ButtonBarButton::EdgeInsets());
        m_revealButton->setObjectName(QStringLiteral("revealButton"));
    }
    bar->addView(m_revealButton, true, ButtonBar::Center);
    BaseOptionsFunctionPaneController::populateBottomButtonBar(bar);
    // Purging and deleting change the database, so their buttons are left out in read-only mode.
    if (!isInReadOnlyMode()) {
        if (!m_purgePopupButton) {
            m_purgePopupButton = new ButtonBarPopUpButton(
                ImageCatalog::imageNamed(QStringLiteral("TrashCanButton")), text("_ChangeLogPurgeButton"),
                QString(), {});
            m_purgePopupButton->setImageInset(0);
            m_purgePopupButton->setHighlightsOnHover(true);
            m_purgePopupButton->setObjectName(QStringLiteral("purgePopupButton"));
            m_purgeMenu = new QMenu(m_purgePopupButton);
            m_purgePopupButton->setMenu(m_purgeMenu);
        }
        rebuildPurgeMenu();
        bar->addView(m_purgePopupButton, true, ButtonBar::Center);
        if (!m_deleteButton) {
            QPointer<ChangeLogPane> self(this);
            m_deleteButton = PaneBarButtons::makeButton(
                QStringLiteral("LargeRemoveButton"), text("_ChangeLogDeleteButton"), QString(),
                [self](QWidget *) {
                    if (self)
                        self->deleteLogEntry();
                },
                ButtonBarButton::EdgeInsets());
            m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
        }
        bar->addView(m_deleteButton, true, ButtonBar::Center);
    }
    if (!m_searchField) {
        m_searchField = standardSearchFieldForBarWithWidth(200);
        m_searchField->setObjectName(QStringLiteral("searchField"));
        // Each change of the text restarts the single-shot timer, so the filter runs after a pause
        // in typing.
        connect(m_searchField, &QLineEdit::textChanged, m_searchTimer, qOverload<>(&QTimer::start));
    }
    bar->addView(m_searchField, false, ButtonBar::Right);
    updateButtonStates();
}

QWidget *ChangeLogPane::buildOptionsView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("optionsView"));
    auto *form = new QFormLayout(view);
    form->setContentsMargins(16, 14, 16, 14);
    QPointer<ChangeLogPane> self(this);
    // The position of a title is the value stored for the key. The titles must therefore stay in
    // the order that rebuildFilterPredicate and the index expect; the third state, for example, is
    // 2, the objects already deleted.
    auto combo = [&](const char *name, const QString &key, const QStringList &titles) {
        auto *box = new QComboBox(view);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(titles);
        box->setCurrentIndex(std::clamp(preferenceValue(key).toInt(), 0, int(titles.size()) - 1));
        // The activated signal comes from a choice by the user and not from setCurrentIndex, so
        // building the view stores nothing.
        connect(box, &QComboBox::activated, this, [self, key](int index) {
            if (self)
                self->setPreferenceValue(key, index);
        });
        return box;
    };
    form->addRow(text("_ChangeLogPaneOptions_TypesLabel"),
                 combo("typesPopUp", IncludedEntryTypesKey,
                       {text("_ChangeLogPaneOptions_AllObjects"), text("_ChangeLogPaneOptions_Persons"),
                        text("_ChangeLogPaneOptions_Families"), text("_ChangeLogPaneOptions_Sources")}));
    form->addRow(text("_ChangeLogPaneOptions_StatesLabel"),
                 combo("statesPopUp", IncludedEntryStatesKey,
                       {text("_ChangeLogPaneOptions_AllStates"), text("_ChangeLogPaneOptions_StillPresent"),
                        text("_ChangeLogPaneOptions_AlreadyDeleted")}));
    form->addRow(text("_ChangeLogPaneOptions_SortingLabel"),
                 combo("sortingPopUp", SortingKey,
                       {text("_ChangeLogPaneOptions_NewestFirst"), text("_ChangeLogPaneOptions_OldestFirst")}));
    view->adjustSize();
    return view;
}

OptionsPresenter *ChangeLogPane::createOptionsPresenter(BaseOptionsController *controller,
                                                        const QString &nibName)
{
    QPointer<ChangeLogPane> self(this);
    return new OptionsPresenter(controller, nibName, [self](OptionsPresenter *) -> QWidget * {
        // The presenter may ask for its view after the pane is gone and then gets none.
        return self ? self->buildOptionsView() : nullptr;
    });
}

// Stops the timers and lets go of the log's objects before the base class tears down the rest. The
// flag lets the first part run once, as the destructor calls this again.
void ChangeLogPane::teardown()
{
    if (!m_paneTornDown) {
        m_paneTornDown = true;
        if (m_refreshTimer)
            m_refreshTimer->stop();
        if (m_searchTimer)
            m_searchTimer->stop();
        if (m_namesTimer)
            m_namesTimer->stop();
        // The index holds plain pointers to entries, which must not be used after the pane has let
        // go of the database.
        m_index.clear();
        disconnect(m_contextConnection);
        // Without a model the view no longer asks for entries, even if it outlives this step.
        if (m_outlineView)
            m_outlineView->setModel(nullptr);
        if (m_placeholder) {
            m_placeholder->deleteLater();
            m_placeholder = nullptr;
        }
        // Controls placed in a bar are deleted by their parent. One without a parent has no other
        // owner and is deleted here.
        for (QWidget *w : {static_cast<QWidget *>(m_revealButton.data()),
                           static_cast<QWidget *>(m_deleteButton.data()),
                           static_cast<QWidget *>(m_purgePopupButton.data()),
                           static_cast<QWidget *>(m_searchField.data())})
            if (w && !w->parentWidget())
                delete w;
    }
    BaseOptionsFunctionPaneController::teardown();
}

ALR_REGISTER_FUNCTION_PANE(ChangeLogPane)
