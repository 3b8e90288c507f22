/*
 * Gives each test a note view in a frame window of its own. SetUp prepares the scratch folders,
 * the screen size, the document and the menu, but no window; a test may fill the note first and
 * then calls Open, which creates the frame and sets m_pView. View, SetClientSize, Command and the
 * pixel readers work through that pointer, so they need Open first. The fixture owns document and
 * menu and releases them after the frame is destroyed.
 */
#include "view_fixture.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/pixel_surface.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/screen.h"
#include "scratch_folders.h"
#include "view/command_ids.h"
#include "window_pixels.h"

namespace {

// The items whose marks the view sets, under one popup.
std::unique_ptr<CMenu> MakeMenu() {
  auto pMenu = std::make_unique<CMenu>();
  pMenu->CreateMenu();
  auto* pView = new CMenu;
  pView->CreatePopupMenu();
  const UINT ids[] = {ID_VIEW_ZOOMIN,      ID_VIEW_ZOOMOUT,    ID_VIEW_ZOOM100,     ID_VIEW_ZOOM50,
                      ID_VIEW_ZOOM200,     ID_VIEW_FITWIDTH,   ID_VIEW_FITHEIGHT,   ID_VIEW_FITALL,
                      ID_VIEW_FITSELECTION, ID_VIEW_READONLY,  ID_TOOLS_AUTOSCROLL, ID_PAPER_BLANK,
                      ID_PAPER_LINES,      ID_PAPER_ELEMENTARY, ID_PAPER_CHEQUERED, ID_PAPER_QUADRILLED};
  for (UINT id : ids) {
    pView->AppendMenu(MF_STRING, id, u"item");
  }
  // MF_POPUP makes the id argument carry the popup itself, here as a CMenu pointer.
  pMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(pView), u"View");
  return pMenu;
}

}  // namespace

void ViewTest::SetUp() {
  m_root = MakeScratchFolders("viewrender");
  UseScratchFolders(m_root);
  AfxEnsureQtApplication();
  SetScreenSizeForTesting(SIZE{480, 640});
  m_pDoc = std::make_unique<CScrivletDoc>();
  m_pMenu = MakeMenu();
}

void ViewTest::TearDown() {
  // The frame is null in a test that never called Open.
  if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr) {
    m_pFrame->DestroyWindow();
  }
  // Messages still queued are handled while the document and the menu exist.
  AfxPumpMessagesForTesting();
  // Only forgotten, not deleted: a CFrameWnd deletes itself once its window is destroyed.
  m_pFrame = nullptr;
  m_pView = nullptr;
  m_pDoc.reset();
  m_pMenu.reset();
  SetScreenSizeForTesting(SIZE{0, 0});
  std::filesystem::remove_all(m_root);
}

void ViewTest::Open() {
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CScrivletView);
  context.m_pCurrentDoc = m_pDoc.get();
  m_pFrame = new CFrameWnd;
  // A failed ASSERT leaves only this method; the calling test runs on.
  ASSERT_TRUE(m_pFrame->LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, &context));
  m_pFrame->SetMenu(m_pMenu.get());
  m_pFrame->InitialUpdateFrame(m_pDoc.get(), TRUE);
  m_pView = dynamic_cast<CScrivletView*>(m_pFrame->GetActiveView());
  ASSERT_NE(m_pView, nullptr);
  AfxPumpMessagesForTesting();
}

void ViewTest::SetClientSize(int cx, int cy) {
  // The bars the note needs depend on the size, so settle in a few rounds.
  for (int round = 0; round < 4; ++round) {
    // Each round adds the bars shown now to the wanted client size. If a 240 wide window gains a
    // vertical bar 16 wide, its client shrinks to 224, and the next round asks for 256.
    const int cxBar = m_pView->IsScrollBarVisible(SB_VERT) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int cyBar = m_pView->IsScrollBarVisible(SB_HORZ) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    m_pView->MoveWindow(0, 0, cx + cxBar, cy + cyBar);
    AfxPumpMessagesForTesting();
    RECT rc{};
    m_pView->GetClientRect(&rc);
    if (rc.right == cx && rc.bottom == cy) {
      // The view's own record of its client size must agree with the window's.
      ASSERT_EQ(m_pView->m_sizeClient.cx, cx);
      ASSERT_EQ(m_pView->m_sizeClient.cy, cy);
      return;
    }
  }
  FAIL() << "the client area does not settle at " << cx << " x " << cy;
}

bool ViewTest::Checked(UINT nID) const {
  return (m_pMenu->GetMenuState(nID, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void ViewTest::Command(UINT nID) { m_pView->SendMessage(WM_COMMAND, nID, 0); }

COLORREF ViewTest::WindowPixel(int x, int y) const { return SurfacePixel(*m_pView, x, y); }

COLORREF ViewTest::BufferPixel(int x, int y) const {
  const HDC hdc = m_pView->m_dcBuffer.GetSafeHdc();
  // Without a buffer the result is 0xFFFFFFFF, which no RGB colour equals, as its top byte is
  // zero.
  return hdc != nullptr ? ReadPixel(hdc->Surface(), x, y) : 0xFFFFFFFFu;
}

void ViewTest::FillWindow(COLORREF color) {
  RECT rc{};
  m_pView->GetClientRect(&rc);
  PaintOver(*m_pView, rc, color);
}

Stroke* AddStroke(Note& note, const std::vector<Point>& points, PenStyle pen) {
  // The constructor takes the first point, so the list must not be empty and the loop starts at 1.
  auto* pStroke = new Stroke(points.front(), pen);
  for (size_t i = 1; i < points.size(); ++i) {
    pStroke->AddPoint(points[i]);
  }
  note.Objects().Append(pStroke);
  return pStroke;
}

Stroke* MakeLasso(const std::vector<Point>& points) {
  auto* pLasso = new Stroke(points.front(), PenStyle{0, 0, 0});
  for (size_t i = 1; i < points.size(); ++i) {
    pLasso->AddPoint(points[i]);
  }
  pLasso->m_bClosed = true;
  return pLasso;
}
