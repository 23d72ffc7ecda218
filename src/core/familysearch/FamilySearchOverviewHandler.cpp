/*
 * Builds the badges of the overview page from the login state, the background scanners and the
 * user's own person. start() registers the handler as a delegate of the document manager and
 * starts the scanners; from then on each callback at the end leads to updateBadges(), which
 * rebuilds the whole list. The same method tells the delegates when the answer to "can anything
 * rejected be reset" changes. stop() or the destructor ends the registration.
 */
#include "FamilySearchOverviewHandler.h"

#include "FamilySearchBackgroundScanner.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QPointer>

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

FamilySearchOverviewHandler::FamilySearchOverviewHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
    , m_badges(std::make_shared<InfoBadgesDescription>())
{
    m_badges->setPlaceholderIfNoBadgesPresent(text("_FamilySearchOverview_NoBadges"));
    // Fills the badges already here, so they can be shown before start() is called.
    updateBadges();
}

FamilySearchOverviewHandler::~FamilySearchOverviewHandler()
{
    // Without this the manager would keep a pointer to a destroyed handler. The manager itself may
    // already be gone, hence the second check.
    if (m_listening && documentManager())
        documentManager()->removeDelegate(this);
}

void FamilySearchOverviewHandler::start()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    // start() may be called repeatedly; the flag keeps the handler from being registered twice.
    if (!m_listening) {
        manager->addDelegate(this);
        m_listening = true;
    }
    // Comes after the registration, so that results the scanners report right away are not missed.
    manager->startBackgroundScanners();
    updateBadges();
    // Finished at once, as there is no request to wait for; later changes arrive through the
    // manager's callbacks.
    setState(StateFinished);
}

void FamilySearchOverviewHandler::stop()
{
    if (m_listening && documentManager())
        documentManager()->removeDelegate(this);
    // Cleared even if the manager is gone, so that a later start() registers again. The scanners
    // are not stopped here.
    m_listening = false;
    FamilySearchBaseHandler::stop();
}

bool FamilySearchOverviewHandler::canResetAnyRejectedInformation() const
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return false;
    // Rejections live in two places, the scanners and the manager's matches for unlinked persons;
    // one of either kind is enough. resetAllRejectedInformation() must cover the same two, or the
    // reset would stay on offer after it ran.
    for (FamilySearchBackgroundScanner *scanner : manager->backgroundScanners())
        if (scanner->hasRejectedResults())
            return true;
    return manager->hasRejectedFamilySearchMatchesOfUnlinkedLocalPersons();
}

void FamilySearchOverviewHandler::resetAllRejectedInformation()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    for (FamilySearchBackgroundScanner *scanner : manager->backgroundScanners())
        scanner->resetRejectedResults();
    manager->resetRejectedFamilySearchMatchesOfUnlinkedLocalPersons();
    // Also works out anew whether a reset is possible, and so tells the delegates that nothing is
    // left to reset.
    updateBadges();
}

void FamilySearchOverviewHandler::logout()
{
    // The badges are not touched here; they follow when the manager reports the changed login.
    if (FamilySearchDocumentManager *manager = documentManager())
        manager->logout();
}

QString FamilySearchOverviewHandler::ownFamilySearchPersonIDInFamilySearchFamilyTree() const
{
    return documentManager() ? documentManager()->currentFamilySearchUser().personID : QString();
}

Person *FamilySearchOverviewHandler::ownLocalPersonWithFamilySearchIDIfPresent() const
{
    const QString id = ownFamilySearchPersonIDInFamilySearchFamilyTree();
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    // Null has three causes: no own ID, no open context, or no local person linked to the ID.
    return id.isEmpty() || !context ? nullptr : context->personForFamilySearchID(id);
}

QString FamilySearchOverviewHandler::ownFamilySearchPersonIDInFamilySearchFamilyTreeOrNullIfLocalPersonForFamilySearchIDFound() const
{
    // Gives the ID just while the user's own person is missing locally, which is when
    // updateBadges() offers to download the family.
    return ownLocalPersonWithFamilySearchIDIfPresent() ? QString() : ownFamilySearchPersonIDInFamilySearchFamilyTree();
}

void FamilySearchOverviewHandler::updateBadges()
{
    FamilySearchDocumentManager *manager = documentManager();
    QList<InfoBadgeDescription> badges;
    // Without a valid token the list stays empty, and the placeholder set in the constructor
    // applies.
    if (manager && manager->hasValidAccessToken()) {
        for (FamilySearchBackgroundScanner *scanner : manager->backgroundScanners()) {
            // Scanners that need ordinance access are left out for users without it, and so are
            // disabled ones. The order of appending is the order of the list: scanners, own
            // family, reservations, statistics.
            if (scanner->needsOrdinanceAccess() && !manager->hasOrdinanceAccess())
                continue;
            if (!scanner->isEnabled())
                continue;
            badges << scanner->infoBadgeDescription();
            // The automatic matches come from the match scanner, so their badge follows directly
            // after that scanner's and disappears with it. With 0 matches there is no badge; with
            // 3 it shows the number 3.
            if (scanner == manager->matchBackgroundScanner()) {
                const qint64 autoMatches = scanner->autoMatchFamilySearchIDs().size();
                if (autoMatches > 0) {
                    InfoBadgeDescription automatic;
                    automatic.identifier = QStringLiteral("AutoMatch");
                    automatic.title = text("_FamilySearchOverview_AutoMatchTitle");
                    automatic.informative = text("_FamilySearchOverview_AutoMatchInformative");
                    automatic.badgeNumber = autoMatches;
                    automatic.platformIcon = icon("FamilySearchMatchesIcon");
                    automatic.platformBaseColor = QColor(0x2f, 0x9d, 0x8f);
                    automatic.guiActionIdentifier = QStringLiteral("DisplayAutoMatchList");
                    badges << automatic;
                }
            }
        }
        const QString ownID = ownFamilySearchPersonIDInFamilySearchFamilyTreeOrNullIfLocalPersonForFamilySearchIDFound();
        if (!ownID.isEmpty()) {
            InfoBadgeDescription download;
            download.identifier = DownloadOwnFamilyBadgeIdentifier;
            download.title = text("_FamilySearchOverview_DownloadOwnFamilyTitle");
            download.informative = text("_FamilySearchOverview_DownloadOwnFamilyInformative");
            download.platformIcon = icon("FamilySearchMaskIcon");
            download.platformBaseColor = QColor(0x2f, 0x7d, 0xb8);
            // The action is stored in the badge and may run long after this method, even after the
            // handler is gone. It therefore holds a guarded pointer and its own copy of the ID.
            QPointer<FamilySearchOverviewHandler> self(this);
            download.action = [self, ownID] {
                if (!self)
                    return;
                self->forEachDelegateOf<FamilySearchOverviewHandlerDelegate>([&](FamilySearchOverviewHandlerDelegate *d) {
                    d->familySearchOverviewHandlerWantsToPresentBatchDownloadForFamilySearchID(self, ownID);
                });
            };
            badges << download;
        }
        if (manager->hasOrdinanceAccess()) {
            InfoBadgeDescription reservations;
            reservations.identifier = QStringLiteral("OrdinancesReservationList");
            reservations.title = text("_FamilySearchOverview_ReservationsTitle");
            reservations.informative = text("_FamilySearchOverview_ReservationsInformative");
            reservations.platformIcon = icon("FamilySearchOrdinancesIcon");
            reservations.platformBaseColor = QColor(0xb0, 0x52, 0x3f);
            reservations.guiActionIdentifier = QStringLiteral("DisplayOrdinancesReservationList");
            badges << reservations;
        }
        InfoBadgeDescription statistics;
        statistics.identifier = QStringLiteral("Statistics");
        statistics.title = text("_FamilySearchOverview_StatisticsTitle");
        statistics.informative = text("_FamilySearchOverview_StatisticsInformative");
        statistics.platformIcon = icon("FamilySearchStatisticsIcon");
        statistics.platformBaseColor = QColor(0x7a, 0x6a, 0x9c);
        statistics.guiActionIdentifier = QStringLiteral("DisplayStatistics");
        badges << statistics;
    }
    m_badges->setInfoBadgeDescriptions(badges);
    const bool canReset = canResetAnyRejectedInformation();
    // Delegates are called on a change only, although this runs at every scanner update. The new
    // value is stored first, so an updateBadges() set off by a delegate does not report the same
    // change again.
    if (canReset != m_lastCanReset) {
        m_lastCanReset = canReset;
        forEachDelegateOf<FamilySearchOverviewHandlerDelegate>([this](FamilySearchOverviewHandlerDelegate *d) {
            d->familySearchOverviewHandlerDidUpdateCanResetAllRejectedInformation(this);
        });
    }
}

void FamilySearchOverviewHandler::familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *)
{
    // The login decides whether there are badges at all and which of them need ordinance access,
    // so the whole list is rebuilt.
    updateBadges();
}

void FamilySearchOverviewHandler::familySearchDocumentManagerDidChangeRejectedMatchesOfUnlinkedPersons(FamilySearchDocumentManager *)
{
    updateBadges();
}

void FamilySearchOverviewHandler::familySearchDocumentManagerBackgroundScannerDidUpdateResults(
    FamilySearchDocumentManager *, FamilySearchBackgroundScanner *, const QList<BaseObject *> &)
{
    // Which scanner reported does not matter, since the rebuild asks each of them again.
    updateBadges();
}

void FamilySearchOverviewHandler::familySearchDocumentManagerBackgroundScannerDidChangeState(
    FamilySearchDocumentManager *, FamilySearchBackgroundScanner *)
{
    // Needed besides the results callback, because a scanner's badge also depends on whether it is
    // enabled.
    updateBadges();
}
