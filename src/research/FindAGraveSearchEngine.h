/*
 * Declares a search engine that works by address alone, with a default endpoint and support for
 * both place fields switched off.
 */
#pragma once

#include "research/BaseSearchEngine.h"

// The memorial search of Find a Grave.
class FindAGraveSearchEngine : public BaseSearchEngine
{
public:
    QString className() const override { return QStringLiteral("FindAGraveSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.findagrave.com"); }
    QString urlForSearchInformation(const WebSearchInformation &information) const override;
    // Must agree with the template in urlForSearchInformation, which has no mark for a place.
    bool canHandleBirthPlace() const override { return false; }
    bool canHandleDeathPlace() const override { return false; }
};
