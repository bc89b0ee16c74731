// SDL2, opened when the first window opens rather than when a program starts:
// a headless run (every test, thousands of runs) then starts without the
// fifty-odd libraries SDL2 brings, which cost most of a short run's start
// (about 2.5 ms of 4.5, and 7 ms under AddressSanitizer). The window calls
// SDL's functions through this table. Only window.cpp uses it.
#pragma once
#include <SDL.h>

#include <string>

namespace host {

#define MIRSANT_SDL_FUNCTIONS(X)                                                                                   \
    X(CreateRenderer) X(CreateTexture) X(CreateWindow) X(DestroyRenderer) X(DestroyTexture) X(DestroyWindow)       \
    X(GetCurrentVideoDriver) X(GetDesktopDisplayMode) X(GetError) X(GetMouseFocus) X(GetMouseState)                \
    X(GetRendererOutputSize) X(GetTicks) X(GetWindowSize) X(InitSubSystem) X(PollEvent) X(QuitSubSystem)           \
    X(RenderClear) X(RenderCopy) X(RenderPresent) X(SetHint) X(SetRenderDrawColor) X(SetWindowFullscreen)          \
    X(SetWindowMinimumSize) X(SetWindowSize) X(ShowCursor) X(StartTextInput) X(UpdateTexture)

struct SdlLibrary {
#define MIRSANT_SDL_MEMBER(name) decltype(&::SDL_##name) name;
    MIRSANT_SDL_FUNCTIONS(MIRSANT_SDL_MEMBER)
#undef MIRSANT_SDL_MEMBER
};

// WindowOpen, before its first SDL call: the library with every function
// found, or null with the reason (SDL2 not installed, a function missing).
const SdlLibrary* SdlOpen(std::string& reason);

}  // namespace host
