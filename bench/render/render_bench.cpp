// Repaints of a 480 x 640 view as the note view's paint does them: the note
// rendered into the 16-bit off-screen buffer over the paint box, then copied
// to the 32-bit window surface. Beside it the same pages with QPainter and
// cairo; the counters give our time as a ratio of theirs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "model/note.h"
#include "others.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/gdi/surface_dc.h"
#include "render/note_render.h"
#include "render/pen_cache.h"
#include "render/view_geometry.h"
#include "scenes.h"

namespace {

constexpr int kW = 480, kH = 640;

// The two surfaces of a repaint: a 16-bit bitmap selected into the memory DC, and a 32-bit window
// DC drawing straight into the pixels vector. The window is given the vector's data pointer, so
// the vector must keep its size while the view lives.
struct View {
  View() : pixels(static_cast<size_t>(kW * kH), 0xFFFFFFFFu) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{40, kW, kH, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    buffer.CreateCompatibleDC(nullptr);
    buffer.SelectObject(bitmap);
    window = CreateSurfaceDC(PixelSurface{pixels.data(), kW, kH, kW * 4, PixelFormat::Xrgb32}, RECT{0, 0, kW, kH});
  }
  // The buffer's DC goes before the bitmap selected into it, since GDI does not delete a bitmap
  // that a DC still holds. The window's DC goes while pixels, its memory, still exists.
  ~View() {
    DeleteDC(window);
    buffer.DeleteDC();
    DeleteObject(bitmap);
  }

  // Clips the buffer to the box, renders the note and copies the same box to the window. Pixels
  // outside the box keep what the previous paint left there, so a partial box makes sense only
  // after a full repaint.
  void Paint(const Note& note, const RECT& box, double zoom, Point origin) {
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&box);
    buffer.SelectClipRgn(&rgn);
    RenderNote(note, buffer, origin, zoom, true);
    CDC::FromHandle(window)->BitBlt(box.left, box.top, box.right - box.left, box.bottom - box.top, &buffer, box.left,
                                    box.top, SRCCOPY);
  }

  std::vector<std::uint32_t> pixels;
  HBITMAP bitmap = nullptr;
  CDC buffer;
  HDC window = nullptr;
};

// The fastest run is the one least disturbed by other work on the machine. The start value only
// has to exceed any real time; with runs at 0 it would be returned as it is.
template <typename F>
double BestMs(F&& f, int runs = 5) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

// Lines paper and pure blue ink, the same colour QPainterPaint and CairoPaint use, so that the
// programs compared draw the same page.
std::unique_ptr<Note> LinesNote(const Scene& scene) {
  auto note = std::make_unique<Note>();
  note->m_nPaper = 1;
  FillNote(*note, scene, RGB(0, 0, 255));
  return note;
}

// Our repaint loop with the comparison counters.
void OursAgainstOthers(benchmark::State& state, const Scene& scene) {
  auto note = LinesNote(scene);
  View view;
  const RECT all{0, 0, kW, kH};
  view.Paint(*note, all, 1.0, Point{0, 0});  // warms the pen cache
  // Taken after the warm-up, so that pens made for the first paint do not count against the loop.
  const long pensBefore = GetGdiCounters().pensCreated, deletedBefore = GetGdiCounters().pensDeleted;
  const int entries = PenCacheSize(GetPenCache());
  long repaints = 0;
  for (auto _ : state) {
    view.Paint(*note, all, 1.0, Point{0, 0});
    // Makes the compiler assume that memory is read here, so that it cannot drop the writes of a
    // repaint nobody looks at.
    benchmark::ClobberMemory();
    ++repaints;
  }
  // Two ruling pens per repaint are made and deleted by the paper; ink pens
  // must come from the cache.
  state.counters["ink_pens_created"] =
      static_cast<double>(GetGdiCounters().pensCreated - pensBefore - 2 * repaints);
  state.counters["ink_pens_deleted"] =
      static_cast<double>(GetGdiCounters().pensDeleted - deletedBefore - 2 * repaints);
  // Zero when each repaint found its pens among the entries the warm-up left.
  state.counters["new_cache_entries"] = PenCacheSize(GetPenCache()) - entries;
  // Comes after the pen counters: these five repaints make ruling pens too, but do not raise
  // repaints, so the subtraction of 2 per repaint would no longer balance.
  const double ours = BestMs([&] { view.Paint(*note, all, 1.0, Point{0, 0}); });
  const double qp = QPainterMs(QtPolylines(scene), scene.width, false), ca = CairoMs(scene, false), caa = CairoMs(scene, true);
  state.counters["ours_ms"] = ours;
  state.counters["qpainter_ms"] = qp;
  state.counters["cairo_ms"] = ca;
  state.counters["cairo_aa_ms"] = caa;
  // Their time over ours, so above 1 we are faster: 12 ms against 3 ms gives 4.
  state.counters["x_faster_qpainter"] = qp / ours;
  state.counters["x_faster_cairo"] = ca / ours;
  state.counters["x_faster_cairo_aa"] = caa / ours;
  // Against the quicker of the two peers drawing without antialiasing; cairo's antialiased time
  // stays out of it.
  state.counters["x_faster_best_aliased"] = std::min(qp, ca) / ours;
}

// The argument is the pen width, here and in the other benchmarks that pass range(0) to a scene.
void BM_Ours_Dense(benchmark::State& state) { OursAgainstOthers(state, DensePage(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_Ours_Dense)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Ours_Handwriting(benchmark::State& state) {
  OursAgainstOthers(state, Handwriting(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Ours_Handwriting)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// A 50 x 50 paint box of the dense page against the full repaint.
void BM_Ours_Dense_Box50(benchmark::State& state) {
  auto note = LinesNote(DensePage(static_cast<int>(state.range(0))));
  View view;
  const RECT box{200, 300, 250, 350}, all{0, 0, kW, kH};
  // Fills the whole view once, so that the box is repainted within a finished picture and with the
  // pens already made.
  view.Paint(*note, all, 1.0, Point{0, 0});
  for (auto _ : state) {
    view.Paint(*note, box, 1.0, Point{0, 0});
    benchmark::ClobberMemory();
  }
  // Twenty runs instead of five, as a repaint this small is more easily upset by a single
  // interruption.
  const double part = BestMs([&] { view.Paint(*note, box, 1.0, Point{0, 0}); }, 20);
  const double full = BestMs([&] { view.Paint(*note, all, 1.0, Point{0, 0}); });
  state.counters["box_ms"] = part;
  state.counters["full_ms"] = full;
  // The box holds 2,500 of 307,200 pixels, about 0.8 percent. A fraction well above 0.008 is cost
  // that does not shrink with the area.
  state.counters["fraction_of_full"] = part / full;
}
BENCHMARK(BM_Ours_Dense_Box50)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// The fixed part of every repaint: paper fill, ruling and the copy to the
// window, with no ink.
void BM_Ours_EmptyLinesPage(benchmark::State& state) {
  Note note;
  note.m_nPaper = 1;
  View view;
  const RECT all{0, 0, kW, kH};
  for (auto _ : state) {
    view.Paint(note, all, 1.0, Point{0, 0});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ours_EmptyLinesPage)->Unit(benchmark::kMicrosecond);

// A million points fitted whole into the view.
void BM_Ours_MillionPointsFitted(benchmark::State& state) {
  auto note = LinesNote(HugeNote(1000000));
  Size extent;
  note->GetExtent(extent);
  // The zoom is worked out once, outside the loop, from the extent of the finished note; the
  // counter below reports it after clamping.
  const double zoom = ClampZoom(FitAllZoom(extent, Size{kW, kH}).zoom);
  View view;
  const RECT all{0, 0, kW, kH};
  for (auto _ : state) {
    view.Paint(*note, all, zoom, Point{0, 0});
    benchmark::ClobberMemory();
  }
  state.counters["zoom"] = zoom;
  state.counters["points"] = 1000000;
}
BENCHMARK(BM_Ours_MillionPointsFitted)->Unit(benchmark::kMillisecond);

// The note file named in SCRIVLET_BENCH_NOTE, fitted whole and at zoom 1.
void BM_Ours_NoteFile(benchmark::State& state) {
  const char* path = std::getenv("SCRIVLET_BENCH_NOTE");
  // An empty value counts as unset. The benchmark is then skipped with a message, and the others
  // still run.
  if (path == nullptr || *path == 0) {
    state.SkipWithError("SCRIVLET_BENCH_NOTE is not set");
    return;
  }
  Note note;
  try {
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    note.Load(ar);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  Size extent;
  note.GetExtent(extent);
  // Argument 0 fits the note's extent into the view, argument 1 draws at zoom 1 from the origin,
  // where only the part within the first 480 x 640 units shows.
  const double zoom = state.range(0) == 0 ? ClampZoom(FitAllZoom(extent, Size{kW, kH}).zoom) : 1.0;
  View view;
  const RECT all{0, 0, kW, kH};
  for (auto _ : state) {
    view.Paint(note, all, zoom, Point{0, 0});
    benchmark::ClobberMemory();
  }
  state.counters["zoom"] = zoom;
}
BENCHMARK(BM_Ours_NoteFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_QPainter_Dense(benchmark::State& state) {
  const Scene scene = DensePage(static_cast<int>(state.range(0)));
  // Converted once before the loop, so that the time holds QPainter's drawing and not the building
  // of its polygons.
  const std::vector<QPolygon> strokes = QtPolylines(scene);
  for (auto _ : state) QPainterPaint(strokes, scene.width, state.range(1) != 0);
}
BENCHMARK(BM_QPainter_Dense)->Args({1, 0})->Args({4, 0})->Args({1, 1})->Args({2, 1})->Args({4, 1})->Unit(benchmark::kMillisecond);

void BM_Cairo_Dense(benchmark::State& state) {
  const Scene scene = DensePage(static_cast<int>(state.range(0)));
  // The second argument turns antialiasing on, as in the QPainter benchmark above.
  for (auto _ : state) CairoPaint(scene, state.range(1) != 0);
}
BENCHMARK(BM_Cairo_Dense)->Args({1, 0})->Args({4, 0})->Args({4, 1})->Unit(benchmark::kMillisecond);

// Smooth ink: our repaint in the smooth mode beside cairo's default
// antialiasing and QPainter's, with the same strokes, round caps and joins;
// our aliased figure beside it. The quality counter is the share of pixels
// within 24 / 255 in every channel of cairo's picture.
double WithinOfCairo(const std::vector<std::uint32_t>& ours) {
  // Cairo's surface is shared and holds the last CairoPaint, so the caller must have painted the
  // same scene just before. It is indexed by our pixel count, so ours must be 480 x 640 as well.
  const std::uint32_t* theirs = CairoPixels();
  long close = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    bool near = true;
    // Shifts 0, 8 and 16 take blue, green and red; the unused top byte is left out. Channels of
    // 255 and 232 differ by 23 and pass, 255 and 230 differ by 25 and fail, and one failing
    // channel rules out the whole pixel.
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = int((ours[i] >> shift) & 0xFF), b = int((theirs[i] >> shift) & 0xFF);
      near = near && (a > b ? a - b : b - a) <= 24;
    }
    close += near ? 1 : 0;
  }
  return double(close) / double(ours.size());
}

void OursSmoothAgainstOthers(benchmark::State& state, const Scene& scene) {
  auto note = LinesNote(scene);
  View view;
  const RECT all{0, 0, kW, kH};
  // This switch lies outside the view and stays set after a paint, so it goes on before the
  // warm-up and must be off again before the function ends, or later benchmarks would draw smooth
  // ink.
  SetSmoothInk(true);
  view.Paint(*note, all, 1.0, Point{0, 0});  // the pen's coverage tables
  for (auto _ : state) {
    view.Paint(*note, all, 1.0, Point{0, 0});
    benchmark::ClobberMemory();
  }
  const double smooth = BestMs([&] { view.Paint(*note, all, 1.0, Point{0, 0}); });
  CairoPaint(scene, true);
  // Compared while view.pixels still holds a smooth repaint; the aliased runs below overwrite it.
  state.counters["within_24_of_cairo_aa"] = WithinOfCairo(view.pixels);
  SetSmoothInk(false);
  const double aliased = BestMs([&] { view.Paint(*note, all, 1.0, Point{0, 0}); });
  const double qpa = QPainterMs(QtPolylines(scene), scene.width, true), caa = CairoMs(scene, true);
  state.counters["ours_smooth_ms"] = smooth;
  state.counters["ours_aliased_ms"] = aliased;
  state.counters["qpainter_aa_ms"] = qpa;
  state.counters["cairo_aa_ms"] = caa;
  // The quicker antialiased peer over our smooth time; our aliased time does not enter the ratio.
  state.counters["x_faster_best_aa"] = std::min(qpa, caa) / smooth;
}

void BM_Ours_Smooth_Dense(benchmark::State& state) {
  OursSmoothAgainstOthers(state, DensePage(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Ours_Smooth_Dense)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Ours_Smooth_Handwriting(benchmark::State& state) {
  OursSmoothAgainstOthers(state, Handwriting(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Ours_Smooth_Handwriting)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The same repaints on a screen of device pixel ratio 2: a 480 x 640 client
// of 960 x 1280 pixels, the note drawn at zoom 2 through a buffer of the
// window's pixels. Arguments: page (0 dense, 1 handwriting), width, smooth.
struct RatioView {
  // At ratio 2 the bitmap and the window's memory are 960 x 1280 pixels, while the window's
  // rectangle stays 480 x 640.
  explicit RatioView(double ratio)
      : w(static_cast<int>(kW * ratio)), h(static_cast<int>(kH * ratio)),
        pixels(static_cast<size_t>(w * h), 0xFFFFFFFFu) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{40, w, h, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    window = CreateSurfaceDC(PixelSurface{pixels.data(), w, h, w * 4, PixelFormat::Xrgb32}, RECT{0, 0, kW, kH});
    // Set before the buffer is made from this DC. Paint passes zoom 1.0 and a 480 x 640 box, so
    // the scale reaches the drawing only through the DCs.
    window->SetDeviceScale(ratio);
    buffer.CreateCompatibleDC(CDC::FromHandle(window));
    buffer.SelectObject(bitmap);
  }
  ~RatioView() {
    DeleteDC(window);
    buffer.DeleteDC();
    DeleteObject(bitmap);
  }
  void Paint(const Note& note) {
    const RECT box{0, 0, kW, kH};
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&box);
    buffer.SelectClipRgn(&rgn);
    RenderNote(note, buffer, Point{0, 0}, 1.0, true);
    CDC::FromHandle(window)->BitBlt(0, 0, kW, kH, &buffer, 0, 0, SRCCOPY);
  }
  // Declared ahead of pixels because members are initialised in this order and the vector's size
  // is w * h.
  int w, h;
  std::vector<std::uint32_t> pixels;
  HBITMAP bitmap = nullptr;
  CDC buffer;
  HDC window = nullptr;
};

void BM_Ours_Ratio2(benchmark::State& state) {
  const int width = static_cast<int>(state.range(1));
  auto note = LinesNote(state.range(0) == 0 ? DensePage(width) : Handwriting(width));
  // Applies to both views, so that the ratio compares like with like; it is switched off again
  // once both are timed.
  SetSmoothInk(state.range(2) != 0);
  RatioView hi(2.0);
  View one;
  const RECT all{0, 0, kW, kH};
  hi.Paint(*note);
  for (auto _ : state) {
    hi.Paint(*note);
    benchmark::ClobberMemory();
  }
  const double at2 = BestMs([&] { hi.Paint(*note); });
  // This view has had no warm-up paint; the first of the five runs serves as one, and taking the
  // best leaves its extra cost out.
  const double at1 = BestMs([&] { one.Paint(*note, all, 1.0, Point{0, 0}); });
  SetSmoothInk(false);
  state.counters["ratio2_ms"] = at2;
  state.counters["ratio1_ms"] = at1;
  // Ratio 2 has four times the pixels, so a value below 4 means that the cost grows more slowly
  // than the area.
  state.counters["cost_x"] = at2 / at1;
}
BENCHMARK(BM_Ours_Ratio2)
    ->Args({0, 1, 0})->Args({0, 1, 1})->Args({0, 4, 1})->Args({1, 1, 0})->Args({1, 1, 1})->Args({1, 4, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
