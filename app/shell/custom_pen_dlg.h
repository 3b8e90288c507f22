// The custom pen dialog: a width from 1 to 64 on a slider or by dragging
// across the sample line, one of 24 palette colours, and the marker flag.
#pragma once

#include "model/geometry.h"
#include "platform/ui/dialog.h"

struct PaletteCell {
  RECT rect;  // client coordinates of the dialog, edges inclusive for taps
  COLORREF colour;
};

class CCustomPenDlg : public CDialog {
 public:
  static constexpr int kPaletteSize = 24;
  static constexpr int IDC_WIDTH = 1000;
  static constexpr int IDC_SAMPLE_LABEL = 1003;
  static constexpr int IDC_COLOUR_LABEL = 1010;
  static constexpr int IDC_MARKER = 1011;

  explicit CCustomPenDlg(CWnd* pParent = nullptr);

  // The pen going in before DoModal and, after OK, the pen chosen.
  PenStyle* GetPen() { return &m_pen; }
  BOOL OnInitDialog() override;

  PenStyle m_pen;
  COLORREF m_crSelected = 0;
  PaletteCell m_palette[kPaletteSize];
  BOOL m_bTracking = FALSE;
  RECT m_rcSample{};
  // The part of the sample below the palette: where it is painted and where
  // a drag sets the width. On a small screen the sample reaches up into the
  // palette, and a tap on a colour must not also set a width.
  RECT SampleArea() const;
  static constexpr COLORREF kCellEdge = 0x00606060;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPaint();
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

  DECLARE_MESSAGE_MAP()

 private:
  void LayOutPalette();
  RECT ControlRect(int nID) const;
};

// Lets the note view's Custom pen command run this dialog (the view sits below
// the application layer and cannot name it).
void InstallCustomPenPrompt();
