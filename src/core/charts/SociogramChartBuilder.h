#pragma once

#include "BasePersonBasedChartBuilder.h"

// A person and their associates (godparents, witnesses, friends…) as a network: the person in
// the middle, the associates on a circle around, their own associates on the next circle, a
// line with the relation's name for every association between persons of the chart.
class SociogramChartBuilder : public BasePersonBasedChartBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("SociogramChartBuilder");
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
