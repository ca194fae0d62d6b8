// The round summary: its layout loaded and its components attached.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RozostavanaObrazovka.h"
#include "game/match3/SumarMatch3GO.h"
#include "game/scenes/Obrazovky.h"
#include "game/scenes/ZakladObrazovky.h"
#include "game/shell/AnimationsPanelCont.h"

namespace game {

engine::GameObject& VytvorSumar(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaMatch3Sumar, platno);
    for (const char* meno : {"Pochvala", "PopisPochvaly", "OdmenaPeniaze", "OdmenaKila", "PocetPenazi", "PocetKil",
                             "Pokracovat", "PokracovatText"})
        s.Cast(meno);
    for (int i = 1; i <= SumarMatch3GO::kPocetKosov; ++i) {
        engine::GameObject& kos = s.Cast("Kos" + std::to_string(i));
        for (const char* cast : {"Obrazok", "Mnozstvo", "Zobak", "ZobakAvatar"}) s.Cast(kos, cast);
    }
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    o.AddComponent<SumarMatch3GO>();
    auto& animacia = o.AddComponent<AnimationsMatch3SumarCont>();
    animacia.oznam = &s.Suciastka<engine::RectTransform>("Panel", "a screen element");
    return s.Hotovo();
}

}  // namespace game
