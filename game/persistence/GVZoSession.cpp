// GV's rule that reads the player's progress: here, beside the session it reads, so that game/core includes
// nothing above itself.
#include "game/core/GV.h"
#include "game/persistence/SessionManager.h"

namespace game {

std::int32_t GV::LevelToLoad() const { return LevelToLoad(SessionManager::Instance().PocetZodpovedanychPolicok()); }

}  // namespace game
