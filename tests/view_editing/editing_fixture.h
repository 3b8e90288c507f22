// The program with a new empty note, in which strokes are put straight into
// the note and selections made with the selection tool's lasso.
#pragma once

#include <vector>

#include "note_view_fixture.h"

class EditingTest : public NoteViewTest {
 protected:
  // A stroke put straight into the note, outside any stylus handling.
  void AddStroke(const std::vector<Point>& points, int width = 2);
  // A rectangular lasso with the selection tool, corners (l, t) and (r, b).
  void Lasso(int l, int t, int r, int b);

  bool MenuChecked(UINT nID) const;
  bool ButtonPressed(UINT nID) const;
};
