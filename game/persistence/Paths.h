// The folder under which both progress databases live, chosen once: the engine's persistent data folder.
// (Phones may offer a no-backup folder of their own; on the platforms we build for there is none to ask.)
#pragma once

#include <string>

#include "engine/core/Singleton.h"

namespace game {

class Paths {
public:
    static Paths& Instance();
    friend class engine::Singleton<Paths>;
    // Without a trailing separator.
    const std::string& PersistantDataPath() const { return persistentDataPath; }

    Paths(const Paths&) = delete;
    Paths& operator=(const Paths&) = delete;

private:
    Paths();
    std::string persistentDataPath;
};

}  // namespace game
