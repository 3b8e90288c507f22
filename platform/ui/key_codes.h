// Virtual-key codes of Qt keys. Framework-internal.
#pragma once

#include "platform/core/types.h"

// 0 for keys without a virtual-key code. Keys of the numeric keypad have
// codes of their own.
UINT VirtualKeyFromQtKey(int qtKey, bool bKeypad = false);
