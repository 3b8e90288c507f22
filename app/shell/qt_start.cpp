#include "app/shell/qt_start.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

// What Qt says while it starts is held back until it is clear whether the
// start failed: a failed start is told in the program's own words, a good
// one passes everything on.
std::vector<HeldMessage> g_held;
QtMessageHandler g_previous = nullptr;

// Qt's own words for the window system that could not be reached, without
// its advice to reinstall the program.
std::string FailureReason(const QString& fatal) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
    return "no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set)";
  }
  for (const HeldMessage& m : g_held) {
    if (m.category.rfind("qt.qpa.", 0) == 0 && m.category != "qt.qpa.plugin") return m.text.trimmed().toStdString();
  }
  return fatal.trimmed().section('\n', 0, 0).toStdString();
}

void StartMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    g_held.push_back(HeldMessage{type, context.category != nullptr ? context.category : "", message});
    return;
  }
  std::fprintf(stderr, "scrivlet: cannot open the window: %s\n", FailureReason(message).c_str());
  std::fputs("scrivlet: the commands export, info and upgrade work without a display; see scrivlet --help\n",
             stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv) {
  g_held.clear();
  g_previous = qInstallMessageHandler(&StartMessageHandler);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(g_previous);
  for (const HeldMessage& m : g_held) {
    const QByteArray category = QByteArray::fromStdString(m.category);
    const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? "default" : category.constData());
    if (g_previous != nullptr) {
      g_previous(m.type, context, m.text);
    } else {
      qt_message_output(m.type, context, m.text);
    }
  }
  g_held.clear();
  return app;
}
