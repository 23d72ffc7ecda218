#pragma once

#include "research/AncestrySearchEngine.h"

// Ancestry, labelled for Australia; searches the United States site.
class AncestryAustraliaSearchEngine : public AncestrySearchEngine
{
public:
    QString className() const override { return QStringLiteral("AncestryAustraliaSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.ancestry.com"); }
};
