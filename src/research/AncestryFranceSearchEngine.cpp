/*
 * Looks up the translated label of the French engine for display.
 */
#include "research/AncestryFranceSearchEngine.h"

#include "platform/L10n.h"

QString AncestryFranceSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_AncestryFranceSearchEngine"), QStringLiteral("WebSearchPane"));
}
