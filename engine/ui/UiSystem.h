// The screen's input and drawing: receives pointers and keys from Input (topmost element first), answers
// whether a point is over the screen UI, lays out grids and rows, and collects the canvases' draw items for the
// render system. Installs itself when the first canvas wakes.
//
// Only what changed is worked out again. Changes are stamped on the objects' transforms (Transform::MarkChanged):
// the setters of rectangles, transforms, graphics and groups mark at once; the public fields (a Transform's
// position, rotation and scale, tint, a label's font fields, an image's fit and borders, a group's alpha,
// feedbackScale, a nested canvas's overrideSorting) are compared with their last seen copy by Poll, once a frame
// before drawing (a layout compares its own settings and its children's Transforms as it runs). A layout whose
// settings, own size and children did not change since it last placed them is skipped; a canvas whose start (matrix,
// size, groups above), texture epoch and subtree did not change gives its last draw items again, and inside a changed
// canvas so does every unchanged subtree under an unchanged parent.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace engine {

class Button;
class Component;
class Canvas;
class CanvasGroup;
class DrawList;
class Graphic;
class GameObject;
class LayoutGroup;
class RectTransform;
class TextInput;

// What a graphic needs to draw itself.
struct UiDrawContext {
    Affine matrix;    // own units → world (window pixels, y up)
    Rect rect{};      // the element's own rectangle
    float alpha = 1;  // product of the groups above
    bool clip = false;
    Rect clipRect{};
    float screenHeight = 0;
    // Window pixels per own unit (for rasterising at the drawn size).
    float pixelScale = 1;
    // Puts a rectangle in own units into a draw item's geometry (centre, size, rotation, mirroring, clip).
    void Place(const Rect& local, DrawItem& item) const;
};

// Result of a hit test: the topmost element under the point that takes pointers.
struct UiHit {
    GameObject* object = nullptr;  // the graphic (or button) hit
    Button* button = nullptr;      // the button that handles it (on it or above it), if any
    TextInput* textInput = nullptr;
    bool interactable = true;  // no group above says otherwise
};

class UiSystem : public UiInputHandler {
public:
    static UiSystem& Instance();
    // Registers with Input and the render system (idempotent); the engine's layout stage runs from then on.
    void Install();

    bool OnPointer(const PointerEvent& e) override;
    bool IsPointerOverUI(Vec2 screen) const override;
    bool OnKey(const KeyEvent& e) override;
    void CancelPointer(int fingerId) override;

    UiHit Raycast(Vec2 screen) const;
    // Every element that takes pointers under the point, topmost first (tools and tests).
    std::vector<GameObject*> RaycastAll(Vec2 screen) const;

    void Collect(DrawList& out);
    void RunLayout();
    // Compares the public fields of every shown rectangle, graphic and group with their last seen copy.
    void Poll();

    // What the layout pass and the drawing did since the engine started (tools, tests and benchmarks).
    struct Stats {
        long long layoutsApplied = 0, layoutsSkipped = 0;
        long long canvasesBuilt = 0, canvasesReused = 0;
        long long elementsBuilt = 0, elementsReused = 0;  // elements worked out, and subtrees copied whole
    };
    const Stats& GetStats() const { return stats_; }

    // Rectangles, graphics and groups register while enabled, to be polled.
    void AddRect(RectTransform* r);
    void RemoveRect(RectTransform* r);
    void AddGraphic(Graphic* g);
    void RemoveGraphic(Graphic* g);
    void AddGroup(CanvasGroup* g);
    void RemoveGroup(CanvasGroup* g);

    // Grid and row layouts register while enabled.
    void AddLayout(LayoutGroup* layout);
    void RemoveLayout(LayoutGroup* layout);
    std::vector<RectTransform*>& ScratchRects() { return scratchRects_; }

    ~UiSystem() override;

private:
    friend class Engine;
    UiSystem() = default;
    // The engine's layout stage: nothing to lay out before the first canvas woke.
    void RunLayoutIfInstalled();
    template <class T>
    void Register(std::vector<T*>& list, T* item);
    template <class T>
    static void Unregister(std::vector<T*>& list, T* item);
    struct Press {
        int fingerId;
        Weak<Button> button;
    };
    std::vector<Press> presses_;
    std::vector<LayoutGroup*> layouts_;
    std::vector<std::pair<int, LayoutGroup*>> layoutOrder_;
    std::vector<RectTransform*> scratchRects_;
    std::vector<Canvas*> canvases_;
    std::vector<RectTransform*> rects_;
    std::vector<Graphic*> graphics_;
    std::vector<CanvasGroup*> groups_;
    Stats stats_;
    bool installed_ = false;
};

// Through the current engine; inline, as it is asked for on every frame's hot paths.
inline UiSystem& UiSystem::Instance() { return Engine::Current().Ui(); }

}  // namespace engine
