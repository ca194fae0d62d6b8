// The facade the game uses for its progress stores. It is also where store failures stop: an error of SQLite
// (a full disk, a locked or vanished file) is logged and the game goes on with the values in memory.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/Singleton.h"

namespace game {

class DatabaseManager {
public:
    static DatabaseManager& Instance();
    friend class engine::Singleton<DatabaseManager>;

    // Opens the player-data store, then the projects store; an error of either is logged, the other still tried.
    void Init();
    std::string GetPlayerData(const std::string& key);
    void SetPlayerData(const std::string& key, const std::string& value);
    bool IsProjectCompleted(std::int32_t projectId);
    void SetProjectAsCompleted(std::int32_t projectId);
    std::set<std::int32_t> GetCompletedProjects();

    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

private:
    DatabaseManager() = default;
};

}  // namespace game
