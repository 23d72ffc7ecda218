#pragma once

#include "BaseChartBuilder.h"
#include "ChartCompositorStyle.h"
#include "ChartTreeLayout.h"
#include "PersonChartBuilderItem.h"

#include <QVariantMap>

#include <vector>

class Person;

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
        QString personUniqueID; // the person the chart is about
        // Links between snapshot persons that are not family links (associates, the steps of
        // a relationship path), each with a label.
        struct Relation
        {
            int from = -1;
            int to = -1;
            QString label;
            int kind = 0; // what the builder needs to tell relations apart
        };
        std::vector<Relation> relations;
        // The option values of the builder's configuration, read on the main thread: a layout
        // on a worker reads these, never the configuration itself.
        QVariantMap configurationValues;
        // What the chart shows instead when there is nothing to draw ("" for nothing).
        QString message;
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
    // Copies what the chart draws of the model into the input's snapshot (and relations), on
    // the main thread; by default the person's ancestors, descendants and siblings as the
    // three functions above ask. False with the error set when the chart cannot be built.
    virtual bool gatherSnapshot(Person *person, ManagedObjectContext *context,
                                PersonBuildInput &input, Error *error) const;
    // Lays out the snapshot into the group; false when cancelled.
    virtual bool layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                        ChartCompositorGroupObject *group) const = 0;
    int intValue(const QString &key, int fallback) const;
};
