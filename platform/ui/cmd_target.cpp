/*
 * Finds and runs command handlers by walking a chain of message maps from the derived class to its
 * bases, and keeps the application's wait cursor. The map defined here is empty and has no base,
 * so a chain that reaches it ends there. The wait cursor is one depth count shared by all objects:
 * the first Begin sets Qt's override cursor and the matching last End removes it.
 */
#include "platform/ui/cmd_target.h"

#include <QApplication>
#include <QCursor>

namespace {

CCmdTarget* g_pAppCmdTarget = nullptr;
int g_nWaitCursorDepth = 0;

// A null pfn ends an entry list, so this list holds nothing but its end mark.
const AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, nullptr}};

}  // namespace

CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", int(sizeof(CCmdTarget)), nullptr,
                                             RUNTIME_CLASS(CObject)};
CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return RUNTIME_CLASS(CCmdTarget); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP map = {nullptr, &kNoEntries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode,
                                            UINT nID) {
  // A derived class's map is searched in full before its base's, so its handler takes precedence;
  // within a map the first match wins.
  for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->pfn != nullptr; ++p) {
      if (p->nMessage == nMessage && p->nCode == nCode && nID >= p->nID && nID <= p->nLastID) {
        return p;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*) {
  const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, UINT(nCode), nID);
  if (pEntry == nullptr) return FALSE;
  pEntry->pfn(this, nID, 0);
  return TRUE;
}

void CCmdTarget::BeginWaitCursor() {
  if (g_nWaitCursorDepth++ == 0 && QApplication::instance() != nullptr) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
}

void CCmdTarget::EndWaitCursor() {
  // An End without a Begin is ignored, which keeps the depth from going negative.
  if (g_nWaitCursorDepth == 0) return;
  if (--g_nWaitCursorDepth == 0 && QApplication::instance() != nullptr) {
    QApplication::restoreOverrideCursor();
  }
}

// Shows the wait cursor again after something (a message box) replaced it.
void CCmdTarget::RestoreWaitCursor() {
  // The cursor is set only when Qt has none, so the single restore at the last End is still
  // enough.
  if (g_nWaitCursorDepth > 0 && QApplication::instance() != nullptr &&
      QApplication::overrideCursor() == nullptr) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
}

int AfxWaitCursorDepthForTesting() { return g_nWaitCursorDepth; }

CCmdTarget* AfxGetAppCmdTarget() { return g_pAppCmdTarget; }
void AfxSetAppCmdTarget(CCmdTarget* pApp) { g_pAppCmdTarget = pApp; }
