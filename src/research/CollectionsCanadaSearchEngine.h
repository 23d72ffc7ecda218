/*
 * Describes a name-only search engine: its address is built by urlForSearchInformation, on top of
 * the default endpoint given here.
 */
#pragma once

#include "research/BaseSearchEngine.h"

// The collection search of the Canadian government's library and archives, English pages.
class CollectionsCanadaSearchEngine : public BaseSearchEngine
{
public:
    QString className() const override { return QStringLiteral("CollectionsCanadaSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.collectionscanada.gc.ca"); }
    QString urlForSearchInformation(const WebSearchInformation &information) const override;
    // Birth and death criteria are all declined, in step with the query, which carries nothing but
    // the three name parts.
    bool canHandleBirthDate() const override { return false; }
    bool canHandleBirthPlace() const override { return false; }
    bool canHandleDeathDate() const override { return false; }
    bool canHandleDeathPlace() const override { return false; }
};
