// Filter benchmark: on synthetic trees, a compound filter and a plain text search evaluated
// by the filter engine, each against a hand-written loop doing the same checks with the same
// folding, in the same run; the search pane's list switching to the compound filter and following
// one edit; then a costly regular expression over all persons.
//   bench_query [persons ...]      default: 10000 100000

#include "core/lists/SectionedListController.h"
#include "core/model/ConclusionType.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/query/QueryObjectsController.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"
#include "core/query/QueryObjectsControllerLeafFilter.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

namespace K = FilterComponentKeys;
using Compound = QueryObjectsControllerCompoundFilter;

// Peak resident memory since the last reset, in MB.
void resetPeak()
{
    // Puts the kernel's high-water mark back to the memory resident now. Where the file cannot be
    // opened nothing happens, and later peaks reach back to an earlier reset or to the start of
    // the process.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
// Returns -1 where the figure cannot be read; the difference of two such readings then prints as
// 0.0.
double peakMegabytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // The line holds a label, padding and a count in kB: from "VmHWM:   20480 kB" the six
        // characters of the label are cut, 20480 is taken and 20.0 MB returned.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// The group shares ownership of the new filter, so the plain pointer returned is good for as long
// as the group keeps it.
QueryObjectsControllerBaseFilter *add(Compound *group, const QString &cls, int type, const QVariantMap &sel)
{
    auto f = QueryObjectsControllerBaseFilter::createFilter(cls, type, group->entityName());
    // Insert replaces a key that is already there, so settings not named in sel stay as
    // createFilter left them.
    for (auto it = sel.begin(); it != sel.end(); ++it)
        f->selectionDictionary().insert(it.key(), it.value());
    group->appendSubFilter(f);
    return f.get();
}

// Returns the fastest of the runs, which leaves out the cost of cold caches and of interruptions.
// The count is that of the last run. With repeats at 0 neither a time nor a count would be
// measured.
template<typename F>
double timeOf(F &&f, int repeats, size_t *count)
{
    QElapsedTimer t;
    double best = 1e18;
    for (int i = 0; i < repeats; ++i) {
        t.start();
        *count = f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void run(int persons)
{
    ManagedObjectContext context;
    // The standard types must exist before the burial type is looked up below, since its unique ID
    // goes into the filter.
    ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
    SyntheticTreeOptions options;
    options.personCount = persons;
    SyntheticTreeGenerator::generate(&context, options);
    context.processPendingChanges();
    BaseObject *burial = context.findConclusionTypeForIdentifier(QStringLiteral("_PersonEvent_Burial"));
    const int folding = Predicate::CaseInsensitive | Predicate::DiacriticInsensitive;

    // (born 1800–1900 and last name contains "son") or buried at a place containing "berg"
    QueryObjectsControllerFiltersContainer compound(QStringLiteral("Person"), QStringLiteral("b"), &context);
    Compound *root = compound.rootCompoundFilter().get();
    // The outer group needs one match, the inner one needs both: a Nilsson born in 1850 passes by
    // the inner group, one born in 1750 only through a burial place.
    root->setCompoundFilterType(Compound::Any);
    auto inner = std::make_shared<Compound>(QStringLiteral("Person"), Compound::All);
    root->appendSubFilter(inner);
    add(inner.get(), QStringLiteral("QueryObjectsControllerDateFilter"), 10,
        {{K::DateComparisonOperator, QStringLiteral("betweenKey")}, {K::Date, QStringLiteral("1800")},
         {K::SecondDate, QStringLiteral("1900")}});
    add(inner.get(), QStringLiteral("QueryObjectsControllerTextFilter"), 2, {{K::Text, QStringLiteral("son")}});
    add(root, QStringLiteral("QueryObjectsControllerFetchFilter"), 17,
        {{K::ConclusionType, burial->uniqueID()}, {K::PlaceText, QStringLiteral("berg")}});

    const ObjectList all = context.allObjectsOfEntity(QStringLiteral("Person"));
    // Only the outer edges are used, the start of 1800 in lo and the end of 1900 in hi, so births
    // during 1900 still count. first and last just receive the edges not needed.
    qint64 lo = 0, hi = 0, first = 0, last = 0;
    Predicate::dateInterval(QStringLiteral("1800"), &lo, &first);
    Predicate::dateInterval(QStringLiteral("1900"), &last, &hi);
    // Already in lower case and without accents, so the loops fold just the text they search:
    // Bergström folds to bergstrom, which contains berg.
    const QString son = QStringLiteral("son"), berg = QStringLiteral("berg");
    auto loopCompound = [&] {
        size_t n = 0;
        for (BaseObject *o : all) {
            auto *p = static_cast<Person *>(o);
            qint64 a = 0, b = 0;
            // The whole birth interval must lie inside the range; one that begins before 1800 or
            // ends after 1900 misses. A date that cannot be read ends the test before the name is
            // folded.
            bool hit = Predicate::dateInterval(p->cachedBirthDate(), &a, &b) && a >= lo && b <= hi
                       && Predicate::foldText(p->lastName(), folding).contains(son);
            // Events are walked only for persons the first half did not accept, as one match is
            // enough. The break keeps the walk from going on after a fitting burial.
            if (!hit) {
                for (BaseObject *e : p->events()) {
                    BaseObject *place = e->toOne(QStringLiteral("assignedPlace"));
                    if (e->toOne(QStringLiteral("conclusionType")) == burial && place
                        && Predicate::foldText(place->value(QStringLiteral("normalLocationString")).toString(), folding)
                               .contains(berg)) {
                        hit = true;
                        break;
                    }
                }
            }
            n += hit;
        }
        return n;
    };
    // The returned function holds the container by reference, so the container has to outlive the
    // timing.
    auto engine = [&](const QueryObjectsControllerFiltersContainer &c) {
        return [&c] { return QueryObjectsController::objectsMatchingFiltersContainer(c, -1).objects.size(); };
    };
    size_t engineCount = 0, loopCount = 0;
    // The first lookup of a chosen object by its unique ID builds the context's index, which
    // then stays for the session; it is shown apart from what an evaluation itself needs.
    resetPeak();
    // Read straight after the reset, the peak equals the memory in use, which makes it the base
    // for the difference below.
    const double coldBefore = peakMegabytes();
    QueryObjectsController::objectsMatchingFiltersContainer(compound, -1);
    std::printf("%d persons: first evaluation builds the unique-ID index of the context: %.1f MB\n",
                persons, peakMegabytes() - coldBefore);
    // Without a second reset the peak of the first evaluation would still stand and hide what a
    // warm one needs. From 300 MB here to a peak of 312 MB gives 12 MB transient.
    resetPeak();
    const double before = peakMegabytes();
    const double engineCompound = timeOf(engine(compound), 3, &engineCount);
    // Has to be read before the hand-written loop runs, or the loop's own memory would count as
    // the engine's.
    const double peak = peakMegabytes() - before;
    const double loopCompoundMs = timeOf(loopCompound, 3, &loopCount);
    std::printf("%d persons: compound %.1f ms (%zu found), loop %.1f ms (%zu), ratio %.2f, transient %.1f MB\n",
                persons, engineCompound, engineCount, loopCompoundMs, loopCount,
                engineCompound / loopCompoundMs, peak);

    // With a single filter it makes no difference whether the root asks for any or all, so its
    // type is not set.
    QueryObjectsControllerFiltersContainer text(QStringLiteral("Person"), QStringLiteral("t"), &context);
    add(text.rootCompoundFilter().get(), QStringLiteral("QueryObjectsControllerTextFilter"), 2,
        {{K::Text, QStringLiteral("son")}});
    auto loopText = [&] {
        size_t n = 0;
        for (BaseObject *o : all)
            n += Predicate::foldText(static_cast<Person *>(o)->lastName(), folding).contains(son);
        return n;
    };
    resetPeak();
    const double textBefore = peakMegabytes();
    const double engineText = timeOf(engine(text), 3, &engineCount);
    const double textPeak = peakMegabytes() - textBefore;
    const double loopTextMs = timeOf(loopText, 3, &loopCount);
    std::printf("%d persons: text search %.1f ms (%zu found), loop %.1f ms (%zu), ratio %.2f, transient %.1f MB\n",
                persons, engineText, engineCount, loopTextMs, loopCount, engineText / loopTextMs, textPeak);

    // The search pane's list: switching its container to the compound filter until the list
    // has its objects, against the raw evaluation above; then one person's name edited while
    // the filter is shown, until the list has followed.
    {
        SectionedListController list(&context, QStringLiteral("Person"), SectionedListController::FetchListControllerMode);
        // Asked for its objects once before the clock starts, so the first filling is not charged
        // to the switch.
        list.allObjectsInList();
        // The list gets a copy of its own, separate from the container timed above.
        auto shown = compound.deepCopy();
        QElapsedTimer switchTimer;
        switchTimer.start();
        list.setAdditionalFiltersContainer(shown);
        // Inside the timed span, as the switch counts as done when the list hands over its
        // objects. This is a single run, while the evaluation it is compared with is the best of
        // three.
        const size_t listed = list.allObjectsInList().size();
        const double switchMs = switchTimer.nsecsElapsed() / 1e6;
        std::printf("%d persons: search pane switch to the compound filter %.1f ms (%zu listed), ratio to the "
                    "evaluation %.2f\n",
                    persons, switchMs, listed, switchMs / engineCompound);
        // Needs a tree with at least one person.
        auto *someone = static_cast<Person *>(all.at(all.size() / 2));
        QElapsedTimer editTimer;
        {
            // The same edit without the list, for what the context's batch costs by itself.
            list.setAdditionalFiltersContainer(nullptr);
            editTimer.start();
            someone->setLastName(QStringLiteral("Lund"));
            context.processPendingChanges();
            list.allObjectsInList();
            std::printf("%d persons: the edit with the list unfiltered: %.2f ms\n", persons, editTimer.nsecsElapsed() / 1e6);
            // The filter is put back and the list filled outside the timing, so the first of the
            // five edits does not pay for the switch.
            list.setAdditionalFiltersContainer(shown);
            list.allObjectsInList();
        }
        double worst = 0;
        for (int i = 0; i < 5; ++i) {
            editTimer.start();
            // The names alternate Berg, Nilsson, Berg, Nilsson, Berg, so each pass is a real
            // change. Only Nilsson contains "son", so a person born in the range can enter and
            // leave the list from one edit to the next.
            someone->setLastName(i % 2 ? QStringLiteral("Nilsson") : QStringLiteral("Berg"));
            context.processPendingChanges();
            list.allObjectsInList();
            worst = std::max(worst, editTimer.nsecsElapsed() / 1e6);
        }
        std::printf("%d persons: one name edited with the filter shown: worst of 5 %.2f ms, resident peak %.1f MB\n",
                    persons, worst, peakMegabytes());
    }

    QueryObjectsControllerFiltersContainer regex(QStringLiteral("Person"), QStringLiteral("r"), &context);
    // The cast holds because the class name passed to add is that of the text filter.
    auto *rf = static_cast<QueryObjectsControllerTextFilter *>(
        add(regex.rootCompoundFilter().get(), QStringLiteral("QueryObjectsControllerTextFilter"), 3,
            {{K::StringComparisonOperator, QStringLiteral("matchesKey")}, {K::Text, QStringLiteral("(a+)+$")}}));
    QElapsedTimer t;
    t.start();
    // Nested repeats can cost a backtracking matcher exponential time on a run of a's that does
    // not end the name, so this run gets a deadline. When it is reached, the number found may
    // cover part of the persons.
    const auto result = QueryObjectsController::objectsMatchingFiltersContainer(regex, 2000);
    std::printf("%d persons: (a+)+$ %.1f ms, %zu found, stopped at deadline: %s, problem: %s\n", persons,
                t.nsecsElapsed() / 1e6, result.objects.size(), result.stoppedAtDeadline ? "yes" : "no",
                qPrintable(rf->regularExpressionProblem().isEmpty() ? QStringLiteral("none")
                                                                    : rf->regularExpressionProblem()));
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_query: the filter engine against a hand-written loop doing the same checks with the same folding");
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    for (int n : sizes)
        run(n);
    // The figures are for reading: no bound is checked here, so a slow run also ends with 0.
    return 0;
}
