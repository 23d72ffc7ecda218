#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchMemory.h"

#include <QStringList>

class FamilySearchPersonMemoriesBatchDownloadHandler;
class Person;

class FamilySearchPersonMemoriesBatchDownloadHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    // After each person: how many persons are done of how many, and how many memories were
    // added so far.
    virtual void familySearchPersonMemoriesBatchDownloadHandlerDidDownloadMemoriesForPerson(
        FamilySearchPersonMemoriesBatchDownloadHandler *handler, qint64 personsDone, qint64 totalPersons,
        qint64 totalDownloadedMemories)
    {
        Q_UNUSED(handler) Q_UNUSED(personsDone) Q_UNUSED(totalPersons) Q_UNUSED(totalDownloadedMemories)
    }
    virtual void familySearchPersonMemoriesBatchDownloadHandlerDidCompleteDownload(
        FamilySearchPersonMemoriesBatchDownloadHandler *handler, const QString &messageToDisplay,
        const QString &informativeToDisplay)
    {
        Q_UNUSED(handler) Q_UNUSED(messageToDisplay) Q_UNUSED(informativeToDisplay)
    }
};

// Downloads every memory of the given FamilySearch persons that their local persons do not have
// yet into the local database, one person and one memory at a time, in one undo step (inside
// the caller's undo group when one is open); reports after each person and ends with a report.
class FamilySearchPersonMemoriesBatchDownloadHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    explicit FamilySearchPersonMemoriesBatchDownloadHandler(FamilySearchDocumentManager *documentManager);

    QStringList personIDsToDownloadMemories() const { return m_personIDs; }
    void setPersonIDsToDownloadMemories(const QStringList &personIDs) { m_personIDs = personIDs; }

    void start() override;
    void stop() override;

    int downloadedMemoriesCount() const { return m_downloaded; }
    int failedMemoriesCount() const { return m_failed; }

    // Whether every memory (that can be downloaded) is already among the person's media.
    static bool areAllMemoriesAlreadyPresentLocallyForPerson(const QList<FamilySearchMemory> &memories,
                                                             const Person *person);

private:
    struct Pending
    {
        QString personID;
        FamilySearchMemory memory;
    };
    void requestNextList();
    void requestNextMemory();
    void personDone();
    void finish();
    void closeUndoGroup();

    QStringList m_personIDs;
    QStringList m_remainingPersons;
    QList<Pending> m_pending;
    int m_downloaded = 0;
    int m_failed = 0;
    int m_alreadyPresent = 0;
    int m_personsDone = 0;
    bool m_undoGroupOpen = false;
    quint64 m_generation = 0;
};
