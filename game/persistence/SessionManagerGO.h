// The long-lived scene holder that creates the session state on its first frame.
#pragma once

#include "engine/core/Component.h"
#include "game/persistence/SessionManager.h"

namespace game {

class SessionManagerGO : public engine::Component {
public:
    static SessionManagerGO* Instance();
    static SessionManager& Manager() { return SessionManager::Instance(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
