// Linked into the OpenGL tests of a sanitizer build. Mesa unloads its driver when the X display
// closes, before the leak checker runs at exit: what the driver still holds from its own globals
// then looks leaked, with stacks that end in a module no longer there. Loading the libraries
// named in ARBORLORE_TEST_KEEP_LOADED (paths, separated by ':') once more, never to be unloaded,
// keeps their globals in view of the checker to the end.

#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>

__attribute__((constructor)) static void keepLibrariesLoaded()
{
    const char *list = std::getenv("ARBORLORE_TEST_KEEP_LOADED");
    for (const char *start = list; start && *start;) {
        const char *end = std::strchr(start, ':');
        const std::string path = end ? std::string(start, end) : std::string(start);
        // A library that does not load is left to the program as it would be without this.
        if (!path.empty())
            (void)dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE);
        start = end ? end + 1 : nullptr;
    }
}
