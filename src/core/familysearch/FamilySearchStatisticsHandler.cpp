/*
 * Sorts the persons of the database by whether they have a FamilySearch ID and turns the sizes of
 * the lists into three badges. It all happens within start(), without any request, so the state is
 * finished when the call returns. The lists and badges are a snapshot: later changes to persons
 * show only after another start().
 */
#include "FamilySearchStatisticsHandler.h"

#include "FamilySearchDocumentManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/L10nCount.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

InfoBadgeDescription statisticsBadge(const char *identifier, const char *action, const char *titleKey,
                                     const char *informativeKey, int count, QRgb color)
{
    InfoBadgeDescription badge;
    badge.identifier = QLatin1String(identifier);
    badge.title = text(titleKey);
    badge.informative =
        L10n::coreCount(QLatin1String(informativeKey), count, QStringLiteral("CoreFamilySearch")).arg(count);
    // A count of zero becomes -1, while the informative text still gets the real count.
    badge.badgeNumber = count > 0 ? count : -1;
    badge.guiActionIdentifier = QLatin1String(action);
    badge.platformBaseColor = QColor::fromRgb(color);
    badge.platformIcon = ImageCatalog::imageNamed(QStringLiteral("FamilySearchStatisticsIcon"), QSize(96, 96));
    return badge;
}

} // namespace

FamilySearchStatisticsHandler::FamilySearchStatisticsHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
    , m_badges(std::make_shared<InfoBadgesDescription>())
{
}

void FamilySearchStatisticsHandler::start()
{
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    // Cleared first so that a repeated start() does not add persons twice. Without a context the
    // lists stay empty and the badges are built for zero.
    m_matched.clear();
    m_autoMatched.clear();
    m_unmatched.clear();
    if (context)
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
            auto *person = static_cast<Person *>(object);
            (person->familySearchID().isEmpty() ? m_unmatched : m_matched) << person;
        }
    // Linking good matches by itself is not part of this program: nobody is linked that way.
    m_badges->setInfoBadgeDescriptions(
        {statisticsBadge("Matched", "DisplayMatched", "_FamilySearchStatistics_MatchedTitle",
                         "_FamilySearchStatistics_MatchedInformative", int(m_matched.size()), 0x3f9a6b),
         statisticsBadge("AutoMatched", "DisplayAutoMatched", "_FamilySearchStatistics_AutoMatchedTitle",
                         "_FamilySearchStatistics_AutoMatchedInformative", int(m_autoMatched.size()), 0x2f7db8),
         statisticsBadge("Unmatched", "DisplayUnmatched", "_FamilySearchStatistics_UnmatchedTitle",
                         "_FamilySearchStatistics_UnmatchedInformative", int(m_unmatched.size()), 0xb0523f)});
    setState(StateFinished);
}
