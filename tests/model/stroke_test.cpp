/*
 * Checks how a stroke stores its points, keeps its bounds and applies transforms. AddPoint merges
 * collinear points as they arrive, while AppendPoints takes a run unchanged; both must fill the
 * same chain of 64-point blocks, with a single point held in the stroke itself. Scale and offset
 * stay pending beside the raw points until ApplyTransform writes them in, and the outer bounds
 * already account for them. Later tests cover cloning, swapping, heap use, timestamps and
 * coordinates at the ends of the 32-bit range.
 */
#include "model/stroke.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <ctime>
#include <memory>
#include <vector>

#include "model_test_util.h"

namespace {

// Needs at least one point, since the box starts from the first. Starting from a zero box would
// wrongly include the origin.
Rect BoxOf(const std::vector<Point>& pts) {
  Rect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const Point& p : pts) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

// Points (i, i % 2): no three consecutive ones are collinear.
std::unique_ptr<Stroke> Zigzag(int n) {
  // Since nothing merges, n also chooses the storage: 0 gives no points, 1 a point inside the
  // object, 64 one full block and 65 a second block.
  auto s = std::make_unique<Stroke>(kPen);
  for (int i = 0; i < n; ++i) s->AddPoint({i, i % 2});
  return s;
}

}  // namespace

TEST(Stroke, AddPointMergesOnlyCollinearPointsInOneDirection) {
  struct Case {
    std::vector<Point> added;
    std::vector<Point> stored;
    const char* what;
  };
  // A middle point goes only if it lies on the line and between its neighbours. For (0, 0), (2,
  // 1), (5, 2) the cross products are 1 * 5 = 5 and 2 * 2 = 4, so all three stay. The first two
  // points are kept even when equal, because merging needs two points already stored.
  const Case cases[] = {
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {3, 0}}, "horizontal run"},
      {{{0, 0}, {0, 2}, {0, 5}}, {{0, 0}, {0, 5}}, "vertical run"},
      {{{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {2, 2}}, "diagonal run"},
      {{{0, 0}, {2, 1}, {4, 2}, {6, 3}}, {{0, 0}, {6, 3}}, "slanted run"},
      {{{0, 0}, {5, 0}, {2, 0}}, {{0, 0}, {5, 0}, {2, 0}}, "horizontal reversal"},
      {{{0, 0}, {0, 5}, {0, 2}}, {{0, 0}, {0, 5}, {0, 2}}, "vertical reversal"},
      {{{0, 0}, {4, 2}, {2, 1}}, {{0, 0}, {4, 2}, {2, 1}}, "slanted reversal"},
      {{{0, 0}, {2, 1}, {5, 2}}, {{0, 0}, {2, 1}, {5, 2}}, "almost collinear"},
      {{{0, 0}, {3, 0}, {3, 4}}, {{0, 0}, {3, 0}, {3, 4}}, "corner"},
      {{{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, "first two equal points both kept"},
      {{{1, 1}, {1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, "third equal point dropped"},
      {{{0, 0}, {4, 0}, {4, 0}}, {{0, 0}, {4, 0}}, "repeat after two points dropped"},
      {{{-4, -2}, {-2, -1}, {0, 0}, {6, 3}}, {{-4, -2}, {6, 3}}, "negative coordinates"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Stroke> s(MakeStroke(c.added));
    EXPECT_EQ(PointsOf(*s), c.stored) << c.what;
    EXPECT_EQ(s->PointCount(), int(c.stored.size())) << c.what;
    EXPECT_EQ(s->m_bHasBounds, 1) << c.what;
    // The box is compared with that of the points added, not those stored: dropping a point
    // between two others must not shrink it.
    EXPECT_EQ(s->m_rcBounds, BoxOf(c.added)) << c.what;
    EXPECT_EQ(*s->LastPoint(), c.stored.back()) << c.what;
    // Indexing from the end is valid because each case stores at least two points.
    EXPECT_EQ(*s->PrevPoint(), c.stored[c.stored.size() - 2]) << c.what;
  }
}

TEST(Stroke, ConstructorsSetUpPointsAndBounds) {
  Stroke empty(kPen);
  EXPECT_EQ(empty.m_bHasBounds, 0);
  EXPECT_EQ(empty.m_rcBounds, Rect{});
  EXPECT_EQ(empty.FirstRun().count, 0);
  EXPECT_EQ(empty.LastPoint(), nullptr);
  EXPECT_EQ(empty.PrevPoint(), nullptr);
  EXPECT_EQ(empty.PointCount(), 0);
  EXPECT_TRUE(empty.m_bSelected);
  EXPECT_FALSE(empty.m_bClosed);
  EXPECT_EQ(empty.m_dScaleX, 1.0);
  EXPECT_EQ(empty.m_pen, kPen);

  empty.AddPoint({7, -3});
  EXPECT_EQ(empty.m_bHasBounds, 1);
  EXPECT_EQ(empty.m_rcBounds, (Rect{7, -3, 7, -3}));
  // LastPoint gives the address of the stored point itself, not of a copy.
  EXPECT_EQ(empty.LastPoint(), &empty.FirstRun().points[0]);
  EXPECT_EQ(*empty.LastPoint(), (Point{7, -3}));

  Stroke tap({4, 5}, kPen);
  EXPECT_EQ(tap.m_rcBounds, (Rect{4, 5, 4, 5}));
  EXPECT_EQ(tap.m_bHasBounds, 1);
  EXPECT_EQ(PointsOf(tap), (std::vector<Point>{{4, 5}}));
  EXPECT_EQ(tap.PrevPoint(), nullptr);
}

TEST(Stroke, TimeStampComesFromTheLocalClock) {
  auto local = [] {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
  };
  const std::tm before = local();
  Stroke s(kPen);
  const std::tm after = local();
  auto matches = [&s](const std::tm& tm) {
    return s.m_nYear == tm.tm_year + 1900 && s.m_nMonth == tm.tm_mon + 1 && s.m_nDay == tm.tm_mday &&
           s.m_nHour == tm.tm_hour && s.m_nMinute == tm.tm_min;
  };
  // The minute may change between the two clock readings, so the stamp may match either one.
  // tm_year counts from 1900 and tm_mon from 0, hence the additions above.
  EXPECT_TRUE(matches(before) || matches(after));
}

TEST(Stroke, BlocksFillToSixtyFourAndMergeInTheLastSlot) {
  auto s = Zigzag(64);
  const PointBlock* first = s->FirstBlock();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->m_nCount, 64);
  // A block that is exactly full must not open an empty successor.
  EXPECT_EQ(s->LastBlock(), first);

  // (63, 1) lies between (62, 0) and (64, 2): overwritten in the full block.
  s->AddPoint({64, 2});
  EXPECT_EQ(first->m_nCount, 64);
  EXPECT_EQ(first->m_pNext, nullptr);
  EXPECT_EQ(first->Points()[63], (Point{64, 2}));
  EXPECT_EQ(s->LastPoint(), &first->Points()[63]);
  EXPECT_EQ(s->PrevPoint(), &first->Points()[62]);
  // The overwritten slot still widens the box: (64, 2) moves right from 63 to 64 and bottom from 1
  // to 2.
  EXPECT_EQ(s->m_rcBounds, (Rect{0, 0, 64, 2}));

  // The 65th stored point opens a second block; the previous one stays behind.
  s->AddPoint({65, 0});
  const PointBlock* second = first->m_pNext;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(s->LastBlock(), second);
  EXPECT_EQ(second->m_nCount, 1);
  EXPECT_EQ(s->LastPoint(), &second->Points()[0]);
  // The last two points now lie in different blocks, and the merge rule needs both of them.
  EXPECT_EQ(s->PrevPoint(), &first->Points()[63]);
  EXPECT_EQ(s->PointCount(), 65);

  // Merging works across the block boundary too.
  s->AddPoint({66, -2});
  // (65, 0) lies halfway between (64, 2) and (66, -2), so it is overwritten and the count stays at
  // 1.
  EXPECT_EQ(second->m_nCount, 1);
  EXPECT_EQ(second->Points()[0], (Point{66, -2}));
  EXPECT_EQ(s->m_rcBounds, (Rect{0, -2, 66, 2}));
}

// Points appended as they are, in one call or in pieces after a first point,
// give the chain that adding them one by one gives.
TEST(Stroke, AppendedPointsFillTheSameChainOfSixtyFour) {
  // The sizes sit on either side of the block limits: 64 fills one block, 65 opens a second, and
  // 129 is two full blocks and one point.
  for (const int n : {1, 2, 63, 64, 65, 129, 1000}) {
    std::vector<Point> pts;
    // y runs 0, -1, 2, 0, 1, -2 and repeats. No two successive steps are equal, so adding the
    // points one by one would merge nothing either.
    for (int i = 0; i < n; ++i) pts.push_back({i, (i % 3) * (i % 2 == 0 ? 1 : -1)});
    for (const int piece : {0, 1, 7, 64}) {
      SCOPED_TRACE(testing::Message() << n << " points in pieces of " << piece);
      std::unique_ptr<Stroke> s;
      if (piece == 0) {
        s = std::make_unique<Stroke>(kPen);
        ASSERT_TRUE(s->AppendPoints(pts.data(), n));
      } else {
        // Starts with the point held inside the object, so the first append has to carry it over
        // into the chain. The last piece may be shorter, which std::min allows for.
        s = std::make_unique<Stroke>(pts[0], kPen);
        for (int i = 1; i < n; i += piece) ASSERT_TRUE(s->AppendPoints(pts.data() + i, std::min(piece, n - i)));
      }
      EXPECT_EQ(PointsOf(*s), pts);
      EXPECT_EQ(s->m_bHasBounds, 1);
      EXPECT_EQ(s->m_rcBounds, BoxOf(pts));
      ExpectChainOfSixtyFour(*s);
      // Appending nothing changes nothing.
      EXPECT_TRUE(s->AppendPoints(pts.data(), 0));
      EXPECT_EQ(s->PointCount(), n);
    }
  }
}

TEST(Stroke, TranslateMovesPointsAndBoundsOnly) {
  std::unique_ptr<Stroke> s(MakeStroke({{0, 0}, {10, 5}, {3, 8}}));
  s->m_dScaleX = 2.0;
  s->m_ptOffset = {1, 1};
  s->Translate({-5, 7});
  // The raw points move by exactly the delta; the pending scale of 2 does not double it.
  EXPECT_EQ(PointsOf(*s), (std::vector<Point>{{-5, 7}, {5, 12}, {-2, 15}}));
  EXPECT_EQ(s->m_rcBounds, (Rect{-5, 7, 5, 15}));
  EXPECT_EQ(s->m_dScaleX, 2.0);
  EXPECT_EQ(s->m_ptOffset, (Point{1, 1}));
}

TEST(Stroke, ApplyTransformBakesScaleAndOffset) {
  std::unique_ptr<Stroke> s(MakeStroke({{3, 4}, {10, 0}, {0, 9}}));
  s->m_dScaleX = 2.0;
  s->m_dScaleY = 2.0;
  s->m_ptOffset = {-10, 0};
  s->ApplyTransform();
  // The scale comes before the offset: 3 * 2 - 10 = -4, where the other order would give (3 - 10)
  // * 2 = -14.
  EXPECT_EQ(PointsOf(*s), (std::vector<Point>{{-4, 8}, {10, 0}, {-10, 18}}));
  EXPECT_EQ(s->m_rcBounds, (Rect{-10, 0, 10, 18}));
  // Back to the identity, so that applying again would not scale the points twice.
  EXPECT_EQ(s->m_dScaleX, 1.0);
  EXPECT_EQ(s->m_dScaleY, 1.0);
  EXPECT_EQ(s->m_ptOffset, Point{});
}

// Scale 1.0 leaves negative ink where it is, a mirror lands where the mirror
// puts it, and the box comes back in order.
TEST(Stroke, ApplyTransformRoundsToTheNearestUnitAndKeepsTheBoundsInOrder) {
  struct Case {
    double sx, sy;
    Point offset;
    std::vector<Point> before, after;
    Rect bounds;
    const char* what;
  };
  // A half rounds upward whatever its sign: 3 * -0.5 = -1.5 becomes -1, while -3 * -0.5 = 1.5
  // becomes 2. Truncating would give 1 for the second. A negative scale also swaps the edges, so
  // the box has to be put back in order.
  const Case cases[] = {
      {1.0, 1.0, {0, 0}, {{-5, -3}, {-1, -7}}, {{-5, -3}, {-1, -7}}, {-5, -7, -1, -3}, "scale 1 at negative x"},
      {-1.0, 1.0, {10, 0}, {{0, 0}, {10, 5}}, {{10, 0}, {0, 5}}, {0, 0, 10, 5}, "horizontal mirror"},
      {1.0, -1.0, {0, 552}, {{300, 300}, {340, 320}}, {{300, 252}, {340, 232}}, {300, 232, 340, 252}, "vertical mirror"},
      {-0.5, -0.5, {0, 0}, {{3, 4}, {-3, 8}}, {{-1, -2}, {2, -4}}, {-1, -4, 2, -2}, "halves go up on both sides"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Stroke> s(MakeStroke(c.before));
    s->m_dScaleX = c.sx;
    s->m_dScaleY = c.sy;
    s->m_ptOffset = c.offset;
    // While pending, the outer box is already the one the points will have.
    const Rect outer{s->OuterLeft(), s->OuterTop(), s->OuterRight(), s->OuterBottom()};
    s->ApplyTransform();
    EXPECT_EQ(PointsOf(*s), c.after) << c.what;
    EXPECT_EQ(s->m_rcBounds, c.bounds) << c.what;
    EXPECT_EQ(outer, (Rect{s->OuterLeft(), s->OuterTop(), s->OuterRight(), s->OuterBottom()})) << c.what;
  }
}

TEST(Stroke, OuterBoundsScaleOffsetAndGrowByTheWholePenWidth) {
  std::unique_ptr<Stroke> s(MakeStroke({{10, 20}, {110, 50}}, PenStyle{3, 0, 0}));
  EXPECT_EQ(s->OuterLeft(), 7);
  EXPECT_EQ(s->OuterTop(), 17);
  EXPECT_EQ(s->OuterRight(), 113);
  EXPECT_EQ(s->OuterBottom(), 53);
  s->m_dScaleX = 0.5;
  s->m_dScaleY = 1.5;
  s->m_ptOffset = {4, -6};
  // The sums show the order: scaled edge, then offset, then pen width. The pen itself is not
  // scaled, so it still takes 3 units on each side.
  EXPECT_EQ(s->OuterLeft(), 5 + 4 - 3);
  EXPECT_EQ(s->OuterTop(), 30 - 6 - 3);
  EXPECT_EQ(s->OuterRight(), 55 + 4 + 3);
  EXPECT_EQ(s->OuterBottom(), 75 - 6 + 3);
}

TEST(Stroke, CloneCopiesRawPointsWithoutThePendingTransform) {
  // Seventy points take a full block and part of a second, so the copy must follow the chain.
  auto s = Zigzag(70);
  s->m_dScaleX = 2.0;
  s->m_dScaleY = 2.0;
  s->m_ptOffset = {5, 5};
  s->SetTimestamp(2007, 2, 3, 11, 6);
  s->m_bSelected = false;
  Stroke other(kPen);
  // Gives the original a successor, so that the null link expected in the copy below proves
  // something.
  s->m_pNext = &other;

  std::unique_ptr<DrawObject> copy(s->Clone());
  auto* c = dynamic_cast<Stroke*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(PointsOf(*c), PointsOf(*s));
  // The copy must hold its own points; sharing them would let a change to one stroke alter the
  // other.
  EXPECT_NE(c->FirstRun().points, s->FirstRun().points);
  EXPECT_EQ(c->m_rcBounds, s->m_rcBounds);
  EXPECT_EQ(c->m_pen, s->m_pen);
  EXPECT_EQ(c->m_dScaleX, 1.0);
  EXPECT_EQ(c->m_dScaleY, 1.0);
  EXPECT_EQ(c->m_ptOffset, Point{});
  EXPECT_EQ(c->m_pNext, nullptr);
  // A new stroke starts selected, so false here can only have come from the original.
  EXPECT_FALSE(c->m_bSelected);
  EXPECT_EQ((std::vector<int>{c->m_nYear, c->m_nMonth, c->m_nDay, c->m_nHour, c->m_nMinute}),
            (std::vector<int>{2007, 2, 3, 11, 6}));
}

TEST(Stroke, SwapContentsTwiceRestoresBoth) {
  std::unique_ptr<Stroke> a(MakeStroke({{0, 0}, {5, 9}}, PenStyle{1, 0x0000FF, 0}));
  std::unique_ptr<Stroke> b(MakeStroke({{20, 20}, {30, 21}, {25, 40}}, PenStyle{4, 0x00FF00, 1}));
  a->SetTimestamp(2001, 1, 1, 1, 1);
  b->SetTimestamp(2002, 2, 2, 2, 2);
  a->m_bSelected = false;
  a->m_dScaleX = 3.0;
  b->m_ptOffset = {7, 7};
  b->m_bClosed = true;
  a->m_pNext = b.get();

  const auto pointsA = PointsOf(*a);
  const auto pointsB = PointsOf(*b);
  // Points, bounds, pen, timestamp and selection change places. Each was given a different value
  // on the two sides, so a member left behind would show.
  a->SwapContents(*b);
  EXPECT_EQ(PointsOf(*a), pointsB);
  EXPECT_EQ(PointsOf(*b), pointsA);
  EXPECT_EQ(a->m_rcBounds, (Rect{20, 20, 30, 40}));
  EXPECT_EQ(a->m_pen.width, 4);
  EXPECT_EQ(a->m_nYear, 2002);
  EXPECT_TRUE(a->m_bSelected);
  EXPECT_FALSE(b->m_bSelected);
  // Place in the list, pending transform and lasso state stay with each object.
  EXPECT_EQ(a->m_dScaleX, 3.0);
  EXPECT_EQ(b->m_ptOffset, (Point{7, 7}));
  EXPECT_EQ(a->m_pNext, b.get());
  EXPECT_TRUE(b->m_bClosed);
  EXPECT_FALSE(a->m_bClosed);

  a->SwapContents(*b);
  EXPECT_EQ(PointsOf(*a), pointsA);
  EXPECT_EQ(PointsOf(*b), pointsB);
  EXPECT_EQ(a->m_pen.width, 1);
  EXPECT_EQ(b->m_nYear, 2002);
  // Appending after the swaps still goes to the right block.
  a->AddPoint({-1, 40});
  EXPECT_EQ(PointsOf(*a).back(), (Point{-1, 40}));
}

// A tap keeps its point in the object and a longer stroke in its chain;
// swapping moves each kind of storage to the other object and back.
TEST(Stroke, SwapContentsExchangesAnyTwoKindsOfPointStorage) {
  // The sizes cover no points, one point in the object, a single block and two blocks, paired in
  // both directions.
  for (const int na : {0, 1, 2, 70}) {
    for (const int nb : {0, 1, 2, 70}) {
      SCOPED_TRACE(testing::Message() << na << " and " << nb << " points");
      std::unique_ptr<Stroke> a = Zigzag(na);
      std::unique_ptr<Stroke> b = Zigzag(nb);
      // Shifts b down by 100, so that two strokes of equal length still differ and a swap that did
      // nothing would be noticed.
      b->Translate({0, 100});
      const auto pointsA = PointsOf(*a);
      const auto pointsB = PointsOf(*b);
      a->SwapContents(*b);
      EXPECT_EQ(PointsOf(*a), pointsB);
      EXPECT_EQ(PointsOf(*b), pointsA);
      ExpectChainOfSixtyFour(*a, "a after the swap");
      ExpectChainOfSixtyFour(*b, "b after the swap");
      a->SwapContents(*b);
      EXPECT_EQ(PointsOf(*a), pointsA);
      EXPECT_EQ(PointsOf(*b), pointsB);
      // Both still take points where they end.
      a->AddPoint({-5, 50});
      b->AddPoint({-5, 50});
      EXPECT_EQ(PointsOf(*a).back(), (Point{-5, 50}));
      EXPECT_EQ(PointsOf(*b).back(), (Point{-5, 50}));
      ExpectChainOfSixtyFour(*a, "a after a new point");
      ExpectChainOfSixtyFour(*b, "b after a new point");
    }
  }
}

namespace {

// What the allocator handed out for a stroke: its object and every block.
std::size_t HeapBytes(const Stroke& s) {
  // malloc_usable_size accepts only addresses that came from the allocator, so the stroke must be
  // on the heap. It may report more than was requested, which makes the limits below apply to real
  // use.
  std::size_t bytes = malloc_usable_size(const_cast<Stroke*>(&s));
  for (const PointBlock* b = s.FirstBlock(); b != nullptr; b = b->m_pNext)
    bytes += malloc_usable_size(const_cast<PointBlock*>(b));
  return bytes;
}

std::size_t BlockBytes(const Stroke& s) { return HeapBytes(s) - malloc_usable_size(const_cast<Stroke*>(&s)); }

}  // namespace

// A tap is one allocation of at most 96 bytes; from 64 points on, the
// blocks take at most 9 bytes per point, whether the points came one by one
// or from a file in one piece.
TEST(StrokeMemory, ATapFitsNinetySixBytesAndLongStrokesNineBytesPerPoint) {
  const std::unique_ptr<Stroke> tap = Zigzag(1);
  EXPECT_EQ(tap->FirstBlock(), nullptr);
  EXPECT_LE(HeapBytes(*tap), 96u);
  const auto loadedTap = std::make_unique<Stroke>(kPen);
  const Point one{3, 4};
  // Loading takes another path than AddPoint, but it must also keep a lone point inside the
  // object.
  ASSERT_TRUE(loadedTap->AppendPoints(&one, 1));
  EXPECT_EQ(loadedTap->FirstBlock(), nullptr);
  EXPECT_LE(HeapBytes(*loadedTap), 96u);

  std::vector<Point> pts;
  for (int i = 0; i < 1500; ++i) pts.push_back({i, i % 2});
  // A point takes 8 bytes, which leaves 1 byte per point for headers and spare slots. At 65 points
  // the limit is 585 bytes, so a second block cannot reserve all 64 slots at once: two full blocks
  // need 1024 bytes for points alone.
  for (int n = 64; n <= 1500; ++n) {
    const std::unique_ptr<Stroke> written = Zigzag(n);
    ASSERT_LE(BlockBytes(*written), 9u * std::size_t(n)) << n << " points written";
    const auto loaded = std::make_unique<Stroke>(kPen);
    ASSERT_TRUE(loaded->AppendPoints(pts.data(), n));
    ASSERT_LE(BlockBytes(*loaded), 9u * std::size_t(n)) << n << " points loaded";
  }
}

TEST(DrawObject, SetTimestampClampsToARealDate) {
  struct Case {
    int in[5];
    int want[5];
  };
  // The month is limited first, then the day to the length of that month: month 0 and day 40
  // become 1 and 31. 1900 is no leap year but 2000 is. Hour 24 and minute 60 are accepted as upper
  // limits, and the year passes unchanged.
  const Case cases[] = {
      {{2007, 2, 31, 25, 61}, {2007, 2, 28, 24, 60}},
      {{2000, 2, 30, 0, 0}, {2000, 2, 29, 0, 0}},
      {{1900, 2, 29, 0, 0}, {1900, 2, 28, 0, 0}},
      {{2004, 2, 29, 24, 60}, {2004, 2, 29, 24, 60}},
      {{2001, 4, 31, 12, 30}, {2001, 4, 30, 12, 30}},
      {{2001, 12, 31, 23, 59}, {2001, 12, 31, 23, 59}},
      {{2001, 13, 0, -1, -5}, {2001, 12, 1, 0, 0}},
      {{-5, 0, 40, 3, 4}, {-5, 1, 31, 3, 4}},
  };
  for (const Case& c : cases) {
    Stroke s(kPen);
    s.SetTimestamp(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4]);
    const int got[5] = {s.m_nYear, s.m_nMonth, s.m_nDay, s.m_nHour, s.m_nMinute};
    EXPECT_TRUE(std::equal(got, got + 5, c.want))
        << c.in[0] << "-" << c.in[1] << "-" << c.in[2] << " " << c.in[3] << ":" << c.in[4] << " gave " << got[0]
        << "-" << got[1] << "-" << got[2] << " " << got[3] << ":" << got[4];
  }
}

TEST(Stroke, ExtremeCoordinatesStayDefined) {
  // Files can carry any 32-bit coordinates; the geometry must neither overflow
  // nor lose exactness at the ends of the range.
  const std::int32_t lo = INT32_MIN, hi = INT32_MAX;
  std::unique_ptr<Stroke> s(MakeStroke({{lo, lo}, {0, 0}, {hi, hi}}));
  // The middle point is exactly on the diagonal and is dropped. The span from lo to hi is 2^32 -
  // 1, which does not fit in 32 bits.
  EXPECT_EQ(PointsOf(*s), (std::vector<Point>{{lo, lo}, {hi, hi}}));
  std::unique_ptr<Stroke> bent(MakeStroke({{lo, lo}, {0, 1}, {hi, hi}}));
  // One unit off the line must count. The product (2^31 + 1) * (2^32 - 1) exceeds even a signed
  // 64-bit integer, so the comparison needs wider arithmetic.
  EXPECT_EQ(bent->PointCount(), 3);
  EXPECT_TRUE(SegmentsIntersect({lo, lo}, {hi, hi}, {lo, hi}, {hi, lo}, false));
  // Two parallel segments one unit apart across the whole plane; any rounding of the products
  // could make them appear to meet.
  EXPECT_FALSE(SegmentsIntersect({lo, lo}, {hi, hi - 1}, {lo, lo + 1}, {hi, hi}, false));
  s->Translate({hi, hi});
  s->RotateLeft(Size{hi, lo});
  s->RotateRight(Size{lo, hi});
  s->m_dScaleX = 4.0;
  s->m_ptOffset = {hi, lo};
  (void)s->OuterLeft();
  (void)s->OuterBottom();
  s->ApplyTransform();
  // Only the count is checked after this sequence. Points that land on the same edge are not
  // merged by a transform.
  EXPECT_EQ(s->PointCount(), 2);
}

TEST(Stroke, TransformsStopAtTheEdgeOfThePlane) {
  // Ink pushed past the edge of the int32 plane stays on the edge rather
  // than wrapping to the far side, so its bounds still hold every point and
  // its outer bounds are not inverted.
  const std::int32_t lo = INT32_MIN, hi = INT32_MAX;
  // The edges are inclusive, since bounds run through the outermost points themselves.
  auto holds = [](const Stroke& s) {
    const Rect& b = s.m_rcBounds;
    for (const Point& p : PointsOf(s))
      if (p.x < b.left || p.x > b.right || p.y < b.top || p.y > b.bottom) return false;
    return true;
  };
  std::unique_ptr<Stroke> moved(MakeStroke({{hi - 10, 5}, {hi - 5, lo + 3}}));
  moved->Translate({20, -10});
  // Each coordinate stops on its own: hi - 10 + 20 and hi - 5 + 20 both become hi, and lo + 3 - 10
  // becomes lo, while 5 - 10 = -5 is untouched.
  EXPECT_EQ(PointsOf(*moved), (std::vector<Point>{{hi, -5}, {hi, lo}}));
  EXPECT_TRUE(holds(*moved));
  // Growing by the pen width must stop at the edge too, or the right side would wrap round to the
  // far left.
  EXPECT_EQ(moved->OuterRight(), hi);
  EXPECT_EQ(moved->OuterTop(), lo);
  EXPECT_LE(moved->OuterLeft(), moved->OuterRight());

  // x := extent.cy - y and y := extent.cx - x leave the plane for ink at its edge.
  std::unique_ptr<Stroke> left(MakeStroke({{0, lo}, {1, 7}}));
  left->RotateLeft(Size{10, 10});
  // 10 - lo is beyond the range and becomes hi, while the second point turns normally: (10 - 7, 1)
  // = (3, 1).
  EXPECT_EQ(PointsOf(*left), (std::vector<Point>{{hi, 0}, {3, 1}}));
  EXPECT_TRUE(holds(*left));
  std::unique_ptr<Stroke> right(MakeStroke({{lo, 0}, {7, 1}}));
  right->RotateRight(Size{10, 10});
  EXPECT_EQ(PointsOf(*right), (std::vector<Point>{{0, hi}, {1, 3}}));
  EXPECT_TRUE(holds(*right));

  // A scale with an offset that carries the ink beyond the edge.
  std::unique_ptr<Stroke> scaled(MakeStroke({{0, 0}, {1 << 29, 1 << 29}}));
  scaled->m_dScaleX = 4.0;
  scaled->m_ptOffset = {hi / 2, lo / 2};
  // 2^29 * 4 = 2^31 is already one past hi before the offset is added, so the pending box must be
  // limited as the points will be.
  EXPECT_EQ(scaled->OuterRight(), hi);
  scaled->ApplyTransform();
  EXPECT_EQ(PointsOf(*scaled), (std::vector<Point>{{hi / 2, lo / 2}, {hi, (1 << 29) + lo / 2}}));
  EXPECT_TRUE(holds(*scaled));
}
