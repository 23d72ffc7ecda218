/*
 * Gives the shared Ancestry search a class name, a label and the United States host that endpoint
 * falls back to.
 */
#pragma once

#include "research/AncestrySearchEngine.h"

// Ancestry, its United States site.
class AncestryUnitedStatesSearchEngine : public AncestrySearchEngine
{
public:
    QString className() const override { return QStringLiteral("AncestryUnitedStatesSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.ancestry.com"); }
};
