#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchDataConverter.h"
#include "FamilySearchDocumentManager.h"
#include "InfoBadgesDescription.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariantMap>

#include <functional>
#include <memory>

class FamilySearchPersonStatusHandler;
class Person;
struct FamilySearchResponse;

// What an action button of the status overview runs; sender is the button.
using FamilySearchUserAction = std::function<void(QObject *sender)>;
Q_DECLARE_METATYPE(FamilySearchUserAction)

// A FamilySearch person that may be the local person (a match) or the same person entered
// twice on FamilySearch (a possible duplicate).
struct FamilySearchPersonMatchResult
{
    QString familySearchID;
    double score = 0;
    FamilySearchDataConverter::PersonSummary person;
    // The local person is linked to this FamilySearch person.
    bool isLinkedToLocalPerson = false;

    bool operator==(const FamilySearchPersonMatchResult &other) const
    {
        return familySearchID == other.familySearchID && score == other.score
            && isLinkedToLocalPerson == other.isLinkedToLocalPerson;
    }
};

// One change of the person's record on FamilySearch.
struct FamilySearchChangeHistoryEntry
{
    QString identifier;
    QString title;
    QString changeReason;
    QString contributorID;
    QString contributorName;
    QDateTime updated;
    bool isRestorable = false;

    bool operator==(const FamilySearchChangeHistoryEntry &other) const
    {
        return identifier == other.identifier && updated == other.updated && isRestorable == other.isRestorable;
    }
};

class FamilySearchPersonStatusHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchPersonStatusHandlerWantsToBatchDownloadPersons(FamilySearchPersonStatusHandler *handler)
    {
        Q_UNUSED(handler)
    }
    // sender: the control the request came from (the context is shown there).
    virtual void familySearchPersonStatusHandlerWantsToShowContextOfLocalPerson(FamilySearchPersonStatusHandler *handler,
                                                                               Person *localPerson,
                                                                               const QString &familySearchID,
                                                                               QObject *sender)
    {
        Q_UNUSED(handler) Q_UNUSED(localPerson) Q_UNUSED(familySearchID) Q_UNUSED(sender)
    }
    virtual void familySearchHandlerDidPinLocalPerson(FamilySearchPersonStatusHandler *handler, Person *localPerson,
                                                      const QString &familySearchID)
    {
        Q_UNUSED(handler) Q_UNUSED(localPerson) Q_UNUSED(familySearchID)
    }
    virtual void familySearchHandlerDidUploadLocalPerson(FamilySearchPersonStatusHandler *handler, Person *localPerson,
                                                         const QString &familySearchID)
    {
        Q_UNUSED(handler) Q_UNUSED(localPerson) Q_UNUSED(familySearchID)
    }
};

// Everything the FamilySearch link knows about one person, for the person's status sheet: the
// local person (or, without one, a FamilySearch ID), the FamilySearch person's name and
// status, which sections have something to show, the lists those sections show, the action
// buttons and badges of the overview, and the writes (linking, rejecting a match, restoring a
// change, uploading). start() reads the FamilySearch person and its lists (state 1 while it
// reads, 3 when done); every write asks its delegates for a reason first and reads again after.
class FamilySearchPersonStatusHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusHandler(FamilySearchDocumentManager *documentManager);
    ~FamilySearchPersonStatusHandler() override;

    void start() override;
    void stop() override;

    // The person.
    Person *localPerson() const;
    void setLocalPerson(Person *person);
    QString familySearchIDIfLocalPersonIsNotPresent() const { return m_familySearchIDIfLocalPersonIsNotPresent; }
    void setFamilySearchIDIfLocalPersonIsNotPresent(const QString &familySearchID);
    // The ID the person is known by on FamilySearch: the local person's link, else the ID given.
    QString familySearchIDToUseOnFamilySearch() const;

    // The sections that have something to show now.
    bool shouldDisplaySectionForMatches() const;
    bool shouldDisplaySectionForSearchForMatches() const;
    bool shouldDisplaySectionForCompare() const;
    bool shouldDisplaySectionForDiscussions() const;
    bool shouldDisplaySectionForSourceReferences() const;
    bool shouldDisplaySectionForRecords() const;
    bool shouldDisplaySectionForMemories() const;
    bool shouldDisplaySectionForOrdinances() const;
    bool shouldDisplaySectionForChangeHistory() const;
    bool shouldDisplaySectionForDuplicates() const;
    bool shouldDisplaySectionForUpload() const;

    // The overview (each text may be empty).
    QString personNameToDisplay() const;
    QString personFamilySearchIDToDisplay() const;
    QString personFamilySearchStatusToDisplay() const;
    // Each entry: "title" (text), "target" (QObject *), "actionValuePointer" (a
    // FamilySearchUserAction, which runs the action).
    QList<QVariantMap> userActionsButtonDescriptions() const;
    std::shared_ptr<InfoBadgesDescription> infoBadgesDescriptionToDisplay() const { return m_badges; }
    void setChangeHistoryLastSeenDateToNow();
    // The overview's action identifiers whose sections the view can show; badges leading
    // elsewhere are left out (all are kept while this was never set).
    void setDisplayableGUIActionIdentifiers(const QStringList &identifiers);
    QDateTime changeHistoryLastSeenDate() const;

    // What the sections show.
    QList<FamilySearchPersonMatchResult> matchResultsToDisplay() const { return m_matchResults; }
    QList<FamilySearchPersonMatchResult> duplicatesResultsToDisplay() const { return m_duplicatesResults; }
    QList<FamilySearchChangeHistoryEntry> changeHistoryEntriesToDisplay() const { return m_changeHistoryEntries; }
    // The service's memory descriptions of the person, as it sent them.
    QJsonArray memoriesToDisplay() const { return m_memories; }
    bool canUploadMemories() const;
    // The FamilySearch person as read (empty before the read or without an ID).
    FamilySearchDataConverter::PersonSummary familySearchPerson() const { return m_familySearchPerson; }
    bool familySearchPersonWasRead() const { return m_familySearchPersonWasRead; }

    // Writes. The completions run when the write is done (true when it was made).
    using Completion = std::function<void(bool done)>;
    void pinFamilySearchPersonIDToLocalPerson(const QString &familySearchID, Person *localPerson,
                                              Completion completionHandler = {});
    void addFamilySearchPersonIDToRejectedFamilySearchMatchesOfLocalPerson(const QString &familySearchID,
                                                                          Person *localPerson,
                                                                          Completion completionHandler = {});
    void restoreChangeHistoryEntry(const FamilySearchChangeHistoryEntry &entry, Completion completionHandler = {});
    void uploadLocalPersonAsNewPersonToFamilySearch(Person *localPerson, Completion completionHandler = {});
    // Whether an upload of the local person can start now: signed in, a local person without a
    // link, a database that may change, no other write running.
    bool canUploadLocalPerson() const;
    // A write to the service runs (from its reason request to its answer).
    bool isWriting() const { return m_writing; }

    // Requests the handler passes to its view.
    void requestBatchDownload();
    void requestContextOfPerson(Person *localPerson, const QString &familySearchID, QObject *sender);

protected:
    void readEverything();
    void updateBadges();
    template<typename Fn>
    void forEachStatusDelegate(Fn &&fn)
    {
        forEachDelegateOf<FamilySearchPersonStatusHandlerDelegate>(std::forward<Fn>(fn));
    }

private:
    void readPerson(quint64 generation);
    void readMatches(quint64 generation);
    void composeMatchResults();
    void composeDuplicatesResults();
    void pinNow(const QString &familySearchID, Person *localPerson, Person *previousHolder);
    void refreshSections();
    void readMemories(quint64 generation);
    void readDuplicates(quint64 generation);
    void readChangeHistory(quint64 generation);
    // Asks the first delegate for a reason, then runs the write with it (not when cancelled).
    void askReasonThen(const QString &changeDescription, std::function<void(const QString &reason)> write,
                       const Completion &completionHandler);
    void finishWrite(const FamilySearchResponse &response, const Completion &completionHandler, quint64 generation);
    void oneReadFinished(quint64 generation);
    bool isSignedIn() const;

    Person *m_localPerson = nullptr;
    QString m_familySearchIDIfLocalPersonIsNotPresent;
    FamilySearchDataConverter::PersonSummary m_familySearchPerson;
    bool m_familySearchPersonWasRead = false;
    bool m_familySearchPersonMissing = false;
    QList<FamilySearchPersonMatchResult> m_matchResults;
    QList<FamilySearchPersonMatchResult> m_readMatchResults;
    QSet<QString> m_rejectedMatches;
    QList<FamilySearchPersonMatchResult> m_duplicatesResults;
    QList<FamilySearchPersonMatchResult> m_readDuplicatesResults;
    QList<FamilySearchChangeHistoryEntry> m_changeHistoryEntries;
    QJsonArray m_memories;
    std::shared_ptr<InfoBadgesDescription> m_badges;
    QStringList m_displayableGUIActionIdentifiers;
    bool m_displayableGUIActionIdentifiersSet = false;
    QDateTime m_changeHistoryLastSeen;
    quint64 m_generation = 0;
    int m_readsPending = 0;
    bool m_writing = false;
};
