// Smooth lines kept and drawn together on several threads against the same
// lines drawn one by one, and masks computed by racing threads against
// masks computed by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "platform/gdi/smooth_bands.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/gdi/smooth_stamps.h"
#include "surface_fixture.h"

namespace {

struct SmoothOn {
  SmoothOn() { SetSmoothInk(true); }
  ~SmoothOn() { SetSmoothInk(false); }
};

// Random walks with steps short and long (past the tables' reach), some
// with repeated points, at a few widths and colours; every 25th a short one
// of a pen too wide for the tables.
struct Walk {
  std::vector<POINT> pts;
  int width;
  COLORREF color;
};

std::vector<Walk> Walks(int count, int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> x(0, w - 1), y(0, h - 1), step(-3, 3), far(-14, 14), pick(0, 9);
  const int widths[] = {1, 1, 1, 2, 3, 5};
  const COLORREF colors[] = {RGB(0, 0, 255), RGB(200, 30, 0), RGB(0, 0, 0)};
  std::vector<Walk> walks;
  for (int i = 0; i < count; ++i) {
    const bool wide = i % 25 == 24;
    Walk walk{{}, wide ? 36 : widths[i % 6], colors[i % 3]};
    POINT p{x(rng), y(rng)};
    for (int k = 0; k < (wide ? 3 : 100); ++k) {
      walk.pts.push_back(p);
      const int kind = pick(rng);
      if (kind == 0) continue;  // the same point again
      p.x += kind == 1 ? far(rng) : step(rng);
      p.y += kind == 1 ? far(rng) : step(rng);
    }
    walks.push_back(std::move(walk));
  }
  return walks;
}

struct Drawing {
  std::vector<std::uint32_t> pixels;
  RECT dirty;
};

// The walks on a fresh DC over the surface, with a clip region for the
// second half and, halfway, a dashed line and a fill that must land between
// the lines before and after them.
Drawing Draw(PixelSurface surface, const std::vector<Walk>& walks, bool keep, double scale) {
  DeviceContext dc(surface);
  dc.SetDeviceScale(scale);
  dc.KeepSmoothLines(keep);
  for (std::size_t i = 0; i < walks.size(); ++i) {
    if (i == walks.size() / 2) {
      PenScope dash(&dc, PS_DASH, 1, RGB(0, 160, 0));
      const POINT line[2] = {{0, 5}, {surface.width, surface.height - 5}};
      Polyline(&dc, line, 2);
      const RECT box{20, 20, 60, 45};
      HBRUSH brush = CreateSolidBrush(RGB(250, 240, 0));
      FillRect(&dc, &box, brush);
      DeleteObject(brush);
      HRGN clip = CreateRectRgn(7, 11, surface.width - 13, surface.height - 9);
      SelectClipRgn(&dc, clip);
      DeleteObject(clip);
    }
    PenScope pen(&dc, PS_SOLID, walks[i].width, walks[i].color);
    Polyline(&dc, walks[i].pts.data(), static_cast<int>(walks[i].pts.size()));
  }
  dc.KeepSmoothLines(false);
  Drawing d;
  d.dirty = dc.DirtyRect();
  const int bytes = surface.format == PixelFormat::Xrgb32 ? 4 : 2;
  for (int y = 0; y < surface.height; ++y) {
    const std::uint8_t* row = surface.Row(y);
    for (int x = 0; x < surface.width; ++x) {
      std::uint32_t v = 0;
      std::memcpy(&v, row + x * bytes, static_cast<std::size_t>(bytes));
      d.pixels.push_back(v);
    }
  }
  return d;
}

// The lines kept by a device context, with what else it draws between them.
TEST(SmoothBands, KeptLinesHaveThePixelsOfLinesDrawnOneByOne) {
  SmoothOn on;
  const std::vector<Walk> walks = Walks(150, 300, 220, 11);
  struct Case {
    PixelFormat format;
    double scale;
  } cases[] = {{PixelFormat::Xrgb32, 1.0}, {PixelFormat::Rgb565BottomUp, 1.0}, {PixelFormat::Xrgb32, 2.0}};
  for (const Case& c : cases) {
    const int w = 300 * static_cast<int>(c.scale), h = 220 * static_cast<int>(c.scale);
    const int stride = c.format == PixelFormat::Xrgb32 ? w * 4 : w * 2 + 2;
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(stride * h), 0xFF), direct(kept);
    // Kept first, so that masks no test has used yet are computed by the
    // drawing threads.
    const Drawing a = Draw(PixelSurface{kept.data(), w, h, stride, c.format}, walks, true, c.scale);
    const Drawing b = Draw(PixelSurface{direct.data(), w, h, stride, c.format}, walks, false, c.scale);
    EXPECT_TRUE(a.pixels == b.pixels) << "scale " << c.scale << " format " << static_cast<int>(c.format);
    EXPECT_EQ(a.dirty.left, b.dirty.left);
    EXPECT_EQ(a.dirty.top, b.dirty.top);
    EXPECT_EQ(a.dirty.right, b.dirty.right);
    EXPECT_EQ(a.dirty.bottom, b.dirty.bottom);
    const std::uint32_t paper = c.format == PixelFormat::Xrgb32 ? 0xFFFFFFFFu : 0xFFFFu;
    EXPECT_GT(std::count_if(a.pixels.begin(), a.pixels.end(), [&](std::uint32_t p) { return p != paper; }), w * h / 8);
  }
}

// A small share of points per thread, so that a few thousand points go to
// all the threads asked for.
TEST(SmoothBands, BatchDrawsOnAnyNumberOfThreadsAlike) {
  const std::vector<Walk> walks = Walks(120, 200, 150, 5);
  std::vector<std::uint32_t> first;
  for (int threads : {1, 2, 3, 4, 7}) {
    TestSurface s(200, 150);
    SmoothLineBatch batch(512);
    const RECT clip{0, 0, 200, 150};
    for (const Walk& w : walks)
      batch.Add(s.surface, clip, w.color, w.pts.data(), static_cast<int>(w.pts.size()), 3, -2, w.width);
    const RECT touched = batch.Draw(threads);
    EXPECT_TRUE(batch.Empty());
    EXPECT_LT(touched.left, touched.right);
    if (first.empty())
      first = s.pixels;
    else
      EXPECT_TRUE(s.pixels == first) << threads << " threads";
  }
  EXPECT_GT(std::count_if(first.begin(), first.end(), [](std::uint32_t p) { return p != 0xFFFFFFFFu; }), 6000);
}

// Masks outside any table, each asked for by every thread at once in a
// different order, come out as the same masks computed by one thread.
TEST(SmoothBands, MasksComputedByRacingThreadsEqualMasksComputedAlone) {
  struct Spec {
    int width, dx, dy;
    bool both;
  };
  std::vector<Spec> specs;
  for (int width : {1, 4, 9})
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) specs.push_back(Spec{width, dx, dy, (dx + dy) % 2 == 0});
  const auto n = specs.size();
  const auto make = [&] {
    auto masks = std::make_unique<CoverageMask[]>(n);
    for (std::size_t i = 0; i < n; ++i) {
      masks[i].penWidth = specs[i].width;
      masks[i].dx = specs[i].dx;
      masks[i].dy = specs[i].dy;
      masks[i].bothDiscs = specs[i].both;
    }
    return masks;
  };
  auto alone = make(), raced = make();
  for (std::size_t i = 0; i < n; ++i) Ready(alone[i]);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = t % 2 == 0 ? k : n - 1 - k;
        if (t == 3)
          TryComputeSmoothMask(raced[i]);
        else
          Ready(raced[i]);
      }
    });
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < n; ++i) {
    const CoverageMask &a = alone[i], &b = raced[i];
    ASSERT_EQ(b.state.load(), CoverageMask::kComputed);
    ASSERT_EQ(a.left, b.left);
    ASSERT_EQ(a.top, b.top);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    ASSERT_EQ(a.stride, b.stride);
    EXPECT_TRUE(std::equal(a.samples, a.samples + a.stride * a.height, b.samples)) << i;
    EXPECT_TRUE(std::equal(a.spans, a.spans + 2 * a.height, b.spans)) << i;
  }
}

}  // namespace
