#pragma once

#include "BasePersonBasedChartBuilder.h"

// How a start and a target person are related: the relationship path finder's shortest paths
// between them (at most its cap), one of them drawn as a chain of boxes, rising from the start
// person to the common ancestor on one side and coming down to the target on the other,
// partners beside each other, the name of the relationship above. The same person twice, or
// two unrelated persons, give an empty chart that says so.
class RelationshipChartBuilder : public BasePersonBasedChartBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("RelationshipChartBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    QString configurationClassName() const override;
    QStringList itemClassesBuilderIsGoingToUse() const override;

protected:
    int ancestorGenerationsToGather() const override { return 0; }
    int descendantGenerationsToGather() const override { return 0; }
    bool gatherSnapshot(Person *person, ManagedObjectContext *context, PersonBuildInput &input,
                        Error *error) const override;
    bool layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                ChartCompositorGroupObject *group) const override;
};
