// Opening, checking and writing the projects store.
#include "game/persistence/DatabaseProjectManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/persistence/DatabaseStoreFiles.h"
#include "game/persistence/Paths.h"
#include "game/persistence/Sqlite.h"

namespace game {

DatabaseProjectManager& DatabaseProjectManager::Instance() { return engine::Singleton<DatabaseProjectManager>::Get(); }

DatabaseProjectManager::DatabaseProjectManager() : path(Paths::Instance().PersistantDataPath() + kFile) {
    if (!DatabaseFileExists(path)) {
        CreateFile();
        return;
    }
    // Reading the table here finds a damaged file at start-up, and keeps the ids should the file vanish later.
    try {
        completedProjectsIds = LoadCompletedProjects();
    } catch (const SqliteError& e) {
        if (!e.MeansDamagedFile()) throw;
        SetAsideDamagedDatabase(path, e.what());
        CreateFile();
    }
}

void DatabaseProjectManager::CreateFile() {
    EnsureDatabaseFolder(path);
    SqliteConnection db(path, true);
    db.Execute(kCreateTable);
}

std::set<std::int32_t> DatabaseProjectManager::LoadCompletedProjects() const {
    std::set<std::int32_t> ids;
    if (!DatabaseFileExists(path)) return ids;
    SqliteConnection db(path, false);
    auto select = db.Prepare("SELECT DISTINCT PROJECT_ID FROM PROJECTS;");
    while (select.Step()) ids.insert(select.ColumnInt(0));
    return ids;
}

void DatabaseProjectManager::EnsureLoaded() {
    if (!completedProjectsIds) completedProjectsIds = LoadCompletedProjects();
}

bool DatabaseProjectManager::IsProjectCompleted(std::int32_t projectId) {
    EnsureLoaded();
    return completedProjectsIds->count(projectId) > 0;
}

const std::set<std::int32_t>& DatabaseProjectManager::GetCompletedProjects() {
    EnsureLoaded();
    return *completedProjectsIds;
}

void DatabaseProjectManager::SetProjectAsCompleted(std::int32_t projectId) {
    const bool lost = !DatabaseFileExists(path);
    if (!completedProjectsIds) completedProjectsIds = lost ? std::set<std::int32_t>{} : LoadCompletedProjects();
    completedProjectsIds->insert(projectId);
    if (lost) {
        // Rebuild a file lost during play from the ids in memory, this one included.
        engine::Log::Warning("projects file " + path + " has disappeared; recreating it from the " +
                             std::to_string(completedProjectsIds->size()) + " completed projects in memory");
        EnsureDatabaseFolder(path);
        SqliteConnection db(path, true);
        db.Execute("BEGIN; ");
        db.Execute(kCreateTable);
        for (std::int32_t id : *completedProjectsIds) {
            auto insert = db.Prepare("INSERT INTO PROJECTS (PROJECT_ID) VALUES (@ProjectId); ");
            insert.Bind("@ProjectId", id).Run();
        }
        db.Execute("COMMIT; ");
        return;
    }
    SqliteConnection db(path, false);
    auto insert = db.Prepare("INSERT INTO PROJECTS (PROJECT_ID) VALUES (@ProjectId); ");
    insert.Bind("@ProjectId", projectId).Run();
}

}  // namespace game
