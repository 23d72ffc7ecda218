#include "ChartBuilderRegistry.h"

#include "AncestorChartBuilder.h"
#include "DescendantChartBuilder.h"
#include "HourglassChartBuilder.h"

#include "platform/L10n.h"

namespace {
template <typename T>
std::unique_ptr<BaseChartBuilder> make()
{
    return std::make_unique<T>();
}

ChartBuilderRegistry::Entry entry(const char *kind, const char *suffix,
                                  std::unique_ptr<BaseChartBuilder> (*create)() = nullptr)
{
    const QString k = QString::fromLatin1(kind);
    return {k + QString::fromLatin1(suffix), QStringLiteral("_ChartName_") + k,
            k + QStringLiteral("ChartMaskIcon"), create};
}
} // namespace

const QList<ChartBuilderRegistry::Entry> &ChartBuilderRegistry::allEntries()
{
    static const QList<Entry> entries = [] {
        QList<Entry> list;
        list.push_back(entry("Tree", "ChartBuilder"));
        list.push_back(entry("Hourglass", "ChartBuilder", &make<HourglassChartBuilder>));
        list.push_back(entry("Ancestor", "ChartBuilder", &make<AncestorChartBuilder>));
        list.push_back(entry("DoubleAncestor", "ChartBuilder"));
        list.push_back(entry("Descendant", "ChartBuilder", &make<DescendantChartBuilder>));
        for (const char *kind : {"Fan", "Distribution", "Statistics", "Timeline", "Relationship",
                                 "Sociogram", "Genogram"})
            list.push_back(entry(kind, "ChartBuilder"));
        for (const char *kind : {"FractalHVTree", "FractalCircularTree", "FractalSymmetricalTree",
                                 "FractalFractalTree", "FractalHTree"})
            list.push_back(entry(kind, "ChartsBuilder"));
        return list;
    }();
    return entries;
}

const ChartBuilderRegistry::Entry *ChartBuilderRegistry::entryForClassName(const QString &className)
{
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
    return e ? L10n::core(e->chartNameKey, QStringLiteral("CoreCharts")) : QString();
}
