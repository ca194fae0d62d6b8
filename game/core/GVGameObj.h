// The scene-side holder of the content that is authored with the game: per-material icon sets, empty-bin
// pictures and cube tints, text colours, toggle pictures, the avatars and the field and project tables.
// It lives in the scene "main"; the scene builder fills it from assets/config/ (GameContent) before it wakes.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/NastaveniaSO.h"

namespace game {

struct GameContent;

class GVGameObj : public engine::Component {
public:
    // The registered holder; when none is registered, the loaded scenes are searched for one.
    static GVGameObj* Instance();

    engine::Color cervenaFarbaTextu;
    engine::Color standardnaHnedaFarbaTextu;
    engine::Color standardnaHnedaFarbaTextuPolopriesvitna;

    std::vector<SpritePath> papierSprites, plastSprites, skloSprites, bioSprites, kovSprites, zmesSprites,
        ewasteSprites, textilSprites;
    std::vector<GameAvatar> avatars;
    SpritePath prazdnyKosPapier, prazdnyKosPlast, prazdnyKosSklo, prazdnyKosBio, prazdnyKosKov, prazdnyKosZmes,
        prazdnyKosEwaste, prazdnyKosTextil;
    engine::Color podfarbenieKockyPapier, podfarbenieKockyPlast, podfarbenieKockySklo, podfarbenieKockyBio,
        podfarbenieKockyKov, podfarbenieKockyZmes, podfarbenieKockyEwaste, podfarbenieKockyTextil;
    SpritePath toggleOn, toggleOff;

    PolickaNastaveniaSO nastaveniaPolicok;
    ProjektyNastaveniaSO nastaveniaProjektov;
    std::map<std::int32_t, NastaveniePola> nastaveniaPolicokDict;
    std::map<std::int32_t, NastavenieProjektu> nastaveniaProjektovDict;

    // Copies loaded content into the holder's fields.
    void Apply(const GameContent& content);

    // The record of an id, or null.
    const NastaveniePola* ZiskajNastaveniePolaPodlaIdPola(std::int32_t id) const;
    const NastavenieProjektu* ZiskajNastavenieProjektuPodlaIdProjektu(std::int32_t id) const;

    // The first holder to wake registers itself and indexes the tables; a later one removes its object.
    void Awake() override;
    void OnDestroy() override;

private:
    void IndexTables();
};

}  // namespace game
