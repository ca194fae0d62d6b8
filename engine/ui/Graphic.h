// What Image and Label share: a colour with alpha, whether pointers hit it, and the tint a button lays over it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class DrawList;
struct UiDrawContext;

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    // Whether a pointer on it is taken by the screen (and does not reach what lies below).
    bool raycastTarget = true;

    // A multiplier the owning button applies (pressed, disabled); separate from the colour, so that colour
    // tweens of the game and the button's feedback do not fight.
    Color tint = Color::White();

    RectTransform* GetRectTransform() const;

    // Adds this element's draw items; ctx carries the matrix, group alpha and clip.
    virtual void Collect(const UiDrawContext& ctx, DrawList& out) = 0;

protected:
    Color color_ = Color::White();
};

}  // namespace engine
