#pragma once

#include "BaseChartBuilder.h"
#include "DistributionChartBuilderData.h"

#include "core/configuration/BaseConfiguration.h"

// How the persons of the whole tree spread over places, names, months and ages: one kind at a
// time, chosen by its identifier, drawn as rows of bars or as a pie, the largest groups named.
class DistributionChartBuilder : public BaseChartBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("DistributionChartBuilder");
    // Places and names show this many groups; the rest are summed as one.
    static constexpr int MaximumNamedGroups = 25;

    QString chartBuilderClassName() const override { return ClassName; }
    QString configurationClassName() const override;
    QStringList itemClassesBuilderIsGoingToUse() const override;

    // The kinds in menu order, with "---" between groups.
    static QStringList allDistributionTypeIdentifiers();
    static QString localizedNameOfDistributionTypeIdentifier(const QString &identifier);
    static QString localizedDescriptionOfDistributionTypeIdentifier(const QString &identifier);

    // What of the tree a kind counts (TreeChartSnapshot::Need flags).
    static unsigned snapshotNeedsOfDistributionTypeIdentifier(const QString &identifier);
    // The figures of one kind over the snapshot (what a build draws).
    static QList<TreeChartBar> barsForSnapshot(const QString &identifier, const TreeChartSnapshot &snapshot);

    std::shared_ptr<const BuildInput> gatherBuildInput(ManagedObjectContext *context,
                                                       Error *error) const override;
    std::unique_ptr<ChartCompositorObjectsContainer>
    buildContainer(const BuildInput &input, const std::atomic_bool &cancelled) const override;
};

class DistributionChartBuilderConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("DistributionChartBuilderConfiguration");
    static inline const QString DistributionTypeIdentifierKey = QStringLiteral("distributionTypeIdentifier");
    static inline const QString ChartStyleKey = QStringLiteral("distributionChartStyle");
    enum ChartStyle { BarsChartStyle = 0, PieChartStyle = 1 };
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};
