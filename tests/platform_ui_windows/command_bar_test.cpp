// The command bar: menu buttons from a menu resource, check marks on the
// frame's menu, image buttons with their pressed state and tooltips, hiding
// the bar, the OK button; strings and full screen.
#include <QAction>
#include <QMenu>
#include <QIcon>
#include <QImage>
#include <QMetaObject>
#include <QToolButton>
#include <algorithm>

#include "platform/ui/command_bar.h"
#include "platform/ui/create_context.h"
#include "platform/ui/full_screen.h"
#include "platform/ui/menu.h"
#include "windows_fixture.h"

namespace {

constexpr UINT kMenu = 128;
constexpr UINT kToolBar = 136;

MenuResourceItem Item(const char* text, UINT nID, bool bChecked = false) {
  MenuResourceItem item;
  item.text = text;
  item.nID = nID;
  item.bChecked = bChecked;
  return item;
}

// A popup carries a list of items and is given no command id; popups can be nested, as Pen is
// inside Tools.
MenuResourceItem Popup(const char* text, std::vector<MenuResourceItem> items) {
  MenuResourceItem item;
  item.text = text;
  item.popup = std::move(items);
  return item;
}

class BarFrame : public CFrameWnd {
 public:
  CCeCommandBar m_wndCommandBar;
  std::vector<UINT> commands;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pInfo) override {
    // Recorded before the base class routes it, so commands without a handler are seen too.
    commands.push_back(nID);
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
  }
};

// Builds a frame with a menu, a tool bar and a view for each test. The resources are registered
// first because the frame and the bar look them up by number, and the bar is filled before
// InitialUpdateFrame so that the first layout already includes it.
class CommandBarTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    MenuResourceItem separator;
    separator.bSeparator = true;
    RegisterMenuResource(kMenu, {{Popup("&Edit", {Item("Undo", 57643), separator, Item("Rotate left", 32805)}),
                                  Popup("Tools", {Popup("Pen", {Item("Blue pen", 32783, true),
                                                                Item("Red pen", 32784)})})}});
    // Images are 16 by 15 and the id 0 marks a separator. Three ids are real buttons, so the strip
    // below is 3 * 16 = 48 wide; the separator takes no image.
    RegisterToolBarResource(kToolBar, {16, 15, {32783, 32784, 0, 57643}});
    RegisterBitmapResource(kToolBar, {48, 15, std::vector<std::uint32_t>(48 * 15, 0xFF0000FFu)});
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(RecordingView);
    pFrame = new BarFrame;
    ASSERT_TRUE(pFrame->LoadFrame(kMenu, WS_OVERLAPPEDWINDOW, nullptr, &context));
    // Set before Create, and the New button then appears as the bar's first.
    bar().m_bShowSharedNewButton = TRUE;
    ASSERT_TRUE(bar().Create(pFrame));
    ASSERT_TRUE(bar().InsertMenuBar(kMenu));
    ASSERT_TRUE(bar().LoadToolBar(kToolBar));
    pFrame->InitialUpdateFrame(nullptr, TRUE);
  }
  void TearDown() override {
    // The frame came from new but is ended through DestroyWindow, with no delete here.
    pFrame->DestroyWindow();
    WindowsTest::TearDown();
  }
  CCeCommandBar& bar() { return pFrame->m_wndCommandBar; }
  BarFrame* pFrame = nullptr;
};

TEST_F(CommandBarTest, TheBarShowsNewMenusAndImageButtons) {
  const auto buttons = bar().ButtonsForTesting();
  // One New button, two menus, three image buttons and one separator make seven.
  ASSERT_EQ(buttons.size(), 7u);
  EXPECT_EQ(buttons[0].nID, ID_FILE_NEW);
  EXPECT_EQ(buttons[1].caption, "Edit");  // without '&'
  EXPECT_TRUE(buttons[1].bMenu);
  EXPECT_EQ(buttons[2].caption, "Tools");
  const UINT ids[] = {32783, 32784, 0, 57643};
  for (size_t i = 0; i < 4; ++i) {
    const auto& b = buttons[3 + i];
    EXPECT_EQ(b.bSeparator, ids[i] == 0);
    if (b.bSeparator) continue;
    EXPECT_EQ(b.nID, ids[i]);
    // An image button is 7 larger than its image each way: 23 by 22.
    EXPECT_EQ(b.cx, 16 + 7);
    EXPECT_EQ(b.cy, 15 + 7);
  }
  EXPECT_EQ(pFrame->GetCommandBar(), &bar());
  // Unknown resource numbers are refused with FALSE.
  EXPECT_FALSE(bar().InsertMenuBar(999));
  EXPECT_FALSE(bar().LoadToolBar(999));
}

// The pens sit two popups deep, so finding them by command has to search nested menus.
// CheckMenuItem returns the mark from before the call, which is why checking the red pen yields
// MF_UNCHECKED and unchecking the blue one MF_CHECKED.
TEST_F(CommandBarTest, CheckMarksAreSetByCommandOnTheFramesMenu) {
  CMenu* pMenu = pFrame->GetMenu();
  ASSERT_NE(pMenu, nullptr);
  EXPECT_EQ(pMenu->GetMenuState(32783, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(pMenu->CheckMenuItem(32784, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(pMenu, 32783, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(pMenu->GetMenuState(32784, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(pMenu->GetMenuState(32783, MF_BYCOMMAND) & MF_CHECKED, 0u);
  // An id that is in no menu gives all bits set, which cannot be taken for a plain unchecked
  // state.
  EXPECT_EQ(pMenu->CheckMenuItem(40000, MF_BYCOMMAND | MF_CHECKED), DWORD(-1));
  EXPECT_EQ(pMenu->GetMenuState(40000, MF_BYCOMMAND), UINT(-1));
  // The bar and the frame share one menu object, so marks set through either are the same marks.
  EXPECT_EQ(CommandBar_GetMenu(&bar(), 0), pMenu);
}

// The drop-down menu is built when it opens, with the marks of that moment.
QMenu* OpenMenu(CCeCommandBar& bar, const char* caption) {
  for (QToolButton* b : bar.GetHostWidget()->findChildren<QToolButton*>()) {
    if (b->text() == caption && b->menu() != nullptr) {
      // Emits the signal by hand, which fills the menu without showing it on screen.
      QMetaObject::invokeMethod(b->menu(), "aboutToShow");
      return b->menu();
    }
  }
  return nullptr;
}

// Searches depth first through submenus and returns the first match, or null. "Red pen" is reached
// from Tools through Pen.
QAction* FindAction(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
    if (a->menu() != nullptr) {
      if (QAction* found = FindAction(a->menu(), text)) return found;
    }
  }
  return nullptr;
}

TEST_F(CommandBarTest, MenuItemsShowTheirMarksAndSendTheirCommands) {
  // Marks are swapped from the resource's defaults before the menu opens, so a menu built earlier
  // from the resource would show the wrong ones.
  pFrame->GetMenu()->CheckMenuItem(32784, MF_BYCOMMAND | MF_CHECKED);
  pFrame->GetMenu()->CheckMenuItem(32783, MF_BYCOMMAND | MF_UNCHECKED);
  QMenu* tools = OpenMenu(bar(), "Tools");
  ASSERT_NE(tools, nullptr);
  QAction* red = FindAction(tools, "Red pen");
  QAction* blue = FindAction(tools, "Blue pen");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(blue, nullptr);
  EXPECT_TRUE(red->isChecked());
  EXPECT_FALSE(blue->isChecked());
  blue->trigger();
  QMenu* edit = OpenMenu(bar(), "Edit");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->actions().size(), 3);  // Undo, separator, Rotate left
  FindAction(edit, "Undo")->trigger();
  EXPECT_EQ(pFrame->commands, (std::vector<UINT>{32783, 57643}));
}

TEST_F(CommandBarTest, ButtonsArePressedOnlyByCheckButton) {
  // The low word of the long carries the new state and the wParam the command id. An id without a
  // button returns FALSE.
  EXPECT_TRUE(bar().SendMessage(TB_CHECKBUTTON, 32784, MAKELONG(TRUE, 0)));
  EXPECT_TRUE(bar().IsButtonPressed(32784));
  EXPECT_EQ(bar().SendMessage(TB_ISBUTTONCHECKED, 32784), TRUE);
  EXPECT_FALSE(bar().SendMessage(TB_CHECKBUTTON, 40000, MAKELONG(TRUE, 0)));
  // A click sends the command to the frame and leaves the state alone.
  ASSERT_TRUE(bar().ClickButtonForTesting(57643));
  ASSERT_TRUE(bar().ClickButtonForTesting(32784));
  EXPECT_EQ(pFrame->commands, (std::vector<UINT>{57643, 32784}));
  EXPECT_FALSE(bar().IsButtonPressed(57643));
  EXPECT_TRUE(bar().IsButtonPressed(32784));
  bar().SendMessage(TB_CHECKBUTTON, 32784, MAKELONG(FALSE, 0));
  EXPECT_FALSE(bar().IsButtonPressed(32784));
  ASSERT_TRUE(bar().ClickButtonForTesting(ID_FILE_NEW));
  EXPECT_EQ(pFrame->commands.back(), ID_FILE_NEW);
}

// Five tips meet one New button and three image buttons. New takes the first and the images take
// the last three, so "File" at index 1 goes unused and the menus keep an empty tip. The separator
// at position 5 is passed over, which puts "Undo" on button 6.
TEST_F(CommandBarTest, TooltipsGoToNewAndToTheImageButtonsFromTheEnd) {
  const char16_t* tips[] = {u"New", u"File", u"Blue", u"Red", u"Undo"};
  EXPECT_TRUE(bar().SendMessage(TB_SETTOOLTIPS, 5, reinterpret_cast<LPARAM>(tips)));
  auto buttons = bar().ButtonsForTesting();
  EXPECT_EQ(buttons[0].tooltip, "New");
  EXPECT_EQ(buttons[3].tooltip, "Blue");
  EXPECT_EQ(buttons[4].tooltip, "Red");
  EXPECT_EQ(buttons[6].tooltip, "Undo");
  EXPECT_EQ(buttons[1].tooltip, "");

  // With a count of 1 just the New button's tip may be read, although the array is longer.
  EXPECT_TRUE(bar().SendMessage(TB_SETTOOLTIPS, 1, reinterpret_cast<LPARAM>(tips)));
  buttons = bar().ButtonsForTesting();
  EXPECT_EQ(buttons[0].tooltip, "New");
}

TEST_F(CommandBarTest, HidingTheBarGivesTheViewTheWholeFrame) {
  CView* pView = pFrame->GetActiveView();
  ASSERT_NE(pView, nullptr);
  CRect rc;
  pView->GetWindowRect(&rc);
  // The view starts directly under the bar, so its top equals the bar's height.
  EXPECT_EQ(rc.top, bar().GetBarHeight());
  CommandBar_Show(&bar(), FALSE);
  EXPECT_FALSE(CommandBar_IsVisible(&bar()));
  pView->GetWindowRect(&rc);
  CRect rcFrame;
  pFrame->GetClientRect(&rcFrame);
  EXPECT_EQ(rc, rcFrame);
  CommandBar_Show(&bar(), TRUE);
  pView->GetWindowRect(&rc);
  EXPECT_EQ(rc.top, bar().GetBarHeight());
}

TEST_F(CommandBarTest, TheDoneButtonSendsOkToTheFrame) {
  EXPECT_TRUE(SHDoneButton(pFrame->GetActiveView(), SHDB_SHOW));
  ASSERT_TRUE(bar().ClickButtonForTesting(IDOK));
  EXPECT_EQ(pFrame->commands.back(), IDOK);
  // Hiding removes the button from reach, so the click below finds nothing and returns false.
  SHDoneButton(pFrame->GetActiveView(), SHDB_HIDE);
  EXPECT_FALSE(bar().ClickButtonForTesting(IDOK));
}

// However narrow the window, the OK button stays whole at the right end of the
// bar's first row, and every other button stays whole and reachable: first
// they narrow, then those that do not fit go on to a second row, which the
// frame makes room for.
TEST_F(CommandBarTest, EveryButtonStaysWholeInANarrowWindow) {
  SHDoneButton(pFrame->GetActiveView(), SHDB_SHOW);
  QWidget* host = bar().GetHostWidget();
  QToolButton* ok = nullptr;
  std::vector<QToolButton*> others;
  int natural = 0;
  for (QToolButton* w : host->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    if (w->text() == "OK") {
      ok = w;
    } else {
      others.push_back(w);
      // Adds up the width the other buttons want: image buttons their current width, text buttons
      // their size hint. The test widths are derived from this sum, so they hold whatever font is
      // in use.
      natural += w->text().isEmpty() ? w->width() : w->sizeHint().width();
    }
  }
  ASSERT_NE(ok, nullptr);
  ASSERT_EQ(others.size(), 6u);  // New, two menus, three images
  const int cxOk = ok->sizeHint().width();
  const int cyRow = ok->height();
  // The first width leaves 40 to spare. The second is 8 short, which narrowing can absorb within
  // one row. The third offers half the wanted width, which forces a second row.
  const struct {
    int width;
    bool bOthersWhole;  // no button needs to give way
    int rows;
  } cases[] = {{natural + cxOk + 40, true, 1}, {natural + cxOk - 8, false, 1}, {natural / 2 + cxOk, false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    pFrame->MoveWindow(0, 0, c.width, 300);
    CRect rc;
    bar().GetClientRect(&rc);
    ASSERT_EQ(rc.Width(), c.width);
    EXPECT_EQ(bar().GetBarHeight(), c.rows * cyRow);
    EXPECT_EQ(rc.Height(), c.rows * cyRow);
    // OK keeps its full width flush with the right edge of the first row, whatever the other
    // buttons do.
    EXPECT_EQ(ok->geometry(), QRect(c.width - cxOk, 0, cxOk, cyRow));
    for (size_t i = 0; i < others.size(); ++i) {
      const QRect r = others[i]->geometry();
      EXPECT_TRUE(QRect(0, 0, c.width, c.rows * cyRow).contains(r)) << i;
      EXPECT_FALSE(r.intersects(ok->geometry())) << i;
      // An image button keeps its 23 (16 + 7), while a text button may shrink, though not below
      // 10.
      EXPECT_GE(r.width(), others[i]->text().isEmpty() ? 23 : 10);
      if (c.bOthersWhole && !others[i]->text().isEmpty()) {
        EXPECT_EQ(r.width(), others[i]->sizeHint().width());
      }
      // Comparing with the earlier buttons alone covers each pair once.
      for (size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(r.intersects(others[j]->geometry())) << i << " and " << j;
      }
    }
    // The note view starts below the last row.
    CRect rcView;
    pFrame->GetActiveView()->GetWindowRect(&rcView);
    EXPECT_EQ(rcView.top, c.rows * cyRow);
  }
}

TEST_F(CommandBarTest, FullScreenMarksTheTopLevelWindow) {
  CView* pView = pFrame->GetActiveView();
  EXPECT_FALSE(IsFullScreenWindow(pFrame));
  EXPECT_TRUE(SHFullScreen(pFrame, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
  // Asked about the view although the frame was passed in, so the answer must come from the
  // top-level window.
  EXPECT_TRUE(IsFullScreenWindow(pView));
  EXPECT_TRUE(SHFullScreen(pFrame, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON));
  EXPECT_FALSE(IsFullScreenWindow(pFrame));
}

// The button's icon holds the 2x picture beside the 1x one only when the
// twin strip is exactly twice the size; its pixels are the strip's own.
TEST_F(CommandBarTest, ImageButtonsTakeTheTwiceSizePictureWhenItFits) {
  const struct {
    int cx2x, cy2x;  // the twin strip; 0 for none
    bool bTaken;
  } cases[] = {{0, 0, false}, {96, 30, true}, {96, 32, false}, {48, 15, false}};
  for (const auto& c : cases) {
    // Each image of the 2x strip has its own colour, so a wrong cut shows.
    if (c.cx2x > 0) {
      BitmapResource twin{c.cx2x, c.cy2x, std::vector<std::uint32_t>(size_t(c.cx2x * c.cy2x))};
      // The colour is the image's number counted from 1: column 40 gives 40 / 32 + 1 = 2, the
      // second image.
      for (int i = 0; i < c.cx2x * c.cy2x; ++i) twin.pixels[size_t(i)] = 0xFF000000u | std::uint32_t(i % c.cx2x / 32 + 1);
      RegisterBitmapResource2x(kToolBar, std::move(twin));
    }
    // Loading again must replace the image buttons; the count of three below would show any that
    // were added instead.
    ASSERT_TRUE(bar().LoadToolBar(kToolBar));
    std::vector<QToolButton*> images;
    for (QToolButton* b : pFrame->GetHostWidget()->findChildren<QToolButton*>()) {
      if (!b->icon().isNull()) images.push_back(b);
    }
    // findChildren does not promise an order from left to right, so sorting by x makes n match the
    // image's place in the strip.
    std::sort(images.begin(), images.end(), [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
    ASSERT_EQ(images.size(), 3u);
    for (size_t n = 0; n < images.size(); ++n) {
      const QList<QSize> sizes = images[n]->icon().availableSizes();
      EXPECT_EQ(sizes.contains(QSize(32, 30)), c.bTaken) << c.cx2x << " x " << c.cy2x;
      EXPECT_TRUE(sizes.contains(QSize(16, 15)));
      if (c.bTaken) {
        // At a pixel ratio of 2.0 a 16 by 15 request yields 32 by 30 pixels, taken from the larger
        // picture.
        const QImage twice = images[n]->icon().pixmap(QSize(16, 15), 2.0).toImage();
        ASSERT_EQ(twice.size(), QSize(32, 30));
        // The bottom right pixel is the one that a cut of the wrong width or offset would miss.
        // For image 1 it is column 63 of the strip, and 63 / 32 + 1 = 2, which equals n + 1.
        EXPECT_EQ(twice.pixel(31, 29), 0xFF000000u | std::uint32_t(n + 1)) << "image " << n;
      }
    }
  }
}

using StringsTest = WindowsTest;

TEST_F(StringsTest, LoadStringCopiesWithinTheBuffer) {
  RegisterStringResource(32775, "Zoom in\nZoom in");
  WCHAR buffer[256];
  EXPECT_EQ(LoadString(nullptr, 32775, buffer, 256), 15);
  EXPECT_EQ(std::u16string(buffer), u"Zoom in\nZoom in");
  // A buffer of 5 holds four characters and the terminator, and the return value counts the
  // characters alone.
  EXPECT_EQ(LoadString(nullptr, 32775, buffer, 5), 4);
  EXPECT_EQ(std::u16string(buffer), u"Zoom");
  EXPECT_EQ(LoadString(nullptr, 1, buffer, 256), 0);
  // An unknown id returns 0 and still leaves an empty string, so the earlier "Zoom" does not
  // linger.
  EXPECT_EQ(buffer[0], 0);
}

}  // namespace
