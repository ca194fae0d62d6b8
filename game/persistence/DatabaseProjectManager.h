// The projects store: the ids of completed projects in the table PROJECTS of
// "/Databases/Player/player_projects_data.db", read when the store opens and held in memory from then on.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Singleton.h"

namespace game {

class DatabaseProjectManager {
public:
    static DatabaseProjectManager& Instance();
    friend class engine::Singleton<DatabaseProjectManager>;

    static constexpr const char* kFile = "/Databases/Player/player_projects_data.db";
    static constexpr const char* kCreateTable = "CREATE TABLE PROJECTS (PROJECT_ID INTEGER NOT NULL); ";

    bool IsProjectCompleted(std::int32_t projectId);
    // Adds the id to the set and inserts a row (on every call: the table may hold an id more than once).
    void SetProjectAsCompleted(std::int32_t projectId);
    const std::set<std::int32_t>& GetCompletedProjects();
    // A new set read from the file (empty when there is no file).
    std::set<std::int32_t> LoadCompletedProjects() const;
    const std::string& ProjectsDbPath() const { return path; }
    // False when the file could not be made or read at start: the ids then live in memory only.
    bool ZapisujeDoSuboru() const { return !lenPamat; }

    DatabaseProjectManager(const DatabaseProjectManager&) = delete;
    DatabaseProjectManager& operator=(const DatabaseProjectManager&) = delete;

private:
    DatabaseProjectManager();
    void CreateFile();
    void EnsureLoaded();
    void Otvor();
    void LenVPamati(const std::string& why);

    std::string path;
    std::optional<std::set<std::int32_t>> completedProjectsIds;
    bool lenPamat = false;
};

}  // namespace game
