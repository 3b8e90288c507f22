// Pens, tools, paper and double buffering, and the marks that show them.
#include "model/note.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

constexpr UINT kPenButtons[] = {ID_TOOLS_BLUEPEN, ID_TOOLS_REDPEN, ID_TOOLS_PENCIL};
constexpr UINT kPenGroup[] = {ID_TOOLS_BLUEPEN,      ID_TOOLS_REDPEN,    ID_TOOLS_PENCIL,
                              ID_TOOLS_YELLOWMARKER, ID_TOOLS_CUSTOMPEN, ID_TOOLS_SELECT};
constexpr UINT kPaperItems[] = {ID_PAPER_BLANK, ID_PAPER_LINES, ID_PAPER_ELEMENTARY,
                                ID_PAPER_CHEQUERED, ID_PAPER_QUADRILLED};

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
  // Pending: switch between drawing and selection tool and drop the selection.
}

void CScrivletView::OnBluePen() {
  // Pending: take the Blue pen preset.
}

void CScrivletView::OnRedPen() {
  // Pending: take the Red pen preset.
}

void CScrivletView::OnPencil() {
  // Pending: take the Pencil preset.
}

void CScrivletView::OnYellowMarker() {
  // Pending: take the Yellow marker preset.
}

void CScrivletView::OnCustomPen() {
  // Pending: choose a pen in the custom pen dialog.
}

void CScrivletView::OnSelectTool() {
  // Pending: switch to the selection tool.
}

void CScrivletView::OnPaperBlank() {
  // Pending: blank paper.
}

void CScrivletView::OnPaperLines() {
  // Pending: lined paper.
}

void CScrivletView::OnPaperElementary() {
  // Pending: elementary ruling.
}

void CScrivletView::OnPaperChequered() {
  // Pending: chequered paper.
}

void CScrivletView::OnPaperQuadrilled() {
  // Pending: quadrilled paper.
}

void CScrivletView::OnDoubleBuffer() {
  // Pending: toggle double buffering and its menu mark.
}
