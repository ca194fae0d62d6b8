// Shared file helpers of the progress stores.
#include "game/persistence/DatabaseStoreFiles.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/persistence/Sqlite.h"

namespace game {

// Answers whether a database file exists or is empty, prepares its folder, and moves a damaged one
// aside. File system errors are taken through error codes, so a path that cannot be examined
// counts as not existing.
bool DatabaseFileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void EnsureDatabaseFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (!engine::Paths::EnsureDirectory(folder)) throw SqliteError(SQLITE_CANTOPEN, "cannot create folder " + folder);
}

std::string SetAsideDamagedDatabase(const std::string& path) {
    std::string aside = engine::Paths::SetAside(path);
    if (!aside.empty()) {
        std::error_code ec;
        // SQLite finds these side files by the database's name, so they take the new name with the
        // same suffix.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            if (std::filesystem::exists(path + suffix, ec)) std::filesystem::rename(path + suffix, aside + suffix, ec);
    }
    return aside;
}

bool DatabaseIsEmpty(const std::string& path) {
    std::error_code ec;
    // Settles a zero-length file without opening it.
    if (std::filesystem::file_size(path, ec) == 0 && !ec) return true;
    try {
        SqliteConnection db(path, false);
        auto count = db.Prepare("SELECT count(*) FROM sqlite_master; ");
        return count.Step() && count.ColumnInt(0) == 0;
    } catch (const SqliteError&) {
        // A file that SQLite cannot read is reported as not empty, which leaves the caller to
        // treat it as damaged.
        return false;
    }
}

}  // namespace game
