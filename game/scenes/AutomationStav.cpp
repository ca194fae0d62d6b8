// The round section of the automation `state` and the sounds feed.
#include "game/scenes/AutomationStav.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TypMaterialuEnum.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/HernaKockaGO.h"
#include "game/match3/Match3Back.h"
#include "game/match3/Match3KoloGO.h"
#include "game/match3/Match3KosGO.h"
#include "game/shell/EventManagerGO.h"

namespace game {
namespace {

using Json = nlohmann::json;

std::string NazovMaterialu(TypMaterialuEnum m) {
    return JeZnamyMaterial(m) ? kTextoveNazvyMaterialov[static_cast<int>(m)] : "";
}

// Weights as the game shows them: to hundredths.
double NaStotiny(float kg) { return std::round(static_cast<double>(kg) * 100.0) / 100.0; }

Json Bunky(const HernaDoskaGO& doska) {
    Json riadky = Json::array();
    for (int x = 0; x < doska.herneKocky.Vyska(); ++x) {
        Json riadok = Json::array();
        for (int y = 0; y < doska.herneKocky.Sirka(); ++y) {
            const HernaKockaGO* k = doska.herneKocky(x, y);
            const engine::RectTransform* rt = k ? k->Owner().GetComponent<engine::RectTransform>() : nullptr;
            if (rt) {
                engine::Vec2 c = rt->ScreenCenter();
                riadok.push_back(Json::array({c.x, c.y}));
            } else {
                riadok.push_back(nullptr);
            }
        }
        riadky.push_back(std::move(riadok));
    }
    return riadky;
}

// "Name" for an event, "group=state" for a state, "listener=on|off" for the listener.
Json ZvukNaText(const engine::AudioRecord& r) {
    switch (r.kind) {
        case engine::AudioRecord::Kind::Event:
            return r.name;
        case engine::AudioRecord::Kind::State:
            return r.group + "=" + r.name;
        case engine::AudioRecord::Kind::Listener:
            return "listener=" + r.name;
    }
    return r.name;
}

}  // namespace

Json StavKola() {
    Match3KoloGO* kolo = Match3KoloGO::Skript();
    if (!kolo || !kolo->doska) return nullptr;
    const HernaDoskaGO& doska = *kolo->doska;
    const HernaDoskaSettingsGO* nastavenia = kolo->nastaveniaHry.Get();
    Json j = Json::object();
    j["shown"] = kolo->Owner().ActiveInHierarchy();
    j["game"] = Match3Back::skript && Match3Back::skript->GameType() == Match3GameType::MAP ? "map" : "quick";
    const bool naCas = nastavenia && nastavenia->jeNaCas;
    j["kind"] = !nastavenia ? Json(nullptr) : Json(naCas ? "timed" : "amount");

    Json materialy = Json::array();
    if (nastavenia)
        for (const auto& m : nastavenia->herneMaterialy) materialy.push_back(NazovMaterialu(m.matchHodnota));
    j["materials"] = std::move(materialy);

    HernaDoskaStav stav = doska.Stav();
    j["width"] = stav.sirka;
    j["height"] = stav.vyska;
    j["board"] = stav.mriezka;
    j["cells"] = Bunky(doska);
    j["busy"] = stav.zaneprazdnena;

    Json kose = Json::array();
    const size_t pocetKosov = nastavenia ? nastavenia->herneMaterialy.size() : 0;
    for (size_t i = 0; i < kolo->kose.size() && i < pocetKosov; ++i) {
        const Match3KosGO* kos = kolo->kose[i];
        if (!kos) continue;
        kose.push_back({{"material", NazovMaterialu(kos->material)},
                        {"count", kos->pocetMatchnutychKociek},
                        {"kg", NaStotiny(kos->FinalnaNazbieranaHodnota())},
                        {"main", kos->JeTotoHlavnyKos()}});
    }
    j["bins"] = std::move(kose);

    if (naCas) {
        j["timeLeft"] = std::round(static_cast<double>(kolo->TimeCounter()) * 1000.0) / 1000.0;
    } else if (nastavenia) {
        j["percent"] = kolo->VyratajPercentaSplnenia();
        j["target"] = {{"material", NazovMaterialu(kolo->vyhernyMaterial)},
                       {"kg", NaStotiny(kolo->pocetKilPotrebnychNaVyhru)}};
    }
    const EventManagerGO* gate = EventManagerGO::Instance();
    j["input"] = gate && gate->JeEventSystemZapnuty();
    j["over"] = kolo->JeKoniec();
    return j;
}

void ZaregistrujStavHry() {
    using engine::Automation;
    Automation::RegisterStateSection("round", [] { return StavKola(); });
    Automation::RegisterFeed("sounds", [] {
        Json out = Json::array();
        for (const auto& r : engine::AudioEngine::Instance().TakePosted()) out.push_back(ZvukNaText(r));
        return out;
    });
}

}  // namespace game
