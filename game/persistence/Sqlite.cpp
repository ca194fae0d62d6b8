// SQLite wrapper. Every value goes in through sqlite3_bind_*: no value is ever pasted into SQL text.
#include "game/persistence/Sqlite.h"

#include <sqlite3.h>

#include "engine/platform/Storage.h"

namespace game {

bool SqliteError::MeansDamagedFile() const {
    // SQLITE_ERROR from our own fixed statements means the schema is not ours ("no such table", a missing column).
    return Code() == SQLITE_NOTADB || Code() == SQLITE_CORRUPT || Code() == SQLITE_ERROR;
}

bool SqliteError::MeansLocked() const { return Code() == SQLITE_BUSY || Code() == SQLITE_LOCKED; }

SqliteConnection::SqliteConnection(const std::string& path, bool create, int waitMs) {
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(rc, "cannot open " + path + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 0);
    // Another program (or a second copy of the game) may hold the file for a moment: wait for it rather than
    // fail at once and lose the read or the write.
    sqlite3_busy_timeout(db_, waitMs >= 0 ? waitMs : busyTimeoutMs);
    // Every commit (a batch's or a single statement's) is news for a platform that copies the files elsewhere.
    sqlite3_commit_hook(
        db_,
        [](void*) {
            engine::Storage::Committed();
            return 0;
        },
        nullptr);
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

int SqliteConnection::Changes() const { return sqlite3_changes(db_); }

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : db_(db), sql_(sql) {
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "prepare");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::Fail(int code, const std::string& what) const {
    std::string file;
    if (const char* f = sqlite3_db_filename(db_, "main")) file = f;
    throw SqliteError(code, "SQLite error " + std::to_string(code) + " (" + sqlite3_errmsg(db_) + ") at " + what +
                                " of \"" + sql_ + "\" on " + file);
}

int SqliteStatement::Index(const char* name) const {
    int i = sqlite3_bind_parameter_index(stmt_, name);
    if (i == 0) throw SqliteError(SQLITE_RANGE, std::string("no parameter ") + name + " in \"" + sql_ + "\"");
    return i;
}

SqliteStatement& SqliteStatement::Bind(const char* name, const std::string& text) {
    int rc = sqlite3_bind_text(stmt_, Index(name), text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(rc, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(const char* name, std::int32_t value) {
    int rc = sqlite3_bind_int(stmt_, Index(name), value);
    if (rc != SQLITE_OK) Fail(rc, "bind");
    return *this;
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(rc, "step");
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

std::string SqliteStatement::ColumnText(int column) const {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
}

std::int32_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int(stmt_, column); }

}  // namespace game
