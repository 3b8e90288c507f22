// The root of every object that receives commands through a message map.
#pragma once

#include "platform/ui/message_map.h"
#include "platform/ui/runtime_class.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Runs the handler of command nID from this object's message map chain.
  // pExtra and pHandlerInfo are unused and passed on unchanged by overrides.
  // TRUE when a handler ran.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

  // The wait cursor over the whole application; calls nest.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The application object, to which frames route the commands that nobody
// else handled; null until the application registers itself.
CCmdTarget* AfxGetAppCmdTarget();
void AfxSetAppCmdTarget(CCmdTarget* pApp);

// How many BeginWaitCursor calls are open, for tests.
int AfxWaitCursorDepthForTesting();
