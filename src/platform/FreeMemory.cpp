#include "FreeMemory.h"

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
