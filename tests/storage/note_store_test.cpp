// The bytes Store writes for small notes, checked to the byte.
#include <gtest/gtest.h>

#include "storage/note_format.h"
#include "tests/storage/note_bytes.h"

namespace {

// Stores small notes and compares the result with bytes written out by hand, often loading them
// again as a cross-check. After the "QIN" header and version come tagged records, and a run of
// strokes is a size tag followed by counted point lists, closed by a zero count; a single 0 ends
// the file. The writer begins from a black pen of width 4, the start of 1960 and origin (0, 0),
// and writes only what differs. Tests therefore use those defaults and clear the metadata to keep
// unrelated records out of the expected bytes.
const PenStyle kBlue2{2, 0x800000, 0};

TEST(NoteStore, EmptyNoteIsFortyNineBytes) {
  Note note;
  // The body is 48 bytes, and the end tag makes 49.
  EXPECT_EQ(StoreBytes(note), Concat({EmptyNoteBody(), {0}}));
}

TEST(NoteStore, FirstStrokeRecordsAndWholeFile) {
  Note note;
  AddStroke(note, kBlue2, {{10, 20}, {30, 40}});
  // Width 2 and blue take one tag each, and 0xD7 0x07 is the year 2007, low byte first. Hour and
  // minute are folded into their tags: 31 + 11 gives 0x2A and 56 + 6 gives 0x3E. The run then
  // holds a count of 2 and four one-byte coordinates.
  const Bytes stroke = {0x09, 0x05, 0x1C, 0xD7, 0x07, 0x1D, 0x02, 0x1E, 0x03,
                        0x2A, 0x3E, 0x0F, 0x02, 0x00, 0x0A, 0x14, 0x1E, 0x28};
  const Bytes file = StoreBytes(note);
  // 48 body bytes, 18 for the stroke, 2 for the closing count and 1 for the end tag.
  EXPECT_EQ(file.size(), 69u);
  EXPECT_EQ(file, Concat({EmptyNoteBody(), stroke, {0, 0}, {0}}));
}

// Strokes with a common pen and time after the first one share its run.
TEST(NoteStore, MatchingStrokesShareOneRun) {
  Note note;
  note.ClearMetadata();
  AddStroke(note, kBlue2, {{10, 20}, {30, 40}});
  AddStroke(note, kBlue2, {{50, 60}});
  const Bytes file = StoreBytes(note);
  // The first four bytes are the "QIN" header and the version, which are the same for each note
  // stored this way.
  const Bytes body(file.begin() + 4, file.end());
  const Bytes expected = {0x09, 0x05, 0x1C, 0xD7, 0x07, 0x1D, 0x02, 0x1E, 0x03, 0x2A, 0x3E,  // pen, time
                          0x0F, 0x02, 0x00, 0x0A, 0x14, 0x1E, 0x28,                           // first
                          0x01, 0x00, 0x32, 0x3C,                                             // second
                          0x00, 0x00, 0x00};
  EXPECT_EQ(body, expected);
}

TEST(NoteStore, OriginMovesOnlyWhenABoxDoesNotFit) {
  Note note;
  note.ClearMetadata();
  // Outer box starts at (-5, 10), the negative edge rounded up by one: a new
  // origin as int8.
  AddStroke(note, PenStyle{4, 0, 0}, {{-2, 14}, {3, 20}}, {1960, 1, 1, 0, 0});
  // Lies within (-5, 10)-(250, 265): same origin, same run.
  AddStroke(note, PenStyle{4, 0, 0}, {{200, 200}, {246, 261}}, {1960, 1, 1, 0, 0});
  const Bytes file = StoreBytes(note);
  const Bytes body(file.begin() + 4, file.end());
  // Points are unsigned offsets from the origin: 205 - 5 gives 200 and 190 + 10 gives 200. The
  // second box ends exactly 255 from the origin on both axes, the furthest that one byte allows,
  // so no new origin is written.
  const Bytes expected = {0x0C, 0xFB, 0x0A, 0x0F,                      // origin, size 1
                          0x02, 0x00, 3, 4, 8, 10,                     // (-2,14) (3,20)
                          0x02, 0x00, 205, 190, 251, 251,              // (200,200) (246,261)
                          0x00, 0x00, 0x00};
  EXPECT_EQ(body, expected);
}

TEST(NoteStore, OriginOperandSizeFollowsMagnitude) {
  // A tap at (x, -10) with pen width 4: the outer edges round (add 0.5,
  // truncate toward zero), so -10 gives -9 and the box starts at -13, and a
  // negative x gives the left edge x - 3 instead of x - 4.
  struct Case {
    std::int32_t x;
    // The left edge decides the size: 131 - 4 is 127 and fits an int8, while 128 needs two bytes.
    // At the negative end -32767 still takes two bytes, but -32768 already goes to four. Both
    // coordinates share one size, so the -13 for y is widened along with x.
    Bytes origin;
    BYTE xOffset;
  } cases[] = {
      {131, {0x0C, 127, 0xF3}, 4},
      {132, {0x0D, 0x80, 0x00, 0xF3, 0xFF}, 4},
      {-32764, {0x0D, 0x01, 0x80, 0xF3, 0xFF}, 3},
      {-32765, {0x0E, 0x00, 0x80, 0xFF, 0xFF, 0xF3, 0xFF, 0xFF, 0xFF}, 3},
  };
  for (const Case& c : cases) {
    Note note;
    note.ClearMetadata();
    AddStroke(note, PenStyle{4, 0, 0}, {{c.x, -10}}, {1960, 1, 1, 0, 0});
    EXPECT_EQ(StoreBytes(note), Concat({AsciiBytes("QIN"), {3}, c.origin, {0x0F, 1, 0, c.xOffset, 3, 0, 0, 0}}))
        << c.x;
  }
}

TEST(NoteStore, CoordinateSizeFollowsOuterExtent) {
  struct Case {
    // The steps follow from span + 9: 246 gives 255, the last for one byte, and 247 gives 256.
    // Likewise 65526 gives 65535, the last for two bytes.
    std::int32_t width;  // of the point span
    int sizeTag;
  } cases[] = {{241, TAG_POINTS_8},   {246, TAG_POINTS_8},    {247, TAG_POINTS_16},  {300, TAG_POINTS_16},
               {65526, TAG_POINTS_16}, {65527, TAG_POINTS_32}, {70000, TAG_POINTS_32}};
  for (const Case& c : cases) {
    Note note;
    note.ClearMetadata();
    // Pen width 4 adds 4 on each side: extent = span + 9.
    AddStroke(note, PenStyle{4, 0, 0}, {{10, 10}, {10 + c.width, 12}}, {1960, 1, 1, 0, 0});
    const Bytes bytes = StoreBytes(note);
    ASSERT_GT(bytes.size(), 5u);
    // The origin stays at (0, 0) if the box's right edge lies within reach of it. A span of 241
    // ends at 255 and stays, but 246 ends at 260, so an origin record comes first even though the
    // box itself is small enough for one byte.
    const bool fitsOrigin = c.sizeTag == TAG_POINTS_32 || 10 + c.width + 4 - (c.sizeTag == TAG_POINTS_8 ? 255 : 65535) <= 0;
    // Size 4 keeps the origin (0, 0) whenever the box starts right of and below it.
    EXPECT_EQ(bytes[4], fitsOrigin ? c.sizeTag : TAG_ORIGIN_8) << c.width;
    Note back;
    LoadBytes(back, bytes);
    ASSERT_EQ(StrokesOf(back).size(), 1u);
    EXPECT_EQ(PointsOf(*StrokesOf(back)[0]), (std::vector<Point>{{10, 10}, {10 + c.width, 12}}));
  }
}

TEST(NoteStore, PenRecordsUseShortcutTags) {
  struct Case {
    PenStyle pen;
    // The general width record holds width - 1, so 60 is written as 59 and 256 still fits a byte.
    // Colours are written low byte first: 0x123456 becomes 0x56, 0x34, 0x12. The default pen needs
    // no record at all.
    Bytes records;  // before the time stamp records
  } cases[] = {
      {{1, 0, 0}, {0x08}},
      {{2, 0, 0}, {0x09}},
      {{3, 0, 0}, {0x0A}},
      {{4, 0, 0}, {}},
      {{60, 0x00FFFF, 1}, {0x07, 59, 0x01, 0xFF, 0xFF, 0x00, 0x1A}},
      {{4, 0x000080, 0}, {0x03}},
      {{4, 0x008000, 0}, {0x04}},
      {{4, 0x800000, 0}, {0x05}},
      {{4, 0x808080, 0}, {0x06}},
      {{4, 0xA0A0A0, 0}, {0x01, 0xA0, 0xA0, 0xA0}},
      {{4, 0x123456, 0}, {0x01, 0x56, 0x34, 0x12}},
  };
  for (const Case& c : cases) {
    Note note;
    note.ClearMetadata();
    // With the default time, and a box around (100, 100) that stays between 0 and 255 even for
    // width 60, neither time nor origin records get between the pen and the run.
    AddStroke(note, c.pen, {{100, 100}}, {1960, 1, 1, 0, 0});
    const Bytes bytes = StoreBytes(note);
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 4 + long(c.records.size())), c.records) << c.pen.width;
    EXPECT_EQ(bytes[4 + c.records.size()], TAG_POINTS_8) << c.pen.width;
    Note back;
    LoadBytes(back, bytes);
    ASSERT_EQ(StrokesOf(back).size(), 1u);
    EXPECT_EQ(StrokesOf(back)[0]->m_pen, c.pen);
  }
}

TEST(NoteStore, PenChangesBackToBlackAndMarkerOff) {
  Note note;
  note.ClearMetadata();
  AddStroke(note, PenStyle{4, 0x123456, 1}, {{100, 100}}, {1960, 1, 1, 0, 0});
  AddStroke(note, PenStyle{4, 0, 0}, {{100, 100}}, {1960, 1, 1, 0, 0});
  const Bytes bytes = StoreBytes(note);
  // The first run must be closed by its zero count before the pen can change, since inside a run
  // those bytes would be read as a point count. 0x02 then returns to black and 0x1B turns the
  // marker off, and a new run starts.
  const Bytes expected = {0x01, 0x56, 0x34, 0x12, 0x1A, 0x0F, 1, 0, 100, 100,
                          0x00, 0x00, 0x02, 0x1B, 0x0F, 1, 0, 100, 100, 0x00, 0x00, 0x00};
  EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.end()), expected);
}

TEST(NoteStore, ViewSettingsAndPaperFields) {
  struct Case {
    double zoom;
    Bytes zoomRecord;
  } cases[] = {{1.0, {}}, {0.5, {19, 0x00, 0x80, 0x00, 0x00}}, {2.0, {19, 0x00, 0x00, 0x02, 0x00}}};
  for (const Case& c : cases) {
    Note note;
    note.ClearMetadata();
    note.m_dViewZoom = c.zoom;
    EXPECT_EQ(StoreBytes(note), Concat({AsciiBytes("QIN"), {3}, c.zoomRecord, {0}})) << c.zoom;
  }
  Note note;
  note.ClearMetadata();
  note.m_nPaper = 4;
  note.m_crPaper = 0x00EEDDCC;
  note.m_crLines = 0x00332211;
  note.m_nLineSpacing = 24;
  note.m_nLineWidth = 2;
  note.m_ptViewScroll = Point{-1, 300};
  // The first 24 is the tag for line spacing and the second its value. The scroll position follows
  // as two signed 32-bit numbers, -1 and 300, before the end tag.
  EXPECT_EQ(StoreBytes(note), Concat({AsciiBytes("QIN"),
                                      {3, 21, 4, 22, 0xCC, 0xDD, 0xEE, 23, 0x11, 0x22, 0x33, 24, 24, 25, 2},
                                      {18, 0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0, 0}}));
  Note back;
  LoadBytes(back, StoreBytes(note));
  EXPECT_EQ(back.m_nPaper, 4);
  EXPECT_EQ(back.m_crPaper, 0x00EEDDCCu);
  EXPECT_EQ(back.m_crLines, 0x00332211u);
  EXPECT_EQ(back.m_nLineSpacing, 24);
  EXPECT_EQ(back.m_nLineWidth, 2);
  EXPECT_EQ(back.m_ptViewScroll, (Point{-1, 300}));
}

TEST(NoteStore, ClampedTimeStampsUseTheLastHourAndMinuteTags) {
  Note note;
  note.ClearMetadata();
  AddStroke(note, PenStyle{4, 0, 0}, {{300, 300}}, {1960, 1, 1, 25, 61});  // clamps to 24:60
  const Bytes bytes = StoreBytes(note);
  // 31 + 24 gives 55 and 56 + 60 gives 116. The hour tags end just below the first minute tag, so
  // a larger hour would be read as a minute, which is why the clamping matters.
  EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 6), (Bytes{55, 116}));
  Note back;
  LoadBytes(back, bytes);
  ASSERT_EQ(StrokesOf(back).size(), 1u);
  EXPECT_EQ(StrokesOf(back)[0]->m_nHour, 24);
  EXPECT_EQ(StrokesOf(back)[0]->m_nMinute, 60);
}

TEST(NoteStore, VersionTwoLeavesOutTimeStamps) {
  Note note;
  note.ClearMetadata();
  AddStroke(note, kBlue2, {{10, 20}, {30, 40}});
  const Bytes bytes = StoreBytes(note, 2);
  // Pen and run match the version 3 bytes, with nothing between them where the time would be.
  EXPECT_EQ(bytes, (Bytes{'Q', 'I', 'N', 2, 0x09, 0x05, 0x0F, 0x02, 0x00, 0x0A, 0x14, 0x1E, 0x28, 0, 0, 0}));
  Note back;
  LoadBytes(back, bytes);
  ASSERT_EQ(StrokesOf(back).size(), 1u);
  const Stroke& s = *StrokesOf(back)[0];
  EXPECT_EQ((std::vector<int>{s.m_nYear, s.m_nMonth, s.m_nDay, s.m_nHour, s.m_nMinute}),
            (std::vector<int>{1960, 1, 1, 0, 0}));
}

TEST(NoteStore, StrokeWithoutPointsLeavesNoRecord) {
  Note note;
  note.ClearMetadata();
  note.AppendStroke(PenStyle{4, 0, 0});
  note.m_pLast->SetTimestamp(1960, 1, 1, 0, 0);
  Note back;
  LoadBytes(back, StoreBytes(note));
  // Loading makes a stroke only when there are points, so the empty one is gone after a round
  // trip.
  EXPECT_EQ(back.m_pFirst, nullptr);
}

TEST(NoteStore, MetadataOrderReversesOnEachCycle) {
  const Bytes file = Concat({AsciiBytes("QIN"), {3, 20, 1, 0, 0, 0, 'A', 1, 0, 0, 0, '1'},
                             {20, 1, 0, 0, 0, 'B', 1, 0, 0, 0, '2'}, {0}});
  Note note;
  LoadBytes(note, file);
  ASSERT_NE(note.m_pMetadata, nullptr);
  // Each entry read is put at the front of the list, so B, which comes last in the file, is first
  // in memory. Store writes from the front, which turns the order round.
  EXPECT_EQ(note.m_pMetadata->m_strKey, u"B");
  ASSERT_NE(note.m_pMetadata->m_pNext, nullptr);
  EXPECT_EQ(note.m_pMetadata->m_pNext->m_strKey, u"A");
  EXPECT_EQ(StoreBytes(note), Concat({AsciiBytes("QIN"), {3, 20, 1, 0, 0, 0, 'B', 1, 0, 0, 0, '2'},
                                      {20, 1, 0, 0, 0, 'A', 1, 0, 0, 0, '1'}, {0}}));
}

TEST(NoteStore, TextsKeepTheLowByteOfEachCharacter) {
  Note note;
  note.ClearMetadata();
  note.AddMetadata(u"k\u0141", std::u16string(u"\u00e9\u00ff"));
  // The length counts characters, each stored as one byte: U+0141 loses its high byte and becomes
  // 0x41, while 0xE9 and 0xFF survive.
  EXPECT_EQ(StoreBytes(note), (Bytes{'Q', 'I', 'N', 3, 20, 2, 0, 0, 0, 'k', 0x41, 2, 0, 0, 0, 0xE9, 0xFF, 0}));
}

TEST(NoteStore, WritePointsRejectsUnknownSizes) {
  MessageBoxRecorder boxes;
  Note note;
  Stroke& s = AddStroke(note, kBlue2, {{10, 20}});
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    // Only sizes 1, 2 and 4 are known. Any other must write nothing, not even the point count, and
    // report an internal error once per call.
    s.WritePoints(ar, 3, 0, 0);
    s.WritePointsFwd(ar, 0, 0, 0);
    ar.Close();
  }
  EXPECT_TRUE(file.Data().empty());
  ASSERT_EQ(boxes.m_entries.size(), 2u);
  for (const auto& e : boxes.m_entries) {
    EXPECT_EQ(e.text, kTextInternalError);
    EXPECT_EQ(e.caption, u"Error");
    EXPECT_EQ(e.type, MB_OK);
    EXPECT_EQ(e.owner, nullptr);
  }
}

TEST(NoteStore, WritePointsFwdWritesWhatWritePointsWrites) {
  Note note;
  Stroke& s = AddStroke(note, kBlue2, {{10, 20}, {300, 7}});
  Bytes direct, forwarded;
  for (int size : {1, 2, 4}) {
    CMemFile a, b;
    {
      CArchive ar(&a, CArchive::store);
      s.WritePoints(ar, size, 5, 6);
      ar.Close();
      CArchive br(&b, CArchive::store);
      s.WritePointsFwd(br, size, 5, 6);
      br.Close();
    }
    EXPECT_EQ(a.Data(), b.Data());
    // Two bytes of count, then two points of two coordinates each: 6, 10 and 18 bytes. At size 1
    // the x offset 300 - 5 is too large for a byte, so only the equality of both outputs is
    // checked, not their values.
    EXPECT_EQ(a.Data().size(), 2u + 4u * unsigned(size));
  }
}

}  // namespace
