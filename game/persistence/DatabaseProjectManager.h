// The projects store: the ids of completed projects in the table PROJECTS of
// "/Databases/Player/player_projects_data.db", read when the store opens and held in memory from then on.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"

namespace game {

class SqliteConnection;

class DatabaseProjectManager {
public:
    static DatabaseProjectManager& Instance();
    friend class engine::Singleton<DatabaseProjectManager>;

    static constexpr const char* kFile = "/Databases/Player/player_projects_data.db";
    static constexpr const char* kCreateTable = "CREATE TABLE PROJECTS (PROJECT_ID INTEGER NOT NULL); ";

    bool IsProjectCompleted(std::int32_t projectId);
    // Adds the id to the set and marks a row for the file (on every call: the table may hold an id more than
    // once). The row is written by the player-data store's next batch, in the same transaction as the batch's
    // own rows (the price of the project): see DatabasePlayerManager.
    void SetProjectAsCompleted(std::int32_t projectId);
    const std::set<std::int32_t>& GetCompletedProjects();
    // A new set read from the file (empty when there is no file); waitMs as SqliteConnection takes it.
    std::set<std::int32_t> LoadCompletedProjects(int waitMs = -1) const;
    const std::string& ProjectsDbPath() const { return path; }
    // False when the file could not be made or read at start: the ids then live in memory only.
    bool ZapisujeDoSuboru() const { return !lenPamat; }

    // Rows recorded in memory that the file does not have yet, in the order they were recorded.
    const std::vector<std::int32_t>& NezapisaneRiadky() const { return nezapisane; }
    // Makes the file again (with the ids it had) when it has gone; throws SqliteError.
    void ObnovSuborAkChyba();
    // The pending rows, on a connection that has this file attached under `schema` inside a transaction.
    void ZapisRiadky(SqliteConnection& db, const std::string& schema) const;
    // After that transaction committed.
    void RiadkyZapisane() { nezapisane.clear(); }
    // A later read of the file succeeded (it was held by another program at start): its ids join those of
    // memory, and the file takes writes from now on.
    void Prevezmi(const std::set<std::int32_t>& zoSuboru);
    bool ZamknutyPriStarte() const { return zamknutyPriStarte; }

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
    std::vector<std::int32_t> nezapisane;  // recorded, not yet in the file
    bool lenPamat = false;
    bool zamknutyPriStarte = false;
};

}  // namespace game
