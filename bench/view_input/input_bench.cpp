// The cost of one stylus move, from the WM_MOUSEMOVE sent to the view to the
// pixels on its window surface: writing with an ordinary pen (the stroke so
// far drawn live) at several stroke lengths, and the marker's full buffered
// repaint over a dense page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "bench_view.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/ui/message_loop.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;

// A random walk inside the client with steps of 2 to 5 pixels, turning at
// every point so that no point merges away.
class Walk {
 public:
  explicit Walk(unsigned seed) : m_random(seed) {}
  CPoint Next() {
    std::uniform_int_distribution<int> turn(-1, 1);
    m_dir = (m_dir + 3 + turn(m_random) + (turn(m_random) == 0 ? 1 : 0)) % 8;
    static constexpr int dx[8] = {3, 2, 0, -2, -3, -2, 0, 2};
    static constexpr int dy[8] = {0, 2, 3, 2, 0, -2, -3, -2};
    m_p.x = std::clamp<LONG>(m_p.x + dx[m_dir], 20, kWidth - 20);
    m_p.y = std::clamp<LONG>(m_p.y + dy[m_dir], 20, kHeight - 20);
    return m_p;
  }
  CPoint m_p{kWidth / 2, kHeight / 2};

 private:
  std::mt19937 m_random;
  int m_dir = 0;
};

int LastPointCount(const Note& note) {
  const auto* stroke = dynamic_cast<const Stroke*>(note.m_pLast);
  return stroke != nullptr ? stroke->PointCount() : 0;
}

// The stroke being written has reached state.range(0) points; each timed
// iteration is one more move. Every few moves the stroke is put back to that
// length (outside the timing), so the figure stays the one for that length.
void BM_WritingMove(benchmark::State& state) {
  const int points = int(state.range(0));
  BenchView h;
  h.SetWindowSize(kWidth, kHeight);
  h.View().m_pen = PenStyle{4, 0x00800000, 0};
  Walk walk(1);
  h.Send(WM_LBUTTONDOWN, walk.m_p.x, walk.m_p.y);
  while (LastPointCount(h.TheNote()) < points) {
    const CPoint p = walk.Next();
    h.Send(WM_MOUSEMOVE, p.x, p.y);
  }
  const std::unique_ptr<DrawObject> base(h.TheNote().m_pLast->Clone());
  const Walk restart = walk;
  AfxPumpMessagesForTesting();

  std::vector<CPoint> moves;
  Walk ahead = restart;
  for (int i = 0; i < 64; ++i) {
    moves.push_back(ahead.Next());
  }
  size_t next = 0;
  long long shown = 0;
  long long count = 0;
  h.View().ClearScreenUpdatesForTesting();
  for (auto _ : state) {
    h.Send(WM_MOUSEMOVE, moves[next].x, moves[next].y);
    if (++next == moves.size()) {
      state.PauseTiming();
      for (const RECT& r : h.View().ScreenUpdatesForTesting()) {
        shown += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
      }
      count += static_cast<long long>(next);
      h.View().ClearScreenUpdatesForTesting();
      h.TheNote().Undo();
      h.TheNote().ClearRedo();
      h.TheNote().Objects().Append(base->Clone());
      next = 0;
      AfxPumpMessagesForTesting();
      state.ResumeTiming();
    }
  }
  state.counters["points"] = points;
  // The area handed to the screen per move, in pixels: the newest segment's
  // rectangle, not the stroke's.
  state.counters["shown_px"] = count > 0 ? double(shown) / double(count) : 0.0;
}
BENCHMARK(BM_WritingMove)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with smooth ink, whose move draws the newest segment's box afresh.
void BM_WritingMoveSmooth(benchmark::State& state) {
  SetSmoothInk(true);
  BM_WritingMove(state);
  SetSmoothInk(false);
}
BENCHMARK(BM_WritingMoveSmooth)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 2,000 random walks of 100 points each, width 4, over the page.
void AddDensePage(Note& note) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> step(-3, 3);
  std::uniform_int_distribution<int> startX(0, kWidth - 1);
  std::uniform_int_distribution<int> startY(0, kHeight - 1);
  for (int s = 0; s < 2000; ++s) {
    Point p{startX(random), startY(random)};
    note.BeginStroke(p, PenStyle{4, 0x00800000, 0});
    for (int i = 1; i < 100; ++i) {
      p = Point{std::clamp(p.x + step(random), 0, kWidth - 1), std::clamp(p.y + step(random), 0, kHeight - 1)};
      note.AddPointToLast(p);
    }
  }
}

// state.range(0): 0 measures the message alone, 1 also the paint that the
// redraw's invalidation leaves queued.
void BM_MarkerMoveDensePage(benchmark::State& state) {
  const bool withPaint = state.range(0) != 0;
  BenchView h;
  h.SetWindowSize(kWidth, kHeight);
  AddDensePage(h.TheNote());
  h.View().UpdateScrollSizes();
  h.View().m_pen = PenStyle{12, 0x0000FFFF, 1};
  Walk walk(2);
  h.Send(WM_LBUTTONDOWN, walk.m_p.x, walk.m_p.y);
  AfxPumpMessagesForTesting();
  int sinceFlush = 0;
  for (auto _ : state) {
    const CPoint p = walk.Next();
    h.Send(WM_MOUSEMOVE, p.x, p.y);
    if (withPaint) {
      AfxPumpMessagesForTesting();
    } else if (++sinceFlush == 16) {
      // The queue may not grow without bound; its paint is not counted.
      state.PauseTiming();
      AfxPumpMessagesForTesting();
      sinceFlush = 0;
      state.ResumeTiming();
    }
  }
  state.SetLabel(withPaint ? "with the queued paint" : "message only");
}
BENCHMARK(BM_MarkerMoveDensePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
