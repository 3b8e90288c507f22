// A child program on a real X server. Its main starts the program the way a
// user starts it, with its settings and documents below the work folder
// named by the first argument, waits until the window system has exposed the
// window, and hands over to the child's RunShown.
#pragma once

#include <functional>

class CMainFrame;
class CScrivletView;
class QWidget;

// What the child does with the shown window; returns the child's exit
// status. Defined by each child.
int RunShown(CMainFrame& frame, CScrivletView& view, QWidget& host);

// Handles events until the condition holds or ms milliseconds have passed;
// false when the time ran out.
bool PumpUntil(const std::function<bool()>& done, int ms = 2000);
