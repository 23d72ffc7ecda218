// Edit controller benchmark: on synthetic trees, opens the person editor for a person with 20
// events, 3 families and 10 media (provider with every card built), then types one value
// through the first-name control and brings the provider up to date; then the plausibility glow
// of the person pane's bar for that person (3 families, 8 children) uncached and cached.
//   bench_edit [persons ...]      default: 10000 100000

#include "core/edit/EditObjectsListContentController.h"
#include "core/edit/EditPersonContentControllers.h"
#include "core/edit/EditPersonController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "editor/widgets/PlausibilityWidget.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures
{
    double openMs = 0;
    double typeMs = 0;
    double glowUncachedMs = 0;
    double glowCachedMs = 0;
};

// The objects the person pane analyses for its glow: the person and its families.
ObjectList glowObjects(Person *person)
{
    ObjectList objects{person};
    for (BaseObject *family : person->familiesWithPersonAsParent())
        objects.push_back(family);
    for (BaseObject *family : person->familiesWithPersonAsChild())
        objects.push_back(family);
    return objects;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Figures run(int persons)
{
    ManagedObjectContext context;
    BenchSupport::generateTreeForEditing(&context, persons);
    Person *busy = BenchSupport::makeBusyPerson(&context);
    Person *other = context.anyPersonInContext();

    EditPersonController controller(&context);
    std::vector<double> opens;
    std::vector<double> types;
    for (int round = 0; round < 31; ++round) {
        controller.setNewContentProviderWithRootObject(other);
        QElapsedTimer timer;
        timer.start();
        controller.setNewContentProviderWithRootObject(busy, {}, true);
        opens.push_back(timer.nsecsElapsed() / 1e6);

        auto *names = controller.currentContentProvider()
                          ->contentController<EditPersonNamesContentController>();
        timer.restart();
        names->freeformControlsDescription()
            ->findControlDescriptionForIdentifier(QStringLiteral("firstName"))
            ->assignValue(QStringLiteral("Typed %1").arg(round));
        types.push_back(timer.nsecsElapsed() / 1e6);
    }
    // Five more children, eight in all, one born after the mother's death.
    const ObjectList families = busy->familiesWithPersonAsParent();
    for (int i = 0; i < 5; ++i) {
        Person *child = context.createNewPerson();
        child->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
            ->setDate(QString::number(1925 + i));
        static_cast<Family *>(families[size_t(i) % families.size()])->addChildToFamily(child);
    }
    static_cast<Family *>(families.front())
        ->woman()
        ->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))
        ->setDate(QStringLiteral("1920"));
    context.processPendingChanges();
    const ObjectList objects = glowObjects(busy);
    std::vector<double> uncached, cached;
    bool glows = false;
    for (int round = 0; round < 31; ++round) {
        busy->setValue(QStringLiteral("nameSuffix"), QString::number(round)); // a change: the cache misses
        QElapsedTimer timer;
        timer.start();
        glows = PlausibilityWidget::hasAnyPlausibilityResultsForObjects(objects, &context);
        uncached.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        glows = PlausibilityWidget::hasAnyPlausibilityResultsForObjects(objects, &context) && glows;
        cached.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(opens.begin(), opens.end());
    std::sort(types.begin(), types.end());
    auto *events =
        controller.currentContentProvider()->contentController<EditPersonEventsContentController>();
    std::printf("%7d persons: %zu events rows; open editor %.2f ms (median of %zu), type one value "
                "and update %.3f ms; resident %.0f MB\n",
                persons, events ? events->rows().size() : size_t(0), opens[opens.size() / 2],
                opens.size(), types[types.size() / 2], BenchSupport::residentMegabytes());
    std::printf("%7d persons: plausibility glow (%zu objects, glows %s) uncached %.3f ms, cached %.4f ms\n",
                persons, objects.size(), glows ? "yes" : "no", median(uncached), median(cached));
    return {opens[opens.size() / 2], types[types.size() / 2], median(uncached), median(cached)};
}

} // namespace

int main(int argc, char *argv[])
{
    // The editor's forms read the palette (the relations form's gender colours) and the glow is
    // a widget's: a GUI application, offscreen unless a platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSupport::headline("bench_edit: the person editor of a busy person (open, type, plausibility glow) "
                           "against the same on the smallest tree of the run, and the cached glow against the uncached");
    QStandardPaths::setTestModeEnabled(true);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty())
        sizes = {10000, 100000};
    std::vector<Figures> figures;
    for (int size : sizes)
        figures.push_back(run(size));
    // The same person's editor does the same work in any tree: each figure against the smallest
    // tree's in the same run (within 1.5x, or within a millisecond where both are below one);
    // opening within 50 ms, typing within a 16 ms frame, the cached glow within a tenth of the
    // uncached one.
    const Figures &small = figures.front();
    const auto againstSmallest = [](const char *what, double large, double smallest) {
        const bool met = large <= 1.5 * smallest || large - smallest <= 1.0;
        std::printf("%-36s largest/smallest %.2fx   (<= 1.5x: %s)\n", what,
                    smallest > 0 ? large / smallest : 0.0, BenchSupport::verdict(met, what));
    };
    for (const Figures &f : figures) {
        std::printf("open %.2f ms (< 50 ms: %s), type %.3f ms (< 16 ms: %s), cached glow %.2fx the "
                    "uncached (<= 0.1x: %s)\n",
                    f.openMs, BenchSupport::atMost(f.openMs, 50, "open the editor"), f.typeMs,
                    BenchSupport::atMost(f.typeMs, 16, "type one value"),
                    f.glowUncachedMs > 0 ? f.glowCachedMs / f.glowUncachedMs : 0.0,
                    BenchSupport::atMost(f.glowCachedMs, 0.1 * f.glowUncachedMs, "cached glow"));
    }
    if (figures.size() >= 2) {
        againstSmallest("open the editor", figures.back().openMs, small.openMs);
        againstSmallest("type one value", figures.back().typeMs, small.typeMs);
        againstSmallest("plausibility glow, uncached", figures.back().glowUncachedMs, small.glowUncachedMs);
    }
    return BenchSupport::finish();
}
