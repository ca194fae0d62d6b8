// Tweens of screen elements and sprites through the generic tween with the matching property.
#include "engine/tween/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"

namespace engine::tween {
namespace {
// Animates layout, scale, rotation, colour and opacity of screen elements and sprites by giving
// the generic tween a getter, a setter and a property tag. The tween is bound to the owning
// object. Apart from rotation, which goes to the GameObject helpers, the component is held by a
// Weak reference that the getter and setter test. If the component goes away before its owner,
// reads give a fallback and writes do nothing, but the tween still runs to its completion.
TweenValue Of(Color c) { return {c.r, c.g, c.b, c.a}; }
// Channels sit in the order Of packs them: r, g, b, a in 0 to 3.
Color ToColor(const TweenValue& v) { return {v[0], v[1], v[2], v[3]}; }
}  // namespace

Tween AnchorPos(RectTransform& rt, Vec2 end, float duration) {
    Weak<RectTransform> w(&rt);
    return ToVec2(
        &rt.Owner(), TweenProperty::AnchoredPosition, [w] { return w ? w->AnchoredPosition() : Vec2{}; },
        [w](Vec2 v) {
            if (w) w->SetAnchoredPosition(v);
        },
        end, duration);
}

Tween AnchorPosX(RectTransform& rt, float x, float duration) {
    Weak<RectTransform> w(&rt);
    return ToFloat(
        &rt.Owner(), TweenProperty::AnchoredX, [w] { return w ? w->AnchoredPosition().x : 0.0f; },
        [w](float v) {
            // Reads y back at each write, so an AnchorPosY running on the same element keeps its
            // progress; their tags differ, so neither ends the other.
            if (w) w->SetAnchoredPosition({v, w->AnchoredPosition().y});
        },
        x, duration);
}

Tween AnchorPosY(RectTransform& rt, float y, float duration) {
    Weak<RectTransform> w(&rt);
    return ToFloat(
        &rt.Owner(), TweenProperty::AnchoredY, [w] { return w ? w->AnchoredPosition().y : 0.0f; },
        [w](float v) {
            if (w) w->SetAnchoredPosition({w->AnchoredPosition().x, v});
        },
        y, duration);
}

Tween SizeDelta(RectTransform& rt, Vec2 end, float duration) {
    Weak<RectTransform> w(&rt);
    return ToVec2(
        &rt.Owner(), TweenProperty::SizeDelta, [w] { return w ? w->SizeDelta() : Vec2{}; },
        [w](Vec2 v) {
            if (w) w->SetSizeDelta(v);
        },
        end, duration);
}

// Shares the Scale tag with the GameObject version, so whichever starts later on the same object
// ends the other.
Tween Scale(RectTransform& rt, Vec2 end, float duration) {
    Weak<RectTransform> w(&rt);
    return ToVec2(
        &rt.Owner(), TweenProperty::Scale,
        [w] {
            return w ? w->Scale() : Vec2{1, 1};
        },
        [w](Vec2 v) {
            if (w) w->SetScale(v);
        },
        end, duration);
}

// Drives the owner's localRotation under the RotationZ tag, so this and the GameObject form
// replace each other.
Tween RotateZ(RectTransform& rt, float degrees, float duration) {
    return tween::RotateZ(rt.Owner(), degrees, duration);
}
Tween RotateZBy(RectTransform& rt, float degrees, float duration) {
    return tween::RotateZBy(rt.Owner(), degrees, duration);
}

Tween ColorTo(Graphic& g, Color end, float duration) {
    Weak<Graphic> w(&g);
    return To(
        &g.Owner(), TweenProperty::Color, 4, [w] { return w ? Of(w->GetColor()) : TweenValue{}; },
        [w](const TweenValue& v) {
            if (w) w->SetColor(ToColor(v));
        },
        Of(end), duration);
}

Tween Fade(Graphic& g, float alpha, float duration) {
    Weak<Graphic> w(&g);
    return ToFloat(
        &g.Owner(), TweenProperty::Alpha, [w] { return w ? w->Alpha() : 0.0f; },
        [w](float a) {
            if (w) w->SetAlpha(a);
        },
        alpha, duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    Weak<CanvasGroup> w(&group);
    return ToFloat(
        &group.Owner(), TweenProperty::GroupAlpha, [w] { return w ? w->alpha : 0.0f; },
        [w](float a) {
            if (w) w->alpha = a;
        },
        alpha, duration);
}

Tween ColorTo(SpriteRenderer& s, Color end, float duration) {
    Weak<SpriteRenderer> w(&s);
    return To(
        &s.Owner(), TweenProperty::Color, 4, [w] { return w ? Of(w->color) : TweenValue{}; },
        [w](const TweenValue& v) {
            if (w) w->color = ToColor(v);
        },
        Of(end), duration);
}

// Writes color.a alone under the Alpha tag, while ColorTo writes all four channels under Color.
// Neither ends the other, and while both run, the one later in the runner's list sets the alpha
// last in each pass.
Tween Fade(SpriteRenderer& s, float alpha, float duration) {
    Weak<SpriteRenderer> w(&s);
    return ToFloat(
        &s.Owner(), TweenProperty::Alpha, [w] { return w ? w->color.a : 0.0f; },
        [w](float a) {
            if (w) w->color.a = a;
        },
        alpha, duration);
}

}  // namespace engine::tween
