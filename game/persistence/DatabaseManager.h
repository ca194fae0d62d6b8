// The facade the game uses for its progress stores. It is also where store failures stop: an error of SQLite
// (a full disk, a locked or vanished file) is logged and the game goes on with the values in memory.
#pragma once

#include <cstdint>
#include <exception>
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

    // The player-data changes made while a Davka lives reach the file in one transaction when the outermost
    // one ends (a round's whole credit, a purchase): a killed process leaves all of them or none.
    class Davka {
    public:
        Davka();
        ~Davka();
        Davka(const Davka&) = delete;
        Davka& operator=(const Davka&) = delete;
    };

    // What the player should be told about saving, once, in the display language: "" when there is nothing
    // (new) to tell. Set when the progress file cannot be made or read (progress of this run is not kept) and
    // at the first failed write.
    std::string SpravaPreHraca();
    // True while values wait in memory for the file (a failed write, a file held by another program).
    bool CakaNaZapis();

    // Called every frame: what waits for the file is tried again every kOpakovanie seconds (game-independent
    // time), waiting only briefly for a lock. A file held at start and read now is taken over and the session
    // reads its values again.
    static constexpr double kOpakovanie = 3.0;
    void Tick(double now);
    // The last try at quit, waiting up to SqliteConnection::quitWaitMs for a locked store; what is still not
    // written is given up with one log line.
    void PriUkonceni();

    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

private:
    DatabaseManager() = default;
    void LogFailure(const std::exception& e, const std::string& where);
    std::string lastFailure_;
    int told_ = 0;
    double dalsiPokus_ = -1;
};

}  // namespace game
