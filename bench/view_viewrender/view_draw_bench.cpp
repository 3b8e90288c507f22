// The note view's paint through its window surface: a full buffered repaint
// of a dense page, a 50 x 50 repaint of it, and a huge note fitted whole.
#include <benchmark/benchmark.h>

#include "bench_view.h"
#include "model/note.h"

namespace {

constexpr int kViewWidth = 480;
constexpr int kViewHeight = 640;

// One full paint of the client area, as the immediate redraw does it, and
// the surface handed to the screen.
void PaintWhole(CScrivletView& view) {
  CDC* pDC = view.GetDC();
  view.OnDraw(pDC);
  view.ReleaseDC(pDC);
}

void DensePage(BenchView& bench, int penWidth) {
  bench.TheNote().m_nPaper = 1;
  AddRandomWalks(bench.TheNote(), 2000, 100, kViewWidth, kViewHeight, penWidth, 20261222u);
  bench.View().m_bDoubleBuffer = TRUE;
  bench.View().SetZoom(1.0, 0, 0);
  bench.Settle();
}

void BM_DensePageFullRepaint(benchmark::State& state) {
  BenchView bench(kViewWidth, kViewHeight);
  DensePage(bench, int(state.range(0)));
  for (auto _ : state) {
    PaintWhole(bench.View());
  }
  state.counters["points"] = 200000;
}
BENCHMARK(BM_DensePageFullRepaint)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The same paint of a page without ink: the fixed part of every repaint
// (paper fill, ruling, the buffer's copy to the window, the screen update).
void BM_EmptyPageFullRepaint(benchmark::State& state) {
  BenchView bench(kViewWidth, kViewHeight);
  bench.TheNote().m_nPaper = 1;
  bench.View().m_bDoubleBuffer = TRUE;
  bench.View().SetZoom(1.0, 0, 0);
  bench.Settle();
  for (auto _ : state) {
    PaintWhole(bench.View());
  }
}
BENCHMARK(BM_EmptyPageFullRepaint)->Unit(benchmark::kMillisecond);

// The paint message of a 50 x 50 invalidated box in the middle of the page.
void BM_DensePage50x50Repaint(benchmark::State& state) {
  BenchView bench(kViewWidth, kViewHeight);
  DensePage(bench, int(state.range(0)));
  const RECT box{215, 295, 265, 345};
  for (auto _ : state) {
    bench.View().InvalidateRect(&box, FALSE);
    bench.View().UpdateWindow();
  }
}
BENCHMARK(BM_DensePage50x50Repaint)->Arg(4)->Unit(benchmark::kMillisecond);

// 1,000,000 points (10,000 walks of 100) over a sheet ten times the view in
// each direction, fitted whole into the view.
void BM_MillionPointsFittedWhole(benchmark::State& state) {
  BenchView bench(kViewWidth, kViewHeight);
  bench.TheNote().m_nPaper = 1;
  AddRandomWalks(bench.TheNote(), 10000, 100, kViewWidth * 10, kViewHeight * 10, 4, 7u);
  bench.View().m_bDoubleBuffer = TRUE;
  bench.View().FitAll();
  bench.Settle();
  bench.View().FitAll();
  state.counters["zoom"] = bench.View().m_dZoom;
  for (auto _ : state) {
    PaintWhole(bench.View());
  }
}
BENCHMARK(BM_MillionPointsFittedWhole)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
