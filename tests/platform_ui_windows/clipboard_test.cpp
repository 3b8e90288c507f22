// The clipboard: several formats set together and read back one by one, and
// the change notification to the windows that listen.
#include <cstring>
#include <memory>

#include "platform/ui/clipboard.h"
#include "windows_fixture.h"

namespace {

// Leaves out the terminating null, so "ink" becomes three bytes.
std::vector<BYTE> Bytes(const char* text) { return std::vector<BYTE>(text, text + std::strlen(text)); }

TEST_F(WindowsTest, ClipboardFormatsAreSetTogetherAndReadOneByOne) {
  // The leading 0 and the 255 show that the data is treated as bytes: handled as a null-terminated
  // string, it would come back empty.
  ASSERT_TRUE(SetClipboardFormats({{"application/x-test", {0, 1, 2, 255}}, {"text/plain", Bytes("ink")}}));
  EXPECT_TRUE(IsClipboardFormatOffered("application/x-test"));
  EXPECT_TRUE(IsClipboardFormatOffered("text/plain"));
  EXPECT_FALSE(IsClipboardFormatOffered("image/png"));
  EXPECT_EQ(GetClipboardFormat("application/x-test"), (std::vector<BYTE>{0, 1, 2, 255}));
  // A format that is not offered gives nullopt, which differs from an offered format with no data.
  EXPECT_EQ(GetClipboardFormat("image/png"), std::nullopt);

  // The next contents replace every format of the last.
  ASSERT_TRUE(SetClipboardFormats({{"image/png", Bytes("png")}}));
  EXPECT_FALSE(IsClipboardFormatOffered("application/x-test"));
  EXPECT_EQ(GetClipboardFormat("image/png"), Bytes("png"));
}

// Three windows cover the ways a listener can end: one stays, one is removed, and one is destroyed
// while still registered. The changes made afterwards must reach the first and cope with the third
// being gone.
TEST_F(WindowsTest, ListenersHearOfEveryChangeUntilRemovedOrGone) {
  RecordingWnd listening, removed;
  auto gone = std::make_unique<RecordingWnd>();
  ASSERT_TRUE(listening.CreateTopLevel(50, 50));
  ASSERT_TRUE(removed.CreateTopLevel(50, 50));
  ASSERT_TRUE(gone->CreateTopLevel(50, 50));
  EXPECT_TRUE(AddClipboardFormatListener(&listening));
  EXPECT_FALSE(AddClipboardFormatListener(&listening));  // once is enough
  EXPECT_TRUE(AddClipboardFormatListener(&removed));
  EXPECT_TRUE(AddClipboardFormatListener(gone.get()));
  EXPECT_TRUE(RemoveClipboardFormatListener(&removed));
  // A second removal finds nothing and returns FALSE, as a second registration of the same window
  // did.
  EXPECT_FALSE(RemoveClipboardFormatListener(&removed));
  gone->DestroyWindow();
  gone.reset();

  SetClipboardFormats({{"text/plain", Bytes("a")}});
  SetClipboardFormats({{"text/plain", Bytes("b")}});
  // Notifications are read after pumping. Two changes made before it still give two messages, so
  // they are not merged into one.
  AfxPumpMessagesForTesting();
  EXPECT_EQ(listening.Of(WM_CLIPBOARDUPDATE).size(), 2u);
  EXPECT_TRUE(removed.Of(WM_CLIPBOARDUPDATE).empty());
  // Succeeds because the window was still registered, and ends that before the local object goes
  // out of scope.
  EXPECT_TRUE(RemoveClipboardFormatListener(&listening));
}

}  // namespace
