// Reading, writing and recovering the preference file.
#include "engine/platform/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

const char* const kFileName = "prefs.json";
// A few hundred bytes in use; anything near this is not a file of ours.
constexpr size_t kMaxFileBytes = 1 << 20;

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

Prefs& Prefs::Instance() {
    static Prefs prefs;
    return prefs;
}

std::string Prefs::FilePath() { return Paths::ConfigPath() + "/" + kFileName; }

void Prefs::Reload() {
    values_.clear();
    loaded_ = false;
    keepFile_ = false;
}

void Prefs::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    Load();
}

void Prefs::Load() {
    const std::string path = FilePath();
    // Without blocking, and only a regular file: a FIFO or a device of that name must not hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;  // a first run: no file (or folder) yet
        SetAsideUnreadable(path, std::string("it cannot be opened: ") + std::strerror(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetAsideUnreadable(path, "it is not a regular file");
        return;
    }
    std::string text;
    char chunk[4096];
    bool tooBig = false;
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            SetAsideUnreadable(path, std::string("it cannot be read: ") + std::strerror(e));
            return;
        }
        if (n == 0) break;
        text.append(chunk, static_cast<size_t>(n));
        if (text.size() > kMaxFileBytes) {
            tooBig = true;
            break;
        }
    }
    ::close(fd);
    if (tooBig) {
        SetAsideUnreadable(path, "it is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return;
    }

    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        SetAsideUnreadable(path, e.what());
        return;
    }
    if (!doc.is_object()) {
        SetAsideUnreadable(path, "it is not a JSON object");
        return;
    }
    // One odd value costs that value only: every setting and flag that reads well is kept.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) {
            values_[it.key()] = v.get<std::string>();
        } else if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                   v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
            values_[it.key()] = static_cast<std::int32_t>(v.get<std::int64_t>());
        } else if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()) {
            values_[it.key()] = static_cast<std::int32_t>(v.get<std::uint64_t>());
        } else if (v.is_boolean()) {
            values_[it.key()] = v.get<bool>() ? 1 : 0;
        } else {
            Log::Warning("preference file " + path + ": the value of \"" + it.key() +
                         "\" is neither a 32-bit integer nor a text; that setting takes its default");
        }
    }
}

void Prefs::SetAsideUnreadable(const std::string& path, const std::string& problem) {
    std::string aside = Paths::SetAside(path);
    if (aside.empty()) {
        // Whatever it holds, it is not ours to overwrite: this run's settings stay in memory.
        keepFile_ = true;
        Log::Error("preference file " + path + " is unusable (" + problem +
                   ") and could not be moved aside; settings of this run are not saved");
        return;
    }
    Log::Error("preference file " + path + " is unusable (" + problem + "); set aside as " + aside +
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
    if (keepFile_) {
        Log::Warning("cannot save preferences to " + FilePath() + " (an unusable file of that name is kept)");
        return false;
    }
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
