// The preference store: a small persistent map of integer and text values (settings, tutorial flags).
// One JSON file, prefs.json, in the configuration folder (Paths::ConfigPath); Save replaces it atomically
// (temporary file, fsync, rename), so a crash leaves either the old file or the new one, never half of one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Singleton.h"

namespace engine {

class Prefs {
public:
    static Prefs& Instance();

    bool HasKey(const std::string& key);
    // A key that is missing or holds the other type reads as the default.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    void SetInt(const std::string& key, std::int32_t value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes every value to the file. On failure (disk full, folder not writable) the old file stays as it
    // was, the failure is logged and false is returned; the values stay in memory for the next save.
    bool Save();

    std::string FilePath();
    // Forgets the values in memory; the next use reads the file again (the folder may have changed).
    void Reload();

    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

private:
    friend class Singleton<Prefs>;
    Prefs() = default;
    void EnsureLoaded();
    void Load();

    using Value = std::variant<std::int32_t, std::string>;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
};

}  // namespace engine
