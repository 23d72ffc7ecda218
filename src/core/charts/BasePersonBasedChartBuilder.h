#pragma once

#include "BaseChartBuilder.h"
#include "ChartCompositorStyle.h"
#include "ChartTreeLayout.h"
#include "PersonChartBuilderItem.h"

// A chart about one person: the person comes from the configuration's "person" (a unique ID),
// else the database's start person. Subclasses say how many generations to gather and lay the
// snapshot out.
class BasePersonBasedChartBuilder : public BaseChartBuilder
{
public:
    struct PersonBuildInput : BuildInput
    {
        PersonChartBuilderSnapshot snapshot;
        ChartTreeLayout::Options options;
        int ancestorGenerations = 0;
        int descendantGenerations = 0;
        ChartCompositorStyle style;
        QString title;
    };

    // The side of the pictures in person boxes, in pixels.
    static constexpr int PhotoSide = 96;

    QStringList itemClassesBuilderIsGoingToUse() const override;
    std::shared_ptr<const BuildInput> gatherBuildInput(ManagedObjectContext *context,
                                                       Error *error) const override;
    std::unique_ptr<ChartCompositorObjectsContainer>
    buildContainer(const BuildInput &input, const std::atomic_bool &cancelled) const override;

protected:
    virtual int ancestorGenerationsToGather() const = 0;
    virtual int descendantGenerationsToGather() const = 0;
    // Whether the snapshot holds the root's brothers and sisters.
    virtual bool siblingsToGather() const { return false; }
    // Lays out the snapshot into the group; false when cancelled.
    virtual bool layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                        ChartCompositorGroupObject *group) const = 0;
    int intValue(const QString &key, int fallback) const;
};
