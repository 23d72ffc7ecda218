#include "FamilySearchPersonStatusHandler.h"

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

} // namespace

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

Person *FamilySearchPersonStatusHandler::localPerson() const
{
    return m_localPerson && !m_localPerson->isDeleted() ? m_localPerson : nullptr;
}

void FamilySearchPersonStatusHandler::setLocalPerson(Person *person)
{
    m_localPerson = person;
}

void FamilySearchPersonStatusHandler::setFamilySearchIDIfLocalPersonIsNotPresent(const QString &familySearchID)
{
    m_familySearchIDIfLocalPersonIsNotPresent = familySearchID.trimmed();
}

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
    ++m_generation;
    m_readsPending = 0;
    FamilySearchBaseHandler::stop();
}

void FamilySearchPersonStatusHandler::readEverything()
{
    const quint64 generation = ++m_generation;
    m_readsPending = 0;
    const QString id = familySearchIDToUseOnFamilySearch();
    if (!isSignedIn() || (id.isEmpty() && !localPerson())) {
        m_familySearchPersonWasRead = false;
        m_familySearchPerson = {};
        updateBadges();
        setState(StateFinished);
        return;
    }
    setState(StateWorking);
    m_readMatchResults.clear();
    if (!id.isEmpty()) {
        readPerson(generation);
        readMemories(generation);
    }
    if (localPerson())
        readMatches(generation);
    if (m_readsPending == 0) {
        updateBadges();
        setState(StateFinished);
    }
}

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
            self->m_memories = response.isSuccess() ? QJsonDocument::fromJson(response.body)
                                                          .object()
                                                          .value(QStringLiteral("sourceDescriptions"))
                                                          .toArray()
                                                    : QJsonArray();
            self->oneReadFinished(generation);
        });
}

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
        if (terms.isEmpty())
            return;
        query.addQueryItem(QStringLiteral("q"), terms.join(QLatin1Char(' ')));
        path = FamilySearchRoutes::PersonMatchesByExample + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
    }
    ++m_readsPending;
    QPointer<FamilySearchPersonStatusHandler> self(this);
    documentManager()->transport()->get(path, accept, [self, generation](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        // Matches are a help: a failed read leaves the list empty without an error sheet.
        if (response.isSuccess()) {
            const QJsonArray entries =
                QJsonDocument::fromJson(response.body).object().value(QStringLiteral("entries")).toArray();
            for (const QJsonValue &value : entries) {
                const QJsonObject entry = value.toObject();
                FamilySearchPersonMatchResult result;
                result.familySearchID = entry.value(QStringLiteral("id")).toString();
                result.score = entry.value(QStringLiteral("score")).toDouble();
                const QJsonArray persons = entry.value(QStringLiteral("content")).toObject()
                                               .value(QStringLiteral("gedcomx")).toObject()
                                               .value(QStringLiteral("persons")).toArray();
                if (!persons.isEmpty())
                    result.person = FamilySearchDataConverter::summaryFromGedcomX(persons.first().toObject());
                if (result.person.familySearchID.isEmpty())
                    result.person.familySearchID = result.familySearchID;
                if (!result.familySearchID.isEmpty())
                    self->m_readMatchResults << result;
            }
        }
        self->oneReadFinished(generation);
    });
}

void FamilySearchPersonStatusHandler::composeMatchResults()
{
    m_matchResults.clear();
    Person *person = localPerson();
    if (!person)
        return;
    const QString linked = person->familySearchID();
    if (!linked.isEmpty() && m_familySearchPersonWasRead) {
        FamilySearchPersonMatchResult own;
        own.familySearchID = linked;
        own.score = 1;
        own.person = m_familySearchPerson;
        own.isLinkedToLocalPerson = true;
        m_matchResults << own;
    }
    for (const FamilySearchPersonMatchResult &result : std::as_const(m_readMatchResults))
        if (result.familySearchID != linked && !m_rejectedMatches.contains(result.familySearchID))
            m_matchResults << result;
}

void FamilySearchPersonStatusHandler::oneReadFinished(quint64 generation)
{
    if (generation != m_generation || --m_readsPending > 0)
        return;
    composeMatchResults();
    updateBadges();
    setState(StateFinished);
}

void FamilySearchPersonStatusHandler::refreshSections()
{
    composeMatchResults();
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

bool FamilySearchPersonStatusHandler::shouldDisplaySectionForSearchForMatches() const
{
    return isSignedIn() && localPerson() != nullptr;
}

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

bool FamilySearchPersonStatusHandler::shouldDisplaySectionForUpload() const
{
    Person *person = localPerson();
    return isSignedIn() && person && person->familySearchID().isEmpty();
}

// The overview.

QString FamilySearchPersonStatusHandler::personNameToDisplay() const
{
    if (m_familySearchPersonWasRead) {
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
            if (self)
                self->requestContextOfPerson(self->localPerson(),
                                             self->localPerson() ? QString() : self->familySearchIDToUseOnFamilySearch(),
                                             sender);
        });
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
    m_displayableGUIActionIdentifiersSet = true;
    updateBadges();
}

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
    if (shouldDisplaySectionForMemories())
        add("Memories", "_FamilySearchPersonStatus_MemoriesBadgeTitle",
            "_FamilySearchPersonStatus_MemoriesBadgeInformative", "FamilySearchMemoriesIcon", 0xc27c2c,
            m_memories.isEmpty() ? -1 : m_memories.size(), "DisplayPersonsWithMemories");
    if (shouldDisplaySectionForChangeHistory())
        add("ChangeHistory", "_FamilySearchPersonStatus_ChangeHistoryBadgeTitle",
            "_FamilySearchPersonStatus_ChangeHistoryBadgeInformative", "FamilySearchChangesIcon", 0x8a5a9e,
            m_changeHistoryEntries.isEmpty() ? -1 : m_changeHistoryEntries.size(),
            "DisplayChangeHistoryAndSetLastSeenDateToCurrent");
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
    auto answer = [self, familySearchID, localPerson, holder, completionHandler](int tag) {
        const bool move = self && tag == Question::OKAnswer;
        if (move)
            self->pinNow(familySearchID, localPerson, holder);
        if (completionHandler)
            completionHandler(move);
    };
    forEachDelegateOf<FamilySearchHandlerDelegate>([&](FamilySearchHandlerDelegate *d) {
        if (asked)
            return;
        asked = true;
        d->familySearchHandlerWantsToAskTheUserAQuestion(this, question, answer);
    });
    if (!asked && completionHandler)
        completionHandler(false);
}

void FamilySearchPersonStatusHandler::pinNow(const QString &familySearchID, Person *localPerson, Person *previousHolder)
{
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    if (!context || localPerson->isDeleted())
        return;
    context->beginUndoGrouping(text("_FamilySearchPersonStatus_PinUndoName"));
    if (previousHolder && !previousHolder->isDeleted())
        previousHolder->setFamilySearchID(QString());
    localPerson->setFamilySearchID(familySearchID);
    context->endUndoGrouping();
    context->processPendingChanges();
    context->closeUndoGroup();
    forEachStatusDelegate([&](FamilySearchPersonStatusHandlerDelegate *d) {
        d->familySearchHandlerDidPinLocalPerson(this, localPerson, familySearchID);
    });
    if (localPerson == this->localPerson())
        readEverything();
}

void FamilySearchPersonStatusHandler::addFamilySearchPersonIDToRejectedFamilySearchMatchesOfLocalPerson(
    const QString &familySearchID, Person *localPerson, Completion completionHandler)
{
    const bool rejectable = !familySearchID.isEmpty() && localPerson && localPerson == this->localPerson()
                            && localPerson->familySearchID() != familySearchID;
    if (rejectable) {
        m_rejectedMatches.insert(familySearchID);
        refreshSections();
    }
    if (completionHandler)
        completionHandler(rejectable);
}

void FamilySearchPersonStatusHandler::restoreChangeHistoryEntry(const FamilySearchChangeHistoryEntry &,
                                                                Completion completionHandler)
{
    if (completionHandler)
        completionHandler(false);
}

void FamilySearchPersonStatusHandler::uploadLocalPersonAsNewPersonToFamilySearch(Person *, Completion completionHandler)
{
    if (completionHandler)
        completionHandler(false);
}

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
