/*
 * Walks the linked persons of a database and asks the service one question about each, one request
 * at a time. start() builds the work list, the single-shot m_pace timer calls next(), next() sends
 * one request, and received() stores the answer and starts the timer again until the list is used
 * up. m_generation ties a reply to its scan, so replies that arrive after stop() or a new start()
 * are ignored. Counts, details, markers, rejections and approvals are kept by FamilySearch ID in
 * separate tables, which toJson() and restoreFromJson() save and load.
 */
#include "FamilySearchBackgroundScanner.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <functional>

namespace {

// What sets one kind of scan apart. The route is a pointer, so the table holds an address and
// next() reads the string only when it builds a path. The identifier also becomes part of the text
// keys in infoBadgeDescription().
struct KindRow
{
    const char *identifier;
    const char *defaultsKey;
    const QString *route;
    const char *accept;
    const char *guiAction;
    const char *icon;
    // Plain 0xRRGGBB without an alpha byte; QColor::fromRgb() ignores that byte and gives an
    // opaque colour.
    QRgb color;
};

const KindRow &row(FamilySearchBackgroundScanner::Kind kind)
{
    // Indexed by the value of Kind, so the rows must stand in the order of the enum: RecordMatch
    // is 1 and takes the second row. A new kind needs a row here, a larger KindCount and a case in
    // both answersInReply() and detailsInReply().
    static const KindRow rows[FamilySearchBackgroundScanner::KindCount] = {
        {"Match", "familySearchStartBackgroundTaskMatch", &FamilySearchRoutes::PersonMatches,
         FamilySearchRoutes::AtomMediaType, "DisplayMatches", "FamilySearchMatchesIcon", 0x2f7db8},
        {"RecordMatch", "familySearchStartBackgroundTaskRecordMatch", &FamilySearchRoutes::PersonRecordMatches,
         FamilySearchRoutes::AtomMediaType, "DisplayRecordMatches", "FamilySearchRecordHintsIcon", 0x3f9a6b},
        {"PersonMemories", "familySearchStartBackgroundTaskPersonMemories", &FamilySearchRoutes::PersonMemories,
         FamilySearchRoutes::JsonMediaType, "DisplayPersonsWithMemories", "FamilySearchMemoriesIcon", 0xc27c2c},
        {"ChangeHistory", "familySearchStartBackgroundTaskCheckUpdate", &FamilySearchRoutes::PersonChanges,
         FamilySearchRoutes::AtomMediaType, "DisplayChangeHistoryUpdatedPersons", "FamilySearchChangesIcon", 0x8a5a9e},
        {"FurtherInformation", "familySearchStartBackgroundTaskCheckFurtherInfo", &FamilySearchRoutes::PersonNotes,
         FamilySearchRoutes::JsonMediaType, "DisplayPersonsWithFurtherInformation", "FamilySearchFurtherInformationIcon",
         0x4a7f8f},
        {"OrdinanceOpportunities", "familySearchStartBackgroundTaskOrdinances", &FamilySearchRoutes::PersonOrdinances,
         FamilySearchRoutes::JsonMediaType, "DisplayPersonsWithOrdinanceOpportunities", "FamilySearchOrdinancesIcon",
         0xb0523f},
    };
    return rows[int(kind)];
}

QString text(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreFamilySearch"));
}

QJsonArray arrayAt(const QJsonObject &root, const char *key)
{
    return root.value(QLatin1String(key)).toArray();
}

// The first person of a reply's "persons".
QJsonObject firstPerson(const QJsonObject &root)
{
    return arrayAt(root, "persons").first().toObject();
}

} // namespace

FamilySearchBackgroundScanner::FamilySearchBackgroundScanner(Kind kind, FamilySearchDocumentManager *manager)
    : QObject(nullptr)
    , m_kind(kind)
    , m_manager(manager)
{
    // Single shot, so that the next request waits until received() has dealt with the last reply;
    // a repeating timer would send requests without waiting.
    m_pace.setSingleShot(true);
    connect(&m_pace, &QTimer::timeout, this, &FamilySearchBackgroundScanner::next);
}

FamilySearchBackgroundScanner::~FamilySearchBackgroundScanner()
{
    ++m_generation;
}

QString FamilySearchBackgroundScanner::identifier() const
{
    return QLatin1String(row(m_kind).identifier);
}

QString FamilySearchBackgroundScanner::enabledDefaultsKey() const
{
    return QLatin1String(row(m_kind).defaultsKey);
}

bool FamilySearchBackgroundScanner::isEnabled() const
{
    // start() checks this once and next() does not, so switching the default off does not by
    // itself end a running scan.
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    return defaults.objectIsMissing(enabledDefaultsKey()) || defaults.boolForKey(enabledDefaultsKey());
}

QString FamilySearchBackgroundScanner::guiActionIdentifier() const
{
    return QLatin1String(row(m_kind).guiAction);
}

QStringList FamilySearchBackgroundScanner::workList(const ManagedObjectContext *context)
{
    QStringList work;
    if (!context)
        return work;
    const ObjectList persons = context->allObjectsOfEntity(QStringLiteral("Person"));
    // Only a guess at the capacity; the list grows past it as needed.
    work.reserve(persons.size() / 8);
    QSet<QString> seen;
    for (BaseObject *object : persons) {
        const QString id = static_cast<Person *>(object)->familySearchID();
        // Two local persons may carry the same FamilySearch ID; the first one sets its place in
        // the list and the service is asked once.
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            work.append(id);
        }
    }
    return work;
}

void FamilySearchBackgroundScanner::setState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void FamilySearchBackgroundScanner::start()
{
    // A call during a scan changes nothing, while a completed or stopped scan starts over from the
    // first person. Without a sign-in the state stays as it was and no signal is sent.
    if (!m_manager || !m_manager->hasValidAccessToken() || m_state == StateScanning || !isEnabled())
        return;
    if (needsOrdinanceAccess() && !m_manager->hasOrdinanceAccess())
        return;
    // Makes replies still under way from an earlier scan stale.
    ++m_generation;
    m_work = workList(m_manager->managedObjectContext());
    m_position = 0;
    setState(StateScanning);
    // The first request also goes through the timer, so start() returns before it is sent. With an
    // empty list next() goes straight to StateCompleted.
    m_pace.start(0);
}

void FamilySearchBackgroundScanner::stop()
{
    // With the new number received() drops a reply that is still under way, so the person it was
    // for keeps the earlier finding.
    ++m_generation;
    m_pace.stop();
    if (m_state == StateScanning)
        setState(StateIdle);
}

void FamilySearchBackgroundScanner::next()
{
    // The sign-in may have gone between two requests, so it is checked before each one; the scan
    // then ends as idle, not as completed.
    if (!m_manager || !m_manager->hasValidAccessToken()) {
        stop();
        return;
    }
    if (m_position >= m_work.size()) {
        setState(StateCompleted);
        return;
    }
    // The position moves on before the reply, so progressCount() includes the person being asked:
    // 1 while the first request is out. It also means that a failed request is not repeated in
    // this scan.
    const QString id = m_work.at(m_position++);
    QString path = FamilySearchRoutes::path(*row(m_kind).route, id);
    // Copied now, because m_generation may have changed by the time the reply comes; the QPointer
    // covers a scanner deleted in the meantime.
    const quint64 generation = m_generation;
    QPointer<FamilySearchBackgroundScanner> self(this);
    m_manager->transport()->get(path, row(m_kind).accept, [self, id, generation](const FamilySearchResponse &response) {
        if (self)
            self->received(id, response, generation);
    });
}

void FamilySearchBackgroundScanner::received(const QString &familySearchID, const FamilySearchResponse &response,
                                             quint64 generation)
{
    if (generation != m_generation)
        return;
    // A person the service no longer knows (404), a gone sign-in, a failure or an answer that is
    // no JSON object changes nothing of what was found before.
    QJsonObject root;
    if (response.isSuccess() && response.readJsonObject(root)) {
        QString marker;
        // The reply is counted against the marker of the last look. Only ChangeHistory fills in a
        // new marker; for the other kinds it stays empty and nothing is stored.
        const int answers = answersInReply(m_kind, response.body, m_markers.value(familySearchID), &marker);
        if (!marker.isEmpty())
            m_markers.insert(familySearchID, marker);
        // A person without an entry reads as 0 and an empty object, so finding nothing twice sends
        // no signal. A count that stays 2 while its IDs change still sends one, through the
        // details.
        const int before = m_results.value(familySearchID);
        const QJsonObject details = answers > 0 ? detailsInReply(m_kind, response.body) : QJsonObject();
        const bool detailsChanged = m_details.value(familySearchID) != details;
        if (answers > 0) {
            m_results.insert(familySearchID, answers);
            m_details.insert(familySearchID, details);
        } else {
            // Both tables lose the person together, so details exist only beside a count above 0.
            m_results.remove(familySearchID);
            m_details.remove(familySearchID);
        }
        if (before != answers || detailsChanged)
            Q_EMIT resultsChanged(familySearchID);
    }
    // Tested after the signal, since a slot may have called stop(). Failed requests come here too,
    // so one bad reply does not end the scan.
    if (m_state == StateScanning)
        m_pace.start(m_pacing);
}

int FamilySearchBackgroundScanner::answersInReply(Kind kind, const QByteArray &body, const QString &marker,
                                                  QString *newMarker)
{
    const QJsonObject root = QJsonDocument::fromJson(body).object();
    // Only entries that are what they should be count: objects with one of the service's IDs.
    const auto identified = [](const QJsonArray &entries) {
        return int(std::count_if(entries.cbegin(), entries.cend(), [](const QJsonValue &entry) {
            return FamilySearchRoutes::isPlainIdentifier(entry.toObject().value(QStringLiteral("id")).toString());
        }));
    };
    switch (kind) {
    case Match:
    case RecordMatch:
        return identified(arrayAt(root, "entries"));
    case PersonMemories:
        return identified(arrayAt(root, "sourceDescriptions"));
    case ChangeHistory: {
        // Changes newer than the last look; the first look only sets the marker.
        qint64 newest = marker.toLongLong();
        // With marker "1000" and entries at 900, 1000 and 1500, one is newer and the new marker is
        // "1500". With an empty marker none of them counts, yet the marker still becomes "1500".
        int newer = 0;
        for (const QJsonValue &entry : arrayAt(root, "entries")) {
            // Entries whose time is not a number are passed over, so they neither count nor move
            // the marker.
            if (!entry.toObject().value(QStringLiteral("updated")).isDouble())
                continue;
            const qint64 updated = entry.toObject().value(QStringLiteral("updated")).toVariant().toLongLong();
            if (!marker.isEmpty() && updated > marker.toLongLong())
                ++newer;
            // Starting from the old marker keeps it from moving back when the reply holds only
            // older changes. A first look without entries ends with "0".
            newest = qMax(newest, updated);
        }
        if (newMarker)
            *newMarker = QString::number(newest);
        return newer;
    }
    case FurtherInformation:
        return int(arrayAt(firstPerson(root), "notes").size());
    case OrdinanceOpportunities: {
        // Counts ordinances, not types: two sealings to spouse that are ready count as 2, while
        // detailsInReply() lists the single type 5.
        int ready = 0;
        for (const QJsonValue &ordinance : arrayAt(firstPerson(root), "ordinances")) {
            const QString status = ordinance.toObject().value(QStringLiteral("status")).toString();
            if (status == QLatin1String("Ready") || status == QLatin1String("Available"))
                ++ready;
        }
        return ready;
    }
    }
    return 0;
}

namespace {

bool isPlainToken(const QString &text)
{
    return FamilySearchRoutes::isPlainIdentifier(text);
}

// Bounds what is kept per person, not what is counted: a reply with 60 valid matches gives a count
// of 60 and 50 IDs.
constexpr int MaximumDetailEntries = 50;

} // namespace

int FamilySearchBackgroundScanner::ordinanceTypeNumber(const QString &serviceType)
{
    // The place in this list is the number, and toJson() saves it with the details, so a changed
    // order would give saved numbers another meaning.
    static const QStringList types = {QStringLiteral("Baptism"), QStringLiteral("Confirmation"),
                                      QStringLiteral("Initiatory"), QStringLiteral("Endowment"),
                                      QStringLiteral("SealingChildToParents"), QStringLiteral("SealingToSpouse")};
    // Takes what follows the last slash: "a/b/Endowment" gives 3, as does plain "Endowment". An
    // unknown name or another letter case gives -1.
    const QString name = serviceType.section(QLatin1Char('/'), -1);
    return int(types.indexOf(name));
}

QJsonObject FamilySearchBackgroundScanner::detailsInReply(Kind kind, const QByteArray &body)
{
    const QJsonObject root = QJsonDocument::fromJson(body).object();
    QJsonObject details;
    // Collects valid IDs in the order of the reply, up to the cap. An empty filter accepts every
    // entry and must be tested before the call, because calling an empty std::function throws.
    auto idsOf = [](const QJsonArray &entries, const std::function<bool(const QJsonObject &)> &wanted) {
        QJsonArray ids;
        for (const QJsonValue &entry : entries) {
            const QString id = entry.toObject().value(QStringLiteral("id")).toString();
            if (isPlainToken(id) && ids.size() < MaximumDetailEntries && (!wanted || wanted(entry.toObject())))
                ids.append(id);
        }
        return ids;
    };
    switch (kind) {
    case Match:
        details.insert(QStringLiteral("ids"), idsOf(arrayAt(root, "entries"), {}));
        // Filtered from all entries with a cap of its own, so it can hold an ID that lies beyond
        // the first 50 in "ids". A confidence that is missing or not a whole number reads as 0 and
        // does not qualify.
        details.insert(QStringLiteral("autoMatchIDs"), idsOf(arrayAt(root, "entries"), [](const QJsonObject &entry) {
            return entry.value(QStringLiteral("confidence")).toInt() >= 5;
        }));
        break;
    case RecordMatch:
        details.insert(QStringLiteral("ids"), idsOf(arrayAt(root, "entries"), {}));
        break;
    case PersonMemories:
        details.insert(QStringLiteral("ids"), idsOf(arrayAt(root, "sourceDescriptions"), {}));
        break;
    case ChangeHistory: {
        qint64 latest = 0;
        QJsonArray contributors;
        for (const QJsonValue &value : arrayAt(root, "entries")) {
            const QJsonObject entry = value.toObject();
            const qint64 updated = entry.value(QStringLiteral("updated")).toVariant().toLongLong();
            // Keeps the entry with the greatest time, the later one on a tie. Times 100, 300 and
            // 200 end with 300 and the contributors of that entry alone, since the list starts
            // afresh with each entry taken.
            if (updated < latest)
                continue;
            latest = updated;
            contributors = {};
            for (const QJsonValue &contributor : entry.value(QStringLiteral("contributors")).toArray())
                if (contributors.size() < 5)
                    contributors.append(contributor.toObject().value(QStringLiteral("name")).toString().left(200));
        }
        details.insert(QStringLiteral("latest"), latest);
        details.insert(QStringLiteral("contributors"), contributors);
        break;
    }
    case FurtherInformation: {
        QJsonArray subjects;
        for (const QJsonValue &note : arrayAt(firstPerson(root), "notes"))
            if (subjects.size() < MaximumDetailEntries)
                subjects.append(note.toObject().value(QStringLiteral("subject")).toString().left(200));
        details.insert(QStringLiteral("subjects"), subjects);
        break;
    }
    case OrdinanceOpportunities: {
        QJsonArray types;
        for (const QJsonValue &value : arrayAt(firstPerson(root), "ordinances")) {
            const QJsonObject ordinance = value.toObject();
            const QString status = ordinance.value(QStringLiteral("status")).toString();
            const int type = ordinanceTypeNumber(ordinance.value(QStringLiteral("type")).toString());
            // Uses the same status test as answersInReply(), so the types belong to ordinances
            // that were counted. Unknown types (-1) and repeats are left out.
            if (type >= 0 && !types.contains(type)
                && (status == QLatin1String("Ready") || status == QLatin1String("Available")))
                types.append(type);
        }
        details.insert(QStringLiteral("types"), types);
        break;
    }
    }
    return details;
}

void FamilySearchBackgroundScanner::dropAnswerForFamilySearchID(const QString &familySearchID, const QString &answerID)
{
    if (answerID.isEmpty() || !m_results.contains(familySearchID))
        return;
    QJsonObject details = m_details.value(familySearchID);
    const auto without = [&answerID](const QJsonArray &ids, bool *removed) {
        QJsonArray kept;
        for (const QJsonValue &id : ids)
            if (id.toString() == answerID)
                *removed = true;
            else
                kept.append(id);
        return kept;
    };
    bool listed = false, autoMatch = false;
    const QJsonArray ids = without(details.value(QStringLiteral("ids")).toArray(), &listed);
    const QJsonArray autoMatchIDs = without(details.value(QStringLiteral("autoMatchIDs")).toArray(), &autoMatch);
    // Kinds whose details hold no IDs end here, as does an unknown answer: nothing changes and no
    // signal is sent.
    if (!listed && !autoMatch)
        return;
    details.insert(QStringLiteral("ids"), ids);
    // Kinds without this list do not gain an empty one.
    if (details.contains(QStringLiteral("autoMatchIDs")))
        details.insert(QStringLiteral("autoMatchIDs"), autoMatchIDs);
    // Subtracts from the count instead of taking the length of "ids", which the cap may have cut
    // short. With a count of 2, "ids" [A, B] and "autoMatchIDs" [B], dropping B leaves 1, [A] and
    // [].
    const int left = m_results.value(familySearchID) - (listed ? 1 : 0);
    if (left > 0) {
        m_results.insert(familySearchID, left);
        m_details.insert(familySearchID, details);
    } else {
        m_results.remove(familySearchID);
        m_details.remove(familySearchID);
    }
    Q_EMIT resultsChanged(familySearchID);
}

void FamilySearchBackgroundScanner::markResultAsSeenForFamilySearchID(const QString &familySearchID)
{
    if (!m_results.contains(familySearchID))
        return;
    // The marker stays, so the next ChangeHistory scan counts only changes after the last reply;
    // the other kinds may find the same answers again.
    m_results.remove(familySearchID);
    m_details.remove(familySearchID);
    Q_EMIT resultsChanged(familySearchID);
}

QStringList FamilySearchBackgroundScanner::autoMatchFamilySearchIDs() const
{
    QStringList ids;
    // Approval and rejection go by person, so an approved person is not listed again when another
    // sure match turns up. The hash has no fixed order, hence the sort.
    for (auto it = m_details.cbegin(); it != m_details.cend(); ++it)
        if (!it.value().value(QStringLiteral("autoMatchIDs")).toArray().isEmpty() && m_results.value(it.key()) > 0
            && !m_rejected.contains(it.key()) && !m_approvedAutoMatches.contains(it.key()))
            ids << it.key();
    ids.sort();
    return ids;
}

void FamilySearchBackgroundScanner::approveAutoMatchesForFamilySearchIDs(const QStringList &familySearchIDs)
{
    bool changed = false;
    for (const QString &id : familySearchIDs)
        if (!id.isEmpty() && !m_approvedAutoMatches.contains(id)) {
            m_approvedAutoMatches.insert(id);
            changed = true;
        }
    // One signal for the whole batch; the empty ID names no particular person.
    if (changed)
        Q_EMIT resultsChanged(QString());
}

int FamilySearchBackgroundScanner::numberOfResults() const
{
    int count = 0;
    // Must keep the same test as resultFamilySearchIDs(), or the badge number and the list would
    // disagree.
    for (auto it = m_results.cbegin(); it != m_results.cend(); ++it)
        if (it.value() > 0 && !m_rejected.contains(it.key()))
            ++count;
    return count;
}

QStringList FamilySearchBackgroundScanner::resultFamilySearchIDs() const
{
    QStringList ids;
    for (auto it = m_results.cbegin(); it != m_results.cend(); ++it)
        if (it.value() > 0 && !m_rejected.contains(it.key()))
            ids << it.key();
    ids.sort();
    return ids;
}

QList<Person *> FamilySearchBackgroundScanner::resultPersons() const
{
    QList<Person *> persons;
    ManagedObjectContext *context = m_manager ? m_manager->managedObjectContext() : nullptr;
    if (!context)
        return persons;
    const QSet<QString> wanted(resultFamilySearchIDs().cbegin(), resultFamilySearchIDs().cend());
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *person = static_cast<Person *>(object);
        if (wanted.contains(person->familySearchID()))
            persons << person;
    }
    return persons;
}

void FamilySearchBackgroundScanner::rejectResultForFamilySearchID(const QString &familySearchID)
{
    if (familySearchID.isEmpty() || m_rejected.contains(familySearchID))
        return;
    // The count and details stay in their tables and later scans go on updating them, so
    // resetRejectedResults() brings the person back with the current finding.
    m_rejected.insert(familySearchID);
    Q_EMIT resultsChanged(familySearchID);
}

void FamilySearchBackgroundScanner::resetRejectedResults()
{
    if (m_rejected.isEmpty())
        return;
    m_rejected.clear();
    Q_EMIT resultsChanged(QString());
}

InfoBadgeDescription FamilySearchBackgroundScanner::infoBadgeDescription() const
{
    const KindRow &r = row(m_kind);
    InfoBadgeDescription badge;
    badge.identifier = identifier();
    badge.title = text(QStringLiteral("_FamilySearchScanner_%1_Title").arg(identifier()));
    const int count = numberOfResults();
    if (m_state == StateScanning) {
        badge.showSpinningProgressIndicator = true;
        // The text takes two numbers, such as 3 and 120 for the third of 120 persons.
        badge.informative = text(QStringLiteral("_FamilySearchScanner_Scanning")).arg(m_position).arg(m_work.size());
    } else {
        badge.informative = count == 0 ? text(QStringLiteral("_FamilySearchScanner_%1_None").arg(identifier()))
                                       : text(QStringLiteral("_FamilySearchScanner_%1_Some").arg(identifier()));
    }
    // Set during a scan too, from what is known so far; without findings it is -1, not 0.
    badge.badgeNumber = count > 0 ? count : -1;
    badge.platformIcon = ImageCatalog::imageNamed(QLatin1String(r.icon), QSize(96, 96));
    badge.platformBaseColor = QColor::fromRgb(r.color);
    badge.guiActionIdentifier = QLatin1String(r.guiAction);
    return badge;
}

QJsonObject FamilySearchBackgroundScanner::toJson() const
{
    QJsonObject results;
    for (auto it = m_results.cbegin(); it != m_results.cend(); ++it)
        results.insert(it.key(), it.value());
    QJsonObject markers;
    for (auto it = m_markers.cbegin(); it != m_markers.cend(); ++it)
        markers.insert(it.key(), it.value());
    // Sorted because a set has no fixed order: the same state then writes the same list.
    QStringList rejected(m_rejected.cbegin(), m_rejected.cend());
    rejected.sort();
    QJsonObject details;
    for (auto it = m_details.cbegin(); it != m_details.cend(); ++it)
        details.insert(it.key(), it.value());
    QStringList approved(m_approvedAutoMatches.cbegin(), m_approvedAutoMatches.cend());
    approved.sort();
    // State and position are not saved, so a restored scanner begins its next scan with the first
    // person.
    return QJsonObject{{QStringLiteral("results"), results},
                       {QStringLiteral("rejected"), QJsonArray::fromStringList(rejected)},
                       {QStringLiteral("markers"), markers},
                       {QStringLiteral("details"), details},
                       {QStringLiteral("approvedAutoMatches"), QJsonArray::fromStringList(approved)}};
}

void FamilySearchBackgroundScanner::restoreFromJson(const QJsonObject &object)
{
    // Replaces everything held so far and sends no signal.
    clear();
    const QJsonObject results = object.value(QStringLiteral("results")).toObject();
    // Dropping counts of 0 or less keeps the rule that an entry means at least one answer.
    for (auto it = results.constBegin(); it != results.constEnd(); ++it)
        if (it.value().toInt() > 0 && it.key().size() <= 64)
            m_results.insert(it.key(), it.value().toInt());
    for (const QJsonValue &value : object.value(QStringLiteral("rejected")).toArray())
        if (!value.toString().isEmpty())
            m_rejected.insert(value.toString());
    const QJsonObject markers = object.value(QStringLiteral("markers")).toObject();
    // A value that is not a string becomes an empty marker, which counts as none, so the next look
    // only sets it. The cut at 32 leaves room for any 64-bit number, which needs at most 20
    // characters.
    for (auto it = markers.constBegin(); it != markers.constEnd(); ++it)
        m_markers.insert(it.key(), it.value().toString().left(32));
    const QJsonObject details = object.value(QStringLiteral("details")).toObject();
    // Needs the results loaded first: details of a person without a count are dropped, which keeps
    // the two tables in step as received() does.
    for (auto it = details.constBegin(); it != details.constEnd(); ++it)
        if (m_results.contains(it.key()) && it.value().isObject())
            m_details.insert(it.key(), it.value().toObject());
    for (const QJsonValue &value : object.value(QStringLiteral("approvedAutoMatches")).toArray())
        if (isPlainToken(value.toString()))
            m_approvedAutoMatches.insert(value.toString());
}

void FamilySearchBackgroundScanner::clear()
{
    // Only the tables are emptied; a running scan goes on and fills them again.
    m_results.clear();
    m_rejected.clear();
    m_markers.clear();
    m_details.clear();
    m_approvedAutoMatches.clear();
}
