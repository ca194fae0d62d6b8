// The X11 window behind an SDL window, where SDL's idea of its size and the window's real size can part: without
// a window manager nobody carries out a fullscreen switch, so SDL lays out for the screen while the window keeps
// its size (and the other way round when leaving fullscreen).
#pragma once

struct SDL_Window;

namespace engine {

// Under X11 without a window manager: moves and sizes the real window to what SDL takes it to be (at the top-left
// corner of its display in fullscreen, at SDL's position otherwise). Does nothing with a window manager (it does
// the switch itself, in its own time), on other window systems, or when the sizes already agree. True when it
// had to size the window.
bool MatchX11WindowToSdl(SDL_Window* window);

// The window is an X11 one and no window manager runs (nobody places, sizes or restores it but the program).
bool X11WithoutWindowManager(SDL_Window* window);

}  // namespace engine
