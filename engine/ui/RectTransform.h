// The rectangle of a screen element, placed in its parent's rectangle by anchors, a pivot, an anchored
// position and a size delta. Scale and z rotation are the object's Transform scale and rotation, so the
// transform tweens work on screen elements too.
//
// Units: the element's own rectangle is in canvas units (1080 × 1920 reference, y up). "World" for screen
// elements means window pixels with origin bottom-left and y up; "screen" means window pixels with origin
// top-left and y down (what pointer events carry).
//
// Every setter that changes a value marks the object changed (Transform::MarkChanged), and one that writes the
// value already there marks nothing, so that a layout putting its children where they already are does not
// make the next frame redo it. feedbackScale and the Transform's own fields are public: the UI system compares
// them with what it saw last (Poll) once a frame before drawing; a layout polls its children as it runs.
#pragma once

#include <array>
#include "engine/core/BitCast.h"
#include <cmath>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class UiSystem;

class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    // Position of the pivot relative to the anchors' reference point.
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { Write(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { Write(anchorMax_, v); }
    void SetAnchors(Vec2 min, Vec2 max) {
        Write(anchorMin_, min);
        Write(anchorMax_, max);
    }
    void SetPivot(Vec2 v) { Write(pivot_, v); }
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v) { Write(sizeDelta_, v); }
    // Stretched over the whole parent with no margin.
    void Stretch();

    Vec2 Scale() const;
    void SetScale(Vec2 s);
    float Rotation() const;  // degrees about z, counter-clockwise
    void SetRotation(float degrees);

    // The rectangle in its own units, relative to the pivot: x, y is its bottom-left corner.
    Rect GetRect() const;
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Own units → world (window pixels, y up).
    Affine WorldMatrix() const;
    // Bottom-left, top-left, top-right, bottom-right, in world (window pixels, y up).
    std::array<Vec2, 4> GetWorldCorners() const;
    // World position of the pivot, and moving the pivot to a world point (changes the anchored position).
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);

    // Bounding box in screen pixels (top-left origin, y down): where a tap lands on it.
    Rect ScreenRect() const;
    Vec2 ScreenCenter() const { return ScreenRect().Center(); }
    // A screen point (top-left, y down) in this element's own units; false when the element is degenerate.
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The root canvas above (or on) this element, if any.
    Canvas* RootCanvas() const;
    RectTransform* ParentRect() const;

    // Used by the layout pass and by Canvas: the parent's rectangle and the local position derived from it.
    Vec2 ComputeLocalPosition(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;
    Affine LocalMatrix(const Rect& parentRect) const;
    // Extra draw-time scale (a pressed button's feedback), applied about the pivot.
    float feedbackScale = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~RectTransform() override;
    // Direct writes to the Transform or to feedbackScale since the last look: marks the object on a difference.
    void Poll() {
        Transform& t = Owner().GetTransform();
        t.PollDirectWrites();
        if (!SameBits(feedbackScale, seenFeedback_)) {
            seenFeedback_ = feedbackScale;
            t.MarkChanged();
        }
    }

private:
    friend class UiSystem;
    static bool SameBits(float a, float b) { return FloatBits(a) == FloatBits(b); }
    void Write(Vec2& field, Vec2 v) {
        if (SameBits(field.x, v.x) && SameBits(field.y, v.y)) return;
        field = v;
        Owner().GetTransform().MarkChanged();
    }
    float seenFeedback_ = 1.0f;
    int registry_ = -1;       // place in the UI system's list of polled rectangles
    UiSystem* ui_ = nullptr;  // the UI system it is registered with
    Rect ParentRectInParentUnits() const;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{};
    // The local position last written into the Transform; a different value there means someone moved the
    // Transform directly, and the anchored position follows.
    mutable Vec2 written_{};
    mutable bool hasWritten_ = false;
};

// The per-frame placement, inline: the screen traversal runs it for every element.

inline Vec2 RectTransform::AnchoredPosition() const {
    // A direct move of the Transform (a local-position tween) shows up here.
    Vec2 cur = Owner().GetTransform().localPosition.XY();
    if (hasWritten_ && !(cur == written_)) {
        anchoredPosition_ += cur - written_;
        written_ = cur;
    }
    return anchoredPosition_;
}

inline Vec2 RectTransform::Scale() const {
    const Vec3& s = Owner().GetTransform().localScale;
    return {s.x, s.y};
}

inline float RectTransform::Rotation() const { return Owner().GetTransform().localRotation; }

inline Rect RectTransform::RectIn(const Rect& parent) const {
    Vec2 span = anchorMax_ - anchorMin_;
    Vec2 size = Vec2{span.x * parent.w, span.y * parent.h} + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

inline Vec2 RectTransform::ComputeLocalPosition(const Rect& parent) const {
    Vec2 amin{parent.x + anchorMin_.x * parent.w, parent.y + anchorMin_.y * parent.h};
    Vec2 amax{parent.x + anchorMax_.x * parent.w, parent.y + anchorMax_.y * parent.h};
    Vec2 d = amax - amin;
    Vec2 reference = amin + Vec2{d.x * pivot_.x, d.y * pivot_.y};
    Vec2 local = reference + AnchoredPosition();
    Owner().GetTransform().WriteDerivedPosition(local);
    written_ = local;
    hasWritten_ = true;
    return local;
}

inline Affine RectTransform::LocalMatrix(const Rect& parentRect) const {
    Vec2 s = Scale() * feedbackScale;
    Vec2 t = ComputeLocalPosition(parentRect);
    float degrees = Rotation();
    // Unrotated (the usual case): what TRS gives for cos 1 and sin +0, signed zeros included, without the sine.
    if (degrees == 0 && !std::signbit(degrees)) return {s.x, 0.0f * s.x, -0.0f * s.y, s.y, t.x, t.y};
    return Affine::TRS(t, degrees, s);
}

}  // namespace engine
