/*
 * Starts the program in a process of its own, waits for its window to be exposed and returns what
 * RunShown returns. Scratch folders are set before the application exists, so its start already
 * sees them. Exit statuses 2 to 5 tell which step failed.
 */
#include "xvfb_child.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#include "app/shell/main_frame.h"
#include "app/shell/resources.h"
#include "app/shell/scrivlet_app.h"
#include "platform/ui/message_loop.h"
#include "scratch_folders.h"
#include "view/scrivlet_view.h"

bool PumpUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  // The condition is tested before the clock, so one that already holds succeeds even with ms at
  // 0.
  while (!done()) {
    if (clock.elapsed() > ms) {
      return false;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    AfxPumpMessagesForTesting();
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s WORKFOLDER\n", argv[0]);
    return 2;
  }
  UseScratchFolders(argv[1]);
  AfxEnsureQtApplication();
  RegisterScrivletResources();
  CScrivletApp app;
  app.SetCommandLineArguments({"scrivlet"});
  if (!app.InitInstance()) {
    return 3;
  }
  auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  auto* pView = pFrame != nullptr ? dynamic_cast<CScrivletView*>(pFrame->GetActiveView()) : nullptr;
  if (pView == nullptr) {
    return 4;
  }
  QWidget* host = pView->GetHostWidget();
  // The window handle is null until a native window exists, so it is tested before isExposed.
  if (!PumpUntil([&] { return host->isVisible() && host->window()->windowHandle() != nullptr &&
                              host->window()->windowHandle()->isExposed(); })) {
    std::fprintf(stderr, "the window never showed\n");
    return 5;
  }
  return RunShown(*pFrame, *pView, *host);
}
