/*
 * Moves g_options between memory and the application's profile, going through AfxGetApp, so the
 * application object must exist before loading or saving.
 */
#include "view/app_options.h"

#include "platform/gdi/smooth_raster.h"
#include "platform/ui/win_app.h"

AppOptions g_options;

namespace {
constexpr const char* kSection = "Options";
constexpr const char* kDelay = "auto_scroll_delay";
constexpr const char* kLength = "auto_scroll_length";
constexpr const char* kSmooth = "smooth_ink";
}  // namespace

void SetDefaultOptions() {
  g_options.auto_scroll_delay = 100;
  g_options.auto_scroll_length = 10;
  g_options.smooth_ink = 1;
}

void LoadOptions() {
  // Must come first: each field's current value is the fallback for a missing profile entry.
  SetDefaultOptions();
  CWinApp* pApp = AfxGetApp();
  g_options.auto_scroll_delay = int(pApp->GetProfileInt(kSection, kDelay, g_options.auto_scroll_delay));
  g_options.auto_scroll_length =
      int(pApp->GetProfileInt(kSection, kLength, g_options.auto_scroll_length));
  // Any nonzero entry becomes 1, so a stored 5 is written back as 1.
  g_options.smooth_ink = pApp->GetProfileInt(kSection, kSmooth, g_options.smooth_ink) != 0 ? 1 : 0;
  SetSmoothInk(g_options.smooth_ink != 0);
  SaveOptions();
}

void SaveOptions() {
  CWinApp* pApp = AfxGetApp();
  pApp->WriteProfileInt(kSection, kDelay, g_options.auto_scroll_delay);
  pApp->WriteProfileInt(kSection, kLength, g_options.auto_scroll_length);
  pApp->WriteProfileInt(kSection, kSmooth, g_options.smooth_ink);
}
