#include "ReleaseLater.h"

#include <QCoreApplication>
#include <QTimer>

#include <vector>

namespace {

std::vector<std::shared_ptr<void>> &pending()
{
    static std::vector<std::shared_ptr<void>> list;
    return list;
}

bool drainScheduled = false;
bool postRoutineAdded = false;

void drain()
{
    drainScheduled = false;
    // Releasing may release more (a sheet that held a widget): take the list first.
    while (!pending().empty()) {
        std::vector<std::shared_ptr<void>> now;
        now.swap(pending());
        now.clear();
    }
}

} // namespace

namespace ReleaseLater {

void release(std::shared_ptr<void> object)
{
    if (!object)
        return;
    auto *app = QCoreApplication::instance();
    if (!app) {
        object.reset();
        return;
    }
    pending().push_back(std::move(object));
    if (!postRoutineAdded) {
        // Runs at the start of the application's destruction, while events can still be posted.
        qAddPostRoutine(drain);
        postRoutineAdded = true;
    }
    if (!drainScheduled) {
        drainScheduled = true;
        QTimer::singleShot(0, app, drain);
    }
}

int pendingCount()
{
    return int(pending().size());
}

} // namespace ReleaseLater
