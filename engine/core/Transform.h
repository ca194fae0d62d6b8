// Position, rotation and scale of an object relative to its parent.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{};
    float localRotation = 0;  // degrees about z, counter-clockwise
    Vec3 localScale{1, 1, 1};

    GameObject& Owner() const { return owner_; }
    Affine LocalMatrix() const;
    // Local-to-world, through the parents' transforms.
    Affine WorldMatrix() const;
    Vec3 Position() const;  // world position
    void SetPosition(Vec3 world);
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    float WorldRotation() const;

private:
    GameObject& owner_;
};

}  // namespace engine
