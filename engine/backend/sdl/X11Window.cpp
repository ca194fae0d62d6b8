// Sizing the X11 window by hand when no window manager does. Xlib is opened at run time (SDL opens it the same
// way), so the program needs no X library where it runs on another window system.
#include "engine/backend/sdl/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>
#include <type_traits>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>) && !defined(__EMSCRIPTEN__)
#define BINFALL_X11 1
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

#include "engine/core/Log.h"

namespace engine {

#ifdef BINFALL_X11

namespace {

struct Xlib {
    decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
    decltype(&XMoveResizeWindow) moveResizeWindow = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) getWindowProperty = nullptr;
    decltype(&XFree) free = nullptr;
    bool ok = false;

    Xlib() {
        void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        auto get = [lib](auto& f, const char* name) { f = reinterpret_cast<std::decay_t<decltype(f)>>(dlsym(lib, name)); };
        get(getWindowAttributes, "XGetWindowAttributes");
        get(moveResizeWindow, "XMoveResizeWindow");
        get(sync, "XSync");
        get(internAtom, "XInternAtom");
        get(getWindowProperty, "XGetWindowProperty");
        get(free, "XFree");
        ok = getWindowAttributes && moveResizeWindow && sync && internAtom && getWindowProperty && free;
    }
    static const Xlib& Get() {
        static const Xlib x;
        return x;
    }
};

// A window manager that follows the common hints announces itself on the root window.
bool HasWindowManager(const Xlib& x, Display* d, ::Window root) {
    Atom check = x.internAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool has = x.getWindowProperty(d, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                                         &data) == Success &&
                     type == XA_WINDOW && count == 1;
    if (data) x.free(data);
    return has;
}

// The X display and window behind an SDL window: false unless it is an X11 window and Xlib could be loaded.
bool X11Of(SDL_Window* window, Display*& d, ::Window& w) {
    if (!window || !Xlib::Get().ok) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    d = info.info.x11.display;
    w = info.info.x11.window;
    return true;
}

}  // namespace

bool X11WithoutWindowManager(SDL_Window* window) {
    Display* d = nullptr;
    ::Window w{};
    if (!X11Of(window, d, w)) return false;
    const Xlib& x = Xlib::Get();
    XWindowAttributes a;
    if (!x.getWindowAttributes(d, w, &a)) return false;
    return !HasWindowManager(x, d, a.root);
}

bool MatchX11WindowToSdl(SDL_Window* window) {
    Display* d = nullptr;
    ::Window w{};
    if (!X11Of(window, d, w)) return false;
    const Xlib& x = Xlib::Get();
    x.sync(d, False);
    XWindowAttributes a;
    if (!x.getWindowAttributes(d, w, &a)) return false;
    int sw = 0, sh = 0;
    SDL_GetWindowSize(window, &sw, &sh);
    if ((a.width == sw && a.height == sh) || sw <= 0 || sh <= 0) return false;
    if (HasWindowManager(x, d, a.root)) return false;
    int px = 0, py = 0;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) == 0) px = bounds.x, py = bounds.y;
    } else {
        SDL_GetWindowPosition(window, &px, &py);
    }
    x.moveResizeWindow(d, w, px, py, static_cast<unsigned>(sw), static_cast<unsigned>(sh));
    x.sync(d, False);
    Log::Info("no window manager: the window was sized to " + std::to_string(sw) + "x" + std::to_string(sh) +
              " by hand");
    return true;
}

#else

bool MatchX11WindowToSdl(SDL_Window*) { return false; }
bool X11WithoutWindowManager(SDL_Window*) { return false; }

#endif

}  // namespace engine
