#include "shell_fixture.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/shell/resources.h"
#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/ui/doc_list_template.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/screen.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

void ShellTest::SetUp() {
  static int counter = 0;
  m_root = std::filesystem::temp_directory_path() /
           ("scrivlet-shell-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(m_root);
  m_config = m_root / "config";
  m_notes = m_root / "notes";
  std::filesystem::create_directories(m_config);
  std::filesystem::create_directories(m_notes);
  setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
  setenv("SCRIVLET_DOCUMENTS", m_notes.c_str(), 1);

  AfxEnsureQtApplication();
  SetScreenSizeForTesting(SIZE{480, 640});
  RegisterScrivletResources();
  m_pBoxes = std::make_unique<MessageBoxRecorder>();
  SetFileDialogHookForTesting([this](const FileDialogRequest& request) -> std::optional<FileDialogAnswer> {
    m_dialogs.push_back(request);
    if (!m_saveAnswer) {
      return std::nullopt;
    }
    return FileDialogAnswer{m_saveAnswer->string(), 1};
  });
}

void ShellTest::TearDown() {
  Stop();
  SetFileDialogHookForTesting(nullptr);
  m_pBoxes.reset();
  SetScreenSizeForTesting(SIZE{0, 0});
  std::filesystem::remove_all(m_root);
}

void ShellTest::Start(const std::vector<std::string>& args) {
  m_pApp = std::make_unique<CScrivletApp>();
  std::vector<std::string> all{"scrivlet"};
  all.insert(all.end(), args.begin(), args.end());
  m_pApp->SetCommandLineArguments(all);
  ASSERT_TRUE(m_pApp->InitInstance());
  AfxPumpMessagesForTesting();
  ASSERT_NE(Frame(), nullptr);
}

void ShellTest::Stop() {
  if (!m_pApp) {
    return;
  }
  if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr) {
    pMain->DestroyWindow();
  }
  AfxPumpMessagesForTesting();
  m_pApp.reset();
  // The main window's end posted the quit message, which with no loop
  // running stays pending and would end the next modal loop at once; a
  // short run of the main loop consumes it.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

CMainFrame* ShellTest::Frame() const { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

CScrivletView* ShellTest::View() const {
  CMainFrame* pFrame = Frame();
  return pFrame != nullptr ? dynamic_cast<CScrivletView*>(pFrame->GetActiveView()) : nullptr;
}

CScrivletDoc* ShellTest::Doc() const {
  CScrivletView* pView = View();
  return pView != nullptr ? pView->GetDocument() : nullptr;
}

CCeDocList* ShellTest::DocList() const {
  auto* pTemplate = m_pApp ? dynamic_cast<CCeDocListDocTemplate*>(m_pApp->GetFirstDocTemplate())
                           : nullptr;
  return pTemplate != nullptr ? pTemplate->m_pWndDocList : nullptr;
}

std::filesystem::path ShellTest::WriteNote(const std::string& name, int nPaper) {
  const std::filesystem::path path = m_notes / name;
  Note note;
  note.m_nPaper = nPaper;
  note.BeginStroke(Point{10, 10}, PenStyle{2, 0x00800000, 0});
  note.AddPointToLast(Point{40, 30});
  CFile file(path, CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  note.Store(ar, 3);
  ar.Close();
  file.Close();
  return path;
}

void ShellTest::WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ShellTest::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}
