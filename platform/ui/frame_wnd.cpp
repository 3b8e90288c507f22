/*
 * Implements a frame window that keeps its command bars at the top and its view below them.
 * LoadFrame creates the window, which leads through OnCreate and OnCreateClient to a view of the
 * class named in the creation context. InitialUpdateFrame then makes that pane the active view,
 * lays out the window and shows it. From then on m_pViewActive steers the focus, the routing of
 * commands and the question whether the window may close.
 */
#include "platform/ui/frame_wnd.h"

#include <QString>
#include <algorithm>

#include "platform/ui/bitmap_icon.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/document.h"
#include "platform/ui/screen.h"
#include "platform/ui/view.h"
#include "platform/ui/win_thread.h"
#include "platform/ui/wnd_host.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

// One resource id serves the title, the accelerators and the icon. None of them is required: only
// a failed Create makes this return FALSE.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
  std::u16string title;
  if (const std::string* text = FindStringResource(nIDResource)) {
    // Only the text before the first newline becomes the title; without a newline, find gives npos
    // and substr takes it all.
    const std::string firstLine = text->substr(0, text->find('\n'));
    title = QString::fromStdString(firstLine).toStdU16String();
  }
  LoadAccelTable(nIDResource);
  // A portrait window no larger than the screen.
  const SIZE screen = GetScreenSize();
  const CRect rect(0, 0, std::min<LONG>(480, screen.cx), std::min<LONG>(640, screen.cy));
  if (!Create(nullptr, title.c_str(), dwDefaultStyle & ~WS_CHILD, rect, pParentWnd, 0, pContext)) return FALSE;
  // The icon of the same id, with all its sizes, for the title bar and the
  // task bar.
  if (const QIcon icon = IconFromResource(nIDResource); !icon.isNull()) GetHostWidget()->setWindowIcon(icon);
  return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  return CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource) {
  m_hAccelTable = LoadAccelerators(AfxGetResourceHandle(), nIDResource);
  return m_hAccelTable != nullptr ? TRUE : FALSE;
}

// The context arrives as the window's creation parameter. Returning -1 makes the creation fail, so
// a view that cannot be made also fails the frame.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (!OnCreateClient(lpCreateStruct, pContext)) return -1;
  return 0;
}

// A missing context or view class counts as success: the frame then starts without a view.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
    if (CreateView(pContext, AFX_IDW_PANE_FIRST) == nullptr) return FALSE;
  }
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) return nullptr;
  CObject* pObject = pContext->m_pNewViewClass->CreateObject();
  // The cast gives null both for a class that is not a window and for no object at all; the delete
  // below frees the first and does nothing for the second.
  auto* pView = dynamic_cast<CWnd*>(pObject);
  if (pView == nullptr) {
    delete pObject;
    return nullptr;
  }
  CRect rc;
  GetClientRect(&rc);
  // A view that fails to create deletes itself.
  if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, rc, this, nID, pContext)) return nullptr;
  RecalcLayout();
  return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL) {
  m_pViewActive = pViewNew;
  if (pViewNew != nullptr && pViewNew->m_hWnd != nullptr) pViewNew->SetFocus();
}

CDocument* CFrameWnd::GetActiveDocument() {
  return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
  // A view that is already active is kept. Otherwise the pane that CreateView made under this id
  // is looked up, and the view is prepared before the window becomes visible.
  if (m_pViewActive == nullptr) {
    SetActiveView(dynamic_cast<CView*>(GetDlgItem(int(AFX_IDW_PANE_FIRST))), FALSE);
  }
  RecalcLayout();
  if (m_pViewActive != nullptr) m_pViewActive->OnInitialUpdate();
  if (bMakeVisible) ShowWindow(SW_SHOW);
}

void CFrameWnd::RecalcLayout(BOOL) {
  QWidget* host = GetHostWidget();
  if (host == nullptr) return;
  CRect rc;
  GetClientRect(&rc);
  std::vector<CWnd*> bars;
  std::vector<CWnd*> panes;
  for (QObject* o : host->children()) {
    auto* child = dynamic_cast<WndHost*>(o);
    // Hidden children are left out, so a hidden bar takes no room.
    if (child == nullptr || child->Wnd() == nullptr || !child->Wnd()->IsWindowVisible()) continue;
    if (dynamic_cast<CCeCommandBar*>(child->Wnd()) != nullptr) {
      bars.push_back(child->Wnd());
    } else {
      panes.push_back(child->Wnd());
    }
  }
  int y = rc.top;
  // Bars are stacked from the top and each pane gets the rest. In a client area 640 high, bars of
  // 26 and 24 leave y at 50 and a pane height of 590; a negative rest becomes 0.
  for (CWnd* bar : bars) {
    const int cy = static_cast<CCeCommandBar*>(bar)->GetBarHeight(rc.Width());
    bar->MoveWindow(rc.left, y, rc.Width(), cy, TRUE);
    y += cy;
  }
  for (CWnd* pane : panes) pane->MoveWindow(rc.left, y, rc.Width(), std::max<int>(rc.bottom - y, 0), TRUE);
}

// The active view is tried first, then the frame, then the application; the first to handle the
// command ends the search.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CCmdTarget* pApp = AfxGetAppCmdTarget();
  return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) ? TRUE : FALSE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // Accelerators come before the base class, so a key they take goes no further.
  if (pMsg->message == WM_KEYDOWN && m_hAccelTable != nullptr &&
      TranslateAccelerator(this, m_hAccelTable, pMsg)) {
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::OnClose() {
  CDocument* pDocument = GetActiveDocument();
  // A FALSE answer leaves the window open; without an active document it closes unasked.
  if (pDocument != nullptr && !pDocument->CanCloseFrame(this)) return;
  DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  // The frame hands the focus on to its view, so that keys reach the view after the frame is
  // activated.
  if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr) {
    m_pViewActive->SetFocus();
  } else {
    CWnd::OnSetFocus(pOldWnd);
  }
}

// The frame deletes itself, so it must be created with new, and nothing may use it after
// DestroyWindow, the last step of OnClose.
void CFrameWnd::PostNcDestroy() { delete this; }
