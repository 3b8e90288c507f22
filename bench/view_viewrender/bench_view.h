// A note view in a frame on the offscreen platform, sized so that its client
// area (inside the scroll bars) is exactly the requested size, and the notes
// the benchmarks draw.
#pragma once

#include <memory>

#include "platform/ui/frame_wnd.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

class BenchView {
 public:
  BenchView(int cx, int cy);
  ~BenchView();
  BenchView(const BenchView&) = delete;
  BenchView& operator=(const BenchView&) = delete;

  CScrivletView& View() const { return *m_pView; }
  Note& TheNote() const { return m_doc.m_note; }
  // Re-applies the client size after the note changed the scroll bars.
  void Settle();

 private:
  mutable CScrivletDoc m_doc;
  CFrameWnd* m_pFrame = nullptr;
  CScrivletView* m_pView = nullptr;
  int m_cx;
  int m_cy;
};

// count random walks of points points each, steps -3..3 in x and y, starting
// anywhere in width x height; the points are stored as given (no merging).
void AddRandomWalks(Note& note, int count, int points, int width, int height, int penWidth, unsigned seed);
