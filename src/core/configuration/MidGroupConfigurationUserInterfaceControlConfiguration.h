#pragma once

#include "ConfigurationUserInterfaceNode.h"

#include <QString>
#include <QStringList>

// A mid group: pages ("placements") inside a major group, shown as tabs or behind a pop-up.
// Children choose their page by their midGroupPlacementIdentifier.
class MidGroupConfigurationUserInterfaceControlConfiguration : public ConfigurationUserInterfaceNode
{
public:
    const QString &midGroupIdentifier() const { return m_midGroupIdentifier; }
    void setMidGroupIdentifier(const QString &identifier) { m_midGroupIdentifier = identifier; }
    // Same order and length as the titles.
    const QStringList &midGroupPlacementIdentifiers() const { return m_placementIdentifiers; }
    void setMidGroupPlacementIdentifiers(const QStringList &ids) { m_placementIdentifiers = ids; }
    const QStringList &midGroupPlacementTitles() const { return m_placementTitles; }
    void setMidGroupPlacementTitles(const QStringList &titles) { m_placementTitles = titles; }

private:
    QString m_midGroupIdentifier;
    QStringList m_placementIdentifiers;
    QStringList m_placementTitles;
};
