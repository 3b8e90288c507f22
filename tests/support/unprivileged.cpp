/*
 * Runs a function in a forked child that has given up root, and brings its text back to the parent
 * through a pipe. The child drops its rights first, then runs the body, writes the result and
 * exits; the parent reads to the end and only then collects the child. The folder helpers hand
 * files to the same account that the child becomes, since both sides ask ChildAccount. For a
 * caller that is not root, dropping rights and changing owners do nothing.
 */
#include "unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace fs = std::filesystem;

namespace {

struct Account {
  uid_t uid;
  gid_t gid;
};

// The user the child becomes: nobody for root, the caller otherwise.
Account ChildAccount() {
  if (::geteuid() != 0) return Account{::geteuid(), ::getegid()};
  if (const passwd* pw = ::getpwnam("nobody")) return Account{pw->pw_uid, pw->pw_gid};
  return Account{65534, 65534};
}

bool DropPrivileges(std::string& why) {
  if (::geteuid() != 0) return true;
  const Account account = ChildAccount();
  // The user id goes last: once it is given up, the process may no longer change its groups.
  if (::setgroups(0, nullptr) != 0 || ::setgid(account.gid) != 0 || ::setuid(account.uid) != 0) {
    why = std::strerror(errno);
    return false;
  }
  // Root that could come back would make every check below meaningless.
  if (::setuid(0) == 0 || ::geteuid() == 0) {
    why = "the superuser's rights came back";
    return false;
  }
  return true;
}

// A pipe may take only part of the text in one write, so this goes on from where the last write
// stopped.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0 && errno != EINTR) return;
    if (n > 0) done += std::size_t(n);
  }
}

}  // namespace

std::string RunUnprivileged(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return std::string("child: no pipe: ") + std::strerror(errno);
  const pid_t pid = ::fork();
  if (pid < 0) return std::string("child: no fork: ") + std::strerror(errno);
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string why;
    int status = 0;
    std::string result;
    if (!DropPrivileges(why)) {
      result = "child: could not drop privileges: " + why;
      status = 2;
    } else {
      try {
        result = body();
      } catch (const std::exception& e) {
        result = std::string("child: threw: ") + e.what();
        status = 1;
      }
    }
    WriteAll(pipeFds[1], result);
    ::close(pipeFds[1]);
    // No destructors, no leak check: they belong to the parent.
    ::_exit(status);
  }
  ::close(pipeFds[1]);
  // Reading comes before waitpid because a child with more text than the pipe holds blocks until
  // someone reads; waiting first would hang both.
  std::string result;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.append(buffer, std::size_t(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The exit status itself is not reported, as the text already carries a failure; only death by a
  // signal needs adding, with whatever was written before it.
  if (WIFSIGNALED(status)) return "child: killed by signal " + std::to_string(WTERMSIG(status)) + " after: " + result;
  return result;
}

fs::path MakeUnprivilegedFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("scrivlet-" + name + "-" + std::to_string(::getpid()));
  // A process id can come round again, so a folder left by an earlier run is cleared first.
  fs::remove_all(folder);
  fs::create_directories(folder);
  GiveToUnprivileged(folder);
  return folder;
}

void GiveToUnprivileged(const fs::path& path) {
  if (::geteuid() != 0) return;
  const Account account = ChildAccount();
  [[maybe_unused]] int ignored = ::lchown(path.c_str(), account.uid, account.gid);
  // symlink_status looks at the link itself, so a link to a folder changes owner but is not walked
  // into.
  if (fs::is_directory(fs::symlink_status(path))) {
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
      ignored = ::lchown(entry.path().c_str(), account.uid, account.gid);
    }
  }
}
