// The player-data store: the table PDATA of text keys and text values in "/Databases/Player/player_data.db"
// under the data folder, with an in-memory copy that answers every read. Changes are written in batches: each
// batch opens its own connection and writes all its rows in one transaction, so an event that changes several
// values (a round's credit) is in the file whole or not at all.
#pragma once

#include <map>
#include <set>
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

    // How the file serves this run.
    enum class Rezim {
        Subor,     // read at start, every change written
        LenPamat,  // the file could not be made or read: values live in memory only and nothing is written
    };

    // The value of a key; the empty text when absent.
    std::string GetPlayerData(const std::string& key) const;
    // Stores the value in memory and marks it for the file; outside a batch it is written at once. Throws
    // SqliteError when the file write fails: the memory has the new value by then, and the value stays marked,
    // so the next write that succeeds takes it along.
    void UpdatePlayerData(const std::string& key, const std::string& value);
    // Writes only when the current value is absent or empty.
    void UpdatePlayerInitData(const std::string& key, const std::string& value);
    const std::string& PlayerDataDbPath() const { return path; }
    const std::map<std::string, std::string>& Data() const { return data; }

    // Changes made between these two calls (they nest) reach the file in one transaction when the outermost
    // batch ends. UkonciDavku throws SqliteError as UpdatePlayerData does.
    void ZacniDavku();
    void UkonciDavku();

    Rezim StavSuboru() const { return rezim; }
    // Why progress is not being kept, for the player ("" while the file takes every write).
    const std::string& Problem() const { return problem; }
    // Values changed in memory that the file does not have yet.
    size_t NezapisaneZmeny() const { return pending.size(); }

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
    void Otvor();
    void Load();
    void CreateFile();
    void Zapis();
    void RecreateFromMemory();
    void LenVPamati(const std::string& why, const std::string& forPlayer);

    std::string path;
    std::map<std::string, std::string> data;
    std::vector<std::string> keyOrder;  // the order rows were added, for rebuilding a lost file
    std::set<std::string> pending;      // changed in memory, not yet in the file
    int davka = 0;
    Rezim rezim = Rezim::Subor;
    std::string problem;
    bool writeFailureLogged = false;
};

}  // namespace game
