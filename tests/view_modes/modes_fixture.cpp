/*
 * Reads the frame's rectangle and the view's scroll state afresh at each call, caching nothing.
 */
#include "modes_fixture.h"

#include "view/scrivlet_view.h"

RECT ModesTest::FrameRect() const {
  RECT rc{};
  Frame().GetWindowRect(&rc);
  return rc;
}

CPoint ModesTest::ScrollPosition() const { return View().GetDeviceScrollPosition(); }

SIZE ModesTest::LineSize() const {
  int nMapMode = 0;
  SIZE total{}, page{}, line{};
  // Only the line step is kept; the other three arguments are discarded.
  View().GetDeviceScrollSizes(nMapMode, total, page, line);
  return line;
}
