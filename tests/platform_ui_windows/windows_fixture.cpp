/*
 * Gives each window test a Qt application and a 480 by 640 screen, and supplies windows that log
 * what reaches them. A test acts on a window, then queries the log or reads pixels.
 */
#include "windows_fixture.h"

void WindowsTest::SetUp() {
  AfxEnsureQtApplication();
  SetScreenSizeForTesting({480, 640});
}

void WindowsTest::TearDown() {
  // Pumped first, so that messages still queued run before the screen and resources are reset.
  AfxPumpMessagesForTesting();
  SetScreenSizeForTesting({0, 0});
  ClearResourcesForTesting();
}

std::vector<RecordedMessage> RecordingWnd::Of(UINT message) const {
  std::vector<RecordedMessage> result;
  for (const RecordedMessage& m : messages) {
    if (m.message == message) result.push_back(m);
  }
  return result;
}

BOOL RecordingWnd::CreateTopLevel(int cx, int cy) {
  return Create(nullptr, u"test", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, cx, cy), nullptr, 0);
}

LRESULT RecordingWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the base handler runs, so messages sent from within that handler follow it in
  // the list.
  messages.push_back({message, wParam, lParam});
  return CWnd::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNCREATE(RecordingView, CView)

void RecordingView::OnDraw(CDC* pDC) {
  RECT clip{};
  pDC->GetClipBox(&clip);
  drawClips.push_back(clip);
}

LRESULT RecordingView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  messages.push_back({message, wParam, lParam});
  return CView::WindowProc(message, wParam, lParam);
}

COLORREF PixelAt(const CWnd& wnd, int x, int y) { return ReadPixel(wnd.Surface(), x, y); }

void Fill(CWnd& wnd, const RECT& rc, COLORREF color) {
  CDC* pDC = wnd.GetDC();
  pDC->FillSolidRect(&rc, color);
  wnd.ReleaseDC(pDC);
}
