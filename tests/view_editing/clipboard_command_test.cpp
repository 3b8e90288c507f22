// Cut, Copy, Paste and Select all in the view: the three forms Copy puts on
// the clipboard, pasting into another note with pens and times kept, where
// pasted ink lands, Cut as one undo step, and the greyed states that follow
// the selection and what the clipboard holds.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <optional>
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_loop.h"
#include "storage/doc/scrivlet_doc.h"
#include "storage/note_bytes.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

constexpr char kNoteFormat[] = "application/x-scrivlet-note";

// A stroke's content as a plain value, detached from the note, so that it can still be compared
// after the note has been replaced.
struct Ink {
  std::vector<Point> points;
  PenStyle pen;
  int year, month, day, hour, minute;
  friend bool operator==(const Ink& a, const Ink& b) {
    return a.points == b.points && a.pen.width == b.pen.width && a.pen.colour == b.pen.colour &&
           a.pen.marker == b.pen.marker && a.year == b.year && a.month == b.month && a.day == b.day &&
           a.hour == b.hour && a.minute == b.minute;
  }
};

// Red and green ink to copy, blue ink that stays behind.
const Ink kRed{{{100, 100}, {140, 130}, {180, 100}}, PenStyle{4, 0x000000C0, 0}, 2021, 3, 4, 5, 6};
const Ink kGreen{{{120, 150}, {170, 160}}, PenStyle{6, 0x0000A000, 0}, 2022, 11, 12, 13, 14};
// Colours hold blue in the high byte and red in the low one: 0x00B00000 here is 0000b0 in the SVG
// text, and kRed's 0x000000C0 is c00000.
const Ink kBlue{{{300, 400}, {350, 420}}, PenStyle{2, 0x00B00000, 0}, 2023, 1, 2, 3, 4};

class ClipboardCommandTest : public EditingTest {
 protected:
  // Adds ink through the note's own calls instead of the mouse. The first point opens the stroke,
  // so ink must have at least one, and the time is set last because it applies to the stroke just
  // added.
  void Put(const Ink& ink) {
    TheNote().BeginStroke(ink.points.front(), ink.pen);
    for (size_t i = 1; i < ink.points.size(); ++i) TheNote().AddPointToLast(ink.points[i]);
    TheNote().SetLastTimestamp(ink.year, ink.month, ink.day, ink.hour, ink.minute);
  }
  // Lists the strokes in the note's order, which the comparisons therefore check as well. Objects
  // that are not strokes are passed over, so they never count as ink.
  static std::vector<Ink> InkOf(const Note& note) {
    std::vector<Ink> ink;
    for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
      if (dynamic_cast<const Stroke*>(o) == nullptr) continue;
      ink.push_back(Ink{PointsOf(o), o->m_pen, o->m_nYear, o->m_nMonth, o->m_nDay, o->m_nHour, o->m_nMinute});
    }
    return ink;
  }
  static std::vector<Ink> Moved(std::vector<Ink> ink, int dx, int dy) {
    for (Ink& i : ink) {
      for (Point& p : i.points) p = Point{p.x + dx, p.y + dy};
    }
    return ink;
  }
  // A missing item gives a state with every bit set, which would read as greyed; the check on -1
  // makes that a failure of its own.
  bool Greyed(UINT nID) const {
    const UINT state = Frame().GetMenu()->GetMenuState(nID, MF_BYCOMMAND);
    EXPECT_NE(state, UINT(-1)) << "no menu item " << nID;
    return (state & MF_GRAYED) != 0;
  }
  // The red and green strokes selected with a lasso, the blue one not.
  void SelectRedAndGreen() {
    Put(kRed);
    Put(kGreen);
    Put(kBlue);
    View().RedrawNow();
    // The box holds red (x 100 to 180, y 100 to 130) and green (x 120 to 170, y 150 to 160), while
    // blue starts at (300, 400).
    Lasso(80, 80, 200, 180);
    ASSERT_NE(View().m_pSelection, nullptr);
  }
  void NewNote() {
    // With the flag cleared, New has no unsaved changes to ask about.
    Doc().SetModifiedFlag(FALSE);
    Command(ID_FILE_NEW);
    AfxPumpMessagesForTesting();
    ASSERT_EQ(TheNote().m_pFirst, nullptr);
  }
  // Reads the clipboard back through the note loader. A missing format or bytes that do not load
  // give an empty list, so a comparison fails instead of the test crashing.
  static std::vector<Ink> ClipboardInk() {
    const std::optional<std::vector<BYTE>> bytes = GetClipboardFormat(kNoteFormat);
    Note note;
    if (!bytes || !NoteFromBytes(bytes->data(), bytes->size(), note)) return {};
    return InkOf(note);
  }
};

TEST_F(ClipboardCommandTest, CopyOffersTheNoteAnSvgAndATransparentPng) {
  SelectRedAndGreen();
  Command(ID_EDIT_COPY);
  EXPECT_EQ(ClipboardInk(), (std::vector<Ink>{kRed, kGreen}));

  const std::optional<std::vector<BYTE>> svgBytes = GetClipboardFormat("image/svg+xml");
  ASSERT_TRUE(svgBytes);
  const std::string svg(svgBytes->begin(), svgBytes->end());
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("c00000"), std::string::npos);
  EXPECT_NE(svg.find("00a000"), std::string::npos);
  EXPECT_EQ(svg.find("0000b0"), std::string::npos) << "the unselected stroke";

  const std::optional<std::vector<BYTE>> png = GetClipboardFormat("image/png");
  ASSERT_TRUE(png);
  QImage image;
  ASSERT_TRUE(image.loadFromData(png->data(), int(png->size()), "PNG"));
  image = image.convertToFormat(QImage::Format_ARGB32);
  // The image starts at the ink's top left corner, pen widths included: the
  // red stroke's first point lies its pen width in.
  ASSERT_GE(image.width(), 180 - 100);
  // Red alone spans 80 pixels, from 100 to 180; up to 29 more are accepted for the pen's width at
  // the edges.
  ASSERT_LT(image.width(), 180 - 100 + 30);
  ASSERT_GE(image.height(), 160 - 100);
  // Red's first point (100, 100) lies at (4, 4) in the image. Two pixels to the right, (6, 4) is
  // still within the 4 wide line, which falls away to the right.
  const QColor red = image.pixelColor(kRed.pen.width + 2, kRed.pen.width);
  EXPECT_EQ(red.alpha(), 255);
  EXPECT_EQ(red.rgb() & 0xFFFFFF, 0xC00000u);
  // The middle of the green stroke, (145, 155), becomes (49, 59) after taking off the corner and
  // adding the margin of 4.
  const QColor green = image.pixelColor(145 - 100 + kRed.pen.width, 155 - 100 + kRed.pen.width);
  EXPECT_EQ(green.alpha(), 255);
  EXPECT_EQ(green.rgb() & 0xFFFFFF, 0x00A000u);
  EXPECT_EQ(image.pixelColor(image.width() - 1, 0).alpha(), 0) << "no paper";
}

TEST_F(ClipboardCommandTest, PasteIntoAnotherNoteKeepsPensTimesAndPlaceOrComesToTheMiddle) {
  SelectRedAndGreen();
  Command(ID_EDIT_COPY);
  struct Case {
    const char* name;
    int scrollY;
  };
  // Both rounds paste from the single Copy above, so the clipboard also has to outlive the note
  // that it came from.
  for (const Case& c : {Case{"in view", 0}, Case{"scrolled away", 2000}}) {
    SCOPED_TRACE(c.name);
    NewNote();
    // Ink at y 3000 makes the note tall enough to scroll to 2000. It is also the first stroke,
    // which the checks below skip or expect to stay.
    Put(Ink{{{10, 3000}, {20, 3010}}, kBlue.pen, 2020, 1, 1, 1, 1});  // room to scroll
    View().UpdateScrollSizes();
    // At zoom 1.0 a note position and a view position differ only by the scroll, which the sums
    // for the middle rely on.
    View().SetZoom(1.0, 0, c.scrollY);
    ASSERT_EQ(View().m_ptScroll.y, c.scrollY);
    // Cleared again so that a modified document afterwards can only be the paste's doing.
    Doc().SetModifiedFlag(FALSE);
    EXPECT_FALSE(Greyed(ID_EDIT_PASTE));
    Command(ID_EDIT_PASTE);
    EXPECT_TRUE(Doc().IsModified());

    const std::vector<Ink> all = InkOf(TheNote());
    ASSERT_EQ(all.size(), 3u);
    const std::vector<Ink> pasted(all.begin() + 1, all.end());
    if (c.scrollY == 0) {
      EXPECT_EQ(pasted, (std::vector<Ink>{kRed, kGreen}));
    } else {
      // Moved as a whole: the same offset for every point, the middle of their
      // box at the middle of the view.
      const int dx = pasted[0].points[0].x - kRed.points[0].x;
      // The offset is taken from one point and then demanded of all the others, so a stroke moved
      // separately from its neighbour would fail.
      const int dy = pasted[0].points[0].y - kRed.points[0].y;
      EXPECT_EQ(pasted, Moved({kRed, kGreen}, dx, dy));
      Rect box;
      // Only the pasted strokes are selected, so the selected bounds are their box.
      ASSERT_TRUE(TheNote().GetSelectedBounds(box));
      const CRect client = [&] {
        CRect r;
        View().GetClientRect(&r);
        return r;
      }();
      EXPECT_NEAR((box.left + box.right) / 2, client.Width() / 2, 2);
      // The view's middle in note terms is the scroll plus half the height: 2300 for a client area
      // 600 high. The tolerance of 2 absorbs rounding in the halves.
      EXPECT_NEAR((box.top + box.bottom) / 2, c.scrollY + client.Height() / 2, 2);
    }
    // Selected, with a closed lasso round them, ready to be moved.
    EXPECT_TRUE(View().m_bSelectTool);
    ASSERT_NE(View().m_pSelection, nullptr);
    EXPECT_TRUE(View().m_pSelection->m_bClosed);
    // The stroke that was there before must stay out of the new selection.
    EXPECT_FALSE(TheNote().m_pFirst->m_bSelected);
    EXPECT_FALSE(Greyed(ID_EDIT_CUT));

    // One undo step takes both away, redo brings them again.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(InkOf(TheNote()).size(), 1u);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(InkOf(TheNote()), all);
  }
}

TEST_F(ClipboardCommandTest, CutIsCopyAndEraseInOneUndoStep) {
  SelectRedAndGreen();
  Command(ID_EDIT_CUT);
  EXPECT_EQ(InkOf(TheNote()), (std::vector<Ink>{kBlue}));
  EXPECT_EQ(ClipboardInk(), (std::vector<Ink>{kRed, kGreen}));
  EXPECT_EQ(View().m_pSelection, nullptr);
  EXPECT_TRUE(Greyed(ID_EDIT_CUT));
  // (140, 130) is the middle point of the red stroke, so it was inked before the cut.
  EXPECT_EQ(Pixel(140, 130), kWhite) << "off the screen too";

  Command(ID_EDIT_UNDO);
  // Undo must put the strokes back in front of blue, where they were, not at the end of the list.
  EXPECT_EQ(InkOf(TheNote()), (std::vector<Ink>{kRed, kGreen, kBlue}));
  Command(ID_EDIT_REDO);
  EXPECT_EQ(InkOf(TheNote()), (std::vector<Ink>{kBlue}));
}

TEST_F(ClipboardCommandTest, CutAndCopyFollowTheSelectionAndPasteWhatTheClipboardHolds) {
  EXPECT_TRUE(Greyed(ID_EDIT_CUT));
  EXPECT_TRUE(Greyed(ID_EDIT_COPY));
  SelectRedAndGreen();
  EXPECT_FALSE(Greyed(ID_EDIT_CUT));
  EXPECT_FALSE(Greyed(ID_EDIT_COPY));
  Command(ID_EDIT_COPY);
  AfxPumpMessagesForTesting();
  EXPECT_FALSE(Greyed(ID_EDIT_PASTE));

  // What another program puts there is not ink; Paste adds nothing then.
  QClipboard* clipboard = QGuiApplication::clipboard();
  struct Other {
    const char* name;
    void (*put)(QClipboard*);
  };
  // Each round starts with ink on the clipboard and Paste enabled, so the greying seen is caused
  // by the foreign content.
  for (const Other& other : {Other{"text", [](QClipboard* c) { c->setText("words"); }},
                             Other{"image", [](QClipboard* c) {
                               QImage image(8, 8, QImage::Format_RGB32);
                               image.fill(Qt::red);
                               c->setImage(image);
                             }}}) {
    SCOPED_TRACE(other.name);
    other.put(clipboard);
    AfxPumpMessagesForTesting();
    EXPECT_TRUE(Greyed(ID_EDIT_PASTE));
    Command(ID_EDIT_PASTE);
    // The command is sent although its item is greyed, so the handler itself has to leave the
    // three strokes alone, and without a message box.
    EXPECT_EQ(InkOf(TheNote()).size(), 3u);
    EXPECT_TRUE(m_pBoxes->m_entries.empty());
    // The selection has survived the refused paste, so Copy works at once and restores the state
    // that the next round starts from.
    Command(ID_EDIT_COPY);
    AfxPumpMessagesForTesting();
    EXPECT_FALSE(Greyed(ID_EDIT_PASTE));
  }
}

TEST_F(ClipboardCommandTest, SelectAllDrawsALassoRoundAllTheInk) {
  Put(kRed);
  Put(kBlue);
  // A pen is chosen first so that the select tool being on afterwards shows that Select all
  // switched to it.
  Command(ID_TOOLS_BLUEPEN);
  Command(ID_EDIT_SELECT_ALL);
  EXPECT_TRUE(View().m_bSelectTool);
  ASSERT_NE(View().m_pSelection, nullptr);
  EXPECT_TRUE(View().m_pSelection->m_bClosed);
  for (const DrawObject* o = TheNote().m_pFirst; o != nullptr; o = o->m_pNext) EXPECT_TRUE(o->m_bSelected);
  const std::vector<Point> lasso = PointsOf(View().m_pSelection);
  ASSERT_FALSE(lasso.empty());
  // The lasso's shape is left open; only its bounding box is measured.
  int l = lasso[0].x, t = lasso[0].y, r = l, b = t;
  for (const Point& p : lasso) {
    l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
  }
  // The lasso has to clear the ink by more than a pen width on each side: left and top below 96,
  // right above 352, bottom above 422.
  EXPECT_LT(l, 100 - kRed.pen.width);
  EXPECT_LT(t, 100 - kRed.pen.width);
  EXPECT_GT(r, 350 + kBlue.pen.width);
  EXPECT_GT(b, 420 + kBlue.pen.width);
  EXPECT_FALSE(Greyed(ID_EDIT_COPY));
  // The lasso moves them all.
  Down(200, 200);
  Move(210, 205);
  Up(210, 205);
  // The drag began at (200, 200), on no ink but within the lasso's box, and ended 10 to the right
  // and 5 down, so both strokes shift by just that.
  EXPECT_EQ(InkOf(TheNote()), Moved({kRed, kBlue}, 10, 5));
}

}  // namespace
