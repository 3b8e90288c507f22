// Runs on a real X server (started by the clipboard test): copies two strokes
// in the program's window and lets a second process read the clipboard, then
// lets the second process put text and then a note on the clipboard and
// pastes. Prints what the other process read ("peer ..."), whether Paste
// was greyed for each offer, and the strokes pasted.
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/shell/main_frame.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_loop.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"
#include "xvfb_child.h"

namespace {

// The second process, its standard output read while this one keeps
// handling events (it serves the clipboard to the other).
class Peer {
 public:
  explicit Peer(const char* mode) {
    int fds[2];
    if (pipe(fds) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(SCRIVLET_CLIPBOARD_PEER, SCRIVLET_CLIPBOARD_PEER, mode, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    m_fd = fds[0];
    fcntl(m_fd, F_SETFL, O_NONBLOCK);
  }
  ~Peer() {
    if (m_pid > 0 && !m_bExited) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_fd >= 0) close(m_fd);
  }
  bool Started() const { return m_pid > 0 && m_fd >= 0; }
  // Output so far.
  const std::string& Output() {
    char chunk[512];
    for (ssize_t n; (n = read(m_fd, chunk, sizeof chunk)) > 0;) m_output.append(chunk, size_t(n));
    return m_output;
  }
  bool Exited() {
    int status = 0;
    if (!m_bExited && waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_bExited = true;
      m_status = status;
    }
    return m_bExited;
  }
  int m_status = -1;

 private:
  pid_t m_pid = -1;
  int m_fd = -1;
  bool m_bExited = false;
  std::string m_output;
};

bool PasteGreyed(CMainFrame& frame) {
  return (frame.GetMenu()->GetMenuState(ID_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

void PrintStrokes(const char* label, const Note& note) {
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    const auto* stroke = dynamic_cast<const Stroke*>(o);
    if (stroke == nullptr) continue;
    std::printf("%s width %d colour %06x time %04d-%02d-%02d %02d:%02d points", label, o->m_pen.width,
                unsigned(o->m_pen.colour), o->m_nYear, o->m_nMonth, o->m_nDay, o->m_nHour, o->m_nMinute);
    stroke->ForEachPoint([](const Point& p) { std::printf(" %d,%d", p.x, p.y); });
    std::printf("\n");
  }
}

}  // namespace

int RunShown(CMainFrame& frame, CScrivletView& view, QWidget& /*host*/) {
  PumpUntil([] { return false; }, 500);
  Note& note = view.GetNote();
  note.BeginStroke(Point{40, 50}, PenStyle{3, 0x00C00000, 0});
  note.AddPointToLast(Point{80, 90});
  note.SetLastTimestamp(2024, 2, 29, 23, 59);
  note.BeginStroke(Point{100, 60}, PenStyle{30, 0x0000FFFF, 1});
  note.AddPointToLast(Point{160, 60});
  note.SetLastTimestamp(2025, 12, 1, 0, 0);
  view.RedrawNow();
  frame.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
  frame.SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
  PumpUntil([] { return false; }, 200);

  {
    Peer reader("read");
    if (!reader.Started() || !PumpUntil([&] { return reader.Exited(); }, 10000)) {
      std::fprintf(stderr, "the reading peer did not finish\n");
      return 6;
    }
    std::string out = reader.Output();
    for (size_t at = 0; at < out.size();) {
      const size_t end = out.find('\n', at);
      std::printf("peer %s\n", out.substr(at, end - at).c_str());
      at = end == std::string::npos ? out.size() : end + 1;
    }
  }

  // Another program's text is no ink, its note is.
  Peer text("text");
  if (!text.Started() || !PumpUntil([&] { return text.Output().find("ready") != std::string::npos; }, 10000)) {
    std::fprintf(stderr, "the text peer never got ready\n");
    return 7;
  }
  std::printf("text greyed %d\n", PumpUntil([&] { return PasteGreyed(frame); }, 3000) ? 1 : 0);
  Peer writer("write");
  if (!writer.Started() ||
      !PumpUntil([&] { return writer.Output().find("ready") != std::string::npos; }, 10000)) {
    std::fprintf(stderr, "the writing peer never got ready\n");
    return 8;
  }
  std::printf("note greyed %d\n", PumpUntil([&] { return !PasteGreyed(frame); }, 3000) ? 0 : 1);

  view.GetDocument()->SetModifiedFlag(FALSE);
  frame.SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  PumpUntil([] { return false; }, 200);
  frame.SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
  auto* pView = dynamic_cast<CScrivletView*>(frame.GetActiveView());
  if (pView == nullptr) return 9;
  PrintStrokes("pasted", pView->GetNote());
  std::fflush(stdout);
  pView->GetDocument()->SetModifiedFlag(FALSE);
  frame.DestroyWindow();
  AfxPumpMessagesForTesting();
  return 0;
}
