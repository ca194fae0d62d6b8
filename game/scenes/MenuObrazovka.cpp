// The main menu: its layout loaded and its components attached.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/RozostavanaObrazovka.h"
#include "game/core/TypMaterialuEnum.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/scenes/Obrazovky.h"
#include "game/scenes/ZakladObrazovky.h"
#include "game/shell/AnimationsFadeCont.h"
#include "game/shell/MenuGO.h"
#include "game/shell/SirokaPolohaGO.h"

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
    // The parts are handed over before the menu first wakes (it wakes when added to a live object).
    auto menu = std::make_unique<MenuGO>();
    menu->avatar = &s.Suciastka<engine::Image>("Avatar", "an image");
    menu->rychlaHra = &s.Suciastka<engine::Label>("RychlaHraText", "a label");
    menu->rychlaHraDrievko = &s.Suciastka<engine::Image>("RychlaHraDrievko", "an image");
    menu->rychlaHraZamok = &s.Cast("RychlaHraZamok");
    menu->rychlaHraIkona = s.Koren().FindDeep("RychlaHraIkona");
    menu->rychlaHraTlacidlo = &s.Cast("RychlaHraButton");
    menu->mapa = &s.Suciastka<engine::Label>("MapaText", "a label");
    menu->dolare = &s.Suciastka<engine::Label>("Dolare", "a label");
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    auto& rychlaHra = o.AddComponent<HernaDoskaSettingsGO>();
    NastavRychluHru(rychlaHra);
    rychlaHra.UpdatniNastavenia();
    menu->nastaveniaHryQuickGame = &rychlaHra;
    MenuGO* m = menu.get();
    o.AttachComponent(std::move(menu), engine::TicksOf<MenuGO>());
    s.Tlacidlo(o, "MapaButton", [m] { m->MenuPlayMapClick(); });
    s.Tlacidlo(o, "RychlaHraButton", [m] { m->MenuPlayGameClick(); });
    s.Tlacidlo(o, "NastaveniaButton", [m] { m->MenuSettingsClick(); });
    s.Tlacidlo(o, "SkladButton", [m] { m->MenuSkladClick(); });
    o.AddComponent<AnimationsUvodnaObrazovkaCont>();
    // In landscape the round buttons stand to the sides, off the bins painted in the background.
    for (auto [meno, podiel] : {std::pair{"NastaveniaButton", -0.3f}, std::pair{"SkladButton", 0.3f}}) {
        auto& p = s.Cast(meno).AddComponent<SirokaPolohaGO>();
        p.podielSirky = podiel;
        p.yNaSirku = 110;
    }
    return s.Hotovo();
}

}  // namespace game
