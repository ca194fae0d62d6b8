// Analytics event names.
#include "game/services/RemoteAnalyticsData.h"

#include "engine/core/Singleton.h"

namespace game {

// Builds event names by placing a number between fixed words, and sorts ages into coarser groups
// first.
RemoteAnalyticsData& RemoteAnalyticsData::Instance() { return engine::Singleton<RemoteAnalyticsData>::Get(); }

std::string RemoteAnalyticsData::SplneniePolickaCustomString(int cisloPola) const {
    return "field_" + std::to_string(cisloPola) + "_completed";
}

std::string RemoteAnalyticsData::SplnenieProjektuCustomString(int cisloProjektu) const {
    return "project_" + std::to_string(cisloProjektu) + "_completed";
}

std::string RemoteAnalyticsData::ZadanieVekuHracaCustomString(int vek) const {
    if (vek == -1) return "player_age_secret";
    // Six and below share one name, as do 30 and above: 7 gives "player_age_7", 30 gives
    // "player_age_old".
    if (vek <= 6) return "player_age_young";
    if (vek <= 29) return "player_age_" + std::to_string(vek);
    return "player_age_old";
}

}  // namespace game
