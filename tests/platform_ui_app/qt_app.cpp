/*
 * Hands out one QApplication, whose argc and argv are static because Qt keeps references to them.
 */
#include "qt_app.h"

#include <QApplication>

QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "platform_ui_app_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* created = qApp != nullptr ? static_cast<QApplication*>(qApp) : new QApplication(argc, argv);
    return created;
  }();
  return *app;
}
