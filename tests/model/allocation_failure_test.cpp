// Point blocks are allocated with the non-throwing operator new; this program
// replaces it so that a test can make it fail on demand.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "model/edit_record.h"
#include "model_test_util.h"

namespace {
bool g_failNothrowNew = false;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_failNothrowNew) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

struct FailingAllocation {
  FailingAllocation() { g_failNothrowNew = true; }
  ~FailingAllocation() { g_failNothrowNew = false; }
};

}  // namespace

TEST(AllocationFailure, StrokeRefusesThePointAndStaysUsable) {
  Stroke s(kPen);
  for (int i = 0; i < 64; ++i) s.AddPoint({i, i % 2});
  const Rect bounds = s.m_rcBounds;
  const Point* last = s.LastPoint();
  {
    FailingAllocation failing;
    EXPECT_FALSE(s.TryAddPoint({100, 50}));
    s.AddPoint({100, 50});
    EXPECT_EQ(s.PointCount(), 64);
    EXPECT_EQ(s.m_rcBounds, bounds);
    EXPECT_EQ(s.LastPoint(), last);
    EXPECT_EQ(s.LastBlock()->m_pNext, nullptr);
    // A merge needs no block and still goes through.
    EXPECT_TRUE(s.TryAddPoint({64, 2}));
    EXPECT_EQ(*s.LastPoint(), (Point{64, 2}));
  }
  s.AddPoint({100, 50});
  EXPECT_EQ(s.PointCount(), 65);
  EXPECT_EQ(PointsOf(s).back(), (Point{100, 50}));
}

// Where the last block is full below 64 points it is moved into a larger
// one; a failure there must leave the stroke as untouched as a failed new
// block does, and so must a failed append of many points.
TEST(AllocationFailure, GrowingOrAppendingLeavesTheStrokeAsItWas) {
  for (int n = 1; n <= 140; ++n) {
    Stroke s(kPen);
    for (int i = 0; i < n; ++i) s.AddPoint({i, i % 2});
    if (s.LastBlock() != nullptr && !s.LastBlock()->IsFull()) continue;
    SCOPED_TRACE(testing::Message() << n << " points");
    const std::vector<Point> before = PointsOf(s);
    const PointBlock* last = s.LastBlock();
    const Point* lastPoint = s.LastPoint();
    const Point* prevPoint = s.PrevPoint();
    const Point more[3] = {{n, n % 2}, {n + 1, (n + 1) % 2}, {n + 2, n % 2}};
    {
      FailingAllocation failing;
      EXPECT_FALSE(s.TryAddPoint(more[0]));
      EXPECT_FALSE(s.AppendPoints(more, 3));
    }
    EXPECT_EQ(PointsOf(s), before);
    EXPECT_EQ(s.LastBlock(), last);
    EXPECT_EQ(s.LastPoint(), lastPoint);
    EXPECT_EQ(s.PrevPoint(), prevPoint);
    EXPECT_TRUE(s.AppendPoints(more, 3));
    EXPECT_EQ(s.PointCount(), n + 3);
    ExpectChainOfSixtyFour(s);
  }
}

TEST(AllocationFailure, MoveRecordIsAllOrNothing) {
  Note note;
  note.AppendStroke(kPen);
  for (int i = 0; i < 100; ++i) note.AddPointToLast({i, i % 2});
  {
    FailingAllocation failing;
    EXPECT_THROW(note.m_pFirst->Clone(), std::bad_alloc);
    EXPECT_THROW(note.RecordModification(), std::bad_alloc);
  }
  // No half-filled record that would lose ink on undo.
  EXPECT_EQ(note.m_pFirst, note.m_pLast);
  EXPECT_EQ(dynamic_cast<Stroke*>(note.m_pFirst)->PointCount(), 100);
}
