#include "FontConfigLoader.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef ARBORLORE_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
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
    std::thread([&state] {
#ifdef ARBORLORE_HAS_FONTCONFIG
        // The default configuration with its fonts, which every later fontconfig call shares.
        FcInit();
#endif
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.finished = true;
        state.done.notify_all();
    }).detach();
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
