#include "FreeMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace FreeMemory {

namespace {

#if defined(__GLIBC__)
// The C library serves blocks above a threshold straight from the system and gives them back
// when freed, but it raises that threshold each time such a block is freed (up to 32 MB), after
// which the large buffers of a big structure (the row lists of a report of every person) come
// from the heap and stay with the process, broken up by what was allocated around them. The
// threshold is kept where it starts.
constexpr int LargeBlockBytes = 256 * 1024;
const bool s_allocatorConfigured = [] { return mallopt(M_MMAP_THRESHOLD, LargeBlockBytes) == 1; }();
#endif

} // namespace

void giveBackToSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace FreeMemory
