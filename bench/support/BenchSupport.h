#pragma once

class ManagedObjectContext;
class Person;

// Helpers shared by the benchmarks.
namespace BenchSupport {

// The resident memory of this process in MB (-1 when it cannot be read).
double residentMegabytes();

// The founder (no parents) with most descendants; the synthetic tree has no implex, so the
// counts add up.
Person *founderWithMostDescendants(ManagedObjectContext *context);

} // namespace BenchSupport
