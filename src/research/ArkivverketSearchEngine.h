/*
 * Declares an engine with its own address pattern, which leaves out the details of a death.
 */
#pragma once

#include "research/BaseSearchEngine.h"

// The person search of the Norwegian national archives' digital archive.
class ArkivverketSearchEngine : public BaseSearchEngine
{
public:
    QString className() const override { return QStringLiteral("ArkivverketSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.digitalarkivet.no"); }
    QString urlForSearchInformation(const WebSearchInformation &information) const override;
    // The address has no parameter for a death date or place, so both are reported as not handled.
    bool canHandleDeathDate() const override { return false; }
    bool canHandleDeathPlace() const override { return false; }
};
