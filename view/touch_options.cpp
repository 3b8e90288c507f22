/*
 * Keeps the touch setting and the stylus flag in the application's profile. Without an application
 * object, loading gives the defaults and saving does nothing.
 */
#include "view/touch_options.h"

#include <string>

#include "platform/ui/win_app.h"

namespace {
constexpr const char* kSection = "Options";
constexpr const char* kTouchWrites = "touch_writes";
constexpr const char* kStylusSeen = "stylus_seen";
}  // namespace

TouchWrites LoadTouchWrites() {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return TouchWrites::Auto;
  const std::string value = pApp->GetProfileString(kSection, kTouchWrites, "auto");
  if (value == "always") return TouchWrites::Always;
  if (value == "never") return TouchWrites::Never;
  return TouchWrites::Auto;
}

void SaveTouchWrites(TouchWrites mode) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return;
  // These words must match those LoadTouchWrites compares with, or a saved choice comes back as
  // Auto.
  const char* value = mode == TouchWrites::Always ? "always" : mode == TouchWrites::Never ? "never" : "auto";
  pApp->WriteProfileString(kSection, kTouchWrites, value);
}

bool LoadStylusSeen() {
  CWinApp* pApp = AfxGetApp();
  return pApp != nullptr && pApp->GetProfileInt(kSection, kStylusSeen, 0) != 0;
}

// Only ever stores 1, so nothing here clears the flag once set.
void SaveStylusSeen() {
  CWinApp* pApp = AfxGetApp();
  if (pApp != nullptr) pApp->WriteProfileInt(kSection, kStylusSeen, 1);
}
