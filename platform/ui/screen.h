// The screen the windows live on. Its size is the primary screen's, unless a
// test chooses one (SetScreenSizeForTesting) or the environment variable
// SCRIVLET_SCREEN=WxH names one.
#pragma once

#include "platform/core/types.h"

SIZE GetScreenSize();
// (0, 0) goes back to the real screen.
void SetScreenSizeForTesting(SIZE size);
// True when a test or the environment chose the screen size.
bool IsScreenSizeChosen();

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
int GetSystemMetrics(int nIndex);
