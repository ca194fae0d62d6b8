// Where the game keeps its files: the persistent data folder (progress, log), the configuration folder
// (preferences) and the asset folder. Defaults follow the XDG base directories; the command line overrides them.
#pragma once

#include <string>

namespace engine {

class Paths {
public:
    // $XDG_DATA_HOME/binfall, else ~/.local/share/binfall (--data-dir overrides).
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // $XDG_CONFIG_HOME/binfall, else ~/.config/binfall (--config-dir overrides).
    static std::string ConfigPath();
    static void SetConfigPath(const std::string& path);
    // The game's files: the BINFALL_ASSETS variable, else "assets" beside the program or
    // "../share/binfall/assets" from it, else the folder compiled in; SetAssetPath overrides all.
    static std::string AssetPath();
    static void SetAssetPath(const std::string& path);
    // Back to the asset folder found as above.
    static void ClearAssetPath();
    // Every folder back to its default (tests).
    static void ClearOverrides();
    // AssetPath() + "/" + relative.
    static std::string Asset(const std::string& relative);

    // Creates the data folder and opens the log file <data>/binfall.log. The app calls it once the command
    // line has been read; false (logged) when the folder cannot be created.
    static bool Init();

    // Creates a folder with its parents; false when it cannot be made.
    static bool EnsureDirectory(const std::string& path);
    // Moves a damaged file out of the way under "<path>.damaged-YYYYMMDD-HHMMSS" (UTC, from Clock), with a
    // counter when that name is taken. Returns the new path, or the empty text when the move failed.
    static std::string SetAside(const std::string& path);
};

}  // namespace engine
