// The cost of one eraser move over a dense page (2,000 strokes of 94 points,
// 188,000 points): from the WM_MOUSEMOVE sent to the view to the pixels of
// the erased strokes' boxes painted again on its window surface.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench_view.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/ui/message_loop.h"
#include "view/command_ids.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr int kStrokes = 2000;
constexpr int kPoints = 94;
// Moves of one drag before the page is made whole again.
constexpr int kDragMoves = 48;

int StrokeCount(const Note& note) {
  int n = 0;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (dynamic_cast<const Stroke*>(o) != nullptr) ++n;
  }
  return n;
}

// Straight drags across the client in steps of 4 pixels, each from a random
// place in a random direction, so that the moves meet the page's ink and not
// only the gap the same path cleared before.
std::vector<std::vector<CPoint>> MakeDrags(int count) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(40, kWidth - 40), y(40, kHeight - 40), dir(0, 7);
  static constexpr int dx[8] = {4, 3, 0, -3, -4, -3, 0, 3};
  static constexpr int dy[8] = {0, 3, 4, 3, 0, -3, -4, -3};
  std::vector<std::vector<CPoint>> drags(static_cast<size_t>(count));
  for (std::vector<CPoint>& drag : drags) {
    CPoint p(x(random), y(random));
    const int d = dir(random);
    for (int i = 0; i <= kDragMoves; ++i) {
      drag.push_back(p);
      p.x = std::clamp<LONG>(p.x + dx[d], 10, kWidth - 10);
      p.y = std::clamp<LONG>(p.y + dy[d], 10, kHeight - 10);
    }
  }
  return drags;
}

// state.range(0): 1 draws through the off-screen buffer, 0 straight onto the
// window after wiping the box.
void BM_EraserMoveDensePage(benchmark::State& state) {
  BenchView h;
  h.SetWindowSize(kWidth, kHeight);
  AddRandomWalks(h.TheNote(), kStrokes, kPoints, kWidth, kHeight, 4, 42);
  h.View().UpdateScrollSizes();
  if (state.range(0) != 0) h.View().SendMessage(WM_COMMAND, ID_VIEW_DOUBLEBUFFER, 0);
  h.View().SendMessage(WM_COMMAND, ID_TOOLS_ERASER, 0);
  AfxPumpMessagesForTesting();

  const std::vector<std::vector<CPoint>> drags = MakeDrags(64);
  size_t drag = 0;
  size_t next = 1;
  h.Send(WM_LBUTTONDOWN, drags[0][0].x, drags[0][0].y);
  long long erased = 0;
  long long moves = 0;
  for (auto _ : state) {
    const CPoint p = drags[drag][next];
    h.Send(WM_MOUSEMOVE, p.x, p.y);
    AfxPumpMessagesForTesting();
    ++moves;
    if (++next == drags[drag].size()) {
      // The drag ends and its strokes come back, so every drag meets the
      // whole page.
      state.PauseTiming();
      h.Send(WM_LBUTTONUP, p.x, p.y);
      const int left = StrokeCount(h.TheNote());
      erased += kStrokes - left;
      if (left != kStrokes) {
        h.TheNote().Undo();  // the drag's one step
        h.TheNote().ClearRedo();
      }
      if (StrokeCount(h.TheNote()) != kStrokes) {
        state.SkipWithError("undo did not bring the page back");
        break;
      }
      drag = (drag + 1) % drags.size();
      next = 1;
      h.Send(WM_LBUTTONDOWN, drags[drag][0].x, drags[drag][0].y);
      AfxPumpMessagesForTesting();
      h.View().RedrawNow();
      state.ResumeTiming();
    }
  }
  state.counters["strokes_erased_per_move"] = moves > 0 ? double(erased) / double(moves) : 0.0;
  state.SetLabel(state.range(0) != 0 ? "double buffered" : "unbuffered");
}
BENCHMARK(BM_EraserMoveDensePage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
