/*
 * Looks up the translated label of the Canadian engine for display.
 */
#include "research/AncestryCanadaSearchEngine.h"

#include "platform/L10n.h"

QString AncestryCanadaSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_AncestryCanadaSearchEngine"), QStringLiteral("WebSearchPane"));
}
