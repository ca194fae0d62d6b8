// The size of the window (or the phone's screen) in pixels and its safe area, as the backend reports them.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vec2 Size() { return {float(width_), float(height_)}; }
    // The part not covered by cut-outs and system bars; pixels, origin bottom-left, y up (as the
    // platforms report it). The whole screen unless the backend says otherwise.
    static Rect SafeArea() { return hasSafeArea_ ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }

    // Backends only.
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    static void SetSafeArea(Rect area) {
        safeArea_ = area;
        hasSafeArea_ = true;
    }
    static void ClearSafeArea() { hasSafeArea_ = false; }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline Rect safeArea_{};
    static inline bool hasSafeArea_ = false;
};

}  // namespace engine
