// Loading of the services configuration.
#include "game/services/ServicesConfig.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

ServicesConfig& ServicesConfig::Instance() {
    static ServicesConfig config;
    return config;
}

bool ServicesConfig::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Warning("services configuration not found: " + path);
        return false;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        const auto& c = j.at("connectivity");
        checkUrl = c.at("url").get<std::string>();
        productCode = c.at("productCode").get<std::string>();
        answerToken = c.at("answerToken").get<std::string>();
        caFile = c.value("caFile", std::string());
        if (j.contains("analytics")) {
            const auto& a = j.at("analytics");
            analyticsFile = a.value("file", true);
            analyticsEndpoint = a.value("endpoint", std::string());
        }
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning("services configuration " + path + " is not valid: " + e.what());
        return false;
    }
}

}  // namespace game
