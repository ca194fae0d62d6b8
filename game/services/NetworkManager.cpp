// The connectivity status and its checker. A check is one form POST through the engine's HTTP client, which moves
// the transfer on once a frame; the routine only looks at the request each frame, so no frame ever waits on it.
#include "game/services/NetworkManager.h"

#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "game/core/EventManager.h"
#include "game/core/GV.h"
#include "game/core/RegistrovanyDrzitel.h"
#include "game/services/NetworkManagerGO.h"
#include "game/services/ServicesConfig.h"

namespace game {

// --- The status.

NetworkManager& NetworkManager::Instance() { return engine::Singleton<NetworkManager>::Get(); }

void NetworkManager::NetworkStatus(NetworkStatusCode value) {
    if (value == NetworkStatusCode::UNKNOWN || value == networkStatus) return;
    networkStatus = value;
    EventManager::Instance().NetworkChanged(value);
}

// --- The checker.

namespace {

const char* Nazov(NetworkStatusCode s) {
    switch (s) {
        case NetworkStatusCode::CONNECTED:
            return "connected";
        case NetworkStatusCode::NOT_CONNECTED:
            return "not connected";
        case NetworkStatusCode::UNKNOWN:
            break;
    }
    return "unknown";
}

// Writes a status and says so in the log when it changes; the reason is only for the log.
void Zapis(NetworkStatusCode status, const std::string& dovod) {
    auto& manager = NetworkManager::Instance();
    NetworkStatusCode predtym = manager.NetworkStatus();
    manager.NetworkStatus(status);
    if (manager.NetworkStatus() != predtym)
        engine::Log::Info(std::string("connectivity: ") + Nazov(status) + (dovod.empty() ? "" : " (" + dovod + ")"));
}

// The request of one check. Released when the check ends in any way; a transfer still running then (the routine
// was stopped because the checker was hidden or destroyed) is abandoned, so no answer arrives for a dead check.
struct Poziadavka {
    std::shared_ptr<engine::HttpRequest> request;
    Poziadavka() = default;
    Poziadavka(const Poziadavka&) = delete;
    Poziadavka& operator=(const Poziadavka&) = delete;
    ~Poziadavka() { Uvolni(); }
    void Uvolni() {
        if (request && !request->Done()) engine::HttpClient::Instance().Cancel(request);
        request.reset();
    }
};

}  // namespace

NetworkManagerGO* NetworkManagerGO::Instance() {
    return RegistrovanyDrzitel<NetworkManagerGO>::RegistrovanyAleboZapamatanyPrvy();
}

void NetworkManagerGO::Awake() {
    routines.clear();
    if (!RegistrovanyDrzitel<NetworkManagerGO>::Zaregistruj(this, "connectivity checker")) return;
    registered_ = true;
}

void NetworkManagerGO::OnDisable() {
    for (auto h : routines) StopRoutine(h);
    routines.clear();
}

void NetworkManagerGO::OnDestroy() {
    if (registered_) RegistrovanyDrzitel<NetworkManagerGO>::Odregistruj(this);
    registered_ = false;
}

engine::Routine NetworkManagerGO::NetworkCheck() {
    bool dobehla = false;  // the request step ran to its end
    std::string chyba;
    Poziadavka poziadavka;
    try {
        const auto& cfg = ServicesConfig::Instance();
        if (url.empty()) url = cfg.checkUrl;
        if (fieldValue.empty()) fieldValue = cfg.productCode;
        if (expectedValue.empty()) expectedValue = cfg.answerToken;
        // The answer decides the status, so it must come from the verified host and never match by accident.
        if (url.rfind("https://", 0) != 0) throw std::runtime_error("the check endpoint is not an https address");
        if (fieldValue.empty() || expectedValue.empty())
            throw std::runtime_error("the product code or the answer token is not configured");
        poziadavka.request = engine::HttpClient::Instance().PostForm(url, {{fieldName, fieldValue}});
        if (!poziadavka.request) throw std::runtime_error("the request could not be made");
    } catch (const std::exception& e) {
        chyba = e.what();
    } catch (...) {
        chyba = "unexpected failure";
    }
    if (chyba.empty()) {
        // No time-out of our own: the transfer ends when the HTTP client ends it.
        while (!poziadavka.request->Done()) co_await engine::NextFrame();
        try {
            const engine::HttpResult& r = poziadavka.request->Result();
            if (r.transportError)
                Zapis(NetworkStatusCode::NOT_CONNECTED, r.error);
            else if (r.status >= 400)
                Zapis(NetworkStatusCode::NOT_CONNECTED, "HTTP " + std::to_string(r.status));
            else if (r.body == expectedValue)  // exactly: a trailing line break is a different answer
                Zapis(NetworkStatusCode::CONNECTED, "");
            dobehla = true;
        } catch (const std::exception& e) {
            chyba = e.what();
        } catch (...) {
            chyba = "unexpected failure";
        }
    }
    poziadavka.Uvolni();
    if (!dobehla) {
        // A check that could not run ends the cycle.
        engine::Log::Warning("connectivity check stopped: " + chyba);
        try {
            Zapis(NetworkStatusCode::NOT_CONNECTED, chyba);
        } catch (...) {
        }
        co_return;
    }
    Resetni();
}

void NetworkManagerGO::Resetni() { PridajRutinu(StartRoutine(PockajAZase())); }

engine::Routine NetworkManagerGO::PockajAZase() {
    co_await engine::Wait(GV::Instance().Wait60S);
    SpustiToZase();
}

void NetworkManagerGO::SpustiToZase() { PridajRutinu(StartRoutine(NetworkCheck())); }

void NetworkManagerGO::PridajRutinu(engine::RoutineHandle handle) {
    // Handles of routines that have ended are dropped, so a long cycle does not grow the list.
    auto& scheduler = engine::World::Instance().Routines();
    std::erase_if(routines, [&](engine::RoutineHandle h) { return !scheduler.IsRunning(h); });
    if (handle) routines.push_back(handle);
}

}  // namespace game
