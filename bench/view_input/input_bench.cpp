// The cost of one stylus move, from the WM_MOUSEMOVE sent to the view to the
// pixels on its window surface: writing with an ordinary pen (the stroke so
// far drawn live) at several stroke lengths, and the marker's redraw over a
// dense page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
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

// One marker move over the dense page, from the message to the screen, with
// every paint it leaves queued: what the user waits for. state.range(0): 0
// sweeps across the page line by line as over text, 2 to 3 pixels a move;
// 1 scribbles on the spot (the random walk), the stroke lifted after 64
// moves, so that most of the stroke lies under every move. state.range(1):
// double buffering. The lifts, which redraw the whole view, are not timed.
void BM_MarkerMoveDensePage(benchmark::State& state) {
  const bool scribble = state.range(0) != 0;
  BenchView h;
  h.SetWindowSize(kWidth, kHeight);
  AddDensePage(h.TheNote());
  h.TheNote().m_nPaper = 1;
  h.View().UpdateScrollSizes();
  h.View().m_bDoubleBuffer = state.range(1) != 0;
  h.View().m_pen = PenStyle{60, 0x0000FFFF, 1};
  Walk walk(2);
  CPoint p = walk.m_p;
  int line = 0;
  int moves = 0;
  const auto startStroke = [&] {
    if (!scribble) {
      line = (line + 1) % 12;
      p = CPoint(20, 40 + 50 * line);
    }
    h.Send(WM_LBUTTONDOWN, p.x, p.y);
    AfxPumpMessagesForTesting();
    moves = 0;
  };
  startStroke();
  for (auto _ : state) {
    if (scribble) {
      p = walk.Next();
    } else {
      p = CPoint(p.x + 2 + moves % 2, 40 + 50 * line + (moves / 4) % 3);
    }
    h.Send(WM_MOUSEMOVE, p.x, p.y);
    AfxPumpMessagesForTesting();
    if (++moves == 64 || p.x > kWidth - 20) {
      state.PauseTiming();
      h.Send(WM_LBUTTONUP, p.x, p.y);
      AfxPumpMessagesForTesting();
      h.TheNote().Undo();
      h.TheNote().ClearRedo();
      startStroke();
      state.ResumeTiming();
    }
  }
  state.SetLabel(std::string(scribble ? "scribble" : "sweep") + (state.range(1) != 0 ? ", buffered" : ", unbuffered"));
}
BENCHMARK(BM_MarkerMoveDensePage)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
