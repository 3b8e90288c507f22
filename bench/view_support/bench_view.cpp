/*
 * Opens a frame and note view on a Qt platform that defaults to offscreen, holds the view at an
 * exact client size and fills notes with repeatable ink. Platform, application and screen size are
 * settled before the frame is loaded. Creation, resizing and teardown each pump messages, so their
 * pending window work is handled before the caller goes on.
 */
#include "bench_view.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "model/stroke.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/screen.h"

BenchView::BenchView() {
  // The 0 keeps a platform already set in the environment. Qt reads the variable when the
  // application is created, so this comes first.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  AfxEnsureQtApplication();
  SetScreenSizeForTesting(SIZE{480, 640});
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CScrivletView);
  context.m_pCurrentDoc = &m_doc;
  m_pFrame = new CFrameWnd;
  m_pFrame->LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, &context);
  m_pFrame->InitialUpdateFrame(&m_doc, TRUE);
  m_pView = dynamic_cast<CScrivletView*>(m_pFrame->GetActiveView());
  if (m_pView == nullptr) {
    std::abort();  // nothing to measure
  }
  AfxPumpMessagesForTesting();
}

BenchView::BenchView(int cx, int cy) : BenchView() { SetClientSize(cx, cy); }

BenchView::~BenchView() {
  if (m_pFrame->GetSafeHwnd() != nullptr) {
    m_pFrame->DestroyWindow();
  }
  AfxPumpMessagesForTesting();
}

void BenchView::SetWindowSize(int cx, int cy) {
  m_pView->MoveWindow(0, 0, cx, cy);
  AfxPumpMessagesForTesting();
}

void BenchView::SetClientSize(int cx, int cy) {
  m_cx = cx;
  m_cy = cy;
  // Bars add to the window size needed, and a new size can show or hide bars, so each round looks
  // again: a vertical bar of 16 pixels would turn a client width of 480 into a window width of
  // 496.
  for (int round = 0; round < 4; ++round) {
    const int cxBar = m_pView->IsScrollBarVisible(SB_VERT) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int cyBar = m_pView->IsScrollBarVisible(SB_HORZ) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    SetWindowSize(cx + cxBar, cy + cyBar);
    RECT rc{};
    m_pView->GetClientRect(&rc);
    if (rc.right == cx && rc.bottom == cy) {
      return;
    }
  }
  std::abort();
}

void BenchView::Send(UINT message, int x, int y) {
  m_pView->SendMessage(message, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
}

void AddRandomWalks(Note& note, int count, int points, int width, int height, int penWidth, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> step(-3, 3);
  std::uniform_int_distribution<int> startX(0, width - 1);
  std::uniform_int_distribution<int> startY(0, height - 1);
  std::vector<Point> walk;
  for (int s = 0; s < count; ++s) {
    Point p{startX(random), startY(random)};
    walk.clear();
    for (int i = 0; i < points; ++i) {
      walk.push_back(p);
      // The clamp keeps the walk on the sheet: at width 480, x = 478 stepped by 3 stops at 479.
      p = Point{std::clamp(p.x + step(random), 0, width - 1), std::clamp(p.y + step(random), 0, height - 1)};
    }
    auto* pStroke = new Stroke(PenStyle{penWidth, 0x00800000, 0});
    if (!pStroke->AppendPoints(walk.data(), int(walk.size()))) std::abort();
    note.Objects().Append(pStroke);
  }
}
