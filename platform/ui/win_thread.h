// The user-interface thread: its main window and its message loop. The
// application class derives from it; constructing one makes it the current
// thread object and the target of application commands.
#pragma once

#include "platform/ui/cmd_target.h"

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread();
  ~CWinThread() override;

  virtual BOOL InitInstance() { return FALSE; }
  // Runs the message loop until PostQuitMessage; returns its exit code.
  virtual int Run();
  virtual int ExitInstance() { return 0; }
  virtual CWnd* GetMainWnd() { return m_pMainWnd; }

  // Closing and destroying this window ends the message loop.
  CWnd* m_pMainWnd = nullptr;
};

CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
