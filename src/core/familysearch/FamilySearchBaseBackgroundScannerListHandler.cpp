/*
 * Keeps the list of local persons for whom one scanner has findings. reloadResults() joins the
 * scanner's FamilySearch IDs with the Person objects of the managed object context into m_entries,
 * sortAndFilter() orders indexes into that vector and writes the visible persons to m_display, and
 * tellDelegates() announces the outcome. A changed sort key, direction or filter repeats only the
 * last two steps on the cached entries. start() registers for the manager's updates, which reach
 * the list through a zero-interval timer, and stop() ends both. The subclass decides which scanner
 * is read.
 */
#include "FamilySearchBaseBackgroundScannerListHandler.h"

#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/L10n.h"

#include <QJsonArray>
#include <QPointer>

#include <algorithm>

namespace {

QString text(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreFamilySearch"));
}

} // namespace

QStringList FamilySearchBackgroundScannerResult::identifiers() const
{
    // A missing or non-array "ids" value becomes an empty array and so an empty list; an element
    // that is not a string comes through as an empty string.
    QStringList ids;
    for (const QJsonValue &value : details.value(QStringLiteral("ids")).toArray())
        ids << value.toString();
    return ids;
}

QString FamilySearchBackgroundScannerResult::localizedCountString(FamilySearchBackgroundScanner::Kind kind, int count)
{
    // Indexed by the numeric value of Kind, so the order must follow that enum. For the stem
    // RecordMatch a count of 3 looks up "_FamilySearchListResultCount_RecordMatch_Many", and a
    // count of 1 the same key ending in "One".
    static const char *const stems[FamilySearchBackgroundScanner::KindCount] = {
        "Match", "RecordMatch", "PersonMemories", "ChangeHistory", "FurtherInformation", "OrdinanceOpportunities"};
    if (count <= 0)
        return {};
    const QString stem = QStringLiteral("_FamilySearchListResultCount_%1_%2")
                             .arg(QLatin1String(stems[int(kind)]), count == 1 ? QStringLiteral("One")
                                                                                 : QStringLiteral("Many"));
    return text(stem).arg(count);
}

FamilySearchBaseBackgroundScannerListHandler::FamilySearchBaseBackgroundScannerListHandler(
    FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
    // With single shot and interval 0 the timer fires once when control is back in the event loop.
    // Starting it again while it is pending only restarts it, so ten updates in a row lead to one
    // reload.
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(0);
    connect(&m_reloadTimer, &QTimer::timeout, this, &FamilySearchBaseBackgroundScannerListHandler::reloadResults);
}

FamilySearchBaseBackgroundScannerListHandler::~FamilySearchBaseBackgroundScannerListHandler()
{
    // The base destructor also tears down, but by then a virtual call to stop() reaches only the
    // base version, so the registration with the manager has to be undone here.
    if (m_listening && documentManager())
        documentManager()->removeDelegate(this);
}

QStringList FamilySearchBaseBackgroundScannerListHandler::sortKeys() const
{
    return {NameSortKey, BirthDateSortKey, DeathDateSortKey, ResultCountSortKey};
}

QString FamilySearchBaseBackgroundScannerListHandler::localizedStringForSortKey(const QString &sortKey)
{
    if (sortKey == NameSortKey)
        return text(QStringLiteral("_FamilySearchListSortKey_Name"));
    if (sortKey == BirthDateSortKey)
        return text(QStringLiteral("_FamilySearchListSortKey_BirthDate"));
    if (sortKey == DeathDateSortKey)
        return text(QStringLiteral("_FamilySearchListSortKey_DeathDate"));
    if (sortKey == ResultCountSortKey)
        return text(QStringLiteral("_FamilySearchListSortKey_ResultCount"));
    return sortKey;
}

void FamilySearchBaseBackgroundScannerListHandler::setCurrentSortKey(const QString &sortKey)
{
    // sortKeys() is virtual, so a subclass that overrides it also decides which keys are accepted
    // here.
    if (sortKey == m_sortKey || !sortKeys().contains(sortKey))
        return;
    m_sortKey = sortKey;
    sortAndFilter();
    tellDelegates();
}

void FamilySearchBaseBackgroundScannerListHandler::setSortDescending(bool descending)
{
    if (descending == m_descending)
        return;
    m_descending = descending;
    sortAndFilter();
    tellDelegates();
}

void FamilySearchBaseBackgroundScannerListHandler::setFilterString(const QString &filter)
{
    // Compared after trimming, so typing a space after "Anna" neither sorts again nor tells the
    // delegates.
    const QString trimmed = filter.trimmed();
    if (trimmed == m_filter)
        return;
    m_filter = trimmed;
    sortAndFilter();
    tellDelegates();
}

FamilySearchBackgroundScannerResult FamilySearchBaseBackgroundScannerListHandler::resultForPerson(const Person *person) const
{
    FamilySearchBackgroundScannerResult result;
    FamilySearchBackgroundScanner *scanner = backgroundScanner();
    // Without a person or a scanner the result stays at its defaults: no ID, a count of 0 and no
    // details.
    if (!person || !scanner)
        return result;
    result.familySearchID = person->familySearchID();
    result.count = scanner->resultCountForFamilySearchID(result.familySearchID);
    result.details = scanner->resultDetailsForFamilySearchID(result.familySearchID);
    return result;
}

void FamilySearchBaseBackgroundScannerListHandler::start()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    // Guards against a second registration when start() is called again; such a call still reloads
    // the list.
    if (!m_listening) {
        manager->addDelegate(this);
        m_listening = true;
    }
    // The list is filled before the state changes, so a delegate told that the handler has
    // finished can already read the results.
    reloadResults();
    setState(StateFinished);
}

void FamilySearchBaseBackgroundScannerListHandler::stop()
{
    if (m_listening && documentManager())
        documentManager()->removeDelegate(this);
    m_listening = false;
    // A reload still pending would otherwise run after the stop. The entries stay, and since the
    // base stop() resets only a busy state, a finished handler remains finished.
    m_reloadTimer.stop();
    FamilySearchBaseHandler::stop();
}

QStringList FamilySearchBaseBackgroundScannerListHandler::resultFamilySearchIDs() const
{
    FamilySearchBackgroundScanner *scanner = backgroundScanner();
    return scanner ? scanner->resultFamilySearchIDs() : QStringList();
}

void FamilySearchBaseBackgroundScannerListHandler::reloadResults()
{
    // This read covers whatever a pending timer was waiting to take in, so a second reload is
    // spared.
    m_reloadTimer.stop();
    m_entries.clear();
    FamilySearchBackgroundScanner *scanner = backgroundScanner();
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    const QStringList ids = scanner && context ? resultFamilySearchIDs() : QStringList();
    if (!ids.isEmpty()) {
        // Maps each ID to its count, so one pass over the persons is enough. An ID listed twice
        // collapses into one key, while two local persons with the same ID both get an entry.
        QHash<QString, int> wanted;
        wanted.reserve(ids.size());
        for (const QString &id : ids)
            wanted.insert(id, scanner->resultCountForFamilySearchID(id));
        m_entries.reserve(ids.size());
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
            auto *person = static_cast<Person *>(object);
            const QString id = person->familySearchID();
            if (id.isEmpty())
                continue;
            const auto found = wanted.constFind(id);
            if (found == wanted.cend())
                continue;
            Entry entry;
            entry.person = person;
            entry.familySearchID = id;
            // Case folding is done once per person here rather than in every comparison of the
            // sort. The unfolded full name is kept apart for the filter, which ignores case by
            // itself.
            entry.sortName = person->fullNameForSorting().toCaseFolded();
            entry.searchName = person->fullName();
            entry.birth = person->cachedBirthDateAsDate();
            entry.death = person->cachedDeathDateAsDate();
            entry.count = found.value();
            m_entries.push_back(std::move(entry));
        }
    }
    sortAndFilter();
    tellDelegates();
}

void FamilySearchBaseBackgroundScannerListHandler::sortAndFilter()
{
    // Sorting moves only these indexes; m_entries stays in reading order, which makes an index
    // usable as the final tie-breaker.
    m_sortedOrder.resize(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_sortedOrder[i] = int(i);
    const std::vector<Entry> &entries = m_entries;
    auto byName = [&entries](int a, int b) {
        const int order = entries[a].sortName.compare(entries[b].sortName);
        // Equal names fall back to the index, so two entries never compare as equal and the
        // unstable std::sort gives the same order each time.
        return order != 0 ? order < 0 : a < b;
    };
    // Persons without the value go last in either order.
    auto byDate = [&entries, byName, this](const QDate Entry::*field) {
        // The direction is applied inside the comparison instead of by reversing afterwards, which
        // would move undated persons to the front. Descending, 1850, no date and 1900 become 1900,
        // 1850, no date; equal dates stay in ascending name order.
        return [&entries, byName, field, this](int a, int b) {
            const QDate &x = entries[a].*field;
            const QDate &y = entries[b].*field;
            if (x.isValid() != y.isValid())
                return x.isValid();
            if (x != y)
                return m_descending ? x > y : x < y;
            return byName(a, b);
        };
    };
    if (m_sortKey == BirthDateSortKey) {
        std::sort(m_sortedOrder.begin(), m_sortedOrder.end(), byDate(&Entry::birth));
    } else if (m_sortKey == DeathDateSortKey) {
        std::sort(m_sortedOrder.begin(), m_sortedOrder.end(), byDate(&Entry::death));
    } else if (m_sortKey == ResultCountSortKey) {
        std::sort(m_sortedOrder.begin(), m_sortedOrder.end(), [&entries, byName, this](int a, int b) {
            if (entries[a].count != entries[b].count)
                return m_descending ? entries[a].count > entries[b].count : entries[a].count < entries[b].count;
            return byName(a, b);
        });
    } else {
        // Also reached by a key that has no branch above, which is then sorted by name.
        std::sort(m_sortedOrder.begin(), m_sortedOrder.end(), byName);
        if (m_descending)
            std::reverse(m_sortedOrder.begin(), m_sortedOrder.end());
    }
    m_display.clear();
    m_display.reserve(qsizetype(m_sortedOrder.size()));
    for (int index : m_sortedOrder)
        if (m_filter.isEmpty() || entries[index].searchName.contains(m_filter, Qt::CaseInsensitive))
            m_display.append(entries[index].person);
}

void FamilySearchBaseBackgroundScannerListHandler::tellDelegates()
{
    forEachDelegateOf<FamilySearchBaseBackgroundScannerListHandlerDelegate>(
        [this](FamilySearchBaseBackgroundScannerListHandlerDelegate *d) {
            d->familySearchBackgroundScannerListHandlerDidUpdateSortedResults(this);
        });
}

void FamilySearchBaseBackgroundScannerListHandler::familySearchDocumentManagerBackgroundScannerDidUpdateResults(
    FamilySearchDocumentManager *, FamilySearchBackgroundScanner *scanner, const QList<BaseObject *> &)
{
    // The manager reports updates of its other scanners as well. Only the timer is started here,
    // so the list does not change in the middle of the caller's work.
    if (scanner == backgroundScanner() && m_listening)
        m_reloadTimer.start();
}

void FamilySearchBaseBackgroundScannerListHandler::askToConfirm(const QString &message, const QString &informative,
                                                                const QString &okTitle, std::function<void()> confirmed)
{
    Question question(message, informative);
    question.setIconName(QStringLiteral("FamilySearchLogoForAlerts"));
    question.setOkButtonTitle(okTitle);
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    // The answer may arrive after the handler was destroyed or returned to the manager; the
    // completion checks both before it runs confirmed.
    QPointer<FamilySearchBaseBackgroundScannerListHandler> self(this);
    bool asked = false;
    forEachDelegateOf<FamilySearchHandlerDelegate>([&](FamilySearchHandlerDelegate *d) {
        if (asked)
            return;
        // Only the first matching delegate is asked, so that the user does not get the same
        // question from two views. The default implementation answers 0, which leaves confirmed
        // uncalled.
        asked = true;
        d->familySearchHandlerWantsToAskTheUserAQuestion(this, question, [self, confirmed](int answer) {
            if (self && !self->isReturnedToDocumentManager() && answer == Question::OKAnswer && confirmed)
                confirmed();
        });
    });
}

void FamilySearchBaseBackgroundScannerListHandler::rejectResultsOfPersons(const QList<Person *> &persons)
{
    FamilySearchBackgroundScanner *scanner = backgroundScanner();
    if (!scanner)
        return;
    for (Person *person : persons)
        if (person && !person->familySearchID().isEmpty())
            scanner->rejectResultForFamilySearchID(person->familySearchID());
    // Written once after the loop, not once per person.
    writeSideFile();
    reloadResults();
}

void FamilySearchBaseBackgroundScannerListHandler::writeSideFile() const
{
    if (documentManager())
        documentManager()->writeSideFile();
}
