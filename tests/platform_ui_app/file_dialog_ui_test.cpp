/*
 * Checks the Windows-style open and save calls without showing a dialog. A hook stands in for the
 * dialog: it records the translated request in seen, counts the call and returns whatever answer
 * holds at that moment. The tests therefore set answer and ofn first, call the function, then read
 * the results from ofn and the file buffer it points to. The filter parser and the Qt filter text
 * are tested directly.
 */
#include "platform/ui/file_dialog_ui.h"
#include "platform/ui/file_dialog_ui_qt.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Each string ends in a null, and the literal's own terminator adds the second null that closes
// the list.
constexpr char16_t kTwoFilters[] = u"Notes\0*.qin\0Pictures\0*.svg;*.png\0";

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFileDialogHookForTesting([this](const FileDialogRequest& request) {
      seen = request;
      ++calls;
      return answer;
    });
    ofn.lStructSize = 76;
    ofn.lpstrFilter = kTwoFilters;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    // Counted in char16_t units, 64 here, not in bytes.
    ofn.nMaxFile = DWORD(file.size());
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  }
  // The hook captures this fixture, so it must be removed before the fixture goes away.
  void TearDown() override { SetFileDialogHookForTesting(nullptr); }

  std::array<char16_t, 64> file{};
  OPENFILENAME ofn;
  std::optional<FileDialogAnswer> answer;
  FileDialogRequest seen;
  int calls = 0;
};

TEST_F(FileDialogTest, FilterBufferSplitsIntoPairs) {
  const auto pairs = ParseFilterBuffer(kTwoFilters);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, u"Notes");
  EXPECT_EQ(pairs[1].second, u"*.svg;*.png");
  EXPECT_TRUE(ParseFilterBuffer(nullptr).empty());
  EXPECT_TRUE(ParseFilterBuffer(u"").empty());
  // A description left without its pattern is dropped, not read past.
  EXPECT_EQ(ParseFilterBuffer(u"A\0*.a\0B\0").size(), 1u);
}

TEST_F(FileDialogTest, ConfirmedSaveFillsPathIndexAndOffsets) {
  const std::u16string proposed = u"Note.qin";
  proposed.copy(file.data(), proposed.size());
  ofn.lpstrInitialDir = u"/home/u/Documents";
  // Filter indexes start at 1, so 2 selects filters[1], the pictures.
  ofn.nFilterIndex = 2;
  answer = FileDialogAnswer{"/tmp/x/pic.svg", 2};

  ASSERT_TRUE(GetSaveFileNameW(&ofn));

  EXPECT_TRUE(seen.bSave);
  EXPECT_EQ(seen.strProposedName, "Note.qin");
  EXPECT_EQ(seen.strInitialDir, "/home/u/Documents");
  EXPECT_EQ(seen.nFilterIndex, 2);
  ASSERT_EQ(seen.filters.size(), 2u);
  EXPECT_EQ(seen.filters[1], (std::pair<std::string, std::string>{"Pictures", "*.svg;*.png"}));
  EXPECT_EQ(std::u16string(file.data()), u"/tmp/x/pic.svg");
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  // Offsets count from zero: in "/tmp/x/pic.svg" the name starts at 7, and the extension starts at
  // 11, just after the dot.
  EXPECT_EQ(ofn.nFileOffset, 7);
  EXPECT_EQ(ofn.nFileExtension, 11);
}

TEST_F(FileDialogTest, CancelLeavesIndexAndBufferAlone) {
  ofn.nFilterIndex = 2;
  answer = std::nullopt;
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  EXPECT_EQ(file[0], u'\0');
}

TEST_F(FileDialogTest, PathTooLongForTheBufferFails) {
  // A slash and 64 letters make 65 characters, more than the 64 that fit even without a
  // terminator. The call must fail without leaving a cut-off path or changing the filter index.
  answer = FileDialogAnswer{"/" + std::string(file.size(), 'a'), 1};
  ofn.nFilterIndex = 2;
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  EXPECT_EQ(file[0], u'\0');
}

// Only a dot in the last path component counts as an extension, so "/d.dir/plain" still gets
// ".qin" while "/d/has.txt" stays as it is.
TEST_F(FileDialogTest, DefaultExtensionOnlyForNamesWithoutOne) {
  ofn.lpstrDefExt = u"qin";
  const std::pair<std::string, std::u16string> cases[] = {
      {"/d/plain", u"/d/plain.qin"},
      {"/d.dir/plain", u"/d.dir/plain.qin"},
      {"/d/has.txt", u"/d/has.txt"},
  };
  for (const auto& [chosen, expected] : cases) {
    answer = FileDialogAnswer{chosen, 1};
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    EXPECT_FALSE(seen.bSave);
    EXPECT_EQ(std::u16string(file.data()), expected);
  }
}

TEST(QtNameFilter, NamesThePatternOnce) {
  EXPECT_EQ(QtNameFilter("SVG image", "*.svg"), "SVG image (*.svg)");
  // Qt separates patterns with spaces, so the semicolons are replaced.
  EXPECT_EQ(QtNameFilter("Pictures", "*.svg;*.png"), "Pictures (*.svg *.png)");
  // A description that already carries its pattern is passed through, or the pattern would appear
  // twice.
  EXPECT_EQ(QtNameFilter("Brindlewick Scrivlet (*.qin)", "*.qin"), "Brindlewick Scrivlet (*.qin)");
}

}  // namespace
