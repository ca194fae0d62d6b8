// A temporary data and configuration folder, runs of the game as child processes (each run starts with fresh
// singletons, as a restart does), and reading the database files with SQLite itself rather than our wrapper.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../../support/TempStorage.h"
#include "engine/core/Log.h"

namespace persistencetest {

using Rows = std::vector<std::pair<std::string, std::string>>;

class Store : public testsupport::TempStorage {
protected:
    std::string PlayerDb() const { return dataDir + "/Databases/Player/player_data.db"; }
    std::string ProjectsDb() const { return dataDir + "/Databases/Player/player_projects_data.db"; }
    std::string PrefsFile() const { return configDir + "/prefs.json"; }

    // One start of the game: `run` sees singletons created afresh. Its failed checks fail the test.
    static void AsOneRun(const std::function<void()>& run) {
        std::fflush(stdout);
        std::fflush(stderr);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            run();
            std::fflush(stdout);
            std::fflush(stderr);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a run of the game failed (see above)";
    }

    // Every row of PDATA in the file's own order.
    static Rows PlayerRows(const std::string& path) {
        Rows rows;
        Query(path, "SELECT DKEY, DVALUE FROM PDATA ORDER BY rowid;",
              [&](sqlite3_stmt* s) { rows.emplace_back(Text(s, 0), Text(s, 1)); });
        return rows;
    }
    static std::vector<int> ProjectRows(const std::string& path) {
        std::vector<int> ids;
        Query(path, "SELECT PROJECT_ID FROM PROJECTS ORDER BY rowid;",
              [&](sqlite3_stmt* s) { ids.push_back(sqlite3_column_int(s, 0)); });
        return ids;
    }
    static std::string Schema(const std::string& path, const std::string& table) {
        std::string sql;
        Query(path, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '" + table + "';",
              [&](sqlite3_stmt* s) { sql = Text(s, 0); });
        return sql;
    }
    // Runs fixed SQL of the test's own on a file (no parameters).
    static void Exec(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    static std::string ValueOf(const Rows& rows, const std::string& key) {
        for (const auto& [k, v] : rows)
            if (k == key) return v;
        return "<no row>";
    }
    // Lines of this process's log that hold the fragment.
    static int LogCount(const std::string& fragment) {
        int n = 0;
        for (const auto& line : engine::Log::Lines()) n += line.find(fragment) != std::string::npos;
        return n;
    }
    static ino_t Inode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }

private:
    static std::string Text(sqlite3_stmt* s, int column) {
        const unsigned char* t = sqlite3_column_text(s, column);
        return t ? reinterpret_cast<const char*>(t) : "<NULL>";
    }
    static void Query(const std::string& path, const std::string& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (sqlite3_step(s) == SQLITE_ROW) row(s);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
};

}  // namespace persistencetest
