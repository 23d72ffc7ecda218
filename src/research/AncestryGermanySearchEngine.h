/*
 * Gives the shared Ancestry search a class name, a label and the German host that endpoint falls
 * back to.
 */
#pragma once

#include "research/AncestrySearchEngine.h"

// Ancestry, its German site.
class AncestryGermanySearchEngine : public AncestrySearchEngine
{
public:
    QString className() const override { return QStringLiteral("AncestryGermanySearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.ancestry.de"); }
};
