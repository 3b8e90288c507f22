// Cost of capturing ink: time per AddPoint and heap bytes per stored point.
// The global allocation functions are replaced to count the bytes in use as
// the allocator hands them out: the usable size of every block, rounding
// included, and not merely what was asked for.
#include <benchmark/benchmark.h>

// The replaced operators pair malloc with free themselves; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "model/note.h"
#include "model/stroke.h"

namespace {
std::size_t g_liveBytes = 0;
std::size_t g_liveBlocks = 0;

void* CountedAlloc(std::size_t size) noexcept {
  void* p = std::malloc(size);
  if (p == nullptr) return nullptr;
  g_liveBytes += malloc_usable_size(p);
  ++g_liveBlocks;
  return p;
}

void CountedFree(void* p) noexcept {
  if (p == nullptr) return;
  g_liveBytes -= malloc_usable_size(p);
  --g_liveBlocks;
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace {

constexpr int kStrokes = 10000;
constexpr int kPointsPerStroke = 100;
const PenStyle kPen{2, 0x00800000, 0};

// Pen traces of handwriting: the direction turns smoothly with a random
// curvature, steps of one to four pixels, as a stylus reports them.
const std::vector<std::vector<Point>>& Handwriting() {
  static const std::vector<std::vector<Point>> strokes = [] {
    std::mt19937 rng(20071103);
    std::uniform_real_distribution<double> turn(-0.35, 0.35);
    std::uniform_real_distribution<double> step(1.0, 4.0);
    std::uniform_int_distribution<int> start(0, 2000);
    std::vector<std::vector<Point>> out(kStrokes);
    for (auto& s : out) {
      double x = start(rng), y = start(rng), a = turn(rng) * 9.0, curve = turn(rng);
      for (int i = 0; i < kPointsPerStroke; ++i) {
        s.push_back(Point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
        if (i % 12 == 0) curve = turn(rng);
        a += curve;
        const double d = step(rng);
        x += d * std::cos(a);
        y += d * std::sin(a);
      }
    }
    return out;
  }();
  return strokes;
}

void BM_AddPointHandwriting(benchmark::State& state) {
  const auto& strokes = Handwriting();
  std::int64_t stored = 0;
  for (auto _ : state) {
    Note note;
    for (const auto& s : strokes) {
      note.BeginStroke(s[0], kPen);
      DrawObject* last = note.m_pLast;
      for (std::size_t i = 1; i < s.size(); ++i) last->AddPoint(s[i]);
    }
    benchmark::DoNotOptimize(note.m_pLast);
    state.PauseTiming();
    stored = 0;
    for (DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) stored += static_cast<Stroke*>(o)->PointCount();
    note.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kStrokes * kPointsPerStroke);
  state.counters["ns_per_point"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kStrokes * kPointsPerStroke,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["stored_fraction"] = static_cast<double>(stored) / (kStrokes * kPointsPerStroke);
}
BENCHMARK(BM_AddPointHandwriting)->Unit(benchmark::kMillisecond);

// AddPoint alone: the strokes exist already, each with its first point.
void BM_AddPointOnly(benchmark::State& state) {
  const auto& strokes = Handwriting();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<DrawObject*> objects;
    objects.reserve(strokes.size());
    for (const auto& s : strokes) objects.push_back(new Stroke(s[0], kPen));
    state.ResumeTiming();
    for (std::size_t k = 0; k < strokes.size(); ++k) {
      DrawObject* o = objects[k];
      const auto& s = strokes[k];
      for (std::size_t i = 1; i < s.size(); ++i) o->AddPoint(s[i]);
    }
    benchmark::ClobberMemory();
    state.PauseTiming();
    for (DrawObject* o : objects) delete o;
    state.ResumeTiming();
  }
  const double points = static_cast<double>(state.iterations()) * kStrokes * (kPointsPerStroke - 1);
  state.SetItemsProcessed(static_cast<std::int64_t>(points));
  state.counters["ns_per_point"] = benchmark::Counter(points, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddPointOnly)->Unit(benchmark::kMillisecond);

// Heap bytes of the handwriting set per stored point: stroke objects and
// their blocks together.
void BM_BytesPerPointHandwriting(benchmark::State& state) {
  const auto& strokes = Handwriting();
  double perPoint = 0;
  for (auto _ : state) {
    Note note;
    const std::size_t before = g_liveBytes;
    std::int64_t stored = 0;
    for (const auto& s : strokes) {
      note.BeginStroke(s[0], kPen);
      for (std::size_t i = 1; i < s.size(); ++i) note.m_pLast->AddPoint(s[i]);
      stored += static_cast<Stroke*>(note.m_pLast)->PointCount();
    }
    perPoint = static_cast<double>(g_liveBytes - before) / static_cast<double>(stored);
  }
  state.counters["bytes_per_point"] = perPoint;
}
BENCHMARK(BM_BytesPerPointHandwriting)->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap bytes of one stroke built point by point through AddPoint, as the
// allocator hands them out.
struct StrokeBytes {
  double whole = 0;        // the stroke object with its blocks
  double blocks = 0;       // the point blocks alone
  double allocations = 0;  // heap blocks the stroke holds, its object included
};
StrokeBytes MeasureStroke(int n) {
  const std::size_t before = g_liveBytes;
  const std::size_t beforeBlocks = g_liveBlocks;
  auto* s = new Stroke(Point{0, 0}, kPen);
  const std::size_t object = malloc_usable_size(s);
  for (int i = 1; i < n; ++i) s->AddPoint(Point{i, i % 2});
  const std::size_t after = g_liveBytes;
  const std::size_t blocks = g_liveBlocks - beforeBlocks;
  delete s;
  return StrokeBytes{double(after - before), double(after - before - object), double(blocks)};
}

// One stroke of n stored points (no three collinear): its bytes, and per
// point those of the whole stroke and of its blocks alone.
void BM_BytesPerPointLongStroke(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  StrokeBytes bytes;
  for (auto _ : state) bytes = MeasureStroke(n);
  state.counters["bytes"] = bytes.whole;
  state.counters["bytes_per_point"] = bytes.whole / n;
  state.counters["block_bytes"] = bytes.blocks;
  state.counters["block_bytes_per_point"] = bytes.blocks / n;
  state.counters["allocations"] = bytes.allocations;
  state.counters["sizeof_stroke"] = sizeof(Stroke);
}
BENCHMARK(BM_BytesPerPointLongStroke)
    ->Arg(1)->Arg(2)->Arg(3)->Arg(8)->Arg(64)->Arg(65)->Arg(100)->Arg(128)->Arg(1000)->Arg(100000)->Iterations(3);

// The strokes a file holds are sized for their points as they are read.
void BM_BytesPerPointLoadedStroke(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Point> points;
  for (int i = 0; i < n; ++i) points.push_back(Point{i, i % 2});
  double whole = 0;
  for (auto _ : state) {
    const std::size_t before = g_liveBytes;
    auto* s = new Stroke(kPen);
    s->AppendPoints(points.data(), n);
    whole = double(g_liveBytes - before);
    delete s;
  }
  state.counters["bytes"] = whole;
  state.counters["bytes_per_point"] = whole / n;
}
BENCHMARK(BM_BytesPerPointLoadedStroke)->Arg(1)->Arg(2)->Arg(8)->Arg(64)->Arg(1000)->Iterations(3);

// The most bytes per point over every stroke length from 64 to 2,000
// points, of the blocks alone and of the whole stroke, and the lengths where
// they are reached.
void BM_WorstBlockBytesPerPoint(benchmark::State& state) {
  double worst = 0, worstWhole = 0;
  int at = 0, atWhole = 0;
  for (auto _ : state) {
    for (int n = 64; n <= 2000; ++n) {
      const StrokeBytes bytes = MeasureStroke(n);
      if (bytes.blocks / n > worst) {
        worst = bytes.blocks / n;
        at = n;
      }
      if (bytes.whole / n > worstWhole) {
        worstWhole = bytes.whole / n;
        atWhole = n;
      }
    }
  }
  state.counters["worst_block_bytes_per_point"] = worst;
  state.counters["at_points"] = at;
  state.counters["worst_bytes_per_point"] = worstWhole;
  state.counters["whole_at_points"] = atWhole;
}
BENCHMARK(BM_WorstBlockBytesPerPoint)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
