#pragma once

#include "research/BaseSearchEngine.h"

// A Google web search for every value of the form, dates as typed.
class GoogleSearchEngine : public BaseSearchEngine
{
public:
    QString className() const override { return QStringLiteral("GoogleSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.google.com"); }
    QString urlForSearchInformation(const WebSearchInformation &information) const override;
};
