// Configuration records of the map fields and the projects, and the player-avatar record. Plain content data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// A picture, by its path relative to assets/svg/ ("materials/papier_1.svg"); empty = none.
using SpritePath = std::string;

struct NastaveniePola {
    std::int32_t id = 0;      // the field's number on the map, 1-based over all levels
    float pocetKil = 0;       // kilograms of the round's target material to collect
    std::int32_t odmena = 0;  // eco-dollars paid when the field is completed
    // The text key of the round's instructions ("poleInstrukcieKov"); empty: the one the id gives (ten fields a
    // material, up to field 80).
    std::string instrukcie;
};

struct PolickaNastaveniaSO {
    std::vector<NastaveniePola> nastaveniaPoli;
};

struct NastavenieProjektuMaterial {
    std::string typMaterialu;  // a material's text name, any letter case
    float pocetKil = 0;
};

struct NastavenieProjektu {
    std::int32_t id = 0;
    std::int32_t cena = 0;  // price in eco-dollars
    std::vector<NastavenieProjektuMaterial> materialy;
};

struct ProjektyNastaveniaSO {
    std::vector<NastavenieProjektu> nastaveniaProjektu;
};

// One selectable avatar: the map marker (plain, laughing), the round head (plain, laughing), the head.
struct GameAvatar {
    std::int32_t id = 0;
    SpritePath zobak, zobakSmiech, hlavaKruh, hlavaKruhSmiech, hlava, hlavaSmiech;
    bool operator==(const GameAvatar&) const = default;
};

}  // namespace game
