// The one front for screen transitions. Every operation follows the same frame: with `vypnutEventSystem` all
// input goes off before anything else; the tweens start, and `onStart` runs when the tween that starts the
// transition begins; when the tween that ends it completes, `onEnd` runs and only then, with
// `zapnutEventSystem`, input comes back on. So `onEnd` always runs while input is still off.
//
// An animator missing from the scene is a content error: it is logged, the callbacks run at once and input
// comes back, so the game never stays without input.
#pragma once

#include "engine/core/Singleton.h"
#include "game/shell/Callback.h"

namespace game {

struct DruhOznamu;

// The two input flags of every transition, by name: the first says whether input goes off as it starts, the
// second whether it comes back at its end (left off, the flow that follows lets it go; docs/architecture.md).
inline constexpr bool kVypniVstup = true;
inline constexpr bool kVstupNechaj = false;
inline constexpr bool kZapniVstup = true;
inline constexpr bool kNechajVypnuty = false;

class AnimationManager {
public:
    static AnimationManager& Instance();
    friend class engine::Singleton<AnimationManager>;
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // Full screens.
    void PlayInitialLoad(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayMenuMapaClick(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayNastaveniaClick(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayNastaveniaBackClick(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlaySkladClick(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlaySkladBackClick(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayGameplayBackClick(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);

    // Notices and summaries. A kind of the table of notice kinds slides with its row's animator; the three the
    // game names are theirs.
    void PlayOznamIn(const DruhOznamu& druh, Callback onStart, Callback onEnd, bool vypnutEventSystem,
                     bool zapnutEventSystem);
    void PlayOznamOut(const DruhOznamu& druh, Callback onStart, Callback onEnd, bool vypnutEventSystem,
                      bool zapnutEventSystem);
    void PlayMaterialOznamIn(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayMaterialOznamOut(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayPoleOznamIn(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayPoleOznamOut(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayGenericOznamIn(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayGenericOznamOut(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlaySignInOznamIn(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlaySignInOznamOut(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayDailyGiftOznamIn(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayDailyGiftOznamOut(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayMatch3SumarIn(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayMatch3SumarOut(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayProjektSumarIn(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayProjektSumarOut(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);

    // The round screen slides in (with `ajBack` the map's back button slides out at the same moment), then its
    // board fades in. Out: the board fades out, then (with `ajBack` the back button slides in and) the screen
    // slides out.
    void PlayMatch3GameIn(bool ajBack, Callback onStart, Callback onEnd, bool vypnutEventSystem,
                          bool zapnutEventSystem);
    void PlayMatch3GameOut(bool ajBack, Callback onStart, Callback onEnd, bool vypnutEventSystem,
                           bool zapnutEventSystem);

    // The loading screen: background and title fade in while the logo container comes in from the right, then
    // the logo spins in (without its first piece). Out: a small clockwise turn, then the fades out, a full
    // counter-clockwise turn and the container out to the left.
    void PlayLoadingScreenIn(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);
    void PlayLoadingScreenOut(Callback onStart, Callback onEnd, bool vypnutEventSystem, bool zapnutEventSystem);

private:
    AnimationManager() = default;
};

}  // namespace game
