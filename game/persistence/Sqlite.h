// A thin RAII wrapper over the SQLite C API: a connection, prepared statements with named parameters, and
// errors as exceptions that carry SQLite's code and message.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace game {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    // SQLite's primary result code (SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_FULL, ...).
    int Code() const { return code_ & 0xff; }
    // True when the file is not a usable database of ours: not a database, corrupt, or lacking our schema.
    bool MeansDamagedFile() const;
    // True when another connection held the file longer than the busy time-out.
    bool MeansLocked() const;

private:
    int code_;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters by name, with their prefix: Bind("@Key", ...).
    SqliteStatement& Bind(const char* name, const std::string& text);
    SqliteStatement& Bind(const char* name, std::int32_t value);
    // Advances; true while a row is available.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    std::string ColumnText(int column) const;
    std::int32_t ColumnInt(int column) const;

private:
    int Index(const char* name) const;
    [[noreturn]] void Fail(int code, const std::string& what) const;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
};

class SqliteConnection {
public:
    // How long a connection waits for another program's lock: a few seconds (tests shorten it).
    static inline int busyTimeoutMs = 3000;
    // The reads at start wait less: a store held for good must not keep the game from showing.
    static inline int startWaitMs = 1000;
    // A write tried again while the game runs must not stall the frame; the last one at quit waits longer.
    static inline int retryWaitMs = 50;
    static inline int quitWaitMs = 10000;

    // Opens an existing file read-write; with create, makes the file when it is missing. A wait other than
    // busyTimeoutMs can be given (a retry in the background waits briefly, the last try at quit longer).
    SqliteConnection(const std::string& path, bool create, int waitMs = -1);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqliteStatement Prepare(const std::string& sql) { return SqliteStatement(db_, sql); }
    void Execute(const std::string& sql) { Prepare(sql).Run(); }
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace game
