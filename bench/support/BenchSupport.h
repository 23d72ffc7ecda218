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

} // namespace BenchSupport
