#include "app/shell/window_program.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/resources.h"
#include "app/shell/scrivlet_app.h"
#include "app/shell/window_size.h"
#include "platform/ui/full_screen.h"
#include "platform/ui/message_box_ui.h"
#include "platform/ui/message_loop.h"

namespace {

// Watches the main window: remembers its last windowed client size, and when
// SCRIVLET_REPORT_FIRST_PAINT is set prints "first-paint" on standard output
// once the window has painted for the first time (the start-up benchmark and
// the screenshot test wait for that line).
class MainWindowWatcher : public QObject {
 public:
  explicit MainWindowWatcher(bool bReportPaint) : m_bReportPaint(bReportPaint) { RememberSize(); }

  SIZE LastClientSize() const { return m_size; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Asked each time: the main window may be gone (Ctrl+Q) while events still flow.
    CWnd* pMainWnd = AfxGetMainWnd();
    QWidget* host = pMainWnd != nullptr ? pMainWnd->GetHostWidget() : nullptr;
    if (host == nullptr || !watched->isWidgetType()) {
      return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Resize && widget == host) {
      RememberSize();
    } else if (event->type() == QEvent::Paint && m_bReportPaint &&
               (widget == host || host->isAncestorOf(widget))) {
      m_bReportPaint = false;
      // Queued, so the line comes after this paint has reached the screen.
      QTimer::singleShot(0, [] {
        std::puts("first-paint");
        std::fflush(stdout);
      });
    }
    return false;
  }

 private:
  void RememberSize() {
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == nullptr || pMainWnd->GetSafeHwnd() == nullptr ||
        IsFullScreenWindow(pMainWnd->GetSafeHwnd())) {
      return;
    }
    RECT client{};
    pMainWnd->GetClientRect(&client);
    if (client.right > 0 && client.bottom > 0) {
      m_size = SIZE{client.right, client.bottom};
    }
  }

  bool m_bReportPaint;
  SIZE m_size{};
};

}  // namespace

int RunWindowProgram(int argc, char** argv) {
  // Qt takes its own options out of argv; the rest is the program's.
  std::unique_ptr<QApplication> pQtApp;
  if (qApp == nullptr) {
    pQtApp = std::make_unique<QApplication>(argc, argv);
  }
  InstallQtMessageBoxSink();
  RegisterScrivletResources();

  CScrivletApp app;
  app.SetCommandLineArguments(std::vector<std::string>(argv, argv + argc));
  if (!app.InitInstance() || AfxGetMainWnd() == nullptr) {
    const int status = app.ExitInstance();
    SetMessageBoxSink(nullptr);
    return status;
  }
  SetClientSize(*AfxGetMainWnd(), LoadMainClientSize(app));

  MainWindowWatcher watcher(std::getenv("SCRIVLET_REPORT_FIRST_PAINT") != nullptr);
  qApp->installEventFilter(&watcher);
  // Run ends with ExitInstance.
  const int status = app.Run();
  qApp->removeEventFilter(&watcher);
  if (watcher.LastClientSize().cx > 0) {
    SaveMainClientSize(app, watcher.LastClientSize());
  }
  // Exit ends the loop with the window still open; it goes while the
  // document template it shows is still there.
  if (CWnd* pOpen = AfxGetMainWnd(); pOpen != nullptr && pOpen->GetSafeHwnd() != nullptr) {
    pOpen->DestroyWindow();
  }
  SetMessageBoxSink(nullptr);
  return status;
}
