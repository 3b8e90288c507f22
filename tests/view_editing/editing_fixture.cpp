#include "editing_fixture.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <string>

#include "app/shell/resources.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/pixel_surface.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/screen.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

void EditingTest::Start(SIZE screen) {
  static int counter = 0;
  m_root = std::filesystem::temp_directory_path() /
           ("scrivlet-editing-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(m_root);
  std::filesystem::create_directories(m_root / "config");
  std::filesystem::create_directories(m_root / "notes");
  setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
  setenv("SCRIVLET_DOCUMENTS", (m_root / "notes").c_str(), 1);

  AfxEnsureQtApplication();
  SetScreenSizeForTesting(screen);
  RegisterScrivletResources();
  m_pBoxes = std::make_unique<MessageBoxRecorder>();
  m_pApp = std::make_unique<CScrivletApp>();
  m_pApp->SetCommandLineArguments({"scrivlet"});
  ASSERT_TRUE(m_pApp->InitInstance());
  AfxPumpMessagesForTesting();
  ASSERT_NE(dynamic_cast<CMainFrame*>(AfxGetMainWnd()), nullptr);
  ASSERT_NE(dynamic_cast<CScrivletView*>(Frame().GetActiveView()), nullptr);
  AfxPumpMessagesForTesting();
}

void EditingTest::TearDown() {
  CDialog::SetModalHookForTesting(nullptr);
  if (m_pApp) {
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr) {
      pMain->DestroyWindow();
    }
    AfxPumpMessagesForTesting();
    m_pApp.reset();
    // The main window's end posted the quit message, which would end the
    // next test's modal loops at once; a short run of the main loop eats it.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }
  m_pBoxes.reset();
  SetScreenSizeForTesting(SIZE{0, 0});
  std::filesystem::remove_all(m_root);
}

CMainFrame& EditingTest::Frame() const { return *dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

CScrivletView& EditingTest::View() const {
  return *dynamic_cast<CScrivletView*>(Frame().GetActiveView());
}

CScrivletDoc& EditingTest::Doc() const { return *View().GetDocument(); }

Note& EditingTest::TheNote() const { return View().GetNote(); }

void EditingTest::Down(int x, int y) {
  View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
}

void EditingTest::Move(int x, int y) {
  View().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
}

void EditingTest::Up(int x, int y) {
  View().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(x), WORD(y)));
}

void EditingTest::Drag(const std::vector<CPoint>& points) {
  Down(points.front().x, points.front().y);
  for (size_t i = 1; i < points.size(); ++i) {
    Move(points[i].x, points[i].y);
  }
  Up(points.back().x, points.back().y);
}

void EditingTest::Command(UINT nID) { Frame().SendMessage(WM_COMMAND, nID, 0); }

void EditingTest::AddStroke(const std::vector<Point>& points, int width) {
  TheNote().BeginStroke(points.front(), PenStyle{width, 0x00800000, 0});
  for (size_t i = 1; i < points.size(); ++i) {
    TheNote().AddPointToLast(points[i]);
  }
}

void EditingTest::Lasso(int l, int t, int r, int b) {
  if (!View().m_bSelectTool) {
    Command(ID_TOOLS_SELECT);
  }
  Drag({{l, t}, {r, t}, {r, b}, {l, b}});
}

bool EditingTest::MenuChecked(UINT nID) const {
  const UINT state = Frame().GetMenu()->GetMenuState(nID, MF_BYCOMMAND);
  EXPECT_NE(state, UINT(-1)) << "no menu item " << nID;
  return state != UINT(-1) && (state & MF_CHECKED) != 0;
}

bool EditingTest::ButtonPressed(UINT nID) const {
  return Frame().m_wndCommandBar.IsButtonPressed(nID);
}

COLORREF EditingTest::Pixel(int x, int y) const { return ReadPixel(View().Surface(), x, y); }

void EditingTest::Smudge(const RECT& box, COLORREF colour) {
  CDC* pDC = View().GetDC();
  pDC->FillSolidRect(&box, colour);
  View().ReleaseDC(pDC);
}

std::vector<Point> EditingTest::PointsOf(const DrawObject* pObject) {
  std::vector<Point> points;
  if (const auto* pStroke = dynamic_cast<const Stroke*>(pObject)) {
    pStroke->ForEachPoint([&](const Point& p) { points.push_back(p); });
  }
  return points;
}

const DrawObject* EditingTest::At(const DrawObject* pFirst, int index) {
  for (; pFirst != nullptr && index > 0; --index) {
    pFirst = pFirst->m_pNext;
  }
  return pFirst;
}

int EditingTest::Count(const DrawObject* pFirst) {
  int n = 0;
  for (const DrawObject* o = pFirst; o != nullptr; o = o->m_pNext) {
    ++n;
  }
  return n;
}
