// The connectivity checker: posts a small form to the check endpoint and compares the answer with a token.
// Once NetworkCheck is started it repeats 60 s after each check; nothing in the game starts it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class NetworkManagerGO : public engine::Component {
public:
    // The registered checker; before one registered, the first checker found in the loaded scenes.
    static NetworkManagerGO* Instance();

    // Endpoint, product code and token come from the services configuration; a field left empty is filled
    // from it when a check begins.
    std::string url;
    const std::string fieldName = "game";
    std::string fieldValue;
    std::string expectedValue;
    // Every check and wait routine of the cycle, so that hiding the checker stops them all.
    std::vector<engine::RoutineHandle> routines;

    void Awake() override;
    void Start() override {}
    void OnDisable() override;
    void OnDestroy() override;

    // One check, then the next one 60 s after it ends. Start it with StartRoutine.
    engine::Routine NetworkCheck();
    // Left empty on purpose: the cycle is started only through NetworkCheck.
    void ForceRecheck() {}

private:
    void Resetni();
    engine::Routine PockajAZase();
    void SpustiToZase();
    void PridajRutinu(engine::RoutineHandle handle);
    bool registered_ = false;
};

}  // namespace game
