// The program with a new empty note, written in with the stylus messages and
// scrolled by the auto-scroll timer's ticks.
#pragma once

#include "note_view_fixture.h"
#include "view/command_ids.h"

inline constexpr COLORREF kBlueInk = 0x00800000;

class InputTest : public NoteViewTest {
 protected:
  // Auto-scroll timer ticks, sent as the timer would.
  void Tick(int count = 1) { Timer(TIMER_AUTO_SCROLL, count); }
};
