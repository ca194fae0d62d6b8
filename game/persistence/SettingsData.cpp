// Key holders.
#include "game/persistence/SettingsData.h"

namespace game {

SettingsData& SettingsData::Instance() {
    static SettingsData data;
    return data;
}

TutorialsData& TutorialsData::Instance() {
    static TutorialsData data;
    return data;
}

}  // namespace game
