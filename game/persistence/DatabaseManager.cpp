// Facade over the two stores; failures are logged as "error: <message>, <where>".
#include "game/persistence/DatabaseManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/persistence/DatabasePlayerManager.h"
#include "game/persistence/DatabaseProjectManager.h"

namespace game {
// Forwards calls to the single instances of the player-data and project stores and turns
// exceptions from their reads and writes into log lines. A failed read gives an empty or false
// answer instead. LogFailure drops a message equal to the last one, whatever operation it came
// from, until a SetPlayerData or a batch end that does not throw clears it.
void DatabaseManager::LogFailure(const std::exception& e, const std::string& where) {
    // No stack traces in this build: the operation and its arguments say where it happened. A full disk fails
    // every write the same way: said once, and again only when the failure changes.
    std::string what = e.what();
    if (what == lastFailure_) return;
    lastFailure_ = what;
    engine::Log::Error(what + ", at " + where);
}

DatabaseManager& DatabaseManager::Instance() { return engine::Singleton<DatabaseManager>::Get(); }

void DatabaseManager::Init() {
    try {
        // Fetching the instance is enough: its constructor reads the file and fills in missing
        // defaults.
        DatabasePlayerManager::Instance();
    } catch (const std::exception& e) {
        LogFailure(e, "DatabaseManager.Init (player data)");
    }
    try {
        DatabaseProjectManager::Instance();
    } catch (const std::exception& e) {
        LogFailure(e, "DatabaseManager.Init (projects)");
    }
}

std::string DatabaseManager::GetPlayerData(const std::string& key) {
    try {
        return DatabasePlayerManager::Instance().GetPlayerData(key);
    } catch (const std::exception& e) {
        LogFailure(e, "DatabaseManager.GetPlayerData(\"" + key + "\")");
        // Also the answer for a key that was never stored, so callers cannot tell the two apart.
        return "";
    }
}

void DatabaseManager::SetPlayerData(const std::string& key, const std::string& value) {
    try {
        DatabasePlayerManager::Instance().UpdatePlayerData(key, value);
        lastFailure_.clear();
    } catch (const std::exception& e) {
        LogFailure(e, "DatabaseManager.SetPlayerData(\"" + key + "\", \"" + value + "\")");
    }
}

DatabaseManager::Davka::Davka() {
    try {
        DatabasePlayerManager::Instance().ZacniDavku();
    } catch (const std::exception& e) {
        DatabaseManager::Instance().LogFailure(e, "DatabaseManager.Davka");
    }
}

DatabaseManager::Davka::~Davka() {
    try {
        // Only the outermost end writes. An exception leaving a destructor would end the program,
        // so a failed commit is logged here and its changes stay queued for the next write.
        DatabasePlayerManager::Instance().UkonciDavku();
        DatabaseManager::Instance().lastFailure_.clear();
    } catch (const std::exception& e) {
        DatabaseManager::Instance().LogFailure(e, "DatabaseManager.Davka (end)");
    }
}

std::string DatabaseManager::SpravaPreHraca() {
    const std::string& problem = DatabasePlayerManager::Instance().Problem();
    if (problem.empty()) {
        told_.clear();  // a later, new failure is told again
        return "";
    }
    // told_ holds the last text handed out: a failed write gives its message on the first call,
    // then "" on later ones, until a call finds the problem gone and resets told_.
    if (problem == told_) return "";
    told_ = problem;
    return problem;
}

bool DatabaseManager::IsProjectCompleted(std::int32_t projectId) {
    try {
        return DatabaseProjectManager::Instance().IsProjectCompleted(projectId);
    } catch (const std::exception& e) {
        LogFailure(e, "DatabaseManager.IsProjectCompleted(" + std::to_string(projectId) + ")");
        // A failed read counts as not completed.
        return false;
    }
}

void DatabaseManager::SetProjectAsCompleted(std::int32_t projectId) {
    try {
        DatabaseProjectManager::Instance().SetProjectAsCompleted(projectId);
    } catch (const std::exception& e) {
        LogFailure(e, "DatabaseManager.SetProjectAsCompleted(" + std::to_string(projectId) + ")");
    }
}

std::set<std::int32_t> DatabaseManager::GetCompletedProjects() {
    try {
        return DatabaseProjectManager::Instance().GetCompletedProjects();
    } catch (const std::exception& e) {
        LogFailure(e, "DatabaseManager.GetCompletedProjects");
        // The same result as having completed nothing.
        return {};
    }
}

}  // namespace game
