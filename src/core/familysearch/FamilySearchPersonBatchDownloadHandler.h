#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchPersonMemoriesBatchDownloadHandler.h"

#include <QJsonObject>

#include <memory>

class FamilySearchPersonBatchDownloadHandler;

class FamilySearchPersonBatchDownloadHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchPersonBatchDownloadHandlerDidUploadDownloadProgressString(
        FamilySearchPersonBatchDownloadHandler *handler, const QString &progress)
    {
        Q_UNUSED(handler) Q_UNUSED(progress)
    }
    virtual void familySearchPersonBatchDownloadHandlerIsDoneDownloadingWithStatusMessage(
        FamilySearchPersonBatchDownloadHandler *handler, const QString &message, const QString &informative)
    {
        Q_UNUSED(handler) Q_UNUSED(message) Q_UNUSED(informative)
    }
    virtual void familySearchPersonBatchDownloadHandlerDidDownloadPersonsCount(
        FamilySearchPersonBatchDownloadHandler *handler, int count, int generation)
    {
        Q_UNUSED(handler) Q_UNUSED(count) Q_UNUSED(generation)
    }
};

// Downloads a FamilySearch person with a number of generations of ancestors, descendants or
// both into the local database, in one undo step. Every person that arrives is linked to its
// FamilySearch person; one already in the database is reused, not doubled. Nothing enters the
// tree before every answer has arrived and been read: a failed or unreadable answer ends the
// download with an error and the tree as it was. With memories on, the memories of the persons
// that arrived follow into the tree, in the same undo step.
class FamilySearchPersonBatchDownloadHandler : public FamilySearchBaseHandler,
                                               private FamilySearchPersonMemoriesBatchDownloadHandlerDelegate
{
    Q_OBJECT
public:
    enum DownloadMode { Ancestors = 0, Descendants = 1, AncestorsAndDescendants = 2 };
    static constexpr int DefaultGenerations = 2;
    static constexpr int MaximumGenerations = 8;

    explicit FamilySearchPersonBatchDownloadHandler(FamilySearchDocumentManager *documentManager);

    QString startPersonFamilySearchID() const { return m_startPersonFamilySearchID; }
    void setStartPersonFamilySearchID(const QString &id) { m_startPersonFamilySearchID = id; }
    int generationsToDownload() const { return m_generations; }
    void setGenerationsToDownload(int generations) { m_generations = qBound(1, generations, MaximumGenerations); }
    int downloadMode() const { return m_mode; }
    void setDownloadMode(int mode) { m_mode = qBound(0, mode, 2); }
    bool downloadMemories() const { return m_downloadMemories; }
    void setDownloadMemories(bool on) { m_downloadMemories = on; }

    void start() override;
    void stop() override;

    // Adds the persons and parent links of a GEDCOM X answer; answers how many persons were
    // new (the others were already linked).
    int addPersonsFromGedcomX(const QJsonObject &answer, int *alreadyPresent);

    // The download of the memories, while it runs.
    FamilySearchPersonMemoriesBatchDownloadHandler *memoriesBatchDownloadHandler() const { return m_memoriesHandler.get(); }

private:
    void requestNext();
    void addAnswers();
    void downloadMemoriesOfArrivedPersons();
    void releaseMemoriesHandler();
    void closeUndoGroup();
    void finish();

    void familySearchPersonMemoriesBatchDownloadHandlerDidDownloadMemoriesForPerson(
        FamilySearchPersonMemoriesBatchDownloadHandler *handler, qint64 personsDone, qint64 totalPersons,
        qint64 totalDownloadedMemories) override;
    void familySearchPersonMemoriesBatchDownloadHandlerDidCompleteDownload(FamilySearchPersonMemoriesBatchDownloadHandler *handler,
                                                                          const QString &messageToDisplay,
                                                                          const QString &informativeToDisplay) override;

    QString m_startPersonFamilySearchID;
    int m_generations = DefaultGenerations;
    int m_mode = Ancestors;
    bool m_downloadMemories = false;
    QStringList m_pendingRoutes;
    QList<QJsonObject> m_answers; // read, not yet in the tree
    int m_received = 0;           // persons in them
    QStringList m_addedIDs;
    std::unique_ptr<FamilySearchPersonMemoriesBatchDownloadHandler> m_memoriesHandler;
    int m_memories = 0;
    int m_memoriesFailed = 0;
    int m_added = 0;
    int m_present = 0;
    quint64 m_generation = 0;
    bool m_undoGroupOpen = false;
};
