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
#include "game/persistence/UkladanieTexty.h"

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
        Zamknuty,  // another program held the file at start: played from memory, read again while running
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
    // Why progress is not being kept, for the player (Ziadny while the file takes every write).
    ProblemUkladania Problem() const { return problem; }
    // Values changed in memory that the file does not have yet.
    size_t NezapisaneZmeny() const { return pending.size(); }
    // Something waits for the file: values of this store or rows of the projects store.
    bool CakaNaZapis() const;

    // Tried again while the game runs (a failed write, a file held by another program at start), waiting at
    // most waitMs for a lock. Throws SqliteError when the write fails again. True when a file held at start
    // was read after all and its values now stand in memory (the caller reads them again).
    bool SkusZnova(int waitMs);
    // The last try at quit, waiting up to waitMs for a lock; what still cannot be written is given up with one
    // log line naming it.
    void PriUkonceni(int waitMs);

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
    void Load(int waitMs = -1);
    void CreateFile();
    void Zapis(int waitMs = -1);
    void RecreateFromMemory();
    void LenVPamati(const std::string& why, ProblemUkladania forPlayer);
    bool PrevezmiSubor(int waitMs);
    std::string NezapisaneKluce() const;

    std::string path;
    std::map<std::string, std::string> data;
    std::vector<std::string> keyOrder;  // the order rows were added, for rebuilding a lost file
    std::set<std::string> pending;      // changed in memory, not yet in the file
    int davka = 0;
    Rezim rezim = Rezim::Subor;
    ProblemUkladania problem = ProblemUkladania::Ziadny;
    bool writeFailureLogged = false;
    bool otvoreny = false;    // the constructor is done: later changes are the player's
    bool zmenilHrac = false;  // a value changed in this run (not a default row)
};

}  // namespace game
