// Small helpers shared by the model tests.
#pragma once

#include <ostream>
#include <vector>

#include "model/draw_object.h"
#include "model/note.h"
#include "model/stroke.h"

inline std::ostream& operator<<(std::ostream& os, const Point& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

inline std::vector<Point> PointsOf(const Stroke& s) {
  std::vector<Point> out;
  s.ForEachPoint([&out](const Point& p) { out.push_back(p); });
  return out;
}

inline const PenStyle kPen{2, 0x00800000, 0};

// The shape of a point chain: every run but the last holds exactly 64
// points, the last one 1..64; from the second point on the runs are the
// blocks of the chain, none holding more than its room, the last block the
// one of the last run; and the last and previous points where the stroke
// points at them.
inline void ExpectChainOfSixtyFour(const Stroke& s, const char* what = "") {
  std::vector<const Point*> slots;
  const PointBlock* block = s.FirstBlock();
  EXPECT_EQ(block != nullptr, s.PointCount() >= 2) << what;
  for (Stroke::PointRun r = s.FirstRun(); r.count > 0; r = r.Next()) {
    if (block != nullptr) {
      EXPECT_EQ(block->Points(), r.points) << what;
      EXPECT_EQ(block->m_nCount, r.count) << what;
      EXPECT_LE(r.count, block->m_nCapacity) << what;
      if (r.IsLast()) {
        EXPECT_EQ(block, s.LastBlock()) << what;
      }
      block = block->m_pNext;
    }
    EXPECT_GE(r.count, 1) << what;
    if (!r.IsLast()) {
      EXPECT_EQ(r.count, PointBlock::kCapacity) << what;
    }
    for (int i = 0; i < r.count; ++i) slots.push_back(&r.points[i]);
  }
  EXPECT_EQ(block, nullptr) << what << ": a block beyond the runs";
  EXPECT_EQ(s.LastPoint(), slots.empty() ? nullptr : slots.back()) << what;
  EXPECT_EQ(s.PrevPoint(), slots.size() < 2 ? nullptr : slots[slots.size() - 2]) << what;
}

// A stroke made of the given points, added one by one.
inline Stroke* MakeStroke(const std::vector<Point>& pts, PenStyle pen = kPen) {
  auto* s = new Stroke(pen);
  for (const Point& p : pts) s->AddPoint(p);
  return s;
}

// The objects of a list from first to last.
inline std::vector<DrawObject*> ObjectsOf(DrawObject* first) {
  std::vector<DrawObject*> out;
  for (DrawObject* o = first; o != nullptr; o = o->m_pNext) out.push_back(o);
  return out;
}

// The points of a note as the strokes of its object list show them.
inline std::vector<std::vector<Point>> StrokesOf(const Note& note) {
  std::vector<std::vector<Point>> out;
  for (DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext)
    if (auto* s = dynamic_cast<Stroke*>(o)) out.push_back(PointsOf(*s));
  return out;
}
