// Fingers and the stylus together: whether a finger writes or moves the
// paper, the paper moved and zoomed by fingers, Ctrl+wheel and a touchpad's
// pinch, and the stroke of a touch that turns out to be the palm taken back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "model/note.h"
#include "model/path_eraser.h"
#include "render/view_geometry.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"
#include "view/touch_options.h"

void CScrivletView::LoadTouchOptions() {
  m_nTouchWrites = int(LoadTouchWrites());
  m_bStylusSeen = LoadStylusSeen();
  UpdateTouchMark();
}

bool CScrivletView::TouchWritesNow() const {
  switch (TouchWrites(m_nTouchWrites)) {
    case TouchWrites::Always:
      return true;
    case TouchWrites::Never:
      return false;
    case TouchWrites::Auto:
      break;
  }
  return !m_bStylusSeen;
}

void CScrivletView::UpdateTouchMark() { CheckFrameMenuItem(ID_VIEW_TOUCHWRITES, TouchWritesNow()); }

// The item turns what a finger does now the other way, for good.
void CScrivletView::OnTouchWrites() {
  m_nTouchWrites = int(TouchWritesNow() ? TouchWrites::Never : TouchWrites::Always);
  SaveTouchWrites(TouchWrites(m_nTouchWrites));
  UpdateTouchMark();
}

LRESULT CScrivletView::OnStylusSeen(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (!m_bStylusSeen) {
    m_bStylusSeen = true;
    SaveStylusSeen();
    UpdateTouchMark();
  }
  return 0;
}

LRESULT CScrivletView::OnQueryTouchMode(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return LRESULT(TOUCH_TWOFINGERGESTURES | (TouchWritesNow() ? 0u : TOUCH_ONEFINGERPANS));
}

LRESULT CScrivletView::OnGesture(WPARAM wParam, LPARAM lParam) {
  const auto* info = reinterpret_cast<const GESTUREINFO*>(lParam);
  if (info == nullptr) {
    return 0;
  }
  if (m_bPenDown) {
    return 1;  // the mouse writes; the paper stays under it
  }
  StopAutoScroll();
  if (wParam == GID_PAN) {
    PanPaper(info->ptPan.x, info->ptPan.y);
  } else if (wParam == GID_ZOOM && info->dScale > 0.0 && std::isfinite(info->dScale)) {
    ZoomAboutPoint(m_dZoom * info->dScale, CPoint(info->ptLocation.x, info->ptLocation.y));
  }
  return 1;
}

void CScrivletView::PanPaper(int dx, int dy) {
  ScrollPaperTo(std::int64_t(m_ptScroll.x) - dx, std::int64_t(m_ptScroll.y) - dy, false);
}

// The note point under `about` stays under it, as far as the paper's edges
// let it.
void CScrivletView::ZoomAboutPoint(double dZoom, CPoint about) {
  const double newZoom = ClampZoom(dZoom);
  const double x = (double(m_ptScroll.x) + about.x) / m_dZoom;
  const double y = (double(m_ptScroll.y) + about.y) / m_dZoom;
  const double sx = std::clamp(x * newZoom - about.x, -2e9, 2e9);
  const double sy = std::clamp(y * newZoom - about.y, -2e9, 2e9);
  ChooseZoom(newZoom, Point{int(std::lround(sx)), int(std::lround(sy))});
}

void CScrivletView::SetRedoAside() {
  Note& note = GetNote();
  m_pSetAsideRedoFirst = std::exchange(note.m_pRedoFirst, nullptr);
  m_pSetAsideRedoLast = std::exchange(note.m_pRedoLast, nullptr);
}

void CScrivletView::DropRedoSetAside() { ObjectList{m_pSetAsideRedoFirst, m_pSetAsideRedoLast}.DestroyAll(); }

// Only into an empty redo list: anything else there is newer.
void CScrivletView::RestoreRedoSetAside() {
  Note& note = GetNote();
  if (note.m_pRedoFirst != nullptr || m_pSetAsideRedoFirst == nullptr) {
    return;
  }
  note.m_pRedoFirst = std::exchange(m_pSetAsideRedoFirst, nullptr);
  note.m_pRedoLast = std::exchange(m_pSetAsideRedoLast, nullptr);
}

// What the press did is taken back as if it never happened: a stroke goes
// with no undo step left, an eraser drag's strokes come back, a lasso goes
// and a move or resize of the selection is undone.
LRESULT CScrivletView::OnCancelMode(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (!m_bPenDown) {
    return 0;
  }
  Note& note = GetNote();
  if (m_bErasing) {
    const bool bErased = m_pEraser != nullptr && m_pEraser->ErasedAny();
    EraserPenUp();
    m_bErasing = false;
    if (bErased) {
      note.Undo();
      note.ClearRedo();
    }
  } else if (m_bSelectTool) {
    if (m_bMovingSelection || m_bResizingSelection) {
      SelectionPenUp();
      note.Undo();
      note.ClearRedo();
    }
    DropSelection();
  } else if (!m_bReadOnly && dynamic_cast<const Stroke*>(note.m_pLast) != nullptr) {
    note.Undo();
    note.ClearRedo();
    RestoreRedoSetAside();
  }
  DropRedoSetAside();
  m_bPenDown = FALSE;
  m_bMovingSelection = FALSE;
  m_bResizingSelection = FALSE;
  StopAutoScroll();
  GetDocument()->SetModifiedFlag(m_bModifiedAtPress);
  RedrawBuffered();  // off the screen at once, not at the next paint
  return 0;
}
