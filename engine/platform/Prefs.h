// The preference store: a small persistent map of integer and text values (settings, tutorial flags), kept as
// one JSON text by the platform's storage. On desktop that is the file prefs.json in the configuration folder
// (Paths::ConfigPath), replaced atomically at every save (temporary file, fsync, rename), so a crash leaves
// either the old file or the new one, never half of one; a browser build supplies its persistent storage.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Singleton.h"

namespace engine {

// Where the store's text lives.
class PrefsStorage {
public:
    virtual ~PrefsStorage() = default;
    // The stored text; none when nothing was stored yet, or (with `problem` set) when what is stored cannot
    // be read: it is then set aside as a damaged copy would be.
    virtual std::optional<std::string> Read(std::string& problem) = 0;
    // Replaces the stored text as a whole, or leaves the old one and answers false with the reason.
    virtual bool Write(const std::string& text, std::string& reason) = 0;
    // Puts a damaged copy out of the way; where it went (empty when it could not be moved).
    virtual std::string SetAside() = 0;
    // The place, for log lines.
    virtual std::string Where() = 0;
};

// The desktop storage: prefs.json in Paths::ConfigPath() (looked up at each use: the folder may change).
std::unique_ptr<PrefsStorage> MakeFilePrefsStorage();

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
    // Replaces the storage (a browser build's, or a test's); the values are read from it at the next use.
    void SetStorage(std::unique_ptr<PrefsStorage> storage);
    // Forgets the values in memory; the next use reads the file again (the folder may have changed).
    void Reload();

    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

private:
    friend class Singleton<Prefs>;
    Prefs();
    void EnsureLoaded();
    void Load();
    // Logs the problem and moves the stored copy out of the way (or, failing that, keeps it from being replaced).
    void SetAsideUnusable(const std::string& problem);

    using Value = std::variant<std::int32_t, std::string>;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool keepStored_ = false;  // an unusable stored copy that could not be moved aside
    std::unique_ptr<PrefsStorage> storage_;
};

}  // namespace engine
