// Lasso selection over 100,000 points in 1,000 strokes, and one move step of
// a 10,000-point selection (translate plus the buffered repaint), which has
// to stay well inside a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "model/note.h"
#include "model/stroke.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/screen.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

namespace {

// Random walks of `points` points each, started anywhere in the box. The
// blocks are filled directly: AddPoint would merge the collinear steps and
// leave fewer points than asked for.
void AddWalks(Note& note, int strokes, int points, int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> step(-3, 3);
  std::uniform_int_distribution<int> x0(0, width - 1);
  std::uniform_int_distribution<int> y0(0, height - 1);
  for (int s = 0; s < strokes; ++s) {
    Point p{x0(random), y0(random)};
    auto* pStroke = new Stroke(PenStyle{2, 0x00800000, 0});
    PointBlock* pBlock = pStroke->m_pFirstBlock;
    Rect bounds{p.x, p.y, p.x, p.y};
    for (int i = 0; i < points; ++i) {
      if (pBlock->m_nCount == PointBlock::kCapacity) {
        pBlock->m_pNext = new PointBlock;
        pBlock = pBlock->m_pNext;
        pStroke->m_pLastBlock = pBlock;
      }
      pBlock->m_points[pBlock->m_nCount++] = p;
      pStroke->m_pPrevPoint = pStroke->m_pLastPoint;
      pStroke->m_pLastPoint = &pBlock->m_points[pBlock->m_nCount - 1];
      bounds = Rect{std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
                    std::max(bounds.bottom, p.y)};
      p = Point{std::clamp(p.x + step(random), 0, width - 1), std::clamp(p.y + step(random), 0, height - 1)};
    }
    pStroke->m_rcBounds = bounds;
    pStroke->m_bHasBounds = 1;
    note.Objects().Append(pStroke);
  }
}

int PointTotal(const Note& note) {
  int n = 0;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (const auto* s = dynamic_cast<const Stroke*>(o)) n += s->PointCount();
  }
  return n;
}

void BM_LassoSelect(benchmark::State& state) {
  Note note;
  AddWalks(note, 1000, 100, 480, 640, 7);
  // A closed circle of 500 points over the middle of the page.
  Stroke lasso(Point{390, 320}, PenStyle{2, 0, 0});
  for (int i = 1; i < 500; ++i) {
    const double a = 2 * M_PI * i / 500;
    lasso.AddPoint(Point{int(240 + 150 * std::cos(a)), int(320 + 150 * std::sin(a))});
  }
  lasso.AddPoint(Point{390, 320});
  lasso.m_bClosed = true;
  int selected = 0;
  for (auto _ : state) {
    note.SelectByLasso(&lasso);
    benchmark::ClobberMemory();
  }
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) selected += o->m_bSelected;
  state.counters["points"] = PointTotal(note);
  state.counters["selected_strokes"] = selected;
}
BENCHMARK(BM_LassoSelect)->Unit(benchmark::kMillisecond);

// The view in a plain frame, 480 x 600 client pixels, with the selection tool
// holding a lasso around 100 strokes of 100 points each.
void BM_SelectionMoveStep(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  AfxEnsureQtApplication();
  SetScreenSizeForTesting(SIZE{480, 640});
  auto* pDoc = new CScrivletDoc;
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CScrivletView);
  context.m_pCurrentDoc = pDoc;
  auto* pFrame = new CFrameWnd;
  pFrame->LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, &context);
  pFrame->InitialUpdateFrame(pDoc, TRUE);
  auto* pView = dynamic_cast<CScrivletView*>(pFrame->GetActiveView());
  if (pView == nullptr) {
    state.SkipWithError("no view");
    return;
  }
  pView->MoveWindow(0, 0, 480, 600);
  AfxPumpMessagesForTesting();

  AddWalks(pDoc->m_note, 100, 100, 400, 500, 11);
  pView->SendMessage(WM_COMMAND, 32811, 0);
  auto send = [&](UINT message, int x, int y) {
    pView->SendMessage(message, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
  };
  send(WM_LBUTTONDOWN, 2, 2);
  send(WM_MOUSEMOVE, 470, 2);
  send(WM_MOUSEMOVE, 470, 560);
  send(WM_MOUSEMOVE, 2, 560);
  send(WM_LBUTTONUP, 2, 560);
  send(WM_LBUTTONDOWN, 200, 250);  // inside: the drag moves the selection
  if (!pView->m_bMovingSelection) {
    state.SkipWithError("the drag did not grab the selection");
  }
  int x = 200;
  int direction = 4;
  for (auto _ : state) {
    x += direction;
    direction = -direction;
    send(WM_MOUSEMOVE, x, 250);
  }
  send(WM_LBUTTONUP, x, 250);
  int selected = 0;
  for (const DrawObject* o = pDoc->m_note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (const auto* s = dynamic_cast<const Stroke*>(o); s != nullptr && s->m_bSelected) {
      selected += s->PointCount();
    }
  }
  state.counters["selected_points"] = selected;
  pFrame->DestroyWindow();
  AfxPumpMessagesForTesting();
  delete pDoc;
}
BENCHMARK(BM_SelectionMoveStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
