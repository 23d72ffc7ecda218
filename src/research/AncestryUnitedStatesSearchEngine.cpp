/*
 * Looks up the translated label of the United States engine for display.
 */
#include "research/AncestryUnitedStatesSearchEngine.h"

#include "platform/L10n.h"

QString AncestryUnitedStatesSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_AncestryUnitedStatesSearchEngine"), QStringLiteral("WebSearchPane"));
}
