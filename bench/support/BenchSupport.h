#pragma once

#include <QList>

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

// The peak resident memory of this process so far in MB (-1 when it cannot be read).
double peakResidentMegabytes();
// The resident and peak resident memory of another process in MB (-1 when unreadable).
double residentMegabytesOfProcess(qint64 pid);
double peakResidentMegabytesOfProcess(qint64 pid);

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

// The tree sizes named on the command line, else the given ones.
QList<int> treeSizesFromArguments(int argc, char *argv[], const QList<int> &fallback = {10000, 100000});

} // namespace BenchSupport
