// Full screen for a top-level window: the flags hide or show the task bar,
// the input-panel button and the start icon. Hiding the task bar makes the
// window a true full-screen window; showing it brings the window back to its
// normal state.
#pragma once

#include "platform/ui/wnd.h"

inline constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
inline constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
inline constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
inline constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
inline constexpr DWORD SHFS_SHOWSTARTICON = 0x0010;
inline constexpr DWORD SHFS_HIDESTARTICON = 0x0020;

BOOL SHFullScreen(HWND hwndRequester, DWORD dwState);
// Whether the last SHFullScreen on the window's top level hid the task bar.
bool IsFullScreenWindow(HWND hWnd);
// Called as a window is destroyed, so a later window is not taken for it.
void ForgetFullScreenWindow(HWND hWnd);
