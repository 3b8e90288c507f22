// Autosave into recovery copies and what the next start does with them.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/mem_file.h"
#include "platform/core/recovery_copy.h"
#include "platform/core/utf.h"
#include "platform/ui/app_profile.h"
#include "platform/ui/data_recovery.h"
#include "platform/ui/doc_list_template.h"
#include "shell_fixture.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

class RecoveryTest : public ShellTest {
 protected:
  std::filesystem::path Folder() const { return m_root / "state" / "Brindlewick" / "recovery"; }

  std::set<std::string> FilesInFolder() const {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  CDataRecoveryHandler& Recovery() const { return *m_pApp->DataRecovery(); }

  void Stroke(int x, int y) {
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
    View()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(x + 30), WORD(y + 20)));
    View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(x + 30), WORD(y + 20)));
  }

  static std::vector<BYTE> NoteBytes(CDocument& doc) {
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    doc.Serialize(archive);
    archive.Close();
    return file.Data();
  }

  static std::vector<BYTE> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

  std::optional<RecoveryCopy> ReadCopy(const std::filesystem::path& path) const {
    return DecodeRecoveryCopy(Bytes(ReadFile(path)));
  }

  // A copy left by a program that is gone: nobody holds its lock.
  std::filesystem::path LeaveCopy(const std::string& name, const RecoveryCopy& copy) {
    std::filesystem::create_directories(Folder());
    const std::filesystem::path path = Folder() / (name + ".recovery");
    const std::vector<BYTE> bytes = EncodeRecoveryCopy(copy);
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }
};

// The copy holds the note as Save would write it and where it belongs, and
// only Save writes the note's own file. Save, discarding and an ordinary end
// remove the copy.
TEST_F(RecoveryTest, TheCopyFollowsTheUnsavedChanges) {
  const std::filesystem::path note = WriteNote("ink.qin", 1);
  const std::string original = ReadFile(note);
  Start({note.string()});
  ASSERT_NE(View(), nullptr);
  ASSERT_TRUE(Recovery().IsReady());
  const std::filesystem::path copy = *Recovery().CopyPath();

  Recovery().AutosaveNow();
  Recovery().Flush();
  EXPECT_FALSE(std::filesystem::exists(copy)) << "nothing to recover in an unchanged note";

  Stroke(50, 50);
  ASSERT_TRUE(Doc()->IsModified());
  Recovery().AutosaveNow();
  Recovery().Flush();
  std::optional<RecoveryCopy> kept = ReadCopy(copy);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->strNotePath, note.string());
  EXPECT_EQ(kept->strTitle, "ink");
  EXPECT_LE(std::abs(kept->nSavedAt - std::int64_t(std::time(nullptr))), 5);
  EXPECT_EQ(kept->note, NoteBytes(*Doc()));
  EXPECT_EQ(ReadFile(note), original) << "the autosave wrote the user's file";

  View()->SendMessage(WM_COMMAND, ID_TOOLS_SAVE, 0);
  Recovery().Flush();
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(Bytes(ReadFile(note)), kept->note);

  // Discarded: the user answers No to saving when a new note replaces it.
  Stroke(80, 120);
  Recovery().AutosaveNow();
  Recovery().Flush();
  ASSERT_TRUE(std::filesystem::exists(copy));
  m_pBoxes->m_nAnswer = IDNO;
  m_pApp->OnFileNew();
  Recovery().Flush();
  EXPECT_FALSE(std::filesystem::exists(copy));

  Stroke(20, 20);
  Recovery().AutosaveNow();
  Recovery().Flush();
  ASSERT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(ReadCopy(copy)->strNotePath, "") << "a new note has no file yet";
  Stop();
  EXPECT_TRUE(FilesInFolder().empty()) << "an ordinary end leaves neither copy nor lock";
}

// A copy whose program is gone is offered once at the next start: Recover
// opens it modified under its own path, so Save writes there; Discard deletes
// it; Later keeps it for the start after. Copies of a program that still
// runs are not offered at all.
TEST_F(RecoveryTest, ACopyLeftBehindIsOfferedAtTheNextStart) {
  setenv("TZ", "UTC", 1);
  tzset();
  const std::filesystem::path note = WriteNote("victim.qin", 1);
  const std::filesystem::path other = WriteNote("other.qin", 2);
  Start({other.string()});
  ASSERT_NE(View(), nullptr);
  Stroke(10, 10);
  Stroke(60, 90);
  const std::vector<BYTE> onScreen = NoteBytes(*Doc());
  Stop();

  RecoveryCopy left{note.string(), "victim", 1766390400, onScreen, std::nullopt};  // 2025-12-22 08:00 UTC
  const std::u16string question = u"Unsaved changes to \"victim\" from 2025-12-22 08:00 were recovered.";
  const struct {
    const char* what;
    int answer;
    bool bOpened;
    bool bCopyKept;
  } cases[] = {
      {"recover", IDYES, true, false},
      {"discard", IDNO, false, false},
      {"later", IDCANCEL, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = LeaveCopy("4000000-1", left);
    m_pBoxes->m_entries.clear();
    m_pBoxes->m_nAnswer = c.answer;
    Start({other.string()});
    ASSERT_EQ(m_pBoxes->m_entries.size(), 1u);
    EXPECT_EQ(m_pBoxes->m_entries[0].text, question);
    EXPECT_EQ(m_pBoxes->m_entries[0].type & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
    EXPECT_EQ(std::filesystem::exists(path), c.bCopyKept);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(std::filesystem::path(Doc()->GetPathName()), c.bOpened ? note : other);
    EXPECT_EQ(bool(Doc()->IsModified()), c.bOpened);
    if (c.bOpened) {
      EXPECT_EQ(NoteBytes(*Doc()), onScreen);
      // Now this program's copy, until Save writes the note's file.
      Recovery().Flush();
      EXPECT_EQ(ReadCopy(*Recovery().CopyPath())->note, onScreen);
      m_pBoxes->m_entries.clear();
      View()->SendMessage(WM_COMMAND, ID_TOOLS_SAVE, 0);
      EXPECT_TRUE(m_pBoxes->m_entries.empty());
      EXPECT_EQ(Bytes(ReadFile(note)), onScreen);
      Recovery().Flush();
      EXPECT_FALSE(std::filesystem::exists(*Recovery().CopyPath()));
    }
    Stop();
    m_pBoxes->m_nAnswer = 0;
    m_pBoxes->m_entries.clear();
    Start({other.string()});
    EXPECT_EQ(m_pBoxes->m_entries.size(), c.bCopyKept ? 1u : 0u) << "asked again at the next start";
    Stop();
    std::filesystem::remove_all(Folder());
  }

  // Another program that runs holds its lock: its copy is not touched.
  RecoveryInstance running(Folder());
  running.Write(EncodeRecoveryCopy(left));
  m_pBoxes->m_entries.clear();
  Start({other.string()});
  EXPECT_TRUE(m_pBoxes->m_entries.empty());
  Stop();
  EXPECT_TRUE(std::filesystem::exists(running.CopyPath()));
}

// Started without a note, the program shows the list of notes first; a
// recovered note replaces the list. A note never saved comes back under its
// title, and its Save asks for a name.
TEST_F(RecoveryTest, RecoverFromTheListOfNotesAndOfANoteNeverSaved) {
  WriteNote("listed.qin", 1);
  Start();
  ASSERT_NE(DocList(), nullptr);
  Stop();
  Note note;
  note.BeginStroke(Point{5, 5}, PenStyle{2, 0, 0});
  note.AddPointToLast(Point{60, 70});
  CMemFile file;
  CArchive archive(&file, CArchive::store);
  note.Store(archive, 3);
  archive.Close();
  LeaveCopy("4000002-1", RecoveryCopy{"", "Note", 1766390400, file.Data(), std::nullopt});

  m_pBoxes->m_nAnswer = IDYES;
  Start();
  ASSERT_NE(View(), nullptr);
  EXPECT_TRUE(Doc()->GetPathName().empty());
  EXPECT_EQ(Doc()->GetTitle(), u"Note");
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(NoteBytes(*Doc()), file.Data());
  m_saveAnswer = m_notes / "back.qin";
  View()->SendMessage(WM_COMMAND, ID_TOOLS_SAVE, 0);
  ASSERT_EQ(m_dialogs.size(), 1u);
  EXPECT_EQ(Bytes(ReadFile(m_notes / "back.qin")), file.Data());
}

// The window program in a child process, writing strokes.
class Child {
 public:
  Child(const std::filesystem::path& note, const std::filesystem::path& expected, const char* wait,
        int strokes = 2, rlim_t fileSizeLimit = RLIM_INFINITY) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      setenv("SCRIVLET_CHILD_EXPECTED", expected.c_str(), 1);
      setenv("SCRIVLET_CHILD_WAIT", wait, 1);
      setenv("SCRIVLET_CHILD_STROKES", std::to_string(strokes).c_str(), 1);
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::execl(SCRIVLET_RECOVERY_CHILD, SCRIVLET_RECOVERY_CHILD, note.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    m_out = out[0];
  }
  ~Child() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
    ::close(m_out);
  }

  // The child's next line; empty when it ended or said nothing for a minute.
  std::string FirstLine() {
    std::string line;
    char c = 0;
    pollfd fd{m_out, POLLIN, 0};
    while (::poll(&fd, 1, 60000) == 1 && ::read(m_out, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  bool IsRunning() const { return ::waitpid(m_pid, nullptr, WNOHANG) == 0; }

  // Sends the signal and returns the status the child ended with.
  int EndBy(int sig) {
    ::kill(m_pid, sig);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    return status;
  }

 private:
  pid_t m_pid = -1;
  int m_out = -1;
};

// Strokes, the autosave, kill -9, a new start, Recover, Save: the file holds
// what was on screen when the program was killed.
TEST_F(RecoveryTest, KilledAfterAnAutosaveTheNextStartRecoversTheStrokes) {
  const std::filesystem::path note = WriteNote("ink.qin", 1);
  const std::string before = ReadFile(note);
  WriteProfileIntTo(ProfileFilePath("Brindlewick", "shell_recovery_child"), "Options", "autosave_seconds", 1);
  const std::filesystem::path expected = m_root / "on-screen.qin";
  {
    Child child(note, expected, "copy");
    ASSERT_EQ(child.FirstLine(), "ready");
    const int status = child.EndBy(SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
  EXPECT_EQ(ReadFile(note), before);
  m_pBoxes->m_nAnswer = IDYES;
  Start({note.string()});
  ASSERT_EQ(m_pBoxes->m_entries.size(), 1u);
  ASSERT_NE(Doc(), nullptr);
  EXPECT_TRUE(Doc()->IsModified());
  View()->SendMessage(WM_COMMAND, ID_TOOLS_SAVE, 0);
  EXPECT_EQ(ReadFile(note), ReadFile(expected));
  EXPECT_NE(ReadFile(note), before);
}

// The note's file changed after the copy was made (on another machine, by a
// sync tool): Save after Recover asks before it replaces that version.
TEST_F(RecoveryTest, SaveAfterRecoverAsksWhenTheFileChangedSinceTheCopy) {
  const std::filesystem::path note = WriteNote("ink.qin", 1);
  Start({note.string()});
  Stroke(30, 30);
  Recovery().AutosaveNow();
  Recovery().Flush();
  const std::vector<BYTE> mine = NoteBytes(*Doc());
  const std::string copy = ReadFile(*Recovery().CopyPath());
  Stop();
  LeaveCopy("4000001-1", *DecodeRecoveryCopy(Bytes(copy)));
  WriteNote("ink.qin", 6);
  const std::string theirs = ReadFile(note);

  m_pBoxes->m_nAnswer = IDYES;
  Start({note.string()});
  ASSERT_EQ(m_pBoxes->m_entries.size(), 1u);
  m_pBoxes->m_entries.clear();
  m_pBoxes->m_nAnswer = IDNO;
  View()->SendMessage(WM_COMMAND, ID_TOOLS_SAVE, 0);
  ASSERT_EQ(m_pBoxes->m_entries.size(), 1u);
  EXPECT_EQ(m_pBoxes->m_entries[0].text, u"ink.qin was changed by another program since it was opened. Replace it?");
  EXPECT_EQ(ReadFile(note), theirs);
  EXPECT_EQ(NoteBytes(*Doc()), mine);
  EXPECT_TRUE(Doc()->IsModified());
}

// The session ends (SIGTERM, SIGHUP) before any autosave: the copy is
// written on the way out, and the program ends by the signal. With autosave
// turned off there is no copy at all.
TEST_F(RecoveryTest, TheSessionsEndWritesTheCopyFirst) {
  const std::filesystem::path note = WriteNote("ink.qin", 1);
  const struct {
    int sig;
    int seconds;
  } cases[] = {{SIGTERM, 3600}, {SIGHUP, 3600}, {SIGTERM, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sig) + " after " + std::to_string(c.seconds));
    WriteProfileIntTo(ProfileFilePath("Brindlewick", "shell_recovery_child"), "Options", "autosave_seconds",
                      c.seconds);
    std::filesystem::remove_all(Folder());
    const std::filesystem::path expected = m_root / "on-screen.qin";
    Child child(note, expected, "");
    ASSERT_EQ(child.FirstLine(), "ready");
    const int status = child.EndBy(c.sig);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig);
    std::vector<std::optional<RecoveryCopy>> copies;
    for (const std::string& name : FilesInFolder()) {
      if (name.ends_with(".recovery")) copies.push_back(ReadCopy(Folder() / name));
    }
    if (c.seconds == 0) {
      EXPECT_TRUE(copies.empty());
      continue;
    }
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_TRUE(copies[0].has_value());
    EXPECT_EQ(copies[0]->strNotePath, note.string());
    EXPECT_EQ(copies[0]->note, Bytes(ReadFile(expected)));
  }
}

// A limit on the size of files makes every autosave fail half-way: the
// window lives on with its note (the write fails as a full disk would) and
// leaves no half-written file behind.
TEST_F(RecoveryTest, AFileSizeLimitFailsTheAutosaveWithoutEndingTheWindow) {
  const std::filesystem::path note = WriteNote("ink.qin", 1);
  WriteProfileIntTo(ProfileFilePath("Brindlewick", "shell_recovery_child"), "Options", "autosave_seconds", 1);
  Child child(note, m_root / "on-screen.qin", "ticks", 120, 1024);
  ASSERT_EQ(child.FirstLine(), "ready");
  const std::string size = child.FirstLine();
  ASSERT_GT(std::stoul(size.substr(size.find(' ') + 1)), 1024u) << "the note must not fit under the limit";
  EXPECT_TRUE(child.IsRunning());
  const int status = child.EndBy(SIGTERM);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  for (const std::string& name : FilesInFolder()) {
    EXPECT_TRUE(name.ends_with(".lock")) << name;
  }
}

}  // namespace
