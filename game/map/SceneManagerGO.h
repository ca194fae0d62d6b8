// The scene holder in "main" on which the routines of a level switch run, so that they outlive the level scene
// whose link started them. The switch: the loading screen covers the map, the current level goes, its neighbour
// comes, the view starts at the end the player arrives from, the loading screen leaves and unused pictures go.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/shell/SceneManager.h"

namespace game {

class SceneManagerGO : public engine::Component {
public:
    // The registered holder; when none is registered, the first one of the loaded scenes.
    static SceneManagerGO* Instance();
    static SceneManager& Manager() { return SceneManager::Instance(); }

    void Awake() override;
    void OnDestroy() override;

    // Under the loading screen: unloads the current level and then loads level `aktualnyLevel` + 1 (`hore`) or
    // - 1. The caller has checked that the neighbour is shipped.
    void PrepniLevel(bool hore);
    // The unload's callbacks: load the level above or below the one that went (nothing when it is not shipped).
    void NacitajVyssiLevel();
    void NacitajNizsiLevel();
    // The load's callbacks: the view at the new level's left end (arrival from below) or right end (from above),
    // then the loading screen leaves and the pictures no loaded scene shows are released.
    void NastavVlavoKameru();
    void NastavVpravoKameru();

private:
    void Nacitaj(std::int32_t level, bool zdola);
    void UkonciPrepnutie(float x);
    bool registered_ = false;
};

}  // namespace game
