#pragma once

// The C library keeps the memory of freed small objects for reuse instead of handing it back to
// the system, so that a process stays at its high-water mark after letting go of a large
// structure. giveBackToSystem() hands the wholly free pages back (where the C library can do
// so; elsewhere it does nothing). It costs a walk over the free lists: call it after a large
// release (a pane torn down, a database closed), not in loops.
namespace FreeMemory {

void giveBackToSystem();

} // namespace FreeMemory
