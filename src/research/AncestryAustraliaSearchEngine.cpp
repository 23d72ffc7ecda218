/*
 * Looks up the translated label under which the search pane lists the Australian engine.
 */
#include "research/AncestryAustraliaSearchEngine.h"

#include "platform/L10n.h"

QString AncestryAustraliaSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_AncestryAustraliaSearchEngine"), QStringLiteral("WebSearchPane"));
}
