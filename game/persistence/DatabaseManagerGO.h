// The long-lived scene holder that opens both progress stores at start-up.
#pragma once

#include "engine/core/Component.h"
#include "game/persistence/DatabaseManager.h"

namespace game {

class DatabaseManagerGO : public engine::Component {
public:
    static DatabaseManagerGO* Instance();
    static DatabaseManager& Manager() { return DatabaseManager::Instance(); }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
