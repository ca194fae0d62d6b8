// Service start-up.
#include "game/services/Services.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/automation/Automation.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "game/services/ServicesConfig.h"

namespace game {

// Loads the configuration first, because every later step reads it, then sets up the HTTP client,
// rebuilds the analytics sinks and registers a feed of recent reports. A failed load leaves
// default values, so the same path still runs with the file sink alone.
void InitServices() {
    auto& cfg = ServicesConfig::Instance();
    cfg.Load(engine::Paths::Asset("config/services.json"));
    if (!cfg.caFile.empty()) engine::HttpClient::Instance().SetCaFile(cfg.caFile);

    auto& analytics = engine::Analytics::Instance();
    // Starting from an empty list keeps a repeated call from adding the same sinks twice.
    analytics.ClearSinks();
    analytics.SetClock([] { return engine::Clock::UtcNow().Iso8601(); });
    if (cfg.analyticsFile)
        analytics.AddSink(
            std::make_unique<engine::JsonLinesAnalyticsSink>(engine::Paths::PersistentDataPath() + "/analytics.jsonl"));
    if (!cfg.analyticsEndpoint.empty()) {
        // Reports carry the player's age and gender: they travel encrypted or not at all.
        if (cfg.analyticsEndpoint.rfind("https://", 0) == 0)
            analytics.AddSink(std::make_unique<engine::HttpAnalyticsSink>(cfg.analyticsEndpoint));
        else
            engine::Log::Warning("analytics endpoint " + cfg.analyticsEndpoint +
                                 " is not an https address; reports are not sent to it");
    }

    engine::Automation::RegisterFeed("analytics", [] {
        // Made an array explicitly: a default json value is null, which is what an empty feed
        // would otherwise return.
        nlohmann::json out = nlohmann::json::array();
        for (const auto& r : engine::Analytics::Instance().TakeRecent()) out.push_back(r.ToJson());
        return out;
    });
}

}  // namespace game
