/*
 * Saves a note's unsaved state as one byte record and lets a later program pick up what an ended
 * one left. A RecoveryInstance reserves a name through its lock file and then writes its record
 * under that name. ClaimOrphanedCopies tries the locks of the other records and returns those it
 * gets as OrphanedCopy objects to read, adopt or discard. The flock lives with the open
 * descriptor, so the system drops it even when a program is killed.
 */
#include "platform/core/recovery_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/core/atomic_file_writer.h"
#include "platform/core/file_exception.h"

namespace fs = std::filesystem;

namespace {

// "SCRIVREC" and a version byte, then little-endian fields: u32 path
// length, path, u32 title length, title, i64 time, u8 1 when the file's
// identity follows (u64 device, inode, size, i64 modification time in ns,
// u64 hash), u64 note length, note.
constexpr char kMagic[] = "SCRIVREC\x01";
// Leaves out the string's closing zero: 8 letters and the version byte make 9.
constexpr std::size_t kMagicSize = sizeof kMagic - 1;
constexpr char kCopySuffix[] = ".recovery";
constexpr char kLockSuffix[] = ".lock";

// Writes the lowest byte first whatever the machine's own order: 0x0102 in 4 bytes becomes 02 01
// 00 00.
void PutNumber(std::vector<BYTE>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(BYTE(value >> (8 * i)));
}

// Walks over the bytes and refuses a step that would pass their end. m_pos stays at or below the
// size, so the subtractions in the checks cannot wrap. It holds a reference, so the vector must
// outlive it.
class Reader {
 public:
  explicit Reader(const std::vector<BYTE>& bytes) : m_bytes(bytes) {}
  bool Number(std::uint64_t& value, int bytes) {
    if (m_bytes.size() - m_pos < std::size_t(bytes)) return false;
    value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t(m_bytes[m_pos++]) << (8 * i);
    return true;
  }
  bool Text(std::string& text, std::uint64_t size) {
    // Compares with what is left instead of adding to m_pos, so a huge length from a damaged file
    // cannot overflow the sum.
    if (m_bytes.size() - m_pos < size) return false;
    text.assign(m_bytes.begin() + std::ptrdiff_t(m_pos), m_bytes.begin() + std::ptrdiff_t(m_pos + size));
    m_pos += size;
    return true;
  }
  bool Rest(std::vector<BYTE>& out, std::uint64_t size) {
    if (m_bytes.size() - m_pos != size) return false;  // cut short or grown: not a copy we wrote
    out.assign(m_bytes.begin() + std::ptrdiff_t(m_pos), m_bytes.end());
    return true;
  }
  bool Skip(std::size_t size) {
    if (m_bytes.size() - m_pos < size) return false;
    m_pos += size;
    return true;
  }

 private:
  const std::vector<BYTE>& m_bytes;
  std::size_t m_pos = 0;
};

bool EndsWith(const std::string& text, const char* suffix) {
  // The text must be longer than the suffix, so a file named just ".recovery" does not count.
  const std::size_t n = std::strlen(suffix);
  return text.size() > n && text.compare(text.size() - n, n, suffix) == 0;
}

// Opens (creating) and locks a lock file without waiting; -1 when another
// program holds it or it cannot be opened.
int LockWithoutWaiting(const fs::path& lock) {
  // O_CREAT lets a copy whose lock file has vanished be locked all the same; O_NOFOLLOW refuses a
  // symbolic link under that name.
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A process id can come round again while an old copy still lies in the folder; the random part,
// below 2^24, makes a clash unlikely.
std::string InstanceName() {
  std::random_device seed;
  return std::to_string(::getpid()) + "-" + std::to_string(seed() & 0xFFFFFF);
}

}  // namespace

std::vector<BYTE> EncodeRecoveryCopy(const RecoveryCopy& copy) { return EncodeRecoveryCopy(copy, copy.note); }

std::vector<BYTE> EncodeRecoveryCopy(const RecoveryCopy& copy, const std::vector<BYTE>& note) {
  std::vector<BYTE> out(kMagic, kMagic + kMagicSize);
  // 32 covers the 25 bytes of fixed fields of a record without a file identity; an identity adds
  // 40, and the vector may then grow once more.
  out.reserve(out.size() + 32 + copy.strNotePath.size() + copy.strTitle.size() + note.size());
  PutNumber(out, copy.strNotePath.size(), 4);
  out.insert(out.end(), copy.strNotePath.begin(), copy.strNotePath.end());
  PutNumber(out, copy.strTitle.size(), 4);
  out.insert(out.end(), copy.strTitle.begin(), copy.strTitle.end());
  PutNumber(out, std::uint64_t(copy.nSavedAt), 8);
  PutNumber(out, copy.disk ? 1 : 0, 1);
  if (copy.disk) {
    PutNumber(out, copy.disk->stamp.device, 8);
    PutNumber(out, copy.disk->stamp.inode, 8);
    PutNumber(out, copy.disk->stamp.size, 8);
    PutNumber(out, std::uint64_t(copy.disk->stamp.modifiedNs), 8);
    PutNumber(out, copy.disk->hash, 8);
  }
  PutNumber(out, note.size(), 8);
  out.insert(out.end(), note.begin(), note.end());
  return out;
}

// Reads the fields in the order EncodeRecoveryCopy writes them and gives up at the first that does
// not fit. The note comes last and must fill the remaining bytes exactly, so a record with a cut
// or lengthened tail is refused.
std::optional<RecoveryCopy> DecodeRecoveryCopy(const std::vector<BYTE>& bytes) {
  if (bytes.size() < kMagicSize || !std::equal(kMagic, kMagic + kMagicSize, bytes.begin())) return std::nullopt;
  Reader reader(bytes);
  reader.Skip(kMagicSize);
  RecoveryCopy copy;
  std::uint64_t size = 0, time = 0;
  std::uint64_t hasDisk = 0;
  if (!reader.Number(size, 4) || !reader.Text(copy.strNotePath, size) || !reader.Number(size, 4) ||
      !reader.Text(copy.strTitle, size) || !reader.Number(time, 8) || !reader.Number(hasDisk, 1) || hasDisk > 1) {
    return std::nullopt;
  }
  if (hasDisk == 1) {
    FileIdentity disk;
    std::uint64_t modified = 0;
    if (!reader.Number(disk.stamp.device, 8) || !reader.Number(disk.stamp.inode, 8) ||
        !reader.Number(disk.stamp.size, 8) || !reader.Number(modified, 8) || !reader.Number(disk.hash, 8)) {
      return std::nullopt;
    }
    disk.stamp.modifiedNs = std::int64_t(modified);
    copy.disk = disk;
  }
  if (!reader.Number(size, 8) || !reader.Rest(copy.note, size)) {
    return std::nullopt;
  }
  copy.nSavedAt = std::int64_t(time);
  return copy;
}

fs::path RecoveryFolder(const std::string& strRegistryKey) {
  const char* state = std::getenv("XDG_STATE_HOME");
  fs::path base;
  // A relative XDG_STATE_HOME is ignored, as the XDG rules ask; it would make the folder depend on
  // the working directory.
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home != nullptr && *home != '\0' ? home : "/") / ".local" / "state";
  }
  return base / strRegistryKey / "recovery";
}

RecoveryInstance::RecoveryInstance(fs::path folder) : m_folder(std::move(folder)) {
  std::error_code error;
  fs::create_directories(m_folder, error);
  if (error) CFileException::ThrowErrno(error.value(), m_folder);
  ::chmod(m_folder.c_str(), 0700);  // copies of the user's notes are the user's alone
  // Tries up to 20 names. A throw from here leaves no descriptor open, which matters because the
  // destructor does not run for a constructor that throws.
  for (int attempt = 0; attempt < 20 && m_lockFd < 0; ++attempt) {
    const std::string name = InstanceName();
    m_lock = m_folder / (name + kLockSuffix);
    m_copy = m_folder / (name + kCopySuffix);
    // O_EXCL makes creating the file the test for a free name: when it exists already, another
    // name is drawn.
    const int fd = ::open(m_lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      CFileException::ThrowErrno(errno, m_lock);
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    m_lockFd = fd;
  }
  if (m_lockFd < 0) CFileException::ThrowErrno(EEXIST, m_lock);
}

RecoveryInstance::~RecoveryInstance() {
  // Closing the descriptor gives up the lock but leaves both files, so a remaining copy can be
  // claimed by the next program.
  if (m_lockFd >= 0) ::close(m_lockFd);
}

void RecoveryInstance::Write(const std::vector<BYTE>& bytes) {
  AtomicFileWriter writer(m_copy);
  writer.File().Write(bytes.data(), UINT(bytes.size()));
  writer.Commit();
}

void RecoveryInstance::Remove() { ::unlink(m_copy.c_str()); }

void RecoveryInstance::RemoveAll() {
  // The copy goes before its lock file. The other way round, another program could create the lock
  // anew and claim a copy that is about to vanish.
  Remove();
  ::unlink(m_lock.c_str());
}

OrphanedCopy::OrphanedCopy(fs::path copy, fs::path lock, int lockFd)
    : m_copy(std::move(copy)), m_lock(std::move(lock)), m_lockFd(lockFd) {}

OrphanedCopy::OrphanedCopy(OrphanedCopy&& other) noexcept
    : m_copy(std::move(other.m_copy)), m_lock(std::move(other.m_lock)), m_lockFd(other.m_lockFd) {
  // The lock now belongs to the new object; without this the old one's destructor would close the
  // descriptor and unlock the copy.
  other.m_lockFd = -1;
}

OrphanedCopy::~OrphanedCopy() {
  if (m_lockFd >= 0) ::close(m_lockFd);
}

std::optional<RecoveryCopy> OrphanedCopy::Read() const {
  std::ifstream in(m_copy, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return DecodeRecoveryCopy(bytes);
}

void OrphanedCopy::Discard() {
  ::unlink(m_copy.c_str());
  ::unlink(m_lock.c_str());
}

bool OrphanedCopy::AdoptInto(const RecoveryInstance& instance) {
  // The rename replaces a copy the instance already has. The old lock file goes only afterwards,
  // so a failed rename leaves the orphan as it was, still locked.
  if (::rename(m_copy.c_str(), instance.CopyPath().c_str()) != 0) return false;
  ::unlink(m_lock.c_str());
  return true;
}

// Collects the names first, then locks copies from oldest to newest, then clears leftover lock
// files. A copy whose lock is held elsewhere is passed over. The returned objects keep their
// locks, so the caller decides about a copy while holding it.
std::vector<OrphanedCopy> ClaimOrphanedCopies(const RecoveryInstance& self) {
  struct Found {
    fs::path copy;
    fs::file_time_type time;
  };
  std::vector<Found> found;
  std::vector<fs::path> locks;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(self.Folder(), error)) {
    const std::string name = entry.path().filename().string();
    if (EndsWith(name, kCopySuffix) && entry.path() != self.CopyPath()) {
      // If the time cannot be read, last_write_time gives the smallest value, and the copy sorts
      // first.
      found.push_back({entry.path(), entry.last_write_time(error)});
    } else if (EndsWith(name, kLockSuffix)) {
      locks.push_back(entry.path());
    }
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
  std::vector<OrphanedCopy> claimed;
  for (const Found& f : found) {
    fs::path lock = f.copy;
    // Swaps the last extension: "12-345.recovery" leads to "12-345.lock".
    lock.replace_extension(kLockSuffix);
    const int fd = LockWithoutWaiting(lock);
    if (fd >= 0) claimed.emplace_back(f.copy, lock, fd);
  }
  // Locks of programs that are gone and left no copy.
  for (const fs::path& lock : locks) {
    fs::path copy = lock;
    copy.replace_extension(kCopySuffix);
    // A lock file with a copy beside it stays, since it belongs to a running program or to a copy
    // claimed above.
    if (fs::exists(copy, error)) continue;
    // This program's own lock file is in the list too while it has no copy. flock also conflicts
    // between two opens in one process, so a held lock makes this fail and the file stays.
    const int fd = LockWithoutWaiting(lock);
    if (fd >= 0) {
      ::unlink(lock.c_str());
      ::close(fd);
    }
  }
  return claimed;
}
