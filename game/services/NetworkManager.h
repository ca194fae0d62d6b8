// Whether the maker's web service can be reached: a three-valued status announced on the bus when it changes.
#pragma once

namespace game {

class NetworkManager {
public:
    enum class NetworkStatusCode { UNKNOWN = 0, CONNECTED = 1, NOT_CONNECTED = 2 };

    static NetworkManager& Instance();

    NetworkStatusCode NetworkStatus() const { return networkStatus; }
    // UNKNOWN and the current value are ignored; a real change is announced once.
    void NetworkStatus(NetworkStatusCode value);

    NetworkStatusCode networkStatus = NetworkStatusCode::NOT_CONNECTED;

private:
    NetworkManager() = default;
};

}  // namespace game
