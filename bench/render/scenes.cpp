/*
 * Builds pages of strokes as plain point lists from generators with fixed seeds, so repeated calls
 * give the same page. FillNote then turns each list into one Stroke of the scene's width and
 * appends it to a note.
 */
#include "scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "model/stroke.h"

namespace {

// Each point is stored before the step, so the start counts among the n. Clamping holds a walk at
// the edge: x = 1 with step -3 gives 0.
std::vector<Point> Walk(std::mt19937& rng, int n, int w, int h) {
  std::uniform_int_distribution<int> sx(0, w - 1), sy(0, h - 1), step(-3, 3);
  std::vector<Point> pts;
  Point p{sx(rng), sy(rng)};
  for (int i = 0; i < n; ++i) {
    pts.push_back(p);
    p = Point{std::clamp(p.x + step(rng), 0, w - 1), std::clamp(p.y + step(rng), 0, h - 1)};
  }
  return pts;
}

}  // namespace

Scene DensePage(int width) {
  std::mt19937 rng(42);
  Scene s;
  s.width = width;
  for (int i = 0; i < 2000; ++i) s.strokes.push_back(Walk(rng, 100, 480, 640));
  return s;
}

Scene Handwriting(int width) {
  // A letter is a loop 10 pixels wide and up to 24 high written in 20
  // points, the baseline on a ruling row every 30 pixels.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> height(10.0, 24.0), slant(-2.0, 4.0);
  Scene s;
  s.width = width;
  for (int row = 0; row < 21; ++row) {
    const int base = 26 + row * 30;
    for (int col = 0; col < 48; ++col) {
      const double h = height(rng), k = slant(rng);
      std::vector<Point> pts;
      for (int i = 0; i < 20; ++i) {
        // Dividing by 19 makes the last point a full turn: in row 0 with h = 20, y goes from 26 up
        // to 6 and back.
        const double t = i / 19.0 * 2.0 * 3.14159265;
        const double y = base - h * (0.5 - 0.5 * std::cos(t));
        const double x = col * 10 + 5 + 4.0 * std::sin(t) + k * (base - y) / 10.0 + i * 0.25;
        pts.push_back(Point{static_cast<int>(x), static_cast<int>(y)});
      }
      s.strokes.push_back(pts);
    }
  }
  return s;
}

Scene HugeNote(int points) {
  std::mt19937 rng(99);
  Scene s;
  s.width = 2;
  // Rounds up to whole strokes: 250 gives three, 300 points.
  for (int done = 0; done < points; done += 100) s.strokes.push_back(Walk(rng, 100, 4800, 6400));
  return s;
}

void FillNote(Note& note, const Scene& scene, Color colour) {
  for (const std::vector<Point>& pts : scene.strokes) {
    auto* s = new Stroke(PenStyle{scene.width, colour, 0});
    if (!s->AppendPoints(pts.data(), int(pts.size()))) std::abort();
    note.Objects().Append(s);
  }
}
