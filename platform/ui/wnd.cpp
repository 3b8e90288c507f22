/*
 * Gives a CWnd its Qt host widget and carries messages to the handlers. Create fills the state,
 * makes the host and sends WM_CREATE; DestroyWindow sends WM_DESTROY, ends the children, drops the
 * host and resets the state. A sent message goes through WindowProc to OnWndMsg, which searches
 * the message map, and an unhandled one ends in DefWindowProc. A handler may destroy the window or
 * even delete the object, which limits what may be touched after a send.
 */
#include "platform/ui/wnd.h"

#include <QApplication>
#include <QTimer>

#include "platform/ui/frame_wnd.h"
#include "platform/ui/full_screen.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/win_thread.h"
#include "platform/ui/wnd_host.h"
#include "platform/ui/wnd_state.h"

namespace {
// Scopes nest, so this is a count: a flag would be cleared when an inner scope ends while the
// outer one is still running.
int g_nDispatchDepth = 0;
}

DispatchScope::DispatchScope() { ++g_nDispatchDepth; }
DispatchScope::~DispatchScope() { --g_nDispatchDepth; }
bool DispatchScope::Inside() { return g_nDispatchDepth > 0; }

WndState* StateOf(const CWnd* pWnd) { return pWnd->m_pState.get(); }

CWnd* WndFromWidget(QWidget* w) {
  // Climbs to the nearest host, so a plain Qt widget inside a window maps to that window.
  for (; w != nullptr; w = w->parentWidget()) {
    if (auto* host = dynamic_cast<WndHost*>(w)) return host->Wnd();
  }
  return nullptr;
}

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() : m_pState(std::make_unique<WndState>(this)), m_pAlive(std::make_shared<bool>(true)) {}

CWnd::~CWnd() {
  // The derived parts are already gone here, so virtual calls reach the versions of CWnd. A
  // derived OnDestroy does not run, and neither does a PostNcDestroy that would delete the object
  // a second time.
  if (m_hWnd != nullptr) DestroyWindow();
  *m_pAlive = false;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  if (m_hWnd != nullptr) return FALSE;
  AfxEnsureQtApplication();
  CREATESTRUCT cs;
  cs.lpCreateParams = pContext;
  cs.hwndParent = pParentWnd;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.style = LONG(dwStyle);
  cs.lpszName = lpszWindowName;
  cs.lpszClass = lpszClassName;
  if (!PreCreateWindow(cs)) return FALSE;

  // Style and parent are read back from cs because PreCreateWindow may have changed them.
  const DWORD style = DWORD(cs.style);
  CWnd* pParent = cs.hwndParent;
  if ((style & WS_CHILD) != 0 && (pParent == nullptr || pParent->m_hWnd == nullptr)) return FALSE;

  WndState& s = *m_pState;
  // Nothing of an earlier window of this object may remain. The assignment replaces the contents
  // in place, so the reference s stays valid.
  s = WndState(this);
  s.dwStyle = style;
  s.nID = int(nID);
  s.pParent = pParent;
  if (cs.lpszName != nullptr) s.strText = cs.lpszName;
  QWidget* parentWidget = (style & WS_CHILD) != 0 ? pParent->GetHostWidget() : nullptr;
  s.pHost = new WndHost(this, parentWidget);
  // A top-level window with a parent is owned by it: the window manager keeps
  // it above its owner.
  if ((style & WS_CHILD) == 0 && pParent != nullptr && pParent->m_hWnd != nullptr) {
    s.pHost->setParent(pParent->GetHostWidget()->window(), Qt::Dialog);
  }
  if (!s.strText.empty()) s.pHost->setWindowTitle(QString::fromStdU16String(s.strText));
  s.pHost->setGeometry(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
  // The handle is the object itself. It must be set before WM_CREATE, since SendMessage returns 0
  // at once for a window without one.
  m_hWnd = this;
  s.ResizeSurface(s.ClientSize());

  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();  // may delete this
    return FALSE;
  }
  s.bCreated = true;
  s.Relayout();
  if ((style & WS_VISIBLE) != 0) s.pHost->show();
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  WndState& s = *m_pState;
  // Sent while the host and the children still exist, so a handler can use them; a parent hears of
  // it before its children do.
  SendMessage(WM_DESTROY);

  // Collected first, because destroying a child changes the list being walked.
  std::vector<CWnd*> children;
  for (QObject* o : s.pHost->children()) {
    if (auto* host = dynamic_cast<WndHost*>(o); host != nullptr && host->Wnd() != nullptr) {
      children.push_back(host->Wnd());
    }
  }
  for (CWnd* child : children) child->DestroyWindow();

  WndHost* host = s.pHost;
  host->Detach();
  host->hide();
  for (auto& [id, timer] : s.timers) (void)id, timer->stop();
  s.timers.clear();  // the timers are the host's children
  // Inside a dispatch, an event of this very host may still be on the call stack, so its deletion
  // waits for the event loop. Clearing the parent takes it out of the parent's children at once.
  if (DispatchScope::Inside()) {
    host->setParent(nullptr);
    host->deleteLater();
  } else {
    delete host;
  }
  s = WndState(this);
  m_hWnd = nullptr;
  ForgetFullScreenWindow(this);

  if (CWinThread* pThread = AfxGetThread(); pThread != nullptr && pThread->m_pMainWnd == this) {
    pThread->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
  // Comes last, when the state is reset and the main window is forgotten; no member may be used
  // after it.
  PostNcDestroy();  // may delete this
  return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hWnd == nullptr) return 0;
  // Sends can nest. The outer message is restored afterwards, so that Default called after an
  // inner send still acts on the outer one.
  const MSG previous = m_pState->current;
  m_pState->current = MSG{this, message, wParam, lParam};
  // The handler may destroy the window and delete this object.
  const std::shared_ptr<bool> alive = m_pAlive;
  const LRESULT result = WindowProc(message, wParam, lParam);
  // The local copy of the flag outlives the object, so it can be asked even after a delete. If
  // only the window went, the state has been reset and is left alone.
  if (*alive && m_hWnd != nullptr) m_pState->current = previous;
  return result;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hWnd == nullptr) return FALSE;
  // Qt's queue owns the event from here on and drops it if the host is deleted first.
  QCoreApplication::postEvent(m_pState->pHost, new PostedMessageEvent(message, wParam, lParam));
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Commands go through OnCmdMsg, so that an override can pass them on, as a view does to its
  // document. Notifications are looked up by code and control id, other messages by number alone.
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, pResult);
  const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), message, 0, 0);
  if (pEntry == nullptr) return FALSE;
  *pResult = pEntry->pfn(this, wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
  // The command id is the low word of wParam; the high word is ignored.
  return OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (pHeader == nullptr) return FALSE;
  const AFX_MSGMAP_ENTRY* pEntry =
      AfxFindMessageEntry(GetMessageMap(), WM_NOTIFY, pHeader->code, UINT(pHeader->idFrom));
  // Returning FALSE sends the notification on to DefWindowProc.
  if (pEntry == nullptr) return FALSE;
  *pResult = pEntry->pfn(this, 0, lParam);
  return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      // Closing is destroying by default; a handler that wants to keep the window must not pass
      // WM_CLOSE on.
      DestroyWindow();
      return 0;
    case WM_PAINT:
      // Nobody draws: the region is validated (and erased when asked).
      ValidateRect(nullptr);
      return 0;
    default:
      return 0;
  }
}

LRESULT CWnd::Default() {
  // Copied, because default handling may destroy the window and reset the stored message.
  const MSG msg = m_pState->current;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// The base handlers give each message its own default handling, whatever
// message is being handled when a derived handler calls them.
int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnDestroy() {}
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnPaint() { DefWindowProc(WM_PAINT, 0, 0); }
void CWnd::OnClose() { DefWindowProc(WM_CLOSE, 0, 0); }
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKeyUp(UINT, UINT, UINT) {}

QWidget* CWnd::GetHostWidget() const { return m_pState->pHost; }

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null handle gives 0 instead of a call through a null pointer.
  return hWnd != nullptr ? hWnd->SendMessage(message, wParam, lParam) : 0;
}
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return hWnd != nullptr ? hWnd->PostMessage(message, wParam, lParam) : FALSE;
}
BOOL DestroyWindow(HWND hWnd) { return hWnd != nullptr ? hWnd->DestroyWindow() : FALSE; }
