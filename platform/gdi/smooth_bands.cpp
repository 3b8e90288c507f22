/*
 * Collects polylines for one surface and paints them later, split into horizontal bands that
 * threads can share. Add copies a line's points and works out the rows it can reach; Draw chooses
 * the number of threads from the points gathered and calls DrawRows for the whole height or for
 * each band. With several threads, a first phase computes masks and a second draws, divided by a
 * wait on a shared counter. Draw leaves the batch empty.
 */
#include "platform/gdi/smooth_bands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/gdi/drawing_threads.h"
#include "platform/gdi/smooth_raster.h"

namespace {

// Bands per thread, so that threads finishing early take more.
constexpr int kBandsPerThread = 2;

// Lines whose masks a thread computes at a time.
constexpr std::size_t kLinesPerGroup = 64;

// Points per block of the kept lines.
constexpr std::size_t kChunkPoints = std::size_t(1) << 16;

// An empty box is passed over, so RECT{} united with 5,5,9,9 gives 5,5,9,9 and is not stretched to
// the origin.
RECT Unite(const RECT& a, const RECT& b) {
  if (a.left >= a.right || a.top >= a.bottom) return b;
  if (b.left >= b.right || b.top >= b.bottom) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace

void SmoothLineBatch::Add(const PixelSurface& surface, const RECT& clip, COLORREF color, const POINT* points,
                          int count, std::int64_t ox, std::int64_t oy, int width) {
  if (points == nullptr || count < 1) return;
  // Draw(1) also empties the batch, so no kept line can end up on the surface stored next.
  if (!m_lines.empty() && (surface.bits != m_surface.bits || surface.width != m_surface.width ||
                           surface.height != m_surface.height || surface.stride != m_surface.stride ||
                           surface.format != m_surface.format))
    Draw(1);
  m_surface = surface;
  std::int64_t minY = points[0].y, maxY = minY;
  for (int i = 1; i < count; ++i) {
    minY = std::min<std::int64_t>(minY, points[i].y);
    maxY = std::max<std::int64_t>(maxY, points[i].y);
  }
  // As far as the rasterizer reaches around the points.
  const std::int64_t reach = std::max(width, 1) / 2 + 2;
  // With width 5 the reach is 4, so points from y 10 to 20 at oy 0 give rows 6 to 24, bottom being
  // 25 before clipping.
  const std::int64_t top = std::max<std::int64_t>(minY + oy - reach, clip.top);
  const std::int64_t bottom = std::min<std::int64_t>(maxY + oy + reach + 1, clip.bottom);
  if (top >= bottom) return;
  const auto n = static_cast<std::size_t>(count);
  // A new chunk starts when the line does not fit in the spare capacity. The insert below thus
  // never reallocates, which keeps the pointers in earlier Lines valid.
  if (m_chunks.empty() || m_chunks.back().capacity() - m_chunks.back().size() < n) {
    m_chunks.emplace_back();
    m_chunks.back().reserve(std::max(n, kChunkPoints));
  }
  std::vector<POINT>& chunk = m_chunks.back();
  chunk.insert(chunk.end(), points, points + count);
  m_lines.push_back(Line{clip, color, chunk.data() + chunk.size() - n, count, ox, oy, width, top, bottom});
  m_points += n;
}

RECT SmoothLineBatch::DrawRows(std::int64_t top, std::int64_t bottom) const {
  RECT touched{};
  for (const Line& line : m_lines) {
    // Passing over such lines also keeps the limits below within the line's own clip, so the casts
    // to LONG lose nothing.
    if (line.bottom <= top || line.top >= bottom) continue;
    const RECT clip{line.clip.left, static_cast<LONG>(std::max<std::int64_t>(line.clip.top, top)), line.clip.right,
                    static_cast<LONG>(std::min<std::int64_t>(line.clip.bottom, bottom))};
    SmoothRasterizer r(m_surface, clip, line.color);
    r.Polyline(line.points, line.count, line.ox, line.oy, line.width);
    touched = Unite(touched, r.Touched());
  }
  return touched;
}

RECT SmoothLineBatch::Draw(int threads) {
  if (m_lines.empty()) return RECT{};
  // Forgotten however the drawing ends.
  struct Forget {
    SmoothLineBatch& b;
    ~Forget() {
      b.m_lines.clear();
      b.m_chunks.clear();
      b.m_points = 0;
    }
  } forget{*this};
  std::int64_t top = INT64_MAX, bottom = INT64_MIN;
  for (const Line& line : m_lines) {
    top = std::min(top, line.top);
    bottom = std::max(bottom, line.bottom);
  }
  const std::int64_t rows = bottom - top;
  // Rounded down: at 16384 points per thread, 40000 points are worth two threads and 20000 one.
  // The clamp turns 0 into 1, and rows is at least 1 because Add drops lines without rows.
  const auto worth = static_cast<std::int64_t>(m_points / m_pointsPerThread);
  threads = static_cast<int>(std::clamp<std::int64_t>(std::min<std::int64_t>(threads, worth), 1, rows));
  RECT touched{};
  if (threads == 1) {
    touched = DrawRows(top, bottom);
  } else {
    const int bands = static_cast<int>(std::min<std::int64_t>(rows, std::int64_t(threads) * kBandsPerThread));
    // Relaxed counting is enough, as these only hand out distinct numbers; readyLock orders the
    // two phases.
    std::atomic<int> next{0}, scanned{0};
    std::mutex readyLock;
    std::condition_variable allReady;
    const int groups = static_cast<int>((m_lines.size() + kLinesPerGroup - 1) / kLinesPerGroup);
    int ready = 0;  // groups of lines whose masks are computed
    std::vector<RECT> found(static_cast<std::size_t>(threads));
    std::mutex failedLock;
    std::exception_ptr failed;  // the first failure of any thread (no memory)
    // Catching here keeps an exception inside its thread and lets the group still be counted in
    // ready; otherwise the others would wait forever.
    const auto attempt = [&](auto&& step) {
      try {
        step();
      } catch (...) {
        const std::lock_guard<std::mutex> hold(failedLock);
        if (failed == nullptr) failed = std::current_exception();
      }
    };
    const auto work = [&](int self) {
      // The masks the lines take, computed first by all threads together,
      // each by one; no thread draws before all are done, so that none
      // waits for a mask another is computing.
      for (int i; (i = scanned.fetch_add(1, std::memory_order_relaxed)) < groups;) {
        const std::size_t end = std::min(m_lines.size(), std::size_t(i + 1) * kLinesPerGroup);
        attempt([&] {
          for (std::size_t k = std::size_t(i) * kLinesPerGroup; k < end; ++k)
            SmoothRasterizer::ComputeMasks(m_lines[k].points, m_lines[k].count, m_lines[k].width);
        });
        const std::lock_guard<std::mutex> hold(readyLock);
        if (++ready == groups) allReady.notify_all();
      }
      {
        std::unique_lock<std::mutex> hold(readyLock);
        allReady.wait(hold, [&] { return ready == groups; });
      }
      for (int band; (band = next.fetch_add(1, std::memory_order_relaxed)) < bands;) {
        // Neighbouring bands share a limit, so no row is missed or drawn twice: 10 rows in 4 bands
        // split at 0, 2, 5, 7 and 10.
        const std::int64_t t = top + rows * band / bands, b = top + rows * (band + 1) / bands;
        attempt([&] { found[static_cast<std::size_t>(self)] = Unite(found[static_cast<std::size_t>(self)], DrawRows(t, b)); });
      }
    };
    RunOnDrawingThreads(threads, work);
    if (failed != nullptr) std::rethrow_exception(failed);
    for (const RECT& r : found) touched = Unite(touched, r);
  }
  return touched;
}

int SmoothDrawingThreads() {
  // The result may be 0 when the number is unknown, which the clamp turns into 1.
  const unsigned n = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(n, 1u, 8u));
}
