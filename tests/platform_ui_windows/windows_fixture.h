// Shared set-up of the window tests: a Qt application, a chosen screen, and a
// window that records the messages it receives.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/view.h"

class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

struct RecordedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A top-level window that records every message before the usual handling.
class RecordingWnd : public CWnd {
 public:
  std::vector<RecordedMessage> messages;
  std::vector<RecordedMessage> Of(UINT message) const;
  // Creates it as a visible top-level window with the given client size.
  BOOL CreateTopLevel(int cx, int cy);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A view that records its paints: the clip box of each OnDraw.
class RecordingView : public CView {
  DECLARE_DYNCREATE(RecordingView)

 public:
  std::vector<RECT> drawClips;
  std::vector<RecordedMessage> messages;
  void OnDraw(CDC* pDC) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The pixel at (x, y) of the window's surface as a COLORREF.
COLORREF PixelAt(const CWnd& wnd, int x, int y);
// Fills a client rectangle through a window DC.
void Fill(CWnd& wnd, const RECT& rc, COLORREF color);
