/*
 * These tests check what a FileDialog object hands to the platform and what it takes back, with a
 * hook answering in place of a real dialog. A test adds filters, puts the reply in `answer` and
 * calls ShowSave, which runs the hook; the hook copies what it finds into the fixture for the test
 * to compare. pDialog must be set before ShowSave, because the hook reaches the live record
 * through it.
 */
#include "storage/doc/file_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Stands in for the user: records what the dialog was handed and answers.
class FileDialogSave : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFileDialogHookForTesting([this](const FileDialogRequest& request) {
      ++nCalls;
      seen = request;
      // The record as the platform sees it while the dialog is up.
      if (pDialog != nullptr && pDialog->m_ofn.lpstrFilter != nullptr) {
        const LPCWSTR filter = pDialog->m_ofn.lpstrFilter;
        size_t n = 0;
        // The list ends at the first two adjacent nulls. For "A\0*.a\0\0" the loop stops at n = 5,
        // and n + 2 = 7 keeps both terminators in the copy.
        while (filter[n] != u'\0' || filter[n + 1] != u'\0') {
          ++n;
        }
        filterSeen = std::u16string(filter, n + 2);
      }
      indexSeen = pDialog != nullptr ? int(pDialog->m_ofn.nFilterIndex) : -1;
      // Done after indexSeen is taken, so indexSeen still holds what the dialog was given.
      if (pDialog != nullptr && indexLeftInRecord) {
        pDialog->m_ofn.nFilterIndex = DWORD(*indexLeftInRecord);
      }
      return answer;
    });
  }
  // The hook captures this fixture, so it must be removed before the fixture is destroyed.
  void TearDown() override { SetFileDialogHookForTesting(nullptr); }

  FileDialog* pDialog = nullptr;
  // An empty answer stands for a cancelled dialog.
  std::optional<FileDialogAnswer> answer;
  FileDialogRequest seen;
  // Stays empty when the record's filter pointer is null, which keeps "no filter" apart from an
  // empty list.
  std::optional<std::u16string> filterSeen;
  std::optional<int> indexLeftInRecord;  // what a dialog may leave behind
  int indexSeen = -1;
  int nCalls = 0;
};

TEST(FileDialogRecord, ConstructionFillsTheRecord) {
  // An arbitrary address that is only compared and must not be dereferenced.
  CWnd* owner = reinterpret_cast<CWnd*>(0x1234);
  FileDialog dialog(owner);
  EXPECT_EQ(dialog.m_ofn.lStructSize, 76u);
  EXPECT_EQ(dialog.m_ofn.hwndOwner, owner);
  EXPECT_EQ(dialog.m_ofn.lpstrFile, dialog.m_szFile);
  EXPECT_EQ(dialog.m_ofn.nMaxFile, 2048u);
  EXPECT_EQ(dialog.m_ofn.Flags, 0x1800u);
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 1u);
  EXPECT_EQ(dialog.m_nFilterIndex, 1);
  EXPECT_EQ(dialog.m_szFile[0], u'\0');
  EXPECT_EQ(dialog.m_ofn.lpstrFilter, nullptr);
}

TEST(FileDialogRecord, FilterBufferEndsEveryTextAndTheList) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded nulls; a plain literal would be compared only up to the first
  // one.
  EXPECT_EQ(BuildFilterBuffer({u"SVG image", u"*.svg"}), u"SVG image\0*.svg\0\0"s);
  EXPECT_EQ(BuildFilterBuffer({u"A", u"*.a", u"B", u"*.b;*.c"}), u"A\0*.a\0B\0*.b;*.c\0\0"s);
  // No pairs give an empty string, not a lone pair of terminators.
  EXPECT_EQ(BuildFilterBuffer({}), u"");
}

TEST_F(FileDialogSave, ConfirmedSaveHandsTheFilterAndTakesPathAndIndex) {
  using namespace std::string_literals;
  FileDialog dialog(nullptr);
  pDialog = &dialog;
  dialog.AddFilter(u"SVG image", u"*.svg");
  dialog.AddFilter(u"Web page", u"*.html");
  dialog.m_nFilterIndex = 2;
  // The answer names pair 1 although the dialog opened on 2, so the final index shows which of the
  // two was kept.
  answer = FileDialogAnswer{"/tmp/exports/note.svg", 1};

  ASSERT_TRUE(dialog.ShowSave());

  EXPECT_EQ(nCalls, 1);
  EXPECT_TRUE(seen.bSave);
  EXPECT_EQ(filterSeen, u"SVG image\0*.svg\0Web page\0*.html\0\0"s);
  EXPECT_EQ(indexSeen, 2);
  // Empty texts go to the platform as none, so it uses its own.
  EXPECT_EQ(seen.strTitle, "");
  EXPECT_EQ(seen.strProposedName, "");
  EXPECT_EQ(std::u16string(dialog.m_szFile), u"/tmp/exports/note.svg");
  EXPECT_EQ(dialog.m_nFilterIndex, 1);
  // The filter buffer is gone once the dialog has closed.
  EXPECT_EQ(dialog.m_ofn.lpstrFilter, nullptr);
}

TEST_F(FileDialogSave, CancelKeepsTheIndexAndTheFileName) {
  FileDialog dialog(nullptr);
  pDialog = &dialog;
  dialog.AddFilter(u"SVG image", u"*.svg");
  dialog.AddFilter(u"Web page", u"*.html");
  dialog.m_nFilterIndex = 2;
  answer = std::nullopt;
  // The user picked the other pair before cancelling.
  indexLeftInRecord = 1;

  EXPECT_FALSE(dialog.ShowSave());

  EXPECT_EQ(nCalls, 1);
  // The record was left at 1, so a 2 here shows that cancelling copies nothing back.
  EXPECT_EQ(dialog.m_nFilterIndex, 2);
  EXPECT_EQ(dialog.m_szFile[0], u'\0');
}

TEST_F(FileDialogSave, WithoutFiltersTheDialogGetsNone) {
  FileDialog dialog(nullptr);
  pDialog = &dialog;
  answer = FileDialogAnswer{"/tmp/plain", 1};

  ASSERT_TRUE(dialog.ShowSave());

  EXPECT_FALSE(filterSeen.has_value());
  EXPECT_TRUE(seen.filters.empty());
}

}  // namespace
