// The main menu: its layout loaded and its components attached.
#include "engine/core/GameObject.h"
#include "game/core/RozostavanaObrazovka.h"
#include "game/core/TypMaterialuEnum.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/scenes/Obrazovky.h"
#include "game/scenes/ZakladObrazovky.h"
#include "game/shell/AnimationsFadeCont.h"
#include "game/shell/MenuGO.h"

namespace game {
namespace {

// The quick game as authored: every material a candidate (five are drawn for each game), a 7 × 8 timed board
// without a main material.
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
        m.ibaHlavnaIkona = true;
        m.sPodfarbenim = false;
        s.herneMaterialy.push_back(m);
    }
}

}  // namespace

engine::GameObject& VytvorObrazovkuMenu(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaMenu, platno);
    for (const char* meno : {"Avatar", "RychlaHraText", "RychlaHraDrievko", "MapaText", "Dolare", "RychlaHraZamok",
                             "MapaButton", "RychlaHraButton", "NastaveniaButton", "SkladButton"})
        s.Cast(meno);
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    auto& rychlaHra = o.AddComponent<HernaDoskaSettingsGO>();
    NastavRychluHru(rychlaHra);
    rychlaHra.UpdatniNastavenia();
    o.AddComponent<MenuGO>();
    o.AddComponent<AnimationsUvodnaObrazovkaCont>();
    return s.Hotovo();
}

}  // namespace game
