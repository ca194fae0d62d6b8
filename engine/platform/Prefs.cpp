// Reading, writing and recovering the preference file.
#include "engine/platform/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

const char* const kFileName = "prefs.json";

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Prefs& Prefs::Instance() { return Singleton<Prefs>::Get(); }

std::string Prefs::FilePath() { return Paths::ConfigPath() + "/" + kFileName; }

void Prefs::Reload() {
    values_.clear();
    loaded_ = false;
}

void Prefs::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    Load();
}

void Prefs::Load() {
    const std::string path = FilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // a first run: no file yet
    std::stringstream buffer;
    buffer << in.rdbuf();
    in.close();

    std::string problem;
    std::map<std::string, Value> read;
    try {
        nlohmann::json doc = nlohmann::json::parse(buffer.str());
        if (!doc.is_object()) {
            problem = "it is not a JSON object";
        } else {
            for (auto it = doc.begin(); it != doc.end() && problem.empty(); ++it) {
                const auto& v = it.value();
                if (v.is_string()) {
                    read[it.key()] = v.get<std::string>();
                } else if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                           v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
                    read[it.key()] = static_cast<std::int32_t>(v.get<std::int64_t>());
                } else {
                    problem = "the value of \"" + it.key() + "\" is neither a 32-bit integer nor a text";
                }
            }
        }
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem.empty()) {
        values_ = std::move(read);
        return;
    }
    std::string aside = Paths::SetAside(path);
    Log::Error("preference file " + path + " is damaged (" + problem + "); " +
               (aside.empty() ? std::string("it could not be moved aside") : "set aside as " + aside) +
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
    EnsureLoaded();
    values_.clear();
}

bool Prefs::Save() {
    EnsureLoaded();
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            doc[key] = *i;
        else
            doc[key] = std::get<std::string>(value);
    }
    const std::string data = doc.dump(2) + "\n";
    const std::string folder = Paths::ConfigPath();
    const std::string path = FilePath();
    const std::string temp = path + ".tmp";

    auto fail = [&](const char* step) {
        std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        Log::Warning("cannot save preferences to " + path + " (" + step + ": " + reason + ")");
        return false;
    };
    if (!Paths::EnsureDirectory(folder)) {
        errno = ENOTDIR;
        return fail("create folder");
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    if (!WriteAll(fd, data)) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail("write");
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail("flush");
    }
    if (::close(fd) != 0) return fail("close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");
    SyncFolder(folder);
    return true;
}

}  // namespace engine
