// The main window opens with the client size it had when it was last closed,
// or the first time a portrait 480 x 640, on a screen larger than 1024 x 768
// two thirds of the screen's height in the paper's 3:4. The size is kept in
// the profile, section "Window". No size goes beyond the screen.
#pragma once

#include "platform/core/types.h"

class CWinApp;
class CWnd;

inline constexpr SIZE kFirstClientSize{480, 640};

SIZE FirstClientSize(SIZE screen);
SIZE LoadMainClientSize(CWinApp& app);
void SaveMainClientSize(CWinApp& app, SIZE size);
// Moves the window so that its client area gets the given size, or as much
// of it as the screen holds with room for the window's title bar.
void SetClientSize(CWnd& wnd, SIZE size);
