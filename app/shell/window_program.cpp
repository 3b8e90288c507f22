#include "app/shell/window_program.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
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
  MainWindowWatcher(CWnd* pMainWnd, bool bReportPaint)
      : m_pMainWnd(pMainWnd), m_bReportPaint(bReportPaint) {
    RememberSize();
  }

  SIZE LastClientSize() const { return m_size; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    QWidget* host = m_pMainWnd->GetSafeHwnd() != nullptr ? m_pMainWnd->GetHostWidget() : nullptr;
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
    if (m_pMainWnd->GetSafeHwnd() == nullptr || IsFullScreenWindow(m_pMainWnd->GetSafeHwnd())) {
      return;
    }
    RECT client{};
    m_pMainWnd->GetClientRect(&client);
    if (client.right > 0 && client.bottom > 0) {
      m_size = SIZE{client.right, client.bottom};
    }
  }

  CWnd* m_pMainWnd;
  bool m_bReportPaint;
  SIZE m_size{};
};

}  // namespace

int RunWindowProgram(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  InstallQtMessageBoxSink();
  RegisterScrivletResources();

  CScrivletApp app;
  std::vector<std::string> args;
  for (const QString& arg : QCoreApplication::arguments()) {
    args.push_back(arg.toStdString());
  }
  app.SetCommandLineArguments(std::move(args));
  if (!app.InitInstance() || AfxGetMainWnd() == nullptr) {
    const int status = app.ExitInstance();
    SetMessageBoxSink(nullptr);
    return status;
  }
  CWnd* pMainWnd = AfxGetMainWnd();
  SetClientSize(*pMainWnd, LoadMainClientSize(app));

  MainWindowWatcher watcher(pMainWnd, std::getenv("SCRIVLET_REPORT_FIRST_PAINT") != nullptr);
  qtApp.installEventFilter(&watcher);
  // Run ends with ExitInstance.
  const int status = app.Run();
  qtApp.removeEventFilter(&watcher);
  if (watcher.LastClientSize().cx > 0) {
    SaveMainClientSize(app, watcher.LastClientSize());
  }
  SetMessageBoxSink(nullptr);
  return status;
}
