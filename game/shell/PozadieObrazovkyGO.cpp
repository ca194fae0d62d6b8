// A background that covers the screen.
#include "game/shell/PozadieObrazovkyGO.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Keeps a background covering its parent rectangle without distorting it. Awake stores the
// authored size and centres the anchors; Prisposob then compares the parent's size with the last
// one seen and, on a change, scales by the factor from Zvacsenie.
float PozadieObrazovkyGO::Zvacsenie(engine::Vec2 obraz, engine::Vec2 pivot, engine::Vec2 obrazovka) {
    if (obraz.x <= 0 || obraz.y <= 0) return 1;
    float s = std::max(1.0f, obrazovka.x / obraz.x);
    // Each side of the pivot must reach its half of the screen.
    const float kraje[] = {pivot.x, 1 - pivot.x};
    // With width 100, pivot 0.25 and screen width 100, the left side needs 50 / 25 = 2 and the
    // right 50 / 75, so s becomes 2.
    for (float k : kraje)
        if (k > 0) s = std::max(s, obrazovka.x / 2 / (k * obraz.x));
    const float hore[] = {pivot.y, 1 - pivot.y};
    for (float k : hore)
        if (k > 0) s = std::max(s, obrazovka.y / 2 / (k * obraz.y));
    return s;
}

void PozadieObrazovkyGO::Awake() {
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (!rt) return;
    autorska_ = rt->SizeDelta();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
}

void PozadieObrazovkyGO::OnEnable() { Prisposob(); }

void PozadieObrazovkyGO::LateUpdate() { Prisposob(); }

void PozadieObrazovkyGO::Prisposob() {
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    engine::RectTransform* rodic = rt ? rt->ParentRect() : nullptr;
    if (!rodic) return;
    const engine::Vec2 obrazovka = rodic->Size();
    if (obrazovka == poslednaObrazovka_) return;
    poslednaObrazovka_ = obrazovka;
    const float s = Zvacsenie(autorska_, rt->Pivot(), obrazovka);
    // Scaled from the authored size, not the current one, so repeated resizes do not compound.
    rt->SetSizeDelta({autorska_.x * s, autorska_.y * s});
}

}  // namespace game
