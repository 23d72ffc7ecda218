/*
 * Declares a search engine whose values travel in a posted form body, while its address stays the
 * same for each search.
 */
#pragma once

#include "research/BaseSearchEngine.h"

// The meta search of a German genealogy site over its partner sources 1 to 4 and 6 to 11.
class GermanGenealogyMetaSearchEngine : public BaseSearchEngine
{
public:
    QString className() const override { return QStringLiteral("GermanGenealogyMetaSearchEngine"); }
    QString name() const override;
    QString defaultEndpoint() const override { return QStringLiteral("https://meta.genealogy.net"); }
    QString urlForSearchInformation(const WebSearchInformation &information) const override;
    std::optional<QByteArray> postDataForSearchInformation(
        const WebSearchInformation &information) const override;
    // The five fields switched off here have no mark in the form body, which takes just last name
    // and birth place. A new mark there needs its override here dropped.
    bool canHandleFirstName() const override { return false; }
    bool canHandleMiddleName() const override { return false; }
    bool canHandleBirthDate() const override { return false; }
    bool canHandleDeathDate() const override { return false; }
    bool canHandleDeathPlace() const override { return false; }
};
