#pragma once

#include "research/AncestrySearchEngine.h"

// Ancestry, labelled for the United Kingdom; searches the United States site.
class AncestryUnitedKingdomSearchEngine : public AncestrySearchEngine
{
public:
    QString className() const override { return QStringLiteral("AncestryUnitedKingdomSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.ancestry.com"); }
};
