// Random notes through Store and Load, for every version the reader knows.
#include <gtest/gtest.h>

#include <random>

#include "model/edit_record.h"
#include "platform/core/message_box.h"
#include "storage/note_format.h"
#include "tests/storage/note_bytes.h"

namespace {

// Builds random and extreme notes, stores them, loads the bytes into a fresh note and compares
// points, pens and times. Expected values are mostly read from the strokes after they were built,
// because a stroke need not keep every point it was given. Versions 2 and 3 go through the normal
// Store, while version 1 is put together by a helper here. What a version can't carry is expected
// as the loader's default or left unchecked.
struct Shape {
  PenStyle pen;
  int time[5];
  std::vector<Point> points;  // as the stroke holds them after AddPoint
};

// Handwriting-like random walks, with the odd stroke far away, negative or
// wider than 65535, and pens from the whole range the file can carry.
Note& MakeRandomNote(Note& note, std::mt19937& rng, std::vector<Shape>& shapes) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // A new note already has an application entry, so it is removed to leave just the zero to three
  // random ones.
  note.ClearMetadata();
  // Key characters stop at 255 because the file keeps one byte for each; a higher one would come
  // back changed.
  for (int i = pick(0, 3); i > 0; --i) note.AddMetadata(u"k" + std::u16string(1, char16_t(pick(0, 255))), u"v");
  note.m_nPaper = pick(0, 4);
  note.m_crPaper = Color(pick(0, 0xFFFFFF));
  note.m_nLineSpacing = pick(0, 255);
  note.m_ptViewScroll = Point{pick(-1000, 1000), pick(0, 5000)};
  // Zoom moves in quarters from 0.25 to 4.0. The file's fixed-point form holds these exactly, so
  // the test can compare with plain equality.
  note.m_dViewZoom = pick(1, 16) / 4.0;
  // Black and the next four colours have short tags of their own, while 0xA0A0A0 and the random
  // one need a full colour record.
  const Color colours[] = {0, 0x80, 0x8000, 0x800000, 0x808080, 0xA0A0A0, Color(pick(0, 0xFFFFFF))};
  for (int s = pick(1, 40); s > 0; --s) {
    PenStyle pen{pick(0, 9) == 0 ? pick(1, 256) : pick(1, 4), colours[pick(0, 6)], pick(0, 5) == 0};
    // One stroke in ten may start up to 100000 away, a quarter of the others up to 2000 and the
    // rest up to 100, which makes the writer change origin and coordinate size within one note.
    const int spread = pick(0, 9) == 0 ? 100000 : pick(0, 3) == 0 ? 2000 : 100;
    Point p{pick(-spread, spread), pick(-spread, spread)};
    note.AppendStroke(pen);
    note.m_pLast->SetTimestamp(pick(1990, 2040), pick(1, 12), pick(1, 28), pick(0, 23), pick(0, 59));
    for (int n = pick(1, 300); n > 0; --n) {
      note.AddPointToLast(p);
      p.x += pick(-8, 8);
      p.y += pick(-8, 8);
    }
    const DrawObject& o = *note.m_pLast;
    // Time and points are copied from the finished stroke and not from the random input, so only
    // storing and loading are put to the test.
    shapes.push_back({pen, {o.m_nYear, o.m_nMonth, o.m_nDay, o.m_nHour, o.m_nMinute},
                      PointsOf(static_cast<const Stroke&>(o))});
  }
  return note;
}

void ExpectShapes(const Note& note, const std::vector<Shape>& shapes, int version) {
  const auto strokes = StrokesOf(note);
  ASSERT_EQ(strokes.size(), shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Stroke& s = *strokes[i];
    PenStyle pen = shapes[i].pen;
    // Version 1 has no marker flag, so its strokes come back with the marker off.
    if (version == 1) pen.marker = 0;
    EXPECT_EQ(s.m_pen, pen) << i;
    EXPECT_EQ(PointsOf(s), shapes[i].points) << i;
    const std::vector<int> time{s.m_nYear, s.m_nMonth, s.m_nDay, s.m_nHour, s.m_nMinute};
    // Version 3 keeps the stamps and version 2 falls back to the start of 1960. Version 1 strokes
    // get the time of loading, which can't be predicted here, so nothing is compared.
    if (version == 3) {
      EXPECT_EQ(time, std::vector<int>(shapes[i].time, shapes[i].time + 5)) << i;
    } else if (version == 2) {
      EXPECT_EQ(time, (std::vector<int>{1960, 1, 1, 0, 0})) << i;
    }
  }
}

// Writes the version 1 layout: the four header bytes, a 32-bit stroke count, then each stroke
// through WriteV1. The count must match the strokes that follow, so both come from the same
// StrokesOf walk.
Bytes StoreVersion1(const Note& note) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  const BYTE header[4] = {'Q', 'I', 'N', 1};
  ar.Write(header, 4);
  std::uint32_t count = std::uint32_t(StrokesOf(note).size());
  ar.Write(&count, 4);  // the test machines are little-endian, as the file is
  for (const Stroke* s : StrokesOf(note)) s->WriteV1(ar);
  // The archive buffers its output, so it must be closed before the file's bytes are taken.
  ar.Close();
  return file.Data();
}

TEST(NoteRoundTrip, RandomNotesSurviveEveryVersion) {
  // The fixed seed repeats the same notes on each run, so the round number in a failure is enough
  // to find the note again.
  std::mt19937 rng(20070203);
  for (int round = 0; round < 60; ++round) {
    std::vector<Shape> shapes;
    Note note;
    MakeRandomNote(note, rng, shapes);
    for (int version = 1; version <= 3; ++version) {
      SCOPED_TRACE(testing::Message() << "round " << round << " version " << version);
      const Bytes bytes = version == 1 ? StoreVersion1(note) : StoreBytes(note, version);
      MessageBoxRecorder boxes;
      Note back;
      LoadBytes(back, bytes);
      EXPECT_TRUE(boxes.m_entries.empty());
      ExpectShapes(back, shapes, version);
      if (version == 3) {
        EXPECT_EQ(back.m_nPaper, note.m_nPaper);
        EXPECT_EQ(back.m_crPaper, note.m_crPaper);
        EXPECT_EQ(back.m_nLineSpacing, note.m_nLineSpacing);
        EXPECT_EQ(back.m_ptViewScroll, note.m_ptViewScroll);
        EXPECT_EQ(back.m_dViewZoom, note.m_dViewZoom);
        // A second cycle reverses the metadata back: the same bytes again.
        Note twice;
        LoadBytes(twice, StoreBytes(back));
        EXPECT_EQ(StoreBytes(twice), bytes);
      }
    }
  }
}

TEST(NoteRoundTrip, LongStrokesSplitIntoRecordsThatJoinUp) {
  // A record's point count has 16 bits, so 65535 is the most one can hold; the totals lie at that
  // limit, just above it and well beyond it.
  for (int total : {65535, 65536, 65537, 140000}) {
    SCOPED_TRACE(total);
    Note note;
    note.ClearMetadata();
    note.AppendStroke(PenStyle{3, 0x808080, 1});
    note.m_pLast->SetTimestamp(2020, 5, 6, 7, 8);
    // A zigzag keeps every point.
    for (int i = 0; i < total; ++i) note.AddPointToLast(Point{i % 200, (i / 200) * 3 + (i % 2) * 2});
    const std::vector<Point> points = PointsOf(static_cast<const Stroke&>(*note.m_pLast));
    ASSERT_EQ(points.size(), std::size_t(total));

    Note back;
    MessageBoxRecorder boxes;
    LoadBytes(back, StoreBytes(note));
    EXPECT_TRUE(boxes.m_entries.empty());
    // Each record but the first starts on the point the one before ended on.
    std::vector<Point> joined;
    for (const Stroke* s : StrokesOf(back)) {
      EXPECT_LE(s->PointCount(), 65535);
      EXPECT_EQ(s->m_pen, (PenStyle{3, 0x808080, 1}));
      EXPECT_EQ((std::vector<int>{s->m_nYear, s->m_nMonth, s->m_nDay, s->m_nHour, s->m_nMinute}),
                (std::vector<int>{2020, 5, 6, 7, 8}));
      std::vector<Point> part = PointsOf(*s);
      // The shared joining point is dropped before appending; otherwise the joined list would hold
      // it twice and differ from the original.
      if (!joined.empty()) {
        ASSERT_EQ(part.front(), joined.back());
        part.erase(part.begin());
      }
      joined.insert(joined.end(), part.begin(), part.end());
    }
    // The first record brings 65535 points and each later one 65534 new ones, so two records reach
    // 131069. A total of 65536 needs a second record of two points, and 140000 needs a third.
    EXPECT_EQ(StrokesOf(back).size(), total <= 65535 ? 1u : total <= 2 * 65535 - 1 ? 2u : 3u);
    EXPECT_EQ(joined, points);
  }
}

// Undo records between strokes write at most pen, time and run records of
// their own; the strokes after them must still come back with their pens.
TEST(NoteRoundTrip, EditRecordsBetweenStrokesLeaveTheStrokesIntact) {
  Note note;
  note.ClearMetadata();
  AddStroke(note, PenStyle{256, 0x123456, 1}, {{-300, 5}, {10, 10}});
  note.Objects().Append(new ModifyRecord);
  // This pen equals the first stroke's, so a writer that lost track of what the record in between
  // wrote would leave out a needed pen record.
  AddStroke(note, PenStyle{256, 0x123456, 1}, {{7, 8}});
  note.Objects().Append(new EraseRecord);
  // The last stroke has the format's default pen and time. They need no records at the start of a
  // file, but here they must be switched back to explicitly.
  AddStroke(note, PenStyle{4, 0, 0}, {{1, 2}, {3, 9}}, {1960, 1, 1, 0, 0});
  MessageBoxRecorder boxes;
  Note back;
  LoadBytes(back, StoreBytes(note));
  EXPECT_TRUE(boxes.m_entries.empty());
  const auto a = StrokesOf(note), b = StrokesOf(back);
  ASSERT_EQ(b.size(), 3u);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(b[i]->m_pen, a[i]->m_pen) << i;
    EXPECT_EQ(PointsOf(*b[i]), PointsOf(*a[i])) << i;
    EXPECT_EQ(b[i]->m_nMinute, a[i]->m_nMinute) << i;
  }
}

// A mirrored resize leaves the raw box inverted; the points must still fit.
TEST(NoteRoundTrip, InvertedBoundsStillStoreEveryPoint) {
  Note note;
  note.ClearMetadata();
  AddStroke(note, PenStyle{2, 0, 0}, {{10, 10}, {200, 40}, {100, 300}});
  note.m_pLast->m_dScaleX = -1.0;
  note.m_pLast->m_dScaleY = -2.0;
  note.m_pLast->m_ptOffset = Point{500, 900};
  note.m_pLast->ApplyTransform();
  // The points are read after ApplyTransform, so the expected list already holds the mirrored
  // positions.
  const std::vector<Point> points = PointsOf(static_cast<const Stroke&>(*note.m_pLast));
  Note back;
  LoadBytes(back, StoreBytes(note));
  ASSERT_EQ(StrokesOf(back).size(), 1u);
  EXPECT_EQ(PointsOf(*StrokesOf(back)[0]), points);
}

// Coordinates at the ends of the 32-bit range, with the widest pen.
TEST(NoteRoundTrip, ExtremeCoordinatesFitTheirRecords) {
  Note note;
  note.ClearMetadata();
  AddStroke(note, PenStyle{256, 0, 0}, {{INT32_MIN, INT32_MIN}, {INT32_MIN + 3, INT32_MIN + 1}});
  AddStroke(note, PenStyle{256, 0, 0}, {{INT32_MAX, INT32_MAX}, {INT32_MAX - 5, INT32_MAX}});
  // The span from INT32_MIN to INT32_MAX is 4294967295, which overflows a signed 32-bit difference
  // but still fits an unsigned 32-bit offset. In all three strokes the pen's margin also pushes
  // the outer box past the range.
  AddStroke(note, PenStyle{256, 0, 0}, {{INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}});
  Note back;
  LoadBytes(back, StoreBytes(note));
  const auto a = StrokesOf(note), b = StrokesOf(back);
  ASSERT_EQ(b.size(), a.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(PointsOf(*b[i]), PointsOf(*a[i])) << i;
}

}  // namespace
