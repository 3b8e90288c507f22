/*
 * Finds the file a path leads to and decides whether it may be written. ResolveFilePath follows
 * links itself, one per pass, because the file at the end may not exist yet; its result is the
 * path to give ExamineFileTarget. ResolveFolderPath keeps the last name and falls back where the
 * other would throw.
 */
#include "platform/core/file_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/file_exception.h"

namespace fs = std::filesystem;

namespace {

// The system gives up after 40 links in one lookup; so do we.
constexpr int kMaxLinks = 40;

[[noreturn]] void Fail(const std::error_code& ec, const fs::path& path) {
  CFileException::ThrowErrno(ec.value() != 0 ? ec.value() : ENOENT, path);
}

bool IsLink(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A bare name such as "a.txt" has an empty parent; "." makes it the current folder, which the
// system calls accept.
fs::path FolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

fs::path ResolveFilePath(const fs::path& input) {
  if (input.empty()) CFileException::ThrowErrno(ENOENT, input);
  fs::path path = input;
  // The first pass takes the path as given, so 40 links can be followed and a 41st ends in ELOOP.
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    std::error_code ec;
    const fs::path folder = fs::canonical(FolderOf(path), ec);
    if (ec) Fail(ec, input);
    const fs::path name = path.filename();
    if (name.empty() || name == "." || name == "..") {
      // The path names a folder; resolved whole, it is reported as one.
      const fs::path whole = fs::canonical(folder / name, ec);
      if (ec) Fail(ec, input);
      return whole;
    }
    path = folder / name;
    if (!IsLink(path)) return path;
    const fs::path link = fs::read_symlink(path, ec);
    if (ec) Fail(ec, input);
    // A relative link counts from the folder holding it: /a/b/x pointing to ../y becomes
    // /a/b/../y, and the next pass turns that into /a/y.
    path = link.is_absolute() ? link : folder / link;
  }
  CFileException::ThrowErrno(ELOOP, input);
}

fs::path ResolveFolderPath(const fs::path& input) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(input, ec);
  if (ec) return input;
  const fs::path name = absolute.filename();
  if (name.empty() || name == "." || name == "..") return absolute.lexically_normal();
  const fs::path folder = fs::weakly_canonical(FolderOf(absolute), ec);
  return ec ? absolute.lexically_normal() : folder / name;
}

bool NamesSameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  // Inode numbers are unique only within one device, so both must match.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

FileTargetState ExamineFileTarget(const fs::path& resolved) {
  FileTargetState state;
  const fs::path folder = FolderOf(resolved);
  // AT_EACCESS asks for the effective user, as open does; making a name in a folder takes both
  // write and search permission.
  state.bFolderWritable = ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  struct stat st {};
  if (::stat(resolved.c_str(), &st) != 0) {
    // A missing file is no error: bExists stays false, while bFolderWritable already holds its
    // answer.
    if (errno == ENOENT) return state;
    CFileException::ThrowErrno(errno, resolved);
  }
  if (S_ISDIR(st.st_mode)) CFileException::ThrowErrno(EISDIR, resolved);
  if (!S_ISREG(st.st_mode)) {
    throw CFileException(CFileException::accessDenied, 0, resolved, "Not a regular file");
  }
  // The rename that replaces a file needs only the folder's permission; the
  // file's own protection is the user's word, so it is asked here.
  if (::faccessat(AT_FDCWD, resolved.c_str(), W_OK, AT_EACCESS) != 0) {
    CFileException::ThrowErrno(errno, resolved);
  }
  state.bExists = true;
  state.mode = st.st_mode & 07777;
  state.uid = st.st_uid;
  state.gid = st.st_gid;
  state.links = st.st_nlink;
  return state;
}
