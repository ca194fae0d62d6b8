// The screen registry and router: hands out the screens' scene objects (each reached through its script's
// class-wide `skript`). Its reaction to the main menu's buttons belongs to the menu.
#pragma once

#include <string_view>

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

    // The screen of a kind of queued notice (game/shell/DruhyOznamov.h); null while it has not registered.
    static engine::GameObject* Oznam(std::string_view druh);

    // The screens that exist so far; each is null while its screen has not registered.
    engine::GameObject* UvodnaObrazovkaGO() const;       // the main menu (title screen)
    engine::GameObject* BackButtonGO() const;            // the map's back button
    engine::GameObject* Match3ObrazovkaGO() const;       // the round screen
    engine::GameObject* Match3SumarObrazovkaGO() const;  // the round summary (kept with it, in game/match3)
    engine::GameObject* GenericOznamObrazovkaGO() const;
    engine::GameObject* MaterialOznamObrazovkaGO() const;
    engine::GameObject* PoleOznamObrazovkaGO() const;
    engine::GameObject* SignUpOznamObrazovkaGO() const;
    engine::GameObject* NastaveniaObrazovkaGO() const;  // the settings screen
    engine::GameObject* LoadingScreenGO() const;

    void Awake() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

}  // namespace game
