#pragma once

#include "research/BaseSearchEngine.h"

// The passenger search of Ellis Island: arrivals from 1879 to 1960 (the site's first form
// key is spelled "initital_name").
class EllisIslandSearchEngine : public BaseSearchEngine
{
public:
    QString className() const override { return QStringLiteral("EllisIslandSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://heritage.statueofliberty.org"); }
    QString urlForSearchInformation(const WebSearchInformation &information) const override;
    std::optional<QByteArray> postDataForSearchInformation(
        const WebSearchInformation &information) const override;
    // The site's search takes no such criterion.
    bool canHandleDeathDate() const override { return false; }
    bool canHandleBirthPlace() const override { return false; }
    bool canHandleDeathPlace() const override { return false; }
};
