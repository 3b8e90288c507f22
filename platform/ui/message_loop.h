// The message loop and the quit message.
#pragma once

#include "platform/core/types.h"

// Makes the Qt application object when none exists yet (tests and tools that
// have no main of their own call it before creating windows).
void AfxEnsureQtApplication();

// Ends the message loop with nExitCode once the messages queued before it have
// been handled. Posted before the loop runs, it ends the loop at its start.
void PostQuitMessage(int nExitCode);

// Runs the loop until the quit message; returns its exit code.
int AfxRunMessageLoop();

// Handles every queued message (posted messages, paints, timers that are due)
// without waiting; for tests.
void AfxPumpMessagesForTesting();

// How many quit messages were posted and the last exit code, for tests.
int AfxQuitCountForTesting();
int AfxLastQuitCodeForTesting();
