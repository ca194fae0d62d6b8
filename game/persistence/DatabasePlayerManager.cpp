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

DatabasePlayerManager& DatabasePlayerManager::Instance() { return engine::Singleton<DatabasePlayerManager>::Get(); }

std::vector<std::pair<std::string, std::string>> DatabasePlayerManager::DefaultRows() {
    const GV& gv = GV::Instance();
    // The keys are the session's own: written once, in SessionData.
    const SessionData& k = SessionData::Instance();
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
    if (DatabaseFileExists(path)) {
        try {
            Load();
        } catch (const SqliteError& e) {
            if (!e.MeansDamagedFile()) throw;
            data.clear();
            keyOrder.clear();
            SetAsideDamagedDatabase(path, e.what());
            CreateFile();
        }
    } else {
        CreateFile();
    }
    for (const auto& [key, value] : DefaultRows()) UpdatePlayerInitData(key, value);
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
    db.Execute(kCreateTable);
}

void DatabasePlayerManager::RecreateFromMemory() {
    engine::Log::Warning("player data file " + path + " has disappeared; recreating it from the " +
                         std::to_string(data.size()) + " values in memory");
    EnsureDatabaseFolder(path);
    SqliteConnection db(path, true);
    db.Execute("BEGIN; ");
    db.Execute(kCreateTable);
    for (const auto& key : keyOrder) {
        auto insert = db.Prepare("INSERT INTO PDATA (DKEY, DVALUE) VALUES (@Key, @Value); ");
        insert.Bind("@Key", key).Bind("@Value", data[key]).Run();
    }
    db.Execute("COMMIT; ");
}

std::string DatabasePlayerManager::GetPlayerData(const std::string& key) const {
    auto it = data.find(key);
    return it == data.end() ? std::string() : it->second;
}

void DatabasePlayerManager::UpdatePlayerData(const std::string& key, const std::string& value) {
    const bool known = data.count(key) > 0;
    data[key] = value;
    if (!known) keyOrder.push_back(key);
    // A file lost during play would otherwise swallow every later write: rebuild it with everything we know.
    if (!DatabaseFileExists(path)) {
        RecreateFromMemory();
        return;
    }
    SqliteConnection db(path, false);
    if (known) {
        auto update = db.Prepare("UPDATE PDATA SET DVALUE = @Value WHERE DKEY = @Key; ");
        update.Bind("@Value", value).Bind("@Key", key).Run();
        // The row is missing when its first write failed (a full disk, say): insert it now rather than lose it.
        if (db.Changes() == 0) {
            auto insert = db.Prepare("INSERT INTO PDATA (DKEY, DVALUE) VALUES (@Key, @Value); ");
            insert.Bind("@Key", key).Bind("@Value", value).Run();
        }
    } else {
        auto insert = db.Prepare("INSERT INTO PDATA (DKEY, DVALUE) VALUES (@Key, @Value); ");
        insert.Bind("@Key", key).Bind("@Value", value).Run();
    }
}

void DatabasePlayerManager::UpdatePlayerInitData(const std::string& key, const std::string& value) {
    if (GetPlayerData(key).empty()) UpdatePlayerData(key, value);
}

}  // namespace game
