// The round summary: its layout loaded and its components attached.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RozostavanaObrazovka.h"
#include "game/match3/SumarMatch3GO.h"
#include "game/scenes/Obrazovky.h"
#include "game/scenes/ZakladObrazovky.h"
#include "game/shell/AnimationsPanelCont.h"

namespace game {

// Builds the round summary under the given canvas: it loads the layout, looks its parts up by
// name, hands them to a SumarMatch3GO and only then attaches that component. The button and the
// panel animator are connected last, because the button needs the attached component. The names in
// the calls must match the names in the layout.
engine::GameObject& VytvorSumar(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaMatch3Sumar, platno);
    // The parts are handed over before the component first wakes (it wakes when added to a live object).
    auto sumar = std::make_unique<SumarMatch3GO>();
    sumar->pochvala = &s.Suciastka<engine::Label>("Pochvala", "a label");
    sumar->rekord = &s.Suciastka<engine::Label>("Rekord", "a label");
    sumar->popisPochvaly = &s.Suciastka<engine::Label>("PopisPochvaly", "a label");
    for (int k = 0; k < SumarMatch3GO::kPocetKosov; ++k) {
        // The layout counts the bins from 1 and the arrays from 0, so k = 0 takes "Kos1". The
        // parts below are looked up inside this bin, which lets every bin use the same part names.
        engine::GameObject& kos = s.Cast("Kos" + std::to_string(k + 1));
        sumar->kosObjekt[k] = &kos;
        sumar->kos[k] = &s.Suciastka<engine::Image>(kos, "Obrazok", "an image");
        sumar->mnozstvoKosa[k] = &s.Suciastka<engine::Label>(kos, "Mnozstvo", "a label");
        sumar->zobak[k] = &s.Cast(kos, "Zobak");
        sumar->zobakAvatar[k] = &s.Suciastka<engine::Image>(kos, "ZobakAvatar", "an image");
    }
    sumar->odmenaPeniaze = &s.Cast("OdmenaPeniaze");
    sumar->odmenaKila = &s.Cast("OdmenaKila");
    sumar->pocetPenazi = &s.Suciastka<engine::Label>("PocetPenazi", "a label");
    sumar->pocetKil = &s.Suciastka<engine::Label>("PocetKil", "a label");
    sumar->pokracovat = &s.Suciastka<engine::Label>("PokracovatText", "a label");
    engine::GameObject& o = s.Koren();
    // Comes before the attach, so the canvas group and the safe area fitter are already on the
    // screen when the summary component wakes.
    ZakladObrazovky(o);
    // Taken before the move, which leaves `sumar` empty. The button's callback keeps this plain
    // pointer and owns nothing, so it must not be run after the component is gone.
    SumarMatch3GO* komponent = sumar.get();
    o.AttachComponent(std::move(sumar), engine::TicksOf<SumarMatch3GO>());
    s.Tlacidlo(o, "Pokracovat", [komponent] { komponent->Click(); });
    auto& animacia = o.AddComponent<AnimationsMatch3SumarCont>();
    animacia.oznam = &s.Suciastka<engine::RectTransform>("Panel", "a screen element");
    return s.Hotovo();
}

}  // namespace game
