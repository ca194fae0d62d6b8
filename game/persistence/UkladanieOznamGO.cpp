// Showing and hiding the saving sign; it asks the stores each frame whether there is something new to tell.
#include "game/persistence/UkladanieOznamGO.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadLayout.h"
#include "game/persistence/DatabaseManager.h"

namespace game {

// Tick comes before the visibility test because it has to run while the sign is hidden too: a
// return ahead of it would stop the store from being served whenever nothing is shown.
void UkladanieOznamGO::Update() {
    auto& db = DatabaseManager::Instance();
    db.Tick(engine::Time::unscaledTime);
    std::string sprava = db.SpravaPreHraca();
    if (!sprava.empty()) Ukaz(sprava);
    if (!JeUkazany()) return;
    // While values wait for the file the sign stays (a tap puts it away); once they are written it goes.
    const bool caka = db.CakaNaZapis();
    // Keeps the hide time at least one second ahead, so the timeout cannot fire while values wait;
    // max leaves a longer remaining time alone. Shown at 100 s the sign is due at 108; still
    // waiting at 107.5, it becomes due at 108.5.
    if (caka) skryO_ = std::max(skryO_, engine::Time::unscaledTime + 1.0);
    // cakalo_ holds the answer of the previous frame, so the second half catches the moment when
    // waiting ends. A message with no values waiting behind it leaves by time or by a tap.
    if (engine::Time::unscaledTime >= skryO_ || (cakalo_ && !caka)) Skry();
    cakalo_ = caka;
}

void UkladanieOznamGO::Ukaz(const std::string& sprava) {
    if (!tabula) return;
    if (text) text->SetText(sprava);
    tabula->SetActive(true);
    skryO_ = engine::Time::unscaledTime + kTrvanie;
    // Forgets an earlier wait; otherwise Update could hide a new message in the same frame that
    // showed it.
    cakalo_ = false;
}

void UkladanieOznamGO::Skry() {
    if (tabula) tabula->SetActive(false);
    skryO_ = 0;
}

bool UkladanieOznamGO::JeUkazany() const { return tabula && tabula->ActiveSelf(); }

void VytvorOznamUkladania(engine::GameObject& platno) {
    constexpr const char* kSubor = "layouts/saving_notice.json";
    if (!std::filesystem::exists(engine::AssetCache::FullPath(kSubor)))
        throw std::runtime_error(std::string("the screen layout ") + kSubor + " is missing");
    engine::GameObject* koren = nullptr;
    try {
        koren = &engine::LoadLayout(kSubor, platno);
    } catch (const engine::LayoutError& e) {
        throw std::runtime_error(e.what());
    }
    auto& oznam = koren->AddComponent<UkladanieOznamGO>();
    oznam.tabula = koren->FindDeep("UkladanieTabula");
    if (engine::GameObject* t = koren->FindDeep("UkladanieText")) oznam.text = t->GetComponent<engine::Label>();
    if (!oznam.tabula || !oznam.text) throw std::runtime_error(std::string(kSubor) + ": the sign lacks its parts");
    if (auto* b = oznam.tabula->GetComponent<engine::Button>()) b->AddOnClick([&oznam] { oznam.Skry(); });
}

}  // namespace game
