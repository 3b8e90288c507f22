// The note on vector pages: layers, pens, dots, paper and the cuts at page
// breaks, as the calls a PDF surface or a printer receives.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "render/note_vector.h"
#include "render_test_util.h"

namespace {

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// One line per call: "fill x y w h rrggbb", "clip y0..y1", "unclip",
// "stroke W rrggbb round|flat: M x,y L x,y ...".
class RecordingCanvas : public VectorCanvas {
 public:
  void FillRect(double x, double y, double w, double h, COLORREF c) override {
    log += "fill " + Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " " + Hex(c) + "\n";
  }
  void PushClip(double, double y, double, double h) override { log += "clip " + Num(y) + ".." + Num(y + h) + "\n"; }
  void PopClip() override { log += "unclip\n"; }
  void MoveTo(double x, double y) override { path += " M " + Num(x) + "," + Num(y); }
  void LineTo(double x, double y) override { path += " L " + Num(x) + "," + Num(y); }
  void StrokePath(double width, COLORREF c, LineEnds ends) override {
    log += "stroke " + Num(width) + " " + Hex(c) + (ends == LineEnds::Round ? " round:" : " flat:") + path + "\n";
    path.clear();
  }
  static std::string Hex(COLORREF c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
  }
  std::string log, path;
};

std::string Page(const Note& note, const PageLayout& layout, std::size_t page, bool paper) {
  RecordingCanvas canvas;
  DrawNotePage(note, layout, page, canvas, paper);
  return canvas.log;
}

TEST(NoteVector, GroundMarkerRulingInkWithRoundEndsAndExactColours) {
  Note note;
  note.m_nPaper = 1;
  note.m_crPaper = RGB(255, 255, 240);
  AddStroke(note, {{20, 20}, {60, 20}}, PenStyle{4, RGB(0, 0, 255), 0});
  AddStroke(note, {{20, 30}, {100, 30}}, PenStyle{20, RGB(255, 255, 0), 1});
  AddStroke(note, {{20, 120}, {60, 125}}, PenStyle{4, RGB(0, 0, 255), 0});
  AddStroke(note, {{30, 60}}, PenStyle{8, RGB(255, 0, 0), 0});  // a tap
  AddStroke(note, {{40, 40}, {40, 50}}, PenStyle{20, RGB(255, 255, 0), 1});
  // Ink box: x 0..120, y 10..129; a 15 pt margin; 0.75 pt a unit.
  const PageLayout l = SinglePageLayout(note);
  ASSERT_EQ(l.noteLeft, 0);
  ASSERT_EQ(l.pages[0].top, 10);
  EXPECT_EQ(Page(note, l, 0, true),
            "fill 0 0 120 119.25 fffff0\n"
            "clip 0..119.25\n"
            // The two marker strokes, one pen, one path, before the ruling.
            "stroke 15 ffff00 round: M 30,30 L 90,30 M 45,37.5 L 45,45\n"
            "unclip\n"
            // Lines at note y 0 and 120, the page's edges within 20 units of
            // the ink: 2 units in the edge colour (a quarter toward the paper),
            // then 1 in the line colour.
            "stroke 1.5 3f9ffc flat: M 0,7.5 L 120,7.5 M 0,97.5 L 120,97.5\n"
            "stroke 0.75 0080ff flat: M 0,7.5 L 120,7.5 M 0,97.5 L 120,97.5\n"
            "clip 0..119.25\n"
            // The blue strokes around the marker share a path; the tap is a
            // line of length 0, a disc with its round ends.
            "stroke 3 0000ff round: M 30,22.5 L 60,22.5 M 30,97.5 L 60,101.25\n"
            "stroke 6 ff0000 round: M 37.5,52.5 L 37.5,52.5\n"
            "unclip\n");
  // Without paper: the ink alone, in the same order.
  EXPECT_EQ(Page(note, l, 0, false).find("fill"), std::string::npos);
  EXPECT_EQ(Page(note, l, 0, false).find("flat"), std::string::npos);
}

TEST(NoteVector, PagesCutAtTheirBreaksAndKeepTheRulingOnItsNotePositions) {
  Note note;
  note.m_nPaper = 1;
  // A diagonal stroke over four A4 pages, and a short stroke written on the
  // ruling line at note y 1440, on the third page.
  AddStroke(note, {{0, 0}, {400, 2000}}, PenStyle{2, 0, 0});
  AddStroke(note, {{100, 1440}, {300, 1440}}, PenStyle{2, RGB(255, 0, 0), 0});
  const PageLayout l = PagedLayout(note, kA4Page);
  ASSERT_EQ(l.pages.size(), 4u);
  std::string pages[4];
  for (std::size_t i = 0; i < 4; ++i) pages[i] = Page(note, l, i, true);
  // Ink past a break is clipped away; the margins outside the ink are not.
  EXPECT_NE(pages[0].find("clip 0.." + Num(l.PageY(0, l.pages[0].bottom)) + "\n"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("clip 36.." + Num(l.PageY(1, l.pages[1].bottom)) + "\n"), std::string::npos) << pages[1];
  EXPECT_NE(pages[3].find("clip 36.." + Num(l.heightPt) + "\n"), std::string::npos) << pages[3];
  // The red stroke is only on the page its band belongs to.
  for (std::size_t i : {0, 1, 3}) EXPECT_EQ(pages[i].find("ff0000"), std::string::npos) << i;
  // Where the red stroke lies, a ruling line lies too.
  const std::string y = Num(l.PageY(2, 1440));
  EXPECT_NE(pages[2].find("stroke " + Num(2 * l.scale) + " ff0000 round: M " + Num(l.PageX(100)) + "," + y),
            std::string::npos)
      << pages[2];
  EXPECT_NE(pages[2].find("L " + Num(l.widthPt) + "," + y), std::string::npos) << pages[2];
}

}  // namespace
