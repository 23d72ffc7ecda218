#pragma once

#include "BasePersonBasedChartBuilderConfiguration.h"

#include <QStringList>

// The relationship chart's options: the start person ("person"), the target person, which of
// the found paths is drawn and whether only blood lines count. The names of the paths of the
// last build are kept beside the options (they are no option themselves): the path menu lists
// them and the pane's path button counts them.
class RelationshipChartBuilderConfiguration : public BasePersonBasedChartBuilderConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("RelationshipChartBuilderConfiguration");
    static inline const QString TargetPersonKey = QStringLiteral("targetPerson");
    static inline const QString SelectedRelationPathIndexKey = QStringLiteral("selectedRelationPathIndex");
    static inline const QString ShowOnlyBloodlinesKey = QStringLiteral("showOnlyBloodlines");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    QString targetPerson() const { return value(TargetPersonKey).toString(); }
    void setTargetPerson(const QString &uniqueID) { setValue(TargetPersonKey, uniqueID); }
    int selectedRelationPathIndex() const { return value(SelectedRelationPathIndexKey).toInt(); }
    bool showOnlyBloodlines() const { return value(ShowOnlyBloodlinesKey).toBool(); }

    const QStringList &currentPathsGeneratedByBuilder() const { return m_currentPaths; }
    void setCurrentPathsGeneratedByBuilder(const QStringList &paths) { m_currentPaths = paths; }

protected:
    int defaultOrientation() const override { return VerticalOrientation; }

private:
    QStringList m_currentPaths;
};
