// The warehouse screen: a title, the eight material names and their bins (KosGO), and the player's eco-dollars. Opened
// from the main menu, it fades in over it; its back button and the back key lead home (SkladBack).
#pragma once

#include "game/shell/ObrazovkaGO.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

namespace game {

class SkladGO : public ObrazovkaGO<SkladGO> {
public:
    engine::CanvasGroup* alphaGroup = nullptr;
    // Labels (scene): the title and the material names.
    engine::Label* sklad = nullptr;
    engine::Label *papier = nullptr, *plast = nullptr, *kov = nullptr, *sklo = nullptr, *bio = nullptr,
                  *ewaste = nullptr, *zmes = nullptr, *textil = nullptr;
    // The player's eco-dollars, so that the prices can be weighed on the screen itself.
    engine::Label* dolare = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshniStrings();
    void RefreshniDolare();
};

}  // namespace game
