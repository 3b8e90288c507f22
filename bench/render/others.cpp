#include "others.h"

#include <cairo.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <chrono>

namespace {

constexpr int kW = 480, kH = 640;

// Lines paper as a note has it by default: a line every 120 pixels in
// RGB(0, 128, 255), first drawn 2 pixels wide a quarter of the way towards
// the white paper, then 1 pixel wide in its own colour; rows 0 to 640
// inclusive, as our ruling runs to the clip's bottom edge.
constexpr int kRulingStep = 120;
constexpr int kUnder[3] = {63, 159, 255}, kLine[3] = {0, 128, 255};

template <typename F>
double BestMs(F&& paint) {
  double best = 1e300;
  for (int i = 0; i < 5; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    paint();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  return best;
}

}  // namespace

std::vector<QPolygon> QtPolylines(const Scene& scene) {
  std::vector<QPolygon> out;
  out.reserve(scene.strokes.size());
  for (const auto& s : scene.strokes) {
    QPolygon poly;
    poly.reserve(static_cast<qsizetype>(s.size()));
    for (const Point& q : s) poly.append(QPoint(q.x, q.y));
    out.push_back(std::move(poly));
  }
  return out;
}

void QPainterPaint(const std::vector<QPolygon>& strokes, int width, bool antialias) {
  static QImage image(kW, kH, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(0, 0, kW, kH, Qt::white);
  p.setPen(QPen(QColor(kUnder[0], kUnder[1], kUnder[2]), 2));
  for (int y = 0; y <= kH; y += kRulingStep) p.drawLine(0, y, kW, y);
  p.setPen(QPen(QColor(kLine[0], kLine[1], kLine[2]), 1));
  for (int y = 0; y <= kH; y += kRulingStep) p.drawLine(0, y, kW, y);
  // The ruling stays on whole pixels; only the ink is smoothed, centred as
  // ours: on the pixel centre for odd widths, on its corner for even ones.
  p.setRenderHint(QPainter::Antialiasing, antialias);
  if (antialias && width % 2 != 0) p.translate(0.5, 0.5);
  p.setPen(QPen(QColor(0, 0, 255), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const QPolygon& s : strokes) p.drawPolyline(s);
}

namespace {
cairo_surface_t* CairoSurface() {
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  return surface;
}
}  // namespace

const std::uint32_t* CairoPixels() {
  return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(CairoSurface()));
}

void CairoPaint(const Scene& scene, bool antialias) {
  cairo_surface_t* surface = CairoSurface();
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The 2-pixel line on the pixel edge above row y, the 1-pixel one on row y.
  cairo_set_source_rgb(cr, kUnder[0] / 255.0, kUnder[1] / 255.0, kUnder[2] / 255.0);
  cairo_set_line_width(cr, 2);
  for (int y = 0; y <= kH; y += kRulingStep) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kW, y);
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, kLine[0] / 255.0, kLine[1] / 255.0, kLine[2] / 255.0);
  cairo_set_line_width(cr, 1);
  for (int y = 0; y <= kH; y += kRulingStep) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, kW, y + 0.5);
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_set_line_width(cr, scene.width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Centred as our shapes: odd widths on the pixel centre, even ones on its
  // top-left corner.
  const double c = scene.width % 2 != 0 ? 0.5 : 0.0;
  for (const auto& s : scene.strokes) {
    cairo_move_to(cr, s[0].x + c, s[0].y + c);
    for (size_t i = 1; i < s.size(); ++i) cairo_line_to(cr, s[i].x + c, s[i].y + c);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

double QPainterMs(const std::vector<QPolygon>& strokes, int width, bool antialias) {
  return BestMs([&] { QPainterPaint(strokes, width, antialias); });
}

double CairoMs(const Scene& scene, bool antialias) {
  return BestMs([&] { CairoPaint(scene, antialias); });
}
