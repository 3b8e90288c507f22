// Cost of capturing ink: time per AddPoint and heap bytes per stored point.
// The global allocation functions are replaced to count requested bytes.
#include <benchmark/benchmark.h>

// The replaced operators pair malloc with free themselves; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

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
std::size_t g_allocatedBytes = 0;
std::size_t g_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  g_allocatedBytes += size;
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocatedBytes += size;
  ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
    const std::size_t before = g_allocatedBytes;
    std::int64_t stored = 0;
    for (const auto& s : strokes) {
      note.BeginStroke(s[0], kPen);
      for (std::size_t i = 1; i < s.size(); ++i) note.m_pLast->AddPoint(s[i]);
      stored += static_cast<Stroke*>(note.m_pLast)->PointCount();
    }
    perPoint = static_cast<double>(g_allocatedBytes - before) / static_cast<double>(stored);
  }
  state.counters["bytes_per_point"] = perPoint;
}
BENCHMARK(BM_BytesPerPointHandwriting)->Unit(benchmark::kMillisecond)->Iterations(3);

// One stroke of n stored points (no three collinear). Reports the bytes of
// the point blocks alone and of the whole stroke object with its blocks.
void BM_BytesPerPointLongStroke(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double blocks = 0, whole = 0;
  for (auto _ : state) {
    const std::size_t before = g_allocatedBytes;
    auto* s = new Stroke(kPen);
    const std::size_t afterObject = g_allocatedBytes;
    for (int i = 0; i < n; ++i) s->AddPoint(Point{i, i % 2});
    const std::size_t after = g_allocatedBytes;
    const double stored = s->PointCount();
    // The empty stroke already owns its first block.
    blocks = static_cast<double>(after - afterObject + sizeof(PointBlock)) / stored;
    whole = static_cast<double>(after - before) / stored;
    delete s;
  }
  state.counters["block_bytes_per_point"] = blocks;
  state.counters["bytes_per_point"] = whole;
  state.counters["sizeof_stroke"] = sizeof(Stroke);
  state.counters["sizeof_block"] = sizeof(PointBlock);
}
BENCHMARK(BM_BytesPerPointLongStroke)->Arg(64)->Arg(65)->Arg(128)->Arg(1000)->Arg(100000)->Iterations(3);

}  // namespace
