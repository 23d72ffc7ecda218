#pragma once

#include "BasePersonBasedChartBuilder.h"

// A person's family in genogram symbols: squares for men, circles for women, diamonds for
// anyone else, a cross over the deceased, a line between partners (struck through twice after
// a divorce) and the children hanging from it. The family is everyone descending from the
// person's ancestor the chosen generations up, down to the chosen generations below the
// person, each once.
class GenogramChartBuilder : public BasePersonBasedChartBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("GenogramChartBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    QString configurationClassName() const override;

protected:
    int ancestorGenerationsToGather() const override;
    int descendantGenerationsToGather() const override;
    bool gatherSnapshot(Person *person, ManagedObjectContext *context, PersonBuildInput &input,
                        Error *error) const override;
    bool layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                ChartCompositorGroupObject *group) const override;
};
