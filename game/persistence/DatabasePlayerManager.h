// The player-data store: the table PDATA of text keys and text values in "/Databases/Player/player_data.db"
// under the data folder, with an in-memory copy that answers every read. Each write opens its own connection.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/platform/Clock.h"

namespace game {

class DatabasePlayerManager {
public:
    static DatabasePlayerManager& Instance();
    friend class engine::Singleton<DatabasePlayerManager>;

    static constexpr const char* kFile = "/Databases/Player/player_data.db";
    static constexpr const char* kCreateTable =
        "CREATE TABLE PDATA (DKEY VARCHAR (25) NOT NULL UNIQUE ON CONFLICT IGNORE, DVALUE VARCHAR (25) NOT NULL); ";

    // The value of a key; the empty text when absent.
    std::string GetPlayerData(const std::string& key) const;
    // Stores the value in memory, then in the file (UPDATE or INSERT). Throws SqliteError when the file write
    // fails; the memory has the new value by then.
    void UpdatePlayerData(const std::string& key, const std::string& value);
    // Writes only when the current value is absent or empty.
    void UpdatePlayerInitData(const std::string& key, const std::string& value);
    const std::string& PlayerDataDbPath() const { return path; }
    const std::map<std::string, std::string>& Data() const { return data; }

    // The default rows of a new player, in their order.
    static std::vector<std::pair<std::string, std::string>> DefaultRows();
    // The last gift claim of a new player: one day and one second before now (UTC). The gift opens strictly
    // after a day has passed and the clock counts whole seconds, so a plain day would keep a new player's first
    // gift shut for a second, and for good under a pinned clock.
    static engine::DateTime DefaultDatumUplatneniaDailyGiftu();

    DatabasePlayerManager(const DatabasePlayerManager&) = delete;
    DatabasePlayerManager& operator=(const DatabasePlayerManager&) = delete;

private:
    DatabasePlayerManager();
    void Load();
    void CreateFile();
    void RecreateFromMemory();

    std::string path;
    std::map<std::string, std::string> data;
    std::vector<std::string> keyOrder;  // the order rows were added, for rebuilding a lost file
};

}  // namespace game
