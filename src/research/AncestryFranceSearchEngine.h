/*
 * Gives the shared Ancestry search a class name, a label and the French host that endpoint falls
 * back to.
 */
#pragma once

#include "research/AncestrySearchEngine.h"

// Ancestry, its French site.
class AncestryFranceSearchEngine : public AncestrySearchEngine
{
public:
    QString className() const override { return QStringLiteral("AncestryFranceSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.ancestry.fr"); }
};
