// Shared file helpers of the progress stores.
#include "game/persistence/DatabaseStoreFiles.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/persistence/Sqlite.h"

namespace game {

bool DatabaseFileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void EnsureDatabaseFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (!engine::Paths::EnsureDirectory(folder)) throw SqliteError(SQLITE_CANTOPEN, "cannot create folder " + folder);
}

std::string SetAsideDamagedDatabase(const std::string& path, const std::string& reason) {
    std::string aside = engine::Paths::SetAside(path);
    if (!aside.empty()) {
        std::error_code ec;
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            if (std::filesystem::exists(path + suffix, ec)) std::filesystem::rename(path + suffix, aside + suffix, ec);
    }
    engine::Log::Error("database " + path + " is damaged (" + reason + "); " +
                       (aside.empty() ? std::string("it could not be moved aside") : "set aside as " + aside) +
                       "; starting a fresh store");
    return aside;
}

}  // namespace game
