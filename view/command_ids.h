// Command identifiers shared by the menus, the toolbar, the accelerators, the
// string table and the message maps.
#pragma once

#include "platform/ui/messages.h"

// Each command needs its own number that fits in 16 bits, since WM_COMMAND carries the id in the
// low word of wParam. The numbers have gaps, such as 32772 to 32774, so they can't be walked as
// one range.
inline constexpr UINT ID_TOOLS_CUSTOMPEN = 32771;
inline constexpr UINT ID_VIEW_ZOOMIN = 32775;
inline constexpr UINT ID_VIEW_ZOOMOUT = 32776;
inline constexpr UINT ID_VIEW_ZOOM100 = 32777;
inline constexpr UINT ID_VIEW_ZOOM50 = 32778;
inline constexpr UINT ID_VIEW_ZOOM200 = 32779;
inline constexpr UINT ID_VIEW_FITWIDTH = 32780;
inline constexpr UINT ID_VIEW_FITHEIGHT = 32781;
inline constexpr UINT ID_VIEW_FITALL = 32782;
inline constexpr UINT ID_TOOLS_BLUEPEN = 32783;
inline constexpr UINT ID_TOOLS_REDPEN = 32784;
inline constexpr UINT ID_TOOLS_PENCIL = 32785;
inline constexpr UINT ID_TOOLS_AUTOSCROLL = 32786;
inline constexpr UINT ID_TOOLS_EXPORT = 32787;
inline constexpr UINT ID_EXPORT_SVG = 32788;
inline constexpr UINT ID_VIEW_FULLSCREEN = 32789;
inline constexpr UINT ID_TOOLS_PAPER = 32797;
inline constexpr UINT ID_TOOLS_PEN = 32798;
// The five paper ids are consecutive. A note with paper number 3 shows its mark at
// ID_PAPER_CHEQUERED, which is ID_PAPER_BLANK + 3 = 32802.
inline constexpr UINT ID_PAPER_BLANK = 32799;
inline constexpr UINT ID_PAPER_LINES = 32800;
inline constexpr UINT ID_PAPER_ELEMENTARY = 32801;
inline constexpr UINT ID_PAPER_CHEQUERED = 32802;
inline constexpr UINT ID_PAPER_QUADRILLED = 32803;
inline constexpr UINT ID_VIEW_DOUBLEBUFFER = 32804;
inline constexpr UINT ID_EDIT_ROTATELEFT = 32805;
inline constexpr UINT ID_EDIT_ROTATERIGHT = 32806;
inline constexpr UINT ID_TOOLS_YELLOWMARKER = 32807;
inline constexpr UINT ID_VIEW_READONLY = 32808;
inline constexpr UINT ID_APP_QUIT = 32809;
inline constexpr UINT ID_TOOLS_SAVE = 32810;
inline constexpr UINT ID_TOOLS_SELECT = 32811;
// Lies apart from the other fit commands, 32780 to 32782, so a range check over those does not
// cover it.
inline constexpr UINT ID_VIEW_FITSELECTION = 32812;
inline constexpr UINT ID_TOOLS_ERASER = 32813;
inline constexpr UINT ID_EDIT_ERASE = 32814;
// Fingers: "Write with touch" in the View menu.
inline constexpr UINT ID_VIEW_TOUCHWRITES = 32830;
inline constexpr UINT ID_EXPORT_PNG = 32840;
inline constexpr UINT ID_EXPORT_PDF = 32841;
// Smooth ink: antialiased strokes.
inline constexpr UINT ID_VIEW_SMOOTHINK = 32850;

// Timers of the note view, both ticking every 10 ms.
inline constexpr UINT TIMER_AUTO_SCROLL = 1;
// Must differ from TIMER_AUTO_SCROLL: setting a timer with an id already running in the same
// window replaces that timer.
inline constexpr UINT TIMER_KEY_SCROLL = 13;
// Also scales the auto-scroll options: the default delay of 100 ticks lasts 1000 ms.
inline constexpr UINT TIMER_PERIOD_MS = 10;
