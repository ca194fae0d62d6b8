// Transform matrices through the parent chain.
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Affine Transform::LocalMatrix() const {
    return Affine::TRS(localPosition.XY(), localRotation, {localScale.x, localScale.y});
}

Affine Transform::WorldMatrix() const {
    Affine m = LocalMatrix();
    for (GameObject* p = owner_.Parent(); p; p = p->Parent()) m = p->GetTransform().LocalMatrix() * m;
    return m;
}

Vec3 Transform::Position() const {
    Vec2 p = WorldMatrix().Apply({0, 0});
    float z = localPosition.z;
    for (GameObject* q = owner_.Parent(); q; q = q->Parent()) z += q->GetTransform().localPosition.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
    Affine parent;
    if (GameObject* p = owner_.Parent()) parent = p->GetTransform().WorldMatrix();
    Vec2 local = parent.Inverse().Apply(world.XY());
    localPosition = {local.x, local.y, localPosition.z};
}

float Transform::WorldRotation() const {
    float r = localRotation;
    for (GameObject* p = owner_.Parent(); p; p = p->Parent()) r += p->GetTransform().localRotation;
    return r;
}

}  // namespace engine
