// The view's marks live on its frame: the command bar's buttons and the
// frame's menu. A view without a frame (or a frame without a bar) has none.
#include "platform/ui/command_bar.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/menu.h"
#include "view/scrivlet_view.h"

void CScrivletView::CheckFrameButton(UINT nID, BOOL bPressed) {
  CFrameWnd* pFrame = GetParentFrame();
  CCeCommandBar* pBar = pFrame != nullptr ? pFrame->GetCommandBar() : nullptr;
  if (pBar != nullptr) {
    pBar->SendMessage(TB_CHECKBUTTON, nID, MAKELONG(bPressed ? 1 : 0, 0));
  }
}

void CScrivletView::CheckFrameMenuItem(UINT nID, bool bChecked) {
  CFrameWnd* pFrame = GetParentFrame();
  CMenu* pMenu = pFrame != nullptr ? pFrame->GetMenu() : nullptr;
  if (pMenu != nullptr) {
    pMenu->CheckMenuItem(nID, MF_BYCOMMAND | (bChecked ? MF_CHECKED : MF_UNCHECKED));
  }
}

void CScrivletView::EnableFrameMenuItem(UINT nID, bool bEnabled) {
  CFrameWnd* pFrame = GetParentFrame();
  CMenu* pMenu = pFrame != nullptr ? pFrame->GetMenu() : nullptr;
  if (pMenu != nullptr) {
    pMenu->EnableMenuItem(nID, MF_BYCOMMAND | (bEnabled ? MF_ENABLED : MF_GRAYED));
  }
}
