// Device queries over the screen size and safe area the backend reports.
#include "game/shell/SafeAreaManager.h"

#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/render/Screen.h"

namespace game {

// Answers device questions through one shared object, from the build target and from the size and
// safe area the screen reports at each call.
SafeAreaManager& SafeAreaManager::Instance() { return engine::Singleton<SafeAreaManager>::Get(); }

bool SafeAreaManager::JeAndroid() const {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

bool SafeAreaManager::JeNejakyCutout() const {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    if (w <= 0 || h <= 0) return true;
    const engine::Rect safe = engine::Screen::SafeArea();
    // Stretched down to 0, so a bottom inset drops out: at height 2400, y 60 and h 2340 still
    // reach 2400.
    const engine::Rect upToSafeTop{0, 0, float(w), safe.y + safe.h};
    return !(upToSafeTop == engine::Rect{0, 0, float(w), float(h)});
}

}  // namespace game
