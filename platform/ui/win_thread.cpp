/*
 * Keeps the thread object constructed last as the current one and runs its message loop.
 */
#include "platform/ui/win_thread.h"

#include "platform/ui/message_loop.h"

namespace {
CWinThread* g_pThread = nullptr;
}

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() {
  g_pThread = this;
  AfxSetAppCmdTarget(this);
}

CWinThread::~CWinThread() {
  // An older object that is destroyed leaves a newer one in place.
  if (g_pThread == this) g_pThread = nullptr;
  if (AfxGetAppCmdTarget() == this) AfxSetAppCmdTarget(nullptr);
}

int CWinThread::Run() {
  const int nCode = AfxRunMessageLoop();
  // Its return value is dropped; the loop's code is the result.
  ExitInstance();
  return nCode;
}

CWinThread* AfxGetThread() { return g_pThread; }

CWnd* AfxGetMainWnd() { return g_pThread != nullptr ? g_pThread->GetMainWnd() : nullptr; }
