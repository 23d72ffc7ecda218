#pragma once

#include "BaseChartBuilder.h"
#include "DistributionChartBuilderData.h"

#include "core/configuration/BaseConfiguration.h"

#include <functional>

// An event of history shown along a timeline's axis, with its encyclopedia article.
struct TimelineHistoricalEvent
{
    int year = 0;
    QString title;
    QString wikiLink;
};

// Lives as bars on a year axis: a person and their relatives, everyone (the earliest-born
// MaximumPersons), or everyone born in a period. Bars align by birth (the axis counts years of
// age), by death (years before death) or on the calendar; the persons' dated events are marked
// on their bars, and historical events, when a source for them is set, along the axis.
class TimelineChartBuilder : public BaseChartBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("TimelineChartBuilder");
    static constexpr int MaximumPersons = 1000;
    enum Alignment { AlignByBirth = 0, AlignByDeath = 1, AlignOnCalendar = 2 };
    enum Selection { PersonAndRelatives = 0, Everyone = 1, BornInPeriod = 2 };
    // The historical events between two years; the source runs on the main thread.
    using HistoricalEventsSource = std::function<QList<TimelineHistoricalEvent>(int, int)>;

    QString chartBuilderClassName() const override { return ClassName; }
    QString configurationClassName() const override;
    QStringList itemClassesBuilderIsGoingToUse() const override;

    static void setHistoricalEventsSource(HistoricalEventsSource source);

    std::shared_ptr<const BuildInput> gatherBuildInput(ManagedObjectContext *context,
                                                       Error *error) const override;
    std::unique_ptr<ChartCompositorObjectsContainer>
    buildContainer(const BuildInput &input, const std::atomic_bool &cancelled) const override;
};

class TimelineChartBuilderConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("TimelineChartBuilderConfiguration");
    static inline const QString AlignmentKey = QStringLiteral("alignment");
    static inline const QString PersonSelectionKey = QStringLiteral("personSelection");
    static inline const QString PersonKey = QStringLiteral("person");
    static inline const QString FromYearKey = QStringLiteral("fromYear");
    static inline const QString ToYearKey = QStringLiteral("toYear");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};
