// The Custom pen command lets the user edit the pen in a modal dialog. That
// dialog lives with the program's other dialogs in the application layer, above
// the view, so the application installs the function that runs it and the view
// only hands it the pen to edit.
#pragma once

#include <functional>

#include "model/geometry.h"

// Runs the dialog modally on a copy of `pen` and writes back the dialog's pen
// whatever the dialog returned (after Cancel that is the copy, unchanged).
using CustomPenPrompt = std::function<void(PenStyle& pen)>;

// Returns the previously installed prompt.
CustomPenPrompt SetCustomPenPrompt(CustomPenPrompt prompt);

// Without an installed prompt the pen stays as it is.
void PromptForCustomPen(PenStyle& pen);
