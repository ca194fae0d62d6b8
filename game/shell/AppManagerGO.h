// The app holder: the display policy the game asks of the platform at start, and the platform's pause and
// resume notices turned into bus events.
//
// On the desktop the policy is: the screen never sleeps while the game runs, frames follow the display
// (vsync, paced at the display's refresh rate), the back key (Escape, or the phone's back button, which the
// window backend traps) reaches the game and never closes it, and the window starts windowed in portrait (full
// screen with F11 or --fullscreen, which the window backend handles). The platform layer is chosen in app/, so
// it hands the shell a function that applies the policy and reports minimise/restore (background/foreground on
// touch devices) through OznamPauzu; the shell never sees SDL.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace game {

struct PolitikaZobrazenia {
    int sleepTimeout = -1;                // never sleep (the engine's never-sleep value)
    bool obrazovkaNikdyNezhasne = true;   // no screen saver or dimming while the game runs
    bool vsync = true;                    // the target frame rate is the display's
    bool backKeyOpustaAplikaciu = false;  // the back key is a key press for the game
    bool startNaCelejObrazovke = false;   // desktop: windowed at start
};

class AppManagerGO : public engine::Component {
public:
    static AppManagerGO* Instance();

    // The policy this platform gets.
    static const PolitikaZobrazenia& Politika();
    // The platform layer's way of applying the policy (set by app/ before the first frame); may stay empty
    // where there is nothing to apply (the null backend).
    static void NastavPlatformu(std::function<void(const PolitikaZobrazenia&)> aplikuj);

    // The platform's pause notice (minimised, sent to the background) and resume notice (restored, back in
    // front): raise OnAppPause / OnAppUnpause.
    void OnApplicationPause(bool pause);
    // The same for the platform layer, which does not hold the holder: goes to the registered one, if any.
    static void OznamPauzu(bool pause);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

}  // namespace game
