// The controls of dialog templates: child windows of the dialog that show a
// Qt widget and answer the control messages of their kind.
#pragma once

#include "platform/ui/dialog_template.h"
#include "platform/ui/wnd.h"

class QWidget;

// Trackbar messages (the position travels in lParam).
inline constexpr UINT TBM_GETPOS = WM_USER;
inline constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
inline constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
inline constexpr UINT TBM_SETPOS = WM_USER + 5;       // wParam: redraw
inline constexpr UINT TBM_SETRANGE = WM_USER + 6;     // lParam: MAKELPARAM(min, max)
inline constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;  // wParam: redraw
inline constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;  // wParam: redraw
// Trackbar codes of the WM_HSCROLL it sends to the dialog when moved.
inline constexpr UINT TB_THUMBPOSITION = 4;
inline constexpr UINT TB_THUMBTRACK = 5;
inline constexpr UINT TB_ENDTRACK = 8;

// Button messages and states.
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;  // wParam: BST_*
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;
inline constexpr WORD BN_CLICKED = 0;

class CDialogControl : public CWnd {
  DECLARE_DYNAMIC(CDialogControl)

 public:
  explicit CDialogControl(const DialogControlTemplate& control);
  ~CDialogControl() override;

  // rect in the dialog's client pixels; nFontPixels sizes the text.
  BOOL CreateControl(CWnd* pDialog, const RECT& rect, int nFontPixels);
  DialogControlKind Kind() const { return m_template.kind; }
  // The Qt widget inside, for tests that click it.
  QWidget* GetControlWidget() const { return m_pWidget; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy);
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()

 private:
  QWidget* MakeWidget(QWidget* pParent, int nFontPixels);
  void SendToDialog(UINT message, WPARAM wParam);

  DialogControlTemplate m_template;
  QWidget* m_pWidget = nullptr;  // owned by the host widget
  bool m_bSettingPosition = false;
};
