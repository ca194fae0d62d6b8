// Key holders.
#include "game/persistence/SettingsData.h"

#include "engine/core/Singleton.h"

namespace game {

// Gives access to the one shared instance of each of the two key-name classes.
SettingsData& SettingsData::Instance() { return engine::Singleton<SettingsData>::Get(); }

TutorialsData& TutorialsData::Instance() { return engine::Singleton<TutorialsData>::Get(); }

}  // namespace game
