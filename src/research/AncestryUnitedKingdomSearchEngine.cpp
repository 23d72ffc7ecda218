/*
 * Looks up the translated label of the United Kingdom engine for display.
 */
#include "research/AncestryUnitedKingdomSearchEngine.h"

#include "platform/L10n.h"

QString AncestryUnitedKingdomSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_AncestryUnitedKingdomSearchEngine"), QStringLiteral("WebSearchPane"));
}
