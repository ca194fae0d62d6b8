// The round screen in a landscape window: the layout is drawn for a portrait canvas, where the board takes the
// width; a landscape window has room to the sides instead, so there the target or clock panel and the bins stand
// in a column beside the board and the board grows to the canvas's height. Back in portrait everything returns
// to its authored place and size. Sits on the round screen; the parts are set by the screen builder.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

class Match3NaSirkuGO : public engine::Component {
public:
    engine::RectTransform* doskaPanel = nullptr;
    // The target panel and the clock panel (one of them shows), then the bins' row.
    std::vector<engine::RectTransform*> hornePanely;
    engine::RectTransform* kose = nullptr;

    // The board grows only when it gains at least this much; below that the portrait layout stays.
    static constexpr float kMinZvacsenie = 1.15f;

    void Start() override;
    void LateUpdate() override;

    // The board panel's scale for a canvas of this size: 1 for the portrait layout.
    static float Zvacsenie(engine::Vec2 platno, engine::Vec2 panel, float stlpec);

private:
    struct Autorske {
        engine::RectTransform* rt;
        engine::Vec2 poloha;
    };
    std::vector<Autorske> autorske_;
    engine::Vec2 platno_{};
    bool zapamatane_ = false;
};

}  // namespace game
