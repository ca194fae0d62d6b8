// Ends the process just before the N-th change SQLite makes to a file (a write, a sync, a truncation or a
// deletion), as a power cut or a kill would at that moment: _exit, nothing flushed. Installed as SQLite's
// default file system in a child process; it passes everything through to the real one until armed.
#pragma once

namespace durability {

constexpr int kKilledExitCode = 86;

// Registers the pass-through file system as SQLite's default (once per process).
void InstallKillVfs();
// From now on the n-th change (1 = the next) ends the process with kKilledExitCode; 0 disarms.
void ArmKill(int n);
// Changes counted since the last ArmKill.
int ChangesSinceArmed();

}  // namespace durability
