// Virtual-key codes of Qt keys. Framework-internal.
#pragma once

#include "platform/core/types.h"

// 0 for keys without a virtual-key code.
UINT VirtualKeyFromQtKey(int qtKey);
