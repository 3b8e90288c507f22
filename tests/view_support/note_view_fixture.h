// The program started with a new empty note in its view, driven by sending
// the view and the frame the messages that the stylus, the keyboard, the
// timers and the commands would send, and read back from the window surface.
#pragma once

#include <vector>

#include "model/geometry.h"
#include "platform/ui/geometry.h"
#include "program_fixture.h"

class DrawObject;
class Note;

inline constexpr COLORREF kWhite = 0x00FFFFFF;

class NoteViewTest : public ProgramTest {
 protected:
  void SetUp() override { Open(kScreen); }

  // Prepares and starts the program on a screen of this size and waits
  // until nothing is left in the queue that could paint over what a test
  // looks at.
  void Open(SIZE screen);

  CMainFrame& Frame() const;
  CScrivletView& View() const;
  CScrivletDoc& Doc() const;
  Note& TheNote() const;

  // The three stylus messages at client positions, and a whole stroke: down
  // at the first point, a move to each further one, up at the last.
  void Down(int x, int y);
  void Move(int x, int y);
  void Up(int x, int y);
  void Write(const std::vector<CPoint>& points);
  void KeyDown(UINT nKey);
  void KeyUp(UINT nKey);
  // Ticks of a view timer, sent as the timer would.
  void Timer(UINT nIDEvent, int count);
  void Command(UINT nID);

  COLORREF Pixel(int x, int y) const;
  // Pixels of a colour in a box of the client (right and bottom exclusive).
  int CountPixels(const RECT& box, COLORREF colour) const;
  // A mark drawn straight onto the window surface, for seeing what a redraw
  // covers.
  void Smudge(const RECT& box, COLORREF colour);

  // The points of a stroke (none for any other object), the object index
  // places after pFirst, and the length of the list that starts at pFirst.
  static std::vector<Point> PointsOf(const DrawObject* pObject);
  static const DrawObject* At(const DrawObject* pFirst, int index);
  static int Count(const DrawObject* pFirst);
};
