#include "render/pdf_page_canvas.h"

#include <charconv>
#include <cmath>

namespace {

// Numbers are written to a thousandth, which the page's unit makes far finer
// than any reader shows; a number past what readers take is held at it.
constexpr double kLargest = 1e12;

}  // namespace

PdfPageCanvas::PdfPageCanvas(double pageHeightPt, double unitPt, double originXPt, double originYPt)
    : m_unit(unitPt > 0 && std::isfinite(unitPt) ? unitPt : 1), m_ox(originXPt), m_oy(originYPt) {
  m_out.reserve(1 << 16);
  // Content units to the page's points, y upward from its bottom edge; the
  // matrix carries every digit, as its error would grow with the numbers.
  for (const double v : {m_unit, 0.0, 0.0, -m_unit, m_ox, pageHeightPt - m_oy}) {
    char text[400];
    const auto r = std::to_chars(text, text + sizeof text, std::isfinite(v) ? v : 0.0, std::chars_format::fixed);
    m_out.append(text, r.ptr);
    m_out += ' ';
  }
  m_out += "cm\n";
}

void PdfPageCanvas::Number(std::string& to, double v) {
  if (!(std::fabs(v) < kLargest)) v = std::isnan(v) ? 0 : std::copysign(kLargest, v);
  long long thousandths = std::lrint(v * 1000);
  if (thousandths < 0) {
    to += '-';
    thousandths = -thousandths;
  }
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, thousandths / 1000).ptr;
  if (const int rest = static_cast<int>(thousandths % 1000); rest != 0) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + rest / 100);
    if (rest % 100 != 0) *end++ = static_cast<char>('0' + rest / 10 % 10);
    if (rest % 10 != 0) *end++ = static_cast<char>('0' + rest % 10);
  }
  to.append(text, end);
}

void PdfPageCanvas::Point(double x, double y) {
  Number(m_out, (x - m_ox) / m_unit);
  m_out += ' ';
  Number(m_out, (y - m_oy) / m_unit);
}

void PdfPageCanvas::Colour(std::string& to, COLORREF c, const char* op) {
  // Four decimals of a 255th: each channel reads back as itself.
  for (const int v : {GetRValue(c), GetGValue(c), GetBValue(c)}) {
    const double share = std::round(v / 255.0 * 10000) / 10000;
    if (share == 0 || share == 1) {
      to += share == 0 ? '0' : '1';
    } else {
      char text[16];
      const auto r = std::to_chars(text, text + sizeof text, share, std::chars_format::fixed);
      to.append(text + 1, r.ptr);  // ".2471"
    }
    to += ' ';
  }
  to += op;
  to += '\n';
}

void PdfPageCanvas::Rectangle(double x, double y, double width, double height) {
  Point(x, y);
  m_out += ' ';
  Number(m_out, width / m_unit);
  m_out += ' ';
  Number(m_out, height / m_unit);
  m_out += " re";
}

void PdfPageCanvas::FillRect(double x, double y, double width, double height, COLORREF colour) {
  if (m_state.fill != colour) {
    Colour(m_out, colour, "rg");
    m_state.fill = colour;
  }
  Rectangle(x, y, width, height);
  m_out += " f\n";
}

void PdfPageCanvas::PushClip(double x, double y, double width, double height) {
  m_saved.push_back(m_state);
  m_out += "q ";
  Rectangle(x, y, width, height);
  m_out += " W n\n";
}

void PdfPageCanvas::PopClip() {
  if (m_saved.empty()) return;
  m_out += "Q\n";
  m_state = m_saved.back();
  m_saved.pop_back();
}

void PdfPageCanvas::MoveTo(double x, double y) {
  if (m_pathStart == std::string::npos) m_pathStart = m_out.size();
  Point(x, y);
  m_out += " m\n";
}

void PdfPageCanvas::LineTo(double x, double y) {
  if (m_pathStart == std::string::npos) return;  // a line needs a point to start from
  Point(x, y);
  m_out += " l\n";
}

void PdfPageCanvas::StrokePath(double width, COLORREF colour, LineEnds ends) {
  if (m_pathStart == std::string::npos) return;
  // A path's state must be set before the path begins, as no other operator
  // may stand between its first point and the one that paints it: what
  // changes goes in front of the path, which is moved up once.
  std::string state;
  if (m_state.stroke != colour) {
    Colour(state, colour, "RG");
    m_state.stroke = colour;
  }
  if (const double w = width / m_unit; m_state.width != w) {
    Number(state, w);
    state += " w\n";
    m_state.width = w;
  }
  if (const bool round = ends == LineEnds::Round; m_state.round != round) {
    state += round ? "1 J 1 j\n" : "0 J 0 j\n";
    m_state.round = round;
  }
  m_out.insert(m_pathStart, state);
  m_pathStart = std::string::npos;
  m_out += "S\n";
}
