#pragma once

#include "research/BaseSearchEngine.h"

// The site search of the United States national archives.
class NationalArchivesSearchEngine : public BaseSearchEngine
{
public:
    QString className() const override { return QStringLiteral("NationalArchivesSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://search.archives.gov"); }
    QString urlForSearchInformation(const WebSearchInformation &information) const override;
    // The site's search takes no such criterion.
    bool canHandleBirthDate() const override { return false; }
    bool canHandleDeathDate() const override { return false; }
    bool canHandleDeathPlace() const override { return false; }
};
