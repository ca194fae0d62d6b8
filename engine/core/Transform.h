// Position, rotation and scale of an object relative to its parent, and the change stamps the screen's
// layout and drawing read to skip what did not change.
#pragma once

#include "engine/core/BitCast.h"
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    // Written directly by game code and tweens: such writes are found by PollDirectWrites (the UI system runs it
    // for every shown screen element once a frame before drawing, and a layout for its children as it runs). The
    // setters mark at once.
    Vec3 localPosition{};
    float localRotation = 0;  // degrees about z, counter-clockwise
    Vec3 localScale{1, 1, 1};

    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);

    GameObject& Owner() const { return owner_; }
    Affine LocalMatrix() const;
    // Local-to-world, through the parents' transforms.
    Affine WorldMatrix() const;
    Vec3 Position() const;  // world position
    void SetPosition(Vec3 world);
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    float WorldRotation() const;

    // Change stamps, from one counter of the process that only grows: Changed() is the last change of this object
    // itself (placement, rectangle, look of its components, activation, parent, components), ChildList() the last
    // time its children were added, removed or reordered, and SubtreeChanged() the latest of either of those here
    // or anywhere below. A reader takes a stamp with TakeStamp when it works (everything marked before is at or
    // below it, everything marked after above it) and later redoes work only for what is newer. Changes between
    // two takes share a stamp, so that marking the ancestors stops at the first one already marked.
    uint64_t Changed() const { return changed_; }
    uint64_t ChildList() const { return childList_; }
    uint64_t SubtreeChanged() const { return subtree_; }
    static uint64_t TakeStamp() { return stamp_++; }
    // This object changed (and so did the subtree of every ancestor).
    void MarkChanged();
    // Its list of children changed.
    void MarkChildListChanged();
    // Compares the public fields with the copy taken when last looked at; marks and takes a new copy on a difference.
    bool PollDirectWrites() {
        if (Same()) return false;
        Remember();
        MarkChanged();
        return true;
    }

    // The position a screen element's rectangle derives from its anchors, written as it is drawn: no change of its
    // own (what moved it was marked), unless a direct write is still unseen, which the next poll then finds.
    void WriteDerivedPosition(Vec2 xy) {
        const bool clean = Same();
        localPosition.x = xy.x;
        localPosition.y = xy.y;
        if (clean) seenPosition_ = localPosition;
    }

private:
    // Bit for bit: a signed zero or a NaN written over the same value still counts as the value it was.
    static bool Bits(float a, float b) { return FloatBits(a) == FloatBits(b); }
    static bool Bits(const Vec3& a, const Vec3& b) { return Bits(a.x, b.x) && Bits(a.y, b.y) && Bits(a.z, b.z); }
    // Without branches: polled for every shown screen element on every frame.
    static uint32_t Diff(float a, float b) { return FloatBits(a) ^ FloatBits(b); }
    static uint32_t Diff(const Vec3& a, const Vec3& b) { return Diff(a.x, b.x) | Diff(a.y, b.y) | Diff(a.z, b.z); }
    bool Same() const {
        return (Diff(localPosition, seenPosition_) | Diff(localRotation, seenRotation_) |
                Diff(localScale, seenScale_)) == 0;
    }
    void Remember() {
        seenPosition_ = localPosition;
        seenRotation_ = localRotation;
        seenScale_ = localScale;
    }
    void MarkAncestors(uint64_t s);

    GameObject& owner_;
    Vec3 seenPosition_{};
    float seenRotation_ = 0;
    Vec3 seenScale_{1, 1, 1};
    uint64_t changed_ = 0, childList_ = 0, subtree_ = 0;
    static inline uint64_t stamp_ = 1;
};

}  // namespace engine
