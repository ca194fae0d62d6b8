// The round and economy sections of the automation `state` and the sounds feed.
#include "game/scenes/AutomationStav.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/core/TypMaterialuEnum.h"
#include "game/economy/DailyGiftGO.h"
#include "game/economy/DailyGiftOznamGO.h"
#include "game/economy/KosGO.h"
#include "game/economy/ProjektMaterialGO.h"
#include "game/economy/ProjektSumarGO.h"
#include "game/economy/SkladGO.h"
#include "game/genericboard/Board.h"
#include "game/match3/NapovedaGO.h"
#include "game/genericboard/Bomb.h"
#include "game/genericboard/Collectible.h"
#include "game/genericboard/GamePiece.h"
#include "game/genericboard/Tile.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/HernaKockaGO.h"
#include "game/match3/Match3Back.h"
#include "game/match3/Match3KoloGO.h"
#include "game/match3/Match3KosGO.h"
#include "game/persistence/SessionManager.h"
#include "game/shell/EventManagerGO.h"

namespace game {
namespace {

using Json = nlohmann::json;

// The table is indexed only after the check, so a value outside the known materials gives an empty
// name instead of a read past the table.
std::string NazovMaterialu(TypMaterialuEnum m) {
    return JeZnamyMaterial(m) ? kTextoveNazvyMaterialov[static_cast<int>(m)] : "";
}

// Weights as the game shows them: to hundredths.
double NaStotiny(float kg) { return std::round(static_cast<double>(kg) * 100.0) / 100.0; }

// Screen centres of the pieces, row by row: x runs over the height and y over the width, the same
// row and column order as the hint in StavKola.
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
                // An empty cell, or a piece without a RectTransform, still takes its place as
                // null, so the index in the row stays equal to y.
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

// Gives null when there is no round or it has no board. The settings may be missing while the
// board exists: kind is then null, the materials and bins come out empty, and neither the time nor
// the percentage is written.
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
    // Bins are reported up to the shorter of the two lists, and null ones are skipped. A position
    // in the output is therefore not a reliable slot number; the material name identifies the bin.
    const size_t pocetKosov = nastavenia ? nastavenia->herneMaterialy.size() : 0;
    for (size_t i = 0; i < kolo->kose.size() && i < pocetKosov; ++i) {
        const Match3KosGO* kos = kolo->kose[i];
        if (!kos) continue;
        // NaStotiny also hides the float's binary tail: 0.1f widened to double would otherwise
        // appear as 0.10000000149011612.
        kose.push_back({{"material", NazovMaterialu(kos->material)},
                        {"count", kos->pocetMatchnutychKociek},
                        {"kg", NaStotiny(kos->FinalnaNazbieranaHodnota())},
                        {"main", kos->JeTotoHlavnyKos()}});
    }
    j["bins"] = std::move(kose);

    if (naCas) {
        // Rounded to milliseconds: 12.34567 is written as 12.346. A timed round carries timeLeft,
        // an amount round carries percent and target instead, so a reader has to look at kind
        // first.
        j["timeLeft"] = std::round(static_cast<double>(kolo->TimeCounter()) * 1000.0) / 1000.0;
    } else if (nastavenia) {
        j["percent"] = kolo->VyratajPercentaSplnenia();
        j["target"] = {{"material", NazovMaterialu(kolo->vyhernyMaterial)},
                       {"kg", NaStotiny(kolo->pocetKilPotrebnychNaVyhru)}};
    }
    const EventManagerGO* gate = EventManagerGO::Instance();
    j["input"] = gate && gate->JeEventSystemZapnuty();
    j["over"] = kolo->JeKoniec();
    // The swap the idle board shows: [[row, col], [row, col]], or null.
    Json hint = nullptr;
    if (auto* n = NapovedaGO::Skript; n && n->Ukazany()) {
        hint = Json::array();
        for (const BunkaDosky& b : *n->Ukazany()) hint.push_back(Json::array({b.riadok, b.stlpec}));
    }
    j["hint"] = hint;
    return j;
}

Json StavGenerickejDosky() {
    const Board* doska = engine::World::Instance().FindFirst<Board>();
    // A board whose tile table is still empty counts as no board. The loops below run to width and
    // height, which do not show whether the tiles have been created.
    if (!doska || doska->m_allTiles.Width() == 0) return nullptr;
    const engine::Camera* kamera = engine::Camera::Main();
    // The outer array runs over the width, so a cell is grid[x][y], the transpose of the row-first
    // cells in StavKola.
    Json stlpce = Json::array();
    for (int x = 0; x < doska->width; ++x) {
        Json stlpec = Json::array();
        for (int y = 0; y < doska->height; ++y) {
            Json bunka = Json::object();
            const Tile* t = doska->TileAt(x, y);
            bunka["tile"] = t ? TileTypeName(t->tileType) : "none";
            if (t && t->tileType == TileType::Breakable) bunka["hits"] = t->breakableValue;
            const GamePiece* p = doska->PieceAt(x, y);
            if (!p) {
                bunka["piece"] = nullptr;
            } else {
                const auto* bomba = dynamic_cast<const Bomb*>(p);
                // The kind follows the object's real type, with bombs tested first. The same cast
                // result supplies the bomb type below, where any other piece reports
                // BombType::None.
                const char* druh = bomba ? "bomb" : dynamic_cast<const Collectible*>(p) ? "collectible" : "normal";
                bunka["piece"] = {{"value", MatchValueName(p->matchValue)},
                                  {"kind", druh},
                                  {"bomb", BombTypeName(bomba ? bomba->bombType : BombType::None)}};
            }
            if (kamera) {
                // Cell indices are positions in the board's own space: its transform takes them to
                // the world and the camera takes them to the screen. Without a main camera the
                // field is left out rather than set to null.
                const engine::Vec2 s = kamera->WorldToScreen(
                    doska->Owner().GetTransform().TransformPoint({static_cast<float>(x), static_cast<float>(y)}));
                bunka["at"] = Json::array({s.x, s.y});
            }
            stlpec.push_back(std::move(bunka));
        }
        stlpce.push_back(std::move(stlpec));
    }
    Json j = Json::object();
    j["width"] = doska->width;
    j["height"] = doska->height;
    j["grid"] = std::move(stlpce);
    j["input"] = doska->m_playerInputEnabled;
    j["refilling"] = doska->isRefilling;
    j["collectibles"] = doska->collectibleCount;
    return j;
}

void ZaregistrujStavGenerickejDosky() {
    engine::Automation::RegisterStateSection("genericBoard", [] { return StavGenerickejDosky(); });
}

// Joins two sources: stock and capacity come from the session, while price, label, icon and gauge
// are read from the KosGO objects under the warehouse. Without a warehouse object the bins still
// list stock and capacity.
Json StavSkladu() {
    SkladGO* sklad = SkladGO::skript;
    auto& session = SessionManager::Instance();
    Json j = Json::object();
    j["shown"] = sklad && sklad->Owner().ActiveInHierarchy();
    Json kose = Json::object();
    std::vector<KosGO*> zobrazene;
    if (sklad) sklad->Owner().GetComponentsInChildren<KosGO>(zobrazene, true);
    for (int i = 0; i < kPocetMaterialov; ++i) {
        const auto m = static_cast<TypMaterialuEnum>(i);
        Json kos = {{"stock", NaStotiny(session.Sklad(m))}, {"capacity", NaStotiny(session.MaxSklad(m))}};
        // A material without a KosGO keeps just its session values. If two share a material, the
        // later one overwrites the price and label of the earlier.
        for (const KosGO* k : zobrazene) {
            if (k->Material() != m) continue;
            kos["price"] = k->cenaUpgradu;
            kos["affordable"] = session.Dollars() >= k->cenaUpgradu;
            kos["label"] = k->stav ? k->stav->Text() : "";
            kos["iconAlpha"] = k->upgradeIkona ? k->upgradeIkona->Alpha() : 1.0f;
            if (k->napln) {
                const auto c = k->napln->GetColor();
                // The level is read back from the colour on the gauge, not worked out again from
                // the stock. Any colour other than the two constants counts as room, so a change
                // of the gauge's colours has to go through those constants.
                kos["gauge"] = c == engine::Color::Hex(KosGO::kFarbaPlno)    ? "full"
                               : c == engine::Color::Hex(KosGO::kFarbaSkoro) ? "nearlyFull"
                                                                             : "room";
            }
        }
        kose[NazovMaterialu(m)] = std::move(kos);
    }
    j["bins"] = std::move(kose);
    return j;
}

Json StavProjektu() {
    ProjektSumarGO* sumar = ProjektSumarGO::skript;
    if (!sumar || !sumar->Owner().ActiveInHierarchy() || !sumar->nastavenieProjektu) return nullptr;
    const NastavenieProjektu& n = *sumar->nastavenieProjektu;
    Json j = {{"id", n.id},
              {"title", sumar->nazov ? sumar->nazov->Text() : ""},
              {"price", n.cena},
              {"priceAffordable", SessionManager::Instance().Dollars() >= n.cena}};
    Json riadky = Json::array();
    for (const ProjektMaterialGO* r : sumar->materialProjektov) {
        // Inactive rows are left out, so an index in the output need not match the one in
        // materialProjektov.
        if (!r || !r->Owner().ActiveSelf()) continue;
        // A row is payable when it is unpaid and the stock reaches the need; an equal amount is
        // enough. The comparison uses the unrounded stock, while StavSkladu reports hundredths:
        // 4.996 kg appears there as 5 but does not cover a need of 5.
        riadky.push_back({{"material", NazovMaterialu(r->material)},
                          {"kg", r->pocetNutnychNazbieranychKil},
                          {"label", r->pocetKil ? r->pocetKil->Text() : ""},
                          {"have", r->mamKil ? r->mamKil->Text() : ""},
                          {"paid", r->jeMaterialSplneny},
                          {"payable", !r->jeMaterialSplneny && SessionManager::Instance().Sklad(r->material) >=
                                                                   r->pocetNutnychNazbieranychKil}});
    }
    j["rows"] = std::move(riadky);
    j["realisable"] = sumar->MozeSaRealizovat();
    return j;
}

// The claim state comes from the session and is there with or without a screen. The button and the
// notice belong to objects that may be missing, and each then gives null; a notice that is not
// active counts as missing too.
Json StavDarceka() {
    Json j = {{"available", SessionManager::Instance().DaSaUplatnitDailyGift()},
              {"nextAmount", DailyGiftGO::SumaDalsiehoDarceka()},
              {"claims", SessionManager::Instance().PocetUplatneniDailyGiftu()}};
    const DailyGiftGO* g = DailyGiftGO::skript;
    j["buttonAlpha"] = g && g->doska ? Json(g->doska->GetColor().a) : Json(nullptr);
    const DailyGiftOznamGO* o = DailyGiftOznamGO::skript;
    if (o && o->Owner().ActiveInHierarchy())
        j["notice"] = {{"title", o->nadpis ? o->nadpis->Text() : ""},
                       {"text", o->popis ? o->popis->Text() : ""},
                       {"amount", o->pocetDolarov ? o->pocetDolarov->Text() : ""}};
    else
        j["notice"] = nullptr;
    return j;
}

void ZaregistrujStavHry() {
    using engine::Automation;
    // The lambdas defer the work: nothing is read at registration, and each call looks up the
    // current objects again. The sections can therefore be registered before the screens exist,
    // and they give null or partial data until then.
    Automation::RegisterStateSection("round", [] { return StavKola(); });
    Automation::RegisterStateSection("warehouse", [] { return StavSkladu(); });
    Automation::RegisterStateSection("project", [] { return StavProjektu(); });
    Automation::RegisterStateSection("gift", [] { return StavDarceka(); });
    Automation::RegisterFeed("sounds", [] {
        Json out = Json::array();
        for (const auto& r : engine::AudioEngine::Instance().TakePosted()) out.push_back(ZvukNaText(r));
        return out;
    });
}

}  // namespace game
