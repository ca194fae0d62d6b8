// The round screen's landscape layout.
#include "game/match3/Match3NaSirkuGO.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

constexpr float kOkraj = 70;    // canvas units kept free at the canvas's edges and between board and column
constexpr float kMedzera = 90;  // between the panel and the bins in the column

}  // namespace

float Match3NaSirkuGO::Zvacsenie(engine::Vec2 platno, engine::Vec2 panel, float stlpec) {
    if (platno.x <= platno.y || panel.x <= 0 || panel.y <= 0) return 1;
    const float s = std::min((platno.y - 2 * kOkraj) / panel.y, (platno.x - stlpec - 3 * kOkraj) / panel.x);
    return s >= kMinZvacsenie ? s : 1;
}

void Match3NaSirkuGO::Start() {
    if (zapamatane_) return;
    zapamatane_ = true;
    for (engine::RectTransform* r : hornePanely)
        if (r) autorske_.push_back({r, r->AnchoredPosition()});
    if (kose) autorske_.push_back({kose, kose->AnchoredPosition()});
    if (doskaPanel) autorske_.push_back({doskaPanel, doskaPanel->AnchoredPosition()});
}

void Match3NaSirkuGO::LateUpdate() {
    auto* ja = Owner().GetComponent<engine::RectTransform>();
    engine::RectTransform* rodic = ja ? ja->ParentRect() : nullptr;
    if (!rodic || !doskaPanel || !kose) return;
    const engine::Vec2 platno = rodic->Size();
    if (platno == platno_) return;
    platno_ = platno;

    float stlpec = kose->SizeDelta().x;
    for (engine::RectTransform* r : hornePanely)
        if (r) stlpec = std::max(stlpec, r->SizeDelta().x);
    const engine::Vec2 panel = doskaPanel->SizeDelta();
    const float s = Zvacsenie(platno, panel, stlpec);
    if (s == 1) {
        for (const Autorske& a : autorske_) a.rt->SetAnchoredPosition(a.poloha);
        doskaPanel->SetScale({1, 1});
        return;
    }
    // Board and column side by side, the pair centred in the canvas.
    const float spolu = panel.x * s + kOkraj + stlpec;
    const float doskaX = -spolu / 2 + panel.x * s / 2;
    const float stlpecX = spolu / 2 - stlpec / 2;
    doskaPanel->SetScale({s, s});
    doskaPanel->SetAnchoredPosition({doskaX, 0});
    // The column: the panel over the bins, both anchored at their bottoms, centred as a pair.
    float vyskaPanela = 0;
    for (engine::RectTransform* r : hornePanely)
        if (r) vyskaPanela = std::max(vyskaPanela, r->SizeDelta().y);
    const float vyskaKosov = kose->SizeDelta().y;
    const float stlpecVyska = vyskaPanela + kMedzera + vyskaKosov;
    const float spodokKosov = -stlpecVyska / 2;
    for (engine::RectTransform* r : hornePanely)
        if (r) r->SetAnchoredPosition({stlpecX, spodokKosov + vyskaKosov + kMedzera});
    kose->SetAnchoredPosition({stlpecX, spodokKosov});
}

}  // namespace game
