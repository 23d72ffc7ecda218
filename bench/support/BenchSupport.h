#pragma once

// Helpers shared by the benchmarks.
#include <QList>

class ManagedObjectContext;
class Person;

namespace BenchSupport {

// The resident memory of this process in MB (-1 when it cannot be read).
double residentMegabytes();

// The persons with the most generations of ancestors, deepest first (at most count).
QList<Person *> personsWithDeepestAncestry(ManagedObjectContext *context, int count);

// The tree sizes named on the command line, else the given ones.
QList<int> treeSizesFromArguments(int argc, char *argv[], const QList<int> &fallback = {10000, 100000});

} // namespace BenchSupport
