// Whether the maker's web service can be reached: a three-valued status announced on the bus when it changes.
#pragma once

#include "engine/core/Singleton.h"
#include "game/core/EventManager.h"

namespace game {

class NetworkManager {
public:
    using NetworkStatusCode = game::NetworkStatusCode;

    static NetworkManager& Instance();
    friend class engine::Singleton<NetworkManager>;

    NetworkStatusCode NetworkStatus() const { return networkStatus; }
    // UNKNOWN and the current value are ignored; a real change is announced once.
    void NetworkStatus(NetworkStatusCode value);

    NetworkStatusCode networkStatus = NetworkStatusCode::NOT_CONNECTED;

private:
    NetworkManager() = default;
};

}  // namespace game
