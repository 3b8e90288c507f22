#include "platform/core/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "platform/core/file_exception.h"

namespace fs = std::filesystem;

namespace {

constexpr char kPrefix[] = ".scrivlet-";
constexpr char kSuffix[] = ".tmp";

// Names a signal handler may unlink. A slot is written only while it is
// claimed (1) and read by the handler only once it is ready (2); atomics
// without locks are safe to read from a handler.
struct Slot {
  std::atomic<int> state{0};
  char path[PATH_MAX]{};
};
constexpr int kSlots = 32;
// Initialised as the program is loaded, to zero: touching the slots at
// start-up would cost every command 32 page faults.
constinit Slot g_slots[kSlots];

void Register(const fs::path& name) {
  const std::string& text = name.native();
  if (text.size() >= PATH_MAX) return;
  for (Slot& slot : g_slots) {
    int expected = 0;
    if (slot.state.compare_exchange_strong(expected, 1)) {
      std::memcpy(slot.path, text.c_str(), text.size() + 1);
      slot.state.store(2);
      return;
    }
  }
}

void OnSignal(int sig) {
  for (Slot& slot : g_slots) {
    if (slot.state.load() == 2) ::unlink(slot.path);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// ".scrivlet-PID-..." gives PID; 0 for names that are not ours.
pid_t OwnerOf(const char* name) {
  const std::size_t prefix = sizeof kPrefix - 1, suffix = sizeof kSuffix - 1;
  const std::size_t length = std::strlen(name);
  if (length <= prefix + suffix || std::strncmp(name, kPrefix, prefix) != 0 ||
      std::strcmp(name + length - suffix, kSuffix) != 0) {
    return 0;
  }
  long pid = 0;
  const char* p = name + prefix;
  for (; *p >= '0' && *p <= '9' && pid < 100000000; ++p) pid = pid * 10 + (*p - '0');
  return *p == '-' ? pid_t(pid) : 0;
}

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

sigset_t BlockCleanupSignals() {
  sigset_t block, previous;
  sigemptyset(&block);
  for (int sig : kCleanupSignals) sigaddset(&block, sig);
  ::pthread_sigmask(SIG_BLOCK, &block, &previous);
  return previous;
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

int CreateTemporaryFile(const fs::path& folder, mode_t mode, fs::path& name) {
  static std::atomic<unsigned> counter{0};
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string file = kPrefix;
    file += std::to_string(::getpid());
    file += '-';
    file += std::to_string(counter++);
    file += '-';
    file += std::to_string(seed() & 0xFFFFFF);
    file += kSuffix;
    name = folder / file;
    // The signals that remove temporary files wait until the new file is
    // registered, so none can end the program between its creation and the
    // moment the handler knows it.
    const sigset_t previous = BlockCleanupSignals();
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    const int error = errno;
    if (fd >= 0) Register(name);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (fd >= 0) {
      // The lock tells a cleaner in another process (or another PID
      // namespace) that this file is still being written.
      ::flock(fd, LOCK_EX | LOCK_NB);
      return fd;
    }
    if (error != EEXIST) CFileException::ThrowErrno(error, name);
  }
  CFileException::ThrowErrno(EEXIST, name);
}

void ForgetTemporaryFile(const fs::path& name) {
  for (Slot& slot : g_slots) {
    int expected = 2;
    if (slot.state.load() == 2 && name.native() == slot.path && slot.state.compare_exchange_strong(expected, 1)) {
      slot.state.store(0);
      return;
    }
  }
}

int RemoveStaleTemporaryFiles(const fs::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  const pid_t self = ::getpid();
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = OwnerOf(entry->d_name);
    if (owner <= 0 || owner == self || !ProcessIsGone(owner)) continue;
    const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  ::closedir(dir);
  return removed;
}

void RemoveTemporaryFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kCleanupSignals) {
    struct sigaction previous {};
    // A signal the caller's parent told us to ignore stays ignored.
    if (::sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &action, nullptr);
  }
}

void TreatFileSizeLimitAsWriteError() {
  // Only the default action, which kills, is replaced; a handler of the
  // program's own stays.
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
}
