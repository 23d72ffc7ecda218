/*
 * Gathers what the service holds on one person, turns it into sections and badges, and carries out
 * the changes a user makes there: linking, rejecting a match, restoring an earlier change and
 * uploading. readEverything() starts several reads at once, m_readsPending counts them, and
 * oneReadFinished() builds the lists and badges after the last. Callbacks compare the m_generation
 * they started with to the current one, so a stop or a newer round silences the older. Restoring
 * and uploading first ask for a reason through askReasonThen(), hold m_writing meanwhile and end
 * in finishWrite(), which reads everything afresh after a success.
 */
#include "FamilySearchPersonStatusHandler.h"

#include "FamilySearchBackgroundScanner.h"

#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

QImage icon(const char *name)
{
    return ImageCatalog::imageNamed(QLatin1String(name), QSize(96, 96));
}

// The persons of an Atom answer of matches or possible duplicates, with their scores.
QList<FamilySearchPersonMatchResult> personResultsOf(const QByteArray &body)
{
    QList<FamilySearchPersonMatchResult> results;
    const QJsonArray entries = QJsonDocument::fromJson(body).object().value(QStringLiteral("entries")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        FamilySearchPersonMatchResult result;
        const QString id = entry.value(QStringLiteral("id")).toString();
        // An ID that is not a plain identifier is blanked here and the whole entry is left out
        // below, so each result returned has an ID that can go into a request path.
        result.familySearchID = FamilySearchRoutes::isPlainIdentifier(id) ? id : QString();
        result.score = entry.value(QStringLiteral("score")).toDouble();
        const QJsonArray persons = entry.value(QStringLiteral("content")).toObject()
                                       .value(QStringLiteral("gedcomx")).toObject()
                                       .value(QStringLiteral("persons")).toArray();
        if (!persons.isEmpty())
            result.person = FamilySearchDataConverter::summaryFromGedcomX(persons.first().toObject());
        // The embedded person may be absent or come without an ID; the entry's own ID then fills
        // in.
        if (result.person.familySearchID.isEmpty())
            result.person.familySearchID = result.familySearchID;
        if (!result.familySearchID.isEmpty())
            results << result;
    }
    return results;
}

// The entries of a person's change history, newest first.
QList<FamilySearchChangeHistoryEntry> changeHistoryEntriesOf(const QByteArray &body)
{
    QList<FamilySearchChangeHistoryEntry> entries;
    const QJsonArray values = QJsonDocument::fromJson(body).object().value(QStringLiteral("entries")).toArray();
    for (const QJsonValue &value : values) {
        // A change is an object with its time.
        if (!value.toObject().value(QStringLiteral("updated")).isDouble())
            continue;
        const QJsonObject object = value.toObject();
        FamilySearchChangeHistoryEntry entry;
        // A longer text is cut and not refused, which bounds what one answer can put into the
        // views: 128 characters for the ID, 500 for the title, 2000 for the reason, 200 for the
        // contributor's name.
        entry.identifier = object.value(QStringLiteral("id")).toString().left(128);
        entry.title = object.value(QStringLiteral("title")).toString().left(500);
        // The time counts milliseconds since 1970 in UTC, so 1000 becomes 00:00:01 on the first
        // day. Going through toLongLong() matters because present-day values are far beyond a
        // 32-bit int.
        entry.updated = QDateTime::fromMSecsSinceEpoch(object.value(QStringLiteral("updated")).toVariant().toLongLong(),
                                                       Qt::UTC);
        const QJsonArray infos = object.value(QStringLiteral("changeInfo")).toArray();
        if (!infos.isEmpty())
            entry.changeReason = infos.first().toObject().value(QStringLiteral("reason")).toString().left(2000);
        const QJsonArray contributors = object.value(QStringLiteral("contributors")).toArray();
        if (!contributors.isEmpty()) {
            const QJsonObject contributor = contributors.first().toObject();
            entry.contributorName = contributor.value(QStringLiteral("name")).toString().left(200);
            // The contributor's ID is taken from the path of the agent's address; if no plain
            // identifier comes out, contributorID stays empty while the name is kept.
            const QString agent = FamilySearchRoutes::identifierInPath(
                FamilySearchRoutes::Agent, QUrl(contributor.value(QStringLiteral("uri")).toString()).path());
            if (FamilySearchRoutes::isPlainIdentifier(agent))
                entry.contributorID = agent;
        }
        // Only a change the service offers to restore can be restored, and only by its ID.
        entry.isRestorable = object.value(QStringLiteral("links")).toObject().contains(QStringLiteral("restore"))
                             && FamilySearchRoutes::isPlainIdentifier(entry.identifier);
        entries << entry;
    }
    // The stable sort leaves changes with the same time in the order the service sent them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FamilySearchChangeHistoryEntry &a, const FamilySearchChangeHistoryEntry &b) {
                         return a.updated > b.updated;
                     });
    return entries;
}

} // namespace

// The badges object is created once and kept; updateBadges() only replaces its contents. The
// placeholder set here is for the case that no section has a badge to show.
FamilySearchPersonStatusHandler::FamilySearchPersonStatusHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
    , m_badges(std::make_shared<InfoBadgesDescription>())
{
    m_badges->setPlaceholderIfNoBadgesPresent(text("_FamilySearchPersonStatus_NoBadges"));
}

FamilySearchPersonStatusHandler::~FamilySearchPersonStatusHandler() = default;

bool FamilySearchPersonStatusHandler::isSignedIn() const
{
    return documentManager() && documentManager()->hasValidAccessToken();
}

// A deleted person is treated as none. The other methods ask here instead of reading
// m_localPerson, so all of them fall back to the plain ID from the moment of deletion.
Person *FamilySearchPersonStatusHandler::localPerson() const
{
    return m_localPerson && !m_localPerson->isDeleted() ? m_localPerson : nullptr;
}

// Only stores the person; the lists and badges keep describing the former one until the next
// start().
void FamilySearchPersonStatusHandler::setLocalPerson(Person *person)
{
    m_localPerson = person;
}

void FamilySearchPersonStatusHandler::setFamilySearchIDIfLocalPersonIsNotPresent(const QString &familySearchID)
{
    m_familySearchIDIfLocalPersonIsNotPresent = familySearchID.trimmed();
}

// An existing local person decides alone: if it is not linked, the result is empty even when a
// fallback ID was set. Empty therefore means that there is nobody to read about on the service,
// not that something failed.
QString FamilySearchPersonStatusHandler::familySearchIDToUseOnFamilySearch() const
{
    if (Person *person = localPerson())
        return person->familySearchID();
    return m_familySearchIDIfLocalPersonIsNotPresent;
}

void FamilySearchPersonStatusHandler::start()
{
    readEverything();
}

void FamilySearchPersonStatusHandler::stop()
{
    // Answers still to come now fail the number check and return at once; the count goes to 0 with
    // it, because none of them will count down any more.
    ++m_generation;
    m_readsPending = 0;
    FamilySearchBaseHandler::stop();
}

void FamilySearchPersonStatusHandler::readEverything()
{
    const quint64 generation = ++m_generation;
    m_readsPending = 0;
    const QString id = familySearchIDToUseOnFamilySearch();
    // Signed out, or without any person or ID, there is nothing to read. The person read earlier
    // is forgotten, so that personNameToDisplay() does not go on showing it.
    if (!isSignedIn() || (id.isEmpty() && !localPerson())) {
        m_familySearchPersonWasRead = false;
        m_familySearchPerson = {};
        updateBadges();
        setState(StateFinished);
        return;
    }
    setState(StateWorking);
    m_readMatchResults.clear();
    // An unlinked local person has nothing on the service to look at, so these lists are emptied
    // and only the search for matches below remains.
    if (id.isEmpty()) {
        m_duplicatesResults.clear();
        m_readDuplicatesResults.clear();
        m_changeHistoryEntries.clear();
    } else {
        readPerson(generation);
        readMemories(generation);
        readDuplicates(generation);
        readChangeHistory(generation);
    }
    // A linked local person makes five reads, an ID alone four, and an unlinked local person at
    // most one.
    if (localPerson())
        readMatches(generation);
    // Covers the round that started no read, such as an unlinked person with no search terms: no
    // callback will come, so the state has to be finished here.
    if (m_readsPending == 0) {
        updateBadges();
        setState(StateFinished);
    }
}

// This read decides over the round. A success fills the person, 404 or 410 marks it missing and
// lets the other reads go on, and any other failure ends the whole round with an error.
void FamilySearchPersonStatusHandler::readPerson(quint64 generation)
{
    const QString id = familySearchIDToUseOnFamilySearch();
    ++m_readsPending;
    QPointer<FamilySearchPersonStatusHandler> self(this);
    documentManager()->transport()->get(
        FamilySearchRoutes::path(FamilySearchRoutes::Person, id), FamilySearchRoutes::GedcomXMediaType,
        [self, generation, id](const FamilySearchResponse &response) {
            if (!self || generation != self->m_generation)
                return;
            self->m_familySearchPersonWasRead = false;
            self->m_familySearchPersonMissing = false;
            self->m_familySearchPerson = {};
            if (response.isSuccess()) {
                const QJsonArray persons =
                    QJsonDocument::fromJson(response.body).object().value(QStringLiteral("persons")).toArray();
                if (!persons.isEmpty()) {
                    self->m_familySearchPerson = FamilySearchDataConverter::summaryFromGedcomX(persons.first().toObject());
                    if (self->m_familySearchPerson.familySearchID.isEmpty())
                        self->m_familySearchPerson.familySearchID = id;
                    self->m_familySearchPersonWasRead = true;
                }
            } else if (response.status == 404 || response.status == 410) {
                self->m_familySearchPersonMissing = true;
            } else {
                // The count is reset and the number raised so that the other reads of this round,
                // already on their way, are ignored when they return and cannot turn the reported
                // error into a finished state.
                self->m_readsPending = 0;
                ++self->m_generation;
                self->updateBadges();
                self->reportError(response.error);
                return;
            }
            self->oneReadFinished(generation);
        });
}

// The person's memories; a failed read shows none (the memories section says so).
void FamilySearchPersonStatusHandler::readMemories(quint64 generation)
{
    ++m_readsPending;
    QPointer<FamilySearchPersonStatusHandler> self(this);
    documentManager()->transport()->get(
        FamilySearchRoutes::path(FamilySearchRoutes::PersonMemories, familySearchIDToUseOnFamilySearch()),
        FamilySearchRoutes::JsonMediaType, [self, generation](const FamilySearchResponse &response) {
            if (!self || generation != self->m_generation)
                return;
            // Only memories with one of the service's IDs count.
            self->m_memories = {};
            // A failed read is parsed as empty bytes, which gives an empty array, so the loop adds
            // nothing and the memories of the previous round are gone as well.
            for (const QJsonValue &memory : QJsonDocument::fromJson(response.isSuccess() ? response.body : QByteArray())
                                                .object()
                                                .value(QStringLiteral("sourceDescriptions"))
                                                .toArray())
                if (FamilySearchRoutes::isPlainIdentifier(memory.toObject().value(QStringLiteral("id")).toString()))
                    self->m_memories.append(memory);
            self->oneReadFinished(generation);
        });
}

// Uses the service's own matches when the person is linked and a search by example otherwise.
// Needs a local person, which readEverything() checks before calling.
void FamilySearchPersonStatusHandler::readMatches(quint64 generation)
{
    Person *person = localPerson();
    const QString id = person->familySearchID();
    QString path;
    QByteArray accept = FamilySearchRoutes::AtomMediaType;
    if (!id.isEmpty()) {
        path = FamilySearchRoutes::path(FamilySearchRoutes::PersonMatches, id);
    } else {
        // Persons like the local one, by its names and life dates.
        const FamilySearchDataConverter::PersonSummary summary = [person] {
            FamilySearchDataConverter::PersonSummary s;
            s.givenName = person->firstName();
            s.surname = person->lastName();
            s.birthDate = person->cachedBirthDate();
            s.deathDate = person->cachedDeathDate();
            return s;
        }();
        QUrlQuery query;
        const QStringList terms = FamilySearchDataConverter::searchTermsForSummary(summary);
        // Returning before the count is raised matters: a counted read that was never sent would
        // keep the round from finishing.
        if (terms.isEmpty())
            return;
        // All terms share one q parameter and the spaces between them are percent-encoded, so the
        // terms a and b become ?q=a%20b.
        query.addQueryItem(QStringLiteral("q"), terms.join(QLatin1Char(' ')));
        path = FamilySearchRoutes::PersonMatchesByExample + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
    }
    ++m_readsPending;
    QPointer<FamilySearchPersonStatusHandler> self(this);
    documentManager()->transport()->get(path, accept, [self, generation](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        // Matches are a help: a failed read leaves the list empty without an error sheet.
        if (response.isSuccess())
            self->m_readMatchResults = personResultsOf(response.body);
        self->oneReadFinished(generation);
    });
}

// Possible duplicates and the change history are helps as well: a failed read shows none.
void FamilySearchPersonStatusHandler::readDuplicates(quint64 generation)
{
    ++m_readsPending;
    QPointer<FamilySearchPersonStatusHandler> self(this);
    documentManager()->transport()->get(
        FamilySearchRoutes::path(FamilySearchRoutes::PersonPossibleDuplicates, familySearchIDToUseOnFamilySearch()),
        FamilySearchRoutes::AtomMediaType, [self, generation](const FamilySearchResponse &response) {
            if (!self || generation != self->m_generation)
                return;
            // The list is kept as read; composeDuplicatesResults() takes out the rejected ones, so
            // that a later rejection needs no new read.
            self->m_readDuplicatesResults = response.isSuccess() ? personResultsOf(response.body)
                                                                 : QList<FamilySearchPersonMatchResult>();
            self->oneReadFinished(generation);
        });
}

void FamilySearchPersonStatusHandler::readChangeHistory(quint64 generation)
{
    ++m_readsPending;
    QPointer<FamilySearchPersonStatusHandler> self(this);
    documentManager()->transport()->get(
        FamilySearchRoutes::path(FamilySearchRoutes::PersonChanges, familySearchIDToUseOnFamilySearch()),
        FamilySearchRoutes::AtomMediaType, [self, generation](const FamilySearchResponse &response) {
            if (!self || generation != self->m_generation)
                return;
            self->m_changeHistoryEntries = response.isSuccess() ? changeHistoryEntriesOf(response.body)
                                                                : QList<FamilySearchChangeHistoryEntry>();
            self->oneReadFinished(generation);
        });
}

// Builds the displayed list anew from m_readMatchResults, so it can run again after a rejection.
// The linked person comes first, followed by the others in the order the service gave.
void FamilySearchPersonStatusHandler::composeMatchResults()
{
    m_matchResults.clear();
    Person *person = localPerson();
    if (!person)
        return;
    const QString linked = person->familySearchID();
    // The linked person is added as a result of its own, so the matches section shows for a linked
    // person even when the service suggests nobody else.
    if (!linked.isEmpty() && m_familySearchPersonWasRead) {
        FamilySearchPersonMatchResult own;
        own.familySearchID = linked;
        own.score = 1;
        own.person = m_familySearchPerson;
        own.isLinkedToLocalPerson = true;
        m_matchResults << own;
    }
    // Without a FamilySearch ID the matches come from a search, which knows nothing of earlier
    // rejections: those the user gave are kept with the database.
    const QSet<QString> rejectedEarlier = documentManager()
                                              ? documentManager()->rejectedFamilySearchMatchesOfUnlinkedLocalPerson(person)
                                              : QSet<QString>();
    // The linked ID is skipped so that the person is not listed twice. For an unlinked person it
    // is empty and skips nothing, since personResultsOf() lets no result through without an ID.
    for (const FamilySearchPersonMatchResult &result : std::as_const(m_readMatchResults))
        if (result.familySearchID != linked && !m_rejectedMatches.contains(result.familySearchID)
            && !rejectedEarlier.contains(result.familySearchID))
            m_matchResults << result;
}

// Works with an ID alone, without a local person. A rejection made in the matches list hides the
// same ID here too, since both lists use m_rejectedMatches.
void FamilySearchPersonStatusHandler::composeDuplicatesResults()
{
    m_duplicatesResults.clear();
    const QString own = familySearchIDToUseOnFamilySearch();
    for (const FamilySearchPersonMatchResult &result : std::as_const(m_readDuplicatesResults))
        if (result.familySearchID != own && !m_rejectedMatches.contains(result.familySearchID))
            m_duplicatesResults << result;
}

void FamilySearchPersonStatusHandler::oneReadFinished(quint64 generation)
{
    // The number is compared first, so an outdated call returns without touching the count. With
    // three reads open, two calls bring it to 2 and 1 and return; the third brings it to 0 and
    // goes on.
    if (generation != m_generation || --m_readsPending > 0)
        return;
    // Lists come before badges, because updateBadges() reads their sizes to decide what to show.
    composeMatchResults();
    composeDuplicatesResults();
    updateBadges();
    setState(StateFinished);
}

void FamilySearchPersonStatusHandler::refreshSections()
{
    composeMatchResults();
    composeDuplicatesResults();
    updateBadges();
    // The views rebuild their sections on every finished state.
    setState(StateWorkingMore);
    setState(StateFinished);
}

// The sections.

bool FamilySearchPersonStatusHandler::shouldDisplaySectionForMatches() const
{
    return isSignedIn() && localPerson() && !m_matchResults.isEmpty();
}

// Shown for linked and unlinked persons alike and without regard to what was read, so a search is
// possible even when no match came back.
bool FamilySearchPersonStatusHandler::shouldDisplaySectionForSearchForMatches() const
{
    return isSignedIn() && localPerson() != nullptr;
}

// The common condition of the sections about a person on the service. It already holds while that
// person is being read for the first time; a 404 or 410 answer then turns it off.
bool FamilySearchPersonStatusHandler::shouldDisplaySectionForCompare() const
{
    return isSignedIn() && !familySearchIDToUseOnFamilySearch().isEmpty() && !m_familySearchPersonMissing;
}

bool FamilySearchPersonStatusHandler::shouldDisplaySectionForDiscussions() const
{
    return shouldDisplaySectionForCompare();
}

bool FamilySearchPersonStatusHandler::shouldDisplaySectionForSourceReferences() const
{
    return shouldDisplaySectionForCompare();
}

bool FamilySearchPersonStatusHandler::shouldDisplaySectionForRecords() const
{
    return shouldDisplaySectionForCompare() && localPerson();
}

bool FamilySearchPersonStatusHandler::shouldDisplaySectionForMemories() const
{
    return shouldDisplaySectionForCompare();
}

bool FamilySearchPersonStatusHandler::shouldDisplaySectionForOrdinances() const
{
    // documentManager() needs no check of its own here: the compare condition goes through
    // isSignedIn(), which is false without one.
    return shouldDisplaySectionForCompare() && documentManager()->hasOrdinanceAccess();
}

bool FamilySearchPersonStatusHandler::shouldDisplaySectionForChangeHistory() const
{
    return shouldDisplaySectionForCompare();
}

bool FamilySearchPersonStatusHandler::shouldDisplaySectionForDuplicates() const
{
    return shouldDisplaySectionForCompare() && !m_duplicatesResults.isEmpty();
}

// Only for an unlinked person: once an ID is set, by pinning or by the upload itself, the
// condition is false and the next updateBadges() leaves the badge out.
bool FamilySearchPersonStatusHandler::shouldDisplaySectionForUpload() const
{
    Person *person = localPerson();
    return isSignedIn() && person && person->familySearchID().isEmpty();
}

// The overview.

QString FamilySearchPersonStatusHandler::personNameToDisplay() const
{
    if (m_familySearchPersonWasRead) {
        // The filter drops name parts that are empty or blank, so a missing surname gives "Anna"
        // and not "Anna " with a trailing space. If nothing is left, the local name is used.
        const QString name = QStringList{m_familySearchPerson.givenName, m_familySearchPerson.surname}
                                 .filter(QRegularExpression(QStringLiteral("\\S")))
                                 .join(QLatin1Char(' '));
        if (!name.isEmpty())
            return name;
    }
    if (Person *person = localPerson())
        return person->fullName();
    return {};
}

QString FamilySearchPersonStatusHandler::personFamilySearchIDToDisplay() const
{
    return familySearchIDToUseOnFamilySearch();
}

// The order of the checks decides the text: a linked local person whose FamilySearch person is
// gone is reported as not found, because that check comes before the linked one.
QString FamilySearchPersonStatusHandler::personFamilySearchStatusToDisplay() const
{
    if (!isSignedIn())
        return text("_FamilySearchPersonStatus_NotSignedIn");
    Person *person = localPerson();
    const QString id = familySearchIDToUseOnFamilySearch();
    if (id.isEmpty())
        return person ? text("_FamilySearchPersonStatus_NotLinked") : QString();
    if (m_familySearchPersonMissing)
        return text("_FamilySearchPersonStatus_NotFoundOnFamilySearch");
    if (person)
        return text("_FamilySearchPersonStatus_Linked");
    return text("_FamilySearchPersonStatus_NotInDatabase");
}

QList<QVariantMap> FamilySearchPersonStatusHandler::userActionsButtonDescriptions() const
{
    QList<QVariantMap> buttons;
    if (!isSignedIn())
        return buttons;
    // The const_cast is needed because the buttons call back into a handler that will act, while
    // this method is const. The actions hold a QPointer, as they may be triggered after the
    // handler is gone.
    auto *target = const_cast<FamilySearchPersonStatusHandler *>(this);
    QPointer<FamilySearchPersonStatusHandler> self(target);
    auto add = [&buttons, target](const QString &title, FamilySearchUserAction action) {
        buttons << QVariantMap{{QStringLiteral("title"), title},
                               {QStringLiteral("target"), QVariant::fromValue<QObject *>(target)},
                               {QStringLiteral("actionValuePointer"), QVariant::fromValue(action)}};
    };
    const QString id = familySearchIDToUseOnFamilySearch();
    if (localPerson() || (!id.isEmpty() && !m_familySearchPersonMissing))
        add(text("_FamilySearchPersonStatus_ShowContextButton"), [self](QObject *sender) {
            // The person is looked up when the button is pressed, not when it was made. Either the
            // local person or the ID is passed on: with a local person the ID is empty.
            if (self)
                self->requestContextOfPerson(self->localPerson(),
                                             self->localPerson() ? QString() : self->familySearchIDToUseOnFamilySearch(),
                                             sender);
        });
    // Downloading needs a person on the service, so a local person without an ID gets only the
    // context button.
    if (!id.isEmpty() && !m_familySearchPersonMissing)
        add(text("_FamilySearchPersonStatus_BatchDownloadButton"), [self](QObject *) {
            if (self)
                self->requestBatchDownload();
        });
    return buttons;
}

void FamilySearchPersonStatusHandler::setDisplayableGUIActionIdentifiers(const QStringList &identifiers)
{
    m_displayableGUIActionIdentifiers = identifiers;
    // The flag tells an empty list from one never set: before the first call every badge passes
    // the filter, after a call with an empty list none does.
    m_displayableGUIActionIdentifiersSet = true;
    updateBadges();
}

// Badges appear in the order of the calls below, and each depends on the same condition as its
// section. After a change to the lists this has to run again, since it copies their sizes.
void FamilySearchPersonStatusHandler::updateBadges()
{
    QList<InfoBadgeDescription> badges;
    auto add = [this, &badges](const char *identifier, const char *titleKey, const char *informativeKey,
                               const char *iconName, QRgb color, qint64 number, const char *action) {
        const QString guiAction = QLatin1String(action);
        if (m_displayableGUIActionIdentifiersSet && !m_displayableGUIActionIdentifiers.contains(guiAction))
            return;
        InfoBadgeDescription badge;
        badge.identifier = QLatin1String(identifier);
        badge.title = text(titleKey);
        badge.informative = text(informativeKey);
        badge.platformIcon = icon(iconName);
        badge.platformBaseColor = QColor(color);
        badge.badgeNumber = number;
        badge.guiActionIdentifier = guiAction;
        badges << badge;
    };
    if (shouldDisplaySectionForMatches())
        add("Matches", "_FamilySearchPersonStatus_MatchesBadgeTitle", "_FamilySearchPersonStatus_MatchesBadgeInformative",
            "FamilySearchMatchesIcon", 0x2f7db8, m_matchResults.size(), "DisplayMatches");
    if (shouldDisplaySectionForSearchForMatches())
        add("SearchForMatches", "_FamilySearchPersonStatus_SearchBadgeTitle",
            "_FamilySearchPersonStatus_SearchBadgeInformative", "FamilySearchMatchesIcon", 0x4f6f8f, -1,
            "DisplaySearchForMatches");
    if (shouldDisplaySectionForCompare())
        add("Compare", "_FamilySearchPersonStatus_CompareBadgeTitle", "_FamilySearchPersonStatus_CompareBadgeInformative",
            "FamilySearchFurtherInformationIcon", 0x3f9a6b, -1, "DisplayCompare");
    if (shouldDisplaySectionForDiscussions())
        add("Discussions", "_FamilySearchPersonStatus_DiscussionsBadgeTitle",
            "_FamilySearchPersonStatus_DiscussionsBadgeInformative", "FamilySearchFurtherInformationIcon", 0x2f8f8f, -1,
            "DisplayDiscussions");
    if (shouldDisplaySectionForRecords())
        add("Records", "_FamilySearchPersonStatus_RecordsBadgeTitle", "_FamilySearchPersonStatus_RecordsBadgeInformative",
            "FamilySearchRecordHintsIcon", 0x7a6a2f, -1, "DisplayRecordMatches");
    // With no memories the number is -1, as for the badges that have no count; with three it is 3.
    // A failed read looks the same as none.
    if (shouldDisplaySectionForMemories())
        add("Memories", "_FamilySearchPersonStatus_MemoriesBadgeTitle",
            "_FamilySearchPersonStatus_MemoriesBadgeInformative", "FamilySearchMemoriesIcon", 0xc27c2c,
            m_memories.isEmpty() ? -1 : m_memories.size(), "DisplayPersonsWithMemories");
    if (shouldDisplaySectionForOrdinances())
        add("Ordinances", "_FamilySearchPersonStatus_OrdinancesBadgeTitle",
            "_FamilySearchPersonStatus_OrdinancesBadgeInformative", "FamilySearchOrdinancesIcon", 0x5f5fa8, -1,
            "DisplayOrdinances");
    if (shouldDisplaySectionForChangeHistory())
        add("ChangeHistory", "_FamilySearchPersonStatus_ChangeHistoryBadgeTitle",
            "_FamilySearchPersonStatus_ChangeHistoryBadgeInformative", "FamilySearchChangesIcon", 0x8a5a9e,
            m_changeHistoryEntries.isEmpty() ? -1 : m_changeHistoryEntries.size(),
            "DisplayChangeHistoryAndSetLastSeenDateToCurrent");
    // An empty list needs no special number here: the section is hidden then, so the number is at
    // least 1.
    if (shouldDisplaySectionForDuplicates())
        add("Duplicates", "_FamilySearchPersonStatus_DuplicatesBadgeTitle",
            "_FamilySearchPersonStatus_DuplicatesBadgeInformative", "FamilySearchMatchesIcon", 0xb8562f,
            m_duplicatesResults.size(), "DisplayDuplicates");
    if (shouldDisplaySectionForUpload())
        add("Upload", "_FamilySearchPersonStatus_UploadBadgeTitle", "_FamilySearchPersonStatus_UploadBadgeInformative",
            "FamilySearchMaskIcon", 0x5a8f29, -1, "DisplayUpload");
    m_badges->setInfoBadgeDescriptions(badges);
}

void FamilySearchPersonStatusHandler::setChangeHistoryLastSeenDateToNow()
{
    m_changeHistoryLastSeen = QDateTime::currentDateTimeUtc();
}

QDateTime FamilySearchPersonStatusHandler::changeHistoryLastSeenDate() const
{
    return m_changeHistoryLastSeen;
}

bool FamilySearchPersonStatusHandler::canUploadMemories() const
{
    // An upload takes one of the local person's pictures.
    return shouldDisplaySectionForMemories() && localPerson() && documentManager() && !documentManager()->isReadOnly();
}

// Writes.

void FamilySearchPersonStatusHandler::pinFamilySearchPersonIDToLocalPerson(const QString &familySearchID,
                                                                           Person *localPerson,
                                                                           Completion completionHandler)
{
    // An ID already held by a living person is moved and not shared. Refusals report false to the
    // completion handler, while an ID the person already has reports true without adding an undo
    // step.
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    if (!context || !localPerson || localPerson->isDeleted() || familySearchID.isEmpty() || documentManager()->isReadOnly()) {
        if (completionHandler)
            completionHandler(false);
        return;
    }
    Person *holder = context->personForFamilySearchID(familySearchID);
    if (holder == localPerson) {
        if (completionHandler)
            completionHandler(true);
        return;
    }
    // Nobody holds the ID, or only a deleted person does, so there is nothing to ask and the link
    // is set at once.
    if (!holder || holder->isDeleted()) {
        pinNow(familySearchID, localPerson, nullptr);
        if (completionHandler)
            completionHandler(true);
        return;
    }
    // Another local person is linked to that FamilySearch person: the link moves only when
    // the user says so.
    Question question(text("_FamilySearchPersonStatus_PinMovesLinkTitle").arg(familySearchID, holder->fullName()),
                      text("_FamilySearchPersonStatus_PinMovesLinkInformative").arg(holder->fullName(), localPerson->fullName()));
    question.setOkButtonTitle(text("_FamilySearchPersonStatus_PinMovesLinkButton"));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    QPointer<FamilySearchPersonStatusHandler> self(this);
    bool asked = false;
    // Any answer but OK, and likewise a handler gone meanwhile, leaves both links as they are and
    // reports false.
    auto answer = [self, familySearchID, localPerson, holder, completionHandler](int tag) {
        const bool move = self && tag == Question::OKAnswer;
        if (move)
            self->pinNow(familySearchID, localPerson, holder);
        if (completionHandler)
            completionHandler(move);
    };
    forEachDelegateOf<FamilySearchHandlerDelegate>([&](FamilySearchHandlerDelegate *d) {
        // The question goes to the first delegate alone, so one pin cannot be answered, and its
        // completion handler called, once for each delegate.
        if (asked)
            return;
        asked = true;
        d->familySearchHandlerWantsToAskTheUserAQuestion(this, question, answer);
    });
    // With no delegate nobody can agree, so the move is refused and the caller still gets its
    // answer.
    if (!asked && completionHandler)
        completionHandler(false);
}

void FamilySearchPersonStatusHandler::pinNow(const QString &familySearchID, Person *localPerson, Person *previousHolder)
{
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    if (!context || localPerson->isDeleted())
        return;
    // Clearing the old holder and linking the new one form one undo group, so a single undo puts
    // the ID back where it was. Clearing comes first so that two persons never hold the ID
    // together.
    context->beginUndoGrouping(text("_FamilySearchPersonStatus_PinUndoName"));
    if (previousHolder && !previousHolder->isDeleted())
        previousHolder->setFamilySearchID(QString());
    localPerson->setFamilySearchID(familySearchID);
    context->endUndoGrouping();
    context->processPendingChanges();
    context->closeUndoGroup();
    // Delegates are told after the changes are processed, so they find the link already in place.
    forEachStatusDelegate([&](FamilySearchPersonStatusHandlerDelegate *d) {
        d->familySearchHandlerDidPinLocalPerson(this, localPerson, familySearchID);
    });
    // Pinning can concern another person than the handler's; only a new link of its own changes
    // what has to be read.
    if (localPerson == this->localPerson())
        readEverything();
}

void FamilySearchPersonStatusHandler::addFamilySearchPersonIDToRejectedFamilySearchMatchesOfLocalPerson(
    const QString &familySearchID, Person *localPerson, Completion completionHandler)
{
    // A match of the local person, or a possible duplicate of the person on FamilySearch (the
    // local person may be missing then); never the person itself.
    const QString own = familySearchIDToUseOnFamilySearch();
    // Both persons may be null: with the ID X set and no local person, rejecting Y is allowed and
    // rejecting X itself is not. A person other than the handler's is refused, since the ID and
    // the lists here belong to the handler's own.
    const bool rejectable = !familySearchID.isEmpty() && localPerson == this->localPerson()
                            && (localPerson || !own.isEmpty()) && familySearchID != own;
    if (!rejectable) {
        if (completionHandler)
            completionHandler(false);
        return;
    }
    // Hides the ID from both lists at once; the entry stays even if the request below fails.
    m_rejectedMatches.insert(familySearchID);
    // An unlinked person has no counterpart on the service to hold the rejection, so it is handed
    // to the document manager, where composeMatchResults() asks for it again.
    if (own.isEmpty() && documentManager())
        documentManager()->addRejectedFamilySearchMatchOfUnlinkedLocalPerson(familySearchID, localPerson);
    // The lists of the background scan lose the answer at once, not at the next scan.
    if (!own.isEmpty() && documentManager())
        if (FamilySearchBackgroundScanner *scanner = documentManager()->matchBackgroundScanner())
            scanner->dropAnswerForFamilySearchID(own, familySearchID);
    refreshSections();
    // With a FamilySearch person to speak of, the service remembers it.
    if (own.isEmpty() || !isSignedIn()) {
        if (completionHandler)
            completionHandler(true);
        return;
    }
    FamilySearchTransport::Request request;
    request.method = "POST";
    request.url = QUrl(FamilySearchRoutes::path(FamilySearchRoutes::PersonNotAMatches, own));
    request.accept = FamilySearchRoutes::GedcomXMediaType;
    request.contentType = FamilySearchRoutes::GedcomXMediaType;
    // The body names the rejected person, as in {"persons":[{"id":"Y"}]}, while the path names the
    // person it does not match.
    request.body = QJsonDocument(QJsonObject{{QStringLiteral("persons"),
                                              QJsonArray{QJsonObject{{QStringLiteral("id"), familySearchID}}}}})
                       .toJson(QJsonDocument::Compact);
    QPointer<FamilySearchPersonStatusHandler> self(this);
    documentManager()->transport()->send(request, [self, completionHandler](const FamilySearchResponse &response) {
        if (self && !response.isSuccess())
            self->reportError(response.error);
        // Called even when the handler is gone, so the caller learns the outcome in any case.
        if (completionHandler)
            completionHandler(response.isSuccess());
    });
}

void FamilySearchPersonStatusHandler::askReasonThen(const QString &changeDescription,
                                                    std::function<void(const QString &reason)> write,
                                                    const Completion &completionHandler)
{
    // Set before the question and not with the request: canUploadLocalPerson() and
    // restoreChangeHistoryEntry() refuse while it is set, so neither can begin a second write
    // while the user types a reason. The ways out have to clear it: here, in the write function or
    // in finishWrite().
    m_writing = true;
    QPointer<FamilySearchPersonStatusHandler> self(this);
    // If the handler was stopped or has read again while the question was open, the number differs
    // and the write is given up as if cancelled.
    const quint64 generation = m_generation;
    bool asked = false;
    forEachDelegateOf<FamilySearchHandlerDelegate>([&](FamilySearchHandlerDelegate *d) {
        if (asked)
            return;
        asked = true;
        d->familySearchHandlerWantsReasonForChange(
            this, changeDescription, [self, generation, write, completionHandler](const QString &reason, bool cancelled) {
                // The write function is called only with the handler alive, which is why the
                // functions passed in use self without a check.
                if (!self)
                    return;
                if (cancelled || generation != self->m_generation || !self->isSignedIn()) {
                    self->m_writing = false;
                    if (completionHandler)
                        completionHandler(false);
                    return;
                }
                // From here on the write function has the duty to clear m_writing and to call the
                // completion handler.
                write(reason.trimmed().left(2000));
            });
    });
    if (!asked) {
        m_writing = false;
        if (completionHandler)
            completionHandler(false);
    }
}

void FamilySearchPersonStatusHandler::finishWrite(const FamilySearchResponse &response, const Completion &completionHandler,
                                                  quint64 generation)
{
    // Cleared before the completion handler runs, so that the flag no longer stands in the way of
    // a write started from there.
    m_writing = false;
    // A handler stopped meanwhile reports nothing and reads nothing again.
    const bool running = generation == m_generation;
    if (!response.isSuccess()) {
        if (running)
            reportError(response.error);
        if (completionHandler)
            completionHandler(false);
        return;
    }
    // The completion handler hears of the success before the new reading starts, and also when the
    // handler was stopped meanwhile.
    if (completionHandler)
        completionHandler(true);
    if (running)
        readEverything();
}

void FamilySearchPersonStatusHandler::restoreChangeHistoryEntry(const FamilySearchChangeHistoryEntry &entry,
                                                                Completion completionHandler)
{
    const QString own = familySearchIDToUseOnFamilySearch();
    // The entry is the caller's copy, so its ID is checked again before it goes into a request
    // path. isBusy() and m_writing keep the restore from running into a read or another write.
    if (!entry.isRestorable || !FamilySearchRoutes::isPlainIdentifier(entry.identifier) || own.isEmpty()
        || !isSignedIn() || isBusy() || m_writing) {
        if (completionHandler)
            completionHandler(false);
        return;
    }
    const QString title = entry.title.isEmpty() ? entry.identifier : entry.title;
    QPointer<FamilySearchPersonStatusHandler> self(this);
    askReasonThen(
        text("_FamilySearchPersonStatus_RestoreChangeDescription").arg(title, personNameToDisplay()),
        [self, entry, completionHandler](const QString &reason) {
            const quint64 generation = self->m_generation;
            FamilySearchTransport::Request request;
            request.method = "POST";
            request.url = QUrl(FamilySearchRoutes::path(FamilySearchRoutes::ChangeRestore, entry.identifier));
            request.accept = FamilySearchRoutes::GedcomXMediaType;
            request.contentType = FamilySearchRoutes::GedcomXMediaType;
            QJsonObject body;
            // The reason is optional: left empty, the request body is just {}.
            if (!reason.isEmpty())
                body.insert(QStringLiteral("attribution"), QJsonObject{{QStringLiteral("changeMessage"), reason}});
            request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
            self->setState(StateWorkingMore);
            self->documentManager()->transport()->send(request, [self, completionHandler, generation](
                                                                    const FamilySearchResponse &response) {
                if (self)
                    self->finishWrite(response, completionHandler, generation);
            });
        },
        completionHandler);
}

// A person already linked is refused, because an upload creates a new person on the service and
// would leave two for the same local one.
bool FamilySearchPersonStatusHandler::canUploadLocalPerson() const
{
    Person *person = localPerson();
    return isSignedIn() && person && person->familySearchID().isEmpty() && !documentManager()->isReadOnly()
           && documentManager()->managedObjectContext() && !m_writing && !isBusy();
}

void FamilySearchPersonStatusHandler::uploadLocalPersonAsNewPersonToFamilySearch(Person *localPerson,
                                                                                 Completion completionHandler)
{
    if (!localPerson || localPerson != this->localPerson() || !canUploadLocalPerson()) {
        if (completionHandler)
            completionHandler(false);
        return;
    }
    QPointer<FamilySearchPersonStatusHandler> self(this);
    Person *person = localPerson;
    askReasonThen(
        text("_FamilySearchPersonStatus_UploadChangeDescription").arg(localPerson->fullName()),
        [self, person, completionHandler](const QString &reason) {
            // The person is the handler's as long as it is still there.
            if (self->localPerson() != person || !person->familySearchID().isEmpty()) {
                // The person may have been linked, deleted or exchanged while the user typed.
                // askReasonThen() has handed over m_writing, so giving up has to clear it here.
                self->m_writing = false;
                if (completionHandler)
                    completionHandler(false);
                return;
            }
            QJsonObject body{{QStringLiteral("persons"),
                              QJsonArray{FamilySearchDataConverter::gedcomXFromLocalPerson(person)}}};
            if (!reason.isEmpty())
                body.insert(QStringLiteral("attribution"), QJsonObject{{QStringLiteral("changeMessage"), reason}});
            FamilySearchTransport::Request request;
            request.method = "POST";
            request.url = QUrl(FamilySearchRoutes::Persons);
            request.accept = FamilySearchRoutes::GedcomXMediaType;
            request.contentType = FamilySearchRoutes::GedcomXMediaType;
            request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
            const quint64 generation = self->m_generation;
            // The link is written even when the sheet has gone meanwhile: the person is found
            // again by its unique ID, so FamilySearch never holds a new person the tree does
            // not know.
            QPointer<ManagedObjectContext> context(self->documentManager()->managedObjectContext());
            // Taken now because the Person pointer may no longer be valid when the answer comes.
            // The context is held in a QPointer for the same reason and reads as null once it is
            // destroyed.
            const QString uniqueID = person->uniqueID();
            self->setState(StateWorkingMore);
            self->documentManager()->transport()->send(request, [self, context, uniqueID, completionHandler, generation](
                                                                    const FamilySearchResponse &response) {
                FamilySearchResponse answer = response;
                // The new person's ID is the last part of the address the service answers with.
                const QString id = FamilySearchRoutes::identifierInPath(
                    FamilySearchRoutes::Person, QUrl(QString::fromLatin1(response.location)).path());
                // A success without a usable ID cannot be linked, so the copied answer is given an
                // error of its own to report.
                if (answer.isSuccess() && !FamilySearchRoutes::isPlainIdentifier(id))
                    answer.error = FamilySearchTransport::errorFor(FamilySearchTransport::HttpError,
                                                                   text("_FamilySearchPersonStatus_UploadNoID"));
                auto *uploaded = context ? dynamic_cast<Person *>(context->objectForUniqueID(uniqueID, QStringLiteral("Person")))
                                         : nullptr;
                // The link is written only if the person is still in the tree and still unlinked,
                // so an ID set meanwhile is not replaced.
                if (answer.isSuccess() && uploaded && !uploaded->isDeleted() && uploaded->familySearchID().isEmpty()) {
                    // The new link is one step to undo.
                    context->beginUndoGrouping(text("_FamilySearchPersonStatus_UploadUndoName"));
                    uploaded->setFamilySearchID(id);
                    context->endUndoGrouping();
                    context->processPendingChanges();
                    context->closeUndoGroup();
                    if (self)
                        self->forEachStatusDelegate([&](FamilySearchPersonStatusHandlerDelegate *d) {
                            d->familySearchHandlerDidUploadLocalPerson(self, uploaded, id);
                        });
                }
                // Comes after the link, since finishWrite() may read everything again and must
                // then find the new ID instead of treating the person as unlinked.
                if (self)
                    self->finishWrite(answer, completionHandler, generation);
            });
        },
        completionHandler);
}

// The download itself is left to the delegates; the handler only passes the wish on.
void FamilySearchPersonStatusHandler::requestBatchDownload()
{
    forEachStatusDelegate([this](FamilySearchPersonStatusHandlerDelegate *d) {
        d->familySearchPersonStatusHandlerWantsToBatchDownloadPersons(this);
    });
}

void FamilySearchPersonStatusHandler::requestContextOfPerson(Person *localPerson, const QString &familySearchID,
                                                             QObject *sender)
{
    forEachStatusDelegate([&](FamilySearchPersonStatusHandlerDelegate *d) {
        d->familySearchPersonStatusHandlerWantsToShowContextOfLocalPerson(this, localPerson, familySearchID, sender);
    });
}
