/*
 * Loads SDL2 at run time and fills one shared table of function pointers, which callers get only
 * when every listed function was found; otherwise they get null and a reason.
 */
#include "platform/host/sdl_library.h"

#include <dlfcn.h>

namespace host {

const SdlLibrary* SdlOpen(std::string& reason) {
    static SdlLibrary sdl;
    static bool opened = false;
    // Set only after a complete lookup, so a failed call is tried afresh next time.
    if (opened) return &sdl;
    // The name the package installs for programs (its SONAME).
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror may return null, and building a string from that would be undefined.
        const char* why = dlerror();
        reason = std::string("SDL2 cannot be opened: ") + (why ? why : "libSDL2-2.0.so.0");
        return nullptr;
    }
#define MIRSANT_SDL_FIND(name)                                                               \
    sdl.name = reinterpret_cast<decltype(sdl.name)>(dlsym(library, "SDL_" #name));           \
    if (!sdl.name) {                                                                         \
        reason = "SDL2 has no SDL_" #name;                                                   \
        return nullptr;                                                                      \
    }
    MIRSANT_SDL_FUNCTIONS(MIRSANT_SDL_FIND)
#undef MIRSANT_SDL_FIND
    opened = true;
    return &sdl;
}

}  // namespace host
