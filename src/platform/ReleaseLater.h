#pragma once

#include <memory>

// Lets go of the last reference to an object after the current event, so that the caller of
// close() may still use it. The references wait in one list that the next turn of the event
// loop empties, or the application's shutdown at the latest: a pending timer event never owns
// the object, so an object released while the application is being destroyed is not torn down
// from inside Qt's posted-event cleanup (whose lock a teardown that posts events would take
// again). Main thread only.
namespace ReleaseLater {

void release(std::shared_ptr<void> object);

// How many references wait to be let go (for tests).
int pendingCount();

} // namespace ReleaseLater
