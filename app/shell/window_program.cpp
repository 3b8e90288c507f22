#include "app/shell/window_program.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/qt_start.h"
#include "app/shell/resources.h"
#include "app/shell/scrivlet_app.h"
#include "app/shell/window_size.h"
#include "platform/core/temporary_files.h"
#include "platform/ui/bitmap_icon.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/full_screen.h"
#include "platform/ui/session_end.h"
#include "platform/ui/message_box_ui.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/view.h"

namespace {

constexpr int kScreenshotDelayMs = 500;

void SaveScreenshot(const std::string& path) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const bool bSaved = screen != nullptr && screen->grabWindow(0).save(QString::fromStdString(path), "PNG");
  std::puts(bSaved ? "screenshot" : "screenshot-failed");
  std::fflush(stdout);
}

// Watches the main window: remembers its last windowed client size, and when
// SCRIVLET_REPORT_FIRST_PAINT is set prints "first-paint" on standard output
// once the note view (or, without one, the window) has painted for the first
// time (the start-up benchmark waits for that line). With SCRIVLET_SCREENSHOT=FILE.png it also saves a
// picture of the whole screen half a second after that paint and prints
// "screenshot" (the X server smoke test looks at it).
class MainWindowWatcher : public QObject {
 public:
  MainWindowWatcher(bool bReportPaint, const char* pszScreenshot)
      : m_bReportPaint(bReportPaint || pszScreenshot != nullptr),
        m_strScreenshot(pszScreenshot != nullptr ? pszScreenshot : "") {
    RememberSize();
  }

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
    } else if (event->type() == QEvent::Paint && m_bReportPaint && IsFirstFrameWidget(host, widget)) {
      m_bReportPaint = false;
      // Queued, so the line comes after this paint has reached the screen.
      QTimer::singleShot(0, [] {
        std::puts("first-paint");
        std::fflush(stdout);
      });
      if (!m_strScreenshot.empty()) {
        QTimer::singleShot(kScreenshotDelayMs, [path = m_strScreenshot] { SaveScreenshot(path); });
      }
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

  // The note view when one is shown, so that the first paint is the one that
  // brings the note to the screen; any part of the main window otherwise.
  static bool IsFirstFrameWidget(QWidget* host, QWidget* widget) {
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CView* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
    QWidget* viewHost = pView != nullptr ? pView->GetHostWidget() : nullptr;
    if (viewHost != nullptr) return widget == viewHost;
    return widget == host || host->isAncestorOf(widget);
  }

  bool m_bReportPaint;
  std::string m_strScreenshot;
  SIZE m_size{};
};

}  // namespace

int RunWindowProgram(int argc, char** argv) {
  // Qt takes its own options out of argv; the rest is the program's.
  std::unique_ptr<QApplication> pQtApp;
  if (qApp == nullptr) {
    pQtApp = StartQtApplication(argc, argv);
  }
  InstallQtMessageBoxSink();
  RegisterScrivletResources();
  // Dialogs and message boxes show the program's icon too.
  QApplication::setWindowIcon(IconFromResource(IDR_MAINFRAME));

  // A file-size limit fails the save with a message instead of killing the
  // window with all its unsaved changes.
  TreatFileSizeLimitAsWriteError();

  CScrivletApp app;
  HandleSessionEndSignals([&app](int) { app.OnSessionEnd(); });
  app.SetCommandLineArguments(std::vector<std::string>(argv, argv + argc));
  if (!app.InitInstance() || AfxGetMainWnd() == nullptr) {
    const int status = app.ExitInstance();
    HandleSessionEndSignals(nullptr);
    SetMessageBoxSink(nullptr);
    return status;
  }
  SetClientSize(*AfxGetMainWnd(), LoadMainClientSize(app));

  MainWindowWatcher watcher(std::getenv("SCRIVLET_REPORT_FIRST_PAINT") != nullptr,
                            std::getenv("SCRIVLET_SCREENSHOT"));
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
  HandleSessionEndSignals(nullptr);
  SetMessageBoxSink(nullptr);
  return status;
}
