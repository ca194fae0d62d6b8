// The scene "main": holders, camera and screens.
#include "game/scenes/HlavnaScena.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/core/GVGameObj.h"
#include "game/core/GameContent.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/HernaDoskaStavba.h"
#include "game/match3/Match3Back.h"
#include "game/match3/Match3KoloGO.h"
#include "game/match3/Match3KosGO.h"
#include "game/match3/SumarMatch3GO.h"
#include "game/persistence/DatabaseManagerGO.h"
#include "game/persistence/SessionManagerGO.h"
#include "game/persistence/SettingsManagerGO.h"
#include "game/scenes/AutomationStav.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationsFadeCont.h"
#include "game/shell/AnimationsMatch3Cont.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/AppManagerGO.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/Match3GO.h"
#include "game/shell/MenuGO.h"
#include "game/shell/SafeAreaFitter.h"
#include "game/shell/UITextManagerGO.h"

namespace game {
namespace {

// A screen part the layout must provide; its absence is a content error of that layout.
engine::GameObject& Cast(engine::GameObject& obrazovka, const char* meno, const char* subor) {
    engine::GameObject* o = obrazovka.FindDeep(meno);
    if (!o) throw std::runtime_error(std::string(subor) + ": no element named \"" + meno + "\"");
    return *o;
}

template <class T>
T& Suciastka(engine::GameObject& o) {
    if (auto* t = o.GetComponent<T>()) return *t;
    return o.AddComponent<T>();
}

// Every screen fits the safe area and fades or slides as a group.
void ZakladObrazovky(engine::GameObject& obrazovka) {
    Suciastka<engine::CanvasGroup>(obrazovka);
    Suciastka<SafeAreaFitter>(obrazovka);
}

engine::GameObject& NacitajObrazovku(const char* subor, engine::GameObject& platno) {
    if (!std::filesystem::exists(engine::Paths::Asset(subor)))
        throw std::runtime_error(std::string("the screen layout ") + subor + " is missing");
    try {
        return engine::LoadLayout(subor, platno);
    } catch (const engine::LayoutError& e) {
        throw std::runtime_error(e.what());
    }
}

// The quick game as authored: every material a candidate, a 7 × 8 timed board without a main material.
void NastavRychluHru(HernaDoskaSettingsGO& s) {
    s.sirkaDosky = 7;
    s.vyskaDosky = 8;
    s.jeNaCas = true;
    s.jeNaPocet = false;
    s.existujeHlavnyMaterial = false;
    s.vyhernyMaterial = TypMaterialuEnum::NEZNAMY;
    s.herneMaterialy.clear();
    for (int i = 0; i < kPocetMaterialov; ++i) {
        Match3Materialy m;
        m.matchHodnota = static_cast<TypMaterialuEnum>(i);
        s.herneMaterialy.push_back(m);
    }
}

void PostavDrzitelov(engine::Scene& scena, const GameContent& obsah) {
    engine::GameObject& drzitelia = scena.CreateRoot("Manazeri");
    drzitelia.AddChild("GVGameObj").AddComponent<GVGameObj>().Apply(obsah);
    drzitelia.AddChild("DatabaseManagerGO").AddComponent<DatabaseManagerGO>();
    drzitelia.AddChild("SessionManagerGO").AddComponent<SessionManagerGO>();

    drzitelia.AddChild("SettingsManagerGO").AddComponent<SettingsManagerGO>();
    // Loads the language files when it wakes; a faulty file stops the start with the file and the field.
    drzitelia.AddChild("UITextManagerGO").AddComponent<UITextManagerGO>();

    engine::GameObject& zvuk = drzitelia.AddChild("SoundManagerGO");
    auto& zvukGO = zvuk.AddComponent<SoundManagerGO>();
    zvukGO.audioListener = &zvuk.AddComponent<engine::AudioListener>();

    drzitelia.AddChild("EventSystem").AddComponent<EventManagerGO>();
    drzitelia.AddChild("AppManagerGO").AddComponent<AppManagerGO>();
    engine::GameObject& register_ = drzitelia.AddChild("GameManagerGO");
    register_.AddComponent<GameManagerGO>();
    register_.AddComponent<MenuSmerovacGO>();
}

}  // namespace

void PripojMenu(engine::GameObject& o) {
    ZakladObrazovky(o);
    NastavRychluHru(o.AddComponent<HernaDoskaSettingsGO>());
    o.AddComponent<MenuGO>();
    o.AddComponent<AnimationsUvodnaObrazovkaCont>();
}

void PripojMatch3(engine::GameObject& o) {
    ZakladObrazovky(o);
    o.AddComponent<Match3GO>();

    // The board takes the place and size the layout gives its panel.
    engine::GameObject& panel = Cast(o, "DoskaPanel", kLayoutMatch3);
    HernaDoskaStavba stavba;
    if (auto* rt = panel.GetComponent<engine::RectTransform>()) stavba.velkost = rt->SizeDelta();
    HernaDoskaGO& doska = PostavHernuDosku(panel, stavba);
    auto& doskaRt = *doska.Owner().GetComponent<engine::RectTransform>();
    doskaRt.SetAnchorMin({0, 0});
    doskaRt.SetAnchorMax({1, 1});
    doskaRt.SetSizeDelta({0, 0});
    auto& doskaSkupina = doska.Owner().AddComponent<engine::CanvasGroup>();

    for (int i = 1; i <= SumarMatch3GO::kPocetKosov; ++i) {
        std::string meno = "Kos" + std::to_string(i);
        Cast(o, meno.c_str(), kLayoutMatch3).AddComponent<Match3KosGO>();
    }
    auto& kolo = o.AddComponent<Match3KoloGO>();
    kolo.doska = &doska;

    auto& animacia = o.AddComponent<AnimationsMatch3Cont>();
    animacia.rect = o.GetComponent<engine::RectTransform>();
    animacia.doskaAlphaGroup = &doskaSkupina;

    engine::GameObject& spat = Cast(o, "Match3Back", kLayoutMatch3);
    auto& back = spat.AddComponent<Match3Back>();
    if (auto* b = spat.GetComponent<engine::Button>()) b->AddOnClick([&back] { back.Click(); });
}

void PripojMatch3Sumar(engine::GameObject& o) {
    ZakladObrazovky(o);
    o.AddComponent<SumarMatch3GO>();
    auto& animacia = o.AddComponent<AnimationsMatch3SumarCont>();
    animacia.oznam = Cast(o, "Panel", kLayoutMatch3Sumar).GetComponent<engine::RectTransform>();
}

void PostavHlavnuScenu(engine::Scene& scena) {
    GameContent obsah;
    try {
        obsah = LoadGameContent();
    } catch (const ContentError& e) {
        throw std::runtime_error(e.what());
    }
    PostavDrzitelov(scena, obsah);

    scena.CreateRoot("Main Camera").AddComponent<engine::Camera>();

    engine::GameObject& platno = scena.CreateRoot("Canvas");
    platno.AddComponent<engine::RectTransform>();
    platno.AddComponent<engine::Canvas>();
    PripojMenu(NacitajObrazovku(kLayoutMenu, platno));
    PripojMatch3(NacitajObrazovku(kLayoutMatch3, platno));
    PripojMatch3Sumar(NacitajObrazovku(kLayoutMatch3Sumar, platno));

    ZaregistrujStavHry();
}

}  // namespace game
