// The program as a child started on a real X server: started the way a user
// starts it and shown in a window that the window system has exposed.
#pragma once

#include <functional>
#include <memory>

class CMainFrame;
class CScrivletApp;
class CScrivletView;
class QWidget;

// Handles events until the condition holds or ms milliseconds have passed;
// false when the time ran out.
bool PumpUntil(const std::function<bool()>& done, int ms = 2000);

class ShownProgram {
 public:
  ShownProgram();
  ~ShownProgram();
  ShownProgram(const ShownProgram&) = delete;
  ShownProgram& operator=(const ShownProgram&) = delete;

  // Starts the program with its settings and documents below the work folder
  // named by the first argument, and waits for its window. Returns 0, or the
  // status the child should exit with, having said why on stderr.
  int Start(int argc, char** argv);

  CMainFrame& Frame() const { return *m_pFrame; }
  CScrivletView& View() const { return *m_pView; }

 private:
  std::unique_ptr<CScrivletApp> m_pApp;
  CMainFrame* m_pFrame = nullptr;
  CScrivletView* m_pView = nullptr;
};
