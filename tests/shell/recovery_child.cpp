// The window program as the user runs it, with a hand that writes two
// strokes once it is up. SCRIVLET_CHILD_EXPECTED names the file that gets
// the note's bytes as they were on screen. SCRIVLET_CHILD_WAIT=copy waits
// for the autosave's copy before it says "ready", SCRIVLET_CHILD_WAIT=ticks
// lets three seconds of autosave ticks pass first; otherwise "ready" comes
// as soon as the strokes are written. SCRIVLET_CHILD_STROKES sets how many
// strokes (two by default). Then it runs until it is killed.
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell/scrivlet_app.h"
#include "app/shell/window_program.h"
#include "platform/core/archive.h"
#include "platform/core/mem_file.h"
#include "platform/ui/data_recovery.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/document.h"
#include "platform/ui/messages.h"
#include "platform/ui/view.h"

namespace {

void Stroke(CView& view, int x, int y) {
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
  for (int i = 1; i <= 10; ++i) {
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(x + 5 * i), WORD(y + 3 * i)));
  }
  view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(x + 50), WORD(y + 30)));
}

void SayReady(CDocument& doc) {
  CMemFile file;
  CArchive archive(&file, CArchive::store);
  doc.Serialize(archive);
  archive.Close();
  std::ofstream(std::getenv("SCRIVLET_CHILD_EXPECTED"), std::ios::binary)
      .write(reinterpret_cast<const char*>(file.Data().data()), std::streamsize(file.Data().size()));
  std::printf("ready\nbytes %zu\n", file.Data().size());
  std::fflush(stdout);
}

void WaitForCopy(CScrivletApp* pApp, CDocument* pDoc) {
  const std::filesystem::path* copy = pApp->DataRecovery()->CopyPath();
  if (copy != nullptr && std::filesystem::exists(*copy)) {
    SayReady(*pDoc);
    return;
  }
  QTimer::singleShot(50, [pApp, pDoc] { WaitForCopy(pApp, pDoc); });
}

void WriteStrokes() {
  auto* pApp = dynamic_cast<CScrivletApp*>(AfxGetApp());
  CDocTemplate* pTemplate = pApp != nullptr ? pApp->GetFirstDocTemplate() : nullptr;
  CView* pView = pTemplate != nullptr ? pTemplate->GetNoteView() : nullptr;
  if (pView == nullptr) {
    std::puts("no-view");
    std::fflush(stdout);
    std::exit(2);
  }
  const char* count = std::getenv("SCRIVLET_CHILD_STROKES");
  const int strokes = count != nullptr ? std::atoi(count) : 2;
  for (int i = 0; i < strokes; ++i) {
    Stroke(*pView, 40 + i % 5 * 50, 60 + i * 140 % 400);
  }
  const std::string wait = std::getenv("SCRIVLET_CHILD_WAIT") != nullptr ? std::getenv("SCRIVLET_CHILD_WAIT") : "";
  CDocument* pDoc = pTemplate->GetDocument();
  if (wait == "copy") {
    WaitForCopy(pApp, pDoc);
  } else if (wait == "ticks") {
    QTimer::singleShot(3000, [pDoc] { SayReady(*pDoc); });
  } else {
    SayReady(*pTemplate->GetDocument());
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qt(argc, argv);
  QTimer::singleShot(200, [] { WriteStrokes(); });
  return RunWindowProgram(argc, argv);
}
