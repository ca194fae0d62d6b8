// File handling the two progress stores share: existence, and moving a damaged database out of the way.
#pragma once

#include <string>

namespace game {

bool DatabaseFileExists(const std::string& path);
// Creates the folder of a database file; throws SqliteError (SQLITE_CANTOPEN) when it cannot be made.
void EnsureDatabaseFolder(const std::string& path);
// Renames the file (and its journal / WAL files, which must not be applied to a fresh file of the same name)
// to "<path>.damaged-<UTC stamp>" and logs an error line with the reason. Returns the new name ("" on failure).
std::string SetAsideDamagedDatabase(const std::string& path, const std::string& reason);

}  // namespace game
