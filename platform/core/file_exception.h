// The error every file operation of the platform raises. It carries the path
// it was about and the system's own words for what went wrong, so that the
// framework and the command line can report it without knowing errno.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

class CFileException : public std::runtime_error {
 public:
  enum Cause {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    directoryFull,
    badSeek,
    hardIO,
    diskFull,
    endOfFile,
  };

  CFileException(Cause cause, int osError, std::filesystem::path path, std::string reason);

  // Builds the exception from an errno value, with the system's text for it.
  static CFileException FromErrno(int osError, const std::filesystem::path& path);
  [[noreturn]] static void ThrowErrno(int osError, const std::filesystem::path& path);

  Cause m_cause;
  int m_lOsError;  // errno, 0 when the error did not come from the system

  const std::filesystem::path& GetFilePath() const { return m_strFileName; }
  // The system's reason alone, e.g. "No such file or directory".
  const std::string& GetErrorMessage() const { return m_strReason; }

 private:
  std::filesystem::path m_strFileName;
  std::string m_strReason;
};
