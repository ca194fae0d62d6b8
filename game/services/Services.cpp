// Service start-up.
#include "game/services/Services.h"

#include <memory>

#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "game/services/ServicesConfig.h"

namespace game {

void InitServices() {
    auto& cfg = ServicesConfig::Instance();
    cfg.Load(engine::Paths::Asset("config/services.json"));
    if (!cfg.caFile.empty()) engine::HttpClient::Instance().SetCaFile(cfg.caFile);
    auto& analytics = engine::Analytics::Instance();
    analytics.ClearSinks();
    analytics.SetClock([] { return engine::Clock::UtcNow().Iso8601(); });
    if (cfg.analyticsFile)
        analytics.AddSink(
            std::make_unique<engine::JsonLinesAnalyticsSink>(engine::Paths::PersistentDataPath() + "/analytics.jsonl"));
    if (!cfg.analyticsEndpoint.empty())
        analytics.AddSink(std::make_unique<engine::HttpAnalyticsSink>(cfg.analyticsEndpoint));
}

}  // namespace game
