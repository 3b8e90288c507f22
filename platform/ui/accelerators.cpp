#include "platform/ui/accelerators.h"

#include "platform/ui/wnd.h"

namespace {
KeyModifiers g_modifiers;
}

void SetCurrentKeyModifiers(KeyModifiers modifiers) { g_modifiers = modifiers; }
KeyModifiers GetCurrentKeyModifiers() { return g_modifiers; }

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, const MSG* pMsg) {
  if (hWnd == nullptr || hAccTable == nullptr || pMsg == nullptr || pMsg->message != WM_KEYDOWN) return 0;
  const KeyModifiers mods = g_modifiers;
  for (const ACCEL& a : hAccTable->entries) {
    if ((a.fVirt & FVIRTKEY) == 0 || a.key != pMsg->wParam) continue;
    if (((a.fVirt & FCONTROL) != 0) != mods.bControl || ((a.fVirt & FSHIFT) != 0) != mods.bShift ||
        ((a.fVirt & FALT) != 0) != mods.bAlt) {
      continue;
    }
    // The high word 1 marks a command from an accelerator.
    hWnd->SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}
