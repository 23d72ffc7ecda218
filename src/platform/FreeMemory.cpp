#include "FreeMemory.h"

// Any header of the C library says which one it is (__GLIBC__); none before this one did, so
// the trim below was never compiled in.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace FreeMemory {

void giveBackToSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace FreeMemory
