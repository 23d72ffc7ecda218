#pragma once

#include <QString>

#include <functional>

class QObject;

// Work that runs once after a delay on the main thread's event loop, tied to a target object.
// Each request runs once; two requests with the same key both run unless cancelled. A request
// whose target is destroyed before it is due never runs. Main thread only.
namespace DelayedPerform {

// Runs fn once, delaySeconds from now (0 or less: on the next turn of the event loop). The key
// names the request for cancelPreviousPerformRequests(target, key) - the selector and argument
// of the call it stands for, e.g. "delayedCheckStartupWindowNeedsReopening".
// Answers false (and schedules nothing) without a target or a function.
bool performAfterDelay(QObject *target, const QString &key, double delaySeconds,
                       std::function<void()> fn);

// Cancels every pending request of the target.
void cancelPreviousPerformRequests(QObject *target);
// Cancels the target's pending requests with this key.
void cancelPreviousPerformRequests(QObject *target, const QString &key);

// Number of pending requests of the target (all keys when key is empty).
int pendingPerformRequestCount(QObject *target, const QString &key = QString());

} // namespace DelayedPerform
