/*
 * Maps chart class names to factories and display data through one constant table that is built on
 * first use and then shared. The other functions go through a single lookup by name, so a name
 * that is not listed ends in null, false or an empty string and never in an object. Creating a
 * builder and asking whether one is available test the same factory pointer, so the two answers
 * agree.
 */
#include "ChartBuilderRegistry.h"

#include "AncestorChartBuilder.h"
#include "DescendantChartBuilder.h"
#include "DistributionChartBuilder.h"
#include "DoubleAncestorChartBuilder.h"
#include "FanChartBuilder.h"
#include "FractalCircularTreeChartsBuilder.h"
#include "FractalFractalTreeChartsBuilder.h"
#include "FractalHTreeChartsBuilder.h"
#include "FractalHVTreeChartsBuilder.h"
#include "FractalSymmetricalTreeChartsBuilder.h"
#include "GenogramChartBuilder.h"
#include "RelationshipChartBuilder.h"
#include "SociogramChartBuilder.h"
#include "HourglassChartBuilder.h"
#include "StatisticsChartBuilder.h"
#include "TimelineChartBuilder.h"
#include "TreeChartBuilder.h"

#include "platform/L10n.h"

namespace {
// Gives each builder class a factory with one common signature, so that its address fits the plain
// function pointer in the table. T needs a default constructor and must derive from
// BaseChartBuilder.
template <typename T>
std::unique_ptr<BaseChartBuilder> make()
{
    return std::make_unique<T>();
}

// Derives the class name and the name key from the same kind: "Tree" with "ChartBuilder" gives the
// class name "TreeChartBuilder" and the key "_ChartName_Tree". Leaving out create gives an entry
// that can be found and named but not built.
ChartBuilderRegistry::Entry entry(const char *kind, const char *suffix, const char *maskIcon,
                                  std::unique_ptr<BaseChartBuilder> (*create)() = nullptr)
{
    const QString k = QString::fromLatin1(kind);
    return {k + QString::fromLatin1(suffix), QStringLiteral("_ChartName_") + k,
            QString::fromLatin1(maskIcon), create};
}
} // namespace

const QList<ChartBuilderRegistry::Entry> &ChartBuilderRegistry::allEntries()
{
    // The lambda runs once, on the first call, and C++ makes this initialization thread-safe. The
    // list is const from then on, so pointers to its entries stay valid while the program runs.
    static const QList<Entry> entries = [] {
        QList<Entry> list;
        list.push_back(entry("Tree", "ChartBuilder", "TreeChartMaskIcon", &make<TreeChartBuilder>));
        list.push_back(entry("Hourglass", "ChartBuilder", "HourglassChartMaskIcon",
                             &make<HourglassChartBuilder>));
        list.push_back(entry("Ancestor", "ChartBuilder", "AncestorChartMaskIcon",
                             &make<AncestorChartBuilder>));
        list.push_back(entry("DoubleAncestor", "ChartBuilder", "DoubleAncestorChartMaskIcon",
                             &make<DoubleAncestorChartBuilder>));
        list.push_back(entry("Descendant", "ChartBuilder", "DescendantChartMaskIcon",
                             &make<DescendantChartBuilder>));
        list.push_back(entry("Fan", "ChartBuilder", "FanChartMaskIcon", &make<FanChartBuilder>));
        list.push_back(entry("Distribution", "ChartBuilder", "DistributionChartMaskIcon",
                             &make<DistributionChartBuilder>));
        list.push_back(entry("Statistics", "ChartBuilder", "StatisticsChartMaskIcon",
                             &make<StatisticsChartBuilder>));
        list.push_back(entry("Timeline", "ChartBuilder", "TimelineChartMaskIcon",
                             &make<TimelineChartBuilder>));
        list.push_back(entry("Relationship", "ChartBuilder", "RelationshipChartMaskIcon",
                             &make<RelationshipChartBuilder>));
        list.push_back(entry("Sociogram", "ChartBuilder", "SociogramChartMaskIcon",
                             &make<SociogramChartBuilder>));
        list.push_back(entry("Genogram", "ChartBuilder", "GenogramChartMaskIcon",
                             &make<GenogramChartBuilder>));
        // From here on the suffix is "ChartsBuilder" with an s, which gives
        // "FractalHVTreeChartsBuilder". The lookup compares whole strings, so the spelling has to
        // match exactly.
        list.push_back(entry("FractalHVTree", "ChartsBuilder", "FractalHVTreeChartMaskIcon",
                             &make<FractalHVTreeChartsBuilder>));
        list.push_back(entry("FractalCircularTree", "ChartsBuilder", "FractalCircularTreeChartMaskIcon",
                             &make<FractalCircularTreeChartsBuilder>));
        list.push_back(entry("FractalSymmetricalTree", "ChartsBuilder",
                             "FractalSymmetricalTreeChartMaskIcon",
                             &make<FractalSymmetricalTreeChartsBuilder>));
        list.push_back(entry("FractalFractalTree", "ChartsBuilder", "FractalFractalTreeChartMaskIcon",
                             &make<FractalFractalTreeChartsBuilder>));
        list.push_back(entry("FractalHTree", "ChartsBuilder", "FractalHTreeChartMaskIcon",
                             &make<FractalHTreeChartsBuilder>));
        return list;
    }();
    return entries;
}

const ChartBuilderRegistry::Entry *ChartBuilderRegistry::entryForClassName(const QString &className)
{
    // Case-sensitive comparison, first match wins. The loop must take each entry by reference,
    // because the address returned has to point into the static list and not at a local copy.
    for (const Entry &e : allEntries())
        if (e.className == className)
            return &e;
    return nullptr;
}

bool ChartBuilderRegistry::isBuilderAvailable(const QString &className)
{
    const Entry *e = entryForClassName(className);
    return e && e->create;
}

std::unique_ptr<BaseChartBuilder> ChartBuilderRegistry::createBuilderOfClass(const QString &className)
{
    const Entry *e = entryForClassName(className);
    return e && e->create ? e->create() : nullptr;
}

QString ChartBuilderRegistry::localizedChartNameForClassName(const QString &className)
{
    const Entry *e = entryForClassName(className);
    // An entry without a factory still has its name here; only an unlisted class name gives a null
    // string.
    return e ? L10n::core(e->chartNameKey, QStringLiteral("CoreCharts")) : QString();
}
