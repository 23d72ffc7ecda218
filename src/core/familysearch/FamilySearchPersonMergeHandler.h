#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchCompareTableBuilder.h"

#include <QJsonObject>

class FamilySearchPersonMergeHandler;

class FamilySearchPersonMergeHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchPersonMergeHandlerHasUpdatedCompareTableDescription(FamilySearchPersonMergeHandler *handler)
    {
        Q_UNUSED(handler)
    }
    virtual void familySearchPersonMergeHandlerWillPerformMerge(FamilySearchPersonMergeHandler *handler) { Q_UNUSED(handler) }
    virtual void familySearchPersonMergeHandlerDidPerformMerge(FamilySearchPersonMergeHandler *handler) { Q_UNUSED(handler) }
    virtual void familySearchPersonMergeHandlerDidReceivePersonIDsDidChange(FamilySearchPersonMergeHandler *handler)
    {
        Q_UNUSED(handler)
    }
};

// Merges a duplicate FamilySearch person into a survivor: reads both and the service's merge
// analysis, shows them side by side, and on performMerge asks the user to confirm (with what
// the analysis found), asks for a reason and sends the merge once. Local persons linked to the
// duplicate are linked to the survivor afterwards, in one undo step. A second performMerge
// while one runs, or after one was made, sends nothing.
class FamilySearchPersonMergeHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    explicit FamilySearchPersonMergeHandler(FamilySearchDocumentManager *documentManager);

    QString survivorFamilySearchPersonID() const { return m_survivorID; }
    void setSurvivorFamilySearchPersonID(const QString &id) { m_survivorID = id.trimmed().left(64); }
    QString duplicateFamilySearchPersonID() const { return m_duplicateID; }
    void setDuplicateFamilySearchPersonID(const QString &id) { m_duplicateID = id.trimmed().left(64); }

    FamilySearchCompareTableDescriptionPtr compareTableDescription() const { return m_builder.description(); }

    void start() override;
    void stop() override;
    void performMerge();

    // The analysis allows the merge (known once started).
    bool isMergeAllowed() const { return m_mergeAllowed; }
    bool isMerging() const { return m_merging; }
    bool hasMerged() const { return m_merged; }
    // Whether performMerge would do anything now.
    bool canPerformMerge() const { return !isBusy() && m_mergeAllowed && !m_merging && !m_merged; }

private:
    void readNext();
    void rebuildDescription();
    void sendMerge(const QString &reason);
    void mergeDeclined();
    void relinkLocalPersons();

    QString m_survivorID;
    QString m_duplicateID;
    QJsonObject m_survivor;
    QJsonObject m_duplicate;
    QJsonObject m_survivorFamilies;
    QJsonObject m_duplicateFamilies;
    QJsonObject m_analysis;
    QStringList m_pending;
    FamilySearchCompareTableBuilder m_builder;
    quint64 m_generation = 0;
    bool m_mergeAllowed = false;
    bool m_merging = false;
    bool m_merged = false;
};
