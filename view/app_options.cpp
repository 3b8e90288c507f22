#include "view/app_options.h"

#include "platform/ui/win_app.h"

AppOptions g_options;

namespace {
constexpr const char* kSection = "Options";
constexpr const char* kDelay = "auto_scroll_delay";
constexpr const char* kLength = "auto_scroll_length";
}  // namespace

void SetDefaultOptions() {
  g_options.auto_scroll_delay = 100;
  g_options.auto_scroll_length = 10;
}

void LoadOptions() {
  SetDefaultOptions();
  CWinApp* pApp = AfxGetApp();
  g_options.auto_scroll_delay = int(pApp->GetProfileInt(kSection, kDelay, g_options.auto_scroll_delay));
  g_options.auto_scroll_length =
      int(pApp->GetProfileInt(kSection, kLength, g_options.auto_scroll_length));
  SaveOptions();
}

void SaveOptions() {
  CWinApp* pApp = AfxGetApp();
  pApp->WriteProfileInt(kSection, kDelay, g_options.auto_scroll_delay);
  pApp->WriteProfileInt(kSection, kLength, g_options.auto_scroll_length);
}
