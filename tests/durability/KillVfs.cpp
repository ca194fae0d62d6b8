/*
 * Wraps SQLite's default VFS in a copy that replaces only opening and deleting. An opened file
 * gets its own method table, whose calls go on to the real file kept behind the header. Writes,
 * truncations, syncs and deletions first pass one shared counter, which can end the process before
 * the change is forwarded. The shim must be installed before a database is opened, since a
 * connection keeps the VFS it was opened with.
 */
#include "KillVfs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace durability {
namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;
int armedAt = 0;
int counted = 0;

// Must run before the change is forwarded. After ArmKill(3) two changes go through and the third
// ends the process undone; with armedAt 0 it only counts.
void Change() {
    ++counted;
    if (armedAt > 0 && counted >= armedAt) ::_exit(kKilledExitCode);
}

struct File {
    // Must stay the first member: SQLite's sqlite3_file pointer is cast straight to File.
    sqlite3_file base;   // our methods
    sqlite3_file* real;  // the real file, right after this header
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK; }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    Change();
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    Change();
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    Change();
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// Version 1: no shared memory and no memory mapping, which a rollback journal does not use.
sqlite3_io_methods Methods() {
    sqlite3_io_methods m{};
    m.iVersion = 1;
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    return m;
}
const sqlite3_io_methods kMethods = Methods();

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    Change();
    return real->xDelete(real, name, syncDir);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Cleared first, so that a failed open which sets no methods is seen as such below. SQLite
    // calls xClose only when pMethods is set, so the outer file mirrors the real one.
    file->real->pMethods = nullptr;
    int rc = real->xOpen(real, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

}  // namespace

void InstallKillVfs() {
    // A second call would find the shim itself as the default and make it forward to itself
    // without end.
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    shim = *real;
    shim.zName = "binfall-kill";
    // SQLite allocates this many bytes per file: the header, then the room Open uses at file + 1.
    shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    shim.pNext = nullptr;
    shim.xOpen = Open;
    shim.xDelete = Delete;
    sqlite3_vfs_register(&shim, 1);
}

void ArmKill(int n) {
    counted = 0;
    armedAt = n;
}

int ChangesSinceArmed() { return counted; }

}  // namespace durability
