// Pens, tools, paper and double buffering, and the marks that show them.
#include <iterator>

#include "model/note.h"
#include "platform/gdi/smooth_raster.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/app_options.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"
#include "view/custom_pen_prompt.h"

namespace {

constexpr UINT kPenButtons[] = {ID_TOOLS_BLUEPEN, ID_TOOLS_REDPEN, ID_TOOLS_PENCIL, ID_TOOLS_SELECT,
                                ID_TOOLS_ERASER};
constexpr UINT kPenGroup[] = {ID_TOOLS_BLUEPEN,      ID_TOOLS_REDPEN,    ID_TOOLS_PENCIL,
                              ID_TOOLS_YELLOWMARKER, ID_TOOLS_CUSTOMPEN, ID_TOOLS_SELECT,
                              ID_TOOLS_ERASER};
constexpr UINT kPaperItems[] = {ID_PAPER_BLANK, ID_PAPER_LINES, ID_PAPER_ELEMENTARY,
                                ID_PAPER_CHEQUERED, ID_PAPER_QUADRILLED};

struct PresetPen {
  UINT nID;
  int nLowResWidth;
  int nHighResWidth;
  COLORREF crColour;
  int nMarker;
};
constexpr PresetPen kBluePen{ID_TOOLS_BLUEPEN, 2, 4, 0x00800000, 0};
constexpr PresetPen kRedPen{ID_TOOLS_REDPEN, 2, 4, 0x00000080, 0};
constexpr PresetPen kPencil{ID_TOOLS_PENCIL, 2, 3, 0x00A0A0A0, 0};
constexpr PresetPen kYellowMarker{ID_TOOLS_YELLOWMARKER, 30, 60, 0x0000FFFF, 1};

// The width follows the screen at the time of the command. Every pen, the
// marker too, ends the selection tool and the eraser: a pen is chosen to
// write with it.
void TakePreset(CScrivletView& view, const PresetPen& preset) {
  view.m_pen.width = CScrivletView::IsHighResScreen() ? preset.nHighResWidth : preset.nLowResWidth;
  view.m_pen.colour = preset.crColour;
  view.m_pen.marker = preset.nMarker;
  view.SetEraserTool(false);
  view.SetSelectTool(false);
  view.UpdatePenMarks(preset.nID);
}

// Choosing the paper the note already has still counts as a change.
void TakePaper(CScrivletView& view, PaperKind nKind) {
  view.GetNote().m_nPaper = nKind;
  view.GetDocument()->SetModifiedFlag(TRUE);
  view.RedrawNow();
  for (PaperKind k = 0; k < PaperKind(std::size(kPaperItems)); ++k) {
    view.CheckFrameMenuItem(kPaperItems[k], k == nKind);
  }
}

}  // namespace

void CScrivletView::UpdatePenMarks(UINT nCurrentID) {
  for (UINT id : kPenButtons) {
    CheckFrameButton(id, id == nCurrentID ? TRUE : FALSE);
  }
  for (UINT id : kPenGroup) {
    CheckFrameMenuItem(id, id == nCurrentID);
  }
}

void CScrivletView::UpdateViewMarks() {
  const PaperKind paper = GetNote().m_nPaper;
  for (UINT id : kPaperItems) {
    CheckFrameMenuItem(id, false);
  }
  if (paper >= 0 && paper < PaperKind(std::size(kPaperItems))) {
    CheckFrameMenuItem(kPaperItems[paper], true);
  }
  CheckFrameMenuItem(ID_TOOLS_AUTOSCROLL, m_bAutoScroll != FALSE);
  CheckFrameButton(ID_TOOLS_AUTOSCROLL, m_bAutoScroll);
  CheckFrameMenuItem(ID_VIEW_READONLY, m_bReadOnly != FALSE);
}

void CScrivletView::SetSelectTool(bool bSelect) {
  m_bSelectTool = bSelect;
  DropSelection();
}

void CScrivletView::OnBluePen() { TakePreset(*this, kBluePen); }

void CScrivletView::OnRedPen() { TakePreset(*this, kRedPen); }

void CScrivletView::OnPencil() { TakePreset(*this, kPencil); }

void CScrivletView::OnYellowMarker() { TakePreset(*this, kYellowMarker); }

// The dialog's pen is taken back whatever it returned: Cancel leaves the copy
// made here untouched. The check moves to Custom pen either way.
void CScrivletView::OnCustomPen() {
  PromptForCustomPen(m_pen);
  SetEraserTool(false);
  SetSelectTool(false);
  UpdatePenMarks(ID_TOOLS_CUSTOMPEN);
}

void CScrivletView::OnSelectTool() {
  SetEraserTool(false);
  SetSelectTool(true);
  UpdatePenMarks(ID_TOOLS_SELECT);
}

void CScrivletView::OnPaperBlank() { TakePaper(*this, 0); }

void CScrivletView::OnPaperLines() { TakePaper(*this, 1); }

void CScrivletView::OnPaperElementary() { TakePaper(*this, 2); }

void CScrivletView::OnPaperChequered() { TakePaper(*this, 3); }

void CScrivletView::OnPaperQuadrilled() { TakePaper(*this, 4); }

// The next paint uses the new setting; nothing is repainted now.
void CScrivletView::OnDoubleBuffer() {
  m_bDoubleBuffer = !m_bDoubleBuffer;
  CheckFrameMenuItem(ID_VIEW_DOUBLEBUFFER, m_bDoubleBuffer != FALSE);
}

// One mode for the whole program, kept in the options; the note is drawn
// again at once in the new one.
void CScrivletView::OnSmoothInk() {
  SetSmoothInk(!SmoothInk());
  g_options.smooth_ink = SmoothInk() ? 1 : 0;
  SaveOptions();
  CheckFrameMenuItem(ID_VIEW_SMOOTHINK, SmoothInk());
  RedrawNow();
}
