// The desktop preference storage: prefs.json in the configuration folder, replaced atomically (temporary file,
// fsync, rename, then the folder synced), so a crash leaves either the old file or the new one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/Paths.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Prefs.h"

namespace engine {
namespace {

// A few hundred bytes in use; anything near this is not a file of ours.
constexpr size_t kMaxFileBytes = 1 << 20;

// A single write may accept fewer bytes than offered, so the loop goes on from where it stopped:
// if 4096 of 10000 bytes are taken, the next call offers 5904 from offset 4096. Empty data
// succeeds without a call.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of zero sets no errno, yet the caller builds its message from errno, so an
            // error is supplied here.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder's entry, which reaches the disk only when the folder itself is
// synced. Failure goes unreported, as the new file is already in place by then.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

class FilePrefsStorage : public PrefsStorage {
public:
    std::optional<std::string> Read(std::string& problem) override {
        const std::string path = Path();
        // Without blocking, and only a regular file: a FIFO or a device of that name must not hang the start.
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            // A missing file or folder is a normal first start: the problem stays empty, which
            // tells nothing stored apart from unreadable.
            if (errno != ENOENT && errno != ENOTDIR)
                problem = std::string("it cannot be opened: ") + std::strerror(errno);
            return std::nullopt;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            problem = "it is not a regular file";
            return std::nullopt;
        }
        std::string text;
        char chunk[4096];
        for (;;) {
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = std::string("it cannot be read: ") + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            text.append(chunk, static_cast<size_t>(n));
            // Checked after each chunk, so at most 4096 bytes past the limit are held; exactly
            // 1048576 bytes still pass.
            if (text.size() > kMaxFileBytes) {
                problem = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
                break;
            }
        }
        ::close(fd);
        // Drops the partial text of a failed or oversized read. The caller must pass the problem
        // in empty, or a good read is discarded too.
        if (!problem.empty()) return std::nullopt;
        return text;
    }

    bool Write(const std::string& data, std::string& reason) override {
        const std::string folder = Paths::ConfigPath();
        const std::string path = Path();
        // In the same folder as the target, because rename replaces a file atomically only within
        // one file system.
        const std::string temp = path + ".tmp";
        // Builds the reason before unlinking, since unlink can change errno.
        auto fail = [&](const char* step) {
            reason = std::string(step) + ": " + std::strerror(errno);
            ::unlink(temp.c_str());
            return false;
        };
        if (!Paths::EnsureDirectory(folder)) {
            // The folder check answers only true or false, so errno is set for the message.
            errno = ENOTDIR;
            return fail("create folder");
        }
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return fail("open");
        if (!WriteAll(fd, data)) {
            // Closing may overwrite errno, so the cause of the failed write is kept across it.
            int e = errno;
            ::close(fd);
            errno = e;
            return fail("write");
        }
        // The data must be on disk before the rename, or a crash could leave the final name on an
        // incomplete file.
        if (::fsync(fd) != 0) {
            int e = errno;
            ::close(fd);
            errno = e;
            return fail("flush");
        }
        if (::close(fd) != 0) return fail("close");
        if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");
        SyncFolder(folder);
        Storage::Committed();
        return true;
    }

    std::string SetAside() override { return Paths::SetAside(Path()); }
    std::string Where() override { return Path(); }

private:
    static std::string Path() { return Paths::ConfigPath() + "/prefs.json"; }
};

}  // namespace

std::unique_ptr<PrefsStorage> MakeFilePrefsStorage() { return std::make_unique<FilePrefsStorage>(); }

}  // namespace engine
