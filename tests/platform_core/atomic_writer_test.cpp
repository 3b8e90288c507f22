// The safe writer: a file is replaced whole or not at all, keeps what it was
// (mode, owner, links), and files the user protected are left alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/core/atomic_file_writer.h"
#include "platform/core/temporary_files.h"
#include "unprivileged.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Writes text to target through the writer; "" when done, else the reason.
std::string Replace(const fs::path& target, const std::string& text) {
  try {
    AtomicFileWriter writer(target);
    writer.File().Write(text.data(), UINT(text.size()));
    writer.Commit();
    return "";
  } catch (const CFileException& e) {
    return e.GetErrorMessage();
  }
}

// A process id that was in use a moment ago and is free now.
pid_t GonePid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

class AtomicWriterTest : public testing::Test {
 protected:
  void SetUp() override { m_dir = MakeUnprivilegedFolder(testing::UnitTest::GetInstance()->current_test_info()->name()); }
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(m_dir)) {
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(m_dir);
  }

  fs::path m_dir;
};

TEST_F(AtomicWriterTest, CommitReplacesTheTargetAndKeepsItsModeAndOwner) {
  const fs::path p = m_dir / "note.qin";
  Spit(p, "old");
  ::chmod(p.c_str(), 0640);
  GiveToUnprivileged(p);  // as root: another user's file, whose owner must stay
  struct stat before {};
  ASSERT_EQ(::stat(p.c_str(), &before), 0);
  {
    AtomicFileWriter w(p);
    EXPECT_EQ(w.TemporaryPath().parent_path(), m_dir);
    w.File().Write("brand new", 9);
    EXPECT_EQ(Slurp(p), "old");
    w.Commit();
    EXPECT_TRUE(w.IsCommitted());
  }
  EXPECT_EQ(Slurp(p), "brand new");
  struct stat after {};
  ASSERT_EQ(::stat(p.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a rename, not written over";
  EXPECT_EQ(Names(m_dir), std::set<std::string>{"note.qin"});

  EXPECT_EQ(Replace(m_dir / "fresh.svg", "<svg/>"), "");
  EXPECT_EQ(Slurp(m_dir / "fresh.svg"), "<svg/>");
}

TEST_F(AtomicWriterTest, AbandonLeavesTheTargetUntouched) {
  const fs::path p = m_dir / "note.qin";
  Spit(p, "precious");
  {
    AtomicFileWriter w(p);
    w.File().Write(std::string(200000, 'x').data(), 200000);
    EXPECT_EQ(Names(m_dir).size(), 2u);
  }  // destroyed without a commit
  EXPECT_EQ(Slurp(p), "precious");
  {
    AtomicFileWriter w(m_dir / "never.qin");
    w.File().Write("x", 1);
    w.Abandon();
    EXPECT_THROW(w.Commit(), CFileException);
  }
  EXPECT_EQ(Names(m_dir), std::set<std::string>{"note.qin"});
}

// Links in every place: the file that opening the name reaches is the one
// replaced, and every other name of it sees the new content.
TEST_F(AtomicWriterTest, LinksKeepPointingAtTheNewContent) {
  fs::create_directories(m_dir / "real" / "deep");
  Spit(m_dir / "real" / "note.qin", "old");
  fs::create_symlink("real/note.qin", m_dir / "link.qin");
  fs::create_symlink(m_dir / "real" / "deep", m_dir / "shortcut");
  fs::create_hard_link(m_dir / "real" / "note.qin", m_dir / "second.qin");

  EXPECT_EQ(Replace(m_dir / "link.qin", "via link"), "");
  EXPECT_TRUE(fs::is_symlink(m_dir / "link.qin"));
  EXPECT_EQ(Slurp(m_dir / "real" / "note.qin"), "via link");
  EXPECT_EQ(Slurp(m_dir / "second.qin"), "via link") << "the hard link lost its content";

  // shortcut/.. is real/, where the link leads, not the folder it sits in.
  EXPECT_EQ(Replace(m_dir / "shortcut" / ".." / "note.qin", "via dot-dot"), "");
  EXPECT_EQ(Slurp(m_dir / "second.qin"), "via dot-dot");
  EXPECT_FALSE(fs::exists(m_dir / "note.qin"));
  EXPECT_EQ(fs::hard_link_count(m_dir / "second.qin"), 2u);
  EXPECT_EQ(Names(m_dir), (std::set<std::string>{"link.qin", "real", "second.qin", "shortcut"}));
  EXPECT_EQ(Names(m_dir / "real"), (std::set<std::string>{"deep", "note.qin"}));

  EXPECT_NE(Replace(m_dir / "nowhere" / "x.qin", "x"), "");
  EXPECT_EQ(Replace(m_dir / "real", "x"), "Is a directory");
}

TEST_F(AtomicWriterTest, NamesUpToTheSystemLimitCanBeWritten) {
  for (std::size_t length : {200u, 234u, 250u, 255u}) {
    const fs::path p = m_dir / (std::string(length - 4, 'n') + ".qin");
    Spit(p, "old");
    ASSERT_EQ(Slurp(p), "old") << length;
    EXPECT_EQ(Replace(p, "new"), "") << length;
    EXPECT_EQ(Slurp(p), "new") << length;
    fs::create_hard_link(p, m_dir / "other");
    EXPECT_EQ(Replace(p, "newer"), "") << "in place, with a backup of a long name: " << length;
    EXPECT_EQ(Slurp(m_dir / "other"), "newer") << length;
    fs::remove(m_dir / "other");
    fs::remove(p);
  }
  EXPECT_TRUE(fs::is_empty(m_dir));
}

// A write-protected file is refused even where the folder allows the rename;
// a writable file in a folder that does not is written in place. Checked as
// a user without the superuser's rights.
TEST_F(AtomicWriterTest, ProtectionIsTheUsersWord) {
  const std::string seen = RunUnprivileged([&] {
    std::string out;
    const fs::path locked = m_dir / "locked.qin";
    Spit(locked, "locked");
    ::chmod(locked.c_str(), 0444);
    out += "locked: " + Replace(locked, "new");
    out += " / " + Slurp(locked) + "\n";

    fs::create_directories(m_dir / "closed");
    const fs::path inside = m_dir / "closed" / "note.qin";
    Spit(inside, "a much longer old content");
    ::chmod(inside.c_str(), 0620);
    ::chmod((m_dir / "closed").c_str(), 0555);
    out += "in closed folder: " + Replace(inside, "new");
    out += " / " + Slurp(inside) + "\n";
    struct stat st {};
    ::stat(inside.c_str(), &st);
    out += "mode " + std::to_string(st.st_mode & 0777) + "\n";
    out += "new in closed folder: " + Replace(m_dir / "closed" / "other.qin", "x") + "\n";
    for (const std::string& name : Names(m_dir / "closed")) out += name + " ";
    return out;
  });
  EXPECT_EQ(seen,
            "locked: Permission denied / locked\n"
            "in closed folder:  / new\n"
            "mode " + std::to_string(0620) + "\n"
            "new in closed folder: Permission denied\n"
            "note.qin ");
  EXPECT_EQ(Names(m_dir), (std::set<std::string>{"closed", "locked.qin"}));
}

// A limit on the size of files makes a write fail half-way, as a full disk
// would: an error to report, not a signal that kills the program, and the
// old content stays, also for a file written in place.
TEST_F(AtomicWriterTest, AFileSizeLimitIsAWriteError) {
  const fs::path p = m_dir / "note.qin";
  Spit(p, "old content");
  fs::create_hard_link(p, m_dir / "linked.qin");
  Spit(m_dir / "single.qin", "single");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    rlimit small{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string big(1000, 'x');
    const bool failed = Replace(p, big) == "File too large" && Replace(m_dir / "single.qin", big) == "File too large";
    ::_exit(failed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Slurp(p), "old content");
  EXPECT_EQ(Slurp(m_dir / "linked.qin"), "old content");
  EXPECT_EQ(Slurp(m_dir / "single.qin"), "single");
  EXPECT_EQ(Names(m_dir), (std::set<std::string>{"linked.qin", "note.qin", "single.qin"}));
}

TEST_F(AtomicWriterTest, TemporaryFilesOfGoneProcessesAreRemoved) {
  const std::string gone = ".scrivlet-" + std::to_string(GonePid()) + "-0-1.tmp";
  const std::string running = ".scrivlet-1-0-1.tmp";  // init runs as long as we do
  const std::string locked = ".scrivlet-" + std::to_string(GonePid()) + "-0-2.tmp";
  for (const std::string& name : {gone, running, locked, std::string(".scrivlet-x.tmp"), std::string(".note.qin.tmp"),
                                  std::string("note.qin")}) {
    Spit(m_dir / name, "x");
  }
  // Held by someone whose process id we cannot see (another PID namespace).
  const int holder = ::open((m_dir / locked).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  EXPECT_EQ(Replace(m_dir / "note.qin", "new"), "");
  ::close(holder);
  EXPECT_EQ(Names(m_dir),
            (std::set<std::string>{running, locked, ".scrivlet-x.tmp", ".note.qin.tmp", "note.qin"}));
}

TEST_F(AtomicWriterTest, ASignalRemovesTheTemporaryFileAndEndsTheProcessByIt) {
  Spit(m_dir / "out.svg", "old");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    RemoveTemporaryFilesOnSignals();
    AtomicFileWriter writer(m_dir / "out.svg");
    writer.File().Write(std::string(100000, 'x').data(), 100000);
    writer.File().Flush();
    [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(Names(m_dir).size(), 2u);
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_EQ(Names(m_dir), std::set<std::string>{"out.svg"});
  EXPECT_EQ(Slurp(m_dir / "out.svg"), "old");
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
