// Folder choice and the small file operations the stores share.
#include "engine/platform/Paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"

#ifndef BINFALL_ASSET_DIR
// Each folder is resolved in layers: a value set by the program wins, then the environment, then a
// built-in default. The lookups read the overrides at each call, so a change shows at the next
// one, but a log file already opened by Init stays where it was. Overrides therefore belong before
// Init. The overrides and the cached asset folder are plain shared state with no locking.
#define BINFALL_ASSET_DIR "assets"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

// An engaged optional wins even when it holds an empty text; only a reset brings the default back.
std::optional<std::string> dataOverride, configOverride, assetOverride;

std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
    const char* xdg = std::getenv(variable);
    // The XDG rules ask for absolute paths, so a relative value counts as unset.
    if (xdg && *xdg && xdg[0] == '/') return std::string(xdg) + "/binfall";
    const char* home = std::getenv("HOME");
    // Without HOME the result is relative to the working directory, such as "./.config/binfall".
    std::string base = home && *home ? home : ".";
    return base + "/" + fallbackBelowHome + "/binfall";
}

// "/a//" becomes "/a", while a lone "/" stays, since stripping it would leave no path.
std::string StripTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The game's files, found once: the BINFALL_ASSETS variable when set; else "assets" beside the program (the
// build tree) or "../share/binfall/assets" from it (an installed or moved copy); the folder compiled in last.
std::string FoundAssetPath() {
    // Taken as given, with no check that the folder exists.
    if (const char* env = std::getenv("BINFALL_ASSETS"); env && *env) return StripTrailingSlash(env);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        // A candidate counts only if it holds a "layouts" folder, so an unrelated "assets" folder
        // is passed over.
        for (const fs::path& candidate : {dir / "assets", dir / ".." / "share" / "binfall" / "assets"})
            if (fs::is_directory(candidate / "layouts", ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return BINFALL_ASSET_DIR;
}

}  // namespace

std::string Paths::PersistentDataPath() {
    return dataOverride ? *dataOverride : XdgFolder("XDG_DATA_HOME", ".local/share");
}
void Paths::SetPersistentDataPath(const std::string& path) { dataOverride = StripTrailingSlash(path); }

std::string Paths::ConfigPath() { return configOverride ? *configOverride : XdgFolder("XDG_CONFIG_HOME", ".config"); }
void Paths::SetConfigPath(const std::string& path) { configOverride = StripTrailingSlash(path); }

std::string Paths::AssetPath() {
    if (assetOverride) return *assetOverride;
    // Looked up once, and again only when the variable changes (tests set it).
    static std::string found, forVariable;
    // Needed because an unset variable reads as "", which equals the initial forVariable: without
    // the flag the first call would return an empty path.
    static bool looked = false;
    const char* env = std::getenv("BINFALL_ASSETS");
    const std::string variable = env ? env : "";
    if (!looked || variable != forVariable) {
        found = FoundAssetPath();
        forVariable = variable;
        looked = true;
    }
    return found;
}
void Paths::SetAssetPath(const std::string& path) { assetOverride = StripTrailingSlash(path); }
void Paths::ClearAssetPath() { assetOverride.reset(); }
void Paths::ClearOverrides() { dataOverride.reset(), configOverride.reset(), assetOverride.reset(); }
std::string Paths::Asset(const std::string& relative) { return AssetPath() + "/" + relative; }

bool Paths::Init() {
    std::string dir = PersistentDataPath();
    if (!EnsureDirectory(dir)) {
        Log::Error("cannot create the data folder " + dir);
        return false;
    }
    Log::SetFile(dir + "/binfall.log");
    return true;
}

bool Paths::EnsureDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder's presence decides, not the creation result, so one that already existed
    // succeeds.
    return fs::is_directory(path, ec);
}

std::string Paths::SetAside(const std::string& path) {
    DateTime t = Clock::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string target = path + ".damaged-" + stamp;
    std::error_code ec;
    // A POSIX rename replaces an existing target, so taken names are skipped: a second copy in the
    // same second ends in "-2".
    for (int n = 2; fs::exists(target, ec) && n < 1000; ++n)
        target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    return ec ? std::string() : target;
}

}  // namespace engine
