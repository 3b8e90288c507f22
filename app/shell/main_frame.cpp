/*
 * Builds the main window's command bar and gives the document list's own bar a menu and a tooltip.
 * OnCreate loads the tooltip texts into m_toolTips before it makes the bar, then adds menu,
 * buttons and tooltips in turn; a failing step returns -1, which makes the window's creation fail.
 * The frame owns the texts: both bars are handed the same array, and OnDestroy frees it.
 */
#include "app/shell/main_frame.h"

#include <algorithm>

#include "app/shell/resources.h"
#include "platform/ui/doc_list.h"
#include "platform/ui/resources.h"
#include "view/scrivlet_view.h"

namespace {

// The order counts, not the numbers: entry 0 is "New", the one text the document list's bar takes,
// and the last seven follow the buttons of NoteToolBar. That is why 65012 and 65013 (Select,
// Eraser) stand before 65010 and 65011 (Undo, Auto scroll).
constexpr UINT kToolTipIds[CMainFrame::kToolTipCount] = {65000, 65001, 65002, 65004, 65007, 65008,
                                                         65009, 65012, 65013, 65010, 65011};
constexpr DWORD kCommandBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;
constexpr DWORD kToolTipBarStyles = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED;

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_NOTIFY(DLN_CE_CREATE, AFX_IDW_DOCLIST, &CMainFrame::OnDocListCommandBar)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs); }

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) {
    return -1;
  }
  m_wndCommandBar.m_bShowSharedNewButton = TRUE;
  for (int i = 0; i < kToolTipCount; ++i) {
    m_toolTips[i] = LoadResourceString(kToolTipIds[i]);
  }
  if (!m_wndCommandBar.Create(this, kCommandBarStyle, AFX_IDW_TOOLBAR)) {
    return -1;
  }
  if (!m_wndCommandBar.InsertMenuBar(IDR_MAINFRAME)) {
    return -1;
  }
  m_wndCommandBar.AddAdornments();
  // Only the pictures differ, 32 x 32 or 16 x 15; both toolbars carry the same commands, so one
  // tooltip order fits both.
  const UINT toolbar = CScrivletView::IsHighResScreen() ? IDR_MAINFRAME : IDR_TOOLBAR_SMALL;
  if (!m_wndCommandBar.LoadToolBar(toolbar)) {
    return -1;
  }
  if (!m_wndCommandBar.SendMessage(TB_SETTOOLTIPS, kToolTipCount,
                                   reinterpret_cast<LPARAM>(m_toolTips))) {
    return -1;
  }
  m_wndCommandBar.SetBarStyle(m_wndCommandBar.GetBarStyle() | kToolTipBarStyles);
  return 0;
}

void CMainFrame::OnDestroy() {
  for (LPWSTR& tip : m_toolTips) {
    delete[] tip;
    tip = nullptr;
  }
  CFrameWnd::OnDestroy();
}

// The document list made a command bar of its own: it gets the list's menu
// and only the "New" tooltip.
void CMainFrame::OnDocListCommandBar(NMHDR* pNotifyStruct, LRESULT* pResult) {
  // The cast gives null when the sender is not a CCeDocList, and the bar is then left alone.
  auto* pList = dynamic_cast<CCeDocList*>(CWnd::FromHandle(pNotifyStruct->hwndFrom));
  if (pList != nullptr) {
    CCeCommandBar* pBar = pList->GetCommandBar();
    pBar->InsertMenuBar(IDM_DOCLIST);
    pBar->SendMessage(TB_SETTOOLTIPS, 1, reinterpret_cast<LPARAM>(m_toolTips));
  }
  // This class's map entry takes the notification before the base class sees it, so the handler in
  // CFrameWnd's map, if there is one, is looked up and called by hand. Without one, *pResult stays
  // as it came.
  const AFX_MSGMAP_ENTRY* pBase = AfxFindMessageEntry(CFrameWnd::GetThisMessageMap(), WM_NOTIFY,
                                                     pNotifyStruct->code, UINT(pNotifyStruct->idFrom));
  if (pBase != nullptr) {
    *pResult = pBase->pfn(this, 0, reinterpret_cast<LPARAM>(pNotifyStruct));
  }
}

LPWSTR LoadResourceString(UINT nID) {
  WCHAR buffer[256] = {};
  const int length = ::LoadString(nullptr, nID, buffer, 256);
  // The length leaves out the terminator, hence the + 1: "New" gives 3 and copies 4 characters. A
  // string that is not found gives 0 and so an empty copy, which must be freed as well.
  auto* copy = new WCHAR[length + 1];
  std::copy(buffer, buffer + length + 1, copy);
  return copy;
}
