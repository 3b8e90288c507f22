// The main window opens with the client size it had when it was last closed,
// or a portrait 480 x 640 the first time. The size is kept in the profile,
// section "Window".
#pragma once

#include "platform/core/types.h"

class CWinApp;
class CWnd;

inline constexpr SIZE kFirstClientSize{480, 640};

SIZE LoadMainClientSize(CWinApp& app);
void SaveMainClientSize(CWinApp& app, SIZE size);
// Moves the window so that its client area gets the given size.
void SetClientSize(CWnd& wnd, SIZE size);
