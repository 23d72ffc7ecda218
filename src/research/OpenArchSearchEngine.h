#pragma once

#include "research/BaseSearchEngine.h"

// The person search of the Dutch open archives: the names and the years of birth and
// death ("1850-1910") in one term.
class OpenArchSearchEngine : public BaseSearchEngine
{
public:
    QString className() const override { return QStringLiteral("OpenArchSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.openarch.nl"); }
    QString urlForSearchInformation(const WebSearchInformation &information) const override;
    bool canHandleBirthPlace() const override { return false; }
    bool canHandleDeathPlace() const override { return false; }
};
