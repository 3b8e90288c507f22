// The window a Qt dialog (message box, file dialog) belongs to, so that it
// stays above the window it blocks and opens centred on it.
#pragma once

#include "platform/core/types.h"

class QWidget;

// The top-level window of owner, else of the main window; null without one.
QWidget* DialogOwnerWidget(HWND owner);
// A dialog larger than the screen is made to fit it, and moved onto it.
void FitDialogToScreen(QWidget* pDialog);
