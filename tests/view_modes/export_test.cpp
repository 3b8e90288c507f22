// The Export command: the save dialog, the SVG file written in one piece,
// and the failures that leave every existing file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "model/note.h"
#include "modes_fixture.h"
#include "platform/ui/cmd_target.h"
#include "platform/ui/win_app.h"
#include "storage/byte_stream.h"
#include "platform/core/utf.h"
#include "storage/doc/scrivlet_doc.h"
#include "storage/note_svg.h"
#include "unprivileged.h"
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

// The dialog asks before an existing file is replaced (the question itself
// is the file dialog's); here the user agreed.
TEST_F(ExportTest, WritesTheNoteAsSvgOverAnExistingFileTheUserAgreedToReplace) {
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
  EXPECT_TRUE(request.bConfirmOverwrite);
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

// The box says what the system said about the file.
std::u16string CantCreate(const std::filesystem::path& target, const std::string& reason) {
  return u"Can't create the file\n\n" + Utf8ToUtf16("\"" + target.string() + "\": " + reason + ".");
}

TEST_F(ExportTest, AFileThatCannotBeCreatedIsReported) {
  WriteFile(m_folder / "plain", "not a folder");
  std::filesystem::create_directories(m_folder / "taken.svg");
  const struct {
    std::filesystem::path target;
    std::string reason;
  } cases[] = {
      {m_folder / "missing" / "drawing.svg", "No such file or directory"},
      {m_folder / "plain" / "drawing.svg", "Not a directory"},  // a file where the folder should be
      {m_folder / "taken.svg", "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    m_pBoxes->m_entries.clear();
    Export(c.target);
    ExpectOneBox(CantCreate(c.target, c.reason));
    EXPECT_EQ(AfxWaitCursorDepthForTesting(), 0);
  }
  EXPECT_EQ(FilesIn(m_folder), (std::set<std::string>{"plain", "taken.svg"}));
  EXPECT_EQ(ReadFile(m_folder / "plain"), "not a folder");
  EXPECT_TRUE(std::filesystem::is_empty(m_folder / "taken.svg"));
}

// An image over the note's own file would replace the handwriting with text
// while the note looks unchanged; no name of that file is accepted.
TEST_F(ExportTest, TheNotesOwnFileIsRefused) {
  const std::filesystem::path note = m_folder / "ink.qin";
  ASSERT_TRUE(Doc().OnSaveDocument(Utf8ToUtf16(note.string()).c_str()));
  Doc().SetPathName(Utf8ToUtf16(note.string()).c_str());
  const std::string saved = ReadFile(note);
  std::filesystem::create_hard_link(note, m_folder / "ink.svg");
  std::filesystem::create_symlink("ink.qin", m_folder / "link.svg");
  for (const char* name : {"ink.qin", "ink.svg", "link.svg"}) {
    SCOPED_TRACE(name);
    m_pBoxes->m_entries.clear();
    Export(m_folder / name);
    ExpectOneBox(u"Can't create the file\n\nThe image would replace the note itself.");
  }
  EXPECT_EQ(ReadFile(note), saved);
  EXPECT_EQ(FilesIn(m_folder), (std::set<std::string>{"ink.qin", "ink.svg", "link.svg"}));
}

// Checked as a user without the superuser's rights: a write-protected file
// is refused with the system's reason, though the folder would allow the
// rename; so is a new file in a closed folder, while a writable image in
// that folder is written in place.
TEST_F(ExportTest, WriteProtectedFilesAndFoldersAreNotWritten) {
  const std::filesystem::path folder = MakeUnprivilegedFolder("export-protected");
  const std::string expected = ExpectedSvg();
  const std::string seen = RunUnprivileged([&] {
    const std::filesystem::path kept = folder / "kept.svg";
    WriteFile(kept, "kept");
    ::chmod(kept.c_str(), 0444);
    const std::filesystem::path closed = folder / "closed";
    std::filesystem::create_directories(closed);
    WriteFile(closed / "open.svg", "old");
    ::chmod(closed.c_str(), 0555);
    std::string out;
    for (const std::filesystem::path& target : {kept, closed / "drawing.svg", closed / "open.svg"}) {
      m_pBoxes->m_entries.clear();
      Export(target);
      for (const auto& box : m_pBoxes->m_entries) out += Utf16ToUtf8(box.text) + "|";
      out += "\n";
    }
    out += ReadFile(kept) + "\n" + std::to_string(ReadFile(closed / "open.svg") == expected) + "\n";
    for (const std::string& name : FilesIn(closed)) out += name + " ";
    return out;
  });
  EXPECT_EQ(seen, Utf16ToUtf8(CantCreate(folder / "kept.svg", "Permission denied")) + "|\n" +
                      Utf16ToUtf8(CantCreate(folder / "closed" / "drawing.svg", "Permission denied")) + "|\n" +
                      "\nkept\n1\nopen.svg ");
  std::filesystem::permissions(folder / "closed", std::filesystem::perms::owner_all);
  std::filesystem::remove_all(folder);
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
