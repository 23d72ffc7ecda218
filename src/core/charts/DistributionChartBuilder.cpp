/*
 * Counts the persons or families of a tree into groups and hands them on as labelled bars. Control
 * runs in two steps: gatherBuildInput reads the configuration and the object context into a
 * DistributionInput, then buildContainer counts and lays out from that copy without going back to
 * either. The identifier of a kind ties the parts together: it selects the snapshot needs, the
 * counting branch and the localized texts. A new kind therefore needs an entry in each of these as
 * well as in the menu list.
 */
#include "DistributionChartBuilder.h"

#include "ChartCompositorObjectsContainer.h"
#include "DistributionChartBuilderData.h"

#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "platform/L10n.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {
QString text(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreCharts"));
}

const QString Separator = QStringLiteral("---");

// Carries one build from gathering to layout. The chart part holds titles and style, while its
// bars are filled in later on a copy in buildContainer.
struct DistributionInput : BaseChartBuilder::BuildInput
{
    TreeChartSnapshot snapshot;
    QString kind;
    TreeChartBarsInput chart;
};

// Counts of named groups, the largest first; past MaximumNamedGroups the rest become one row.
QList<TreeChartBar> namedGroupBars(const QHash<QString, int> &counts, int unknown)
{
    QList<std::pair<QString, int>> groups(counts.constKeyValueBegin(), counts.constKeyValueEnd());
    // Equal counts are ordered by name. The hash has no order of its own, so without this rule
    // chance would decide which of several equal groups still gets its own row.
    std::sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first.localeAwareCompare(b.first) < 0;
    });
    QList<TreeChartBar> bars;
    int other = 0;
    // With 30 groups the first 25 get a row each and the counts of the last 5 are summed. That sum
    // stands after the named rows even when it is larger than they are.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (i < DistributionChartBuilder::MaximumNamedGroups)
            bars << TreeChartBar{groups[i].first, double(groups[i].second), QString::number(groups[i].second)};
        else
            other += groups[i].second;
    }
    if (other > 0)
        bars << TreeChartBar{text(QStringLiteral("_DistributionChart_Other")), double(other), QString::number(other)};
    // The unknown row only accompanies named groups. Without any, the list stays empty and the
    // chart shows its message instead.
    if (unknown > 0 && !bars.isEmpty())
        bars << TreeChartBar{text(QStringLiteral("_DistributionChart_Unknown")), double(unknown),
                             QString::number(unknown)};
    return bars;
}

// Counts in a fixed order of groups; no counted value at all gives no bars.
QList<TreeChartBar> orderedBars(const QStringList &labels, const QList<int> &counts,
                                const QList<int> &estimated)
{
    QList<TreeChartBar> bars;
    int total = 0;
    for (int c : counts)
        total += c;
    // An empty list makes the layout show the "no data" message, where a row of zeros would look
    // like a result.
    if (total == 0)
        return bars;
    // The three lists run in parallel, so counts and estimated need an entry for each label. A
    // group is marked as estimated when more than half of it is: 3 of 5 qualifies (6 > 5), 2 of 4
    // does not (4 > 4).
    for (qsizetype i = 0; i < labels.size(); ++i)
        bars << TreeChartBar{labels[i], double(counts[i]), QString::number(counts[i]),
                             estimated[i] * 2 > counts[i] && counts[i] > 0};
    return bars;
}

// The member pointer picks the field, so birth, death and residence share one loop. Persons
// without a country are left out and not reported as unknown.
QList<TreeChartBar> countryBars(const TreeChartSnapshot &s, QString TreeChartPersonRecord::*field)
{
    QHash<QString, int> counts;
    for (const TreeChartPersonRecord &p : s.persons) {
        const QString &c = p.*field;
        if (!c.isEmpty())
            ++counts[c];
    }
    return namedGroupBars(counts, 0);
}

QList<TreeChartBar> nameBars(const TreeChartSnapshot &s, QString TreeChartPersonRecord::*field)
{
    QHash<QString, int> counts;
    for (const TreeChartPersonRecord &p : s.persons) {
        // Only the part before the first space is counted, so "Anna Maria" and "Anna" fall into
        // the same group.
        const QString name = (p.*field).section(QLatin1Char(' '), 0, 0).trimmed();
        if (!name.isEmpty())
            ++counts[name];
    }
    return namedGroupBars(counts, 0);
}

// Groups of a whole-number value (ages, children) of width step, up to a last open group.
QList<TreeChartBar> rangeBars(const QList<std::pair<int, bool>> &values, int step, int lastGroup)
{
    QList<int> counts(lastGroup + 1), estimated(lastGroup + 1);
    for (const auto &[v, est] : values) {
        // treeChartYearsBetween returns -1 when an age can't be told; such entries must go before
        // the division, which would turn -1 into group 0.
        if (v < 0)
            continue;
        // With a step of 10 and a last group of 10, an age of 87 goes to group 8, while 123 gives
        // 12 and is held at 10, the open group.
        const int g = std::min(v / step, lastGroup);
        ++counts[g];
        estimated[g] += est;
    }
    QStringList labels;
    for (int g = 0; g <= lastGroup; ++g) {
        const int from = g * step;
        // Labels follow the same arithmetic as the counting: a step of 10 gives "0–9" up to
        // "100+", a step of 1 gives plain numbers up to "10+".
        if (g == lastGroup)
            labels << QStringLiteral("%1+").arg(from);
        else if (step == 1)
            labels << QString::number(from);
        else
            labels << QStringLiteral("%1\u2013%2").arg(from).arg(from + step - 1);
    }
    return orderedBars(labels, counts, estimated);
}

QList<TreeChartBar> monthBars(const TreeChartSnapshot &s, TreeChartDate TreeChartPersonRecord::*field)
{
    QList<int> counts(12), estimated(12);
    for (const TreeChartPersonRecord &p : s.persons) {
        const TreeChartDate &d = p.*field;
        // A date gets a month only if its text names one, so dates with just a year drop out here.
        // The range check also protects the index into the twelve counters.
        if (d.counted && d.month >= 1 && d.month <= 12) {
            ++counts[d.month - 1];
            estimated[d.month - 1] += d.estimated;
        }
    }
    QStringList labels;
    for (int m = 1; m <= 12; ++m)
        labels << QLocale().standaloneMonthName(m);
    return orderedBars(labels, counts, estimated);
}

QList<TreeChartBar> distributionBars(const QString &kind, const TreeChartSnapshot &s)
{
    using P = TreeChartPersonRecord;
    if (kind == QLatin1String("birthCountry"))
        return countryBars(s, &P::birthCountry);
    if (kind == QLatin1String("deathCountry"))
        return countryBars(s, &P::deathCountry);
    if (kind == QLatin1String("residenceCountry"))
        return countryBars(s, &P::residenceCountry);
    if (kind == QLatin1String("lastName"))
        return nameBars(s, &P::lastName);
    if (kind == QLatin1String("firstName"))
        return nameBars(s, &P::firstName);
    if (kind == QLatin1String("gender")) {
        QList<int> counts(3), none(3);
        // The clamp keeps the index within the three counters; a value above 2 counts as unknown.
        for (const P &p : s.persons)
            ++counts[std::clamp(p.gender, 0, 2)];
        return orderedBars({text(QStringLiteral("_DistributionChart_Male")),
                            text(QStringLiteral("_DistributionChart_Female")),
                            text(QStringLiteral("_DistributionChart_Unknown"))},
                           counts, none);
    }
    if (kind == QLatin1String("birthMonth"))
        return monthBars(s, &P::birth);
    if (kind == QLatin1String("deathMonth"))
        return monthBars(s, &P::death);
    // Weekdays follow Qt, from 1 for Monday to 7 for Sunday, hence the shift by one for the
    // counters and the same order for the labels.
    if (kind == QLatin1String("birthWeekday")) {
        QList<int> counts(7), estimated(7);
        for (const P &p : s.persons)
            if (p.birth.counted && p.birth.weekday >= 1) {
                ++counts[p.birth.weekday - 1];
                estimated[p.birth.weekday - 1] += p.birth.estimated;
            }
        QStringList labels;
        for (int d = 1; d <= 7; ++d)
            labels << QLocale().standaloneDayName(d);
        return orderedBars(labels, counts, estimated);
    }
    QList<std::pair<int, bool>> values;
    if (kind == QLatin1String("ageAtDeath")) {
        // One uncertain end is enough to make the whole age an estimate. Persons without both
        // dates enter as -1 and are dropped in rangeBars.
        for (const P &p : s.persons)
            values.push_back({treeChartYearsBetween(p.birth, p.death), p.birth.estimated || p.death.estimated});
        return rangeBars(values, 10, 10);
    }
    if (kind == QLatin1String("ageAtMarriage")) {
        for (const P &p : s.persons)
            values.push_back({treeChartYearsBetween(p.birth, p.firstMarriage),
                              p.birth.estimated || p.firstMarriage.estimated});
        // Groups of five years up to "50+": a marriage at 27 gives 27 / 5 = 5, the group "25–29".
        return rangeBars(values, 5, 10);
    }
    if (kind == QLatin1String("numberOfChildren")) {
        // Counted per family and not per person, so someone with two families contributes to two
        // entries.
        for (const TreeChartFamilyRecord &f : s.families)
            values.push_back({f.children, false});
        return rangeBars(values, 1, 10);
    }
    // An identifier that matches no branch, the separator included, gives no bars.
    return {};
}
} // namespace

unsigned DistributionChartBuilder::snapshotNeedsOfDistributionTypeIdentifier(const QString &identifier)
{
    using S = TreeChartSnapshot;
    // Each entry has to cover the fields its counting branch reads, since a field that was not
    // gathered looks like missing data. The age at marriage needs the families because the first
    // marriage of a person is filled in from them.
    static const QHash<QString, unsigned> needs{
        {QStringLiteral("birthCountry"), S::BirthCountries},
        {QStringLiteral("deathCountry"), S::DeathCountries},
        {QStringLiteral("residenceCountry"), S::ResidenceCountries},
        {QStringLiteral("lastName"), S::LastNames},
        {QStringLiteral("firstName"), S::FirstNames},
        {QStringLiteral("gender"), S::Genders},
        {QStringLiteral("birthMonth"), S::BirthDates},
        {QStringLiteral("birthWeekday"), S::BirthDates},
        {QStringLiteral("deathMonth"), S::DeathDates},
        {QStringLiteral("ageAtDeath"), S::BirthDates | S::DeathDates},
        {QStringLiteral("ageAtMarriage"), S::BirthDates | S::Families},
        {QStringLiteral("numberOfChildren"), S::Families}};
    // A kind missing from the table still gets its data, at the price of a slower gathering.
    return needs.value(identifier, S::EverythingButEvents);
}

QList<TreeChartBar> DistributionChartBuilder::barsForSnapshot(const QString &identifier,
                                                             const TreeChartSnapshot &snapshot)
{
    return distributionBars(identifier, snapshot);
}

QString DistributionChartBuilder::configurationClassName() const
{
    return DistributionChartBuilderConfiguration::ClassName;
}

QStringList DistributionChartBuilder::itemClassesBuilderIsGoingToUse() const
{
    return treeChartItemClasses();
}

QStringList DistributionChartBuilder::allDistributionTypeIdentifiers()
{
    // The separators are part of the list, so code that looks for a kind has to skip them, as
    // treeChartTypeIdentifier does. The first entry is also the default kind.
    return {QStringLiteral("birthCountry"), QStringLiteral("deathCountry"),
            QStringLiteral("residenceCountry"), Separator,
            QStringLiteral("lastName"), QStringLiteral("firstName"), QStringLiteral("gender"), Separator,
            QStringLiteral("birthMonth"), QStringLiteral("birthWeekday"), QStringLiteral("deathMonth"), Separator,
            QStringLiteral("ageAtDeath"), QStringLiteral("ageAtMarriage"), QStringLiteral("numberOfChildren")};
}

QString DistributionChartBuilder::localizedNameOfDistributionTypeIdentifier(const QString &identifier)
{
    // The text key is built from the identifier, so renaming an identifier also means renaming its
    // localized texts.
    return text(QStringLiteral("_DistributionChart_Name_") + identifier);
}

QString DistributionChartBuilder::localizedDescriptionOfDistributionTypeIdentifier(const QString &identifier)
{
    return text(QStringLiteral("_DistributionChart_Description_") + identifier);
}

std::shared_ptr<const BaseChartBuilder::BuildInput>
DistributionChartBuilder::gatherBuildInput(ManagedObjectContext *context, Error *) const
{
    // A stored value that is not a known kind falls back to the first one, so the steps below work
    // with a valid identifier.
    const QString kind = treeChartTypeIdentifier(
        configuration(), DistributionChartBuilderConfiguration::DistributionTypeIdentifierKey,
        allDistributionTypeIdentifiers());
    auto input = std::make_shared<DistributionInput>();
    // Only what the kind counts: copying everything for every kind took three times as long.
    input->snapshot = TreeChartSnapshot::gather(context, snapshotNeedsOfDistributionTypeIdentifier(kind));
    input->kind = kind;
    input->chart.title = localizedNameOfDistributionTypeIdentifier(kind);
    input->chart.subtitle = localizedDescriptionOfDistributionTypeIdentifier(kind);
    input->chart.emptyMessage = text(QStringLiteral("_DistributionChart_NoData"));
    input->chart.style = chartCompositorStyle();
    // Without a configuration the chart is drawn as bars.
    input->chart.pie = configuration()
                       && configuration()->value(DistributionChartBuilderConfiguration::ChartStyleKey).toInt()
                              == DistributionChartBuilderConfiguration::PieChartStyle;
    return input;
}

std::unique_ptr<ChartCompositorObjectsContainer>
DistributionChartBuilder::buildContainer(const BuildInput &input, const std::atomic_bool &cancelled) const
{
    // The cast is unchecked and relies on the input coming from this class's own gatherBuildInput.
    const auto &in = static_cast<const DistributionInput &>(input);
    // The input is const and stays unchanged, so the same one can be built again; the bars go into
    // a copy.
    TreeChartBarsInput chart = in.chart;
    chart.bars = barsForSnapshot(in.kind, in.snapshot);
    return layOutTreeChartBars(chart, cancelled);
}

QList<ConfigurationPropertyDescription> DistributionChartBuilderConfiguration::propertyDescriptions() const
{
    auto style = [](const BaseConfiguration *) {
        auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(QStringLiteral("_DistributionChart_ChartStyle")));
        QList<PopupItemConfigurationUserInterfaceControlConfiguration> items;
        // The tag is the enum value itself, the number gatherBuildInput compares with
        // PieChartStyle. Changing the enum values would change the meaning of stored settings.
        for (auto [tag, key] : {std::pair{int(BarsChartStyle), "_DistributionChart_ChartStyle_Bars"},
                                std::pair{int(PieChartStyle), "_DistributionChart_ChartStyle_Pie"}}) {
            PopupItemConfigurationUserInterfaceControlConfiguration item;
            item.setTitle(text(QString::fromLatin1(key)));
            item.setTag(tag);
            items << item;
        }
        control->setPopupItems(items);
        return control;
    };
    return {treeChartTypeProperty(DistributionTypeIdentifierKey, QStringLiteral("_DistributionChart_Kind"),
                                  &DistributionChartBuilder::allDistributionTypeIdentifiers,
                                  &DistributionChartBuilder::localizedNameOfDistributionTypeIdentifier),
            {ChartStyleKey, int(BarsChartStyle), style}};
}
