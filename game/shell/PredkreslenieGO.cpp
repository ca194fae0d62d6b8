// Rasterising the screens' pictures ahead.
#include "game/shell/PredkreslenieGO.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/AssetCache.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RegistrovanyDrzitel.h"
#include "game/shell/EventManagerGO.h"

namespace game {

namespace {
using Drzitel = RegistrovanyDrzitel<PredkreslenieGO>;

void Zozbieraj(engine::GameObject& o, std::vector<engine::Weak<engine::Image>>& out) {
    if (auto* img = o.GetComponent<engine::Image>()) out.emplace_back(img);
    for (auto& dieta : o.Children()) Zozbieraj(*dieta, out);
}

float Dlzka(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

PredkreslenieGO* PredkreslenieGO::Instance() { return Drzitel::Registrovany(); }

void PredkreslenieGO::Awake() { registered_ = Drzitel::Zaregistruj(this, "picture preparer"); }

void PredkreslenieGO::OnDestroy() {
    if (registered_) Drzitel::Odregistruj(this);
}

int PredkreslenieGO::VelkostRastra(const engine::Image& image) {
    const engine::PictureInfo* info = image.GetSprite().Info();
    auto* rt = image.Owner().GetComponent<engine::RectTransform>();
    if (!info || !info->found || !info->vector || !rt) return 0;
    // The drawn rectangle in window pixels, rotation aside, as the picture lookup is asked for it.
    const auto c = rt->GetWorldCorners();
    float w = Dlzka(c[0], c[3]), h = Dlzka(c[0], c[1]);
    const engine::Vec2 nat = info->pixelSize;
    if (nat.x <= 0 || nat.y <= 0 || w <= 0 || h <= 0) return 0;
    if (image.preserveAspect) {
        const float k = std::min(w / nat.x, h / nat.y);
        w = nat.x * k;
        h = nat.y * k;
    }
    const float need = std::max(w / nat.x, h / nat.y) * std::max(nat.x, nat.y);
    return static_cast<int>(std::ceil(need - 0.01f));
}

PredkreslenieGO::Uloha PredkreslenieGO::Zober(engine::GameObject& obrazovka, Callback ready) {
    Uloha u;
    Zozbieraj(obrazovka, u.obrazky);
    u.ready = std::move(ready);
    return u;
}

bool PredkreslenieGO::Pokracuj(Uloha& u, bool dopredu) {
    // How much is done in a frame depends only on what is held and on the pictures' sizes, never on whether a
    // raster came from disk or had to be drawn: a seeded run answers the same frame by frame, whatever the
    // cache folder holds.
    auto& cache = engine::AssetCache::Instance();
    size_t pixely = 0;
    while (u.dalsi < u.obrazky.size()) {
        engine::Image* img = u.obrazky[u.dalsi++].Get();
        if (!img) continue;
        const int size = VelkostRastra(*img);
        if (size <= 0) continue;
        const engine::PictureInfo& info = *img->GetSprite().Info();
        if (dopredu) {
            // Work ahead: one picture a frame made ready on disk (held only where rasters are not kept there).
            if (!hotove_.insert({info.path, size}).second) continue;
            if (cache.PrepareAhead(info, size) != engine::AssetCache::Ahead::Ready) return u.dalsi >= u.obrazky.size();
            continue;
        }
        // A screen about to come in: its pictures held in memory, up to a frame's share of pixels (read back from
        // disk that is a few milliseconds; drawn, longer, which only a first start meets).
        if (cache.HoldsExact(info, size)) continue;
        const size_t pred = cache.TextureCount();
        const engine::Texture* t = cache.PictureTextureExact(info, size);
        hotove_.insert({info.path, size});
        if (!t || cache.TextureCount() == pred) continue;
        pixely += size_t(t->Width()) * size_t(t->Height());
        if (pixely >= kPixelovZaSnimku) return u.dalsi >= u.obrazky.size();
    }
    return true;
}

bool PredkreslenieGO::Hotova(const Uloha& u) const {
    const auto& cache = engine::AssetCache::Instance();
    for (const auto& w : u.obrazky) {
        engine::Image* img = w.Get();
        if (!img) continue;
        const int size = VelkostRastra(*img);
        if (size > 0 && !cache.HoldsExact(*img->GetSprite().Info(), size)) return false;
    }
    return true;
}

void PredkreslenieGO::Priprav(engine::GameObject& obrazovka, Callback ready) {
    // Input is off from the call until the screen goes on; `ready` starts its entrance, whose transition holds
    // input off from there, and only then is this hold let go.
    PredkreslenieGO* p = Instance();
    EventManagerGO::VypniVstup(drzanie::kObrazky, p ? &p->Owner() : nullptr);
    if (!p) {
        Zavolaj(ready);
        EventManagerGO::ZapniVstup(drzanie::kObrazky);
        return;
    }
    Uloha u = Zober(obrazovka, std::move(ready));
    // Done ahead and nobody waiting: the screen goes on in this frame. Otherwise its pictures are made from the
    // next frame on, and it goes on together with the others waiting.
    if (p->cakajuce_.empty() && p->Hotova(u)) {
        Zavolaj(u.ready);
        if (p->cakajuce_.empty()) EventManagerGO::ZapniVstup(drzanie::kObrazky);
        return;
    }
    p->cakajuce_.push_back(std::move(u));
}

void PredkreslenieGO::PredkresliSkryte(engine::GameObject& platno) {
    PredkreslenieGO* p = Instance();
    if (!p) return;
    // From the top of the drawing order down: the notices and the sign-up, which a first run needs next, come
    // before the full screens.
    const auto& obrazovky = platno.Children();
    for (auto it = obrazovky.rbegin(); it != obrazovky.rend(); ++it)
        if (!(*it)->ActiveSelf()) p->fronta_.push_back(Zober(**it, nullptr));
}

void PredkreslenieGO::PredkresliNajprv(engine::GameObject& obrazovka) {
    PredkreslenieGO* p = Instance();
    if (!p) return;
    p->fronta_.push_front(Zober(obrazovka, nullptr));
}

void PredkreslenieGO::PredkresliHned(engine::GameObject& obrazovka) {
    auto& cache = engine::AssetCache::Instance();
    if (!cache.WarmsOnThread()) return;
    std::vector<engine::Weak<engine::Image>> obrazky;
    Zozbieraj(obrazovka, obrazky);
    for (const auto& w : obrazky) {
        engine::Image* img = w.Get();
        const int size = img ? VelkostRastra(*img) : 0;
        if (size > 0 && !cache.HoldsExact(*img->GetSprite().Info(), size))
            cache.PrepareAhead(*img->GetSprite().Info(), size);
    }
}

void PredkreslenieGO::LateUpdate() {
    // Held again should the gate's own switch have let every hold go meanwhile.
    if (!cakajuce_.empty() && !EventManagerGO::JeVstupVypnuty()) EventManagerGO::VypniVstup(drzanie::kObrazky, &Owner());
}

void PredkreslenieGO::Update() {
    if (!cakajuce_.empty()) {
        for (Uloha& u : cakajuce_)
            if (!Pokracuj(u, /*dopredu=*/false)) return;  // one real raster a frame
        std::vector<Uloha> hotove = std::move(cakajuce_);
        cakajuce_.clear();
        for (Uloha& u : hotove) Zavolaj(u.ready);
        if (cakajuce_.empty()) EventManagerGO::ZapniVstup(drzanie::kObrazky);
        return;
    }
    if (fronta_.empty()) return;
    // Work ahead only while nothing moves: input is off during every transition; a tween runs while cubes fly,
    // the camera flies or a button pulses; a finger on the glass drags the map, which glides on a moment after
    // it lifts. A picture drawn ahead can take tens of milliseconds on a first start (later ones only look on disk).
    const auto& input = engine::Input::Instance();
    if (!(input.UiDispatchEnabled() && input.GesturesEnabled()) || engine::TweenRunner::Instance().Count() != 0 ||
        !input.Fingers().empty()) {
        tichych_ = 0;
        return;
    }
    if (++tichych_ < kTichychSnimok) return;
    if (Pokracuj(fronta_.front(), /*dopredu=*/true)) fronta_.pop_front();
}

}  // namespace game
