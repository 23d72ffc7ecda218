#pragma once

#include "platform/Error.h"

#include <functional>

// Runs work on a worker thread and hands its result to the main thread. The work must touch
// only plain data (no objects of the main thread). The completion runs on the main thread's
// event loop, also when the work failed.
namespace BackgroundTask {

void run(std::function<Error()> work, std::function<void(const Error &)> completion);

// Queues fn on the main thread's event loop; callable from any thread.
void postToMainThread(std::function<void()> fn);

} // namespace BackgroundTask
