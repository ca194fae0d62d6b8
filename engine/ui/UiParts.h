// The screen parts of one object, found once and kept on the object until its components change (added,
// removed, enabled, disabled, destroyed), so the per-frame traversal, hit tests, layouts and buttons look
// them up without casting.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class TextInput;

struct UiParts : ComponentCache {
    uint32_t version = 0;
    // As the traversal uses them: enabled components only, except the rectangle, which places its object
    // even when disabled (the last enabled one, else the first disabled one).
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    TextInput* input = nullptr;
    Graphic* graphics[4] = {};
    int graphicCount = 0;
    // As GetComponent finds them: the first of each kind, enabled or not, not being destroyed.
    RectTransform* firstRect = nullptr;
    CanvasGroup* firstGroup = nullptr;
    Canvas* firstCanvas = nullptr;
    Button* firstButton = nullptr;
    TextInput* firstInput = nullptr;
    Graphic* firstGraphic = nullptr;
    // The draw items this object and what lies below it gave in the last canvas list built that reached it
    // (gen names that list): a frame in which nothing here changed copies them instead of working them out.
    struct Drawn {
        uint64_t gen = 0;
        uint32_t begin = 0, end = 0;
        bool steady = false;  // every graphic in the range had settled
    };
    mutable Drawn drawn;
};

// Builds the parts again when the object's components changed since they were found.
const UiParts& BuildUiParts(const GameObject& o);
inline const UiParts& UiPartsOf(const GameObject& o) {
    auto* p = static_cast<UiParts*>(o.Cache());
    if (p && p->version == o.ComponentsVersion()) return *p;
    return BuildUiParts(o);
}

}  // namespace engine
