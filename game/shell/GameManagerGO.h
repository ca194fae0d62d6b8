// The screen registry and router: hands out the screens' scene objects (each reached through its script's
// class-wide `skript`). Its reaction to the main menu's buttons belongs to the menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class GameManagerGO : public engine::Component {
public:
    // The registered registry; when none has registered yet, the first one of the loaded scenes.
    static GameManagerGO* Instance();

    // The scene object of a screen script, or null while that screen has not registered.
    template <class Skript>
    static engine::GameObject* Obrazovka() {
        return Skript::skript ? &Skript::skript->Owner() : nullptr;
    }

    engine::GameObject* BackButtonGO() const;
    engine::GameObject* Match3ObrazovkaGO() const;

    void Awake() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

}  // namespace game
