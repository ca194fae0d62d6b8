// Opening, defaulting and writing the player-data store.
#include "game/persistence/DatabasePlayerManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Clock.h"
#include "game/core/GV.h"
#include "game/persistence/DatabaseStoreFiles.h"
#include "game/persistence/Paths.h"
#include "game/persistence/SessionData.h"
#include "game/persistence/Sqlite.h"
#include "game/persistence/ValueText.h"

namespace game {

// Keeps player values in a map that answers reads, and copies changes to an SQLite file. The
// constructor loads or creates the file through Otvor, then fills in missing defaults as one
// batch. UpdatePlayerData changes the map, marks the key in pending and, outside a batch, calls
// Zapis, which writes the marked keys in one transaction; inside a batch that waits for the
// outermost UkonciDavku. Keys leave pending only after a commit, so a failed write is repeated
// with the next one. If the file cannot be used at start, LenVPamati switches to memory only for
// the rest of the run.
DatabasePlayerManager& DatabasePlayerManager::Instance() { return engine::Singleton<DatabasePlayerManager>::Get(); }

std::vector<std::pair<std::string, std::string>> DatabasePlayerManager::DefaultRows() {
    const GV& gv = GV::Instance();
    // The keys are the session's own: written once, in SessionData.
    const SessionData& k = SessionData::Instance();
    // For a new player this order becomes keyOrder, and so the order in which the rows are
    // inserted.
    return {
        {k.DollarsString, ValueText::FromInt(gv.InitialPocetDolarov)},
        {k.PocetZodpovedanychPolicokString, "0"},
        {k.SkladPapierString, "0"},
        {k.SkladPlastString, "0"},
        {k.SkladKovString, "0"},
        {k.SkladSkloString, "0"},
        {k.SkladBioString, "0"},
        {k.SkladEwasteString, "0"},
        {k.SkladZmesString, "0"},
        {k.SkladTextilString, "0"},
        {k.SkladPapierMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuPapier)},
        {k.SkladPlastMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuPlast)},
        {k.SkladKovMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuKov)},
        {k.SkladSkloMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuSklo)},
        {k.SkladBioMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuBio)},
        {k.SkladEwasteMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuEwaste)},
        {k.SkladZmesMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuZmes)},
        {k.SkladTextilMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuTextil)},
        {k.DatumUplatneniaDailyGiftuString, ValueText::FromDate(DefaultDatumUplatneniaDailyGiftu())},
        {k.PocetUplatneniDailyGiftuString, "0"},
    };
}

engine::DateTime DatabasePlayerManager::DefaultDatumUplatneniaDailyGiftu() {
    return engine::Clock::UtcNow().AddSeconds(-86400 - 1);
}

DatabasePlayerManager::DatabasePlayerManager() : path(Paths::Instance().PersistantDataPath() + kFile) {
    Otvor();
    // A new player's rows go in one transaction: one write instead of twenty, and a kill during the very first
    // start leaves either every default row or none (the next start writes them).
    ZacniDavku();
    // A key that already has a non-empty value keeps it, so an existing save gains only the rows
    // it lacks.
    for (const auto& [key, value] : DefaultRows()) UpdatePlayerInitData(key, value);
    try {
        UkonciDavku();
    } catch (const SqliteError& e) {
        engine::Log::Error("cannot write the default rows to " + path + ": " + e.what() +
                           "; they are kept in memory and written with the next change");
    }
}

void DatabasePlayerManager::Otvor() {
    if (!DatabaseFileExists(path)) {
        try {
            CreateFile();
        } catch (const SqliteError& e) {
            LenVPamati("cannot create the player data file " + path + " (" + e.what() + ")",
                       "Progress cannot be saved on this device: the game's data folder cannot be written.");
        }
        return;
    }
    // At most two reads: only a locked file on the first try goes round again, and every other
    // path returns.
    for (int pokus = 1;; ++pokus) {
        try {
            Load();
            return;
        } catch (const SqliteError& e) {
            // Load may have stored some rows before it failed. Both containers are emptied
            // together, so that the next read or the defaults start from nothing and keyOrder
            // holds each key once.
            data.clear();
            keyOrder.clear();
            if (e.MeansLocked() && pokus < 2) {
                engine::Log::Warning("player data file " + path + " is locked by another program; trying again");
                continue;
            }
            // This test comes before the general one for damage because a file that holds nothing
            // needs only its table, not setting aside.
            if (e.MeansDamagedFile() && DatabaseIsEmpty(path)) {
                // A first start killed between creating the file and its table: finish it, it holds nothing.
                engine::Log::Warning("player data file " + path + " was left without its table; finishing it");
                try {
                    CreateFile();
                } catch (const SqliteError& e2) {
                    LenVPamati("cannot finish the player data file " + path + " (" + e2.what() + ")",
                               "Progress cannot be saved on this device: the game's data folder cannot be written.");
                }
                return;
            }
            if (e.MeansDamagedFile()) {
                std::string aside = SetAsideDamagedDatabase(path);
                // An empty name means the move failed. No table is created over the damaged file,
                // and the run goes on in memory.
                if (aside.empty()) {
                    LenVPamati("database " + path + " is damaged (" + e.what() +
                                   ") and could not be moved aside; it is left as it is",
                               "Saved progress is damaged and cannot be replaced: this game's progress will not "
                               "be kept.");
                    return;
                }
                engine::Log::Error("database " + path + " is damaged (" + e.what() + "); set aside as " + aside +
                                   "; starting a fresh store");
                try {
                    CreateFile();
                } catch (const SqliteError& e2) {
                    LenVPamati("cannot create a fresh player data file " + path + " (" + e2.what() + ")",
                               "Progress cannot be saved on this device: the game's data folder cannot be written.");
                }
                return;
            }
            // Locked for good, unreadable, an I/O error: the file may well hold the player's progress. It is
            // neither replaced nor written over with values that were never read from it.
            LenVPamati("cannot read the player data file " + path + " (" + e.what() +
                           "); it is left untouched and nothing is written to it in this run",
                       "Saved progress could not be read: this game runs from a fresh start and its progress will "
                       "not be kept. Your saved progress is left as it is.");
            return;
        }
    }
}

void DatabasePlayerManager::LenVPamati(const std::string& why, const std::string& forPlayer) {
    // Nothing sets this back during the run. Zapis then returns at once, so changes collect in
    // pending and the problem text stays.
    rezim = Rezim::LenPamat;
    problem = forPlayer;
    engine::Log::Error(why + "; progress is kept in memory only until the game ends");
}

void DatabasePlayerManager::Load() {
    SqliteConnection db(path, false);
    auto select = db.Prepare("SELECT DKEY, DVALUE FROM PDATA; ");
    while (select.Step()) {
        std::string key = select.ColumnText(0);
        // A key already in the map is skipped and reading goes on.
        if (data.emplace(key, select.ColumnText(1)).second) keyOrder.push_back(key);
    }
}

void DatabasePlayerManager::CreateFile() {
    EnsureDatabaseFolder(path);
    SqliteConnection db(path, true);
    // The statement has no IF NOT EXISTS and fails on a file that already has the table, so this
    // is called only when the file is absent, found empty or moved aside.
    db.Execute(kCreateTable);
}

void DatabasePlayerManager::RecreateFromMemory() {
    engine::Log::Warning("player data file " + path + " has disappeared; recreating it from the " +
                         std::to_string(data.size()) + " values in memory");
    EnsureDatabaseFolder(path);
    SqliteConnection db(path, true);
    // The table and its rows commit together. Every known value is written, not just the pending
    // ones, since the old rows went with the file.
    db.Execute("BEGIN; ");
    db.Execute(kCreateTable);
    for (const auto& key : keyOrder) {
        auto insert = db.Prepare("INSERT INTO PDATA (DKEY, DVALUE) VALUES (@Key, @Value); ");
        insert.Bind("@Key", key).Bind("@Value", data[key]).Run();
    }
    db.Execute("COMMIT; ");
}

void DatabasePlayerManager::ZacniDavku() { ++davka; }

void DatabasePlayerManager::UkonciDavku() {
    // The count drops before the write, so a throwing Zapis still leaves the batch closed. With
    // two nested batches the inner end goes from 2 to 1 and writes nothing; the outer one reaches
    // 0 and writes.
    if (davka > 0) --davka;
    if (davka == 0) Zapis();
}

void DatabasePlayerManager::Zapis() {
    if (pending.empty() || rezim != Rezim::Subor) return;
    const size_t pocet = pending.size();
    try {
        // A file lost during play would otherwise swallow every later write: rebuild it with everything we know.
        if (!DatabaseFileExists(path)) {
            RecreateFromMemory();
        } else {
            // IMMEDIATE takes the write lock up front, so a file locked by another program fails
            // before any row is changed.
            SqliteConnection db(path, false);
            // Closing the connection without COMMIT rolls the whole batch back.
            db.Execute("BEGIN IMMEDIATE; ");
            // Walking keyOrder rather than pending inserts new rows in the order they were added,
            // not in the set's sorted order.
            for (const auto& key : keyOrder) {
                if (!pending.count(key)) continue;
                const std::string& value = data[key];
                auto update = db.Prepare("UPDATE PDATA SET DVALUE = @Value WHERE DKEY = @Key; ");
                // SQLite counts a matched row even when its value stays the same, so zero changes
                // means there is no such row.
                update.Bind("@Value", value).Bind("@Key", key).Run();
                // A row is missing when its first write failed (a full disk, say) or the key is new.
                if (db.Changes() == 0) {
                    auto insert = db.Prepare("INSERT INTO PDATA (DKEY, DVALUE) VALUES (@Key, @Value); ");
                    insert.Bind("@Key", key).Bind("@Value", value).Run();
                }
            }
            db.Execute("COMMIT; ");
        }
    } catch (const SqliteError& e) {
        if (problem.empty())
            problem =
                "Progress could not be saved (the device's storage may be full). The game keeps it and "
                "saves it as soon as it can.";
        writeFailureLogged = true;
        // Leaving here skips the clear below, which keeps every key marked, and lets the caller
        // log the failure.
        throw;
    }
    pending.clear();
    // The first success after a failure withdraws the player's message, so a later failure can set
    // it afresh.
    if (writeFailureLogged) {
        writeFailureLogged = false;
        problem.clear();
        engine::Log::Info("player data file " + path + " takes writes again; " + std::to_string(pocet) +
                          " values written");
    }
}

std::string DatabasePlayerManager::GetPlayerData(const std::string& key) const {
    auto it = data.find(key);
    return it == data.end() ? std::string() : it->second;
}

void DatabasePlayerManager::UpdatePlayerData(const std::string& key, const std::string& value) {
    // This check must come before data[key], which creates the entry and would make a new key look
    // known.
    if (!data.count(key)) keyOrder.push_back(key);
    data[key] = value;
    pending.insert(key);
    // Memory and mark are set by now, so a throw loses nothing. Inside a batch, setting one key to
    // 5 and then to 7 leaves one mark and writes only 7.
    if (davka == 0) Zapis();
}

void DatabasePlayerManager::UpdatePlayerInitData(const std::string& key, const std::string& value) {
    // The text "0" counts as a value and is kept; a stored empty text is replaced by the default.
    if (GetPlayerData(key).empty()) UpdatePlayerData(key, value);
}

}  // namespace game
