/*
 * Prepares the trees and books that benchmarks measure, reads memory and process times, and keeps
 * the tally of missed bounds. The tree functions work in a context the caller owns and return
 * persons that belong to it. Memory comes from the status files under /proc or from the
 * allocator's counters, and -1 stands for a figure that could not be had. verdict(), atMost(),
 * missCount() and finish() share one list of misses for the whole process, so finish() belongs at
 * the very end, when the bounds have been judged.
 */
#include "BenchSupport.h"

#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookChapter.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/reports/AhnentafelReportBuilder.h"
#include "core/reports/DescendancyReportBuilder.h"
#include "core/reports/KinshipReportBuilder.h"
#include "core/reports/RegisterReportBuilder.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <functional>
#include <vector>

namespace BenchSupport {

// Undo registration is off while the tree and the standard objects are made, so that creating them
// leaves no undo records, and on again at the end, so that edits measured afterwards pay for
// theirs.
void generateTreeForEditing(ManagedObjectContext *context, int persons, int places)
{
    context->setUndoRegistrationEnabled(false);
    SyntheticTreeOptions options;
    options.personCount = persons;
    options.placeCount = places;
    SyntheticTreeGenerator::generate(context, options);
    context->addStandardObjectsIfMissing();
    context->setUndoRegistrationEnabled(true);
}

// Makes a person with much attached: 20 events, three families with a partner and a child each,
// and ten pictures. Undo registration is left as the caller has set it.
Person *makeBusyPerson(ManagedObjectContext *context)
{
    Person *person = context->createNewPerson();
    person->setFirstName(QStringLiteral("Benchmark"));
    person->setLastName(QStringLiteral("Person"));
    BaseObject *place = context->anyPlaceInContext();
    for (int i = 0; i < 20; ++i) {
        // The first event is a birth dated 1900, the other 19 are residences dated 1901 to 1919.
        // All of them share the one place fetched above.
        PersonEvent *event = person->addNewEventWithConclusionTypeIdentifier(
            i == 0 ? QStringLiteral("_PersonEvent_Birth")
                   : QStringLiteral("_PersonEvent_Residence"));
        event->setDate(QString::number(1900 + i));
        event->setAssignedPlace(place);
    }
    for (int i = 0; i < 3; ++i) {
        Person *partner = context->createNewPerson();
        partner->setGender(Person::Female);
        Family *family = context->createNewFamilyWithMan(person, partner);
        family->addChildToFamily(context->createNewPerson());
    }
    for (int i = 0; i < 10; ++i) {
        BaseObject *media = context->insertNewObject(QStringLiteral("MediaPicture"));
        media->setValue(QStringLiteral("title"), QStringLiteral("Picture %1").arg(i));
        MediaRelation::createMediaRelation(person, media);
    }
    // Done before returning, so that the caller's first measurement does not include the changes
    // made here.
    context->processPendingChanges();
    return person;
}

namespace {

// Finds one field of a status file and turns its kB into MB: "VmRSS:   20480 kB" gives 20480 /
// 1024 = 20. The result is -1 if the file cannot be opened, as for a process that is gone, or the
// field is missing.
double statusMegabytes(const QString &path, const char *field)
{
    QFile status(path);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon makes the whole field name match, not just the beginning of a longer one.
    const QByteArray key = QByteArray(field) + ':';
    // Read in one go, because files under /proc report a size of 0 and a loop on atEnd() would
    // stop at once.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

} // namespace

double residentMegabytes()
{
    return statusMegabytes(QStringLiteral("/proc/self/status"), "VmRSS");
}

double residentAnonymousMegabytes()
{
    return statusMegabytes(QStringLiteral("/proc/self/status"), "RssAnon");
}

// The kernel's high-water mark for this process. It does not fall when memory is released, so a
// later reading includes the peaks of earlier work.
double peakResidentMegabytes()
{
    return statusMegabytes(QStringLiteral("/proc/self/status"), "VmHWM");
}

double residentMegabytesOfProcess(qint64 pid)
{
    return statusMegabytes(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS");
}

double peakResidentMegabytesOfProcess(qint64 pid)
{
    return statusMegabytes(QStringLiteral("/proc/%1/status").arg(pid), "VmHWM");
}

// Runs a program and returns its wall time in ms, or -1 if it exceeds the limit, crashes or exits
// with a code other than 0. After a timeout output and peakMegabytes are left untouched; after a
// failed exit they are filled, so the caller can show what the program printed.
qint64 timeProcess(const QString &program, const QStringList &arguments, qint64 limitMs,
                   const char *name, QByteArray *output, double *peakMegabytes, const QString &home)
{
    // Without a given home the program gets an empty one, deleted when this function returns. A
    // caller who passes a home can let several runs share settings and caches.
    QTemporaryDir freshHome;
    const QDir homeDir(home.isEmpty() ? freshHome.path() : home);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), homeDir.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), homeDir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), homeDir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), homeDir.filePath(QStringLiteral("cache")));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    double peak = -1;
    bool finished = false;
    // The peak resident size can be read only while the process lives: read it every 20 ms.
    while (!finished && timer.elapsed() < limitMs) {
        // Once the process has ended the reading is -1, so the greatest value so far is kept.
        // Growth after the last reading is not seen.
        const double now = peakResidentMegabytesOfProcess(process.processId());
        if (now > peak)
            peak = now;
        // waitForFinished() returns as soon as the process ends, so the 20 ms step does not round
        // the time up. It also returns false for a process that is already over; the state check
        // ends the loop then.
        finished = process.waitForFinished(20) || process.state() == QProcess::NotRunning;
    }
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
        std::printf("  %-10s did not finish within %lld s\n", name, limitMs / 1000);
        return -1;
    }
    const qint64 ms = timer.elapsed();
    if (output)
        *output = process.readAll();
    if (peakMegabytes)
        *peakMegabytes = peak;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::printf("  %-10s failed (exit %d) after %lld ms\n", name, process.exitCode(), ms);
        return -1;
    }
    return ms;
}

double heapBytesInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // uordblks counts the blocks in use inside malloc's arenas, hblkhd the large blocks mapped on
    // their own. Without the second, big arrays would be missing.
    return double(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

double heapMegabytesInUse()
{
    const double bytes = heapBytesInUse();
    // The -1 for "not available" is passed on unchanged; divided, it would look like a tiny real
    // figure.
    return bytes < 0 ? -1 : bytes / 1048576.0;
}

// Gives a new root complete ancestors, two parents for each person of the generation before. Three
// generations add 2 + 4 + 8 = 14 ancestors; the number doubles with every further one, and 0 gives
// the root alone.
Person *graftFullPedigree(ManagedObjectContext *context, int generations)
{
    Person *root = context->createNewPerson();
    root->setFirstName(QStringLiteral("Pedigree"));
    root->setLastName(QStringLiteral("Root"));
    std::vector<Person *> generation{root};
    for (int g = 1; g <= generations; ++g) {
        std::vector<Person *> parents;
        for (Person *child : generation) {
            Person *father = context->createNewPerson();
            father->setFirstName(QStringLiteral("Father%1").arg(g));
            // The size of parents numbers the lines: the first couple gets Line0 and Line1, the
            // second Line2 and Line3. With the generation in the first name, no two ancestors have
            // the same full name.
            father->setLastName(QStringLiteral("Line%1").arg(parents.size()));
            father->setGender(Person::Male);
            Person *mother = context->createNewPerson();
            mother->setFirstName(QStringLiteral("Mother%1").arg(g));
            mother->setLastName(QStringLiteral("Line%1").arg(parents.size() + 1));
            mother->setGender(Person::Female);
            context->createNewFamilyWithMan(father, mother)->addChildToFamily(child);
            parents.push_back(father);
            parents.push_back(mother);
        }
        // The parents just made are the children of the next round.
        generation = std::move(parents);
    }
    context->processPendingChanges();
    return root;
}

std::unique_ptr<Book> fourReportBook(ManagedObjectContext *context, Person *person, int generations)
{
    auto book = std::make_unique<Book>(context);
    book->setTitle(QStringLiteral("Four Reports"));
    auto *chapter = new BookChapter;
    book->insertChild(chapter, 0);
    auto *section = new BookPersonSection;
    chapter->insertChild(section, 0);
    section->setBaseObjectUniqueID(person->uniqueID());
    int row = 0;
    for (const QString &builder : {AhnentafelReportBuilder::ClassName, DescendancyReportBuilder::ClassName,
                                   RegisterReportBuilder::ClassName, KinshipReportBuilder::ClassName}) {
        auto *report = new BookBaseObjectSectionReportBuilderObject(builder);
        section->insertChild(report, row++);
        // The limit is set when generations is above 0; otherwise the reports keep their own. The
        // kinship report is left out, and so is a report without a configuration.
        if (generations > 0 && builder != KinshipReportBuilder::ClassName && report->reportBuilderConfiguration())
            report->reportBuilderConfiguration()->setValue(QStringLiteral("generations"), generations);
    }
    book->assignItemIdentifiers(chapter);
    return book;
}

// Sums descendants from the children upwards and remembers each person's result, so shared
// branches are walked once. Somebody reached through two lines counts twice. A founder is a person
// who is in no family as a child; without one the result is null.
Person *founderWithMostDescendants(ManagedObjectContext *context)
{
    QHash<Person *, qint64> count;
    std::function<qint64(Person *)> descendants; // bounded by the tree's depth (generations)
    descendants = [&](Person *p) -> qint64 {
        auto it = count.constFind(p);
        if (it != count.constEnd())
            return *it;
        count.insert(p, 0); // guards against cycles
        qint64 n = 0;
        // One for the child plus the child's own count: with two children, one of whom has three
        // childless children, the result is (1 + 3) + (1 + 0) = 5.
        for (BaseObject *c : p->allChildren())
            n += 1 + descendants(static_cast<Person *>(c));
        count.insert(p, n);
        return n;
    };
    Person *best = nullptr;
    qint64 most = -1;
    for (BaseObject *o : context->allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        if (!p->familiesWithPersonAsChild().empty())
            continue;
        const qint64 n = descendants(p);
        // Starting from -1, even a founder without descendants is accepted. Among equals the first
        // one stays.
        if (n > most) {
            most = n;
            best = p;
        }
    }
    return best;
}

QList<Person *> personsWithDeepestAncestry(ManagedObjectContext *context, int count)
{
    // Ancestor depth of every person, without recursion.
    QHash<Person *, int> depth;
    for (BaseObject *o : context->allPersonsInContext()) {
        // The flag tells the two visits of a person apart. On the first the person goes back on
        // the stack beneath the parents; on the second the parents' depths are known and the own
        // depth can be worked out.
        std::vector<std::pair<Person *, bool>> stack{{static_cast<Person *>(o), false}};
        while (!stack.empty()) {
            auto [p, expanded] = stack.back();
            stack.pop_back();
            // A person can be on the stack more than once, for instance through two children; the
            // later entries are dropped here.
            if (depth.contains(p))
                continue;
            const ObjectList parents = p->allParents();
            if (!expanded) {
                stack.push_back({p, true});
                for (BaseObject *q : parents)
                    if (!depth.contains(static_cast<Person *>(q)))
                        stack.push_back({static_cast<Person *>(q), false});
                continue;
            }
            // Without parents the depth is 0, otherwise one more than the deeper parent's: a
            // father of depth 1 and a mother of depth 0 give max(2, 1) = 2.
            int d = 0;
            for (BaseObject *q : parents)
                d = std::max(d, 1 + depth.value(static_cast<Person *>(q)));
            depth.insert(p, d);
        }
    }
    QList<Person *> persons = depth.keys();
    std::stable_sort(persons.begin(), persons.end(),
                     [&depth](Person *a, Person *b) { return depth.value(a) > depth.value(b); });
    // Cuts the list but never extends it, since resize() to a larger count would append null
    // pointers. A small tree returns fewer persons than asked for.
    if (persons.size() > count)
        persons.resize(count);
    return persons;
}

} // namespace BenchSupport

// Every argument is read as a tree size, and text that is not a number becomes 0. The fallback is
// used when there are no arguments at all.
QList<int> BenchSupport::treeSizesFromArguments(int argc, char *argv[], const QList<int> &fallback)
{
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    return sizes.isEmpty() ? fallback : sizes;
}

namespace BenchSupport {

namespace {
// A static inside a function is created at its first use, so the list is ready whenever the first
// bound is judged.
QStringList &misses()
{
    static QStringList list;
    return list;
}
} // namespace

void headline(const char *whatAgainstWhat)
{
    std::printf("%s\n", whatAgainstWhat);
    // Output to a pipe or file is buffered; flushing shows the headline before the long work
    // starts.
    std::fflush(stdout);
}

// Records a miss as well as naming it, so it should be called once per bound: a second call for
// the same miss lists it twice. The returned text is a literal and must not be freed.
const char *verdict(bool met, const char *what)
{
    if (!met)
        misses().append(what ? QString::fromUtf8(what) : QStringLiteral("(unnamed bound)"));
    return met ? "ok" : "MISS";
}

// A value equal to the bound meets it. NaN compares false and therefore counts as a miss.
const char *atMost(double value, double bound, const char *what)
{
    return verdict(value <= bound, what);
}

int missCount()
{
    return int(misses().size());
}

// Prints the peak and the missed bounds by name, and returns 0 or 1 so that main() can use the
// result as its exit code.
int finish()
{
    std::printf("\npeak resident %.1f MB; ", peakResidentMegabytes());
    if (misses().isEmpty()) {
        std::printf("every bound met\n");
        std::fflush(stdout);
        return 0;
    }
    std::printf("%lld bound(s) missed: %s\n", qlonglong(misses().size()),
                qPrintable(misses().join(QStringLiteral("; "))));
    std::fflush(stdout);
    return 1;
}

} // namespace BenchSupport
