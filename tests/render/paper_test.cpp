#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "render/note_render.h"
#include "render/paper.h"
#include "render_test_util.h"

namespace {

constexpr COLORREF kRuling = RGB(0, 128, 255);   // the default 0x00FF8000
constexpr COLORREF kBlended = RGB(63, 159, 255);  // a quarter toward white

// The ruling as text: each ruling pen as "pen W RRGGBB", each line as "hY"
// (across the clip) or "vX" (down it). Pens put back afterwards are left out.
std::string Ruling(const RecordingDC& dc, const RECT& clip) {
  std::ostringstream out;
  const HPEN stock = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  for (size_t i = 0; i < dc.calls.size(); ++i) {
    const GdiCall& c = dc.calls[i];
    if (c.kind == GdiOp::SelectPen && c.object != stock) {
      out << "| pen " << c.penWidth << " " << std::hex << int(GetRValue(c.color)) << "," << int(GetGValue(c.color))
          << "," << int(GetBValue(c.color)) << std::dec << " |";
    } else if (c.kind == GdiOp::MoveTo && i + 1 < dc.calls.size()) {
      const POINT a = c.points[0], b = dc.calls[i + 1].points[0];
      if (a.y == b.y && a.x == clip.left && b.x == clip.right)
        out << " h" << a.y;
      else if (a.x == b.x && a.y == clip.top && b.y == clip.bottom)
        out << " v" << a.x;
      else
        out << " ?";
    }
  }
  return out.str();
}

// The ruling text without the horizontal lines outside rows top..bottom,
// which a pen's width may still reach.
std::string WithinRows(const std::string& ruling, int top, int bottom) {
  std::string out;
  for (std::size_t i = 0; i < ruling.size();) {
    if (ruling.compare(i, 2, " h") == 0) {
      std::size_t end = i + 2;
      while (end < ruling.size() && (ruling[end] == '-' || std::isdigit(static_cast<unsigned char>(ruling[end])))) ++end;
      const int y = std::stoi(ruling.substr(i + 2, end - i - 2));
      if (y >= top && y <= bottom) out += ruling.substr(i, end - i);
      i = end;
    } else {
      out += ruling[i++];
    }
  }
  return out;
}

// Lines at every note position offset + k * period whose device position
// round(p * zoom) lies in 0..last.
std::string AtNotePositions(char axis, int period, int offset, double zoom, int last) {
  std::string s;
  for (int p = offset; RoundToInt(p * zoom) <= last; p += period)
    if (RoundToInt(p * zoom) >= 0) s += std::string(" ") + axis + std::to_string(RoundToInt(p * zoom));
  return s;
}

std::string Lines(char axis, int from, int step, int last) {
  std::string s;
  for (int v = from; v <= last; v += step) s += std::string(" ") + axis + std::to_string(v);
  return s;
}

struct PaperCase {
  const char* name;
  PaperKind kind;
  double zoom;
  Point origin;
  std::string expected;
};

TEST(Paper, EachKindAtEachZoomInTwoPasses) {
  const RECT clip{0, 0, 240, 300};
  const std::string p0 = "| pen 2 3f,9f,ff |", p1 = "| pen 1 0,80,ff |";
  const std::string thin0 = "| pen 0 3f,9f,ff |";
  const std::string lines1 = Lines('h', 0, 120, 300), lines05 = Lines('h', 0, 60, 300);
  // 120 note units are 44.4 pixels at zoom 0.37: 44 and 45 pixels apart.
  const std::string lines037 = " h0 h44 h89 h133 h178 h222 h266", lines025 = Lines('h', 0, 30, 300);
  const std::string faded037 = "| pen 1 a1,d0,ff |", faded025 = "| pen 1 bf,df,ff |";
  const std::string cheq05 = Lines('h', 0, 20, 300) + Lines('v', 0, 20, 240);
  const std::string quad1 = Lines('h', 0, 80, 300) + Lines('v', 0, 40, 240);
  const std::string quadR = Lines('h', 0, 80, 300) + Lines('v', 30, 40, 240);
  const std::string quad037 = AtNotePositions('h', 80, 0, 0.37, 300) + AtNotePositions('v', 40, 0, 0.37, 240);
  // Elementary at zoom 1: the thin lines at 0 and s of each band, then the
  // thick ones at 2s.
  const std::string elemThin = " h0 h120 h240 h40 h160 h280", elemThick = " h80 h200";
  const PaperCase cases[] = {
      {"blank", 0, 1.0, {0, 0}, ""},
      {"unknown kind", 9, 1.0, {0, 0}, ""},
      {"lines 1", 1, 1.0, {0, 0}, p0 + lines1 + p1 + lines1},
      {"lines 0.5", 1, 0.5, {0, 0}, p0 + lines05 + p1 + lines05},
      {"lines 0.37 (G 15, 3G 45)", 1, 0.37, {0, 0}, thin0 + lines037 + faded037 + lines037},
      {"lines 0.25", 1, 0.25, {0, 0}, thin0 + lines025 + faded025 + lines025},
      {"lines scrolled by 100", 1, 1.0, {0, -100}, p0 + " h20 h140 h260" + p1 + " h20 h140 h260"},
      {"elementary 1", 2, 1.0, {0, 0},
       p0 + elemThin + "| pen 4 3f,9f,ff |" + elemThick + p1 + elemThin + "| pen 3 0,80,ff |" + elemThick},
      {"chequered 0.5", 3, 0.5, {0, 0}, p0 + cheq05 + p1 + cheq05},
      {"quadrilled 1", 4, 1.0, {0, 0}, p0 + quad1 + p1 + quad1},
      {"quadrilled 0.37", 4, 0.37, {0, 0}, thin0 + quad037 + faded037 + quad037},
      // L = 50: the first vertical line is 30 pixels in (note x 80).
      {"quadrilled scrolled right by 50", 4, 1.0, {-50, 0}, p0 + quadR + p1 + quadR},
  };
  for (const PaperCase& c : cases) {
    Note note;
    note.m_nPaper = c.kind;
    RecordingDC dc(clip);
    const long created = GetGdiCounters().pensCreated, deleted = GetGdiCounters().pensDeleted;
    RenderNote(note, dc.Dc(), c.origin, c.zoom, false);
    EXPECT_EQ(Ruling(dc, clip), c.expected) << c.name;
    const long pens = GetGdiCounters().pensCreated - created;
    EXPECT_EQ(pens, c.kind == 2 ? 4 : (c.kind >= 1 && c.kind <= 4) ? 2 : 0) << c.name;
    EXPECT_EQ(GetGdiCounters().pensDeleted - deleted, pens) << c.name << ": every ruling pen is deleted";
    EXPECT_EQ(g_hPaperPen, nullptr);
    EXPECT_EQ(dc.CurrentPen(), GetStockObject(BLACK_PEN)) << c.name << ": the previous pen is back";
  }
}

TEST(Paper, EveryLineLiesAtItsOwnNotePositionAtEveryZoom) {
  // Spacing 40; the ruling pens of the two passes at each zoom.
  struct Zoom {
    double zoom;
    std::string pass0, pass1;
  };
  const Zoom zooms[] = {{1.0, "| pen 2 3f,9f,ff |", "| pen 1 0,80,ff |"},
                        {1.5, "| pen 3 3f,9f,ff |", "| pen 2 0,80,ff |"},
                        {0.75, "| pen 2 3f,9f,ff |", "| pen 1 0,80,ff |"},
                        {0.37, "| pen 0 3f,9f,ff |", "| pen 1 a1,d0,ff |"},
                        {0.25, "| pen 0 3f,9f,ff |", "| pen 1 bf,df,ff |"}};
  const RECT clip{0, 0, 240, 300};
  for (const Zoom& z : zooms) {
    for (PaperKind kind : {1, 2, 3, 4}) {
      auto h = [&](int period, int offset) { return AtNotePositions('h', period, offset, z.zoom, 300); };
      auto v = [&](int period) { return AtNotePositions('v', period, 0, z.zoom, 240); };
      std::string expected;
      for (int pass = 0; pass < 2; ++pass) {
        const std::string& pen = pass == 0 ? z.pass0 : z.pass1;
        if (kind == 1) expected += pen + h(120, 0);
        if (kind == 3) expected += pen + h(40, 0) + v(40);
        if (kind == 4) expected += pen + h(80, 0) + v(40);
        if (kind == 2) {
          // The thick line with a pen three times as wide.
          const int px = RoundToInt(3 * z.zoom) + (pass == 0 ? 1 : 0);
          const std::string thickPen = "| pen " + std::to_string(px) + (pass == 0 ? " 3f,9f,ff |" : " 0,80,ff |");
          expected += pen + h(120, 0) + h(120, 40) + thickPen + h(120, 80);
        }
      }
      Note note;
      note.m_nPaper = kind;
      RecordingDC dc(clip);
      RenderNote(note, dc.Dc(), Point{0, 0}, z.zoom, false);
      EXPECT_EQ(WithinRows(Ruling(dc, clip), 0, 300), expected) << "kind " << kind << " zoom " << z.zoom;
    }
  }
}

TEST(Paper, SoftEdgePixels) {
  struct Case {
    PaperKind kind;
    double zoom;
    int line;                            // device y of a ruling line
    std::vector<COLORREF> column;        // pixels at line - 2 .. line + 2
  };
  const COLORREF W = RGB(255, 255, 255);
  const Case cases[] = {
      {1, 1.0, 120, {W, kBlended, kRuling, W, W}},
      {1, 0.25, 30, {W, W, RGB(191, 223, 255), W, W}},  // one faded pixel over the blended one
      {2, 1.0, 80, {kBlended, kRuling, kRuling, kRuling, W}},  // thick: 4 then 3 pixels
  };
  for (const Case& c : cases) {
    Note note;
    note.m_nPaper = c.kind;
    Canvas canvas(240, 300);
    DeviceContext dc(canvas.surface);
    RenderNote(note, *CDC::FromHandle(&dc), Point{0, 0}, c.zoom, false);
    std::vector<COLORREF> column;
    for (int y = c.line - 2; y <= c.line + 2; ++y) column.push_back(canvas.At(100, y));
    EXPECT_EQ(column, c.column) << "kind " << c.kind << " zoom " << c.zoom;
  }
}

TEST(Paper, BlendsTowardThePaperColourAndGuardsSpacing) {
  Note note;
  note.m_nPaper = 1;
  note.m_crPaper = RGB(255, 255, 0);
  note.m_crLines = RGB(0, 0, 255);
  RecordingDC dc(RECT{0, 0, 100, 100});
  RenderNote(note, dc.Dc(), Point{0, 0}, 1.0, false);
  // Each component moves a quarter of the way, truncating: 0 + 255 / 4,
  // 0 + 255 / 4, 255 + (0 - 255) / 4 = 192.
  EXPECT_EQ(Ruling(dc, RECT{0, 0, 100, 100}).rfind("| pen 2 3f,3f,c0 |", 0), 0u);
  // A spacing that rounds to no pixel, or none at all, draws no ruling.
  for (int spacing : {0, -40, 1}) {
    note.m_nLineSpacing = spacing;
    RecordingDC d2(RECT{0, 0, 100, 100});
    RenderNote(note, d2.Dc(), Point{0, 0}, 0.1, false);
    EXPECT_TRUE(d2.CallsOf(GdiOp::LineTo).empty()) << spacing;
  }
}

// Exports lay the ruling out as the window does; far from the origin the
// lines stay where round(p * zoom) puts them, where stepping by the rounded
// spacing would drift (45 pixels for 44.4 here).
TEST(Paper, ExportsPlaceEveryLineFromItsNotePosition) {
  const RECT clip{0, 0, 240, 2000};
  const double zoom = 0.37;
  auto at = [&](int period, int offset, char axis, int last) {
    std::string s;
    for (int p = offset; RoundToInt(p * zoom) <= last; p += period)
      s += std::string(" ") + axis + std::to_string(RoundToInt(p * zoom));
    return s;
  };
  const std::string p0 = "| pen 0 3f,9f,ff |", p1 = "| pen 1 a1,d0,ff |";
  const struct {
    PaperKind kind;
    std::string lines;
  } cases[] = {
      {1, at(120, 0, 'h', 2000)},
      {3, at(40, 0, 'h', 2000) + at(40, 0, 'v', 240)},
      {4, at(80, 0, 'h', 2000) + at(40, 0, 'v', 240)},
  };
  for (const auto& c : cases) {
    Note note;
    note.m_nPaper = c.kind;
    RecordingDC dc(clip);
    RenderNoteForExport(note, dc.Dc(), Point{0, 0}, zoom);
    EXPECT_EQ(Ruling(dc, clip), p0 + c.lines + p1 + c.lines) << c.kind;
    EXPECT_EQ(dc.CallsOf(GdiOp::FillSolidRect).size(), 1u) << "white paper is filled too";
  }
  // The line at note y 5400 is at 1998, not 45 * 45 = 2025.
  EXPECT_NE(at(120, 0, 'h', 2000).find(" h1998"), std::string::npos);

  // Elementary: the two thin lines and the thick line of each band, each
  // from its own position, the thick ones with a pen three times as wide.
  Note note;
  note.m_nPaper = 2;
  RecordingDC dc(RECT{0, 0, 240, 300});
  RenderNoteForExport(note, dc.Dc(), Point{0, -1000}, zoom);
  auto band = [&](int offset) {
    std::string s;
    for (int p = 2640 + offset; p <= 3720; p += 120)
      if (int y = RoundToInt(p * zoom) - 1000; y >= 0 && y <= 300) s += " h" + std::to_string(y);
    return s;
  };
  const std::string thin = band(0) + band(40), thick = band(80);
  EXPECT_EQ(WithinRows(Ruling(dc, RECT{0, 0, 240, 300}), 0, 300),
            p0 + thin + "| pen 2 3f,9f,ff |" + thick + p1 + thin + "| pen 1 0,80,ff |" + thick);
}

}  // namespace
