// The command line, run as the built program on temporary files.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/core/archive.h"
#include "platform/core/mem_file.h"
#include "storage/byte_stream.h"
#include "storage/note_svg.h"
#include "unprivileged.h"

namespace fs = std::filesystem;

namespace {

// What one run left behind: the exit status, or -1 when the shell did not exit normally, and the
// two output streams as bytes.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// How the program is run, besides its arguments.
struct RunWith {
  std::string pipeFrom = "";  // a file of the folder fed to standard input through a pipe
  std::string env = "";       // words for env(1) before the program: "-u DISPLAY", "LD_DEBUG=libs"
  std::string out = "";       // where standard output goes instead of being kept
  // As nobody when the tests run as root, so that file permissions hold.
  bool unprivileged = false;
};

// Gives each test a folder of its own and runs the built program inside it, so that the tests can
// use short relative file names. Spit puts files in, Scrivlet runs the program, and Slurp reads
// back what it wrote.
class Cli : public testing::Test {
 protected:
  // The folder belongs to the user the unprivileged checks run as.
  void SetUp() override {
    m_dir = MakeUnprivilegedFolder(std::string("cli-") + testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(m_dir)) {
      // A test may have taken the write permission off a folder, and its entries could then not be
      // deleted. The owner's rights are given back on meeting the folder, before the iterator goes
      // into it.
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(m_dir);
  }

  // Wraps a word in single quotes for the shell. A quote inside closes the quoting, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  static std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }

  // Builds one shell line and runs it: cd to the folder, then an optional cat into a pipe,
  // optional prefixes, the program and its quoted arguments, with both outputs redirected. The
  // pipe binds tighter than &&, so the cat runs in the test's folder too, and the status is that
  // of the program, the last command of the pipe.
  Outcome Scrivlet(const std::vector<std::string>& args, const RunWith& run = {}) {
    std::string cmd = "cd " + Quote(m_dir.string()) + " && ";
    if (!run.pipeFrom.empty()) cmd += "cat " + Quote(run.pipeFrom) + " | ";
    if (run.unprivileged && ::geteuid() == 0) cmd += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    // Left unquoted on purpose, as env may hold several words, such as two -u options; values with
    // spaces would be split.
    if (!run.env.empty()) cmd += "env " + run.env + " ";
    cmd += Quote(SCRIVLET_BIN);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(run.out.empty() ? (m_dir / ".out").string() : run.out) + " 2>" +
           Quote((m_dir / ".err").string());
    const int raw = std::system(cmd.c_str());
    // When run.out sends the output elsewhere, there is no .out file here: Slurp gives an empty
    // string and the removal below does nothing. Both files are removed so that tests which count
    // or list the folder's files do not see them.
    Outcome r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(m_dir / ".out"), Slurp(m_dir / ".err")};
    fs::remove(m_dir / ".out");
    fs::remove(m_dir / ".err");
    return r;
  }

  // A file that is missing or cannot be opened reads as an empty string, not as an error, so a
  // test that must tell the two apart asks fs::exists.
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Spit(const std::string& name, const std::string& bytes) {
    std::ofstream(m_dir / name, std::ios::binary) << bytes;
  }
  static std::string Bytes(const std::vector<BYTE>& v) { return std::string(v.begin(), v.end()); }

  fs::path m_dir;
};

// A small note with a path, a dot and a metadata entry worth escaping.
std::string SampleNote(bool metadata = true) {
  Note note;
  note.BeginStroke(Point{10, 20}, PenStyle{2, 0x800000, 0});
  note.AddPointToLast(Point{30, 40});
  // A stroke of one point is the dot. Its width of 60 sets the extent that the info and paper
  // tests expect: 100 + 60 = 160 wide and 50 + 60 = 110 high.
  note.BeginStroke(Point{100, 50}, PenStyle{60, 0x00FFFF, 1});
  note.m_nPaper = 1;
  note.m_dViewZoom = 0.5;
  note.m_ptViewScroll = Point{3, -4};
  // A quote, a backslash, a tab and a control character: each needs a different escape in the JSON
  // that info prints.
  if (metadata) note.AddMetadata(u"title", u"say \"hi\"\\\t\x01");
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  note.Store(ar, 3);
  ar.Close();
  return std::string(file.Data().begin(), file.Data().end());
}

// Loads the bytes and exports them inside the test process, as the reference for the program's own
// output. Load's outcome is not looked at, so for a damaged note this gives the image of whatever
// could be read.
std::string SvgOf(const std::string& bytes) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  Note note;
  note.Load(ar);
  // Collects the image in memory. Write returns the full count, which tells the exporter that
  // nothing was lost.
  struct Out : ByteStream {
    int Write(const char* b, unsigned n) override {
      text.append(b, n);
      return int(n);
    }
    std::string text;
  } out;
  ExportSvg(note, out);
  return out.text;
}

// Covers three ways to name the output: none, which puts n.svg beside n.qin; "-" for standard
// output; and a named file, with the option after the note and its value joined by an equals sign.
TEST_F(Cli, ExportWritesTheSvgBesideTheNote) {
  const std::string note = SampleNote();
  Spit("n.qin", note);
  Outcome r = Scrivlet({"export", "n.qin"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Slurp(m_dir / "n.svg"), SvgOf(note));

  r = Scrivlet({"export", "-o", "-", "n.qin"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, SvgOf(note));

  r = Scrivlet({"export", "n.qin", "--output=sub.svg", "--format", "svg"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Slurp(m_dir / "sub.svg"), SvgOf(note));
}

TEST_F(Cli, DamagedNotesExportWhatCouldBeRead) {
  // Without the title entry less follows the strokes, so a cut of five bytes gets as far as the
  // second one.
  std::string note = SampleNote(false);
  note.resize(note.size() - 5);  // into the second stroke's run
  Spit("d.qin", note);
  Outcome r = Scrivlet({"export", "d.qin", "-o", "d.svg"});
  // Status 3 means that a result was written from a damaged note; status 1 is for runs that
  // produced nothing.
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "scrivlet: Error: Error in note file - unexpected end of file\n");
  EXPECT_EQ(Slurp(m_dir / "d.svg"), SvgOf(note));
  EXPECT_NE(Slurp(m_dir / "d.svg").find("M 10 20"), std::string::npos);

  // The length is given because the bytes contain a zero, where a string made from the bare
  // literal would end. 0xC8 is 200, the same tag that the flood below repeats.
  Spit("t.qin", std::string("QIN\3\xC8\0", 6));
  r = Scrivlet({"info", "t.qin"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "scrivlet: Error: Error in note file\n");

  // A flood of damage is told once per kind of report, with its count.
  Spit("flood.qin", "QIN\3" + std::string(100000, char(200)));
  // Each of the 100000 bytes counts as one error, and none of them ends the note, so the reader
  // then runs into the end of the file. That is why a second line of another kind is expected
  // after the counted one.
  r = Scrivlet({"info", "flood.qin"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err,
            "scrivlet: Error: Error in note file (100000 times)\n"
            "scrivlet: Error: Error in note file - unexpected end of file\n");
}

// Wrong signature, too high a version and a missing file each give one line on standard error,
// nothing on standard output and status 1.
TEST_F(Cli, NothingDoneExitsOne) {
  Spit("x.qin", "QIX3");
  Spit("v.qin", "QIN\x09");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"export", "x.qin"}, "scrivlet: Can't load file: Unknown file format\n"},
      {{"info", "v.qin"},
       "scrivlet: Can't load file: Version number of the file is too high. Get a newer version of the program\n"},
      {{"upgrade", "x.qin"}, "scrivlet: Can't load file: Unknown file format\n"},
      {{"export", "missing.qin"}, "scrivlet: cannot read 'missing.qin': No such file or directory\n"},
  };
  for (const auto& c : cases) {
    Outcome r = Scrivlet(c.args);
    EXPECT_EQ(r.status, 1) << c.args[1];
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // A note that cannot be loaded must leave no empty image behind, and a failed upgrade must leave
  // its input as it was.
  EXPECT_FALSE(fs::exists(m_dir / "x.svg"));
  EXPECT_EQ(Slurp(m_dir / "x.qin"), "QIX3");
}

// A full disk behind standard output is a failed export, named as such, and
// nothing of the image is claimed written.
TEST_F(Cli, AFullStandardOutputIsReported) {
  Spit("n.qin", SampleNote());
  std::vector<std::string> formats{"svg"};
#ifdef SCRIVLET_WITH_PDF
  // Only builds with PDF support can get as far as writing one; in others the run would fail for a
  // different reason.
  formats.push_back("pdf");
#endif
  for (const std::string& format : formats) {
    SCOPED_TRACE(format);
    // /dev/full can be opened like any file but fails each write with "No space left on device",
    // so the error shows up only once the image is being written out.
    const std::string cmd = "cd " + Quote(m_dir.string()) + " && " + Quote(SCRIVLET_BIN) + " export n.qin -o - --format " +
                            format + " >/dev/full 2>" + Quote((m_dir / ".err").string());
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(Slurp(m_dir / ".err"), "scrivlet: cannot write to standard output: No space left on device\n");
    fs::remove(m_dir / ".err");
  }
}

TEST_F(Cli, NotesAreReadFromPipes) {
  const std::string note = SampleNote();
  Spit("n.qin", note);
  // A pipe has no size to ask for and cannot be rewound, so the note has to be read straight
  // through to its end.
  Outcome r = Scrivlet({"export", "/dev/stdin", "-o", "-"}, {.pipeFrom = "n.qin"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, SvgOf(note));
  r = Scrivlet({"info", "/dev/stdin", "--json"}, {.pipeFrom = "n.qin"});
  EXPECT_EQ(r.status, 0) << r.err;
  // rfind with position 0 can match only at the start, so this tests how the output begins.
  EXPECT_EQ(r.out.rfind("{\"version\":3,\"strokes\":2,", 0), 0u) << r.out;
}

// The files a user protected stay as they are, and the report gives the
// system's reason; a writable note in a folder that is not is upgraded in
// place. Run as a user without the superuser's rights.
TEST_F(Cli, ProtectedFilesAreNotReplaced) {
  Spit("n.qin", SampleNote());
  const std::string v1("QIN\1\1\0\0\0\3\0\0\0\x56\x34\x12\0\1\0\0\0\x0a\0\0\0\x14\0\0\0", 28);
  // The superuser is not held back by mode bits, so the chmod calls below would prove nothing as
  // root. The lambda creates the files, runs the program and gathers all results into one string,
  // which is compared as a whole afterwards.
  const std::string seen = RunUnprivileged([&] {
    Spit("locked.svg", "old svg");
    Spit("locked.png", "old png");
    Spit("locked.pdf", "old pdf");
    Spit("locked.qin", v1);
    // The folder around these files stays writable, and a rename into it could replace a read-only
    // file without any error. The refusals expected below therefore need a check of the file
    // itself, not only of the folder.
    for (const char* name : {"locked.svg", "locked.png", "locked.pdf", "locked.qin"}) ::chmod((m_dir / name).c_str(), 0444);
    // The opposite case: the files inside stay writable, but the folder allows no new names.
    // Existing files can then only be rewritten in place, without a temporary file beside them,
    // and new ones must fail.
    fs::create_directories(m_dir / "ro");
    Spit("ro/n.svg", "old");
    Spit("ro/old.qin", v1);
    ::chmod((m_dir / "ro").c_str(), 0555);
    std::string out;
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"export", "n.qin", "-o", "locked.svg"},
             {"export", "n.qin", "-o", "locked.png"},
             {"export", "n.qin", "-o", "locked.pdf"},
             {"upgrade", "locked.qin"},
             {"upgrade", "n.qin", "-o", "locked.qin"},
             {"export", "n.qin", "-o", "ro/n.svg"},
             {"export", "n.qin", "-o", "ro/new.svg"},
             {"export", "n.qin", "-o", "ro/new.pdf"},
             {"upgrade", "ro/old.qin"}}) {
      const Outcome r = Scrivlet(args);
      // Reports end with a newline and a successful run prints none, so a success shows up as a
      // bare "0 " in the joined text.
      out += std::to_string(r.status) + " " + r.err;
    }
    for (const char* name : {"locked.svg", "locked.png", "locked.pdf", "locked.qin", "ro/n.svg"}) out += Slurp(m_dir / name) + "|";
    out += Slurp(m_dir / "ro" / "old.qin").substr(0, 4) + "|";
    // Directory order is unspecified; the set sorts the names so that the text can be compared.
    // The list also shows that no temporary file stayed in the folder.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir / "ro")) names.insert(entry.path().filename().string());
    for (const std::string& name : names) out += name + " ";
    return out;
  });
  // The reference note is made anew here, possibly a minute later than n.qin, so the comparison
  // relies on the image not showing when a stroke was made.
  EXPECT_EQ(seen,
            "1 scrivlet: cannot write 'locked.svg': Permission denied\n"
            "1 scrivlet: cannot write 'locked.png': Permission denied\n"
            "1 scrivlet: cannot write 'locked.pdf': Permission denied\n"
            "1 scrivlet: cannot write 'locked.qin': Permission denied\n"
            "1 scrivlet: cannot write 'locked.qin': Permission denied\n"
            "0 "
            "1 scrivlet: cannot write 'ro/new.svg': Permission denied\n"
            "1 scrivlet: cannot write 'ro/new.pdf': Permission denied\n"
            "0 "
            "old svg|old png|old pdf|" + v1 + "|" + SvgOf(SampleNote()) + "|QIN\3|n.svg old.qin ");
}

// Interrupted half-way, an export removes its temporary file, leaves the old
// image and ends by the signal.
TEST_F(Cli, AnInterruptedExportLeavesNothingBehind) {
  // 64 strokes of 65535 points in a zigzag that nothing merges: an image of
  // tens of megabytes, long enough to be caught in the middle.
  std::string big("QIN\3\x0f", 5);
  for (int s = 0; s < 64; ++s) {
    // The count of 65535 as two bytes. With two bytes for each point a stroke takes 2 + 131070 =
    // 131072 bytes, and 64 of them make a note of about 8 MB.
    big += std::string("\xff\xff", 2);
    for (int i = 0; i < 65535; ++i) {
      big += char(i % 200);
      big += char(i % 2 == 0 ? 10 : 100);
    }
  }
  big += std::string("\0\0\0", 3);
  Spit("big.qin", big);
  Spit("big.svg", "old image");
  // The second round starts from what the first one left, so it needs big.svg to have survived the
  // first signal.
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    // The program is spawned directly, without the shell that Scrivlet uses: pid is then the
    // exporter itself, so the signal reaches it and waitpid reports how it ended, not how a shell
    // did.
    const std::string program = SCRIVLET_BIN;
    const std::string dir = m_dir.string();
    char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>("export"),
                    const_cast<char*>("big.qin"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Has the same effect as the cd in Scrivlet: big.qin and the image beside it are found in the
    // test's folder.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // The signals take their default action in the child whatever this test
    // program inherited: a shell's background job starts with SIGINT ignored,
    // and the exporter rightly keeps an ignored signal ignored.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The set of signals given above has no effect unless this flag is set as well.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, &attributes, args, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // Counts the names that begin with .scrivlet-, the prefix of the exporter's temporary files;
    // each comparison adds 0 or 1.
    auto temporaries = [&] {
      int n = 0;
      for (const auto& entry : fs::directory_iterator(m_dir)) n += entry.path().filename().string().rfind(".scrivlet-", 0) == 0;
      return n;
    };
    bool seen = false;
    // The temporary file shows that writing has begun; a signal sent before that would leave
    // nothing to clean up and prove little. The wait is at most 20000 steps of 500 microseconds,
    // about ten seconds plus the time for the listings.
    for (int i = 0; i < 20000 && !seen; ++i) {
      seen = temporaries() > 0;
      if (!seen) ::usleep(500);
    }
    ASSERT_TRUE(seen) << "the export never started writing";
    ::kill(pid, sig);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The process must die of the signal itself, not exit with a status of its own, so that its
    // parent can see it was interrupted. An export that finished before the signal arrived fails
    // here too.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_EQ(temporaries(), 0);
    EXPECT_EQ(Slurp(m_dir / "big.svg"), "old image");
  }
}

TEST_F(Cli, UsageErrorsExitTwo) {
  // Kept: the strokes carry the minute they are made in.
  const std::string note = SampleNote();
  Spit("n.qin", note);
  // A hard link is a second name for the same file, with no target to follow, so comparing paths
  // cannot reveal it; only the file's identity can.
  fs::create_hard_link(m_dir / "n.qin", m_dir / "same.svg");
  const std::vector<std::vector<std::string>> cases = {
      {"export"},
      {"export", "n.qin", "--bogus"},
      {"export", "n.qin", "--format", "gif"},
      {"export", "n.qin", "--format", "png", "--zoom", "0"},
      {"export", "n.qin", "--format", "png", "--zoom", "two"},
      {"export", "n.qin", "--zoom", "2"},
      {"export", "n.qin", "--format", "png", "--smooth", "--aliased"},
      {"export", "n.qin", "--aliased"},
      {"export", "n.qin", "-o"},
      {"export", "n.qin", "-o", "n.qin"},
      {"export", "n.qin", "--format", "pdf", "-o", "n.qin"},
      {"export", "n.qin", "--page", "a4"},
      {"export", "n.qin", "--format", "pdf", "--page", "a5"},
      {"export", "n.qin", "--paper", "--no-paper"},
      {"export", "n.qin", "--format", "png", "--no-paper"},
      {"export", "n.qin", "--paper=yes"},
      {"export", "n.qin", "-o", "same.svg"},  // another name of the note itself
      {"info", "n.qin", "other.qin"},
      {"info", "n.qin", "--json=yes"},
      {"upgrade", "n.qin", "-o", "-"},
      {"--frobnicate"},
      // A file name must say what the file holds.
      {"export", "n.qin", "-o", "out.xyz"},
      {"export", "n.qin", "-o", "out"},
      // A mistyped command is no note to open.
      {"exprot", "n.qin"},
      {"nfo", "--json", "n.qin"},
  };
  for (const auto& args : cases) {
    Outcome r = Scrivlet(args);
    EXPECT_EQ(r.status, 2) << args.back();
    // A wrong command line points to the help, which sets it apart from failures of the work
    // itself.
    EXPECT_NE(r.err.find("Try 'scrivlet --help'"), std::string::npos) << args.back();
  }
  // Checked once after all cases, several of which name the note as their own output: not one of
  // them may have altered it.
  EXPECT_EQ(Slurp(m_dir / "n.qin"), note);
  EXPECT_FALSE(fs::exists(m_dir / "out.xyz"));
  EXPECT_FALSE(fs::exists(m_dir / "out"));
}

TEST_F(Cli, AMistypedCommandIsToldTheNearestOne) {
  Spit("n.qin", SampleNote());
  // Two of the words have neighbouring letters swapped, "Info" differs only in case, and
  // "frobnicate" is close to no command, so it gets the whole list and no suggestion.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"exprot", "n.qin"}, "scrivlet: 'exprot' is not a command; did you mean 'export'?\n"},
      {{"Info", "n.qin"}, "scrivlet: 'Info' is not a command; did you mean 'info'?\n"},
      {{"upgarde", "n.qin", "-o", "x.qin"}, "scrivlet: 'upgarde' is not a command; did you mean 'upgrade'?\n"},
      {{"frobnicate", "n.qin"}, "scrivlet: 'frobnicate' is not a command (commands: export, info, upgrade)\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = Scrivlet(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.err, c.err + "Try 'scrivlet --help' for more information.\n");
  }
  // Explicit format: the user named both, so the name is theirs to choose.
  const Outcome r = Scrivlet({"export", "n.qin", "--format", "svg", "-o", "image.data"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Slurp(m_dir / "image.data"), SvgOf(SampleNote()));
}

TEST_F(Cli, TextsThatCannotBeWrittenFail) {
  Spit("n.qin", SampleNote());
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"--version"}, {"export", "--help"}, {"upgrade", "-h"}, {"info", "n.qin"}}) {
    // The output goes to the full device, so r.out is empty and only the status and the report can
    // be checked.
    const Outcome r = Scrivlet(args, {.out = "/dev/full"});
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_NE(r.err.find("scrivlet: cannot write"), std::string::npos) << args[0] << ": " << r.err;
  }
}

// The command line is a small program of its own: the window toolkit is
// loaded only when a window is to be opened, cairo (and the X and font
// libraries it brings) only for a PDF.
TEST_F(Cli, TheCommandsLoadNoWindowLibraries) {
  Spit("n.qin", SampleNote());
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"info", "n.qin"}, {"export", "n.qin", "-o", "n.svg"}, {"upgrade", "n.qin", "-o", "m.qin"}}) {
    // LD_DEBUG=libs makes the dynamic loader list on standard error the libraries it looks for and
    // initialises. Env sets it for the program alone, so the shell adds nothing to the text.
    const Outcome r = Scrivlet(args, {.env = "LD_DEBUG=libs"});
    EXPECT_EQ(r.status, 0) << args[0];
    // Without this check a silent loader would pass the test below, as no library name would be
    // found in an empty text.
    EXPECT_NE(r.err.find("calling init"), std::string::npos) << "the loader said nothing: " << r.err;
    for (const char* library : {"libQt", "libcairo", "libX11", "libfontconfig"}) {
      EXPECT_EQ(r.err.find(library), std::string::npos) << args[0] << " loads " << library;
    }
  }
}

TEST_F(Cli, WithoutADisplayTheWindowProgramSaysSoAndExitsOne) {
  // QT_QPA_PLATFORM is removed as well, since a value such as offscreen would let the toolkit
  // start without a display. The relative XDG_CONFIG_HOME keeps the run away from the settings of
  // whoever runs the tests.
  const Outcome r = Scrivlet({}, {.env = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME=cfg"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "scrivlet: cannot open the window: no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set)\n"
            "scrivlet: the commands export, info and upgrade work without a display; see scrivlet --help\n");
}

TEST_F(Cli, HelpAndVersion) {
  Outcome r = Scrivlet({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "scrivlet 0.4\n");
  // Help that was asked for goes to standard output with status 0, with or without a command
  // before it.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"export", "--help"}, {"info", "-h"}}) {
    r = Scrivlet(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Usage: scrivlet"), std::string::npos);
  }
}

TEST_F(Cli, InfoDescribesTheNote) {
  Spit("n.qin", SampleNote());
  Outcome r = Scrivlet({"info", "--json", "n.qin"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "{\"version\":3,\"strokes\":2,\"points\":3,\"extent\":[160,110],"
            "\"paper\":{\"kind\":1,\"name\":\"lines\",\"colour\":\"#ffffff\",\"lines\":\"#0080ff\",\"spacing\":40,"
            "\"width\":1},"
            "\"metadata\":[[\"title\",\"say \\\"hi\\\"\\\\\\t\\u0001\"],[\"application\",\"Brindlewick Scrivlet 0.4\"]],"
            "\"zoom\":0.5,\"scroll\":[3,-4]}\n");
  r = Scrivlet({"info", "n.qin"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("strokes: 2\npoints: 3\nextent: 160 x 110\n"), std::string::npos);
  EXPECT_NE(r.out.find("  application: Brindlewick Scrivlet 0.4\n"), std::string::npos);
}

TEST_F(Cli, UpgradeRewritesAsVersionThree) {
  // A version-1 note: one stroke of width 3 with two points.
  const std::string v1("QIN\1\1\0\0\0\3\0\0\0\x56\x34\x12\0\2\0\0\0\x0a\0\0\0\x14\0\0\0\x1e\0\0\0\x28\0\0\0", 36);
  Spit("old.qin", v1);
  Outcome r = Scrivlet({"upgrade", "old.qin", "-o", "new.qin"});
  EXPECT_EQ(r.status, 0);
  // With another output named, the input must keep its old bytes; only the run without -o below
  // replaces it.
  EXPECT_EQ(Slurp(m_dir / "old.qin"), v1);
  const std::string upgraded = Slurp(m_dir / "new.qin");
  ASSERT_GT(upgraded.size(), 4u);
  EXPECT_EQ(upgraded.substr(0, 4), std::string("QIN\3"));
  // The two versions store strokes differently, so the images are compared, not the bytes.
  EXPECT_EQ(SvgOf(upgraded), SvgOf(v1));

  r = Scrivlet({"upgrade", "old.qin"});
  EXPECT_EQ(r.status, 0);
  // Both ways of upgrading must give the same bytes, so the result may not depend on the output's
  // name or on the time of the run.
  EXPECT_EQ(Slurp(m_dir / "old.qin"), upgraded);
  // The two are old.qin and new.qin; Scrivlet has already removed its own capture files.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);  // no temporary left
}

TEST_F(Cli, DamagedNotesAreNeverUpgradedInPlace) {
  std::string damaged = SampleNote();
  damaged.back() = char(200);  // an unknown tag instead of the end
  Spit("d.qin", damaged);
  Outcome r = Scrivlet({"upgrade", "d.qin"});
  // Status 1 and not 3, because nothing was written: replacing the only copy would lose whatever
  // the reader could not make out.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("scrivlet: Error: Error in note file\n"), std::string::npos);
  EXPECT_EQ(Slurp(m_dir / "d.qin"), damaged);

  // An output that names the note itself, by another spelling or a link, is in place too.
  fs::create_symlink("d.qin", m_dir / "link.qin");
  // Three more names for the same file: a path with a dot, a symbolic link and the absolute path.
  // Comparing the words as typed would miss them all.
  for (const std::string& out : std::vector<std::string>{"./d.qin", "link.qin", (m_dir / "d.qin").string()}) {
    r = Scrivlet({"upgrade", "d.qin", "-o", out});
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_EQ(Slurp(m_dir / "d.qin"), damaged) << out;
  }

  // A separate output is allowed, since the damaged original stays, and status 3 still tells that
  // something is missing from the copy.
  r = Scrivlet({"upgrade", "d.qin", "-o", "kept.qin"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(Slurp(m_dir / "kept.qin").substr(0, 4), std::string("QIN\3"));
  EXPECT_EQ(SvgOf(Slurp(m_dir / "kept.qin")), SvgOf(damaged));

  // A version-1 note whose counts run past its end is damaged too, though
  // the window reads it without a word.
  const std::string cut("QIN\1\2\0\0\0\3\0\0\0\x56\x34\x12\0\2\0\0\0\x0a\0\0\0\x14\0\0\0\x1e\0\0\0\x28\0\0\0", 36);
  // These are the bytes of the version-1 note in the upgrade test except for the first count, 2 in
  // place of 1, so the file ends where a second stroke should begin.
  Spit("v1.qin", cut);
  r = Scrivlet({"upgrade", "v1.qin"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "scrivlet: Error: Error in note file - unexpected end of file\n"
            "scrivlet: 'v1.qin' is damaged and was left as it is; use -o to write what could be read\n");
  EXPECT_EQ(Slurp(m_dir / "v1.qin"), cut);
  r = Scrivlet({"upgrade", "v1.qin", "-o", "v1-kept.qin"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(SvgOf(Slurp(m_dir / "v1-kept.qin")), SvgOf(cut));
  // The first stroke is really there, so the comparison above is not one between two empty images.
  EXPECT_NE(SvgOf(cut).find("M 10 20"), std::string::npos);
}

TEST_F(Cli, PngExport) {
  Spit("n.qin", SampleNote());
  Outcome r = Scrivlet({"export", "n.qin", "--format", "png", "--zoom", "2"});
#ifdef SCRIVLET_WITH_PNG
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Slurp(m_dir / "n.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
  // No format is given here: it follows from the ending of the output's name, whatever its case.
  r = Scrivlet({"export", "n.qin", "-o", "pic.PNG"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Slurp(m_dir / "pic.PNG").substr(0, 4), std::string("\x89PNG"));
  // Smooth ink unless asked for whole pixels.
  ASSERT_EQ(Scrivlet({"export", "n.qin", "-o", "smooth.png", "--smooth"}).status, 0);
  ASSERT_EQ(Scrivlet({"export", "n.qin", "-o", "aliased.png", "--aliased"}).status, 0);
  // pic.PNG was written with no ink option, so equal bytes show that smooth is the default. This
  // needs the encoder to give the same bytes for the same image.
  EXPECT_EQ(Slurp(m_dir / "smooth.png"), Slurp(m_dir / "pic.PNG"));
  EXPECT_NE(Slurp(m_dir / "aliased.png"), Slurp(m_dir / "smooth.png"));
  EXPECT_EQ(Slurp(m_dir / "aliased.png").substr(0, 4), std::string("\x89PNG"));
#else
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "scrivlet: PNG export not available\n");
#endif
}

// Returns what the pdfinfo tool prints, including its error messages, so that a failing check can
// show them. If the pipe cannot be opened the result is empty, and the searches in the test then
// fail.
std::string PdfInfo(const fs::path& pdf) {
  std::string out;
  FILE* pipe = ::popen(("pdfinfo '" + pdf.string() + "' 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[1024];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

TEST_F(Cli, PdfExport) {
  Spit("n.qin", SampleNote());
  // Without --page the page fits the ink. Its width is 160 - 8 + 2 * 20 = 192 units, or 144 points
  // at 0.75 each, and its height is 110 + 10 + 2 * 20 = 160 units, or 120 points.
  Outcome r = Scrivlet({"export", "n.qin", "--format", "pdf"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Slurp(m_dir / "n.pdf").substr(0, 5), "%PDF-");
  // The ink 8..160 x -10..110 and a margin of 20 units, 0.75 pt each.
  EXPECT_NE(PdfInfo(m_dir / "n.pdf").find("Page size:       144 x 120 pts"), std::string::npos)
      << PdfInfo(m_dir / "n.pdf");

  r = Scrivlet({"export", "n.qin", "-o", "a4.PDF", "--page", "A4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string info = PdfInfo(m_dir / "a4.PDF");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << info;

  // Letter paper is 8.5 by 11 inches, at 72 points an inch 612 by 792. The file goes through
  // standard output and is saved again, as pdfinfo is given a path.
  r = Scrivlet({"export", "n.qin", "--format=pdf", "--page=letter", "--no-paper", "-o", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 5), "%PDF-");
  Spit("out.pdf", r.out);
  EXPECT_NE(PdfInfo(m_dir / "out.pdf").find("612 x 792 pts (letter)"), std::string::npos);
}

TEST_F(Cli, SvgWithoutPaperUnlessAsked) {
  const std::string note = SampleNote();
  Spit("n.qin", note);
  ASSERT_EQ(Scrivlet({"export", "n.qin", "--no-paper"}).status, 0);
  // SvgOf exports without paper, so equal bytes here mean that --no-paper only spells out the
  // default.
  EXPECT_EQ(Slurp(m_dir / "n.svg"), SvgOf(note));
  Outcome r = Scrivlet({"export", "n.qin", "--paper", "-o", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  // With --paper the image gains a ground as large as the note's extent, 160 by 110, and ruling
  // lines across that width, the first at height 0.
  EXPECT_NE(r.out, SvgOf(note));
  EXPECT_NE(r.out.find("\t<rect x=\"0\" y=\"0\" width=\"160\" height=\"110\" style=\"fill:#ffffff;stroke:none\"/>"),
            std::string::npos);
  EXPECT_NE(r.out.find("d=\"M 0 0 H 160\"/>"), std::string::npos) << "the lines paper's ruling";
}

// An empty result means that the command line has nothing to do itself and the caller should open
// the window. That holds for no arguments, for a note's name and for toolkit options.
TEST(CommandLine, WithoutASubcommandTheWindowProgramRuns) {
  // Arrays and not literals, because argv takes pointers to characters that may be changed.
  char prog[] = "scrivlet", note[] = "note.qin", qt[] = "-platform", opt[] = "offscreen";
  char* none[] = {prog, nullptr};
  char* open[] = {prog, note, nullptr};
  char* toolkit[] = {prog, qt, opt, nullptr};
  EXPECT_EQ(RunCommandLine(1, none), std::nullopt);
  EXPECT_EQ(RunCommandLine(2, open), std::nullopt);
  EXPECT_EQ(RunCommandLine(3, toolkit), std::nullopt);
  // A new note may be followed by the toolkit's options.
  char fresh[] = "fresh.QIN";
  // The upper-case ending counts as a note's name too; a word without it, such as "exprot", is
  // treated as a mistyped command when more words follow.
  char* freshWithOptions[] = {prog, fresh, qt, opt, nullptr};
  EXPECT_EQ(RunCommandLine(4, freshWithOptions), std::nullopt);
}

}  // namespace
