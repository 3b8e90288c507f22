/*
 * Turns key presses into WM_COMMAND messages by searching an accelerator table, and spells a
 * table's keys out as menu text. The modifier state sits in one file-wide variable, which has to
 * be set before a key message is translated, since the message itself is not asked about Ctrl,
 * Shift or Alt. Translation and text lookup both stop at the first matching entry, so the order of
 * a table matters.
 */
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
    // The modifiers must agree both ways: an entry for Ctrl+Z does not fire while Shift is held as
    // well.
    if (((a.fVirt & FCONTROL) != 0) != mods.bControl || ((a.fVirt & FSHIFT) != 0) != mods.bShift ||
        ((a.fVirt & FALT) != 0) != mods.bAlt) {
      continue;
    }
    // The high word 1 marks a command from an accelerator.
    hWnd->SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    // The key counts as used once the command is sent, whatever the handler returned.
    return 1;
  }
  return 0;
}

namespace {

std::string KeyName(WORD key) {
  // The virtual-key codes of letters and digits equal their ASCII capitals and digits, so the code
  // is its own text.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
  if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return "Num " + std::to_string(key - VK_NUMPAD0);
  switch (key) {
    case VK_OEM_PLUS: return "+";
    case VK_OEM_MINUS: return "-";
    case VK_ADD: return "Num +";
    case VK_SUBTRACT: return "Num -";
    case VK_DELETE: return "Del";
    case VK_INSERT: return "Ins";
    case VK_ESCAPE: return "Esc";
    case VK_RETURN: return "Enter";
    case VK_BACK: return "Backspace";
    case VK_TAB: return "Tab";
    case VK_SPACE: return "Space";
    case VK_HOME: return "Home";
    case VK_END: return "End";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDown";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    default: return {};
  }
}

}  // namespace

std::string AcceleratorText(const ACCEL& accel) {
  const std::string key = KeyName(accel.key);
  // A key without a name gives no text at all, not a bare "Ctrl+".
  if (key.empty()) return {};
  std::string text;
  if ((accel.fVirt & FCONTROL) != 0) text += "Ctrl+";
  if ((accel.fVirt & FALT) != 0) text += "Alt+";
  if ((accel.fVirt & FSHIFT) != 0) text += "Shift+";
  return text + key;
}

std::string AcceleratorTextFor(HACCEL hAccTable, UINT nID) {
  if (hAccTable == nullptr) return {};
  for (const ACCEL& a : hAccTable->entries) {
    if (a.cmd == nID && (a.fVirt & FVIRTKEY) != 0) return AcceleratorText(a);
  }
  return {};
}
