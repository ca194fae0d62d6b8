// Loading of the services configuration.
#include "game/services/ServicesConfig.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Paths.h"

namespace game {

ServicesConfig& ServicesConfig::Instance() { return engine::Singleton<ServicesConfig>::Get(); }

bool ServicesConfig::Load(const std::string& path) {
    // A file that cannot be used leaves no half-read values behind: everything goes back to the defaults.
    ServicesConfig read;
    std::ifstream in(path);
    if (!in) {
        engine::Log::Warning("services configuration not found: " + path +
                             "; the connectivity check has no endpoint and analytics go to the data folder only");
        *this = read;
        return false;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        const auto& c = j.at("connectivity");
        read.checkUrl = c.at("url").get<std::string>();
        read.productCode = c.at("productCode").get<std::string>();
        read.answerToken = c.at("answerToken").get<std::string>();
        read.caFile = c.value("caFile", std::string());
        // A relative certificate file belongs to the assets, wherever the game is started from.
        if (!read.caFile.empty() && std::filesystem::path(read.caFile).is_relative())
            read.caFile = engine::Paths::Asset(read.caFile);
        if (j.contains("analytics")) {
            const auto& a = j.at("analytics");
            read.analyticsFile = a.value("file", true);
            read.analyticsEndpoint = a.value("endpoint", std::string());
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("services configuration " + path + " is not valid (" + e.what() +
                             "); the connectivity check has no endpoint and analytics go to the data folder only");
        *this = ServicesConfig();
        return false;
    }
    *this = read;
    return true;
}

}  // namespace game
