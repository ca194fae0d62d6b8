// The generic board's host scene.
#include "game/scenes/GenerickaDoskaGO.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/GameContent.h"
#include "game/genericboard/Board.h"
#include "game/genericboard/BoardContent.h"
#include "game/genericboard/BoardDeadlock.h"
#include "game/genericboard/BoardShuffler.h"
#include "game/scenes/AutomationStav.h"

namespace game {
namespace {

// The frame's picture: 1000 × 1100 with its light inner field at x 52–948, y 56–1036.
constexpr float kRamSirka = 1000, kRamVyska = 1100, kRamPoleSirka = 896, kRamPoleVyska = 980;
// Assembles the generic board's scene and fits its pictures to the board and the view.
// PostavGenerickuDoskuScenu creates the objects and gives GenerickaDoskaGO pointers to the board,
// backdrop and frame. When the scene starts, Start loads the board's content, sets the board up
// and only then sizes the two pictures, since the frame depends on the board's width and height
// and the backdrop on the camera's view.
constexpr float kRamPoleStredY = (56 + 1036) / 2.0f;

}  // namespace

void GenerickaDoskaGO::Start() {
    if (!doska) return;
    try {
        LoadBoardContent(kBoardContentFile, *doska);
    } catch (const ContentError& e) {
        engine::World::Instance().ReportFatal(std::string("the generic board cannot start: ") + e.what());
        // Leaving here keeps SetupBoard from running on content that failed to load.
        return;
    }
    doska->SetupBoard();

    const engine::Camera* kamera = engine::Camera::Main();
    if (kamera && pozadie) {
        // The backdrop covers the view whatever the window's shape, keeping its proportions.
        const engine::Vec2 obraz = pozadie->GetSprite().WorldSize();
        const float pohlad = 2 * kamera->HalfWidth(), vyska = 2 * kamera->HalfHeight();
        // The larger ratio covers both directions: for a 16 by 9 view and a 10 by 10 picture, k is
        // 1.6 and the picture becomes 16 by 16, overlapping above and below. A picture without a
        // size gets 1, which avoids dividing by zero.
        const float k = obraz.x > 0 && obraz.y > 0 ? std::max(pohlad / obraz.x, vyska / obraz.y) : 1;
        pozadie->size = {obraz.x * k, obraz.y * k};
        pozadie->Owner().GetTransform().localPosition = {kamera->Position().x, kamera->Position().y, 0};
    }
    if (ram) {
        // The inner field takes the cells with a fifth of a cell to spare on every side.
        const float w = static_cast<float>(doska->width) + 0.4f, h = static_cast<float>(doska->height) + 0.4f;
        // Scales the whole picture so that its inner field measures w by h. Seven columns give w =
        // 7.4 and a picture width of about 8.26, of which 896/1000 is again 7.4.
        ram->size = {w * kRamSirka / kRamPoleSirka, h * kRamVyska / kRamPoleVyska};
        const float posunY = (kRamVyska / 2 - kRamPoleStredY) / kRamVyska * ram->size.y;
        // Cell centres lie at 0 to width - 1, so seven columns have their middle at x = 3.
        ram->Owner().GetTransform().localPosition = {static_cast<float>(doska->width - 1) / 2.0f,
                                                     static_cast<float>(doska->height - 1) / 2.0f + posunY, 0};
    }
}

void PostavGenerickuDoskuScenu(engine::Scene& scene) {
    ZaregistrujStavGenerickejDosky();
    auto& kamera = scene.CreateRoot("Camera").AddComponent<engine::Camera>();
    kamera.background = engine::Color::Hex(0xf3e3c3);

    auto& pozadie = scene.CreateRoot("Pozadie").AddComponent<engine::SpriteRenderer>();
    pozadie.SetPicture("svg/ui/bg_round.svg");
    // Lower than the frame's -50, which keeps the backdrop behind it.
    pozadie.sortingOrder = -100;

    auto& ram = scene.CreateRoot("Ram").AddComponent<engine::SpriteRenderer>();
    ram.SetPicture("svg/ui/board_panel.svg");
    ram.sortingOrder = -50;

    auto& doskaGO = scene.CreateRoot("Board");
    auto& doska = doskaGO.AddComponent<Board>();
    doskaGO.AddComponent<BoardDeadlock>();
    doskaGO.AddComponent<BoardShuffler>();
    auto& host = doskaGO.AddComponent<GenerickaDoskaGO>();
    // These must be set before Start runs: without the board it does nothing, and without a
    // picture it skips that picture's sizing.
    host.doska = &doska;
    host.pozadie = &pozadie;
    host.ram = &ram;
}

}  // namespace game
