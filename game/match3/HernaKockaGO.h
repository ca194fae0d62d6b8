// One cube of the match-3 board: a tinted background with a waste icon on it. The board owns the play logic;
// the cube only shows its picture, fits it into its box and reports presses to its board.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/core/TypMaterialuEnum.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class HernaDoskaGO;

class HernaKockaGO : public engine::Component {
public:
    // The cell it stands in: row from the top, column from the left.
    int xIndex = 0;
    int yIndex = 0;
    TypMaterialuEnum matchValue = TypMaterialuEnum::NEZNAMY;

    // Parts, looked up when the cube is first activated: the child "Ikona" carries the icon.
    engine::GameObject* ikonaGO = nullptr;
    engine::RectTransform* rectTrans = nullptr;
    engine::Image* ikona = nullptr;
    engine::Image* pozadieKocky = nullptr;
    engine::RectTransform* ikonaRectTrans = nullptr;
    // The highlight ring of the chosen first cube: the child "Vyber", if the layout gives the cube one.
    engine::GameObject* vyber = nullptr;

    HernaDoskaGO* hernaDoska = nullptr;
    engine::Color priehladna{1, 1, 1, 0};
    // Cleared: its cell waits for the refill to give it a new material.
    bool isMatched = false;

    void Awake() override;

    // Shows picture s fitted into a square of side pomerVzorKocka on a background of the given colour;
    // animated, the background fades to the colour and the icon fades in. onEnd runs when it is shown.
    void NastavObrazok(float pomerVzorKocka, const engine::Sprite& s, engine::Color farbaPozadiaKocky, bool animovat,
                       std::function<void()> onEnd);
    // Sets the icon picture and sizes its rectangle to fill the square of side p along its longer side.
    void FitniObrazok(float p, const engine::Sprite& s);

    void UkazVyber(bool ukaz);

    // A press on the cube (from the cube's tap target).
    void OnCustomMouseDown();

    engine::RectTransform* RectTrans() const { return rectTrans; }
    engine::RectTransform* IkonaRectTrans() const { return ikonaRectTrans; }
    bool IsMatched() const { return isMatched; }
};

}  // namespace game
