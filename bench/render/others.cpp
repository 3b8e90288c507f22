#include "others.h"

#include <cairo.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kW = 480, kH = 640;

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

void QPainterPaint(const Scene& scene) {
  static QImage image(kW, kH, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(0, 0, kW, kH, Qt::white);
  p.setPen(QPen(QColor(255, 128, 0), 1));
  for (int y = 0; y < kH; y += 120) p.drawLine(0, y, kW, y);
  p.setPen(QPen(QColor(0, 0, 255), scene.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  std::vector<QPoint> pts;
  for (const auto& s : scene.strokes) {
    pts.clear();
    for (const Point& q : s) pts.emplace_back(q.x, q.y);
    p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
  }
}

void CairoPaint(const Scene& scene, bool antialias) {
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0.5, 1);
  cairo_set_line_width(cr, 1);
  for (int y = 0; y < kH; y += 120) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, kW, y + 0.5);
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_set_line_width(cr, scene.width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const auto& s : scene.strokes) {
    cairo_move_to(cr, s[0].x + 0.5, s[0].y + 0.5);
    for (size_t i = 1; i < s.size(); ++i) cairo_line_to(cr, s[i].x + 0.5, s[i].y + 0.5);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

double QPainterMs(const Scene& scene) {
  return BestMs([&] { QPainterPaint(scene); });
}

double CairoMs(const Scene& scene, bool antialias) {
  return BestMs([&] { CairoPaint(scene, antialias); });
}
