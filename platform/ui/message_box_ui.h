// The window program's message boxes: real modal Qt dialogs.
#pragma once

#include "platform/core/message_box.h"

// Makes every MessageBox of the process a QMessageBox. Tests keep their own
// sink instead.
void InstallQtMessageBoxSink();

// The sink itself, for whoever composes sinks.
int ShowQtMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type);
