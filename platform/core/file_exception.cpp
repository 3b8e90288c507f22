/*
 * Turns an errno value into an exception holding a coarse cause, the number, the path and the
 * system's text. ThrowErrno goes through FromErrno, which sorts the number with CauseOf. The
 * constructor joins path and reason for what() but also keeps the reason alone, so a caller can
 * wrap it again for another path without stacking prefixes.
 */
#include "platform/core/file_exception.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace {

CFileException::Cause CauseOf(int osError) {
  switch (osError) {
    case ENOENT: return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return CFileException::badPath;
    case EMFILE:
    case ENFILE: return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return CFileException::accessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return CFileException::diskFull;
    case ESPIPE: return CFileException::badSeek;
    case EIO: return CFileException::hardIO;
    default: return CFileException::genericException;
  }
}

std::string Describe(const std::filesystem::path& path, const std::string& reason) {
  return path.empty() ? reason : path.string() + ": " + reason;
}

}  // namespace

// The base is built before the members, so Describe reads path and reason before they are moved
// from.
CFileException::CFileException(Cause cause, int osError, std::filesystem::path path, std::string reason)
    : std::runtime_error(Describe(path, reason)),
      m_cause(cause),
      m_lOsError(osError),
      m_strFileName(std::move(path)),
      m_strReason(std::move(reason)) {}

CFileException CFileException::FromErrno(int osError, const std::filesystem::path& path) {
  return CFileException(CauseOf(osError), osError, path, std::system_category().message(osError));
}

void CFileException::ThrowErrno(int osError, const std::filesystem::path& path) {
  throw FromErrno(osError, path);
}
