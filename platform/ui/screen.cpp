/*
 * Answers how large the screen is from the first source that has a size: the test's choice, the
 * environment variable, Qt's primary screen, then a fixed fallback. GetSystemMetrics builds on it
 * and adds the scroll bar thickness of the current style.
 */
#include "platform/ui/screen.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <cstdio>
#include <cstdlib>

namespace {

SIZE g_testScreen{0, 0};

// SCRIVLET_SCREEN=WxH, or (0, 0).
SIZE ScreenFromEnvironment() {
  const char* text = std::getenv("SCRIVLET_SCREEN");
  int w = 0;
  int h = 0;
  // Both numbers must be read and be positive: "800x600" gives 800 by 600, while "800" and "0x600"
  // count as unset.
  if (text == nullptr || std::sscanf(text, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return {0, 0};
  return {w, h};
}

}  // namespace

SIZE GetScreenSize() {
  if (g_testScreen.cx > 0 && g_testScreen.cy > 0) return g_testScreen;
  // Read once, on the first call that gets this far; later changes to the variable do not alter
  // this result.
  static const SIZE fromEnvironment = ScreenFromEnvironment();
  if (fromEnvironment.cx > 0) return fromEnvironment;
  if (QGuiApplication::instance() != nullptr && QGuiApplication::primaryScreen() != nullptr) {
    const QSize size = QGuiApplication::primaryScreen()->size();
    return {size.width(), size.height()};
  }
  return {480, 640};
}

void SetScreenSizeForTesting(SIZE size) { g_testScreen = size; }

bool IsScreenSizeChosen() {
  return (g_testScreen.cx > 0 && g_testScreen.cy > 0) || ScreenFromEnvironment().cx > 0;
}

int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN: return GetScreenSize().cx;
    case SM_CYSCREEN: return GetScreenSize().cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      // The style can be asked only once an application exists; before that a fixed thickness
      // stands in.
      if (QApplication::instance() != nullptr) {
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
      }
      return 16;
    default: return 0;
  }
}
