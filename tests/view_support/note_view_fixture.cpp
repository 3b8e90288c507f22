/*
 * Turns test calls into window messages: stylus, key and timer messages go to the active view,
 * commands go to the frame, and the pixel helpers work on the view's surface. The accessors look
 * the frame and view up afresh on each call, so a test that replaces its view reaches the new one.
 * Open has to succeed first, because they dereference what they find.
 */
#include "note_view_fixture.h"

#include "model/note.h"
#include "model/stroke.h"
#include "platform/ui/message_loop.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"
#include "window_pixels.h"

void NoteViewTest::Open(SIZE screen) {
  Prepare(screen);
  // A fatal assertion inside Start only returns from Start; this wrapper makes Open return as
  // well.
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NE(ActiveView(), nullptr);
  AfxPumpMessagesForTesting();
}

CMainFrame& NoteViewTest::Frame() const { return *MainFrame(); }

CScrivletView& NoteViewTest::View() const { return *ActiveView(); }

CScrivletDoc& NoteViewTest::Doc() const { return *View().GetDocument(); }

Note& NoteViewTest::TheNote() const { return View().GetNote(); }

void NoteViewTest::Down(int x, int y) {
  // Each coordinate travels as 16 bits, so -5 is sent as 0xFFFB.
  View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
}

void NoteViewTest::Move(int x, int y) {
  View().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
}

void NoteViewTest::Up(int x, int y) { View().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(x), WORD(y))); }

// Needs at least one point; a single point gives down and up at the same place, a tap.
void NoteViewTest::Write(const std::vector<CPoint>& points) {
  Down(points.front().x, points.front().y);
  for (size_t i = 1; i < points.size(); ++i) {
    Move(points[i].x, points[i].y);
  }
  Up(points.back().x, points.back().y);
}

void NoteViewTest::KeyDown(UINT nKey) { View().SendMessage(WM_KEYDOWN, nKey, 1); }

// Repeat count 1, previous state down, being released: as a real key-up.
void NoteViewTest::KeyUp(UINT nKey) { View().SendMessage(WM_KEYUP, nKey, 0xC0000001u); }

void NoteViewTest::Timer(UINT nIDEvent, int count) {
  for (int i = 0; i < count; ++i) {
    View().SendMessage(WM_TIMER, nIDEvent, 0);
  }
}

void NoteViewTest::Command(UINT nID) { Frame().SendMessage(WM_COMMAND, nID, 0); }

COLORREF NoteViewTest::Pixel(int x, int y) const { return SurfacePixel(View(), x, y); }

int NoteViewTest::CountPixels(const RECT& box, COLORREF colour) const {
  return CountSurfacePixels(View(), box, colour);
}

void NoteViewTest::Smudge(const RECT& box, COLORREF colour) { PaintOver(View(), box, colour); }

std::vector<Point> NoteViewTest::PointsOf(const DrawObject* pObject) {
  std::vector<Point> points;
  // The cast gives null for a null pointer too, which therefore yields no points.
  if (const auto* pStroke = dynamic_cast<const Stroke*>(pObject)) {
    pStroke->ForEachPoint([&](const Point& p) { points.push_back(p); });
  }
  return points;
}

const DrawObject* NoteViewTest::At(const DrawObject* pFirst, int index) {
  // Running off the end gives null: index 2 in a list of two steps twice.
  for (; pFirst != nullptr && index > 0; --index) {
    pFirst = pFirst->m_pNext;
  }
  return pFirst;
}

int NoteViewTest::Count(const DrawObject* pFirst) {
  int n = 0;
  for (const DrawObject* o = pFirst; o != nullptr; o = o->m_pNext) {
    ++n;
  }
  return n;
}
