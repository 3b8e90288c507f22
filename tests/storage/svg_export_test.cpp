// The SVG text of notes and strokes, to the byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/edit_record.h"
#include "model/stroke.h"
#include "storage/byte_stream.h"
#include "storage/note_svg.h"
#include "tests/storage/note_bytes.h"

namespace {

class StringStream : public ByteStream {
 public:
  int Write(const char* buffer, unsigned length) override {
    m_text.append(buffer, length);
    ++m_nCalls;
    return int(length);
  }
  std::string m_text;
  int m_nCalls = 0;
};

std::string Header(int cx, int cy) {
  return "<?xml version=\"1.0\"?>\n\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
         "<svg \n\txmlns=\"http://www.w3.org/2000/svg\"\n\txmlns:xlink=\"http://www.w3.org/1999/xlink\"\n\t"
         "xmlns:ev=\"http://www.w3.org/2001/xml-events\"\n\tversion=\"1.0\"\n\theight=\"" +
         std::to_string(cy) + "px\"\n\twidth=\"" + std::to_string(cx) + "px\"\n>\n\n";
}

std::string Svg(Note& note) {
  StringStream out;
  ExportSvg(note, out);
  return out.m_text;
}

std::string StrokeSvg(const Stroke& s) {
  StringStream out;
  s.ExportSvg(out);
  return out.m_text;
}

std::string Ellipse(const std::string& colour, int cx, int cy, int r) {
  return "\t<ellipse \n\t\tstyle=\"\n\t\t\tstroke:#" + colour + ";\n\t\t\tstroke-width:1px;\n\t\t\tfill:#" + colour +
         "\n\t\t\"\n\t\tcx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\" rx=\"" + std::to_string(r) +
         "\" ry=\"" + std::to_string(r) + "\"\n\t/>\n";
}

std::string PathSvg(const std::string& colour, int width, const std::string& data) {
  return "\t<path \n\t\tstyle=\"\n\t\t\tstroke:#" + colour + ";\n\t\t\tstroke-width:" + std::to_string(width) +
         "px;\n\t\t\tstroke-linecap:round;\n\t\t\tstroke-linejoin:round;\n\t\t\tfill:none\n\t\t\"\n\n\t\td=\"" + data +
         "\n\t\t\"\n\t/>\n";
}

TEST(SvgExport, EmptyNote) {
  Note note;
  EXPECT_EQ(Svg(note), Header(0, 0) + "\n</svg>");
}

TEST(SvgExport, TwoPointStrokeIsAPath) {
  Note note;
  AddStroke(note, PenStyle{2, 0x800000, 0}, {{10, 20}, {30, 40}});
  // Round caps and joins, as the screen draws ink.
  EXPECT_EQ(Svg(note), Header(32, 42) +
                           "\t<path \n\t\tstyle=\"\n\t\t\tstroke:#000080;\n\t\t\tstroke-width:2px;\n"
                           "\t\t\tstroke-linecap:round;\n\t\t\tstroke-linejoin:round;\n\t\t\tfill:none\n\t\t\"\n\n"
                           "\t\td=\"\n\t\t\tM 10 20\n\t\t\tL 30 40\n\t\t\"\n\t/>\n"
                           "\n</svg>");
}

TEST(SvgExport, MarkerTapIsAnEllipse) {
  Note note;
  AddStroke(note, PenStyle{60, 0x00FFFF, 1}, {{100, 50}});
  EXPECT_EQ(Svg(note), Header(160, 110) + Ellipse("ffff00", 100, 50, 30) + "\n</svg>");
}

TEST(SvgExport, DotRadiusAndColourDigits) {
  const struct {
    PenStyle pen;
    std::string colour;
    int radius;
  } cases[] = {{{1, 0, 0}, "000000", 1},      {{2, 0x0000FF, 0}, "ff0000", 1}, {{3, 0xA0A0A0, 0}, "a0a0a0", 1},
               {{4, 0x123456, 0}, "563412", 2}, {{5, 0xFEDCBA, 0}, "badcfe", 2}, {{256, 0x0F0E0D, 0}, "0d0e0f", 128}};
  for (const auto& c : cases) {
    Note note;
    const Stroke& s = AddStroke(note, c.pen, {{-7, 3}});
    EXPECT_EQ(StrokeSvg(s), Ellipse(c.colour, -7, 3, c.radius)) << c.pen.width;
  }
}

TEST(SvgExport, DotOrPathByPoints) {
  Note note;
  // Two equal first points are both kept, and still make a dot.
  EXPECT_EQ(StrokeSvg(AddStroke(note, PenStyle{4, 0, 0}, {{5, 5}, {5, 5}})), Ellipse("000000", 5, 5, 2));
  EXPECT_NE(StrokeSvg(AddStroke(note, PenStyle{4, 0, 0}, {{5, 5}, {5, 6}})).find("<path "), std::string::npos);
  // Equal points beyond the first block make a path.
  // 70 zigzag points scaled to nothing: all on one spot, over two blocks.
  Stroke& many = AddStroke(note, PenStyle{4, 0, 0}, {});
  for (int i = 0; i < 70; ++i) many.AddPoint(Point{i, i % 2});
  many.m_dScaleX = many.m_dScaleY = 0.0;
  many.m_ptOffset = Point{1, 1};
  many.ApplyTransform();
  ASSERT_EQ(many.PointCount(), 70);
  const std::string path = StrokeSvg(many);
  EXPECT_EQ(path.rfind("\t<path ", 0), 0u);
  std::size_t lines = 0;
  for (std::size_t at = path.find("\n\t\t\tL 1 1"); at != std::string::npos; at = path.find("\n\t\t\tL 1 1", at + 1)) ++lines;
  EXPECT_EQ(lines, 69u);
  // No points, no text.
  EXPECT_EQ(StrokeSvg(AddStroke(note, PenStyle{4, 0, 0}, {})), "");
}

TEST(SvgExport, EditRecordsAndNegativeStrokes) {
  Note note;
  AddStroke(note, PenStyle{2, 0, 0}, {{-50, -60}, {-40, -30}});
  note.Objects().Append(new ModifyRecord);
  AddStroke(note, PenStyle{2, 0, 0}, {{3, 4}});
  // The extent is measured from (0, 0) and no offset is applied.
  EXPECT_EQ(Svg(note), Header(5, 6) + PathSvg("000000", 2, "\n\t\t\tM -50 -60\n\t\t\tL -40 -30") +
                           Ellipse("000000", 3, 4, 1) + "\n</svg>");
}

// The screen lays marker ink under the rest: the marker strokes come first,
// then the others, each group in the order it was written.
TEST(SvgExport, MarkerStrokesComeFirst) {
  Note note;
  AddStroke(note, PenStyle{2, 0xFF0000, 0}, {{10, 20}, {60, 20}});
  AddStroke(note, PenStyle{30, 0x00FFFF, 1}, {{5, 25}, {70, 25}});
  note.Objects().Append(new ModifyRecord);
  AddStroke(note, PenStyle{3, 0x000000, 0}, {{40, 40}});
  AddStroke(note, PenStyle{60, 0x00FF00, 1}, {{0, 50}, {20, 55}, {90, 50}});
  EXPECT_EQ(Svg(note), Header(150, 115) + PathSvg("ffff00", 30, "\n\t\t\tM 5 25\n\t\t\tL 70 25") +
                           PathSvg("00ff00", 60, "\n\t\t\tM 0 50\n\t\t\tL 20 55\n\t\t\tL 90 50") +
                           PathSvg("0000ff", 2, "\n\t\t\tM 10 20\n\t\t\tL 60 20") + Ellipse("000000", 40, 40, 1) +
                           "\n</svg>");
}

// With paper: its colour under everything, the ruling between the marker ink
// and the other ink, each line at its own position inside the image.
TEST(SvgExport, PaperGroundAndRuling) {
  Note note;
  note.m_nPaper = 2;  // elementary: thin at 0 and 40, thick at 80 of every 120
  note.m_crPaper = 0xE0FFFF;
  AddStroke(note, PenStyle{2, 0, 0}, {{10, 100}, {60, 100}});
  AddStroke(note, PenStyle{20, 0x00FFFF, 1}, {{10, 110}, {80, 140}});
  StringStream out;
  ExportSvg(note, out, SvgOptions{true});
  // Extent 100 x 160; the edge colour a quarter from 0080ff toward ffffe0.
  EXPECT_EQ(out.m_text,
            Header(100, 160) + "\t<rect x=\"0\" y=\"0\" width=\"100\" height=\"160\" style=\"fill:#ffffe0;stroke:none\"/>\n" +
                PathSvg("ffff00", 20, "\n\t\t\tM 10 110\n\t\t\tL 80 140") +
                "\t<path style=\"stroke:#3f9ff8;stroke-width:2px;fill:none\" d=\"M 0 0 H 100 M 0 120 H 100\"/>\n"
                "\t<path style=\"stroke:#3f9ff8;stroke-width:2px;fill:none\" d=\"M 0 40 H 100 M 0 160 H 100\"/>\n"
                "\t<path style=\"stroke:#3f9ff8;stroke-width:4px;fill:none\" d=\"M 0 80 H 100\"/>\n"
                "\t<path style=\"stroke:#0080ff;stroke-width:1px;fill:none\" d=\"M 0 0 H 100 M 0 120 H 100\"/>\n"
                "\t<path style=\"stroke:#0080ff;stroke-width:1px;fill:none\" d=\"M 0 40 H 100 M 0 160 H 100\"/>\n"
                "\t<path style=\"stroke:#0080ff;stroke-width:3px;fill:none\" d=\"M 0 80 H 100\"/>\n" +
                PathSvg("000000", 2, "\n\t\t\tM 10 100\n\t\t\tL 60 100") + "\n</svg>");
  // Chequered paper rules both ways; blank paper has the ground alone.
  note.m_nPaper = 3;
  note.m_nLineSpacing = 50;
  StringStream squares;
  ExportSvg(note, squares, SvgOptions{true});
  EXPECT_NE(squares.m_text.find("d=\"M 0 0 H 100 M 0 50 H 100 M 0 100 H 100 M 0 150 H 100\""), std::string::npos);
  EXPECT_NE(squares.m_text.find("d=\"M 0 0 V 160 M 50 0 V 160 M 100 0 V 160\""), std::string::npos);
  note.m_nPaper = 0;
  StringStream blank;
  ExportSvg(note, blank, SvgOptions{true});
  EXPECT_EQ(blank.m_text.find("<path style"), std::string::npos);
  EXPECT_NE(blank.m_text.find("<rect"), std::string::npos);
}

TEST(ByteStreams, WriteIntFormats) {
  const std::pair<int, std::string> cases[] = {
      {0, "0"}, {7, "7"}, {-15, "-15"}, {10, "10"}, {2147483647, "2147483647"}, {INT32_MIN, "-2147483648"}};
  for (const auto& [value, text] : cases) {
    StringStream out;
    EXPECT_EQ(WriteInt(out, value), int(text.size()));
    EXPECT_EQ(out.m_text, text);
    EXPECT_EQ(out.m_nCalls, 1);
  }
}

TEST(ByteStreams, WriteStringTakesLowBytesInOneCall) {
  StringStream out;
  EXPECT_EQ(WriteString(out, u""), 0);
  EXPECT_EQ(out.m_nCalls, 0);
  EXPECT_EQ(WriteString(out, u"A\u0141\u00ff"), 3);
  EXPECT_EQ(out.m_text, std::string("AA\xff"));
  EXPECT_EQ(out.m_nCalls, 1);
  const std::u16string longText(5000, u'z');
  EXPECT_EQ(WriteString(out, longText), 5000);
  EXPECT_EQ(out.m_nCalls, 2);
  EXPECT_EQ(out.m_text.size(), 5003u);
}

TEST(ByteStreams, FileStreamWritesThroughTheFile) {
  CMemFile file;
  FileByteStream out(file);
  EXPECT_EQ(WriteString(out, u"<svg>"), 5);
  EXPECT_EQ(out.Write("ab", 2), 2);
  EXPECT_EQ(file.Data(), AsciiBytes("<svg>ab"));
}

}  // namespace

namespace {

// A long path, many kilobytes of points with every kind of coordinate, comes
// out point by point as the element's text says, whatever the pieces the
// stream is handed.
TEST(SvgExport, LongPathsKeepEveryPoint) {
  const int values[] = {0, 7, -7, 10, -10, 99, 12345, -123456, 2147483647, -2147483647 - 1};
  Stroke s(PenStyle{3, 0x00102030, 0});
  std::string data;
  std::vector<Point> points;
  for (int i = 0; i < 3000; ++i) {
    // Turning at every point, so that none merges away.
    const Point p{values[i % 10] ^ ((i >> 1) & 1), values[(i * 7 + 3) % 10] ^ (i & 1)};
    points.push_back(p);
  }
  for (const Point& p : points) s.AddPoint(p);
  bool first = true;
  s.ForEachPoint([&](const Point& p) {
    data += std::string(first ? "\n\t\t\tM " : "\n\t\t\tL ") + std::to_string(p.x) + " " + std::to_string(p.y);
    first = false;
  });
  ASSERT_GT(s.PointCount(), 2000);
  EXPECT_EQ(StrokeSvg(s), PathSvg("302010", 3, data));
}

}  // namespace
