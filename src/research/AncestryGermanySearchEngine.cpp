/*
 * Looks up the translated label of the German engine for display.
 */
#include "research/AncestryGermanySearchEngine.h"

#include "platform/L10n.h"

QString AncestryGermanySearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_AncestryGermanySearchEngine"), QStringLiteral("WebSearchPane"));
}
