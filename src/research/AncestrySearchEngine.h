#pragma once

#include "research/BaseSearchEngine.h"

// The search of the Ancestry sites, which differ only in their label and host.
class AncestrySearchEngine : public BaseSearchEngine
{
public:
    QString urlForSearchInformation(const WebSearchInformation &information) const override;
};
