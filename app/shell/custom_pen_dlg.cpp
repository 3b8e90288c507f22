#include "app/shell/custom_pen_dlg.h"

#include <algorithm>
#include <cstdlib>

#include "app/shell/resources.h"
#include "platform/gdi/gdi_guards.h"
#include "platform/ui/message_map.h"
#include "platform/ui/paint_dc.h"
#include "view/custom_pen_prompt.h"

namespace {

constexpr int kMaxWidth = 64;

constexpr COLORREF kPaletteColours[CCustomPenDlg::kPaletteSize] = {
    0x00000000, 0x00FF0000, 0x000000FF, 0x0000FF00, 0x0000FFFF, 0x00FF00FF, 0x00FFFF00, 0x00FFFFFF,
    0x004080FF, 0x00C00000, 0x000000C0, 0x0000C000, 0x0000C0C0, 0x00C000C0, 0x00C0C000, 0x00C0C0C0,
    0x00FF8000, 0x00800000, 0x00000080, 0x00008000, 0x00008080, 0x00800080, 0x00808000, 0x00808080,
};

// Taps count on the edges too, so touching cells (no gap) both claim the
// shared line and the later one wins.
bool Inside(const RECT& r, CPoint p) {
  return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCustomPenDlg, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

CCustomPenDlg::CCustomPenDlg(CWnd* pParent) : CDialog(IDD_CUSTOMPEN, pParent) {
  m_pen = PenStyle{1, 0x00000000, 0};
  for (int i = 0; i < kPaletteSize; ++i) {
    m_palette[i] = PaletteCell{RECT{}, kPaletteColours[i]};
  }
}

BOOL CCustomPenDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CCustomPenDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) {
    m_pen.width = int(SendDlgItemMessage(IDC_WIDTH, TBM_GETPOS));
    m_pen.colour = m_crSelected;
    m_pen.marker = SendDlgItemMessage(IDC_MARKER, BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    return;
  }
  SendDlgItemMessage(IDC_WIDTH, TBM_SETRANGEMIN, FALSE, 1);
  SendDlgItemMessage(IDC_WIDTH, TBM_SETRANGEMAX, FALSE, kMaxWidth);
  SendDlgItemMessage(IDC_WIDTH, TBM_SETPOS, TRUE, m_pen.width > kMaxWidth ? kMaxWidth : m_pen.width);
  m_crSelected = m_pen.colour;
  LayOutPalette();
  SendDlgItemMessage(IDC_MARKER, BM_SETCHECK, m_pen.marker != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// A child's window rectangle is already in our client coordinates.
RECT CCustomPenDlg::ControlRect(int nID) const {
  RECT r{};
  if (CWnd* pControl = GetDlgItem(nID)) {
    pControl->GetWindowRect(&r);
  }
  return r;
}

// A centred grid of 8 x 3 cells, four fifths of the dialog wide, filling the
// height between the "Color:" and "Sample:" labels; all in integers.
void CCustomPenDlg::LayOutPalette() {
  RECT client{};
  GetClientRect(&client);
  const int w = client.right - client.left;
  const int gap = w / 100;
  const int gridWidth = 4 * w / 5;
  const int cellWidth = (gridWidth - 7 * gap) / 8;
  const int top0 = ControlRect(IDC_COLOUR_LABEL).bottom;
  const int cellHeight = (ControlRect(IDC_SAMPLE_LABEL).top - top0 - 2 * gap) / 3;
  const int x0 = (client.left + client.right - gridWidth) >> 1;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 8; ++column) {
      RECT& r = m_palette[8 * row + column].rect;
      r.left = x0 + column * (cellWidth + gap);
      r.top = top0 + row * (cellHeight + gap);
      r.right = r.left + cellWidth;
      r.bottom = r.top + cellHeight;
    }
  }
}

RECT CCustomPenDlg::SampleArea() const {
  RECT area = m_rcSample;
  for (const PaletteCell& cell : m_palette) {
    area.top = std::max<LONG>(area.top, cell.rect.bottom + 2);
  }
  area.top = std::min(area.top, area.bottom);
  return area;
}

void CCustomPenDlg::OnPaint() {
  CPaintDC dc(this);
  // The sample lies as far below its label as the label is high.
  const RECT label = ControlRect(IDC_SAMPLE_LABEL);
  const int lineY = 2 * label.bottom - label.top;
  m_rcSample = RECT{label.left, lineY - kMaxWidth, label.right, lineY + kMaxWidth};
  const RECT area = SampleArea();
  dc.FillSolidRect(&area, 0x00FFFFFF);

  // The round ends of a wide line reach past the sample; kept inside it, no
  // earlier line leaves them beside the white.
  const int width = int(SendDlgItemMessage(IDC_WIDTH, TBM_GETPOS));
  HPEN pen = CreatePen(PS_SOLID, width, m_crSelected);
  {
    ClipRectGuard clip(dc.GetSafeHdc(), area);
    SelectObjectGuard select(dc.GetSafeHdc(), pen);
    dc.MoveTo(m_rcSample.left, lineY);
    dc.LineTo(m_rcSample.right, lineY);
  }
  DeleteObject(pen);

  // Every cell framed, so that the white one shows on a white dialog too.
  for (const PaletteCell& cell : m_palette) {
    const RECT& r = cell.rect;
    dc.FillSolidRect(r.left - 1, r.top - 1, r.right - r.left + 2, r.bottom - r.top + 2, kCellEdge);
    dc.FillSolidRect(&r, cell.colour);
  }
}

void CCustomPenDlg::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
  m_bTracking = TRUE;
  for (const PaletteCell& cell : m_palette) {
    if (Inside(cell.rect, point)) {
      m_crSelected = cell.colour;
    }
  }
  Invalidate(FALSE);
}

// Dragging across the sample sets the width to twice the distance from the
// line, so the line looks as thick as the drag is far.
void CCustomPenDlg::OnMouseMove(UINT /*nFlags*/, CPoint point) {
  if (m_bTracking && Inside(SampleArea(), point)) {
    int width = std::abs(2 * point.y - m_rcSample.top - m_rcSample.bottom);
    if (width == 0) {
      width = 1;
    }
    SendDlgItemMessage(IDC_WIDTH, TBM_SETPOS, TRUE, width);
    Invalidate(FALSE);
  }
  Default();
}

void CCustomPenDlg::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
  m_bTracking = FALSE;
  Default();
}

void CCustomPenDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  Invalidate(FALSE);
  CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void InstallCustomPenPrompt() {
  SetCustomPenPrompt([](PenStyle& pen) {
    CCustomPenDlg dialog(nullptr);
    *dialog.GetPen() = pen;
    dialog.DoModal();
    pen = *dialog.GetPen();
  });
}
