/*
 * Hands work to Qt's global thread pool and brings its Error back through a queued call on the
 * application object, so completions run on that object's thread.
 */
#include "BackgroundTask.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

namespace BackgroundTask {

void postToMainThread(std::function<void()> fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application there is no event loop to queue on, so fn runs at once.
    if (!app) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void run(std::function<Error()> work, std::function<void(const Error &)> completion)
{
    QThreadPool::globalInstance()->start([work = std::move(work),
                                          completion = std::move(completion)]() mutable {
        const Error error = work();
        postToMainThread([completion = std::move(completion), error] {
            if (completion)
                completion(error);
        });
    });
}

} // namespace BackgroundTask
