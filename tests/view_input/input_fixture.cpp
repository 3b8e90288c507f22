/*
 * Starts the program for each test in a directory of its own, drives it with window messages and
 * reads back its pixels and strokes. SetUp has to succeed first, because Frame, View, Doc and
 * TheNote look their objects up afresh through the main window. Input goes straight to the view or
 * frame, but paints can stay pending until the messages are pumped.
 */
#include "input_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/shell/resources.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/pixel_surface.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/screen.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/app_options.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

void InputTest::SetUp() {
  static int counter = 0;
  // The process id separates test programs running side by side, the counter the tests within one:
  // process 4711 gets scrivlet-input-4711-1, then scrivlet-input-4711-2.
  m_root = std::filesystem::temp_directory_path() /
           ("scrivlet-input-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(m_root);
  std::filesystem::create_directories(m_root / "config");
  std::filesystem::create_directories(m_root / "notes");
  // Set before the application object is created, so that its start-up already sees them; the 1
  // replaces an inherited value.
  setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
  setenv("SCRIVLET_DOCUMENTS", (m_root / "notes").c_str(), 1);

  AfxEnsureQtApplication();
  SetScreenSizeForTesting(SIZE{480, 640});
  RegisterScrivletResources();
  m_pBoxes = std::make_unique<MessageBoxRecorder>();
  m_pApp = std::make_unique<CScrivletApp>();
  m_pApp->SetCommandLineArguments({"scrivlet"});
  ASSERT_TRUE(m_pApp->InitInstance());
  AfxPumpMessagesForTesting();
  // Frame and View dereference these casts unchecked, so a failure has to end the set-up here.
  ASSERT_NE(dynamic_cast<CMainFrame*>(AfxGetMainWnd()), nullptr);
  ASSERT_NE(dynamic_cast<CScrivletView*>(Frame().GetActiveView()), nullptr);
  // Nothing may wait in the queue that could paint over what a test looks at.
  AfxPumpMessagesForTesting();
}

void InputTest::TearDown() {
  // Also runs after a failed assertion in SetUp, when the application or its window may not exist.
  if (m_pApp) {
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr) {
      pMain->DestroyWindow();
    }
    AfxPumpMessagesForTesting();
    m_pApp.reset();
  }
  m_pBoxes.reset();
  SetScreenSizeForTesting(SIZE{0, 0});
  std::filesystem::remove_all(m_root);
}

CMainFrame& InputTest::Frame() const { return *dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

CScrivletView& InputTest::View() const {
  return *dynamic_cast<CScrivletView*>(Frame().GetActiveView());
}

CScrivletDoc& InputTest::Doc() const { return *View().GetDocument(); }

Note& InputTest::TheNote() const { return View().GetNote(); }

void InputTest::Down(int x, int y) { View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y))); }

void InputTest::Move(int x, int y) { View().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y))); }

void InputTest::Up(int x, int y) { View().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(x), WORD(y))); }

// Needs at least one point. The last one is sent twice, as a move and as the lift; a single point
// gives no move.
void InputTest::Write(const std::vector<CPoint>& points) {
  Down(points.front().x, points.front().y);
  for (size_t i = 1; i < points.size(); ++i) {
    Move(points[i].x, points[i].y);
  }
  Up(points.back().x, points.back().y);
}

void InputTest::Tick(int count) {
  for (int i = 0; i < count; ++i) {
    View().SendMessage(WM_TIMER, TIMER_AUTO_SCROLL, 0);
  }
}

void InputTest::Command(UINT nID) { Frame().SendMessage(WM_COMMAND, nID, 0); }

COLORREF InputTest::Pixel(int x, int y) const { return ReadPixel(View().Surface(), x, y); }

// The right and bottom edges are excluded: 300, 300, 330, 330 covers 900 pixels.
int InputTest::CountPixels(const RECT& box, COLORREF colour) const {
  int n = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      n += Pixel(x, y) == colour ? 1 : 0;
    }
  }
  return n;
}

// Colours the window without changing the note, so a later redraw shows by the colour's absence.
void InputTest::Smudge(const RECT& box, COLORREF colour) {
  CDC* pDC = View().GetDC();
  pDC->FillSolidRect(&box, colour);
  View().ReleaseDC(pDC);
}

std::vector<Point> InputTest::PointsOf(const DrawObject* pObject) {
  std::vector<Point> points;
  // Null or an object other than a stroke gives an empty list.
  if (const auto* pStroke = dynamic_cast<const Stroke*>(pObject)) {
    pStroke->ForEachPoint([&](const Point& p) { points.push_back(p); });
  }
  return points;
}

int InputTest::Count(const DrawObject* pFirst) {
  int n = 0;
  for (const DrawObject* o = pFirst; o != nullptr; o = o->m_pNext) {
    ++n;
  }
  return n;
}
