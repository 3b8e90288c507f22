// The note view right after it was created: marks, timers, pen, screen.
#include "model/note.h"
#include "model/stroke.h"
#include "platform/gdi/pixel_surface.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/doc_list.h"
#include "platform/ui/resources.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/screen.h"
#include "shell_fixture.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Starts the shell through the fixture, usually with a note, and reads back the state that the
// frame's menu, the command bar, the view and its drawing surface are left in. Start must run
// before the frame or view is asked for, and settings that creation depends on, such as the screen
// size, must be in place before it. Closing or destroying a window is followed by pumping
// messages, and only then is the result looked at.
bool Checked(CMainFrame* pFrame, UINT nID) {
  return (pFrame->GetMenu()->GetMenuState(nID, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

TEST_F(ShellTest, AfterCreationTheMarksShowBluePenAutoScrollAndTheNotesPaper) {
  Start({WriteNote("chequered.qin", 3).string()});
  CMainFrame* pFrame = Frame();
  ASSERT_NE(View(), nullptr);
  ASSERT_NE(pFrame->GetMenu(), nullptr);

  const struct {
    UINT nID;
    bool bChecked;
  } marks[] = {
      {ID_TOOLS_BLUEPEN, true},        {ID_TOOLS_REDPEN, false},      {ID_TOOLS_PENCIL, false},
      {ID_TOOLS_YELLOWMARKER, false},  {ID_TOOLS_CUSTOMPEN, false},   {ID_PAPER_BLANK, false},
      {ID_PAPER_LINES, false},         {ID_PAPER_ELEMENTARY, false},  {ID_PAPER_CHEQUERED, true},
      {ID_PAPER_QUADRILLED, false},    {ID_TOOLS_AUTOSCROLL, true},   {ID_VIEW_READONLY, false},
  };
  for (const auto& mark : marks) {
    EXPECT_EQ(Checked(pFrame, mark.nID), mark.bChecked) << mark.nID;
  }

  // The bar holds its own pressed state apart from the menu's check marks, so both have to be
  // checked to see that they agree.
  CCeCommandBar& bar = pFrame->m_wndCommandBar;
  EXPECT_TRUE(bar.IsButtonPressed(ID_TOOLS_BLUEPEN));
  EXPECT_FALSE(bar.IsButtonPressed(ID_TOOLS_REDPEN));
  EXPECT_FALSE(bar.IsButtonPressed(ID_TOOLS_PENCIL));
  EXPECT_FALSE(bar.IsButtonPressed(ID_EDIT_UNDO));
  EXPECT_TRUE(bar.IsButtonPressed(ID_TOOLS_AUTOSCROLL));

  // The two timers differ: key scrolling reports its period right after creation, while auto
  // scroll reports 0 although its mark is on.
  EXPECT_EQ(View()->TimerPeriodForTesting(TIMER_KEY_SCROLL), TIMER_PERIOD_MS);
  EXPECT_EQ(View()->TimerPeriodForTesting(TIMER_AUTO_SCROLL), 0u);
}

TEST_F(ShellTest, TheNotesMenuAndToolbarAreOnTheFramesBar) {
  Start();
  std::vector<std::string> menus;
  std::vector<UINT> images;
  std::vector<std::string> tips;
  bool bDone = false;
  // Buttons are sorted in bar order, with separators and ID_FILE_NEW left out, so comparing the
  // whole lists below catches a moved or additional button as well as a lost one.
  for (const auto& button : Frame()->m_wndCommandBar.ButtonsForTesting()) {
    if (button.bMenu) {
      menus.push_back(button.caption);
    } else if (button.nID == IDOK) {
      bDone = true;
    } else if (!button.bSeparator && button.nID != ID_FILE_NEW) {
      images.push_back(button.nID);
      tips.push_back(button.tooltip);
    }
  }
  EXPECT_EQ(menus, (std::vector<std::string>{"Edit", "Tools", "View"}));
  EXPECT_EQ(images, (std::vector<UINT>{ID_TOOLS_BLUEPEN, ID_TOOLS_REDPEN, ID_TOOLS_PENCIL, ID_TOOLS_SELECT,
                                       ID_TOOLS_ERASER, ID_EDIT_UNDO, ID_TOOLS_AUTOSCROLL}));
  EXPECT_EQ(tips, (std::vector<std::string>{"Blue pen", "Red pen", "Pencil", "Select", "Eraser", "Undo",
                                            "Auto scroll"}));
  EXPECT_TRUE(bDone) << "the note's OK button is missing";
}

// OK closes the note the usual way and brings the list back.
TEST_F(ShellTest, TheOkButtonClosesTheNoteAndShowsTheList) {
  Start({WriteNote("open.qin", 0).string()});
  ASSERT_NE(View(), nullptr);
  ASSERT_TRUE(Frame()->m_wndCommandBar.ClickButtonForTesting(IDOK));
  // The view is expected to be gone only once the queued messages have been handled.
  AfxPumpMessagesForTesting();
  EXPECT_EQ(View(), nullptr);
  ASSERT_NE(DocList(), nullptr);
  // The one note written for this test must be counted by the list that comes back.
  EXPECT_EQ(DocList()->SendMessage(DLM_GETDOCCOUNT, 0, 0), 1);
  EXPECT_TRUE(m_dialogs.empty());
}

// Tooltip and command texts come from the string table, cut at 255 characters.
TEST_F(ShellTest, LoadResourceStringCopiesAtMost255Characters) {
  // The 300 characters exceed the limit, so the result must stop at 255. Number 61001 is not
  // registered here and stands for a missing text, which gives an empty string and not null.
  RegisterStringResource(61000, std::string(300, 'x'));
  const struct {
    UINT nID;
    std::u16string expected;
  } cases[] = {
      {65007, u"Blue pen"},
      {ID_VIEW_FITALL, u"Make the whole note readabe\nFit all"},
      {61000, std::u16string(255, u'x')},
      {61001, u""},
  };
  for (const auto& c : cases) {
    LPWSTR text = LoadResourceString(c.nID);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), c.expected) << c.nID;
    // Each call hands over an array that the caller has to release with delete[], the empty text
    // included.
    delete[] text;
  }
}

// Until the renderer paints the note the view shows its erased background.
TEST_F(ShellTest, TheViewPaintsWhite) {
  Start();
  ASSERT_NE(View(), nullptr);
  View()->Invalidate(TRUE);
  // UpdateWindow paints at once instead of waiting for the message loop, so the surface can be
  // read straight afterwards.
  View()->UpdateWindow();
  const PixelSurface& surface = View()->Surface();
  ASSERT_FALSE(surface.IsEmpty());
  EXPECT_EQ(ReadPixel(surface, 3, 3), 0x00FFFFFFu);
  EXPECT_EQ(ReadPixel(surface, surface.width / 2, surface.height / 2), 0x00FFFFFFu);
}

// One screen size with the pen and button sizes expected on it. The button width of 23 belongs to
// an image 16 wide, 39 to one 32 wide.
struct ScreenCase {
  SIZE screen;
  bool bHighRes;
  int nPenWidth;
  int cxButton;  // image plus 7
  int cyButton;
};

class ShellScreenTest : public ShellTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ShellScreenTest, PenWidthAndToolbarFollowTheScreen) {
  const ScreenCase& c = GetParam();
  // The size has to be set before Start, because the pen and the toolbar are checked as creation
  // left them.
  SetScreenSizeForTesting(c.screen);
  Start();
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(CScrivletView::IsHighResScreen(), c.bHighRes);
  EXPECT_EQ(View()->m_pen.width, c.nPenWidth);
  // Colours keep blue in the high byte of the three, so 0x00800000 is a half-bright blue.
  EXPECT_EQ(View()->m_pen.colour, 0x00800000u);
  EXPECT_EQ(View()->m_pen.marker, 0);
  for (const auto& button : Frame()->m_wndCommandBar.ButtonsForTesting()) {
    if (button.nID == ID_TOOLS_BLUEPEN) {
      EXPECT_EQ(button.cx, c.cxButton);
      EXPECT_EQ(button.cy, c.cyButton);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShellScreenTest,
                         ::testing::Values(ScreenCase{{240, 320}, false, 2, 23, 22},
                                           ScreenCase{{480, 640}, true, 4, 39, 39}));

TEST_F(ShellTest, DestroyingAViewFreesItsSelection) {
#if defined(__SANITIZE_ADDRESS__)
  Start();
  ASSERT_NE(View(), nullptr);
  // The view takes over this heap stroke through m_pSelection, so the test must not delete it.
  auto* pLasso = new Stroke(Point{0, 0}, PenStyle{1, 0, 0});
  View()->m_pSelection = pLasso;
  // This asks about the address without reading the object, so it may be repeated after the
  // release. Here it shows that the memory is still live beforehand.
  ASSERT_EQ(__asan_address_is_poisoned(pLasso), 0);
  Frame()->DestroyWindow();
  AfxPumpMessagesForTesting();
  // Freed memory stays poisoned while it waits in the sanitizer's quarantine.
  EXPECT_NE(__asan_address_is_poisoned(pLasso), 0);
#else
  GTEST_SKIP() << "needs the address sanitizer to see the release";
#endif
}

}  // namespace
