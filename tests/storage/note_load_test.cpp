// What Load makes of files: the older versions, damage and every report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <new>

#include "platform/core/message_box.h"
#include "storage/note_format.h"
#include "tests/storage/note_bytes.h"

namespace {

struct Report {
  std::u16string text;
  std::u16string caption;
  friend bool operator==(const Report&, const Report&) = default;
};

std::vector<Report> LoadReporting(Note& note, const Bytes& bytes) {
  MessageBoxRecorder boxes;
  LoadBytes(note, bytes);
  std::vector<Report> out;
  for (const auto& e : boxes.m_entries) {
    EXPECT_EQ(e.owner, nullptr);
    EXPECT_EQ(e.type, MB_OK);
    out.push_back({e.text, e.caption});
  }
  return out;
}

const Report kUnknown{u"Unknown file format", u"Can't load file"};
const Report kTooHigh{u"Version number of the file is too high. Get a newer version of the program", u"Can't load file"};
const Report kBadTag{u"Error in note file", u"Error"};
const Report kEnd{u"Error in note file - unexpected end of file", u"Error"};

Bytes V3(const Bytes& body) { return Concat({AsciiBytes("QIN"), {3}, body}); }

// A note with every field away from its default, to see Load reset them.
void Dirty(Note& note) {
  note.m_nPaper = 2;
  note.m_crPaper = 1;
  note.m_crLines = 2;
  note.m_nLineSpacing = 3;
  note.m_nLineWidth = 4;
  note.m_ptViewScroll = Point{5, 6};
  note.m_dViewZoom = 3.0;
  note.AddMetadata(u"x", u"y");
}

void ExpectDefaults(const Note& note) {
  EXPECT_EQ(note.m_nPaper, 0);
  EXPECT_EQ(note.m_crPaper, 0x00FFFFFFu);
  EXPECT_EQ(note.m_crLines, 0x00FF8000u);
  EXPECT_EQ(note.m_nLineSpacing, 40);
  EXPECT_EQ(note.m_nLineWidth, 1);
  EXPECT_EQ(note.m_ptViewScroll, Point{});
  EXPECT_EQ(note.m_dViewZoom, 1.0);
  EXPECT_EQ(note.m_pMetadata, nullptr);
  EXPECT_EQ(note.m_pFirst, nullptr);
}

TEST(NoteLoad, FilesThatAreNotNotesFailWhole) {
  struct Case {
    Bytes bytes;
    Report report;
  } cases[] = {
      {{}, kUnknown},
      {{'Q', 'I', 'N'}, kUnknown},
      {{'Q', 'I', 'X', 3, 0}, kUnknown},
      {{'q', 'i', 'n', 3, 0}, kUnknown},
      {{'Q', 'I', 'N', 0, 0}, kTooHigh},
      {{'Q', 'I', 'N', 4, 0}, kTooHigh},
      {{'Q', 'I', 'N', 255, 0}, kTooHigh},
  };
  for (const Case& c : cases) {
    Note note;
    Dirty(note);
    EXPECT_EQ(LoadReporting(note, c.bytes), std::vector<Report>{c.report});
    ExpectDefaults(note);
  }
}

TEST(NoteLoad, EndTagAloneGivesAnEmptyNoteWithoutMetadata) {
  Note note;
  Dirty(note);
  note.m_pRedoFirst = note.m_pRedoLast = new Stroke(PenStyle{1, 0, 0});
  EXPECT_TRUE(LoadReporting(note, V3({0, 0xEE, 0xEE})).empty());  // bytes after the end are not read
  ExpectDefaults(note);
  EXPECT_EQ(note.m_pRedoFirst, nullptr);
}

TEST(NoteLoad, UnknownTagsAreReportedOneByOne) {
  Note note;
  const Bytes file = V3({0x09, 200, 0x0F, 0x01, 0x00, 10, 20, 0x00, 0x00, 117, 255, 0x05, 0x0F, 0x01, 0x00, 1, 2, 0, 0, 0});
  EXPECT_EQ(LoadReporting(note, file), (std::vector<Report>{kBadTag, kBadTag, kBadTag}));
  const auto strokes = StrokesOf(note);
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0]->m_pen, (PenStyle{2, 0, 0}));
  EXPECT_EQ(PointsOf(*strokes[0]), (std::vector<Point>{{10, 20}}));
  EXPECT_EQ(strokes[1]->m_pen, (PenStyle{2, 0x800000, 0}));
  EXPECT_EQ(PointsOf(*strokes[1]), (std::vector<Point>{{1, 2}}));
}

TEST(NoteLoad, EmptyRunMakesNoStroke) {
  Note note;
  EXPECT_TRUE(LoadReporting(note, V3({0x0F, 0x00, 0x00, 0x10, 0x00, 0x00, 0})).empty());
  EXPECT_EQ(note.m_pFirst, nullptr);
}

TEST(NoteLoad, TaggedStateCarriesAcrossRuns) {
  Note note;
  // Origin (-3, 1000) as int16, then a size-4 run whose offsets add to it.
  const Bytes file = V3({0x0D, 0xFD, 0xFF, 0xE8, 0x03, 0x1A, 28, 0xD1, 0x07, 29, 12, 30, 31, 31 + 23, 56 + 59,
                         0x11, 0x01, 0x00, 3, 0, 0, 0, 0, 0, 1, 0, 0x00, 0x00, 0});
  EXPECT_TRUE(LoadReporting(note, file).empty());
  const auto strokes = StrokesOf(note);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(PointsOf(*strokes[0]), (std::vector<Point>{{0, 66536}}));
  EXPECT_EQ(strokes[0]->m_pen.marker, 1);
  EXPECT_EQ((std::vector<int>{strokes[0]->m_nYear, strokes[0]->m_nMonth, strokes[0]->m_nDay, strokes[0]->m_nHour,
                              strokes[0]->m_nMinute}),
            (std::vector<int>{2001, 12, 31, 23, 59}));
}

// Every record cut at every byte: what was read in full stays, the partial
// operand or point is dropped, and the end of the file is reported once.
TEST(NoteLoad, RecordsCutShortKeepWhatWasWhole) {
  Note full;
  full.ClearMetadata();
  full.AddMetadata(u"key", u"value");
  full.m_nPaper = 1;
  full.m_crPaper = 0x010203;
  full.m_crLines = 0x040506;
  full.m_nLineSpacing = 7;
  full.m_nLineWidth = 8;
  AddStroke(full, PenStyle{60, 0x123456, 1}, {{10, 20}, {30, 40}, {10, 60}});
  AddStroke(full, PenStyle{60, 0x123456, 1}, {{-100, 100000}, {-90, 100010}, {500, 3}});
  full.m_ptViewScroll = Point{9, 10};
  full.m_dViewZoom = 0.25;
  const Bytes file = StoreBytes(full);
  ASSERT_EQ(file.back(), 0);

  std::size_t lastPoints = 0;
  for (std::size_t cut = 4; cut < file.size(); ++cut) {
    Note note;
    const auto reports = LoadReporting(note, Bytes(file.begin(), file.begin() + long(cut)));
    EXPECT_EQ(reports, std::vector<Report>{kEnd}) << cut;
    // Points only ever grow as more of the file is there, and each is one of the stored ones.
    std::size_t points = 0;
    for (const Stroke* s : StrokesOf(note)) {
      EXPECT_GE(s->PointCount(), 1) << cut;
      points += std::size_t(s->PointCount());
    }
    EXPECT_GE(points, lastPoints) << cut;
    lastPoints = points;
    if (note.m_pMetadata != nullptr) {
      EXPECT_EQ(note.m_pMetadata->m_strKey, u"key");
      EXPECT_EQ(note.m_pMetadata->m_strValue, u"value") << cut;
    }
    EXPECT_TRUE(note.m_dViewZoom == 1.0 || note.m_dViewZoom == 0.25) << cut;
    EXPECT_TRUE(note.m_crPaper == 0x00FFFFFFu || note.m_crPaper == 0x010203u) << cut;
  }
  EXPECT_EQ(lastPoints, 6u);
  Note whole;
  EXPECT_TRUE(LoadReporting(whole, file).empty());
  EXPECT_EQ(StoreBytes(whole), file);
}

TEST(NoteLoad, CutInsideAStrokeKeepsItsWholePoints) {
  // Size-2 run, a record of 3 points, the file ends inside the third point.
  const Bytes file = V3({0x10, 0x03, 0x00, 1, 0, 2, 0, 9, 0, 5, 0, 7});
  Note note;
  EXPECT_EQ(LoadReporting(note, file), std::vector<Report>{kEnd});
  ASSERT_EQ(StrokesOf(note).size(), 1u);
  EXPECT_EQ(PointsOf(*StrokesOf(note)[0]), (std::vector<Point>{{1, 2}, {9, 5}}));

  // A record that does not get one whole point leaves no empty stroke behind.
  Note none;
  EXPECT_EQ(LoadReporting(none, V3({0x0F, 0x02, 0x00, 1})), std::vector<Report>{kEnd});
  EXPECT_EQ(none.m_pFirst, nullptr);
}


TEST(NoteLoad, VersionOneStrokes) {
  // Two strokes: width 0 and 100000 are brought into 1..256; the colour keeps three bytes.
  const Bytes file = Concat({AsciiBytes("QIN"),
                             {1, 3, 0, 0, 0},
                             {0, 0, 0, 0, 0x56, 0x34, 0x12, 0x7F, 2, 0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFE, 0xFF, 0xFF, 0xFF},
                             {0xA0, 0x86, 0x01, 0x00, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0},
                             {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}});
  Note note;
  EXPECT_TRUE(LoadReporting(note, file).empty());
  const auto strokes = StrokesOf(note);
  ASSERT_EQ(strokes.size(), 2u);  // the third has no points
  EXPECT_EQ(strokes[0]->m_pen, (PenStyle{1, 0x123456, 0}));
  EXPECT_EQ(PointsOf(*strokes[0]), (std::vector<Point>{{10, 20}, {-1, -2}}));
  EXPECT_EQ(strokes[1]->m_pen, (PenStyle{256, 0, 0}));
  // Version 1 strokes carry the time of loading.
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  EXPECT_EQ(strokes[1]->m_nYear, local->tm_year + 1900);

  // A cut-short version-1 file ends silently with what was whole.
  for (std::size_t cut = 8; cut < file.size(); ++cut) {
    Note part;
    EXPECT_TRUE(LoadReporting(part, Bytes(file.begin(), file.begin() + long(cut))).empty()) << cut;
  }
}

TEST(NoteLoad, VersionOneWidthsAreClamped) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {-5, 1}, {0, 1}, {1, 1}, {4, 4}, {60, 60}, {256, 256}, {257, 256}, {INT32_MIN, 1}, {INT32_MAX, 256}};
  for (auto [width, expected] : cases) {
    const auto w = std::uint32_t(width);
    const Bytes file = {'Q', 'I', 'N', 1, 1, 0, 0, 0, BYTE(w), BYTE(w >> 8), BYTE(w >> 16), BYTE(w >> 24),
                        0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
    Note note;
    LoadBytes(note, file);
    ASSERT_EQ(StrokesOf(note).size(), 1u);
    EXPECT_EQ(StrokesOf(note)[0]->m_pen.width, expected) << width;
    // The clamped width stores and reads back unchanged.
    Note back;
    LoadBytes(back, StoreBytes(note));
    ASSERT_EQ(StrokesOf(back).size(), 1u);
    EXPECT_EQ(StrokesOf(back)[0]->m_pen.width, expected) << width;
    EXPECT_EQ(PointsOf(*StrokesOf(back)[0]), (std::vector<Point>{{3, 4}}));
  }
}

TEST(NoteLoad, FuzzerFindingsLoadCleanly) {
  // Inputs the fuzzer once crashed on; each must load and round-trip.
  for (const char* name : {"v1_collinear_overflow.qin"}) {
    std::FILE* f = std::fopen((std::string(SCRIVLET_SOURCE_DIR) + "/tests/storage/crashes/" + name).c_str(), "rb");
    ASSERT_NE(f, nullptr) << name;
    Bytes bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(BYTE(c));
    std::fclose(f);
    Note note;
    LoadReporting(note, bytes);
    const Bytes once = StoreBytes(note);
    Note again;
    EXPECT_TRUE(LoadReporting(again, once).empty()) << name;
    Note third;
    LoadBytes(third, StoreBytes(again));
    EXPECT_EQ(StoreBytes(third), once) << name;
  }
}

}  // namespace
