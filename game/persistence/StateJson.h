// Session values and settings as JSON objects keyed by their storage key names, for the automation protocol's
// "state" answer ("session" and "settings").
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Every SessionManager value (the gift date as ISO-8601 UTC) and every project material flag that is set.
nlohmann::json SessionStateJson();
// The nine settings (the language by name) and the twelve tutorial flags.
nlohmann::json SettingsStateJson();

}  // namespace game
