// File handling the two progress stores share: existence, and moving a damaged database out of the way.
#pragma once

#include <string>

namespace game {

bool DatabaseFileExists(const std::string& path);
// Creates the folder of a database file; throws SqliteError (SQLITE_CANTOPEN) when it cannot be made.
void EnsureDatabaseFolder(const std::string& path);
// Renames the file (and its journal / WAL files, which must not be applied to a fresh file of the same name)
// to "<path>.damaged-<UTC stamp>". Returns the new name ("" on failure); the caller says what follows.
std::string SetAsideDamagedDatabase(const std::string& path);
// True for a file that holds no table at all: empty, or a database whose first start was cut short.
bool DatabaseIsEmpty(const std::string& path);

}  // namespace game
