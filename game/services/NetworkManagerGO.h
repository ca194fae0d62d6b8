// The connectivity checker: posts a small form to the check endpoint and compares the answer with a token.
// Once NetworkCheck is started it repeats 60 s after each check; nothing in the game starts it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class NetworkManagerGO : public engine::Component {
public:
    static NetworkManagerGO* Instance();

    // Endpoint, product code and token come from the services configuration.
    std::string url;
    const std::string fieldName = "game";
    std::string fieldValue;
    std::string expectedValue;
    std::vector<engine::RoutineHandle> routines;

    void Awake() override;
    void Start() override {}
    void OnDisable() override;
    void OnDestroy() override;

    engine::Routine NetworkCheck();
    // Kept for callers of the original interface; it does nothing.
    void ForceRecheck() {}

private:
    void Resetni();
    engine::Routine PockajAZase();
    void SpustiToZase();
};

}  // namespace game
