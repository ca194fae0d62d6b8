// Opening, checking and writing the projects store.
#include "game/persistence/DatabaseProjectManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/persistence/DatabasePlayerManager.h"
#include "game/persistence/DatabaseStoreFiles.h"
#include "game/persistence/Paths.h"
#include "game/persistence/Sqlite.h"

namespace game {

// Opens the store of completed projects, keeps its ids in memory and queues newly completed ones
// as rows for the file. Opening reads the table, or falls back to a set held in memory only when
// the file cannot be used. A completed project joins both the set and the queue; the queued rows
// are inserted later on a connection the caller supplies, and the queue is emptied separately,
// after the commit. A file that vanishes in between is rebuilt from the set minus the queue.
DatabaseProjectManager& DatabaseProjectManager::Instance() { return engine::Singleton<DatabaseProjectManager>::Get(); }

DatabaseProjectManager::DatabaseProjectManager() : path(Paths::Instance().PersistantDataPath() + kFile) { Otvor(); }

void DatabaseProjectManager::Otvor() {
    // A newly made file leaves the set unread, so the first question about projects goes through
    // EnsureLoaded and reads the fresh table.
    if (!DatabaseFileExists(path)) {
        try {
            CreateFile();
        } catch (const SqliteError& e) {
            LenVPamati("cannot create the projects file " + path + " (" + e.what() + ")");
        }
        return;
    }
    // Reading the table here finds a damaged file at start-up, and keeps the ids should the file vanish later.
    // When the player data was held, this file most likely is too (another copy of the game): the start does
    // not wait for it a second time.
    const bool hracDrzany = engine::Singleton<DatabasePlayerManager>::Exists() &&
                            DatabasePlayerManager::Instance().StavSuboru() == DatabasePlayerManager::Rezim::Zamknuty;
    {
        try {
            completedProjectsIds =
                LoadCompletedProjects(hracDrzany ? SqliteConnection::retryWaitMs : SqliteConnection::startWaitMs);
            return;
        } catch (const SqliteError& e) {
            // Tested before the damage checks: a lock says nothing about the contents, so a held
            // file must not be finished or moved aside.
            if (e.MeansLocked()) {
                // Held by another program: played from memory, and read again later (DatabasePlayerManager).
                zamknutyPriStarte = true;
                lenPamat = true;
                // An empty set rather than none, or EnsureLoaded would go back to the held file at
                // the next question.
                completedProjectsIds = std::set<std::int32_t>{};
                engine::Log::Warning("projects file " + path + " is held by another program (" + e.what() +
                                     "); the game plays from memory and reads it again while it runs");
                return;
            }
            // A file without any table has no ids to lose, so it is completed in place instead of
            // being renamed.
            if (e.MeansDamagedFile() && DatabaseIsEmpty(path)) {
                engine::Log::Warning("projects file " + path + " was left without its table; finishing it");
                try {
                    CreateFile();
                    completedProjectsIds = std::set<std::int32_t>{};
                } catch (const SqliteError& e2) {
                    LenVPamati("cannot finish the projects file " + path + " (" + e2.what() + ")");
                }
                return;
            }
            // An error that is neither a lock nor damage may leave good ids in the file, so it is
            // not renamed or replaced.
            if (!e.MeansDamagedFile()) {
                LenVPamati("cannot read the projects file " + path + " (" + e.what() +
                           "); it is left untouched and nothing is written to it in this run");
                return;
            }
            // Only a damaged file that is not empty gets this far. It must give up its name before
            // CreateFile runs, which needs a file without the table.
            std::string aside = SetAsideDamagedDatabase(path);
            if (aside.empty()) {
                LenVPamati("database " + path + " is damaged (" + e.what() +
                           ") and could not be moved aside; it is left as it is");
                return;
            }
            engine::Log::Error("database " + path + " is damaged (" + e.what() + "); set aside as " + aside +
                               "; starting a fresh store");
            try {
                CreateFile();
                completedProjectsIds = std::set<std::int32_t>{};
            } catch (const SqliteError& e2) {
                LenVPamati("cannot create a fresh projects file " + path + " (" + e2.what() + ")");
            }
            return;
        }
    }
}

// zamknutyPriStarte is not set here, which tells this state from a file that was merely held by
// another program.
void DatabaseProjectManager::LenVPamati(const std::string& why) {
    lenPamat = true;
    completedProjectsIds = std::set<std::int32_t>{};
    engine::Log::Error(why + "; completed projects are kept in memory only until the game ends");
}

// SQLite makes a missing file but not a missing folder, hence the order. The statement has no IF
// NOT EXISTS, so it fails on a file that already has the table.
void DatabaseProjectManager::CreateFile() {
    EnsureDatabaseFolder(path);
    SqliteConnection db(path, true);
    db.Execute(kCreateTable);
}

// Fills a local set, so a read that throws halfway leaves the ids in memory as they were.
std::set<std::int32_t> DatabaseProjectManager::LoadCompletedProjects(int waitMs) const {
    std::set<std::int32_t> ids;
    if (!DatabaseFileExists(path)) return ids;
    SqliteConnection db(path, false, waitMs);
    auto select = db.Prepare("SELECT DISTINCT PROJECT_ID FROM PROJECTS;");
    while (select.Step()) ids.insert(select.ColumnInt(0));
    return ids;
}

// An unset optional means not read yet; an empty set means read, with nothing completed. Only the
// first leads to a read, which can throw SqliteError.
void DatabaseProjectManager::EnsureLoaded() {
    if (!completedProjectsIds) completedProjectsIds = LoadCompletedProjects();
}

bool DatabaseProjectManager::IsProjectCompleted(std::int32_t projectId) {
    EnsureLoaded();
    return completedProjectsIds->count(projectId) > 0;
}

// The reference is to the live set, so ids added later show through it.
const std::set<std::int32_t>& DatabaseProjectManager::GetCompletedProjects() {
    EnsureLoaded();
    return *completedProjectsIds;
}

void DatabaseProjectManager::SetProjectAsCompleted(std::int32_t projectId) {
    if (!completedProjectsIds) {
        try {
            completedProjectsIds = LoadCompletedProjects();
        } catch (const SqliteError&) {
            completedProjectsIds = std::set<std::int32_t>{};
        }
    }
    completedProjectsIds->insert(projectId);
    nezapisane.push_back(projectId);
}

// The set must hold a value by now; SetProjectAsCompleted sees to that before it queues a row.
void DatabaseProjectManager::ObnovSuborAkChyba() {
    if (DatabaseFileExists(path)) return;
    // Rebuilt from the ids in memory; the pending rows follow in the transaction that writes them.
    std::set<std::int32_t> zapisane = *completedProjectsIds;
    // With 1, 2 and 3 in memory and 3 still queued, only 1 and 2 are rebuilt; 3 would otherwise
    // get a second row from ZapisRiadky.
    for (std::int32_t id : nezapisane) zapisane.erase(id);
    engine::Log::Warning("projects file " + path + " has disappeared; recreating it from the " +
                         std::to_string(zapisane.size()) + " completed projects in memory");
    EnsureDatabaseFolder(path);
    SqliteConnection db(path, true);
    // One transaction, so the table and its old ids appear together or not at all.
    db.Execute("BEGIN; ");
    db.Execute(kCreateTable);
    for (std::int32_t id : zapisane) {
        auto insert = db.Prepare("INSERT INTO PROJECTS (PROJECT_ID) VALUES (@ProjectId); ");
        insert.Bind("@ProjectId", id).Run();
    }
    db.Execute("COMMIT; ");
}

// Neither commits nor clears the queue: if the caller's transaction is rolled back, the same rows
// can be written again. The schema name is joined into the text because SQLite binds values, not
// identifiers.
void DatabaseProjectManager::ZapisRiadky(SqliteConnection& db, const std::string& schema) const {
    for (std::int32_t id : nezapisane) {
        auto insert = db.Prepare("INSERT INTO " + schema + ".PROJECTS (PROJECT_ID) VALUES (@ProjectId); ");
        insert.Bind("@ProjectId", id).Run();
    }
}

// File ids 1 and 2 joined with 2 and 5 from memory give 1, 2 and 5. The queue is left alone, so
// projects completed while the file was held still get their rows.
void DatabaseProjectManager::Prevezmi(const std::set<std::int32_t>& zoSuboru) {
    if (!completedProjectsIds) completedProjectsIds = std::set<std::int32_t>{};
    completedProjectsIds->insert(zoSuboru.begin(), zoSuboru.end());
    lenPamat = false;
    zamknutyPriStarte = false;
    engine::Log::Info("projects file " + path + " read after all; completed projects are kept again");
}

}  // namespace game
