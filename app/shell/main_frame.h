// The program's one top-level window: hosts the document list or the note
// view and owns the command bar with its menus, toolbar and tooltips.
#pragma once

#include "platform/ui/command_bar.h"
#include "platform/ui/frame_wnd.h"

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  static constexpr int kToolTipCount = 11;

  CMainFrame();
  ~CMainFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  CCeCommandBar m_wndCommandBar;
  LPWSTR m_toolTips[kToolTipCount] = {};

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnDocListCommandBar(NMHDR* pNotifyStruct, LRESULT* pResult);

  DECLARE_MESSAGE_MAP()
};

// A copy of string resource nID (at most 255 characters) that the caller
// frees with delete[].
LPWSTR LoadResourceString(UINT nID);
