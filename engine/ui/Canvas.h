// A screen canvas: 1080 × 1920 reference units (portrait) scaled to the window by min(w/1080, h/1920); the
// canvas rectangle is (w/scale, h/scale), so a taller or wider window gives the extra room to the anchors.
// Root canvases draw above the world, by sort order (then load order); a nested canvas with overrideSorting
// draws by its own sort order among them (overlays, the numeric keypad).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{1080, 1920};

    int sortOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Leaves the list of canvases also when its object is freed without being destroyed first.
    ~Canvas() override;

    bool IsRoot() const;
    // Window pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas rectangle in canvas units.
    Vec2 Size() const;
    RectTransform& GetRectTransform() const;
    // Canvas units → world (window pixels, y up) for a root canvas.
    Affine CanvasMatrix() const;

    // Screen (window pixels, top-left, y down) ↔ world of screen elements (window pixels, bottom-left, y up).
    static Vec2 ScreenToWorld(Vec2 screen);
    static Vec2 WorldToScreen(Vec2 world);
    static float ScaleFor(Vec2 windowSize);

    // Enabled canvases in draw order: root ones and nested ones with overrideSorting (into a reused vector).
    static void DrawOrder(std::vector<Canvas*>& out);
    static const std::vector<Canvas*>& All() { return all_; }

private:
    friend class UiSystem;
    static inline std::vector<Canvas*> all_;
    // The draw items of its last frame (two lists taking turns: the one built and the one before), what they were
    // built from, and the last stamp they show (Transform::TakeStamp when built, or when found unchanged since).
    struct Drawn {
        std::vector<DrawItem> items[2];
        int current = 0;
        uint64_t gen = 0;
        uint64_t at = 0;
        uint64_t epoch = 0;
        UiDrawContext start;
        bool valid = false;
    };
    Drawn drawn_;
    bool seenOverride_ = false;
    long long serial_ = 0;  // enable order, for stable ties
};

}  // namespace engine
