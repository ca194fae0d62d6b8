// The clamping layout element and the layout-pass hook that runs every active one.
#include "game/shell/LayoutElementWithMax.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// The active elements; one layout-phase system clamps them each frame after the engine's own layout.
std::vector<LayoutElementWithMax*>& Aktivne() {
    static std::vector<LayoutElementWithMax*> list;
    return list;
}

// The hook lives while an element is active, so that it belongs to the engine of that element's world.
int& LayoutPass() {
    static int id = 0;
    return id;
}

void ZaregistrujLayoutPass() {
    if (LayoutPass()) return;
    LayoutPass() = engine::World::Instance().AddSystem(engine::Phase::Layout, [] {
        // Copied: an element that changes sizes may not change the list, but be safe if one is hidden.
        std::vector<LayoutElementWithMax*> now = Aktivne();
        for (auto* e : now) e->Rebuild();
    });
}

void Odober(LayoutElementWithMax* e) {
    auto& list = Aktivne();
    list.erase(std::remove(list.begin(), list.end(), e), list.end());
    if (list.empty() && LayoutPass()) {
        engine::World::Instance().RemoveSystem(LayoutPass());
        LayoutPass() = 0;
    }
}

bool Rovnake(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

}  // namespace

void LayoutElementWithMax::SetMaxSize(engine::Vec2 value) {
    if (Rovnake(m_maxSize, value)) return;
    m_maxSize = value;
    if (IsActiveAndEnabled()) Rebuild();
}

void LayoutElementWithMax::SetMinSize(engine::Vec2 value) {
    if (Rovnake(m_minSize, value)) return;
    m_minSize = value;
    if (IsActiveAndEnabled()) Rebuild();
}

void LayoutElementWithMax::Clamp(int axis) {
    if (!rect) return;
    const float maxV = axis == 0 ? m_maxSize.x : m_maxSize.y;
    const float minV = axis == 0 ? m_minSize.x : m_minSize.y;
    bool& driven = axis == 0 ? m_Tracker.sirka : m_Tracker.vyska;
    auto size = [&] { return axis == 0 ? rect->Width() : rect->Height(); };
    if (maxV > 0 && size() > maxV) {
        rect->SetSizeWithCurrentAnchors(axis, maxV);
        driven = true;
    }
    if (minV > 0 && size() < minV) {
        rect->SetSizeWithCurrentAnchors(axis, minV);
        driven = true;
    }
}

void LayoutElementWithMax::SetLayoutHorizontal() { Clamp(0); }
void LayoutElementWithMax::SetLayoutVertical() { Clamp(1); }

void LayoutElementWithMax::Rebuild() {
    SetLayoutHorizontal();
    SetLayoutVertical();
}

void LayoutElementWithMax::OnEnable() {
    ZaregistrujLayoutPass();
    auto& list = Aktivne();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    Rebuild();
}

void LayoutElementWithMax::OnDisable() {
    Odober(this);
    m_Tracker.Clear();
}

void LayoutElementWithMax::OnDestroy() { Odober(this); }

}  // namespace game
