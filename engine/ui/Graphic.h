// What Image and Label share: a colour with alpha, whether pointers hit it, and the tint a button lays over it.
// A change of the look marks the object changed (Transform::MarkChanged): the setters at once, the public
// fields when the UI system polls them (once a frame before drawing, while the graphic is enabled).
#pragma once

#include "engine/core/BitCast.h"
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class DrawList;
struct UiDrawContext;
class UiSystem;

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { SetColor({color_.r, color_.g, color_.b, a}); }

    // Whether a pointer on it is taken by the screen (and does not reach what lies below).
    bool raycastTarget = true;

    // A multiplier the owning button applies (pressed, disabled); separate from the colour, so that colour
    // tweens of the game and the button's feedback do not fight.
    Color tint = Color::White();

    RectTransform* GetRectTransform() const;

    // Adds this element's draw items; ctx carries the matrix, group alpha and clip.
    virtual void Collect(const UiDrawContext& ctx, DrawList& out) = 0;
    // Whether the items the last Collect gave are what the same request gives on every later frame (its
    // texture settled at its size): only then may a frame reuse them without asking again.
    virtual bool Steady() const { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Graphic() override;
    // Compares the public fields that change the look with the copy of the last look; marks on a difference.
    void Poll() {
        if (!SameColor(tint, seenTint_)) {
            seenTint_ = tint;
            MarkLook();
        } else if (MoreFieldsChanged()) {
            MarkLook();
        }
    }

protected:
    // True when a public field of the kind's own differs from the copy (and takes a new copy).
    virtual bool MoreFieldsChanged() { return false; }
    void MarkLook();
    static bool SameValue(float a, float b) { return FloatBits(a) == FloatBits(b); }
    static uint32_t Diff(float a, float b) { return FloatBits(a) ^ FloatBits(b); }
    static bool SameColor(const Color& a, const Color& b) {
        return (Diff(a.r, b.r) | Diff(a.g, b.g) | Diff(a.b, b.b) | Diff(a.a, b.a)) == 0;
    }
    static bool SameValue(const Color& a, const Color& b) {
        return SameValue(a.r, b.r) && SameValue(a.g, b.g) && SameValue(a.b, b.b) && SameValue(a.a, b.a);
    }
    Color color_ = Color::White();

private:
    friend class UiSystem;
    Color seenTint_ = Color::White();
    int registry_ = -1;       // place in the UI system's list of polled graphics
    UiSystem* ui_ = nullptr;  // the UI system it is registered with
};

}  // namespace engine
