// The map section of the automation `state`.
#include "game/scenes/StavMapy.h"

#include <charconv>
#include <string>

#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/economy/ProjektGO.h"
#include "game/map/AnotherLevelGO.h"
#include "game/map/CameraManagerGO.h"
#include "game/map/PoleGO.h"
#include "game/persistence/DatabaseProjectManager.h"
#include "game/persistence/SessionManager.h"
#include "game/shell/SceneManager.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Builds the "map" part of the automation answer as one JSON snapshot of the loaded level.
// StavMapy takes the level number from SceneManager and finds that level's scene; the fields and
// links then come from the components under its roots, the projects from the names of the objects
// under "Projekty". Obdlznik gives all three lists their screen rectangles, with JSON null for an
// object that has none. ZaregistrujStavMapy hooks the builder into the automation.
Json Obdlznik(const engine::GameObject& o) {
    auto r = engine::Automation::ScreenRectOf(o);
    if (!r) return nullptr;
    return Json::array({r->x, r->y, r->w, r->h});
}

}  // namespace

Json StavMapy() {
    const SceneManager& sm = SceneManager::Instance();
    const std::string scena = NazovLevelovejSceny(sm.AktualnyLevel());
    engine::Scene* level = engine::World::Instance().GetScene(scena);
    // Both conditions are needed: a level number can be set while its scene is not loaded, and
    // everything below reads from the scene.
    if (sm.AktualnyLevel() <= 0 || !level) return nullptr;
    const std::int32_t p = SessionManager::Instance().PocetZodpovedanychPolicok();

    Json j = Json::object();
    j["level"] = sm.AktualnyLevel();
    const CameraManagerGO* kamera = CameraManagerGO::Instance();
    j["viewX"] = kamera ? kamera->GetTransform().Position().x : 0.0f;
    j["limits"] = Json::array({sm.LavyLimitLevelu(), sm.PravyLimitLevelu()});

    Json polia = Json::array();
    Json zobacik = nullptr;
    std::vector<PoleGO*> vsetky;
    for (auto& r : level->Roots()) r->GetComponentsInChildren<PoleGO>(vsetky, true);
    for (PoleGO* pole : vsetky) {
        const std::int32_t n = pole->cisloOtazky;
        // As the field shows itself: tappable, a sign without the tap, or nothing.
        const bool tabula = pole->drievko && pole->drievko->ActiveSelf();
        // The order decides: an enabled field is "current" even when its sign is active, and the
        // sign counts only for a field that is not enabled.
        const char* stav = pole->isEnabled ? "current" : tabula ? "completed" : "locked";
        polia.push_back({{"number", n}, {"state", stav}, {"rect", Obdlznik(pole->Owner())}});
        // A marker that is active but scaled to zero width counts as not shown. If several fields
        // show one, the last field visited gives the number.
        if (pole->zobacik && pole->zobacik->ActiveInHierarchy() && pole->zobacik->GetTransform().localScale.x > 0)
            zobacik = n;
    }
    j["fields"] = std::move(polia);

    Json prechody = Json::array();
    std::vector<AnotherLevelGO*> linky;
    for (auto& r : level->Roots()) r->GetComponentsInChildren<AnotherLevelGO>(linky, true);
    for (AnotherLevelGO* l : linky)
        prechody.push_back({{"name", l->Owner().Name()},
                            {"direction", l->vyssiLevel   ? "up"
                                          : l->nizsiLevel ? "down"
                                                          : "none"},
                            {"usable", l->isEnabled},
                            {"rect", Obdlznik(l->Owner())}});
    j["links"] = std::move(prechody);

    Json projekty = Json::array();
    if (engine::GameObject* koren = level->Find("Projekty")) {
        for (const auto& o : koren->Children()) {
            const std::string& meno = o->Name();
            // Both numbers start at 0 because from_chars leaves its target alone when it finds no
            // number. "12_30" gives id 12 and needed 30; "x_30" gives id 0 and needed 30. A name
            // without an underscore is left out of the list.
            std::int32_t id = 0, potrebne = 0;
            size_t podt = meno.find('_');
            if (podt == std::string::npos) continue;
            std::from_chars(meno.data(), meno.data() + podt, id);
            std::from_chars(meno.data() + podt + 1, meno.data() + meno.size(), potrebne);
            // Without this component the entry falls back to comparing the answered fields with
            // the needed number: with p = 30, "12_30" is enabled, and with p = 29 it is not.
            const ProjektGO* projekt = o->GetComponent<ProjektGO>();
            projekty.push_back({{"name", meno},
                                {"id", id},
                                {"needed", potrebne},
                                // The project's own state: a completed one is no longer open, whatever the fields.
                                {"enabled", projekt ? projekt->isEnabled : p >= potrebne},
                                {"completed", DatabaseProjectManager::Instance().IsProjectCompleted(id)},
                                {"rect", Obdlznik(*o)}});
        }
    }
    j["projects"] = std::move(projekty);
    j["marker"] = zobacik;
    return j;
}

void ZaregistrujStavMapy() {
    // The section holds a callback, not a finished snapshot, so the JSON is built from the state
    // at the moment the callback runs.
    engine::Automation::RegisterStateSection("map", [] { return StavMapy(); });
}

}  // namespace game
