// The round settings' loader: pictures, cube backgrounds and bin pictures of every round material.
#include "game/match3/HernaDoskaSettingsGO.h"

#include "game/core/GV.h"
#include "game/core/Match3Obrazky.h"

namespace game {

void HernaDoskaSettingsGO::Awake() { UpdatniNastavenia(); }

void HernaDoskaSettingsGO::UpdatniNastavenia() {
    NacitajIkonyKociek();
    NacitajPodfarbeniaKociek();
    NacitajIkonyKocovMaterialov();
}

void HernaDoskaSettingsGO::NacitajIkonyKociek() {
    auto& gv = GV::Instance();
    for (auto& m : herneMaterialy) {
        m.ikony.clear();
        const std::vector<SpritePath>* sada = gv.TypMaterialuNaIkony(m.matchHodnota);
        if (!sada || sada->empty()) continue;
        if (m.ibaHlavnaIkona) {
            // The first picture of a set is the material's main icon.
            m.ikony.push_back(ObrazokZCesty(sada->front()));
        } else {
            for (const auto& cesta : *sada) m.ikony.push_back(ObrazokZCesty(cesta));
        }
    }
}

void HernaDoskaSettingsGO::NacitajPodfarbeniaKociek() {
    auto& gv = GV::Instance();
    for (auto& m : herneMaterialy)
        m.podfarbenieKocky =
            m.sPodfarbenim ? gv.ZiskajPodfarbenieKockyPodlaTypuMaterialu(m.matchHodnota) : engine::Color::White();
}

void HernaDoskaSettingsGO::NacitajIkonyKocovMaterialov() {
    auto& gv = GV::Instance();
    for (auto& m : herneMaterialy) m.ikonaKosa = ObrazokZCesty(gv.ZiskajSpriteKosaPodlaTypuMaterialu(m.matchHodnota));
}

}  // namespace game
