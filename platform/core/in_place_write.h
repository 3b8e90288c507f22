// Replacing a file's contents where a rename would lose something: a file
// with several hard links (a rename gives the new content to one name only)
// or a writable file in a folder we may not create files in. The new
// content is complete in a staging file first; the old content is copied to
// a backup (beside the file when the folder allows it), the new one written
// over the file, and the backup removed once the file is complete. A write
// that fails half-way puts the old content back; if even that fails, the
// backup stays and the error names it.
#pragma once

#include <filesystem>

// Throws CFileException about target on failure.
void ReplaceContentsInPlace(const std::filesystem::path& target, int stagingFd, bool bFolderWritable);

// The name a backup of target gets: "NAME.backup" (shortened to fit the
// system's limit on names), numbered when that is taken.
std::filesystem::path BackupNameFor(const std::filesystem::path& target, int attempt);
