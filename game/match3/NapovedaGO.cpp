// The idle board's hint.
#include "game/match3/NapovedaGO.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaKockaGO.h"
#include "game/match3/Match3KoloGO.h"
#include "game/persistence/SettingsManager.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"

namespace game {

namespace {

using Mriezka = std::vector<std::vector<std::string>>;

// Searches the board for a swap that makes a run and wiggles its two cubes after a spell without
// touches. Update drives it: while the board is not waiting for the player the timer stays at zero
// and the hint is hidden; otherwise the timer grows until the search runs and Ukaz takes hold of
// the cubes. A finger down on the board, or disabling the component, also hides the hint through
// Skry.
const std::string& Na(const Mriezka& m, int r, int c) {
    static const std::string nic;
    if (r < 0 || c < 0 || r >= static_cast<int>(m.size()) || c >= static_cast<int>(m[r].size())) return nic;
    return m[r][c];
}

bool StojiVRade(const Mriezka& m, int r, int c) {
    const std::string& t = Na(m, r, c);
    // Cells off the board read as empty too, so without this exit an empty cell would match them
    // endlessly in the loop below.
    if (t.empty()) return false;
    auto dlzka = [&](int dr, int dc) {
        int n = 0;
        while (Na(m, r + dr * (n + 1), c + dc * (n + 1)) == t) ++n;
        return n;
    };
    // The cell itself counts once, plus its equal neighbours on both sides: one to the left and
    // one to the right give 1 + 1 + 1 = 3, a run.
    return 1 + dlzka(0, 1) + dlzka(0, -1) >= 3 || 1 + dlzka(1, 0) + dlzka(-1, 0) >= 3;
}

}  // namespace

std::optional<TahDosky> NajdiTahSRadou(const Mriezka& mriezka) {
    Mriezka m = mriezka;
    for (int r = 0; r < static_cast<int>(m.size()); ++r)
        for (int c = 0; c < static_cast<int>(m[r].size()); ++c)
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                // Looking only right and down tries each neighbouring pair once.
                const int r2 = r + dr, c2 = c + dc;
                if (r2 >= static_cast<int>(m.size()) || c2 >= static_cast<int>(m[r2].size())) continue;
                // Swapping two equal cubes changes nothing, and a hole cannot be swapped.
                if (m[r][c].empty() || m[r2][c2].empty() || m[r][c] == m[r2][c2]) continue;
                std::swap(m[r][c], m[r2][c2]);
                const bool rada = StojiVRade(m, r, c) || StojiVRade(m, r2, c2);
                // Undone before the result is used, so the next pair is tried on the unchanged
                // board.
                std::swap(m[r][c], m[r2][c2]);
                if (rada) return TahDosky{BunkaDosky{r, c}, BunkaDosky{r2, c2}};
            }
    return std::nullopt;
}

void NapovedaGO::Awake() {
    if (!Skript) Skript = this;
}

void NapovedaGO::OnDestroy() {
    if (Skript == this) Skript = nullptr;
}

void NapovedaGO::OnEnable() {
    necinnost_ = 0;
    // A finger down on the board ends the hint and starts the wait again; a finger elsewhere (the back button,
    // a notice) leaves the board untouched.
    dotykId_ = engine::Input::Instance().AddFingerDownListener([this](const engine::Finger& f) {
        if (!doska || !doska->plochaTrans || !doska->plochaTrans->ContainsScreenPoint(f.screen)) return;
        necinnost_ = 0;
        Skry();
    });
}

void NapovedaGO::OnDisable() {
    if (dotykId_ >= 0) engine::Input::Instance().RemoveListener(dotykId_);
    dotykId_ = -1;
    Skry();
}

bool NapovedaGO::DoskaCakaNaHraca() const {
    if (!doska || !doska->IsActiveAndEnabled() || doska->JeZaneprazdnena() || doska->prvaKocka) return false;
    if (!SettingsManager::Instance().HintsEnabled()) return false;
    const auto& in = engine::Input::Instance();
    if (!in.UiDispatchEnabled() || !in.UiInputEnabled() || !in.GesturesEnabled()) return false;
    auto& okna = SceneManager::Instance();
    if (okna.IsModalWindowShowing() || okna.IsWindowShowing(SceneData::Instance().Match3SumarString())) return false;
    const Match3KoloGO* kolo = Match3KoloGO::Skript();
    return kolo && kolo->PrijimaTahy() && !kolo->JePozastavene();
}

void NapovedaGO::Update() {
    if (!DoskaCakaNaHraca()) {
        necinnost_ = 0;
        Skry();
        return;
    }
    // While a hint shows, only its animation advances; the search does not run again.
    if (ukazany_) {
        cas_ += engine::Time::deltaTime;
        Kyvaj();
        return;
    }
    necinnost_ += engine::Time::deltaTime;
    if (necinnost_ < kCakanie) return;
    // With no swap found the timer stays past the limit, so the search repeats on the next frame.
    if (auto tah = NajdiTahSRadou(doska->Stav().mriezka)) Ukaz(*tah);
}

void NapovedaGO::Ukaz(const TahDosky& tah) {
    ukazany_ = tah;
    for (size_t i = 0; i < tah.size(); ++i) kocky_[i] = doska->KockaNa(tah[i].riadok, tah[i].stlpec);
    cas_ = 0;
    Kyvaj();
}

void NapovedaGO::Skry() {
    if (!ukazany_) return;
    for (auto& w : kocky_) {
        // The cube may be gone by now, hence the check; a living one is set upright again.
        if (HernaKockaGO* k = w.Get(); k && k->rectTrans) k->rectTrans->SetRotation(0);
        w.Reset();
    }
    ukazany_.reset();
}

// A short wiggle, then a rest: three swings that die away in half a second, every 1.6 s, the two cubes
// turning against each other.
void NapovedaGO::Kyvaj() {
    constexpr float kPerioda = 1.6f, kKyv = 0.5f, kUhol = 9.0f, kPi = 3.14159265f;
    const float t = std::fmod(cas_, kPerioda);
    // The swing fades linearly: the first peak, at a twelfth of kKyv, is 9 * 11/12 = 8.25, and it
    // reaches zero at kKyv, so the rest begins without a jump.
    const float uhol = t < kKyv ? kUhol * (1 - t / kKyv) * std::sin(t / kKyv * 3 * 2 * kPi) : 0.0f;
    float smer = 1;
    for (auto& w : kocky_) {
        if (HernaKockaGO* k = w.Get(); k && k->rectTrans) k->rectTrans->SetRotation(uhol * smer);
        smer = -smer;
    }
}

}  // namespace game
