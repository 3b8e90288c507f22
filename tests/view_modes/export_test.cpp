// The Export command: the save dialog, the SVG file written in one piece,
// and the failures that leave every existing file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "model/note.h"
#include "modes_fixture.h"
#include "platform/core/utf.h"
#include "platform/ui/cmd_target.h"
#include "platform/ui/win_app.h"
#include "storage/byte_stream.h"
#include "storage/note_svg.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

class TextStream : public ByteStream {
 public:
  int Write(const char* buffer, unsigned length) override {
    m_text.append(buffer, length);
    return int(length);
  }
  std::string m_text;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class ExportTest : public ModesTest {
 protected:
  void SetUp() override {
    ModesTest::SetUp();
    m_folder = m_root / "exports";
    std::filesystem::create_directories(m_folder);
    // A dot, a path and a marker stroke: every element form.
    Write({CPoint(30, 40)});
    Write({CPoint(50, 60), CPoint(90, 75), CPoint(140, 70)});
    Command(ID_TOOLS_YELLOWMARKER);
    Write({CPoint(20, 200), CPoint(200, 210)});
  }

  std::string ExpectedSvg() {
    TextStream text;
    ExportSvg(TheNote(), text);
    return text.m_text;
  }

  void Export(const std::filesystem::path& target) {
    m_answer = FileDialogAnswer{target.string(), 1};
    m_dialogs.clear();
    Command(ID_EXPORT_SVG);
    ASSERT_EQ(m_dialogs.size(), 1u);
  }

  void ExpectOneBox(const std::u16string& text) {
    ASSERT_EQ(m_pBoxes->m_entries.size(), 1u);
    const MessageBoxRecorder::Entry& box = m_pBoxes->m_entries[0];
    EXPECT_EQ(box.text, text);
    ASSERT_NE(AfxGetAppName(), nullptr);
    EXPECT_FALSE(std::u16string(AfxGetAppName()).empty());
    EXPECT_EQ(box.caption, std::u16string(AfxGetAppName()));
    EXPECT_EQ(box.type, MB_OK);
    EXPECT_EQ(box.owner, &View());
  }

  std::filesystem::path m_folder;
};

TEST_F(ExportTest, WritesTheNoteAsSvgOverAnExistingFileWithoutAQuestion) {
  const std::filesystem::path target = m_folder / "drawing.svg";
  // Longer than the image, so a file that is not emptied first shows.
  WriteFile(target, std::string(20000, 'x'));
  const std::string expected = ExpectedSvg();
  ASSERT_LT(expected.size(), 20000u);
  ASSERT_NE(expected.find("<ellipse"), std::string::npos);
  ASSERT_NE(expected.find("<path"), std::string::npos);

  Export(target);

  const FileDialogRequest& request = m_dialogs[0];
  EXPECT_TRUE(request.bSave);
  EXPECT_FALSE(request.bConfirmOverwrite);
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].first, "SVG image");
  EXPECT_EQ(request.filters[0].second, "*.svg");
  EXPECT_EQ(request.nFilterIndex, 1);

  EXPECT_EQ(ReadFile(target), expected);
  EXPECT_EQ(FilesIn(m_folder), std::set<std::string>{"drawing.svg"});
  EXPECT_TRUE(m_pBoxes->m_entries.empty());
  EXPECT_EQ(AfxWaitCursorDepthForTesting(), 0);
  // Exporting is not an edit of the note.
  EXPECT_EQ(ExpectedSvg(), expected);
}

TEST_F(ExportTest, CancelWritesNothing) {
  m_answer = std::nullopt;
  Command(ID_EXPORT_SVG);
  ASSERT_EQ(m_dialogs.size(), 1u);
  EXPECT_TRUE(FilesIn(m_folder).empty());
  EXPECT_TRUE(m_pBoxes->m_entries.empty());
  EXPECT_EQ(AfxWaitCursorDepthForTesting(), 0);
}

TEST_F(ExportTest, AFileThatCannotBeCreatedIsReportedWithTheReason) {
  WriteFile(m_folder / "plain", "not a folder");
  std::filesystem::create_directories(m_folder / "taken.svg");
  const struct {
    std::filesystem::path target;
    std::u16string reason;
  } cases[] = {
      {m_folder / "missing" / "drawing.svg", u"No such file or directory"},
      {m_folder / "plain" / "drawing.svg", u"Not a directory"},  // a file where the folder should be
      {m_folder / "taken.svg", u"Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    m_pBoxes->m_entries.clear();
    Export(c.target);
    ExpectOneBox(u"Can't create the file \"" + Utf8ToUtf16(c.target.string()) + u"\": " + c.reason + u".");
    EXPECT_EQ(AfxWaitCursorDepthForTesting(), 0);
  }
  EXPECT_EQ(FilesIn(m_folder), (std::set<std::string>{"plain", "taken.svg"}));
  EXPECT_EQ(ReadFile(m_folder / "plain"), "not a folder");
  EXPECT_TRUE(std::filesystem::is_empty(m_folder / "taken.svg"));
}

// Run as nobody in a forked child, so that the permissions hold also when
// the tests run as root; the child hands back the text of its message boxes.
TEST_F(ExportTest, WriteProtectedFilesAndFoldersAreNotWritten) {
  using std::filesystem::perms;
  const std::filesystem::path kept = m_folder / "kept.svg";
  WriteFile(kept, "kept");
  std::filesystem::permissions(kept, perms::owner_read | perms::group_read | perms::others_read);
  const std::filesystem::path closed = m_folder / "closed";
  std::filesystem::create_directories(closed);
  std::filesystem::permissions(closed, perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec);
  // Nobody may write a file beside them, so only the permissions stop it.
  std::filesystem::permissions(m_folder, perms::all);

  for (const std::filesystem::path& target : {kept, closed / "drawing.svg"}) {
    SCOPED_TRACE(target.string());
    m_pBoxes->m_entries.clear();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
      m_answer = FileDialogAnswer{target.string(), 1};
      Command(ID_EXPORT_SVG);
      std::string texts;
      for (const auto& box : m_pBoxes->m_entries) texts += Utf16ToUtf8(box.text) + "\n";
      (void)!write(fds[1], texts.data(), texts.size());
      _exit(0);
    }
    close(fds[1]);
    std::string texts;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) texts.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(texts, "Can't create the file \"" + target.string() + "\": Permission denied.\n");
  }
  EXPECT_EQ(ReadFile(kept), "kept");
  EXPECT_TRUE(std::filesystem::is_empty(closed));
  std::filesystem::permissions(closed, perms::owner_all);
}

// A limit on the size of files makes the write fail half-way, as a full disk
// would, for any user.
TEST_F(ExportTest, AFailedWriteLeavesTheExistingFileAndNoPartialImage) {
  const std::filesystem::path target = m_folder / "drawing.svg";
  WriteFile(target, "the previous image");
  ASSERT_GT(ExpectedSvg().size(), 200u);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Export(target);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_EQ(ReadFile(target), "the previous image");
  EXPECT_EQ(FilesIn(m_folder), std::set<std::string>{"drawing.svg"});
  ASSERT_EQ(m_pBoxes->m_entries.size(), 1u);
  const std::u16string& text = m_pBoxes->m_entries[0].text;
  EXPECT_EQ(text.rfind(u"Can't write \"", 0), 0u);
  EXPECT_NE(text.find(u"drawing.svg"), std::u16string::npos);
  EXPECT_EQ(m_pBoxes->m_entries[0].caption, std::u16string(AfxGetAppName()));
  EXPECT_EQ(AfxWaitCursorDepthForTesting(), 0);
}

// The export's silent replacement must not reach the note's own Save As.
TEST_F(ExportTest, SaveAsStillAsksBeforeReplacing) {
  m_answer = std::nullopt;
  Command(ID_FILE_SAVE_AS);
  ASSERT_EQ(m_dialogs.size(), 1u);
  EXPECT_TRUE(m_dialogs[0].bConfirmOverwrite);
}

}  // namespace
