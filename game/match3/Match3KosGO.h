// One bin beside the board: counts the cleared cubes of its material and shows their weight; the main
// material's bin carries the player's marker.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/core/TypMaterialuEnum.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {

class Match3KosGO : public engine::Component {
public:
    // Parts, bound by the screen builder (a layout without one does not build).
    engine::Image* kosImage = nullptr;     // "Kos"
    engine::Label* kolkoKg = nullptr;      // "KolkoKg"
    engine::GameObject* zobak = nullptr;   // "Zobak"
    engine::Image* zobakAvatar = nullptr;  // "ZobakAvatar"

    TypMaterialuEnum material = TypMaterialuEnum::NEZNAMY;
    int pocetMatchnutychKociek = 0;
    float hodnotaMatchnutejKocky = 0;
    float finalnaNazbieranaHodnota = 0;
    bool jeHlavnyKos = false;

    // Prepares the bin for a round: its material, its picture, whether it is the main bin; counts from zero.
    void NastavKos(TypMaterialuEnum typMaterialu, const engine::Sprite& s, bool jeToHlavnyKos);
    // One cleared cube; ignored unless it is of the bin's material.
    void PriratajHodnotu(TypMaterialuEnum typMaterialu);
    void UpdatniTextStavu();

    float FinalnaNazbieranaHodnota() const { return finalnaNazbieranaHodnota; }
    engine::Sprite SpriteKosa() const;
    bool JeTotoHlavnyKos() const { return jeHlavnyKos; }
};

}  // namespace game
