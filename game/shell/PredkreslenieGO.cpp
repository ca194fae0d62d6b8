// Rasterising the screens' pictures ahead.
#include "game/shell/PredkreslenieGO.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
engine::Weak<PredkreslenieGO>& Registrovany() {
    static engine::Weak<PredkreslenieGO> holder;
    return holder;
}

void Zozbieraj(engine::GameObject& o, std::vector<engine::Weak<engine::Image>>& out) {
    if (auto* img = o.GetComponent<engine::Image>()) out.emplace_back(img);
    for (auto& dieta : o.Children()) Zozbieraj(*dieta, out);
}

float Dlzka(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

PredkreslenieGO* PredkreslenieGO::Instance() { return Registrovany().Get(); }

void PredkreslenieGO::Awake() {
    if (!Registrovany().Get()) {
        Registrovany() = this;
        registered_ = true;
    }
}

void PredkreslenieGO::OnDestroy() {
    if (registered_ && Registrovany().Get() == this) Registrovany().Reset();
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

bool PredkreslenieGO::Pokracuj(Uloha& u) {
    auto& cache = engine::AssetCache::Instance();
    while (u.dalsi < u.obrazky.size()) {
        engine::Image* img = u.obrazky[u.dalsi++].Get();
        if (!img) continue;
        const int size = VelkostRastra(*img);
        if (size <= 0) continue;
        const size_t pred = cache.TextureCount();
        cache.PictureTextureExact(*img->GetSprite().Info(), size);
        if (cache.TextureCount() != pred) return u.dalsi >= u.obrazky.size();  // one real raster a frame
    }
    return true;
}

void PredkreslenieGO::Priprav(engine::GameObject& obrazovka, Callback ready) {
    PredkreslenieGO* p = Instance();
    if (!p) return Zavolaj(ready);
    Uloha u = Zober(obrazovka, std::move(ready));
    // What is already rasterised costs only lookups: when nothing is left, the screen goes on in this frame.
    if (Pokracuj(u)) return Zavolaj(u.ready);
    p->fronta_.push_front(std::move(u));
}

void PredkreslenieGO::PredkresliSkryte(engine::GameObject& platno) {
    PredkreslenieGO* p = Instance();
    if (!p) return;
    for (auto& obrazovka : platno.Children())
        if (!obrazovka->ActiveSelf()) p->fronta_.push_back(Zober(*obrazovka, nullptr));
}

void PredkreslenieGO::Update() {
    if (fronta_.empty()) return;
    if (!Pokracuj(fronta_.front())) return;
    Callback ready = std::move(fronta_.front().ready);
    fronta_.pop_front();
    Zavolaj(ready);
}

}  // namespace game
