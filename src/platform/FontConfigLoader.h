#pragma once

// The system's font configuration (fontconfig's files and font caches) read on a thread of its
// own, begun first thing in a process, so that the first text laid out does not wait for it while
// the process opens its database meanwhile. Only the font library's own set-up runs there, which
// that library allows on any thread: no Qt font, font database or text layout is made or touched
// off the threads that use them. Where the program is built without fontconfig, nothing is done.
class FontConfigLoader
{
public:
    // Begins the reading, once per process; later calls do nothing.
    static void start();
    // Returns once the reading begun by start() is done: at once when it is, or was never begun.
    // Called before the first font is used, so that Qt does not read the configuration again
    // alongside. Any thread may call it.
    static void wait();
    // Whether start() was called and the reading is done.
    static bool isLoaded();
};
