#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchDocumentManager.h"
#include "InfoBadgesDescription.h"

#include <memory>

class FamilySearchOverviewHandler;
class Person;

class FamilySearchOverviewHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchOverviewHandlerWantsToPresentBatchDownloadForFamilySearchID(
        FamilySearchOverviewHandler *handler, const QString &familySearchID)
    {
        Q_UNUSED(handler) Q_UNUSED(familySearchID)
    }
    virtual void familySearchOverviewHandlerDidUpdateCanResetAllRejectedInformation(FamilySearchOverviewHandler *handler)
    {
        Q_UNUSED(handler)
    }
};

// What the signed-in overview shows: one badge per background scan (with its count, or a
// spinner while it runs), the ordinance badges for users with ordinance access, the badge
// that downloads the user's own family while it is not in the database, and the statistics.
class FamilySearchOverviewHandler : public FamilySearchBaseHandler, public FamilySearchDocumentManagerDelegate
{
    Q_OBJECT
public:
    static inline const QString DownloadOwnFamilyBadgeIdentifier = QStringLiteral("DownloadOwnFamily");

    explicit FamilySearchOverviewHandler(FamilySearchDocumentManager *documentManager);
    ~FamilySearchOverviewHandler() override;

    void start() override;
    void stop() override;

    std::shared_ptr<InfoBadgesDescription> infoBadgesDescriptionToDisplay() const { return m_badges; }
    bool canResetAnyRejectedInformation() const;
    void resetAllRejectedInformation();
    void logout();

    QString ownFamilySearchPersonIDInFamilySearchFamilyTree() const;
    Person *ownLocalPersonWithFamilySearchIDIfPresent() const;
    QString ownFamilySearchPersonIDInFamilySearchFamilyTreeOrNullIfLocalPersonForFamilySearchIDFound() const;

    // Builds the badges again from the scanners and the sign-in.
    void updateBadges();

    void familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *manager) override;
    void familySearchDocumentManagerDidChangeRejectedMatchesOfUnlinkedPersons(FamilySearchDocumentManager *manager) override;
    void familySearchDocumentManagerBackgroundScannerDidUpdateResults(FamilySearchDocumentManager *manager,
                                                                      FamilySearchBackgroundScanner *scanner,
                                                                      const QList<BaseObject *> &affectedObjects) override;
    void familySearchDocumentManagerBackgroundScannerDidChangeState(FamilySearchDocumentManager *manager,
                                                                    FamilySearchBackgroundScanner *scanner) override;

private:
    std::shared_ptr<InfoBadgesDescription> m_badges;
    bool m_lastCanReset = false;
    bool m_listening = false;
};
