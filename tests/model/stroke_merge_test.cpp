// AddPoint, and the same merging over a whole run of points, against a plain
// model of its rule: random point sequences, from a tiny lattice full of
// repeats and reversals to the ends of the int32 range.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "model_test_util.h"

namespace {

__extension__ typedef __int128 Wide;

bool Within(std::int32_t v, std::int32_t a, std::int32_t b) { return std::min(a, b) <= v && v <= std::max(a, b); }

// L may be dropped between P and n: the rule in its three cases.
bool Qualifies(Point p, Point l, Point n) {
  if (p.x == n.x) return l.x == n.x && Within(l.y, p.y, n.y);
  if (p.y == n.y) return l.y == n.y && Within(l.x, p.x, n.x);
  const Wide lhs = Wide(std::int64_t(l.y) - p.y) * (std::int64_t(n.x) - p.x);
  const Wide rhs = Wide(std::int64_t(n.y) - p.y) * (std::int64_t(l.x) - p.x);
  return Within(l.x, p.x, n.x) && lhs == rhs;
}

struct Model {
  std::vector<Point> points;
  Rect bounds{};

  void Add(Point n) {
    const std::size_t k = points.size();
    if (k >= 2 && Qualifies(points[k - 2], points[k - 1], n))
      points[k - 1] = n;
    else
      points.push_back(n);
    if (k == 0) bounds = Rect{n.x, n.y, n.x, n.y};
    bounds = Rect{std::min(bounds.left, n.x), std::min(bounds.top, n.y), std::max(bounds.right, n.x),
                  std::max(bounds.bottom, n.y)};
  }
};

// Feeds the points to a stroke and to the model, checking after every point.
void ExpectSameAsModel(const std::vector<Point>& pts, const char* what) {
  Stroke s(kPen);
  Model m;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    s.AddPoint(pts[i]);
    m.Add(pts[i]);
    ASSERT_EQ(s.PointCount(), int(m.points.size())) << what << ", point " << i << " " << pts[i];
    ASSERT_EQ(*s.LastPoint(), m.points.back()) << what << ", point " << i;
    if (m.points.size() >= 2) {
      ASSERT_NE(s.PrevPoint(), nullptr) << what;
      ASSERT_EQ(*s.PrevPoint(), m.points[m.points.size() - 2]) << what << ", point " << i;
    }
    ASSERT_EQ(s.m_rcBounds, m.bounds) << what << ", point " << i;
  }
  EXPECT_EQ(PointsOf(s), m.points) << what;
  ExpectChainOfSixtyFour(s, what);

  // The same rule applied to the whole run at once, as a file is read.
  std::vector<Point> run = pts;
  run.resize(std::size_t(MergeCollinearPoints(run.data(), int(run.size()))));
  EXPECT_EQ(run, m.points) << what << ", merged as a run";
}

std::int32_t Clamp32(std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

TEST(StrokeMerge, RandomSequencesMatchTheRule) {
  std::mt19937 rng(1207);
  const std::int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, INT32_MIN / 2, -(1 << 30), -1, 0, 1,
                                   (1 << 30) - 1, (1 << 30), INT32_MAX / 2, INT32_MAX - 1, INT32_MAX};
  std::uniform_int_distribution<int> pickExtreme(0, std::size(extremes) - 1);
  std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<int> lattice(-3, 3), step(-4, 4), mult(-3, 3), kind(0, 3);

  for (int round = 0; round < 300; ++round) {
    const int length = 2 + round % 150;  // many strokes cross a block boundary
    std::vector<Point> small, walk, ends, lines;
    Point w{lattice(rng) * 1000, lattice(rng) * 1000};
    for (int i = 0; i < length; ++i) {
      small.push_back({lattice(rng), lattice(rng)});
      w = Point{w.x + step(rng), w.y + step(rng)};
      walk.push_back(w);
      ends.push_back({kind(rng) == 0 ? any(rng) : extremes[pickExtreme(rng)],
                      kind(rng) == 0 ? any(rng) : extremes[pickExtreme(rng)]});
    }
    // Runs along one large direction from a large origin, forwards and back,
    // so that collinear triples with huge products are frequent.
    const Point origin{extremes[pickExtreme(rng)], extremes[pickExtreme(rng)]};
    const std::int64_t dx = any(rng) >> (rng() % 32), dy = any(rng) >> (rng() % 32);
    for (int i = 0; i < length; ++i) {
      const std::int64_t k = mult(rng);
      lines.push_back({Clamp32(origin.x + k * dx), Clamp32(origin.y + k * dy)});
    }
    ExpectSameAsModel(small, "small lattice");
    ExpectSameAsModel(walk, "walk");
    ExpectSameAsModel(ends, "range ends");
    ExpectSameAsModel(lines, "large lines");
    if (HasFatalFailure()) return;
  }
}

TEST(StrokeMerge, DifferencesThatWrapIntoSmallOnesMergeAsOnePointAtATime) {
  // A step across most of the range wraps, in 32 bits, into a short step
  // the other way; the run must still merge as AddPoint does.
  const std::vector<std::vector<Point>> runs = {
      {{-1, 2147483644}, {-1, 2147483584}, {-1, -2147483646}},
      {{2147483647, 0}, {2147483600, 0}, {-2147483600, 0}},
      {{-2147483600, 5}, {-2147483500, 5}, {2147483600, 5}, {2147483640, 5}},
      {{0, 0}, {3, 3}, {2147483600, 2147483600}, {-2147483600, -2147483600}},
  };
  for (const std::vector<Point>& run : runs) ExpectSameAsModel(run, "a wrapping step");
}
