// The crash record: a fault or exception that nothing handles, or a C++ exception that no catch
// takes, leaves one line in Zindle.log and a small dump, Zindle.dmp, beside the program; then the
// system ends the process as it would have without the record.
#pragma once

namespace zindle::win32 {

// Prepares all that the record needs (the paths, the dump writer and a thread that waits to write)
// and puts the record in place for every thread of the process. Call it first thing.
void InstallCrashRecord();

}  // namespace zindle::win32
