// SIGTERM and SIGHUP (the desktop session ending, a kill) reach the window
// program as a call on its UI thread, so it can finish what must not be
// lost before it goes.
#pragma once

#include <functional>

// onSignal runs on the UI thread with the signal's number; when it returns,
// the process ends by that signal. Installed once; later calls replace the
// function.
void HandleSessionEndSignals(std::function<void(int)> onSignal);
