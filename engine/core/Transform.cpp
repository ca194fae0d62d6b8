// Transform matrices through the parent chain, and the change stamps.
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {
// Keeps placements, derives world values by walking up the parents at each call, and stamps
// changes so that readers can skip untouched subtrees. A setter compares, writes, remembers the
// new values and marks the object; marking also stamps the ancestors' subtrees. Nothing is cached,
// so a world query costs one step per ancestor.
void Transform::MarkAncestors(uint64_t s) {
    subtree_ = s;
    // An ancestor already at this stamp has had the ones above it marked too.
    for (GameObject* p = owner_.Parent(); p && p->GetTransform().subtree_ != s; p = p->Parent())
        p->GetTransform().subtree_ = s;
}

void Transform::MarkChanged() {
    changed_ = stamp_;
    MarkAncestors(stamp_);
}

void Transform::MarkChildListChanged() {
    childList_ = stamp_;
    MarkAncestors(stamp_);
}

void Transform::SetLocalPosition(Vec3 p) {
    if (Bits(p, localPosition)) return;
    localPosition = p;
    // Keeps PollDirectWrites from reporting this change again. It copies all three fields, so an
    // unseen direct write to another one is covered by the mark below.
    Remember();
    MarkChanged();
}

void Transform::SetLocalRotation(float degrees) {
    if (Bits(degrees, localRotation)) return;
    localRotation = degrees;
    Remember();
    MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    if (Bits(s, localScale)) return;
    localScale = s;
    Remember();
    MarkChanged();
}

Affine Transform::LocalMatrix() const {
    return Affine::TRS(localPosition.XY(), localRotation, {localScale.x, localScale.y});
}

Affine Transform::WorldMatrix() const {
    Affine m = LocalMatrix();
    // Each parent goes on the left, so the innermost placement applies first.
    for (GameObject* p = owner_.Parent(); p; p = p->Parent()) m = p->GetTransform().LocalMatrix() * m;
    return m;
}

Vec3 Transform::Position() const {
    Vec2 p = WorldMatrix().Apply({0, 0});
    float z = localPosition.z;
    // Depth simply adds up; parents' scale and rotation do not affect it.
    for (GameObject* q = owner_.Parent(); q; q = q->Parent()) z += q->GetTransform().localPosition.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
    Affine parent;
    if (GameObject* p = owner_.Parent()) parent = p->GetTransform().WorldMatrix();
    Vec2 local = parent.Inverse().Apply(world.XY());
    // World z is ignored and the local one kept. Under a parent at (10, 0) with scale 2, world
    // (14, 0) becomes local (2, 0).
    SetLocalPosition({local.x, local.y, localPosition.z});
}

float Transform::WorldRotation() const {
    float r = localRotation;
    for (GameObject* p = owner_.Parent(); p; p = p->Parent()) r += p->GetTransform().localRotation;
    return r;
}

}  // namespace engine
