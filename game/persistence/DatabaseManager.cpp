// Facade over the two stores; failures are logged as "error: <message>, <where>".
#include "game/persistence/DatabaseManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/persistence/DatabasePlayerManager.h"
#include "game/persistence/DatabaseProjectManager.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/SettingsManager.h"
#include "game/persistence/Sqlite.h"

namespace game {
// Passes the game's reads and writes on to the player-data and projects stores, and turns
// exceptions from them into a log line and a neutral answer ("", false or an empty set). Davka
// groups writes by raising and lowering the player store's batch counter; the write happens when
// it falls to zero. What could not be written stays queued there, and Tick, driven by CakaNaZapis,
// tries it again. The failure text is shared by these paths, and a call that succeeds clears it.
void DatabaseManager::LogFailure(const std::exception& e, const std::string& where) {
    // No stack traces in this build: the operation and its arguments say where it happened. A full disk fails
    // every write the same way: said once, and again only when the failure changes.
    std::string what = e.what();
    // Only the message is compared, not the place: the same error for two keys gives one line,
    // while errors alternating A, B, A give three.
    if (what == lastFailure_) return;
    lastFailure_ = what;
    engine::Log::Error(what + ", at " + where);
}

DatabaseManager& DatabaseManager::Instance() { return engine::Singleton<DatabaseManager>::Get(); }

void DatabaseManager::Init() {
    try {
        // Called for its side effect: the store's constructor opens the file and adds missing
        // default rows.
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
        // An absent key also gives "", so a caller cannot tell the two apart.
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
        // Only raises the counter, so batches nest: a project completed inside a purchase counts
        // 1, 2, 1, 0 and is written at 0.
        DatabasePlayerManager::Instance().ZacniDavku();
    } catch (const std::exception& e) {
        DatabaseManager::Instance().LogFailure(e, "DatabaseManager.Davka");
    }
}

DatabaseManager::Davka::~Davka() {
    // A destructor is noexcept by default: an exception leaving it would end the process. The
    // values stay queued for Tick.
    try {
        DatabasePlayerManager::Instance().UkonciDavku();
        DatabaseManager::Instance().lastFailure_.clear();
    } catch (const std::exception& e) {
        DatabaseManager::Instance().LogFailure(e, "DatabaseManager.Davka (end)");
    }
}

std::string DatabaseManager::SpravaPreHraca() {
    const ProblemUkladania problem = DatabasePlayerManager::Instance().Problem();
    if (problem == ProblemUkladania::Ziadny) {
        told_ = 0;  // a later, new failure is told again
        return "";
    }
    // A problem already told stays silent, but a change to a different one is told at once.
    if (static_cast<int>(problem) == told_) return "";
    told_ = static_cast<int>(problem);
    const engine::SystemLanguage jazyk = engine::Singleton<SettingsManager>::Exists()
                                             ? SettingsManager::Instance().DisplayLanguage()
                                             : engine::SystemLanguage::English;
    return TextProblemuUkladania(problem, jazyk);
}

bool DatabaseManager::CakaNaZapis() {
    // Asked every frame, so it must not create the store, which would open the file.
    if (!engine::Singleton<DatabasePlayerManager>::Exists()) return false;
    auto& hrac = DatabasePlayerManager::Instance();
    // True even with nothing queued, because the file itself still has to be read.
    if (hrac.StavSuboru() == DatabasePlayerManager::Rezim::Zamknuty) return true;
    if (hrac.StavSuboru() != DatabasePlayerManager::Rezim::Subor) return false;  // nothing of this run is written
    return hrac.CakaNaZapis() || (engine::Singleton<DatabaseProjectManager>::Exists() &&
                                  DatabaseProjectManager::Instance().ZamknutyPriStarte());
}

void DatabaseManager::Tick(double now) {
    if (!CakaNaZapis()) {
        // Forgets the schedule, so that the next failure gets its own full wait.
        dalsiPokus_ = -1;
        return;
    }
    // The first try after a failure waits a whole period: the failed write has just waited for the lock.
    if (dalsiPokus_ < 0) dalsiPokus_ = now + kOpakovanie;
    if (now < dalsiPokus_) return;
    // Set before the try, so a throw also waits: noticed at 10 s, tried at 13 s, then at 16 s, not
    // on every frame.
    dalsiPokus_ = now + kOpakovanie;
    try {
        // True only when a store held at start was taken over, which leaves the session's values
        // stale; a plain late write returns false.
        if (DatabasePlayerManager::Instance().SkusZnova(SqliteConnection::retryWaitMs) &&
            engine::Singleton<SessionManager>::Exists())
            SessionManager::Instance().NacitajZnova();
        lastFailure_.clear();
    } catch (const std::exception& e) {
        LogFailure(e, "DatabaseManager (writing again)");
    }
}

void DatabaseManager::PriUkonceni() {
    if (!engine::Singleton<DatabasePlayerManager>::Exists()) return;
    DatabasePlayerManager::Instance().PriUkonceni(SqliteConnection::quitWaitMs);
}

bool DatabaseManager::IsProjectCompleted(std::int32_t projectId) {
    try {
        return DatabaseProjectManager::Instance().IsProjectCompleted(projectId);
    } catch (const std::exception& e) {
        LogFailure(e, "DatabaseManager.IsProjectCompleted(" + std::to_string(projectId) + ")");
        return false;
    }
}

void DatabaseManager::SetProjectAsCompleted(std::int32_t projectId) {
    // The row is written with the player data's batch (a batch of one when none is open).
    Davka davka;
    // The batch outlives this block, so the row is queued here and written when the function ends,
    // together with anything else waiting.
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
        return {};
    }
}

}  // namespace game
