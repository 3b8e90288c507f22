// Windows: a CWnd is a window object; its HWND is the object itself while the
// window exists (m_hWnd == this) and null before Create and after
// DestroyWindow. Every window is shown through a Qt widget (wnd_host.h) and
// owns a 32-bit pixel surface of its client size on which its DCs draw.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/pixel_surface.h"
#include "platform/ui/cmd_target.h"

class CDC;
class CFrameWnd;
class CMenu;
class QWidget;
struct CCreateContext;
struct WndState;

using LPCTSTR = LPCWSTR;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;
inline constexpr UINT SIF_RANGE = 0x1;
inline constexpr UINT SIF_PAGE = 0x2;
inline constexpr UINT SIF_POS = 0x4;
inline constexpr UINT SIF_TRACKPOS = 0x10;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)

 public:
  CWnd();
  // Destroys a window that still exists (without the derived class's
  // WM_DESTROY handling, which is gone by then).
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  static CWnd* FromHandle(HWND hWnd) { return hWnd; }

  // Creation: PreCreateWindow, the Qt widget, WM_CREATE (lpCreateParams =
  // pContext; -1 destroys the window again and Create returns FALSE), then
  // WM_SIZE with the client size, then showing when WS_VISIBLE is set.
  // A window without WS_CHILD is top-level; rect is then in screen pixels.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                      const RECT& rect, CWnd* pParentWnd, UINT nID,
                      CCreateContext* pContext = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // WM_DESTROY to this window, then its children, then PostNcDestroy. The
  // main window's destruction posts the quit message.
  virtual BOOL DestroyWindow();

  // Messages. SendMessage runs the window procedure at once; PostMessage
  // queues the message (dropped if the window is destroyed before it runs).
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // WM_COMMAND: OnCmdMsg with the id in the low word of wParam.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY: the ON_NOTIFY entry for the code and control id of the header.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Seen by the window that has the keyboard and then by each of its parents
  // before the key message is sent; TRUE swallows the message.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // The default handling of the message being handled right now.
  LRESULT Default();

  // Geometry. Client coordinates start at (0, 0); window rectangles are in
  // screen pixels for top-level windows and in the parent's client
  // coordinates for children.
  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  void SetWindowText(LPCTSTR lpszString);
  std::u16string GetWindowText() const;
  DWORD GetStyle() const;

  CWnd* GetParent() const;
  // The nearest frame among the parents; null for none.
  CFrameWnd* GetParentFrame() const;
  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;
  void SetDlgCtrlID(int nID);
  CWnd* SetFocus();
  static CWnd* GetFocus();

  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* pMenu);  // not owned

  // Painting. The update region is kept as one box.
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void Invalidate(BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) const;
  // Paints the pending update region now (WM_PAINT), if there is one.
  void UpdateWindow();
  // Moves the client pixels by (dx, dy) and invalidates, with erasing, the
  // band that the move uncovered.
  void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);

  // A DC on the client area that draws on the surface at once; ReleaseDC puts
  // what it drew on the screen.
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);

  // Timers post WM_TIMER with the id every nElapse ms; setting a running id
  // again restarts it with the new period. lpfnTimer is not supported (null).
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // The window's own scroll bars (real Qt scroll bars at the right and bottom
  // edges; the client area shrinks while one is shown). The limit is the
  // highest position: nMax - nPage + 1, never below nMin.
  int SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
  int GetScrollPos(int nBar) const;
  int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);  // limited to the range
  int GetScrollLimit(int nBar) const;
  void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
  BOOL IsScrollBarVisible(int nBar) const;

  // The Qt widget behind the window, for framework code that places Qt
  // controls in it (dialogs, lists); null while no window exists.
  QWidget* GetHostWidget() const;

  // Test hooks.
  const PixelSurface& Surface() const;
  // The client surface at the screen's device pixel ratio from now on: its
  // DCs keep client units, each of them that many surface pixels. Moved to a
  // screen of another ratio the window is sized and painted again.
  void UseDevicePixels();
  double DevicePixelRatio() const;
  // The client rectangles handed to the screen since the last clear: what
  // ReleaseDC and the paints asked Qt to repaint.
  const std::vector<RECT>& ScreenUpdatesForTesting() const;
  void ClearScreenUpdatesForTesting();
  // The period of a running timer, 0 when the id is not running.
  UINT TimerPeriodForTesting(UINT_PTR nIDEvent) const;

 protected:
  // Message handlers with their default handling.
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnSetFocus(CWnd* pOldWnd);
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  void OnClose();
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void OnTimer(UINT_PTR nIDEvent);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);

  // Called after the window is gone; views and frames delete themselves here.
  virtual void PostNcDestroy() {}

  DECLARE_MESSAGE_MAP()

 private:
  friend struct WndState;
  friend class WndHost;
  friend WndState* StateOf(const CWnd* pWnd);
  std::unique_ptr<WndState> m_pState;
  std::shared_ptr<bool> m_pAlive;  // false once the object is gone
};

// Handle forms of the window calls.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);
BOOL GetClientRect(HWND hWnd, RECT* lpRect);
BOOL GetWindowRect(HWND hWnd, RECT* lpRect);
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL DestroyWindow(HWND hWnd);
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer);
BOOL KillTimer(HWND hWnd, UINT_PTR nIDEvent);
// A DC on the client area of hWnd. GetWindowDC(nullptr) (and GetDC(nullptr))
// is the screen's DC: its clip box is the screen (screen.h).
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
HWND GetParent(HWND hWnd);
HWND SetFocus(HWND hWnd);
HWND GetFocus();
