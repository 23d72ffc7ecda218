#pragma once

#include "FamilySearchBaseHandler.h"

// The service's ordinance policy, as HTML to show before the user reserves ordinances.
class FamilySearchOrdinancesPolicyHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    static constexpr qint64 MaximumPolicyBytes = 1024 * 1024;

    explicit FamilySearchOrdinancesPolicyHandler(FamilySearchDocumentManager *documentManager);

    void start() override;
    void stop() override;
    // Null until the policy arrived (and after a failure).
    QString htmlString() const { return m_htmlString; }

private:
    QString m_htmlString;
    quint64 m_generation = 0;
};
