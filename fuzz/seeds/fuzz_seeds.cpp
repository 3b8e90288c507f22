#include "fuzz/seeds/fuzz_seeds.h"

#include <fstream>
#include <initializer_list>

#include "model/note.h"
#include "model/stroke.h"
#include "platform/core/archive.h"
#include "platform/core/mem_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Store(const Note& note, int version) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  note.Store(ar, version);
  ar.Close();
  return file.Data();
}

void AddStroke(Note& note, PenStyle pen, std::initializer_list<Point> points) {
  note.AppendStroke(pen);
  note.m_pLast->SetTimestamp(2007, 2, 3, 11, 6);
  for (Point p : points) note.AddPointToLast(p);
}

// Each width shortcut and wide ones, each colour shortcut and plain colours,
// the marker on and off; all within a few hundred units of the origin, so
// that the image exports draw them.
void AddEveryPen(Note& note) {
  const std::int32_t widths[] = {1, 2, 3, 4, 5, 30, 60, 64, 256};
  const Color colours[] = {0x000000, 0x000080, 0x008000, 0x800000, 0x808080, 0xA0A0A0, 0x00FFFF, 0xFF00FF};
  int i = 0;
  for (std::int32_t w : widths) {
    for (Color c : colours) {
      const std::int32_t x = 10 + (i % 8) * 24, y = 10 + (i / 8) * 20;
      AddStroke(note, PenStyle{w, c, i % 3 == 0}, {{x, y}, {x + 12, y + 5}, {x + 3, y + 14}});
      ++i;
    }
  }
  AddStroke(note, PenStyle{60, 0x00FFFF, 1}, {{100, 50}});            // a marker tap: a dot
  AddStroke(note, PenStyle{2, 0x800000, 0}, {{120, 60}, {120, 60}});  // two points on one spot: a dot
}

// A stroke at every hour and every minute the file can hold (24 and 60
// included), with years, months and days that change between strokes. The
// minutes come back to 0 at the end, as the first stroke's 0 is the coding
// state's own and is not written.
void AddEveryTime(Note& note) {
  for (int i = 0; i <= 61; ++i) {
    AddStroke(note, PenStyle{2, 0, 0}, {{2 * i, 3}, {2 * i + 1, 9}});
    note.m_pLast->SetTimestamp(1960 + 13 * i, 1 + i % 12, 1 + i % 28, i % 25, i % 61);
  }
}

// Origins of one, two and four bytes and point runs of each coordinate size.
void AddEveryOrigin(Note& note) {
  AddStroke(note, PenStyle{4, 0, 0}, {{-5, 10}, {40, 30}});                  // origin 8, run 8
  AddStroke(note, PenStyle{4, 0, 0}, {{-1000, 20}, {-700, 25}});            // origin 16, run 16
  AddStroke(note, PenStyle{4, 0, 0}, {{-100000, 7}, {-99990, 9}});          // origin 32, run 8
  AddStroke(note, PenStyle{4, 0, 0}, {{0, 0}, {70000, 40000}});             // run 32
  AddStroke(note, PenStyle{1, 0, 0}, {{2147483000, -2147483000}, {2147483640, -2147482000}});
  AddStroke(note, PenStyle{1, 0, 0}, {{-2147483640, 2147483640}});
}

void AddLongStroke(Note& note) {
  note.AppendStroke(PenStyle{3, 0x808080, 0});
  for (int i = 0; i < 300; ++i) note.AddPointToLast(Point{10 + i, 10 + (i * i) % 37});
}

void SetEveryNoteField(Note& note, int paper) {
  note.m_nPaper = paper;
  note.m_crPaper = 0xEEFFFF;
  note.m_crLines = 0x3060C0;
  note.m_nLineSpacing = 12 + 4 * paper;
  note.m_nLineWidth = 1 + paper % 3;
  note.m_ptViewScroll = Point{12, 340};
  note.m_dViewZoom = paper % 2 ? 0.5 : 2.0;
  note.AddMetadata(u"title", u"Seed");
  note.AddMetadata(u"", u"");
  note.AddMetadata(u"caf\u00e9", std::u16string(300, u'x'));
}

void Put32(Bytes& b, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(std::uint8_t(v >> (8 * k)));
}

// Version 1 is read but never written, so its files are put together here:
// widths the tagged format cannot hold, a colour with its top byte set, a
// stroke without points and one of a single point.
Bytes Version1() {
  struct V1Stroke {
    std::int32_t width;
    std::uint32_t colour;
    std::vector<Point> points;
  };
  const V1Stroke strokes[] = {{2, 0x800000, {{10, 20}, {30, 40}, {50, 20}}},
                              {0, 0xFF123456, {{5, 5}, {6, 7}}},
                              {-3, 0x0000FF, {{60, 60}, {60, 60}}},
                              {1000, 0x00FF00, {{80, 10}, {90, 30}}},
                              {4, 0, {}},
                              {4, 0x808080, {{100, 100}}}};
  Bytes b = {'Q', 'I', 'N', 1};
  Put32(b, std::size(strokes));
  for (const V1Stroke& s : strokes) {
    Put32(b, std::uint32_t(s.width));
    Put32(b, s.colour);
    Put32(b, std::uint32_t(s.points.size()));
    for (Point p : s.points) {
      Put32(b, std::uint32_t(p.x));
      Put32(b, std::uint32_t(p.y));
    }
  }
  return b;
}

std::vector<FuzzSeed> NoteSeeds() {
  std::vector<FuzzSeed> seeds;
  auto add = [&seeds](std::string name, Bytes bytes) { seeds.push_back({"notes", std::move(name), std::move(bytes)}); };
  Note empty;
  add("empty_v3.qin", Store(empty, 3));
  empty.ClearMetadata();
  add("bare_v3.qin", Store(empty, 3));

  Note pens;
  AddEveryPen(pens);
  for (int version = 2; version <= 3; ++version) add("pens_v" + std::to_string(version) + ".qin", Store(pens, version));
  Note times;
  AddEveryTime(times);
  add("times_v3.qin", Store(times, 3));
  Note origins;
  AddEveryOrigin(origins);
  for (int version = 2; version <= 3; ++version)
    add("origins_v" + std::to_string(version) + ".qin", Store(origins, version));
  for (int paper = 0; paper <= 4; ++paper) {
    Note note;
    AddStroke(note, PenStyle{4, 0x800000, 0}, {{20, 30}, {90, 60}});
    AddStroke(note, PenStyle{30, 0x00FFFF, 1}, {{10, 70}, {150, 70}});
    if (paper == 4) AddLongStroke(note);
    SetEveryNoteField(note, paper);
    add("paper" + std::to_string(paper) + "_v3.qin", Store(note, 3));
    if (paper == 4) add("paper4_v2.qin", Store(note, 2));
  }
  add("strokes_v1.qin", Version1());

  // Damaged files: a run cut short, a tag without a meaning, a text longer
  // than the file, a version too new, a file too short for a header.
  const Bytes whole = Store(pens, 3);
  add("cut_v3.qin", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() * 2 / 3)));
  Bytes badTag = whole;
  badTag.insert(badTag.begin() + 4, 200);
  add("bad_tag_v3.qin", badTag);
  add("long_text_v3.qin", {'Q', 'I', 'N', 3, 20, 0xFF, 0xFF, 0xFF, 0x7F, 'a'});
  add("version4.qin", {'Q', 'I', 'N', 4, 0});
  add("short.qin", {'Q', 'I'});
  Bytes v1 = Version1();
  v1.resize(v1.size() - 6);
  add("cut_v1.qin", v1);
  return seeds;
}

// The geometry target's input, value by value as its FuzzInput reads them.
class Program {
 public:
  Program& Byte(int v) {
    bytes.push_back(std::uint8_t(v));
    return *this;
  }
  Program& U16(int v) { return Byte(v & 0xFF).Byte((v >> 8) & 0xFF); }
  Program& Small(int v) { return Byte(0).Byte(v); }  // a coordinate of -128..127
  Program& Wide(std::int32_t v) {
    Byte(2);
    for (int k = 0; k < 4; ++k) Byte(int(std::uint32_t(v) >> (8 * k)) & 0xFF);
    return *this;
  }
  Program& NearMax(int below) { return Byte(3).Byte(2 * below + 1); }
  Program& Ratio(int numerator, int denominator) { return Byte(0).U16(numerator).Byte(denominator - 1); }
  Program& Special(int index) { return Byte(2).Byte(index); }
  Bytes bytes;
};

std::vector<FuzzSeed> GeometrySeeds() {
  enum Op { kZoomIn, kZoomOut, kZoomFixed, kZoomTo, kFit, kMapPen, kScroll, kLasso, kMove, kResize, kTurn, kUndo, kRedo, kClient };
  std::vector<FuzzSeed> seeds;
  // Two strokes, a 240 x 268 window at zoom 1; lasso around both, move,
  // resize from the top-left handle, fits, zooms, a turn, undo and redo.
  Program p;
  p.Byte(2);
  p.Byte(1).Byte(0).Byte(0).Byte(0x80).Byte(0).Small(10).Small(20).Byte(2).Small(60).Small(40).Small(90).Small(80);
  p.Byte(59).Byte(0xFF).Byte(0xFF).Byte(0).Byte(1).Small(30).Small(100).Byte(1).Small(120).Small(110);
  p.U16(240).U16(268).Byte(0).Ratio(1, 1).Small(0).Small(0);
  p.Byte(kLasso).Byte(0).Byte(1).Small(0).Small(0).Byte(1).Byte(1).Small(127).Small(0).Byte(1).Small(127).Small(127).Byte(1).Small(0).Small(127);
  p.Byte(kMove).Byte(0).U16(5).U16(0xFFFD);
  p.Byte(kResize).Byte(0).Byte(1).Small(-20).Small(-20).Byte(1);
  p.Byte(kFit).Byte(3).Byte(kFit).Byte(2).Byte(kZoomIn).Byte(kMapPen).U16(100).U16(100);
  p.Byte(kTurn).Byte(1).Byte(kUndo).Byte(kRedo).Byte(kFit).Byte(0).Byte(kFit).Byte(1).Byte(kZoomOut);
  seeds.push_back({"geometry", "session", p.bytes});

  // Ink next to the edge of the plane, moved and turned across it.
  Program edge;
  edge.Byte(1).Byte(3).Byte(0).Byte(0).Byte(0).Byte(0).NearMax(3).NearMax(10).Byte(1).NearMax(0).NearMax(1);
  edge.U16(480).U16(640).Byte(0).Special(5).Wide(2147483000).Wide(2147483000);
  edge.Byte(kLasso).Byte(0).Byte(1).Wide(2147480000).Wide(2147480000).Byte(1).Byte(1).Wide(2147480000).NearMax(0);
  edge.Byte(1).NearMax(0).NearMax(0).Byte(1).NearMax(0).Wide(2147480000);
  edge.Byte(kMove).Byte(1).Small(100).Small(100).Byte(kTurn).Byte(0).Byte(kResize).Byte(4).Byte(1).Wide(-5).Wide(-5).Byte(0);
  edge.Byte(kZoomTo).Special(3).Byte(kScroll).NearMax(0).NearMax(0).Byte(kFit).Byte(2);
  seeds.push_back({"geometry", "edge", edge.bytes});

  // The smallest zoom, a huge window, a zoom of every kind of double.
  Program zooms;
  zooms.Byte(1).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Small(0).Small(0).Byte(0);
  zooms.U16(65535).U16(1).Byte(1).Special(5).Small(0).Small(0);
  for (int i = 0; i < 11; ++i) zooms.Byte(kZoomTo).Special(i).Byte(kMapPen).U16(i * 999).U16(0);
  zooms.Byte(kClient).U16(0).U16(0).Byte(kFit).Byte(0).Byte(kFit).Byte(1).Byte(kFit).Byte(2);
  seeds.push_back({"geometry", "zooms", zooms.bytes});
  return seeds;
}

std::vector<FuzzSeed> CommandLineSeeds() {
  const char* const lists[][6] = {
      {"export", "note.qin"},
      {"export", "note.qin", "-o", "-"},
      {"export", "note.qin", "--format=png", "--zoom", "0.5"},
      {"export", "damaged.qin", "-o", "out.png"},
      {"export", "--", "note.qin", "-o", "note.qin"},
      {"info", "note.qin", "--json"},
      {"info", "damaged.qin"},
      {"upgrade", "note.qin"},
      {"upgrade", "damaged.qin", "-o", "saved.qin"},
      {"export", "--help"},
      {"--version"},
      {"note.qin"},
  };
  std::vector<FuzzSeed> seeds;
  int n = 0;
  for (const auto& list : lists) {
    Bytes b;
    for (const char* arg : list) {
      if (arg == nullptr) break;
      if (!b.empty()) b.push_back(0);
      for (const char* c = arg; *c != '\0'; ++c) b.push_back(std::uint8_t(*c));
    }
    seeds.push_back({"cli", "args" + std::to_string(n++), b});
  }
  return seeds;
}

}  // namespace

std::vector<FuzzSeed> MakeFuzzSeeds() {
  std::vector<FuzzSeed> seeds = NoteSeeds();
  for (auto* more : {GeometrySeeds, CommandLineSeeds})
    for (FuzzSeed& s : more()) seeds.push_back(std::move(s));
  return seeds;
}

void WriteFuzzSeeds(const std::filesystem::path& root) {
  for (const FuzzSeed& seed : MakeFuzzSeeds()) {
    std::filesystem::create_directories(root / seed.folder);
    std::ofstream out(root / seed.folder / seed.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()), std::streamsize(seed.bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (root / seed.folder / seed.name).string());
  }
}
