#pragma once

// Helpers shared by the benchmarks.
namespace BenchSupport {

// The resident memory of this process in MB (-1 when it cannot be read).
double residentMegabytes();

} // namespace BenchSupport
