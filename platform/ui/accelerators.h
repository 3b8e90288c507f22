// Accelerator tables: key combinations that become WM_COMMAND.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/resources.h"

struct AcceleratorTable {
  std::vector<ACCEL> entries;
};
using HACCEL = const AcceleratorTable*;

// The table registered under nID; null when there is none. Tables live until
// the resources are cleared.
HACCEL LoadAccelerators(HINSTANCE hInstance, UINT nID);

// When pMsg is a WM_KEYDOWN that matches an entry (the key with exactly the
// entry's Ctrl, Shift and Alt state at the time of the key press), sends
// WM_COMMAND with the entry's command to hWnd and returns nonzero.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, const MSG* pMsg);

// How a menu shows the key: "Ctrl+Shift+Z", "Ctrl++", "F11".
std::string AcceleratorText(const ACCEL& accel);
// The text of the first entry for command nID; empty when no key gives it.
std::string AcceleratorTextFor(HACCEL hAccTable, UINT nID);

// The modifier state that key messages are judged by. The Qt host sets it
// from each key event; tests set it before sending a key message.
struct KeyModifiers {
  bool bControl = false;
  bool bShift = false;
  bool bAlt = false;
};
void SetCurrentKeyModifiers(KeyModifiers modifiers);
KeyModifiers GetCurrentKeyModifiers();
