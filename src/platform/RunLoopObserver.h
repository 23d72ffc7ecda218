#pragma once

#include <QVariant>

#include <functional>

class QObject;

// Work that runs when the main thread's event loop is about to wait for new events, that is
// after everything already queued has been handled (and so after pending paints). Observers of
// lower order run first; observers of the same order in the order they were added. An observer
// added while observers run is first called on the next pass. A one-shot observer is removed
// before it is called. Main thread only.
//
// Tests: QTest::qWait and QCoreApplication::processEvents never wait, so they never run these
// observers; spin a QEventLoop (exec() with a quitting single-shot timer) instead.
namespace RunLoopObserver {

enum class Activity {
    BeforeWaiting = 32, // the only activity the program observes
};

// Names a scheduled observer. Stays valid as a value after the observer ran or was removed;
// isScheduled() then answers false.
struct Handle
{
    quint64 id = 0;
    bool isNull() const { return id == 0; }
    explicit operator bool() const { return id != 0; }
    bool operator==(const Handle &other) const { return id == other.id; }
};

// Calls selector(parameterToSelector) at the given activity of the main event loop: once, or on
// every pass while repeats is true, until invalidated. When target is given the observer ends
// with it: a target destroyed before the call cancels the call. Answers a null handle (and
// schedules nothing) without a selector, for an unknown activity or off the main thread.
Handle addObserver(QObject *target, std::function<void(const QVariant &)> selector,
                   const QVariant &parameterToSelector,
                   Activity activity = Activity::BeforeWaiting, int order = 0,
                   bool repeats = false);
// The same without a parameter.
Handle addObserver(QObject *target, std::function<void()> selector,
                   Activity activity = Activity::BeforeWaiting, int order = 0,
                   bool repeats = false);

// Removes the observer; it is not called afterwards, even when it was due in the pass now
// running. A null, finished or already removed handle is ignored.
void invalidateAndRemoveObserver(Handle handle);

bool isScheduled(Handle handle);

} // namespace RunLoopObserver
