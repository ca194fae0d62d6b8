// The preference store: values in memory, read from and written to the platform's storage as one JSON text.
#include "engine/platform/Prefs.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Paths.h"

namespace engine {

// Holds the settings in memory between one lazy load and explicit saves. Reads, changes and Save
// all pass through EnsureLoaded first, so stored values are in place before anything is altered.
// Changes reach the storage only when Save rewrites the whole text from the map. A stored copy
// that cannot be used is moved aside, and if that fails, saving stays blocked until Reload so that
// the copy survives.
Prefs& Prefs::Instance() { return Singleton<Prefs>::Get(); }

Prefs::Prefs() : storage_(MakeFilePrefsStorage()) {}

std::string Prefs::FilePath() { return Paths::ConfigPath() + "/prefs.json"; }

void Prefs::SetStorage(std::unique_ptr<PrefsStorage> storage) {
    // Null selects the file storage again, so storage_ is not left empty for later calls.
    storage_ = storage ? std::move(storage) : MakeFilePrefsStorage();
    // Changes not yet saved are dropped here, not carried into the new storage.
    Reload();
}

void Prefs::Reload() {
    values_.clear();
    loaded_ = false;
    keepStored_ = false;
}

void Prefs::EnsureLoaded() {
    if (loaded_) return;
    // Set before loading, so a failed load is not repeated, and its error not logged again, at
    // each later access.
    loaded_ = true;
    Load();
}

void Prefs::Load() {
    std::string unreadable;
    const std::optional<std::string> text = storage_->Read(unreadable);
    if (!text) {
        // A first run has nothing stored yet; a stored copy that cannot be read is never silently replaced.
        if (!unreadable.empty()) SetAsideUnusable(unreadable);
        return;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        SetAsideUnusable(e.what());
        return;
    }
    if (!doc.is_object()) {
        SetAsideUnusable("it is not a JSON object");
        return;
    }
    // One odd value costs that value only: every setting and flag that reads well is kept.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) {
            // The stored JSON type picks the variant's alternative, which later decides whether
            // GetInt or GetString finds the value.
            values_[it.key()] = v.get<std::string>();
        } else if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                   v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
            // The range was checked first, so the cast keeps the number; 3000000000 or 1.5 goes to
            // the warning below instead.
            values_[it.key()] = static_cast<std::int32_t>(v.get<std::int64_t>());
        } else if (v.is_boolean()) {
            // The variant has no boolean, so true becomes 1 and the next save writes it as a
            // number.
            values_[it.key()] = v.get<bool>() ? 1 : 0;
        } else {
            // The key is left out of the map, so the next successful save also drops it from the
            // stored text.
            Log::Warning("preference file " + storage_->Where() + ": the value of \"" + it.key() +
                         "\" is neither a 32-bit integer nor a text; that setting takes its default");
        }
    }
}

void Prefs::SetAsideUnusable(const std::string& problem) {
    std::string aside = storage_->SetAside();
    if (aside.empty()) {
        // Save checks this and refuses, otherwise the defaults would overwrite the only copy of
        // the old settings.
        keepStored_ = true;
        Log::Error("preference file " + storage_->Where() + " is damaged (" + problem +
                   ") and could not be moved aside; settings of this run are not saved");
        return;
    }
    Log::Error("preference file " + storage_->Where() + " is damaged (" + problem + "); set aside as " + aside +
               "; starting with default settings");
}

bool Prefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return values_.count(key) > 0;
}

std::int32_t Prefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null when the key holds a text, which leads to the default rather than an
    // exception.
    if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Prefs::SetInt(const std::string& key, std::int32_t value) {
    EnsureLoaded();
    values_[key] = value;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    values_[key] = value;
}

void Prefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    values_.erase(key);
}

void Prefs::DeleteAll() {
    // Clearing without loading first would have no effect: the next access would read the old
    // values back in.
    EnsureLoaded();
    values_.clear();
}

bool Prefs::Save() {
    EnsureLoaded();
    if (keepStored_) {
        Log::Warning("cannot save preferences to " + storage_->Where() + " (an unusable copy is kept in its place)");
        return false;
    }
    // Starts as an object so that an empty map is written as {}; a default json value would be
    // written as null, which Load rejects.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            doc[key] = *i;
        else
            doc[key] = std::get<std::string>(value);
    }
    std::string reason;
    if (storage_->Write(doc.dump(2) + "\n", reason)) return true;
    Log::Warning("cannot save preferences to " + storage_->Where() + " (" + reason + ")");
    return false;
}

}  // namespace engine
