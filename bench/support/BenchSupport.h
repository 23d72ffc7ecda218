#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QByteArray;

#include <memory>

class Book;
class ManagedObjectContext;
class Person;

// Helpers shared by the benchmarks.

namespace BenchSupport {

// A synthetic tree of the given size with the standard objects, made without undo steps; undo
// is recorded from then on, as while a user edits.
// places: how many places (-1: the generator's share).
void generateTreeForEditing(ManagedObjectContext *context, int persons, int places = -1);

// A person whose editor shows much: 20 events, 3 families as a parent (with a child each) and
// 10 media.
Person *makeBusyPerson(ManagedObjectContext *context);

// The resident memory of this process in MB (-1 when it cannot be read).
double residentMegabytes();

// The part of it that no file backs (the heap, stacks, buffers): libraries and fonts mapped from
// files are not in it (-1 when it cannot be read).
double residentAnonymousMegabytes();

// The peak resident memory of this process so far in MB (-1 when it cannot be read).
double peakResidentMegabytes();
// The resident and peak resident memory of another process in MB (-1 when unreadable).
double residentMegabytesOfProcess(qint64 pid);
double peakResidentMegabytesOfProcess(qint64 pid);

// A whole process run to its end: its time in ms, or -1 when it failed, or ran over limitMs (it is
// killed then); says so under name. It runs with HOME and the XDG folders in home (a new
// temporary folder when empty), so that it reads and leaves no settings of the user. output
// takes what it printed; peakMegabytes its peak resident memory, sampled while it runs.
qint64 timeProcess(const QString &program, const QStringList &arguments, qint64 limitMs,
                   const char *name, QByteArray *output = nullptr, double *peakMegabytes = nullptr,
                   const QString &home = QString());

// The bytes the heap has handed out and not yet taken back (-1 where it cannot be read): finer
// than the resident memory for what one structure holds.
double heapBytesInUse();
double heapMegabytesInUse();

// A person with every ancestor of the given number of generations, all distinct (2^(n+1) - 1
// persons with the person), added to the context: a full pedigree, as a well-researched tree
// has.
Person *graftFullPedigree(ManagedObjectContext *context, int generations);

// The founder (no parents) with most descendants; the synthetic tree has no implex, so the
// counts add up.
Person *founderWithMostDescendants(ManagedObjectContext *context);

// The persons with the most generations of ancestors, deepest first (at most count).
QList<Person *> personsWithDeepestAncestry(ManagedObjectContext *context, int count);

// A book of four reports about the person: its ahnentafel, descendancy report, register and
// kinship report, in one section of one chapter. generations, when above zero, is that of the
// first three (the kinship report keeps its own).
std::unique_ptr<Book> fourReportBook(ManagedObjectContext *context, Person *person, int generations = 0);

// Verdicts. Every bench starts with a headline saying what it measures against what, and ends
// with finish(): a bound missed anywhere in the run makes the process exit non-zero.
//   int main(...) { BenchSupport::headline("…"); …; return BenchSupport::finish(); }
void headline(const char *whatAgainstWhat);
// "ok" when met, else "MISS" (remembering the miss under what, for the summary).
const char *verdict(bool met, const char *what = nullptr);
// A value against its bound (value <= bound): the verdict as verdict() gives it.
const char *atMost(double value, double bound, const char *what = nullptr);
// How many bounds this run has missed so far.
int missCount();
// Prints the peak resident memory and the misses; answers the exit status (1 after a miss).
int finish();

// The tree sizes named on the command line, else the given ones.
QList<int> treeSizesFromArguments(int argc, char *argv[], const QList<int> &fallback = {10000, 100000});

} // namespace BenchSupport
