/*
 * Turns the records of a tree into one bar chart for a chosen statistic. gatherBuildInput reads
 * the configuration and the model once and puts kind, records, texts and style into a
 * StatisticsInput. buildContainer uses only that input: statisticsBars picks the records for the
 * kind, periodBars groups dated values into columns, and the shared bar layout draws them. The
 * identifier of the kind ties it all together, from the records gathered to the bars and the text
 * keys.
 */
#include "StatisticsChartBuilder.h"

#include "ChartCompositorObjectsContainer.h"
#include "DistributionChartBuilderData.h"

#include "platform/L10n.h"

#include <QHash>

#include <QLocale>
#include <QMap>

namespace {
QString text(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreCharts"));
}

// Holds all that buildContainer needs, so that it reads neither the model nor the configuration.
// The bars in chart stay unset until then.
struct StatisticsInput : BaseChartBuilder::BuildInput
{
    TreeChartSnapshot snapshot;
    QString kind;
    TreeChartBarsInput chart;
};

// One figure at a year: what a decade column sums up or averages.
struct YearValue
{
    int year;
    double value;
    bool estimated;
};

// Columns from the first to the last period holding values, by decade or, for long spans, by
// century; each column the count or the mean of its values.
QList<TreeChartBar> periodBars(const QList<YearValue> &values, bool mean, int decimals)
{
    if (values.isEmpty())
        return {};
    int first = values[0].year, last = first;
    for (const YearValue &v : values) {
        first = std::min(first, v.year);
        last = std::max(last, v.year);
    }
    // Rounds down for years below zero too, where plain division would round towards zero: -5 by
    // 10 gives -1, not 0, so the years -5 and 5 do not fall into the same decade.
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    int step = 10;
    // The difference is one less than the number of decades, so exactly MaximumDecades of them are
    // still shown as decades.
    if (floorDiv(last, 10) - floorDiv(first, 10) >= StatisticsChartBuilder::MaximumDecades)
        step = 100;
    const int firstPeriod = floorDiv(first, step), lastPeriod = floorDiv(last, step);
    // Dates far apart (a mistyped year) could make huge spans: keep the most recent periods.
    const int count = std::min(lastPeriod - firstPeriod + 1, StatisticsChartBuilder::MaximumDecades * 2);
    // Counted back from the last period, so that the cap cuts off the oldest ones.
    const int startPeriod = lastPeriod - count + 1;
    QList<double> sums(count);
    QList<int> numbers(count), estimated(count);
    for (const YearValue &v : values) {
        // Negative for values older than the first period kept. It cannot run past the end, since
        // the last column is the period of the latest year.
        const int i = floorDiv(v.year, step) - startPeriod;
        if (i < 0 || !std::isfinite(v.value))
            continue;
        sums[i] += v.value;
        ++numbers[i];
        estimated[i] += v.estimated;
    }
    QList<TreeChartBar> bars;
    for (int i = 0; i < count; ++i) {
        // Ages 60 and 71 for the birth years 1903 and 1908 give the 1900s column a mean of 65.5. A
        // period without values keeps its place with height 0 and no text, so the time axis has no
        // holes.
        const double value = mean ? (numbers[i] > 0 ? sums[i] / numbers[i] : 0) : sums[i];
        const QString valueText = numbers[i] > 0 ? QLocale().toString(value, 'f', decimals) : QString();
        // Decades read "1900s", centuries plain "1900". A column counts as estimated when more
        // than half of its values are: 3 of 4 will do, 2 of 4 will not.
        bars << TreeChartBar{QString::number((startPeriod + i) * step) + (step == 10 ? QStringLiteral("s") : QString()),
                             value, valueText, estimated[i] * 2 > numbers[i] && numbers[i] > 0};
    }
    return bars;
}

// The bar's length is the percentage and its text adds the plain number: 3 of 8 gives 37.5 and
// "(3)". A total of zero gives 0 instead of a division by zero.
TreeChartBar shareBar(const QString &labelKey, int known, int total)
{
    const double share = total > 0 ? 100.0 * known / total : 0;
    return {text(labelKey), share, QStringLiteral("%1 % (%2)").arg(QLocale().toString(share, 'f', 1)).arg(known)};
}

// Picks the records for one kind and sets columns: true for the kinds along a time axis, false for
// the shares of knownData. It is set even when no bars come back.
QList<TreeChartBar> statisticsBars(const QString &kind, const TreeChartSnapshot &s, bool *columns)
{
    *columns = true;
    QList<YearValue> values;
    if (kind == QLatin1String("personsPerDecade")) {
        for (const TreeChartPersonRecord &p : s.persons)
            if (p.birth.counted)
                values << YearValue{p.birth.year, 1, p.birth.estimated};
        return periodBars(values, false, 0);
    }
    if (kind == QLatin1String("lifeExpectancy")) {
        for (const TreeChartPersonRecord &p : s.persons) {
            // Negative ages are left out. The rest are grouped by year of birth, not of death, so
            // the latest columns cover only those who have already died.
            const int age = treeChartYearsBetween(p.birth, p.death);
            if (age >= 0)
                values << YearValue{p.birth.year, double(age), p.birth.estimated || p.death.estimated};
        }
        return periodBars(values, true, 1);
    }
    if (kind == QLatin1String("ageAtFirstMarriage")) {
        for (const TreeChartPersonRecord &p : s.persons) {
            // Also grouped by year of birth: someone born in 1898 and married in 1925 counts in
            // the 1890s.
            const int age = treeChartYearsBetween(p.birth, p.firstMarriage);
            if (age >= 0)
                values << YearValue{p.birth.year, double(age), p.birth.estimated || p.firstMarriage.estimated};
        }
        return periodBars(values, true, 1);
    }
    if (kind == QLatin1String("childrenPerFamily")) {
        // Grouped by the year the family was founded. Families without children stay in as 0 and
        // lower the mean; those without a counted year are left out.
        for (const TreeChartFamilyRecord &f : s.families)
            if (f.founded.counted)
                values << YearValue{f.founded.year, double(f.children), f.founded.estimated};
        return periodBars(values, true, 1);
    }
    if (kind == QLatin1String("eventsPerDecade")) {
        for (const TreeChartDate &d : s.events)
            if (d.counted)
                values << YearValue{d.year, 1, d.estimated};
        return periodBars(values, false, 0);
    }
    if (kind == QLatin1String("knownData")) {
        *columns = false;
        const int total = int(s.persons.size());
        // Without persons there are no bars at all, rather than five bars of 0 %.
        if (total == 0)
            return {};
        int birthDates = 0, exactBirthDates = 0, birthPlaces = 0, deathDates = 0, deathPlaces = 0;
        for (const TreeChartPersonRecord &p : s.persons) {
            birthDates += p.birth.counted;
            // A subset of the birth dates above, so this share is never the larger of the two.
            exactBirthDates += p.birth.counted && !p.birth.estimated;
            birthPlaces += p.hasBirthPlace;
            // The shares are taken of all persons, so the living keep those for deaths below 100
            // %.
            deathDates += p.death.counted;
            deathPlaces += p.hasDeathPlace;
        }
        return {shareBar(QStringLiteral("_StatisticsChart_Share_BirthDate"), birthDates, total),
                shareBar(QStringLiteral("_StatisticsChart_Share_ExactBirthDate"), exactBirthDates, total),
                shareBar(QStringLiteral("_StatisticsChart_Share_BirthPlace"), birthPlaces, total),
                shareBar(QStringLiteral("_StatisticsChart_Share_DeathDate"), deathDates, total),
                shareBar(QStringLiteral("_StatisticsChart_Share_DeathPlace"), deathPlaces, total)};
    }
    // An unknown kind gives an empty list, just as a statistic without data does.
    return {};
}
} // namespace

// Works on a snapshot alone, without a builder or a configuration. A caller who does not care
// about the direction of the bars may pass null for columns.
QList<TreeChartBar> StatisticsChartBuilder::barsForSnapshot(const QString &identifier,
                                                           const TreeChartSnapshot &snapshot, bool *columns)
{
    bool ignored = false;
    return statisticsBars(identifier, snapshot, columns ? columns : &ignored);
}

QString StatisticsChartBuilder::configurationClassName() const
{
    return StatisticsChartBuilderConfiguration::ClassName;
}

QStringList StatisticsChartBuilder::itemClassesBuilderIsGoingToUse() const
{
    return treeChartItemClasses();
}

unsigned StatisticsChartBuilder::snapshotNeedsOfStatisticsTypeIdentifier(const QString &identifier)
{
    using S = TreeChartSnapshot;
    // Must cover the records statisticsBars reads for the kind. A kind missing here gets
    // everything but events, so a new statistic on events needs its own entry.
    static const QHash<QString, unsigned> needs{
        {QStringLiteral("personsPerDecade"), S::BirthDates},
        {QStringLiteral("eventsPerDecade"), S::Events},
        {QStringLiteral("lifeExpectancy"), S::BirthDates | S::DeathDates},
        {QStringLiteral("ageAtFirstMarriage"), S::BirthDates | S::Families},
        {QStringLiteral("childrenPerFamily"), S::BirthDates | S::Families},
        {QStringLiteral("knownData"), S::BirthDates | S::DeathDates}};
    return needs.value(identifier, S::EverythingButEvents);
}

QStringList StatisticsChartBuilder::allStatisticsTypeIdentifiers()
{
    // The "---" entries divide the list into groups and are no statistic; statisticsBars has no
    // branch for them. A new kind needs an entry here, a branch there, its needs in the table
    // above and texts for its name and description.
    return {QStringLiteral("personsPerDecade"), QStringLiteral("eventsPerDecade"), QStringLiteral("---"),
            QStringLiteral("lifeExpectancy"), QStringLiteral("ageAtFirstMarriage"),
            QStringLiteral("childrenPerFamily"), QStringLiteral("---"), QStringLiteral("knownData")};
}

QString StatisticsChartBuilder::localizedNameOfStatisticsTypeIdentifier(const QString &identifier)
{
    // The identifier is part of the text key, as in "_StatisticsChart_Name_knownData", so renaming
    // one means renaming its texts as well.
    return text(QStringLiteral("_StatisticsChart_Name_") + identifier);
}

QString StatisticsChartBuilder::localizedDescriptionOfStatisticsTypeIdentifier(const QString &identifier)
{
    return text(QStringLiteral("_StatisticsChart_Description_") + identifier);
}

std::shared_ptr<const BaseChartBuilder::BuildInput>
StatisticsChartBuilder::gatherBuildInput(ManagedObjectContext *context, Error *) const
{
    // The kind is settled first, because it decides which records are gathered, and the same value
    // goes into the input so that the bars match those records.
    const QString kind = treeChartTypeIdentifier(
        configuration(), StatisticsChartBuilderConfiguration::StatisticTypeIdentifierKey,
        allStatisticsTypeIdentifiers());
    auto input = std::make_shared<StatisticsInput>();
    input->snapshot = TreeChartSnapshot::gather(context, snapshotNeedsOfStatisticsTypeIdentifier(kind));
    input->kind = kind;
    input->chart.title = localizedNameOfStatisticsTypeIdentifier(kind);
    input->chart.subtitle = localizedDescriptionOfStatisticsTypeIdentifier(kind);
    input->chart.emptyMessage = text(QStringLiteral("_DistributionChart_NoData"));
    input->chart.style = chartCompositorStyle();
    return input;
}

std::unique_ptr<ChartCompositorObjectsContainer>
StatisticsChartBuilder::buildContainer(const BuildInput &input, const std::atomic_bool &cancelled) const
{
    // The cast relies on the input coming from gatherBuildInput of this class.
    const auto &in = static_cast<const StatisticsInput &>(input);
    // The input is const, so the bars and their direction go into a copy.
    TreeChartBarsInput chart = in.chart;
    chart.bars = barsForSnapshot(in.kind, in.snapshot, &chart.columns);
    return layOutTreeChartBars(chart, cancelled);
}

// The choice of statistic is the only option; the base class's list is not added. Names come from
// a function, not as fixed texts.
QList<ConfigurationPropertyDescription> StatisticsChartBuilderConfiguration::propertyDescriptions() const
{
    return {treeChartTypeProperty(StatisticTypeIdentifierKey, QStringLiteral("_StatisticsChart_Kind"),
                                  &StatisticsChartBuilder::allStatisticsTypeIdentifiers,
                                  &StatisticsChartBuilder::localizedNameOfStatisticsTypeIdentifier)};
}
