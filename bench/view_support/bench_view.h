// A note view in a bare frame on the offscreen platform, sized by its window
// or by the client area inside the scroll bars, and the notes the benchmarks
// fill it with.
#pragma once

#include "platform/ui/frame_wnd.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

class BenchView {
 public:
  // The frame and its view on a 480 x 640 screen, at the frame's own size.
  BenchView();
  // Sized so that the client area is exactly cx x cy; see SetClientSize.
  BenchView(int cx, int cy);
  ~BenchView();
  BenchView(const BenchView&) = delete;
  BenchView& operator=(const BenchView&) = delete;

  CScrivletView& View() const { return *m_pView; }
  CScrivletDoc& Doc() const { return m_doc; }
  Note& TheNote() const { return m_doc.m_note; }

  // The view window itself at cx x cy, scroll bars included.
  void SetWindowSize(int cx, int cy);
  // The view window sized so that its client area, once the scroll bars that
  // the note needs are shown, is cx x cy; aborts when it does not settle,
  // since the figures would be for another size.
  void SetClientSize(int cx, int cy);
  // Re-applies the client size after the note changed the scroll bars.
  void Settle() { SetClientSize(m_cx, m_cy); }

  // A stylus message at a client position, the button held.
  void Send(UINT message, int x, int y);

 private:
  mutable CScrivletDoc m_doc;
  CFrameWnd* m_pFrame = nullptr;
  CScrivletView* m_pView = nullptr;
  int m_cx = 0;
  int m_cy = 0;
};

// count random walks of points points each, steps -3..3 in x and y, starting
// anywhere in width x height; the points are stored as given (no merging).
void AddRandomWalks(Note& note, int count, int points, int width, int height, int penWidth, unsigned seed);
