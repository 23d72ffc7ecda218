#pragma once

#include "ChartPersonEntryRepresentationBaseEventConclusion.h"

// An event of one of the person's families (a marriage, a divorce…), with the partner's name.
class ChartPersonEntryRepresentationFamilyEventConclusion : public ChartPersonEntryRepresentationBaseEventConclusion
{
public:
    Kind kind() const override { return FamilyEventKind; }

    QString partnerFullName() const { return m_partner; }
    void setPartnerFullName(const QString &name) { m_partner = name; }

private:
    QString m_partner;
};
