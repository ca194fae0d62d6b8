// Tweens of screen elements and world sprites, on top of tween::To with the matching property, so that a
// newer tween of the same property of the same object replaces the older one.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;
class Graphic;
class CanvasGroup;
class SpriteRenderer;

namespace tween {

Tween AnchorPos(RectTransform& rt, Vec2 end, float duration);
Tween AnchorPosX(RectTransform& rt, float x, float duration);
Tween AnchorPosY(RectTransform& rt, float y, float duration);
Tween SizeDelta(RectTransform& rt, Vec2 end, float duration);
Tween Scale(RectTransform& rt, Vec2 end, float duration);
Tween RotateZ(RectTransform& rt, float degrees, float duration);    // to an angle
Tween RotateZBy(RectTransform& rt, float degrees, float duration);  // by an angle

// Image and Label.
Tween ColorTo(Graphic& g, Color end, float duration);
Tween Fade(Graphic& g, float alpha, float duration);
// Group opacity (its own property, so it does not replace a fade of an image on the same object).
Tween Fade(CanvasGroup& group, float alpha, float duration);
// World sprites.
Tween ColorTo(SpriteRenderer& s, Color end, float duration);
Tween Fade(SpriteRenderer& s, float alpha, float duration);

}  // namespace tween
}  // namespace engine
