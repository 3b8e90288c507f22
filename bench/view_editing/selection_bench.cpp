// Lasso selection over 100,000 points in 1,000 strokes, and one move step of
// a 10,000-point selection (translate, the buffered repaint and the paint it
// queues), which has to stay well inside a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_view.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/ui/message_loop.h"
#include "view/command_ids.h"

namespace {

int PointTotal(const Note& note) {
  int n = 0;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (const auto* s = dynamic_cast<const Stroke*>(o)) n += s->PointCount();
  }
  return n;
}

// A closed circle of 500 points over the middle of the page.
void MakeCircleLasso(Stroke& lasso) {
  for (int i = 1; i < 500; ++i) {
    const double a = 2 * M_PI * i / 500;
    lasso.AddPoint(Point{int(240 + 150 * std::cos(a)), int(320 + 150 * std::sin(a))});
  }
  lasso.AddPoint(Point{390, 320});
  lasso.m_bClosed = true;
}

void SelectRepeatedly(benchmark::State& state, Note& note) {
  Stroke lasso(Point{390, 320}, PenStyle{2, 0, 0});
  MakeCircleLasso(lasso);
  for (auto _ : state) {
    note.SelectByLasso(&lasso);
    benchmark::ClobberMemory();
  }
  int selected = 0;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) selected += o->m_bSelected;
  state.counters["points"] = PointTotal(note);
  state.counters["selected_strokes"] = selected;
}

// Short scribbles all over the page: most are rejected by their boxes.
void BM_LassoSelect(benchmark::State& state) {
  Note note;
  AddRandomWalks(note, 1000, 100, 480, 640, 2, 7);
  SelectRepeatedly(state, note);
}
BENCHMARK(BM_LassoSelect)->Unit(benchmark::kMillisecond);

// Long zigzags from the top of the page to the bottom, so that the box of
// nearly every stroke meets the lasso's and those over it cross its line
// twice: the segments themselves have to be tested.
void BM_LassoSelectLongStrokes(benchmark::State& state) {
  Note note;
  for (int s = 0; s < 1000; ++s) {
    const int x = s * 479 / 999;
    auto* pStroke = new Stroke(Point{x, 0}, PenStyle{2, 0x00800000, 0});
    for (int i = 1; i < 100; ++i) pStroke->AddPoint(Point{x + (i % 2 == 0 ? 0 : 3), i * 6});
    note.Objects().Append(pStroke);
  }
  SelectRepeatedly(state, note);
}
BENCHMARK(BM_LassoSelectLongStrokes)->Unit(benchmark::kMillisecond);

// The view in a plain frame, 480 x 600 client pixels, with the selection tool
// holding a lasso around 100 strokes of 100 points each; one drag step with
// every paint it queues.
void BM_SelectionMoveStep(benchmark::State& state) {
  BenchView bench;
  bench.SetWindowSize(480, 600);
  CScrivletView* pView = &bench.View();

  AddRandomWalks(bench.TheNote(), 100, 100, 400, 500, 2, 11);
  pView->SendMessage(WM_COMMAND, ID_TOOLS_SELECT, 0);
  auto send = [&](UINT message, int x, int y) { bench.Send(message, x, y); };
  send(WM_LBUTTONDOWN, 2, 2);
  send(WM_MOUSEMOVE, 470, 2);
  send(WM_MOUSEMOVE, 470, 560);
  send(WM_MOUSEMOVE, 2, 560);
  send(WM_LBUTTONUP, 2, 560);
  send(WM_LBUTTONDOWN, 200, 250);  // inside: the drag moves the selection
  if (!pView->m_bMovingSelection || pView->m_pSelection == nullptr) {
    state.SkipWithError("the drag did not grab the selection");
    return;
  }
  AfxPumpMessagesForTesting();
  const int left = pView->m_pSelection->m_rcBounds.left;
  send(WM_MOUSEMOVE, 204, 250);
  if (pView->m_pSelection->m_rcBounds.left != left + 4) {
    state.SkipWithError("the drag did not move the selection");
    return;
  }
  send(WM_MOUSEMOVE, 200, 250);
  AfxPumpMessagesForTesting();
  int x = 200;
  int direction = 4;
  for (auto _ : state) {
    x += direction;
    direction = -direction;
    send(WM_MOUSEMOVE, x, 250);
    // Any paint the move leaves queued counts as part of the move.
    AfxPumpMessagesForTesting();
  }
  send(WM_LBUTTONUP, x, 250);
  int selected = 0;
  for (const DrawObject* o = bench.TheNote().m_pFirst; o != nullptr; o = o->m_pNext) {
    if (const auto* s = dynamic_cast<const Stroke*>(o); s != nullptr && s->m_bSelected) {
      selected += s->PointCount();
    }
  }
  state.counters["selected_points"] = selected;
}
BENCHMARK(BM_SelectionMoveStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
