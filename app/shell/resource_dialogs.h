/*
 * Declares the templates of both dialogs and the call that registers them.
 */
#pragma once

#include "platform/ui/dialog_template.h"

DialogTemplate AboutBoxTemplate();
DialogTemplate CustomPenTemplate();
void RegisterScrivletDialogs();
