// Folder choice for the databases.
#include "game/persistence/Paths.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Paths.h"

namespace game {

Paths& Paths::Instance() { return engine::Singleton<Paths>::Get(); }

Paths::Paths() : persistentDataPath(engine::Paths::PersistentDataPath()) {
    // These platforms have no application context with files folders to ask: the engine's folder is the one, which
    // is no failure (the failure line is for a context that exists and cannot be reached).
    engine::Log::Debug("progress is kept in " + persistentDataPath);
}

}  // namespace game
