#pragma once

#include "research/BaseSearchEngine.h"

// The records search of MyHeritage; the words of a place are joined by "%2F3".
class MyHeritageSearchEngine : public BaseSearchEngine
{
public:
    QString className() const override { return QStringLiteral("MyHeritageSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.myheritage.com"); }
    QString urlForSearchInformation(const WebSearchInformation &information) const override;
};
