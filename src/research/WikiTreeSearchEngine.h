/*
 * Declares the WikiTree engine, which supplies a page address and a form body to go with it.
 */
#pragma once

#include "research/BaseSearchEngine.h"

// The person search of WikiTree.
class WikiTreeSearchEngine : public BaseSearchEngine
{
public:
    QString className() const override { return QStringLiteral("WikiTreeSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://www.wikitree.com"); }
    QString urlForSearchInformation(const WebSearchInformation &information) const override;
    std::optional<QByteArray> postDataForSearchInformation(
        const WebSearchInformation &information) const override;
    // The form body carries no places, so both place fields are reported as unusable for this
    // engine.
    bool canHandleBirthPlace() const override { return false; }
    bool canHandleDeathPlace() const override { return false; }
};
