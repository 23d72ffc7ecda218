#pragma once

#include "BaseChartBuilder.h"
#include "DistributionChartBuilderData.h"

#include "core/configuration/BaseConfiguration.h"

// Figures of the whole tree over time (by decade, or by century for long spans) and the share
// of known data: one kind at a time, chosen by its identifier.
class StatisticsChartBuilder : public BaseChartBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("StatisticsChartBuilder");
    // Spans of more decades than this are shown by century.
    static constexpr int MaximumDecades = 60;

    QString chartBuilderClassName() const override { return ClassName; }
    QString configurationClassName() const override;
    QStringList itemClassesBuilderIsGoingToUse() const override;

    // The kinds in menu order, with "---" between groups.
    static QStringList allStatisticsTypeIdentifiers();
    // What of the tree a kind counts (TreeChartSnapshot::Need flags).
    static unsigned snapshotNeedsOfStatisticsTypeIdentifier(const QString &identifier);
    static QString localizedNameOfStatisticsTypeIdentifier(const QString &identifier);
    static QString localizedDescriptionOfStatisticsTypeIdentifier(const QString &identifier);

    // The figures of one kind over the snapshot (what a build draws).
    static QList<TreeChartBar> barsForSnapshot(const QString &identifier, const TreeChartSnapshot &snapshot,
                                             bool *columns);

    std::shared_ptr<const BuildInput> gatherBuildInput(ManagedObjectContext *context,
                                                       Error *error) const override;
    std::unique_ptr<ChartCompositorObjectsContainer>
    buildContainer(const BuildInput &input, const std::atomic_bool &cancelled) const override;
};

class StatisticsChartBuilderConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("StatisticsChartBuilderConfiguration");
    static inline const QString StatisticTypeIdentifierKey = QStringLiteral("statisticTypeIdentifier");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};
