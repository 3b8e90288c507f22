// The clipboard: Cut, Copy, Paste and Select all, and the greyed states of
// Cut, Copy and Paste, which follow the selection and what the clipboard
// holds.
#include <algorithm>
#include <cstdint>
#include <string>

#include "model/note.h"
#include "platform/core/message_box.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/win_app.h"
#include "render/ink_png.h"
#include "storage/doc/scrivlet_doc.h"
#include "storage/note_bytes.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

// The program's own form keeps pens and times; the images serve others.
constexpr char kNoteFormat[] = "application/x-scrivlet-note";
constexpr char kSvgFormat[] = "image/svg+xml";
constexpr char kPngFormat[] = "image/png";

// Room between the ink and a lasso drawn round it, on the screen.
constexpr double kLassoMarginPixels = 4.0;

std::u16string AppCaption() {
  const LPCTSTR pszName = AfxGetAppName();
  return pszName != nullptr ? std::u16string(pszName) : std::u16string();
}

bool HasInk(const Note& note) {
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (o->m_bHasBounds == 1) return true;
  }
  return false;
}

std::int32_t Clamp32(std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// The images of the ink start at its top left corner, not at the note's
// origin. The raw bounds decide, so that no pen's edge is cut.
void MoveInkToOrigin(Note& note) {
  std::int64_t left = INT64_MAX, top = INT64_MAX;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (o->m_bHasBounds != 1) continue;
    left = std::min(left, std::int64_t(std::min(o->m_rcBounds.left, o->m_rcBounds.right)) - o->m_pen.width);
    top = std::min(top, std::int64_t(std::min(o->m_rcBounds.top, o->m_rcBounds.bottom)) - o->m_pen.width);
  }
  if (left == INT64_MAX) return;
  for (DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) o->Translate(Point{Clamp32(-left), Clamp32(-top)});
}

std::vector<BYTE> AsBytes(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

}  // namespace

void CScrivletView::OnCopy() {
  if (m_pSelection == nullptr) {
    return;
  }
  Note copy;
  GetNote().CopySelectedTo(copy);
  if (!HasInk(copy)) {
    return;  // nothing selected: the clipboard keeps what it holds
  }
  std::vector<ClipboardFormat> formats;
  formats.push_back(ClipboardFormat{kNoteFormat, NoteToBytes(copy)});
  MoveInkToOrigin(copy);
  formats.push_back(ClipboardFormat{kSvgFormat, AsBytes(NoteToSvg(copy))});
  // Too large an image stays off the clipboard; the other forms still go.
  std::vector<std::uint8_t> png;
  std::string error;
  if (EncodeInkPng(copy, png, error)) {
    formats.push_back(ClipboardFormat{kPngFormat, std::move(png)});
  }
  SetClipboardFormats(formats);
}

// One undo step: the copy changes nothing in the note, the erase is the step.
void CScrivletView::OnCut() {
  Rect box;
  if (m_pSelection == nullptr || !GetNote().GetSelectedBounds(box)) {
    return;
  }
  OnCopy();
  OnEraseSelection();
}

void CScrivletView::OnPaste() {
  const std::optional<std::vector<BYTE>> bytes = GetClipboardFormat(kNoteFormat);
  if (!bytes) {
    return;
  }
  Note pasted;
  Rect box;
  if (!NoteFromBytes(bytes->data(), bytes->size(), pasted) || !HasInk(pasted)) {
    MessageBox(m_hWnd, u"The ink on the clipboard cannot be read.", AppCaption(), MB_OK);
    return;
  }
  pasted.SelectAll();
  pasted.GetSelectedBounds(box);

  // The strokes keep their place while its middle is in view; otherwise they
  // come to the middle of the view.
  const Point topLeft = ClientToNote(Point{0, 0}, Point{m_ptScroll.x, m_ptScroll.y}, m_dZoom);
  const Point bottomRight =
      ClientToNote(Point{m_sizeClient.cx, m_sizeClient.cy}, Point{m_ptScroll.x, m_ptScroll.y}, m_dZoom);
  const std::int64_t boxX = (std::int64_t(box.left) + box.right) / 2;
  const std::int64_t boxY = (std::int64_t(box.top) + box.bottom) / 2;
  if (boxX < topLeft.x || boxX > bottomRight.x || boxY < topLeft.y || boxY > bottomRight.y) {
    const std::int64_t viewX = (std::int64_t(topLeft.x) + bottomRight.x) / 2;
    const std::int64_t viewY = (std::int64_t(topLeft.y) + bottomRight.y) / 2;
    const Point d{Clamp32(viewX - boxX), Clamp32(viewY - boxY)};
    for (DrawObject* o = pasted.m_pFirst; o != nullptr; o = o->m_pNext) o->Translate(d);
  }

  // Selected with a lasso round them, ready to be moved.
  EndEraserDrag();
  OnSelectTool();
  GetNote().PasteStrokesFrom(pasted);
  GetDocument()->SetModifiedFlag(TRUE);
  LassoSelection();
  UpdateScrollSizes();
  RedrawNow();
  UpdateEditMarks();
}

void CScrivletView::OnSelectAll() {
  if (!HasInk(GetNote())) {
    return;
  }
  EndEraserDrag();
  OnSelectTool();
  GetNote().SelectAll();
  LassoSelection();
  DrawSelectionOverlay(true, nullptr);
  UpdateEditMarks();
}

void CScrivletView::LassoSelection() {
  Rect box;
  if (!GetNote().GetSelectedBounds(box)) {
    return;
  }
  const std::int32_t m = std::max(1, RoundToInt(kLassoMarginPixels / m_dZoom));
  const std::int32_t l = Clamp32(std::int64_t(box.left) - m), t = Clamp32(std::int64_t(box.top) - m);
  const std::int32_t r = Clamp32(std::int64_t(box.right) + m), b = Clamp32(std::int64_t(box.bottom) + m);
  delete m_pSelection;
  m_pSelection = new Stroke(Point{l, t}, kLassoPen);
  for (const Point& p : {Point{r, t}, Point{r, b}, Point{l, b}, Point{l, t}}) {
    m_pSelection->AddPoint(p);
  }
  m_pSelection->m_bClosed = true;
}

void CScrivletView::UpdateEditMarks() {
  EnableFrameMenuItem(ID_EDIT_CUT, m_pSelection != nullptr);
  EnableFrameMenuItem(ID_EDIT_COPY, m_pSelection != nullptr);
  EnableFrameMenuItem(ID_EDIT_PASTE, IsClipboardFormatOffered(kNoteFormat) != FALSE);
}

LRESULT CScrivletView::OnClipboardUpdate(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  UpdateEditMarks();
  return 0;
}
