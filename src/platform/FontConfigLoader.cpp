#include "FontConfigLoader.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef ARBORLORE_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace {

struct Loading
{
    std::mutex mutex;
    std::condition_variable done;
    bool started = false;
    bool finished = false;
};

// Never destroyed: the reading thread may still run while a process ends.
Loading &loading()
{
    static Loading *state = new Loading;
    return *state;
}

void load()
{
#ifdef ARBORLORE_HAS_FONTCONFIG
    // The default configuration with its fonts, which every later fontconfig call shares.
    FcInit();
#endif
    Loading &state = loading();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.finished = true;
    state.done.notify_all();
}

#ifdef __linux__
void *loadOnThread(void *)
{
    load();
    return nullptr;
}

// The reading runs on a thread kept off the processor the starting thread is on: the system often
// puts a new thread on the processor of the thread that made it, where one of the two then waits
// for the other while the process starts up.
bool startThreadElsewhere()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof(allowed), &allowed) != 0 || CPU_COUNT(&allowed) < 2)
        return false;
    CPU_CLR(here, &allowed);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_t thread;
    const bool started = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0
                         && pthread_attr_setaffinity_np(&attributes, sizeof(allowed), &allowed) == 0
                         && pthread_create(&thread, &attributes, loadOnThread, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}
#endif

} // namespace

void FontConfigLoader::start()
{
    Loading &state = loading();
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        if (state.started)
            return;
        state.started = true;
    }
#ifdef __linux__
    if (startThreadElsewhere())
        return;
#endif
    std::thread(load).detach();
}

void FontConfigLoader::wait()
{
    Loading &state = loading();
    std::unique_lock<std::mutex> lock(state.mutex);
    state.done.wait(lock, [&state] { return !state.started || state.finished; });
}

bool FontConfigLoader::isLoaded()
{
    Loading &state = loading();
    const std::lock_guard<std::mutex> lock(state.mutex);
    return state.started && state.finished;
}
