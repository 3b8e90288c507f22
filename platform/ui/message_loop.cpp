#include "platform/ui/message_loop.h"

#include <QApplication>
#include <QMetaObject>

namespace {
int g_nQuitCount = 0;
int g_nLastQuitCode = 0;
}  // namespace

void AfxEnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "scrivlet";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends, like the application it stands for.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

void PostQuitMessage(int nExitCode) {
  ++g_nQuitCount;
  g_nLastQuitCode = nExitCode;
  if (QCoreApplication::instance() == nullptr) return;
  // Queued behind what is already posted, and still there when the loop
  // starts later.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [nExitCode] { QCoreApplication::exit(nExitCode); },
      Qt::QueuedConnection);
}

int AfxRunMessageLoop() {
  AfxEnsureQtApplication();
  return QApplication::exec();
}

void AfxPumpMessagesForTesting() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

int AfxQuitCountForTesting() { return g_nQuitCount; }
int AfxLastQuitCodeForTesting() { return g_nLastQuitCode; }
