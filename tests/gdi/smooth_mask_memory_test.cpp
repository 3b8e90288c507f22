// A coverage mask whose computing runs out of memory is given back: the
// failure reaches the caller, and the next one to ask computes it, where
// waiting for it would hang the drawing for good.
#include <gtest/gtest.h>

#include <new>
#include <thread>

#include "allocation_limit.h"
#include "platform/gdi/smooth_stamps.h"

namespace {

TEST(SmoothMaskMemory, AMaskLeftByAFailureIsComputedNextTime) {
  const CoverageMask* table = SmoothStampTable(9);
  ASSERT_NE(table, nullptr);
  const CoverageMask& mask = table[kSmoothFirstSegment + 3];
  {
    const AllocationLimit none(0);
    EXPECT_THROW(ComputeSmoothMask(mask), std::bad_alloc);
  }
  ASSERT_EQ(mask.state.load(), CoverageMask::kNotComputed) << "a mask left computing would be waited for forever";
  // Another thread asks first this time, as a drawing thread would.
  std::thread other([&] { ComputeSmoothMask(mask); });
  other.join();
  EXPECT_EQ(mask.state.load(), CoverageMask::kComputed);
  EXPECT_GT(mask.width, 0);
  ASSERT_NE(mask.samples, nullptr);
  EXPECT_EQ(&Ready(mask), &mask);
}

}  // namespace
