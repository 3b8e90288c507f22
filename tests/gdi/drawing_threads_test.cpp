// The kept drawing threads: every index of a job runs once, on several
// threads, the caller waiting for all; a failure comes back to the caller
// after all have run; two callers at once each get their whole job done.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/gdi/drawing_threads.h"

namespace {

TEST(DrawingThreads, EveryIndexRunsOnceAndTheCallerWaitsForAll) {
  for (const int count : {1, 2, 5, 16}) {
    for (int round = 0; round < 20; ++round) {
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      std::mutex lock;
      std::set<std::thread::id> threads;
      RunOnDrawingThreads(count, [&](int i) {
        // Long enough that the kept threads take part.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        runs[static_cast<std::size_t>(i)].fetch_add(1);
        const std::lock_guard<std::mutex> hold(lock);
        threads.insert(std::this_thread::get_id());
      });
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << count << " " << i;
      }
      if (count == 16 && round == 19) {
        EXPECT_GT(threads.size(), 1u) << "the kept threads take part";
      }
    }
  }
}

TEST(DrawingThreads, AFailureReachesTheCallerOnceAllHaveRun) {
  std::atomic<int> ran{0};
  EXPECT_THROW(RunOnDrawingThreads(6,
                                   [&](int i) {
                                     std::this_thread::sleep_for(std::chrono::microseconds(100));
                                     ran.fetch_add(1);
                                     if (i == 2) throw std::bad_alloc();
                                   }),
               std::bad_alloc);
  EXPECT_EQ(ran.load(), 6);
  // And the threads serve the next job.
  std::atomic<int> next{0};
  RunOnDrawingThreads(4, [&](int) { next.fetch_add(1); });
  EXPECT_EQ(next.load(), 4);
}

TEST(DrawingThreads, TwoCallersAtOnceEachGetTheirWholeJob) {
  std::atomic<int> a{0}, b{0};
  std::thread other([&] {
    for (int k = 0; k < 50; ++k) RunOnDrawingThreads(3, [&](int) { a.fetch_add(1); });
  });
  for (int k = 0; k < 50; ++k) RunOnDrawingThreads(5, [&](int) { b.fetch_add(1); });
  other.join();
  EXPECT_EQ(a.load(), 150);
  EXPECT_EQ(b.load(), 250);
}

}  // namespace
