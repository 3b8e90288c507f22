// The temporary files the safe writer makes beside its targets. Their names
// are short and ours alone (".scrivlet-PID-N.tmp", whatever the target's
// length), each is locked by the process that writes it, and a process that
// ends by a signal removes its own on the way out. Files left by a process
// that was killed outright are removed the next time any of our programs
// writes into that folder.
#pragma once

#include <filesystem>

// Creates a new temporary file in folder, open for reading and writing and
// locked; throws CFileException. The name is registered for removal on the
// signals below until ForgetTemporaryFile.
int CreateTemporaryFile(const std::filesystem::path& folder, mode_t mode, std::filesystem::path& name);
void ForgetTemporaryFile(const std::filesystem::path& name);

// Removes temporary files of ours in folder whose process has gone: the
// process id in the name is not running and nobody holds the file's lock.
// Returns how many were removed; errors are ignored.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// SIGINT, SIGTERM, SIGHUP and SIGQUIT first remove the registered temporary
// files, then end the process by the same signal, so its status tells the
// caller what happened. For programs without an event loop of their own.
void RemoveTemporaryFilesOnSignals();

// A write past the file-size limit fails with EFBIG like any other write
// error instead of killing the process with SIGXFSZ.
void TreatFileSizeLimitAsWriteError();
