// Folder choice for the databases.
#include "game/persistence/Paths.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Paths.h"

namespace game {

Paths& Paths::Instance() { return engine::Singleton<Paths>::Get(); }

Paths::Paths() : persistentDataPath(engine::Paths::PersistentDataPath()) {
    // There is no application context with files folders to ask on these platforms; the debug line says so.
    engine::Log::Debug("NOVY SPOSOB CHYBA:no application context on this platform; using " + persistentDataPath);
}

}  // namespace game
