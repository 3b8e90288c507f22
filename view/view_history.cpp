// Undo and redo.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/edit_record.h"
#include "model/note.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

namespace {

// The box of the selected strokes' points, without the pen's width, which
// a move or a resize does not change.
bool SelectedInkBox(const Note& note, Rect& out) {
  bool any = false;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (!o->m_bSelected || o->m_bHasBounds != 1) continue;
    const Rect& r = o->m_rcBounds;
    const Rect box{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                   std::max(r.top, r.bottom)};
    out = any ? Rect{std::min(out.left, box.left), std::min(out.top, box.top), std::max(out.right, box.right),
                     std::max(out.bottom, box.bottom)}
              : box;
    any = true;
  }
  return any;
}

// Whether the move or resize recorded in `record` is one of exactly the
// strokes selected now: the entries name every selected stroke and no other.
bool RecordHoldsTheSelection(const ModifyRecord& record, const Note& note) {
  int selected = 0;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (o->m_bSelected && dynamic_cast<const EditRecord*>(o) == nullptr) ++selected;
  }
  int matched = 0;
  const DrawObject* o = note.m_pFirst;
  std::int32_t pos = 0;
  for (const RecordEntry* e = record.m_pFirstEntry; e != nullptr; e = e->m_pNext) {
    if (e->m_nIndex < pos) return false;  // entries stand in increasing position
    while (o != nullptr && pos < e->m_nIndex) {
      o = o->m_pNext;
      ++pos;
    }
    if (o == nullptr || !o->m_bSelected) return false;
    ++matched;
  }
  return matched == selected;
}

std::int32_t Clamp32(double v) {
  return std::int32_t(std::clamp(std::round(v), double(INT32_MIN), double(INT32_MAX)));
}

// Maps the lasso by the transform that takes box `from` onto box `to`.
void MapLasso(Stroke& lasso, const Rect& from, const Rect& to) {
  const double w0 = double(from.right) - from.left, h0 = double(from.bottom) - from.top;
  const double w1 = double(to.right) - to.left, h1 = double(to.bottom) - to.top;
  if (w0 == w1 && h0 == h1) {
    lasso.Translate(Point{Clamp32(double(to.left) - from.left), Clamp32(double(to.top) - from.top)});
    return;
  }
  const double sx = w0 != 0.0 ? w1 / w0 : 1.0;
  const double sy = h0 != 0.0 ? h1 / h0 : 1.0;
  lasso.m_dScaleX = sx;
  lasso.m_dScaleY = sy;
  lasso.m_ptOffset = Point{Clamp32(to.left - from.left * sx), Clamp32(to.top - from.top * sy)};
  lasso.ApplyTransform();
}

}  // namespace

// A step that turned the drawing turns the lasso with it, as the turn did.
void CScrivletView::FollowTurn(const DrawObject* pStep) {
  const auto* pTurn = dynamic_cast<const TurnRecord*>(pStep);
  if (pTurn != nullptr && m_pSelection != nullptr) {
    pTurn->TurnAsTheList(*m_pSelection);
  }
}

// The lasso stays round the ink it selects: it turns with a turn, goes with
// the strokes when a move or resize of exactly them is undone or redone, and
// goes away when the step took all of that ink out of the note.
void CScrivletView::FollowStep(const DrawObject* pStep, bool bHadInk, const Rect& inkBefore) {
  FollowTurn(pStep);
  if (m_pSelection == nullptr || !bHadInk) {
    return;
  }
  Rect inkAfter;
  if (!SelectedInkBox(GetNote(), inkAfter)) {
    delete m_pSelection;
    m_pSelection = nullptr;
    UpdateEditMarks();
    return;
  }
  const auto* pModify = dynamic_cast<const ModifyRecord*>(pStep);
  if (pModify != nullptr && dynamic_cast<const EraseRecord*>(pStep) == nullptr &&
      RecordHoldsTheSelection(*pModify, GetNote()) && !(inkAfter == inkBefore)) {
    MapLasso(*m_pSelection, inkBefore, inkAfter);
  }
}

// The step goes whether or not anything changed: the note counts as modified
// and is shown again, and a pending auto scroll is dropped. A selection drag
// in progress ends first, so that it is a step of its own and never loses
// what it changed.
void CScrivletView::OnUndo() {
  EndSelectionDrag();
  EndEraserDrag();
  Note& note = GetNote();
  const DrawObject* pStep = note.m_pLast;
  Rect ink;
  const bool bHadInk = SelectedInkBox(note, ink);
  note.Undo();
  FollowStep(pStep, bHadInk, ink);
  // An undo while a stroke is being written takes that stroke away; its
  // further moves must not extend the stroke that is last now, so they start
  // a new one instead.
  if (m_bPenDown && !m_bSelectTool && !m_bReadOnly) {
    m_bPenDown = FALSE;
  }
  GetDocument()->SetModifiedFlag(TRUE);
  RedrawNow();
  StopAutoScroll();
}

void CScrivletView::OnRedo() {
  EndSelectionDrag();
  EndEraserDrag();
  Note& note = GetNote();
  const DrawObject* pStep = note.m_pRedoLast;
  Rect ink;
  const bool bHadInk = SelectedInkBox(note, ink);
  note.Redo();
  FollowStep(pStep, bHadInk, ink);
  GetDocument()->SetModifiedFlag(TRUE);
  RedrawNow();
  StopAutoScroll();
}
