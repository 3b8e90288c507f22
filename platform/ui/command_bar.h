// The command bar at the top of a frame: the shared New button, one drop-down
// button per submenu of its menu bar, the image buttons of its toolbar and an
// optional OK button.
//
// Tooltips (TB_SETTOOLTIPS): the first string belongs to the shared New
// button, whether or not the bar shows it; the image buttons take the last
// strings of the array in order, aligned at its end, so with nine strings and
// five image buttons the buttons get strings 4 to 8. Strings in between stay
// unused; menu buttons show their captions instead.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/menu.h"
#include "platform/ui/wnd.h"

class QMenu;
class QToolButton;

class CCeCommandBar : public CWnd {
  DECLARE_DYNAMIC(CCeCommandBar)

 public:
  CCeCommandBar();
  ~CCeCommandBar() override;

  // Set before Create: keeps the shared New button (command ID_FILE_NEW) as
  // the first button of the bar.
  BOOL m_bShowSharedNewButton = FALSE;

  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
              UINT nID = AFX_IDW_TOOLBAR);
  // Loads menu resource nMenuID; its submenus become drop-down buttons
  // captioned without '&', inserted at button position iButton among the
  // menu buttons. The loaded menu becomes the owner frame's menu.
  BOOL InsertMenuBar(UINT nMenuID, int iButton = 0);
  // Image buttons from toolbar resource nID and the bitmap of the same id;
  // each button is 7 pixels wider and higher than its image.
  BOOL LoadToolBar(UINT nID);
  BOOL AddAdornments(DWORD dwFlags = 0);
  void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
  DWORD GetBarStyle() const { return m_dwBarStyle; }

  CMenu* GetMenuBar() const { return m_pMenu.get(); }
  // The height the frame gives the bar: its tallest button, once for each
  // row the buttons need at the bar's width (or at cxBar pixels).
  int GetBarHeight() const;
  int GetBarHeight(int cxBar) const;
  // An OK button at the right end that sends WM_COMMAND IDOK to the frame.
  void ShowDoneButton(BOOL bShow);

  // Test hooks.
  struct ButtonInfo {
    UINT nID = 0;
    std::string caption;   // menu buttons, New, OK
    std::string tooltip;
    bool bMenu = false;
    bool bSeparator = false;
    bool bPressed = false;
    int cx = 0;            // button size, pixels
    int cy = 0;
  };
  std::vector<ButtonInfo> ButtonsForTesting() const;
  bool IsButtonPressed(UINT nID) const;
  // Sends the command of the button as a click would.
  bool ClickButtonForTesting(UINT nID);

 protected:
  // TB_CHECKBUTTON (wParam id, LOWORD(lParam) pressed), TB_ISBUTTONCHECKED,
  // TB_BUTTONCOUNT, TB_SETTOOLTIPS (wParam count, lParam LPCWSTR array).
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy();
  void OnSize(UINT nType, int cx, int cy);

  DECLARE_MESSAGE_MAP()

 private:
  void SendCommand(UINT nID);
  QToolButton* MakeButton(UINT nID, const std::string& caption);
  void FillPopup(QMenu* popup, CMenu* pMenu);
  std::string ItemTextWithKey(const CMenu::Item& item) const;
  void ApplyTooltips();
  // Where the buttons go at a bar width; defined with the layout.
  struct Arrangement;
  Arrangement Arrange(int cxBar) const;
  int RowHeight() const;
  void LayOut();

  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
  std::unique_ptr<CMenu> m_pMenu;
  DWORD m_dwBarStyle = 0;
};

// Shows or hides a command bar (its frame lays out again).
BOOL CommandBar_Show(HWND hwndCB, BOOL fShow);
BOOL CommandBar_IsVisible(HWND hwndCB);
HMENU CommandBar_GetMenu(HWND hwndCB, int iButton);

// The shell's OK button of a full-screen view: shown on the command bar of the
// frame of hwndRequester.
inline constexpr DWORD SHDB_SHOW = 0x0001;
inline constexpr DWORD SHDB_HIDE = 0x0002;
BOOL SHDoneButton(HWND hwndRequester, DWORD dwState);
