#pragma once

#include "BaseChartCompositorObject.h"

// A small box standing for a person already drawn elsewhere in the chart (pedigree collapse):
// it names the identifier of that first box, so a click can lead there, and the person's
// unique ID.
class ChartCompositorLinkObject : public BaseChartCompositorObject
{
public:
    explicit ChartCompositorLinkObject(const QString &identifier = {})
        : BaseChartCompositorObject(identifier)
    {
    }
    Kind kind() const override { return LinkKind; }

    QString targetObjectIdentifier() const { return m_target; }
    void setTargetObjectIdentifier(const QString &identifier) { m_target = identifier; }
    QString personUniqueID() const { return m_personUniqueID; }
    void setPersonUniqueID(const QString &id) { m_personUniqueID = id; }
    QString label() const { return m_label; }
    void setLabel(const QString &label) { m_label = label; }

private:
    QString m_target;
    QString m_personUniqueID;
    QString m_label;
};
