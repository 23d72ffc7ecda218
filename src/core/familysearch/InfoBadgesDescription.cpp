/*
 * Stores the new badges before telling the delegates, so a delegate reading them back sees the new
 * list; lookups return pointers into it, not copies.
 */
#include "InfoBadgesDescription.h"

void InfoBadgesDescription::setInfoBadgeDescriptions(const QList<InfoBadgeDescription> &badges)
{
    m_badges = badges;
    m_delegates.forEach([this](InfoBadgesDescriptionDelegate *d) { d->infoBadgesDescriptionDidUpdate(this); });
}

const InfoBadgeDescription *InfoBadgesDescription::badgeWithIdentifier(const QString &identifier) const
{
    for (const InfoBadgeDescription &badge : m_badges)
        if (badge.identifier == identifier)
            return &badge;
    return nullptr;
}
