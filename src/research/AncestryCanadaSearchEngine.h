/*
 * Gives the shared Ancestry search a class name, a label and the Canadian host that endpoint falls
 * back to.
 */
#pragma once

#include "research/AncestrySearchEngine.h"

// Ancestry, its Canadian site.
class AncestryCanadaSearchEngine : public AncestrySearchEngine
{
public:
    QString className() const override { return QStringLiteral("AncestryCanadaSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.ancestry.ca"); }
};
