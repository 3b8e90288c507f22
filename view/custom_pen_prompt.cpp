/*
 * Holds one prompt for the whole program, which SetCustomPenPrompt swaps and PromptForCustomPen
 * calls; an empty function counts as none.
 */
#include "view/custom_pen_prompt.h"

#include <utility>

namespace {
CustomPenPrompt& InstalledPrompt() {
  static CustomPenPrompt prompt;
  return prompt;
}
}  // namespace

CustomPenPrompt SetCustomPenPrompt(CustomPenPrompt prompt) {
  return std::exchange(InstalledPrompt(), std::move(prompt));
}

void PromptForCustomPen(PenStyle& pen) {
  if (const CustomPenPrompt& prompt = InstalledPrompt()) {
    prompt(pen);
  }
}
