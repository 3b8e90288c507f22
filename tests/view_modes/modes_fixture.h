// The program with a new empty note on the 480 x 640 screen, its keys and the
// key-scroll timer sent to the view, file dialogs answered with m_answer.
#pragma once

#include <ostream>

#include "note_view_fixture.h"
#include "view/command_ids.h"

class ModesTest : public NoteViewTest {
 protected:
  // One tick of the key-scroll timer, sent as the timer would.
  void KeyTick(int count = 1) { Timer(TIMER_KEY_SCROLL, count); }
  RECT FrameRect() const;
  CPoint ScrollPosition() const;
  SIZE LineSize() const;
};

inline void PrintTo(const RECT& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
