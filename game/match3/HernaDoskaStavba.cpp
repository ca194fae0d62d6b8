// The board panel and its cube pool, built from engine elements.
#include "game/match3/HernaDoskaStavba.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaKockaGO.h"

namespace game {

// Builds the panel's rectangle and grid first, then a pool of inactive cubes, and last the board
// component that receives the pool. The objects hang under the parent; the pool holds plain
// pointers to them.
HernaDoskaGO& PostavHernuDosku(engine::GameObject& rodic, const HernaDoskaStavba& stavba) {
    engine::GameObject& doska = rodic.AddChild("HernaDoska");
    auto& rt = doska.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta(stavba.velkost);
    auto& grid = doska.AddComponent<engine::GridLayout>();
    grid.spacing = stavba.medzera;
    grid.startCorner = engine::GridLayout::Corner::UpperLeft;
    grid.startAxis = engine::GridLayout::Axis::Horizontal;
    grid.childAlignment = engine::TextAlign::Center;

    std::vector<engine::GameObject*> pool;
    engine::Sprite pozadie = engine::Sprite::Load(stavba.obrazokKocky);
    // Creation order is also layout order, which vsetkyKocky relies on. The default 64 covers a 7
    // × 8 board (56 cells) with 8 to spare.
    for (int i = 0; i < stavba.pocetKociek; ++i) {
        engine::GameObject& kocka = doska.AddChild("HernaKocka");
        kocka.AddComponent<engine::RectTransform>();
        auto& obrazok = kocka.AddComponent<engine::Image>();
        obrazok.SetSprite(pozadie);
        obrazok.raycastTarget = true;  // the cube takes the press, not what lies below it
        // HernaKockaGO::Awake finds this child by its exact name. No "Vyber" child is added, so
        // UkazVyber does nothing on these cubes.
        engine::GameObject& ikona = kocka.AddChild("Ikona");
        ikona.AddComponent<engine::RectTransform>();
        auto& ikonaObrazok = ikona.AddComponent<engine::Image>();
        ikonaObrazok.raycastTarget = false;
        kocka.AddComponent<HernaKockaGO>();
        kocka.SetActive(false);
        pool.push_back(&kocka);
    }
    auto& board = doska.AddComponent<HernaDoskaGO>();
    // Assigned after AddComponent returns, so code running inside that call sees an empty pool.
    board.vsetkyKocky = std::move(pool);
    return board;
}

}  // namespace game
